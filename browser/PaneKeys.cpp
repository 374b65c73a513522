#include "PaneKeys.h"

#include "ZoomSteps.h"

#include <QShortcut>
#include <QWebEngineView>

namespace {

void Bind(QWebEngineView *view, const QList<QKeySequence> &keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(view);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, view, std::move(action));
}

} // namespace

PaneKeys::PaneKeys(QWebEngineView *view)
    : QObject(view)
{
    const auto trigger = [view](QWebEnginePage::WebAction action) {
        return [view, action] { view->page()->triggerAction(action); };
    };
    Bind(view, {Qt::ALT | Qt::Key_Left, Qt::Key_Back}, trigger(QWebEnginePage::Back));
    Bind(view, {Qt::ALT | Qt::Key_Right, Qt::Key_Forward}, trigger(QWebEnginePage::Forward));
    Bind(view, {Qt::Key_F5, Qt::CTRL | Qt::Key_R, Qt::Key_Refresh}, trigger(QWebEnginePage::Reload));
    Bind(view, {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal, Qt::Key_ZoomIn},
         [view] { view->setZoomFactor(ZoomedIn(view->zoomFactor())); });
    Bind(view, {Qt::CTRL | Qt::Key_Minus, Qt::Key_ZoomOut},
         [view] { view->setZoomFactor(ZoomedOut(view->zoomFactor())); });
    Bind(view, {Qt::CTRL | Qt::Key_0}, [view] { view->setZoomFactor(1.0); });
}
