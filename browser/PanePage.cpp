#include "PanePage.h"

#include "DyingPage.h"
#include "FlashMoviePage.h"
#include "HandedFile.h"
#include "LocalFileRule.h"
#include "NavigationRoute.h"
#include "PageDialogs.h"
#include "PopupWindow.h"
#include "ReaderActs.h"
#include "ShellOpen.h"

#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// A file outside the course's folder is no page of the course.
bool IsOutsideCourse(const QUrl &url)
{
    return url.isLocalFile() && AnswerLocalFile(url, ProgramFolder()).kind == LocalFileAnswer::Refuse;
}

} // namespace

PanePage::PanePage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    // The engine's default, set here because it is a decision: local pages
    // load nothing from the web. The switch has no finer grain: on, it would
    // also let every script in a local page read any web site, and any local
    // file.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A page's script opens a new window only on the reader's click, as a
    // browser's pop-up rule has it: not from a timer, nor as the page loads.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // A page's video may ask for the whole screen.
    settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // Flash and Windows Media started their films, with sound, as the page
    // came up; so do their stand-ins and the engine's own players.
    settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    connect(this, &QWebEnginePage::newWindowRequested, this, &PanePage::openWindow);
    connect(profile, &QWebEngineProfile::downloadRequested, this, &PanePage::handOverDownload);
    connect(this, &QWebEnginePage::renderProcessTerminated, this, &PanePage::answerDeath);
}

// A course's own page, or an empty one that its script fills, opens in a
// window of the program's; anything else goes where a link to it would go.
void PanePage::openWindow(QWebEngineNewWindowRequest &request)
{
    const QUrl url = request.requestedUrl();
    // The engine never shows a data: address on its own: its window would
    // stay hidden, a handle the page could later load a page into unasked.
    if (IsOutsideCourse(url) || url.scheme() == u"data")
        return;
    if (url.isLocalFile() || IsMadeByPage(url)) {
        auto *popup = new PopupWindow(mainWindow(), request.requestedGeometry());
        connect(popup->panePage(), &PanePage::programWithheld, this, &PanePage::programWithheld);
        // The click that opened the window is the window's page's.
        ReaderActs::carry(this, popup->panePage());
        request.openIn(popup->panePage());
    } else {
        handOver(url);
    }
}

// What the engine cannot show (this build has no PDF viewer), and any
// download, goes to the desktop; refused, the engine writes nothing.
void PanePage::handOverDownload(QWebEngineDownloadRequest *download)
{
    if (download->page() != this)
        return;
    handOver(download->url());
    download->cancel();
}

// The one way from a page to the desktop. A local file goes only as the
// file rule lets a page read it, and only a document; nothing goes without
// an address, and nothing without the reader's act, which it takes.
void PanePage::handOver(const QUrl &url)
{
    const QString address = url.isLocalFile() ? CourseFilePath(url).value_or(QString()) : HandOverAddress(url);
    if (address.isEmpty())
        return;
    if (url.isLocalFile()) {
        switch (JudgeHandedFile(address)) {
        case HandedFile::Document:
            break;
        case HandedFile::Program:
            emit programWithheld(QFileInfo(address).fileName());
            return;
        case HandedFile::Unknown:
            return;
        }
    }
    if (!ReaderActs::take(this)) {
        emit handOverWithheld(address);
        return;
    }
    ShellOpen(address);
    emit handedOver();
}

// Links, forms, scripts and redirects all ask here; a refused navigation
// leaves the page as it is, scrolled where it was.
bool PanePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // The pane keeps its page rather than show the engine's refusal. (A frame
    // shows the refusal, which its page can see; the request is refused
    // alike.)
    if (isMainFrame && IsOutsideCourse(url))
        return false;
    // A movie on its own would be a download: the pane shows the page of
    // the movie instead, and a frame is given it by the top page.
    if (IsLocalFlashMovie(url)) {
        if (isMainFrame)
            QMetaObject::invokeMethod(this, [this, url] { setHtml(FlashMoviePage(url), url); }, Qt::QueuedConnection);
        else
            runJavaScript(FramedMovieRequest(url));
        return false;
    }
    switch (RouteNavigation(url, type, isMainFrame)) {
    case NavigationRoute::Engine:
        // Anything but the message itself (its own data) replaces it.
        if (isMainFrame && url.scheme() != u"data")
            m_couldNotShow.clear();
        return true;
    case NavigationRoute::Desktop:
        handOver(url);
        return false;
    case NavigationRoute::Nowhere:
        break;
    }
    return false;
}

// Queued: the engine is still telling of the death when it signals it.
void PanePage::answerDeath(RenderProcessTerminationStatus status)
{
    if (status == NormalTerminationStatus)
        return;
    std::optional<std::chrono::milliseconds> since;
    if (m_sinceDeath.isValid())
        since = std::chrono::milliseconds(m_sinceDeath.elapsed());
    m_sinceDeath.start();
    const QUrl shown = url();
    if (RespondToDeath(since) == DeathResponse::Reload)
        QMetaObject::invokeMethod(this, [this] { triggerAction(Reload); }, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this,
                                  [this, shown] {
                                      m_couldNotShow = shown;
                                      setHtml(CouldNotShowPage(shown), shown);
                                  },
                                  Qt::QueuedConnection);
}

// A reload of the message that a page could not be shown tries the page
// again, as the message's own link does, rather than the message.
void PanePage::triggerAction(WebAction action, bool checked)
{
    if (action == Reload && m_couldNotShow.isValid()) {
        setUrl(std::exchange(m_couldNotShow, {}));
        return;
    }
    QWebEnginePage::triggerAction(action, checked);
}

QWidget *PanePage::window() const
{
    const QWebEngineView *view = QWebEngineView::forPage(this);
    return view ? view->window() : nullptr;
}

// The program's main window, which owns every window its pages open.
QWidget *PanePage::mainWindow() const
{
    QWidget *main = window();
    while (main && main->parentWidget())
        main = main->parentWidget()->window();
    return main;
}

void PanePage::javaScriptAlert(const QUrl &origin, const QString &message)
{
    Q_UNUSED(origin);
    ShowPageAlert(window(), message);
}

bool PanePage::javaScriptConfirm(const QUrl &origin, const QString &message)
{
    Q_UNUSED(origin);
    return AskPageConfirm(window(), message);
}

bool PanePage::javaScriptPrompt(const QUrl &origin, const QString &message, const QString &text, QString *result)
{
    Q_UNUSED(origin);
    const std::optional<QString> answer = AskPagePrompt(window(), message, text);
    if (answer)
        *result = *answer;
    return answer.has_value();
}
