#pragma once

#include <QtGlobal>

// Stops a child process where it is, or lets it go on.
void HoldProcess(qint64 pid, bool held);
