#pragma once

// How the web engine's pages reach the screen.
//
// The pages are composed by Qt Quick's software renderer. Composed in
// software, the engine's view joins a window already on the screen as any
// widget does; composed with OpenGL, it would make Qt create the window on
// the screen anew (unmapped and mapped again, blank between), or the window
// would have to be made for OpenGL from the start and wait for that before
// its first frame. The study pages are still pictures, which software
// composes faster here than llvmpipe's OpenGL does.
//
// The engine also needs an OpenGL context shared with it, which it asks for
// the display's configuration when it starts. Left to itself it creates
// that context while the application object is made, which loads the
// OpenGL driver before the window can show (~90 ms here). The program
// reserves the context before the application object instead, and the
// context is created when the engine starts.

// Call before the application object is made; in the window's program.
void ReserveEngineGraphics();

// Call before the engine's first view is made; in the engine's library,
// which links Qt Quick (EngineGraphicsPrepare.cpp).
void PrepareEngineGraphics();
