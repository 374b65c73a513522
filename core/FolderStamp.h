#pragma once

#include <QString>

#include <optional>

// What tells that a folder's entries may have changed since it was read:
// adding, removing or renaming an entry sets its modification time, and a
// folder put in its place is another file (device and file number).
struct FolderStamp
{
    quint64 device = 0;
    quint64 file = 0;
    // Nanoseconds since the epoch, as the file system stamped them.
    qint64 modified = 0;

    bool operator==(const FolderStamp &) const = default;
};

// The folder's stamp now; none when it cannot be looked at.
std::optional<FolderStamp> StampOf(const QString &folder);
