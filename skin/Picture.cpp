/*
 * Paints an SVG picture scaled to the widget's box and turns a left press and release inside it,
 * or Enter or Space, into the clicked signal. Mouse and keyboard both end in click(), so a
 * listener handles one signal.
 */
#include "Picture.h"

#include "FocusCue.h"
#include "SkinAccessibility.h"
#include "SkinPictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal CueRadius = 3;

} // namespace

Picture::Picture(QWidget *parent)
    : QWidget(parent)
{
    InstallSkinAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picture::setSource(const QString &resource)
{
    m_source = resource;
    update();
}

void Picture::click()
{
    emit clicked();
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, SkinPicture(m_source, size()));
    if (ShowsFocusCue(this))
        DrawFocusCue(painter, rect(), CueRadius);
}

// Enter and Space click, as on a button; a held key clicks once.
void Picture::keyPressEvent(QKeyEvent *event)
{
    const bool clickKey = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, so that one is let through; with Ctrl, Alt or Shift
    // held the key goes to the base class.
    if (!clickKey || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        click();
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is cleared even when the left release falls outside, so no later release can click
    // on an old press.
    if (event->button() != Qt::LeftButton || !std::exchange(m_pressed, false))
        return;
    if (rect().contains(event->position().toPoint()))
        click();
}
