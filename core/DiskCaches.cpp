#include "DiskCaches.h"

#include "OwnEnvironment.h"

#include <QCoreApplication>
#include <QSettings>

void KeepCachesOffDisk()
{
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    SetOwnVariable("MESA_SHADER_CACHE_DISABLE", "true");
    // Qt's file chooser (the print dialog's "print to file") keeps its last
    // folder and sidebar in the user's settings when it closes. Its settings
    // live where no account can make a file, so it starts afresh each time
    // and writes nothing.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/proc/self"));
}
