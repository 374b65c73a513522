// What the program's Chinese costs at start-up: loading Qt's translations
// and setting the default locale, before the first window. The baseline is
// what every Qt program pays there anyway, making the application object.
// Both are timed once in a fresh process, as the program starts:
//   bench_language
// prints "LANGUAGE_MS APPLICATION_MS".
#include "DisplayLanguage.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    const qint64 application = clock.nsecsElapsed();
    clock.restart();
    UseChineseTexts();
    const qint64 language = clock.nsecsElapsed();
    std::printf("%.3f %.3f\n", language / 1e6, application / 1e6);
    return 0;
}
