#include "EngineGraphics.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include <utility>

QT_BEGIN_NAMESPACE
// Exported by Qt GUI without a public declaration; Qt's own modules, the web
// engine among them, declare it so.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

QOpenGLContext *reserved = nullptr;

// Goes with the application object, as the engine's own context would.
void dropReservedContext()
{
    qt_gl_set_global_share_context(nullptr);
    delete std::exchange(reserved, nullptr);
}

} // namespace

void ReserveEngineGraphics()
{
    reserved = new QOpenGLContext;
    qt_gl_set_global_share_context(reserved);
    qAddPostRoutine(dropReservedContext);
}
