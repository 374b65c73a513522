/*
 * Makes, uses and removes the account with the system's own commands, each run as a process that
 * is waited for. m_home is filled only once useradd has succeeded and the account is found in the
 * password database; exists() rests on it, and without it the destructor removes nothing.
 */
#include "OrdinaryUser.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace {

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

// The process id in the name keeps tests that run at the same time apart.
OrdinaryUser::OrdinaryUser()
    : m_name(QStringLiteral("cwtest%1").arg(QCoreApplication::applicationPid()))
{
    if (geteuid() != 0 || !run(QStringLiteral("useradd"), {u"--create-home"_qs, u"--shell"_qs, u"/bin/sh"_qs, m_name}))
        return;
    if (const passwd *entry = getpwnam(m_name.toLocal8Bit().constData()))
        m_home = QString::fromLocal8Bit(entry->pw_dir);
}

OrdinaryUser::~OrdinaryUser()
{
    if (!exists())
        return;
    // Whatever runs as the user ends with the account, whether the test
    // passed or failed; userdel refuses a user who still has processes.
    const QDeadlineTimer deadline(10'000);
    // pkill exits with 0 as long as it matched a process, so the loop ends when none is left, or
    // after ten seconds.
    while (run(QStringLiteral("pkill"), {u"-KILL"_qs, u"-u"_qs, m_name}) && !deadline.hasExpired())
        QThread::msleep(20);
    run(QStringLiteral("userdel"), {u"--remove"_qs, m_name});
}

bool OrdinaryUser::give(const QString &path) const
{
    return run(QStringLiteral("chown"), {u"-R"_qs, m_name + u':' + m_name, path});
}

QStringList OrdinaryUser::ownedFiles(const QStringList &except) const
{
    QStringList arguments{u"/"_qs, u"("_qs, u"-path"_qs, u"/proc"_qs, u"-o"_qs, u"-path"_qs, u"/sys"_qs};
    for (const QString &folder : except)
        arguments << u"-o"_qs << u"-path"_qs << folder;
    // The whole reads: skip /proc, /sys and the excepted folders with all below them, or else
    // print what the user owns.
    arguments << u")"_qs << u"-prune"_qs << u"-o"_qs << u"-user"_qs << m_name << u"-print"_qs;
    QProcess find;
    find.start(QStringLiteral("find"), arguments);
    find.waitForFinished(120'000);
    QStringList files = QString::fromLocal8Bit(find.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    files.sort();
    return files;
}
