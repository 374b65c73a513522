#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A course's films come from discs, zips and forums, and FFmpeg parses
// them: ffprobe and FFmpeg read a film in a sandbox of their own, made by
// bubblewrap as the desktop's sandboxed applications are made. They get
// new user, process, IPC, network and host namespaces (so no network), the
// system's programs and libraries read-only, the one film read-only, and
// nothing of the reader's files; they end with the program.
struct FilmCommand
{
    QString program;
    QStringList arguments;
};

// The command that runs `program` (found on PATH) with `arguments` on the
// film at `film`, in the sandbox. None where the program is not there, or
// where no sandbox can be made here (no bubblewrap, or user namespaces
// switched off), which is said once: then no film is read at all.
std::optional<FilmCommand> SandboxedFilmCommand(const QString &program, const QStringList &arguments,
                                                const QString &film);
