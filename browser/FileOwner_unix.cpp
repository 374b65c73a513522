#include "FileOwner.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

void CopyOwner(const QString &from, const QString &onto)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(from).constData(), &info) != 0)
        return;
    const QByteArray target = QFile::encodeName(onto);
    // The owner where the program may set it, else the group alone.
    if (::chown(target.constData(), info.st_uid, info.st_gid) != 0)
        (void)::chown(target.constData(), uid_t(-1), info.st_gid);
}
