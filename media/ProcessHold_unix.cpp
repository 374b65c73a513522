/*
 * Signals a process and its descendants, found through /proc, to stop or go on, and sets a forked
 * child's priority and limits before its program runs.
 */
#include "ProcessHold.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {

QList<qint64> ChildrenOf(qint64 pid)
{
    QList<qint64> children;
    const QString tasks = u"/proc/%1/task"_qs.arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(tasks + u'/' + task + u"/children"_qs);
        if (!list.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : list.readAll().split(' ')) {
            if (const qint64 id = child.trimmed().toLongLong(); id > 0)
                children.append(id);
        }
    }
    return children;
}

void Limit(int resource, rlim_t most)
{
    // Soft and hard limit alike, so an unprivileged program cannot raise it again.
    const rlimit limit{most, most};
    (void)::setrlimit(resource, &limit);
}

} // namespace

void HoldProcess(qint64 pid, bool held)
{
    // To kill(), 0 means the caller's own process group and -1 nearly every process.
    if (pid <= 0)
        return;
    ::kill(pid_t(pid), held ? SIGSTOP : SIGCONT);
    // Listed after the signal, so that a stopped parent adds no children meanwhile.
    for (const qint64 child : ChildrenOf(pid))
        HoldProcess(child, held);
}

void PrepareFilmProcess()
{
    // Async-signal-safe, as a forked child needs.
    (void)::nice(10);
    Limit(RLIMIT_AS, rlim_t(4) << 30);
    Limit(RLIMIT_CPU, 3600);
    Limit(RLIMIT_NOFILE, 256);
    Limit(RLIMIT_CORE, 0);
}
