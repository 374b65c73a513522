/*
 * Binds the window's keys to the pane's engine. The constructor wraps each page action in a
 * function that leaves full screen first and then acts on the page, while printing and finding go
 * straight to the pane. The pane must have its view by then, since the shortcuts belong to it.
 */
#include "PaneKeys.h"

#include "EnginePane.h"
#include "FindBar.h"
#include "ZoomSteps.h"

#include <QShortcut>
#include <QWebEngineView>

namespace {

void Bind(QWidget *owner, const QList<QKeySequence> &keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(owner);
    shortcut->setKeys(keys);
    // The keys work wherever the focus is in the view's window, not just in the view.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, owner, std::move(action));
}

} // namespace

PaneKeys::PaneKeys(EnginePane *pane)
    : QObject(pane)
{
    QWebEngineView *view = pane->view();
    // Each acts on the pane's own page, back from the whole screen.
    const auto onPage = [pane](std::function<void(QWebEnginePage *)> action) {
        // Copies are captured because the function runs long after the constructor returns. Full
        // screen is left before the action, and the page is asked for at each press.
        return [pane, action] {
            pane->leaveFullScreen();
            action(pane->page());
        };
    };
    const auto trigger = [onPage](QWebEnginePage::WebAction action) {
        return onPage([action](QWebEnginePage *page) { page->triggerAction(action); });
    };
    Bind(view, {Qt::ALT | Qt::Key_Left, Qt::Key_Back}, trigger(QWebEnginePage::Back));
    Bind(view, {Qt::ALT | Qt::Key_Right, Qt::Key_Forward}, trigger(QWebEnginePage::Forward));
    Bind(view, {Qt::Key_F5, Qt::CTRL | Qt::Key_R, Qt::Key_Refresh}, trigger(QWebEnginePage::Reload));
    // Ctrl+Equal lets plus work without Shift on keyboards where both share a key.
    Bind(view, {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal, Qt::Key_ZoomIn},
         onPage([](QWebEnginePage *page) { page->setZoomFactor(ZoomedIn(page->zoomFactor())); }));
    Bind(view, {Qt::CTRL | Qt::Key_Minus, Qt::Key_ZoomOut},
         onPage([](QWebEnginePage *page) { page->setZoomFactor(ZoomedOut(page->zoomFactor())); }));
    Bind(view, {Qt::CTRL | Qt::Key_0}, onPage([](QWebEnginePage *page) { page->setZoomFactor(1.0); }));
    Bind(view, {QKeySequence::Print}, [pane] { pane->print(); });
    // findBar is called at each press rather than now, so binding the keys does not ask for the
    // bar.
    Bind(view, {QKeySequence::Find}, [pane] { pane->findBar()->open(); });
    Bind(view, {Qt::Key_F3}, [pane] { pane->findBar()->findNext(); });
    Bind(view, {Qt::SHIFT | Qt::Key_F3}, [pane] { pane->findBar()->findPrevious(); });
}
