#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QVariant>

class ContentPane;
class FullScreenView;
class QWebEnginePage;
class QWebEngineView;
class QWidget;

// Runs a script in a page and waits for its result, or for the timeout.
QVariant Evaluate(QWebEnginePage *page, const QString &script, int timeoutMs = 10'000);

// Waits until the page's document has loaded.
bool WaitForLoaded(QWebEnginePage *page, int timeoutMs = 20'000);

// Waits until the pane's web engine runs, which it starts after the window's
// first frame; the engine's view, or null.
QWebEngineView *WaitForEngine(const ContentPane *pane, int timeoutMs = 20'000);

// The centre of the element with this id, in the page's coordinates (the
// view's divided by its zoom); a null point when there is no such element.
QPoint ElementCentre(QWebEnginePage *page, const QString &id);
// The same for the element a script finds, such as
// "frames.outline.document.getElementById('part1')", inside the frames it
// lies in.
QPoint FoundElementCentre(QWebEnginePage *page, const QString &element);
// A point of that element at `within` of its width and height: (0.9, 0.9)
// lies near its lower right corner.
QPoint FoundElementPoint(QWebEnginePage *page, const QString &element, QPointF within);

// Whether a colour read from the screen is the one expected, each channel
// within `off`: a movie's colours come out almost exact, a decoded film's
// less so.
bool Near(QColor shown, QColor expected, int off);

// The window that shows the pane's page on the whole screen, while one shows.
FullScreenView *ShownFullScreenView();

// A left click of the mouse at a point of the view, through its window as
// the desktop would deliver it.
void ClickView(QWebEngineView *view, QPoint pos);

// Clicks the element with this id, at any zoom.
void ClickElement(QWebEngineView *view, const QString &id);
// Clicks the element a script finds, in whatever frame it lies.
void ClickFoundElement(QWebEngineView *view, const QString &element);

// A page takes input a moment after it has loaded: clicks an empty point of
// the view until the page sees a click, which also gives it the focus.
bool WaitForInput(QWebEngineView *view, QPoint emptyPoint, int timeoutMs = 20'000);
