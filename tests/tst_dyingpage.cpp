// The page's process killed under the real window: once, the page comes
// back by itself; again soon after, the pane's own message page shows, from
// which the page can be tried again, and the launchers still work.
#include "AppPath.h"
#include "ContentPane.h"
#include "FixedAddresses.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "Unit1.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <csignal>

// Kills the render process with SIGKILL and polls the page's title and text to see which page came
// up. All tests share one window, opened in initTestCase on a small study page, so the page
// showing and the time of the last death carry over from one test or data row to the next. Helpers
// therefore accept either outcome of a first kill, and a test that needs the study page navigates
// to it first.
class TestDyingPage final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dyingPage_comesBackThenSaysSo();
    void reloadOnMessage_triesPageAgain_data();
    void reloadOnMessage_triesPageAgain();

private:
    void killPageProcess();
    void showMessage();
    QString text() const;

    PaneWindow m_window;
    QWebEngineView *m_view = nullptr;
    QUrl m_study;
};

void TestDyingPage::initTestCase()
{
    QVERIFY(m_window.open({{u"学习.htm"_qs, u"<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                             "<title>学习页</title></head><body>第一章</body></html>"_qs.toUtf8()}},
                          u"学习.htm"_qs));
    m_view = m_window.view();
    m_study = QUrl::fromLocalFile(m_window.path(u"学习.htm"_qs));
}

void TestDyingPage::cleanupTestCase()
{
    m_window.close();
}

void TestDyingPage::killPageProcess()
{
    // The spy has to exist before the kill, or the signal could be missed.
    QSignalSpy died(m_view->page(), &QWebEnginePage::renderProcessTerminated);
    const qint64 pid = m_view->page()->renderProcessPid();
    // kill() with a pid of 0 or below would signal a whole group of processes, the test itself
    // perhaps among them.
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QTRY_COMPARE(died.count(), 1);
    QCOMPARE(died.at(0).at(0).value<QWebEnginePage::RenderProcessTerminationStatus>(),
             QWebEnginePage::KilledTerminationStatus);
}

// A second death soon after the first brings the message, whenever the last was.
void TestDyingPage::showMessage()
{
    killPageProcess();
    // Which page follows depends on how recent the previous death was, perhaps in an earlier test.
    // If the study page came back, this death is now the recent one, and a second kill brings the
    // message.
    QTRY_VERIFY(text() == u"学习页|第一章"_qs || text().startsWith(u"页面无法显示|"_qs));
    if (text() == u"学习页|第一章")
        killPageProcess();
    QTRY_VERIFY(text().startsWith(u"页面无法显示|"_qs));
}

QString TestDyingPage::text() const
{
    // Title and body are joined so that one comparison tells the pages apart; the message is
    // matched by its title alone.
    return Evaluate(m_view->page(), u"document.title + '|' + document.body.innerText"_qs).toString();
}

void TestDyingPage::dyingPage_comesBackThenSaysSo()
{
    killPageProcess();
    QTRY_COMPARE(text(), u"学习页|第一章"_qs);

    killPageProcess();
    QTRY_VERIFY(text().startsWith(u"页面无法显示|"_qs));
    QVERIFY(text().contains(u"再试一次"_qs));
    // The view keeps the study page's address while the message shows.
    QCOMPARE(m_view->url(), m_study);
    QVERIFY(!QApplication::activeModalWidget());

    QVERIFY(WaitForInput(m_view, QPoint(400, 400)));
    ClickElement(m_view, u"retry"_qs);
    QTRY_COMPARE(text(), u"学习页|第一章"_qs);

    // Trying again by the link does not forget the earlier deaths: the next one soon after brings
    // the message at once.
    killPageProcess();
    QTRY_VERIFY(text().startsWith(u"页面无法显示|"_qs));
    auto *launcher = m_window.form()->findChild<QWidget *>(u"suiButton1"_qs);
    // The click goes to the native window, so the button's centre is mapped into the form's
    // coordinates.
    QTest::mouseClick(m_window.form()->windowHandle(), Qt::LeftButton, {},
                      launcher->mapTo(m_window.form(), launcher->rect().center()));
    QTRY_COMPARE(m_view->url(), QUrl::fromLocalFile(GetAppPath() + GuidePage));
    QTRY_COMPARE(text(), u"报考指南|报考指南"_qs);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](const QWidget *w) { return w->isVisible(); }), 1);
}

// The reader's reload keys on the message do what its link does.
void TestDyingPage::reloadOnMessage_triesPageAgain_data()
{
    QTest::addColumn<QKeyCombination>("key");

    QTest::newRow("F5") << QKeyCombination(Qt::Key_F5);
    QTest::newRow("Ctrl+R") << (Qt::CTRL | Qt::Key_R);
}

void TestDyingPage::reloadOnMessage_triesPageAgain()
{
    QFETCH(QKeyCombination, key);
    // The test before, or the row before, may have left another page in the pane.
    m_window.pane()->Navigate(m_study.toLocalFile());
    QTRY_COMPARE(text(), u"学习页|第一章"_qs);
    showMessage();
    QVERIFY(m_window.activate());
    m_window.press(key);
    QTRY_COMPARE(text(), u"学习页|第一章"_qs);
    QCOMPARE(m_view->url(), m_study);
    // Reloaded again, the page stays.
    Evaluate(m_view->page(), u"window.marker = 1"_qs);
    m_window.press(key);
    // A reload makes a new window object without the marker. The text alone would look the same
    // had the key done nothing.
    QTRY_COMPARE(Evaluate(m_view->page(), u"typeof window.marker"_qs).toString(), u"undefined"_qs);
    QTRY_COMPARE(text(), u"学习页|第一章"_qs);
}

QTEST_MAIN(TestDyingPage)
#include "tst_dyingpage.moc"
