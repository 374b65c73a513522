#include "ReaderActs.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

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

bool ReaderActs::pending()
{
    const QElapsedTimer &since = instance()->m_sinceAct;
    return since.isValid() && since.elapsed() < Lifespan.count();
}

bool ReaderActs::take()
{
    const bool acted = pending();
    instance()->m_sinceAct.invalidate();
    return acted;
}

// Only what the window system delivers counts: events that the program or
// the engine post themselves are not the reader's.
bool ReaderActs::eventFilter(QObject *receiver, QEvent *event)
{
    const bool act = event->spontaneous() && receiver->isWidgetType()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
            || event->type() == QEvent::TouchBegin
            || (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->isAutoRepeat()));
    if (act && !qobject_cast<QDialog *>(static_cast<QWidget *>(receiver)->window()))
        m_sinceAct.start();
    return false;
}
