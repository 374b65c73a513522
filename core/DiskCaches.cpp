#include "DiskCaches.h"

#include "OwnEnvironment.h"

#include <QCoreApplication>

void KeepCachesOffDisk()
{
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    SetOwnVariable("MESA_SHADER_CACHE_DISABLE", "true");
}
