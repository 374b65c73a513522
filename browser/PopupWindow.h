#pragma once

#include <QWebEngineView>

class PagePrinter;
class PanePage;
class QShortcut;
class QWebEngineFullScreenRequest;
class QWebEngineLoadingInfo;

// A course page that a page asks for in a new window (window.open, a link
// with a target), in a window of the program's own: the pane's profile and
// rules, sized and placed as the page asks and kept on the screen, titled
// with the page's title. It shows once its page does, and closes when the
// page asks (window.close()), when the reader closes it, and with the main
// window, which owns it. It opens on the main window's screen. A new window
// whose address turns out to be a document for the desktop never shows.
// A video in it may take the whole screen; Esc gives it back. Ctrl+P, like
// the page's own window.print(), prints its page.
class PopupWindow final : public QWebEngineView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PopupWindow)

public:
    // `requested` is the page's wish: the position of the window and the
    // size of its page; empty where the page named no size.
    PopupWindow(QWidget *mainWindow, const QRect &requested);

    PanePage *panePage() const { return m_page; }

private:
    void place(const QRect &frame);
    void showOnceShown(const QWebEngineLoadingInfo &loading);
    void answerFullScreen(QWebEngineFullScreenRequest request);
    void print();

    PanePage *m_page;
    // Esc leaves full screen, and only full screen: elsewhere it is the page's.
    QShortcut *m_leaveFullScreen;
    PagePrinter *m_printer = nullptr;
};
