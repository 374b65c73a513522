// The start of the program is counted by one background request of the
// counter address; nothing shows, whatever the counter does.
#include "ContentPane.h"
#include "CounterServer.h"
#include "FixedAddresses.h"
#include "PageProbe.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWebEngineView>

Q_DECLARE_METATYPE(CounterServer::Mode)

namespace {

// qobject_cast gives null for a widget of another class, so the lambda's pointer turns into true
// only for a message box. The list of top-level widgets includes hidden ones too.
bool anyMessageBox()
{
    const auto widgets = QApplication::topLevelWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(),
                       [](const QWidget *widget) { return qobject_cast<const QMessageBox *>(widget); });
}

} // namespace

class TestUsagePing final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void counterAddress_isTheSubjectQuery();
    void start_requestsCounterOnce();
    void unansweredCounter_showsNothingAndDelaysNothing_data();
    void unansweredCounter_showsNothingAndDelaysNothing();
};

void TestUsagePing::cleanup()
{
    // The environment belongs to the whole process, so a proxy set by one test would otherwise
    // still apply in the next.
    qunsetenv("http_proxy");
}

void TestUsagePing::counterAddress_isTheSubjectQuery()
{
    const QUrl counter(CounterUrl);
    QCOMPARE(counter.scheme(), u"http"_qs);
    QCOMPARE(counter.path(), u"/count/softcount/"_qs);
    // FullyEncoded keeps the percent escapes; the default form of query() would give back decoded
    // characters and the comparison would fail.
    QCOMPARE(counter.query(QUrl::FullyEncoded), u"%E8%AF%81%E5%88%B8%E4%BB%8E%E4%B8%9A%E8%B5%84%E6%A0%BC"_qs);
}

void TestUsagePing::start_requestsCounterOnce()
{
    CounterServer server(CounterServer::Mode::Answer);
    // Set before the form exists, so that a request made as early as its construction already
    // finds the proxy.
    qputenv("http_proxy", server.proxyAddress());
    TForm1 form;
    form.ShowMaximised();
    QTRY_COMPARE(server.requestLines().size(), 1);
    // A request sent through a proxy names the whole address in its first line, not just the path,
    // so host and query are checked here as well.
    QCOMPARE(server.requestLines().first(), "GET " + QUrl(CounterUrl).toEncoded() + " HTTP/1.1");

    // Later clicks and page changes ask for nothing more.
    auto *pane = form.findChild<ContentPane *>(u"WebBrowser1"_qs);
    auto *guide = form.findChild<QAbstractButton *>(u"suiButton1"_qs);
    QTest::mouseClick(guide, Qt::LeftButton, {}, guide->rect().center());
    QTRY_VERIFY(pane->url().toString().endsWith(u"报考指南.htm"));
    QVERIFY(WaitForLoaded(WaitForEngine(pane)->page()));
    // Compared only after the new page has loaded, which gives a second request time to arrive and
    // be counted.
    QCOMPARE(server.requestLines().size(), 1);
    QVERIFY(!anyMessageBox());
}

void TestUsagePing::unansweredCounter_showsNothingAndDelaysNothing_data()
{
    QTest::addColumn<bool>("listening");

    QTest::newRow("never answers") << true;
    QTest::newRow("nothing listening") << false;
}

void TestUsagePing::unansweredCounter_showsNothingAndDelaysNothing()
{
    QFETCH(bool, listening);
    CounterServer server(CounterServer::Mode::Silent);
    // Read while the server still listens. In the "nothing listening" row the program is then
    // pointed at a port that has just been closed.
    const QByteArray address = server.proxyAddress();
    if (!listening)
        server.close();
    qputenv("http_proxy", address);

    TForm1 form;
    form.ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Waiting for the request makes sure the page load below is tried while the counter's answer
    // is still outstanding. A closed server records no request, so that row skips the wait.
    if (listening)
        QTRY_COMPARE(server.requestLines().size(), 1);
    QVERIFY(WaitForLoaded(WaitForEngine(form.findChild<ContentPane *>(u"WebBrowser1"_qs))->page()));
    QVERIFY(!anyMessageBox());
    // That the program still ends at once, with the request under way, is
    // seen where the real program runs with a silent counter (tst_lifecycle).
}

QTEST_MAIN(TestUsagePing)
#include "tst_usageping.moc"
