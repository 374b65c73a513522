#include "EngineGraphics.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>

QT_BEGIN_NAMESPACE
// Exported by Qt GUI without a public declaration; Qt's own modules, the web
// engine among them, declare it so.
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

void PrepareEngineGraphics()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QOpenGLContext *reserved = qt_gl_global_share_context();
    if (!reserved || reserved->isValid())
        return;
    // Reserved before there was a screen to make it for.
    reserved->setScreen(QGuiApplication::primaryScreen());
    reserved->setFormat(QSurfaceFormat::defaultFormat());
    reserved->create();
}
