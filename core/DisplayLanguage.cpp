#include "DisplayLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void UseChineseTexts()
{
    // The desktop's own file and colour choosers (GTK's, a portal's) speak
    // the desktop's language: Qt's own speak Chinese.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt's widgets and print support, and the web engine's own texts.
    for (const QString &catalog : {u"qtbase_zh_CN"_qs, u"qtwebengine_zh_CN"_qs}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(catalog, folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}
