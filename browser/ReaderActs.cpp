#include "ReaderActs.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

namespace {

bool IsModifierAlone(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

// Only what the window system delivers counts: events that the program or
// the engine post themselves are not the reader's. A double click's second
// press comes as its own event, and adds nothing.
bool IsAct(const QEvent *event)
{
    if (!event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        return true;
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        return !key->isAutoRepeat() && !IsModifierAlone(key);
    }
    default:
        return false;
    }
}

} // namespace

ReaderActs::ReaderActs()
    : QObject(QCoreApplication::instance())
{
    QCoreApplication::instance()->installEventFilter(this);
}

ReaderActs *ReaderActs::instance()
{
    static ReaderActs *const acts = new ReaderActs;
    return acts;
}

void ReaderActs::watch()
{
    instance();
}

QElapsedTimer &ReaderActs::actOn(const QWebEnginePage *page)
{
    if (page && !m_acts.contains(page))
        connect(page, &QObject::destroyed, this, [this, page] { m_acts.remove(page); });
    return m_acts[page];
}

bool ReaderActs::pending(const QWebEnginePage *page)
{
    const QElapsedTimer since = instance()->m_acts.value(page);
    return since.isValid() && since.elapsed() < Lifespan.count();
}

bool ReaderActs::take(const QWebEnginePage *page)
{
    const bool acted = pending(page);
    instance()->m_acts.remove(page);
    return acted;
}

void ReaderActs::carry(const QWebEnginePage *from, const QWebEnginePage *to)
{
    if (!to || from == to || !pending(from))
        return;
    ReaderActs *acts = instance();
    acts->actOn(to) = acts->m_acts.take(from);
}

// The page of the view that a widget belongs to: the engine's own widget
// inside the view takes its input.
const QWebEnginePage *ReaderActs::pageOf(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const auto *view = qobject_cast<const QWebEngineView *>(widget))
            return view->page();
    }
    return nullptr;
}

bool ReaderActs::eventFilter(QObject *receiver, QEvent *event)
{
    if (!IsAct(event) || !receiver->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(receiver);
    if (!qobject_cast<QDialog *>(widget->window()))
        actOn(pageOf(widget)).start();
    return false;
}
