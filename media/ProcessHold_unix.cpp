#include "ProcessHold.h"

#include <csignal>

void HoldProcess(qint64 pid, bool held)
{
    if (pid > 0)
        ::kill(pid_t(pid), held ? SIGSTOP : SIGCONT);
}
