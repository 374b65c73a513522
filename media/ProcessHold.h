#pragma once

#include <QtGlobal>

// Stops a child process where it is, with the processes it started (FFmpeg
// runs inside its sandbox's), or lets them go on.
void HoldProcess(qint64 pid, bool held);

// Called in a child process before it runs its program: gives the program
// less of the processor than the reader's window and the page's player,
// which it works ahead of, and limits on memory, processor time and open
// files that reading a film never reaches, for one that is made to.
void PrepareFilmProcess();
