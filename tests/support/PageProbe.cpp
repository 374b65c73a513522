/*
 * Questions a page by script and clicks in it with mouse events. Evaluate makes a plain return
 * value of the engine's later answer, and the waits for loading and input, and the search for
 * elements, are built on it. Positions come in the top page's coordinates; ClickFoundElement
 * scales them by the zoom before ClickView sends them through the window. The waits run the event
 * loop, so timers and slots can run before a call returns.
 */
#include "PageProbe.h"

#include "ContentPane.h"
#include "FullScreenView.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

QVariant Evaluate(QWebEnginePage *page, const QString &script, int timeoutMs)
{
    // Shared, because the answer may come after a timed-out wait has returned.
    auto answer = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [answer](const QVariant &result) { *answer = result; });
    // A timeout gives an invalid QVariant, which converts to 0, false or an empty string.
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, timeoutMs))
        return {};
    return answer->value_or(QVariant());
}

bool WaitForLoaded(QWebEnginePage *page, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Each question gets only the time that is left, so that one without an answer cannot
        // stretch the whole wait.
        if (Evaluate(page, QStringLiteral("document.readyState"), int(deadline.remainingTime()))
            == QStringLiteral("complete"))
            return true;
        QTest::qWait(20);
    }
    return false;
}

QWebEngineView *WaitForEngine(const ContentPane *pane, int timeoutMs)
{
    (void)QTest::qWaitFor([&] { return pane->view() != nullptr; }, timeoutMs);
    return pane->view();
}

QPoint ElementCentre(QWebEnginePage *page, const QString &id)
{
    return FoundElementCentre(page, u"document.getElementById('%1')"_qs.arg(id));
}

QPoint FoundElementCentre(QWebEnginePage *page, const QString &element)
{
    return FoundElementPoint(page, element, {0.5, 0.5});
}

QPoint FoundElementPoint(QWebEnginePage *page, const QString &element, QPointF within)
{
    // An element's box is measured from the viewport of its own frame, so the loop climbs to the
    // top window and adds each frame's place and border: x = 10 in a frame at 200 with a border of
    // 2 gives 212. All three values go into one arg call, which leaves a "%2" inside the element's
    // script alone.
    const QString script = u"(function (element) {"
                           "  if (!element) return '{}';"
                           "  var box = element.getBoundingClientRect(), x = box.x + box.width * %2, y = box.y + box.height * %3;"
                           "  for (var view = element.ownerDocument.defaultView; view.frameElement; view = view.parent) {"
                           "    var frame = view.frameElement, place = frame.getBoundingClientRect();"
                           "    x += place.x + frame.clientLeft; y += place.y + frame.clientTop;"
                           "  }"
                           "  return JSON.stringify({ x: x, y: y });"
                           "})(%1)"_qs.arg(element, QString::number(within.x()), QString::number(within.y()));
    const QVariantMap centre =
        QJsonDocument::fromJson(Evaluate(page, script).toString().toUtf8()).toVariant().toMap();
    // Both the script's '{}' for a missing element and a missing answer end here as an empty map.
    if (centre.isEmpty())
        return {};
    return QPoint(int(centre.value(u"x"_qs).toDouble()), int(centre.value(u"y"_qs).toDouble()));
}

bool Near(QColor shown, QColor expected, int off)
{
    return qAbs(shown.red() - expected.red()) <= off && qAbs(shown.green() - expected.green()) <= off
        && qAbs(shown.blue() - expected.blue()) <= off;
}

FullScreenView *ShownFullScreenView()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *view = qobject_cast<FullScreenView *>(window); view && view->isVisible())
            return view;
    }
    return nullptr;
}

void ClickView(QWebEngineView *view, QPoint pos)
{
    QWidget *window = view->window();
    // The event goes to the native window, and Qt finds the widget under the point itself; hence
    // the position in the window's coordinates.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, view->mapTo(window, pos));
}

void ClickElement(QWebEngineView *view, const QString &id)
{
    ClickFoundElement(view, u"document.getElementById('%1')"_qs.arg(id));
}

void ClickFoundElement(QWebEngineView *view, const QString &element)
{
    const QPoint centre = FoundElementCentre(view->page(), element);
    // On failure this marks the test as failed but returns from this function only, so the caller
    // runs on.
    QVERIFY2(!centre.isNull(), qPrintable(element));
    // A page's 100 lies at 150 in a view zoomed to 1.5.
    ClickView(view, (QPointF(centre) * view->zoomFactor()).toPoint());
}

bool WaitForInput(QWebEngineView *view, QPoint emptyPoint, int timeoutMs)
{
    // Counted afresh in whatever document shows when asked, and in the
    // documents of its frames, where a frameset's clicks land.
    const QString clicks = u"if (window.probeClicks === undefined) {"
                           "  window.probeClicks = 0;"
                           "  const count = function () { ++window.probeClicks; };"
                           "  document.addEventListener('mousedown', count, true);"
                           "  for (let i = 0; i < frames.length; ++i)"
                           "    frames[i].document.addEventListener('mousedown', count, true);"
                           "}"
                           "window.probeClicks"_qs;
    // The first question sets up the counter and gets 0. A click is seen only by the question of a
    // later round, so several may land on emptyPoint, and nothing there should react to them.
    return QTest::qWaitFor([&] {
        if (Evaluate(view->page(), clicks).toInt() >= 1)
            return true;
        ClickView(view, emptyPoint);
        return false;
    }, timeoutMs);
}
