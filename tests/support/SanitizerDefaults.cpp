// Compiled into every program of the sanitized build that the tests run, so
// that these switches hold in whatever environment a test starts a program
// with, even one with nothing of the test's own; ASAN_OPTIONS still overrides
// them.
//
// new_delete_type_mismatch: the web engine's WebContentsAdapter destructor
// deletes an object with the size of another type; a bare QWebEngineView
// with no code of ours reports it too.
// detect_leaks: a program with a window leaves blocks at exit whose stacks
// start in the web engine, fontconfig, udev, D-Bus or Mesa's GL driver,
// which is unloaded before the check and so cannot even be named in a
// suppression. tools/sanitized-test turns it on for the tests without one.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0:detect_leaks=0";
}
