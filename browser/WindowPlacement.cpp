/*
 * Shrinks a frame first, then moves it, to fit.
 */
#include "WindowPlacement.h"

#include <QtGlobal>

QRect KeepOnScreen(const QRect &frame, const QRect &available)
{
    const QSize size = frame.size().boundedTo(available.size());
    // right() is the last column inside, hence the + 1.
    const int x = qBound(available.left(), frame.x(), available.right() - size.width() + 1);
    const int y = qBound(available.top(), frame.y(), available.bottom() - size.height() + 1);
    return QRect(QPoint(x, y), size);
}
