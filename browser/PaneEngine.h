#pragma once

#include <QUrl>

class FindBar;
class NoticeBar;
class QObject;
class QWebEnginePage;
class QWebEngineView;
class QWidget;

// The web engine's side of the content pane. The engine's libraries take
// longer to load than the whole window takes to show, so the engine and
// everything that links it live in a library of their own, which the pane
// opens once the window is on the screen (EngineLibrary); the window's
// program does not link it. ContentPane tells what each call does.
class PaneEngine
{
public:
    PaneEngine() = default;
    PaneEngine(const PaneEngine &) = delete;
    PaneEngine &operator=(const PaneEngine &) = delete;
    virtual ~PaneEngine() = default;

    virtual void show(const QUrl &url) = 0;
    virtual QUrl url() const = 0;
    virtual QWebEngineView *view() const = 0;
    virtual QWebEnginePage *page() const = 0;
    virtual void leaveFullScreen() = 0;
    virtual bool isInsideBrowser(const QObject *receiver) const = 0;
    virtual void closePageWindows() = 0;
    virtual FindBar *findBar() = 0;
    virtual NoticeBar *noticeBar() const = 0;
    virtual void print() = 0;
};

// What the engine's library gives, by these names, in two steps, so that
// input made during the first is answered before the second begins:
// readies the engine's graphics (~110 ms here), then starts the engine in
// `pane`, under what the pane has in its layout (~170 ms).
extern "C" {
using PrepareEngineFunction = void (*)();
using StartEngineFunction = PaneEngine *(*)(QWidget *pane);
}
inline constexpr char PrepareEngineName[] = "courseware_prepare_engine";
inline constexpr char StartEngineName[] = "courseware_start_engine";
