#pragma once

#include <QtGlobal>

// Stops a child process where it is, or lets it go on.
void HoldProcess(qint64 pid, bool held);

// Called in a child process before it runs its program: gives the program
// less of the processor than the reader's window and the page's player,
// which it works ahead of.
void YieldToPlayer();
