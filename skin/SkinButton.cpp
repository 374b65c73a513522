/*
 * Draws a button as a stretched pill with icon and caption centred over it, and adds Enter to the
 * keys that press it. QAbstractButton keeps the down state and emits the clicks; painting reads
 * that state and the pointer's place to choose the pill.
 */
#include "SkinButton.h"

#include "FocusCue.h"
#include "SkinPictures.h"

#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// The pill's corners keep their size; its middle row and column stretch.
constexpr QMargins PillCorners(38, 13, 38, 13);
constexpr int CaptionGap = 4;
// The focus cue follows the pill's face, inside its edge.
constexpr int CueInset = 3;
constexpr qreal CueRadius = 9;

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

SkinButton::SkinButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Without this attribute Qt sends no HoverEnter or HoverLeave, and event() would have nothing
    // to repaint on.
    setAttribute(Qt::WA_Hover);
}

QSize SkinButton::sizeHint() const
{
    return {96, 73};
}

QString SkinButton::pillPicture() const
{
    // Down is tested first, so a button held under the pointer shows the pressed pill and not the
    // hover one.
    if (isDown())
        return QStringLiteral(":/pill/pressed.svg");
    if (underMouse())
        return QStringLiteral(":/pill/hover.svg");
    return QStringLiteral(":/pill/normal.svg");
}

void SkinButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    qDrawBorderPixmap(&painter, rect(), PillCorners, SkinPicture(pillPicture()));

    // Glyph and caption are centred together; pressed, they sink by a pixel.
    const QSize glyph = iconSize();
    const int textHeight = QFontInfo(font()).pixelSize();
    // For a height of 73, a 32-pixel icon and 12-pixel text this gives (73 - 32 - 4 - 12) / 2 =
    // 12, and the caption starts at 12 + 32 + 4 = 48.
    const int top = (height() - glyph.height() - CaptionGap - textHeight) / 2;
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    const QRect glyphRect = QRect(QPoint((width() - glyph.width()) / 2, top), glyph).translated(shift);
    icon().paint(&painter, glyphRect);

    const QRect captionRect(0, glyphRect.bottom() + 1 + CaptionGap, width(), height());
    painter.setPen(palette().color(QPalette::WindowText));
    // The caption's top was taken from the shifted glyph, so only the sideways shift is left to
    // add.
    painter.drawText(captionRect.translated(shift.x(), 0), Qt::AlignHCenter | Qt::AlignTop, text());

    if (ShowsFocusCue(this))
        DrawFocusCue(painter, QRectF(rect()).adjusted(CueInset, CueInset, -CueInset, -CueInset - 1), CueRadius);
}

// Enter works as Space does: down on press, click on release.
void SkinButton::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event) && !event->isAutoRepeat()) {
        setDown(true);
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SkinButton::keyReleaseEvent(QKeyEvent *event)
{
    // A release counts only while the button is down, so an Enter pressed in another widget does
    // not click here.
    if (isEnter(event) && !event->isAutoRepeat() && isDown()) {
        setDown(false);
        click();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

bool SkinButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QAbstractButton::event(event);
}
