#include "FilmSandbox.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcFilmSandbox, "courseware.films.sandbox")

// Whether this system lets the program make a user namespace, as the
// sandbox needs: the kernel's switches for it, where it has them.
bool UserNamespacesAllowed()
{
    const auto number = [](const QString &path, int otherwise) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : otherwise;
    };
    return number(u"/proc/sys/user/max_user_namespaces"_qs, 1) > 0
        && number(u"/proc/sys/kernel/unprivileged_userns_clone"_qs, 1) == 1;
}

// Looked for each time, as FFmpeg is: the reader may install it meanwhile.
// Whether the kernel allows its namespaces is a setting of the machine,
// read once.
QString Bubblewrap()
{
    static const bool allowed = UserNamespacesAllowed();
    const QString program = QStandardPaths::findExecutable(u"bwrap"_qs);
    if (!program.isEmpty() && allowed)
        return program;
    static bool said = false;
    if (!std::exchange(said, true))
        qCWarning(lcFilmSandbox, "No sandbox for FFmpeg can be made here (bubblewrap and user namespaces are "
                                 "needed): films the web engine cannot play go to the desktop's player instead.");
    return QString();
}

// The system's programs and libraries, read-only; the top folders that are
// links into /usr on a merged system stay links.
QStringList SystemView()
{
    QStringList arguments{u"--ro-bind"_qs, u"/usr"_qs, u"/usr"_qs};
    for (const QString &top : {u"/bin"_qs, u"/sbin"_qs, u"/lib"_qs, u"/lib32"_qs, u"/lib64"_qs, u"/libx32"_qs}) {
        const QFileInfo folder(top);
        if (folder.isSymLink())
            arguments << u"--symlink"_qs << folder.symLinkTarget() << top;
        else if (folder.isDir())
            arguments << u"--ro-bind"_qs << top << top;
    }
    // The loader's cache, and the choices among libraries that Debian makes
    // by links there (FFmpeg's BLAS among them).
    arguments << u"--ro-bind-try"_qs << u"/etc/ld.so.cache"_qs << u"/etc/ld.so.cache"_qs << u"--ro-bind-try"_qs
              << u"/etc/alternatives"_qs << u"/etc/alternatives"_qs;
    return arguments;
}

} // namespace

std::optional<FilmCommand> SandboxedFilmCommand(const QString &program, const QStringList &arguments,
                                                const QString &film)
{
    const QString executable = QStandardPaths::findExecutable(program);
    const QString bubblewrap = Bubblewrap();
    if (executable.isEmpty() || bubblewrap.isEmpty())
        return std::nullopt;
    QStringList sandbox{u"--unshare-all"_qs, u"--die-with-parent"_qs, u"--new-session"_qs, u"--clearenv"_qs};
    sandbox << SystemView() << u"--proc"_qs << u"/proc"_qs << u"--dev"_qs << u"/dev"_qs;
    if (!executable.startsWith(u"/usr/"))
        sandbox << u"--ro-bind"_qs << executable << executable;
    sandbox << u"--ro-bind"_qs << film << film << u"--chdir"_qs << u"/"_qs << u"--"_qs << executable << arguments;
    return FilmCommand{bubblewrap, sandbox};
}
