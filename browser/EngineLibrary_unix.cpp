/*
 * Loads the engine's library at run time and looks up its two entry functions by name. All calls
 * share one QLibrary, so open() must succeed before prepare() and start() return anything but
 * null.
 */
#include "EngineLibrary.h"

#include "AppPath.h"

#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

#include <dlfcn.h>

namespace {

Q_LOGGING_CATEGORY(lcEngineLibrary, "courseware.engine")

QLibrary &Library()
{
    static QLibrary library(EngineLibrary::path());
    return library;
}

template <typename Function> Function Resolve(const char *name)
{
    // QLibrary::resolve() would load the library by itself; the check leaves loading, and the
    // logging of its failure, to open().
    return Library().isLoaded() ? reinterpret_cast<Function>(Library().resolve(name)) : nullptr;
}

} // namespace

QString EngineLibrary::path()
{
    // ENGINE_LIBRARY: the library's file name, which the build gives.
    Dl_info core{};
    // dladdr names the loaded file that holds GetAppPath, whose folder is then used; failing that,
    // the bare file name is returned.
    if (dladdr(reinterpret_cast<void *>(&GetAppPath), &core) == 0 || !core.dli_fname)
        return QStringLiteral(ENGINE_LIBRARY);
    return QFileInfo(QFile::decodeName(core.dli_fname)).absolutePath() + u'/' + QStringLiteral(ENGINE_LIBRARY);
}

bool EngineLibrary::open()
{
    if (Library().isLoaded())
        return true;
    if (!Library().load()) {
        qCWarning(lcEngineLibrary, "The web engine's library cannot be loaded: %s", qPrintable(Library().errorString()));
        return false;
    }
    return true;
}

PrepareEngineFunction EngineLibrary::prepare()
{
    return Resolve<PrepareEngineFunction>(PrepareEngineName);
}

StartEngineFunction EngineLibrary::start()
{
    return Resolve<StartEngineFunction>(StartEngineName);
}
