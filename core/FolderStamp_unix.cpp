/*
 * Reads a folder's stamp with stat, which follows links, so a link to a folder gives its target's
 * stamp.
 */
#include "FolderStamp.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FolderStamp> StampOf(const QString &folder)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    return FolderStamp{quint64(info.st_dev), quint64(info.st_ino),
                       qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}
