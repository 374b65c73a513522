#pragma once

// Tells the engine of a scheme of the program's own that only local pages
// may load (LocalScheme), whose addresses have a host, and from which a
// page's scripts may read (secure, CORS). The engine must know it before
// the application object is made, in the program and in every test alike:
// call it from a Q_CONSTRUCTOR_FUNCTION in a file linked wherever the
// profile is.
void RegisterLocalScheme(const char *name);
