/*
 * Presents three painted title-bar buttons to screen readers as children that come before the
 * form's own. The form's interface registers them when it is built, keeps their ids, and deletes
 * them when it is destroyed. Child indices 0 to 2 are the buttons; higher ones are shifted by
 * three and passed to the base class. Pressing a button calls SkinForm::act().
 */
#include "SkinFormAccessible.h"

#include "SkinForm.h"

#include <QPointer>

using namespace FrameGeometry;

namespace {

struct TitleButtonInfo
{
    TitleButton button;
    const char16_t *name;
};

// In the order they stand on the title bar. The control box does nothing,
// so it is left out.
constexpr std::array<TitleButtonInfo, 3> TitleButtons {{
    {TitleButton::Minimise, u"最小化"},
    {TitleButton::Maximise, u"最大化"},
    {TitleButton::Close, u"关闭"},
}};

// One painted title-bar button: no widget of its own, so a child that exists
// only for screen readers.
class TitleButtonAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TitleButtonAccessible(SkinForm *form, const TitleButtonInfo &info)
        : m_form(form)
        , m_info(info)
    {
    }

    // The form can be destroyed before this object; the QPointer then turns null, which the
    // methods using the form check.
    bool isValid() const override { return !m_form.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_form); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString::fromUtf16(m_info.name) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = m_form.isNull() || !m_form->isVisible();
        return state;
    }

    // Worked out from the form's present width on each call, so it follows a resize, and given in
    // screen coordinates as Qt's accessibility expects.
    QRect rect() const override
    {
        if (m_form.isNull())
            return {};
        const QRect local = TitleButtonRect(m_info.button, m_form->width());
        return QRect(m_form->mapToGlobal(local.topLeft()), local.size());
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is a second base class, so its address within the
        // object can differ from `this`, and a void pointer would lose that difference.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && !m_form.isNull())
            m_form->act(m_info.button);
    }

private:
    QPointer<SkinForm> m_form;
    TitleButtonInfo m_info;
};

} // namespace

SkinFormAccessible::SkinFormAccessible(SkinForm *form)
    : QAccessibleWidget(form)
{
    // Registering hands the object to Qt's accessibility cache, which owns it until the destructor
    // deletes it by id. The loop counts TitleButtons but writes m_buttons, so both arrays must
    // keep the same size.
    for (std::size_t i = 0; i < TitleButtons.size(); ++i)
        m_buttons[i] = QAccessible::registerAccessibleInterface(new TitleButtonAccessible(form, TitleButtons[i]));
}

SkinFormAccessible::~SkinFormAccessible()
{
    for (QAccessible::Id id : m_buttons)
        QAccessible::deleteAccessibleInterface(id);
}

int SkinFormAccessible::childCount() const
{
    return int(m_buttons.size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface *SkinFormAccessible::child(int index) const
{
    if (index >= 0 && index < int(m_buttons.size()))
        return QAccessible::accessibleInterface(m_buttons[std::size_t(index)]);
    // With three buttons, index 4 asks the base class for its child 1.
    return QAccessibleWidget::child(index - int(m_buttons.size()));
}

int SkinFormAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (QAccessible::accessibleInterface(m_buttons[i]) == child)
            return int(i);
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    // A negative result must pass unshifted: -1 + 3 would give 2, the index of the close button.
    return index < 0 ? index : index + int(m_buttons.size());
}

QAccessibleInterface *SkinFormAccessible::childAt(int x, int y) const
{
    // The painted buttons have no widgets for the base class to find, so they are tried first.
    for (QAccessible::Id id : m_buttons) {
        QAccessibleInterface *button = QAccessible::accessibleInterface(id);
        if (button->rect().contains(x, y))
            return button;
    }
    return QAccessibleWidget::childAt(x, y);
}
