#include "PopupWindow.h"

#include "BrowserProfile.h"
#include "PagePrinter.h"
#include "PanePage.h"
#include "WindowPlacement.h"

#include <QScreen>
#include <QShortcut>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWindow>

namespace {

// The size of a new window whose page named none.
constexpr QSize UnnamedSize(800, 600);

} // namespace

PopupWindow::PopupWindow(QWidget *mainWindow, const QRect &requested)
    : QWebEngineView(mainWindow)
    , m_page(new PanePage(OffTheRecordProfile(), this))
    , m_leaveFullScreen(new QShortcut(Qt::Key_Escape, this))
{
    setWindowFlag(Qt::Window);
    // Until it shows, a window is on the first screen, wherever its main window is.
    setScreen(mainWindow->screen());
    setAttribute(Qt::WA_DeleteOnClose);
    setContextMenuPolicy(Qt::NoContextMenu);
    setPage(m_page);
    connect(m_page, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    connect(m_page, &QWebEnginePage::geometryChangeRequested, this, &PopupWindow::place);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &PopupWindow::showOnceShown);
    // An address that went to the desktop instead, as a document for its
    // handler, leaves no window behind; nor does one that went nowhere, whose
    // window the page that opened it could fill unasked.
    const auto closeUnshown = [this] {
        if (!isVisible())
            close();
    };
    connect(m_page, &PanePage::handedOver, this, closeUnshown);
    connect(m_page, &PanePage::handOverWithheld, this, closeUnshown);
    connect(m_page, &PanePage::programWithheld, this, closeUnshown);
    connect(m_page, &QWebEnginePage::fullScreenRequested, this, &PopupWindow::answerFullScreen);
    m_leaveFullScreen->setEnabled(false);
    connect(m_leaveFullScreen, &QShortcut::activated, this,
            [this] { m_page->triggerAction(QWebEnginePage::ExitFullScreen); });
    connect(this, &QWebEngineView::printRequested, this, &PopupWindow::print);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &PopupWindow::print);

    // Before it shows, the window has no frame yet: the page's size is the
    // window's.
    if (requested.size().isEmpty()) {
        QRect centred(QPoint(), UnnamedSize);
        centred.moveCenter(mainWindow->geometry().center());
        place(centred);
    } else {
        place(requested);
    }
}

// `frame` is where the whole window should go, its frame included.
void PopupWindow::place(const QRect &frame)
{
    const QRect available = screen()->availableGeometry();
    const QRect kept = KeepOnScreen(frame, available);
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(kept.size().shrunkBy(margins));
    move(kept.topLeft());
}

// Shown with the page's first document, also the engine's page for a file
// that is not there.
void PopupWindow::showOnceShown(const QWebEngineLoadingInfo &loading)
{
    if (!isVisible() && (loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus || loading.isErrorPage()))
        show();
}

// A video in the window may take the whole screen, and give it back.
void PopupWindow::answerFullScreen(QWebEngineFullScreenRequest request)
{
    request.accept();
    setWindowState(windowState().setFlag(Qt::WindowFullScreen, request.toggleOn()));
    m_leaveFullScreen->setEnabled(request.toggleOn());
}

void PopupWindow::print()
{
    if (!m_printer)
        m_printer = new PagePrinter(this);
    m_printer->print();
}
