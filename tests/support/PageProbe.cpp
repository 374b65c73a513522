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
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, timeoutMs))
        return {};
    return answer->value_or(QVariant());
}

bool WaitForLoaded(QWebEnginePage *page, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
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
    const QString script = u"JSON.stringify(document.getElementById('%1').getBoundingClientRect())"_qs.arg(id);
    const QVariantMap box =
        QJsonDocument::fromJson(Evaluate(page, script).toString().toUtf8()).toVariant().toMap();
    if (box.isEmpty())
        return {};
    return QPoint(box.value(u"x"_qs).toInt() + box.value(u"width"_qs).toInt() / 2,
                  box.value(u"y"_qs).toInt() + box.value(u"height"_qs).toInt() / 2);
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
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, view->mapTo(window, pos));
}

void ClickElement(QWebEngineView *view, const QString &id)
{
    const QPoint centre = ElementCentre(view->page(), id);
    QVERIFY2(!centre.isNull(), qPrintable(id));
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
    return QTest::qWaitFor([&] {
        if (Evaluate(view->page(), clicks).toInt() >= 1)
            return true;
        ClickView(view, emptyPoint);
        return false;
    }, timeoutMs);
}
