#pragma once

#include "FrameGeometry.h"

#include <QAccessibleWidget>
#include <array>

class SkinForm;

// The skinned frame for screen readers: its controls, and before them the
// title-bar buttons it paints (minimise, maximise, close) as push buttons
// whose press does what a click on them does.
class SkinFormAccessible final : public QAccessibleWidget
{
public:
    explicit SkinFormAccessible(SkinForm *form);
    ~SkinFormAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    std::array<QAccessible::Id, 3> m_buttons {};
};
