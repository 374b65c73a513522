#pragma once

#include <QList>
#include <QStringList>

#include <sys/types.h>

// The processes a benchmark or a test starts, with every helper process they
// start in turn. The calling process becomes a child subreaper, so helpers
// that outlive their parent stay in the tree and are still counted and ended.
namespace ProcessTree {

// Makes this process the reaper of its orphaned descendants.
bool adoptOrphans();

// Starts `command` (program and arguments, found on PATH) with its standard
// output sent to standard error; -1 on failure.
pid_t start(const QStringList &command);

// True while `pid` has neither exited nor been reaped.
bool running(pid_t pid);

// The CPU time (user and system) `pid` has used, in clock ticks; -1 when
// it is gone.
qint64 cpuTicks(pid_t pid);

// This process's living descendants, but for those in `spared` and theirs.
QList<pid_t> descendants(const QList<pid_t> &spared = {});

// Asks `pid` to end, then kills whatever of the tree is left after
// `graceMs`, and reaps every descendant.
void end(pid_t pid, int graceMs);

// Asks every descendant but those in `spared` (and theirs) to end, kills
// whatever of them is left after `graceMs`, and reaps them.
void endAllBut(const QList<pid_t> &spared, int graceMs);

} // namespace ProcessTree
