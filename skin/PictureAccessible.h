#pragma once

#include <QAccessibleWidget>

class Picture;

// A picture that acts on a click is a link for screen readers, pressed
// through the same click the mouse gives.
class PictureAccessible final : public QAccessibleWidget
{
public:
    explicit PictureAccessible(Picture *picture);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};
