#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <chrono>

// What a page hands to the desktop (a web address, a document, a file, an
// address of another scheme) goes there only in answer to the reader: a
// press of a mouse button or a key in a window of the program, a few
// seconds before at most, and one hand-over per press. A page's timer, its
// refresh, its scripted moves and a script's own click() hand nothing over
// by themselves. An answer to a page's own dialog is no act of the reader's
// towards the desktop: a page could ask for one to get it.
class ReaderActs final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReaderActs)

public:
    // How long after the reader's act a page may still hand something over:
    // what the engine allows a pop-up after a click.
    static constexpr std::chrono::milliseconds Lifespan{5000};

    // Starts watching the application's input, once; needs the application.
    static void watch();
    // Whether the reader acted within the lifespan, with an act that no
    // hand-over has taken yet; takes it.
    static bool take();
    // Whether an act of the reader's is there to be taken.
    static bool pending();

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    ReaderActs();
    static ReaderActs *instance();

    QElapsedTimer m_sinceAct;
};
