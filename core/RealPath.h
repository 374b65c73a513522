#pragma once

#include <QByteArray>

// The real path of a file, as the system opens it: its links and ".."
// resolved, in the bytes of the system's names (which need not be text).
struct RealPath
{
    enum Status {
        Found,     // `path` is the file's real path
        Missing,   // no file of that name, nor a link of it
        Undecided, // a link that leads nowhere, or the system would not say
    };

    Status status = Undecided;
    QByteArray path;
};

RealPath ResolveRealPath(const QByteArray &path);
