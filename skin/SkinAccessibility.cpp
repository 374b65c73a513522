/*
 * Registers one factory with Qt that compares class names and builds the accessible interface for
 * a SkinForm or a Picture.
 */
#include "SkinAccessibility.h"

#include "Picture.h"
#include "PictureAccessible.h"
#include "SkinForm.h"
#include "SkinFormAccessible.h"

#include <QAccessible>

namespace {

QAccessibleInterface *skinAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(SkinForm::staticMetaObject.className()))
        return new SkinFormAccessible(static_cast<SkinForm *>(object));
    if (className == QLatin1StringView(Picture::staticMetaObject.className()))
        return new PictureAccessible(static_cast<Picture *>(object));
    // Null tells Qt that this factory has nothing for the class.
    return nullptr;
}

} // namespace

void InstallSkinAccessibility()
{
    // The initialiser of a static runs once, however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(skinAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
