/*
 * Adds a press action to a picture's accessible interface and routes it to Picture::click(), while
 * other actions go to the base class.
 */
#include "PictureAccessible.h"

#include "Picture.h"

PictureAccessible::PictureAccessible(Picture *picture)
    : QAccessibleWidget(picture, QAccessible::Link)
{
}

QStringList PictureAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << pressAction();
}

void PictureAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        static_cast<Picture *>(widget())->click();
    else
        QAccessibleWidget::doAction(actionName);
}
