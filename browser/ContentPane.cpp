#include "ContentPane.h"

#include "BrowserProfile.h"
#include "ErrorBox.h"
#include "ShellOpen.h"

#include <QPainter>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

ContentPane::ContentPane(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
}

void ContentPane::Navigate(const QString &path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (!url.isValid())
        throw HandlerError(url.errorString());
    if (m_view)
        m_view->setUrl(url);
    else
        m_pending = url;
}

QUrl ContentPane::url() const
{
    return m_view ? m_view->url() : m_pending;
}

QWebEnginePage *ContentPane::page() const
{
    return m_view ? m_view->page() : nullptr;
}

bool ContentPane::isInsideBrowser(const QObject *receiver) const
{
    return m_view && receiver->isWidgetType() && receiver != m_view
        && m_view->isAncestorOf(static_cast<const QWidget *>(receiver));
}

// Until the engine runs the pane is as white as an empty browser.
void ContentPane::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), Qt::white);
    if (!std::exchange(m_startRequested, true))
        QMetaObject::invokeMethod(this, &ContentPane::startEngine, Qt::QueuedConnection);
}

// Runs after the frame whose painting asked for it has gone to the screen.
void ContentPane::startEngine()
{
    // The view draws with Qt Quick. Composed in software, it joins the
    // window as any other widget does; composed with OpenGL, it would make
    // Qt create the window on the screen anew (unmapped and mapped again,
    // blank between), or the window would have to be made for OpenGL from
    // the start and wait for it before its first frame. The study pages are
    // still pictures, which software composes faster here than llvmpipe's
    // OpenGL does.
    static const bool composedInSoftware = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(composedInSoftware);
    m_view = new QWebEngineView(this);
    m_view->setContextMenuPolicy(contextMenuPolicy());
    auto *page = new QWebEnginePage(OffTheRecordProfile(), m_view);
    connect(page, &QWebEnginePage::newWindowRequested, this, [](QWebEngineNewWindowRequest &request) {
        ShellOpen(request.requestedUrl().toString(QUrl::FullyEncoded));
    });
    m_view->setPage(page);
    if (!m_pending.isEmpty())
        m_view->setUrl(std::exchange(m_pending, {}));
    layout()->addWidget(m_view);
    setFocusProxy(m_view);
    emit engineStarted();
}
