/*
 * Paints a window's background and title bar and turns clicks on the painted buttons into window
 * actions. An event filter on the parent keeps the form's geometry and caption current. The mouse
 * handlers keep the hovered and the pressed button, from which painting picks each button's
 * picture, and a release on the pressed button goes on to act(). Maximising and minimising are
 * handed to the WindowFrame, while closing goes to the window itself.
 */
#include "SkinForm.h"

#include "SkinAccessibility.h"
#include "SkinPictures.h"
#include "WindowFrame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace FrameGeometry;

namespace {

const QColor ActiveCaption(0x00, 0x00, 0x00);
const QColor InactiveCaption(0x80, 0x80, 0x80);
constexpr int CaptionGap = 4;

// Builds the resource path from button and state: Close with "hover" gives
// ":/titlebar/close-hover.svg". None shares the control box's name.
QString ballPicture(TitleButton button, const char *state)
{
    const char *name = "controlbox";
    switch (button) {
    case TitleButton::Minimise:
        name = "minimise";
        break;
    case TitleButton::Maximise:
        name = "maximise";
        break;
    case TitleButton::Close:
        name = "close";
        break;
    case TitleButton::ControlBox:
    case TitleButton::None:
        break;
    }
    return QStringLiteral(":/titlebar/%1-%2.svg").arg(QLatin1StringView(name), QLatin1StringView(state));
}

} // namespace

// The parent must not be null: it is used here already to find the window, which becomes the
// WindowFrame's QObject parent and so deletes it.
SkinForm::SkinForm(QWidget *parent)
    : QWidget(parent)
    , m_frame(new WindowFrame(parent->window()))
{
    InstallSkinAccessibility();
    // Hovering needs move events while no button is held, and Qt sends those only with tracking
    // on.
    setMouseTracking(true);
    parent->installEventFilter(this);
}

void SkinForm::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    updateTitleBar();
}

QString SkinForm::shownCaption() const
{
    // If the minimise button starts at x 300, the caption gets 300 - 4 - 25 = 271 pixels. In a
    // very narrow window the result can be negative, so it is raised to 0 below.
    const int room = TitleButtonRect(TitleButton::Minimise, width()).left() - CaptionGap - CaptionX;
    return QFontMetrics(m_captionFont).elidedText(window()->windowTitle(), Qt::ElideRight, qMax(0, room));
}

bool SkinForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(FrameRect(parentWidget()->size()));
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            updateTitleBar();
            break;
        default:
            break;
        }
    }
    // The form only observes; returning false lets the parent handle the event as well.
    return false;
}

void SkinForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), SkinPicture(QStringLiteral(":/background.svg")));
    paintTitleBar(painter);
}

void SkinForm::paintTitleBar(QPainter &painter) const
{
    const QPixmap left = SkinPicture(QStringLiteral(":/titlebar/left.svg"));
    const QPixmap right = SkinPicture(QStringLiteral(":/titlebar/right.svg"));
    const QPixmap middle = SkinPicture(QStringLiteral(":/titlebar/middle.svg"));
    // The middle picture is stretched between the two ends: with ends 30 and 100 wide in a form of
    // 400, it covers x 30 to 299.
    painter.drawPixmap(QRect(left.width(), 0, width() - left.width() - right.width(), TitleBarHeight), middle);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(width() - right.width(), 0, right);

    for (TitleButton button : {TitleButton::ControlBox, TitleButton::Minimise, TitleButton::Maximise,
                               TitleButton::Close})
        paintTitleButton(painter, button);

    painter.setFont(m_captionFont);
    painter.setPen(window()->isActiveWindow() ? ActiveCaption : InactiveCaption);
    painter.drawText(QRect(CaptionX, 0, width() - CaptionX, TitleBarHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     shownCaption());
}

void SkinForm::paintTitleButton(QPainter &painter, TitleButton button) const
{
    const char *state = "normal";
    // A held button looks pressed only while the pointer is on it, and returns to normal when the
    // pointer is dragged off. Meanwhile no other button shows hover.
    if (m_pressed == button && m_hovered == button)
        state = "pressed";
    else if (m_hovered == button && m_pressed == TitleButton::None)
        state = "hover";
    painter.drawPixmap(TitleButtonRect(button, width()).topLeft(), SkinPicture(ballPicture(button, state)));
}

SkinForm::TitleButton SkinForm::buttonAt(const QPoint &pos) const
{
    return pos.y() < TitleBarHeight ? TitleButtonAt(pos, width()) : TitleButton::None;
}

void SkinForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = buttonAt(event->position().toPoint());
    updateTitleBar();
}

void SkinForm::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(buttonAt(event->position().toPoint()));
}

void SkinForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The pressed state is cleared before acting, so it does not outlast the click whatever the
    // action does. Releasing on another button, or off the buttons, cancels the click.
    const TitleButton pressed = std::exchange(m_pressed, TitleButton::None);
    updateTitleBar();
    if (pressed != TitleButton::None && pressed == buttonAt(event->position().toPoint()))
        act(pressed);
}

void SkinForm::leaveEvent(QEvent *)
{
    setHovered(TitleButton::None);
}

void SkinForm::updateTitleBar()
{
    update(0, 0, width(), TitleBarHeight);
}

void SkinForm::setHovered(TitleButton button)
{
    // Mouse moves arrive in great number, so the title bar is repainted only when the hovered
    // button changes.
    if (button == m_hovered)
        return;
    m_hovered = button;
    updateTitleBar();
}

void SkinForm::act(TitleButton button)
{
    switch (button) {
    case TitleButton::Close:
        window()->close();
        break;
    case TitleButton::Maximise:
        m_frame->toggleMaximised();
        break;
    case TitleButton::Minimise:
        m_frame->minimise();
        break;
    case TitleButton::ControlBox: // no window menu is attached
    case TitleButton::None:
        break;
    }
}
