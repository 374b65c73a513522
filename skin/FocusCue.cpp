/*
 * Decides whether a control shows the keyboard focus ring, and draws that ring without changing
 * the painter's state for the caller.
 */
#include "FocusCue.h"

#include <QPainter>
#include <QWidget>

namespace {

// The blue of the study pages' headings.
const QColor CueColour(0x2b, 0x6c, 0xb0);
constexpr qreal CueWidth = 2;

} // namespace

bool ShowsFocusCue(const QWidget *control)
{
    return control->hasFocus() && control->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void DrawFocusCue(QPainter &painter, const QRectF &ring, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(CueColour, CueWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving in by half its width, 1, keeps the whole stroke
    // inside `ring`.
    const qreal inset = CueWidth / 2;
    painter.drawRoundedRect(ring.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}
