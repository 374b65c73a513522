// A page's alert, confirm and prompt on the real window: each is modal to
// it, captioned with the application's title, shows the page's message as
// it is, speaks Chinese, and gives the page the reader's answer.
#include "ApplicationTitle.h"
#include "ContentPane.h"
#include "DialogAnswerer.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "Unit1.h"

#include <QTest>
#include <QWebEngineView>

namespace {

// Each handler stores its outcome in the global `answer`, and does so only after the dialog call
// has returned. The tags in the alert and prompt messages must reach the reader as plain
// characters; a dialog that took them for rich text would lose them.
const QString Page = uR"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>对话框</title>
<style>button { position: fixed; left: 10px; width: 120px; }</style></head>
<body>
<button id="alert" style="top: 10px" onclick="alert('请注意：<b>考试</b>时间'); answer = 'alerted'">提醒</button>
<button id="confirm" style="top: 50px" onclick="answer = confirm('确定交卷吗？')">确认</button>
<button id="prompt" style="top: 90px" onclick="answer = prompt('你的<i>名字</i>', '张三')">输入</button>
</body></html>)html"_qs;

} // namespace

class TestPageDialogs final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dialog_data();
    void dialog();

private:
    PaneWindow m_window;
    // Taken from m_window once it is open; null until initTestCase has run.
    QWebEngineView *m_view = nullptr;
};

void TestPageDialogs::initTestCase()
{
    QVERIFY(m_window.open({{u"对话框.htm"_qs, Page.toUtf8()}}, u"对话框.htm"_qs));
    m_view = m_window.view();
}

void TestPageDialogs::cleanupTestCase()
{
    m_window.close();
}

void TestPageDialogs::dialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("answer");

    const QStringList ok{u"确定"_qs};
    // The order counts, since the lists are compared element by element: cancel comes before OK.
    const QStringList okCancel{u"取消"_qs, u"确定"_qs};
    // The last column is JSON text, so a string answer carries its own quotes ("alerted"), while
    // true, false and null stand bare.
    QTest::newRow("alert") << u"alert"_qs << QString() << u"确定"_qs << u"请注意：<b>考试</b>时间"_qs << ok
                           << u"\"alerted\""_qs;
    QTest::newRow("confirm, OK") << u"confirm"_qs << QString() << u"确定"_qs << u"确定交卷吗？"_qs << okCancel
                                 << u"true"_qs;
    QTest::newRow("confirm, cancelled") << u"confirm"_qs << QString() << u"取消"_qs << u"确定交卷吗？"_qs
                                        << okCancel << u"false"_qs;
    QTest::newRow("prompt, typed") << u"prompt"_qs << u"李四"_qs << u"确定"_qs << u"你的<i>名字</i>"_qs << okCancel
                                   << u"\"李四\""_qs;
    // With nothing typed, OK returns the default the page passed to prompt(), 张三.
    QTest::newRow("prompt, as given") << u"prompt"_qs << QString() << u"确定"_qs << u"你的<i>名字</i>"_qs
                                      << okCancel << u"\"张三\""_qs;
    // Cancelling drops the typed 李四: the page gets null, not an empty string.
    QTest::newRow("prompt, cancelled") << u"prompt"_qs << u"李四"_qs << u"取消"_qs << u"你的<i>名字</i>"_qs
                                       << okCancel << u"null"_qs;
}

void TestPageDialogs::dialog()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, clicked);
    QFETCH(QString, message);
    QFETCH(QStringList, buttons);
    QFETCH(QString, answer);

    // All rows share one loaded page, so the previous row's answer is cleared first. Otherwise
    // "confirm, OK" could leave a value that a later wait takes for its own.
    Evaluate(m_view->page(), u"answer = undefined"_qs);
    // Set up before the click, so that it is there when the dialog opens.
    DialogAnswerer answerer(typed, clicked);
    ClickElement(m_view, button);
    QTRY_COMPARE(Evaluate(m_view->page(), u"JSON.stringify(answer)"_qs).toString(), answer);
    // Checked before the lines below dereference it; QVERIFY leaves the function when nothing was
    // seen.
    QVERIFY(answerer.seen);
    QCOMPARE(answerer.seen->title, ApplicationTitle);
    QCOMPARE(answerer.seen->parent, m_window.form());
    // Window and application modality both pass.
    QVERIFY(answerer.seen->modality != Qt::NonModal);
    QCOMPARE(answerer.seen->message, message);
    QCOMPARE(answerer.seen->buttons, buttons);
}

QTEST_MAIN(TestPageDialogs)
#include "tst_pagedialogs.moc"
