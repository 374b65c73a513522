#pragma once

#include "PaneEngine.h"

#include <QString>

// The library of the web engine's side of the content pane, opened once a
// process, from beside the program's core library: in the program's folder
// as the reader has it, and in the build's. A process that links it already
// (a test) opens the same.
class EngineLibrary
{
public:
    // Opens it where it is not open yet; false, with the loader's reason in
    // the log, where it cannot be.
    static bool open();
    // Its steps; null until it is open.
    static PrepareEngineFunction prepare();
    static StartEngineFunction start();
    // Where it lies.
    static QString path();
};
