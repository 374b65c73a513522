#include "ProcessTree.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QThread>

#include <csignal>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Stat
{
    pid_t parent = 0;
    bool zombie = false;
    // Time spent in user and in system mode, in clock ticks.
    qint64 cpuTicks = 0;
};

// The fields of /proc/PID/stat after the command name, which may itself hold
// spaces and parentheses.
bool readStat(pid_t pid, Stat &stat)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = text.sliced(close + 1).simplified().split(' ');
    if (fields.size() < 13)
        return false;
    stat.zombie = fields.at(0) == "Z" || fields.at(0) == "X";
    stat.parent = fields.at(1).toInt();
    stat.cpuTicks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    return true;
}

// Reaps the children that have exited, but for those in `spared`: the
// caller may wait for them itself (QProcess does).
void reapExited(const QList<pid_t> &spared)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        Stat stat;
        if (isPid && !spared.contains(pid) && readStat(pid, stat) && stat.zombie && stat.parent == getpid())
            waitpid(pid, nullptr, WNOHANG);
    }
}

// Waits up to `graceMs` for the descendants but `spared` to end, then kills
// them until none is left.
void settle(const QList<pid_t> &spared, int graceMs)
{
    const QDeadlineTimer grace(graceMs);
    while (!ProcessTree::descendants(spared).isEmpty() && !grace.hasExpired()) {
        reapExited(spared);
        QThread::msleep(10);
    }
    for (QList<pid_t> left = ProcessTree::descendants(spared); !left.isEmpty(); left = ProcessTree::descendants(spared)) {
        for (const pid_t process : left)
            kill(process, SIGKILL);
        reapExited(spared);
        QThread::msleep(10);
    }
    reapExited(spared);
}

} // namespace

namespace ProcessTree {

bool adoptOrphans()
{
    return prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
}

pid_t start(const QStringList &command)
{
    QList<QByteArray> bytes;
    for (const QString &argument : command)
        bytes.append(argument.toLocal8Bit());
    QList<char *> argv;
    for (QByteArray &argument : bytes)
        argv.append(argument.data());
    argv.append(nullptr);
    // The caller's standard output carries its results; the program's own
    // output goes to standard error with its diagnostics.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv.first(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

bool running(pid_t pid)
{
    Stat stat;
    return readStat(pid, stat) && !stat.zombie;
}

qint64 cpuTicks(pid_t pid)
{
    Stat stat;
    return readStat(pid, stat) ? stat.cpuTicks : -1;
}

QList<pid_t> descendants(const QList<pid_t> &spared)
{
    QHash<pid_t, QList<pid_t>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        Stat stat;
        if (isPid && readStat(pid, stat) && !stat.zombie)
            children[stat.parent].append(pid);
    }
    QList<pid_t> found;
    QList<pid_t> pending{getpid()};
    while (!pending.isEmpty()) {
        QList<pid_t> next = children.value(pending.takeLast());
        next.removeIf([&spared](pid_t pid) { return spared.contains(pid); });
        found.append(next);
        pending.append(next);
    }
    return found;
}

void end(pid_t pid, int graceMs)
{
    kill(pid, SIGTERM);
    settle({}, graceMs);
}

void endAllBut(const QList<pid_t> &spared, int graceMs)
{
    for (const pid_t process : descendants(spared))
        kill(process, SIGTERM);
    settle(spared, graceMs);
}

} // namespace ProcessTree
