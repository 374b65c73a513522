#pragma once

#include <QRectF>

class QPainter;
class QWidget;

// Where the keyboard is, in the skin's look: a blue ring inside a control
// that acts, shown while it has the focus the keyboard gave it, as the
// desktop's own styles show theirs.
bool ShowsFocusCue(const QWidget *control);
void DrawFocusCue(QPainter &painter, const QRectF &ring, qreal radius);
