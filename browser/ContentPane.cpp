#include "ContentPane.h"

#include "EngineLibrary.h"
#include "ErrorBox.h"
#include "PaneEngine.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

ContentPane::ContentPane(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
}

// The engine goes first, with the full-screen window that has no parent:
// it gives the page back while the pane's view is still there.
ContentPane::~ContentPane() = default;

void ContentPane::Navigate(const QString &path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (!url.isValid())
        throw HandlerError(url.errorString());
    if (m_engine)
        m_engine->show(url);
    else
        m_pending = url;
}

// The page's own: while it is on the whole screen the view has none.
QUrl ContentPane::url() const
{
    return m_engine ? m_engine->url() : m_pending;
}

QWebEngineView *ContentPane::view() const
{
    return m_engine ? m_engine->view() : nullptr;
}

QWebEnginePage *ContentPane::page() const
{
    return m_engine ? m_engine->page() : nullptr;
}

void ContentPane::leaveFullScreen()
{
    if (m_engine)
        m_engine->leaveFullScreen();
}

bool ContentPane::isInsideBrowser(const QObject *receiver) const
{
    return m_engine && m_engine->isInsideBrowser(receiver);
}

void ContentPane::closePageWindows()
{
    if (m_engine)
        m_engine->closePageWindows();
}

FindBar *ContentPane::findBar()
{
    return m_engine ? m_engine->findBar() : nullptr;
}

NoticeBar *ContentPane::noticeBar() const
{
    return m_engine ? m_engine->noticeBar() : nullptr;
}

void ContentPane::print()
{
    if (m_engine)
        m_engine->print();
}

// Until the engine runs the pane is as white as an empty browser.
void ContentPane::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), Qt::white);
    if (!std::exchange(m_startRequested, true))
        QMetaObject::invokeMethod(this, &ContentPane::prepareEngine, Qt::QueuedConnection);
}

// Runs after the frame whose painting asked for it has gone to the screen.
// The engine's library and graphics come first, the engine next, so that
// input made meanwhile is answered between the two.
void ContentPane::prepareEngine()
{
    if (!EngineLibrary::open())
        return;
    const PrepareEngineFunction prepare = EngineLibrary::prepare();
    const StartEngineFunction start = EngineLibrary::start();
    if (!prepare || !start)
        return;
    prepare();
    QMetaObject::invokeMethod(this, [this, start] { startEngine(start); }, Qt::QueuedConnection);
}

void ContentPane::startEngine(StartEngineFunction start)
{
    m_engine.reset(start(this));
    if (!m_pending.isEmpty())
        m_engine->show(std::exchange(m_pending, {}));
    emit engineStarted();
}
