#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

// The program sets a few variables in its own environment, for itself and
// the libraries below it (Mesa, the web engine). The programs it hands
// things to are the reader's, not its own: they start with the environment
// the program was started with.

// Sets `name` for this process, keeping what it was before the program first
// set it.
void SetOwnVariable(const char *name, const QByteArray &value);

// The environment as it is now, with each variable the program set for
// itself as it was before.
QProcessEnvironment HandOverEnvironment();
