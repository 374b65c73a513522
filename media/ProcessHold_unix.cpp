#include "ProcessHold.h"

#include <csignal>

#include <unistd.h>

void HoldProcess(qint64 pid, bool held)
{
    if (pid > 0)
        ::kill(pid_t(pid), held ? SIGSTOP : SIGCONT);
}

void YieldToPlayer()
{
    // Async-signal-safe, as a forked child needs.
    (void)::nice(10);
}
