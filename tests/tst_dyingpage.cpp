// The page's process killed under the real window: once, the page comes
// back by itself; again soon after, the pane's own message page shows, from
// which the page can be tried again, and the launchers still work.
#include "AppPath.h"
#include "ContentPane.h"
#include "FixedAddresses.h"
#include "PageProbe.h"
#include "Unit1.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <csignal>

class TestDyingPage final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dyingPage_comesBackThenSaysSo();

private:
    void killPageProcess();
    QString text() const;

    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
    QWebEngineView *m_view = nullptr;
    QUrl m_study;
};

void TestDyingPage::initTestCase()
{
    QFile file(m_dir.filePath(u"学习.htm"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>学习页</title></head>"
               "<body>第一章</body></html>"_qs.toUtf8());
    file.close();
    m_study = QUrl::fromLocalFile(file.fileName());

    m_form = std::make_unique<TForm1>();
    auto *pane = m_form->findChild<ContentPane *>(u"WebBrowser1"_qs);
    pane->Navigate(m_study.toLocalFile());
    m_form->ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_view = WaitForEngine(pane);
    QVERIFY(m_view);
    QTRY_COMPARE(m_view->title(), u"学习页"_qs);
}

void TestDyingPage::cleanupTestCase()
{
    m_form.reset();
}

void TestDyingPage::killPageProcess()
{
    QSignalSpy died(m_view->page(), &QWebEnginePage::renderProcessTerminated);
    const qint64 pid = m_view->page()->renderProcessPid();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QTRY_COMPARE(died.count(), 1);
    QCOMPARE(died.at(0).at(0).value<QWebEnginePage::RenderProcessTerminationStatus>(),
             QWebEnginePage::KilledTerminationStatus);
}

QString TestDyingPage::text() const
{
    return Evaluate(m_view->page(), u"document.title + '|' + document.body.innerText"_qs).toString();
}

void TestDyingPage::dyingPage_comesBackThenSaysSo()
{
    killPageProcess();
    QTRY_COMPARE(text(), u"学习页|第一章"_qs);

    killPageProcess();
    QTRY_VERIFY(text().startsWith(u"页面无法显示|"_qs));
    QVERIFY(text().contains(u"再试一次"_qs));
    QCOMPARE(m_view->url(), m_study);
    QVERIFY(!QApplication::activeModalWidget());

    QVERIFY(WaitForInput(m_view, QPoint(400, 400)));
    ClickElement(m_view, u"retry"_qs);
    QTRY_COMPARE(text(), u"学习页|第一章"_qs);

    killPageProcess();
    QTRY_VERIFY(text().startsWith(u"页面无法显示|"_qs));
    auto *launcher = m_form->findChild<QWidget *>(u"suiButton1"_qs);
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {},
                      launcher->mapTo(m_form.get(), launcher->rect().center()));
    QTRY_COMPARE(m_view->url(), QUrl::fromLocalFile(GetAppPath() + GuidePage));
    QTRY_COMPARE(text(), u"报考指南|报考指南"_qs);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](const QWidget *w) { return w->isVisible(); }), 1);
}

QTEST_MAIN(TestDyingPage)
#include "tst_dyingpage.moc"
