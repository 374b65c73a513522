// The floor of first sight: a plain Qt Widgets window, with no web engine
// linked, filling the screen as the courseware's window does. How soon its
// first pixel shows is as soon as any Qt window can show on this machine.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bench plain window"));
    // Without a window manager only an explicit geometry fills the screen.
    window.setGeometry(window.screen()->availableGeometry());
    window.show();
    return app.exec();
}
