/*
 * Cuts the program's path after its last slash.
 */
#include "AppPath.h"

#include <QCoreApplication>

QString AppDirectoryOf(const QString &programFile)
{
    // With no '/', -1 + 1 takes zero characters.
    return programFile.left(programFile.lastIndexOf(u'/') + 1);
}

QString GetAppPath()
{
    return AppDirectoryOf(QCoreApplication::applicationFilePath());
}
