#pragma once

#include <QVariant>

class ContentPane;
class QWebEnginePage;
class QWebEngineView;

// Runs a script in a page and waits for its result, or for the timeout.
QVariant Evaluate(QWebEnginePage *page, const QString &script, int timeoutMs = 10'000);

// Waits until the page's document has loaded.
bool WaitForLoaded(QWebEnginePage *page, int timeoutMs = 20'000);

// Waits until the pane's web engine runs, which it starts after the window's
// first frame; the engine's view, or null.
QWebEngineView *WaitForEngine(const ContentPane *pane, int timeoutMs = 20'000);
