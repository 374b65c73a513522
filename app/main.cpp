/*
 * Makes two preparatory calls before QApplication exists, then shows the main window maximised and
 * returns the event loop's exit code.
 */
#include "ApplicationTitle.h"
#include "DiskCaches.h"
#include "DisplayLanguage.h"
#include "EngineGraphics.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    KeepCachesOffDisk();
    ReserveEngineGraphics();
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    UseChineseTexts();
    TForm1 form;
    form.ShowMaximised();
    return app.exec();
}
