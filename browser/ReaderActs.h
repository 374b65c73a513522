#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>

#include <chrono>

class QWebEnginePage;
class QWidget;

// What a page hands to the desktop (a web address, a document, a file, an
// address of another scheme) goes there only in answer to the reader, as
// browsers keep a frame's user activation: a press of a mouse button or a
// key in the view that shows the page (the page and its frames), a few
// seconds before at most, and one hand-over per press. A press on the
// window's frame, the tree, the launchers or the find bar is no page's, nor
// is a modifier key alone, a key held down, or the second press of a double
// click. A page's timer, its refresh, its scripted moves and a script's own
// click() hand nothing over by themselves. An answer to a page's own dialog
// is no act of the reader's towards the desktop: a page could ask for one
// to get it.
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
    // Whether the reader acted on `page` within the lifespan, with an act
    // that no hand-over has taken yet; takes it.
    static bool take(const QWebEnginePage *page);
    // Whether an act of the reader's is there for `page` to take.
    static bool pending(const QWebEnginePage *page);
    // The reader's act that made the program load `page` (a click in the
    // tree or on a launcher), or open it as a new window of a page (a click
    // in that page), becomes the page's: a page that moves on at once does
    // so for the reader. `from` is the page acted on, or none for the rest
    // of the window.
    static void carry(const QWebEnginePage *from, const QWebEnginePage *to);

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    ReaderActs();
    static ReaderActs *instance();
    static const QWebEnginePage *pageOf(const QWidget *widget);
    QElapsedTimer &actOn(const QWebEnginePage *page);

    // The last act on each page, and on the rest of the window (null).
    QHash<const QWebEnginePage *, QElapsedTimer> m_acts;
};
