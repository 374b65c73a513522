// Where a navigation or a download of the content pane goes, decided
// without a window.
#include "NavigationRoute.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestNavigationRoute final : public QObject
{
    Q_OBJECT

private slots:
    void route_data();
    void route();
    void handOverAddress_data();
    void handOverAddress();
    void madeByPage_data();
    void madeByPage();

private:
    QTemporaryDir m_dir;
};

void TestNavigationRoute::route_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QWebEnginePage::NavigationType>("type");
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<NavigationRoute>("route");

    const auto engine = NavigationRoute::Engine;
    const auto desktop = NavigationRoute::Desktop;
    const auto link = QWebEnginePage::NavigationTypeLinkClicked;
    const auto form = QWebEnginePage::NavigationTypeFormSubmitted;
    const auto typed = QWebEnginePage::NavigationTypeTyped;
    const auto redirect = QWebEnginePage::NavigationTypeRedirect;
    // A frame's own source, and what a script asks for.
    const auto other = QWebEnginePage::NavigationTypeOther;
    const QUrl local = QUrl::fromLocalFile(u"/opt/课件/data/报考指南.htm"_qs);
    const QUrl web(u"http://www.merovista.example/课程?id=1#top"_qs);
    const QUrl secure(u"https://www.merovista.example/"_qs);

    QTest::newRow("local page") << local << typed << true << engine;
    QTest::newRow("local link") << local << link << true << engine;
    QTest::newRow("local page as a frame's source") << local << other << false << engine;
    QTest::newRow("local link in a frame") << local << link << false << engine;
    QTest::newRow("web link") << web << link << true << desktop;
    QTest::newRow("web address by a script") << web << other << true << desktop;
    QTest::newRow("web redirect") << web << redirect << true << desktop;
    QTest::newRow("secure web address") << secure << link << true << desktop;
    QTest::newRow("web address, scheme in capitals") << QUrl(u"HTTP://127.0.0.1:8080/a"_qs) << link << true
                                                     << desktop;
    QTest::newRow("web link in a frame") << web << link << false << desktop;
    QTest::newRow("secure web link in a frame") << secure << link << false << desktop;
    QTest::newRow("web form in a frame") << web << form << false << desktop;
    // Not loaded (local pages load nothing from the web), and no reader asked.
    QTest::newRow("web address as a frame's source") << web << other << false << engine;
    QTest::newRow("web redirect in a frame") << web << redirect << false << engine;
    // A PDF in a frame would show as a placeholder only; over the whole page,
    // and any other document anywhere, the engine offers it as a download.
    const QUrl pdf = QUrl::fromLocalFile(u"/opt/课件/讲义/第1章.PDF"_qs);
    QTest::newRow("local PDF followed in a frame") << pdf << link << false << desktop;
    QTest::newRow("local PDF as a frame's source") << pdf << other << false << engine;
    QTest::newRow("local PDF link") << pdf << link << true << engine;
    QTest::newRow("local Word document followed in a frame")
        << QUrl::fromLocalFile(u"/opt/课件/讲义/第1章.doc"_qs) << link << false << engine;
    QTest::newRow("page named .pdf.htm in a frame")
        << QUrl::fromLocalFile(u"/opt/课件/讲义/第1章.pdf.htm"_qs) << link << false << engine;
    // Schemes the engine does not show go to their handlers, where the
    // reader followed them or they replace the page; a frame's own source or
    // script reaches none.
    const auto nowhere = NavigationRoute::Nowhere;
    const QUrl mail(u"mailto:reader@merovista.example"_qs);
    QTest::newRow("mail") << mail << link << true << desktop;
    QTest::newRow("mail by a script") << mail << other << true << desktop;
    QTest::newRow("mail in a frame") << mail << link << false << desktop;
    QTest::newRow("mail as a frame's source") << mail << other << false << nowhere;
    QTest::newRow("instant messenger") << QUrl(u"tencent://message/?uin=10000"_qs) << link << true << desktop;
    QTest::newRow("ftp") << QUrl(u"ftp://ftp.merovista.example/a.zip"_qs) << link << true << desktop;
    QTest::newRow("blank page") << QUrl(u"about:blank"_qs) << other << true << engine;
    QTest::newRow("data") << QUrl(u"data:text/html,<p>1</p>"_qs) << other << true << engine;
    QTest::newRow("empty") << QUrl() << other << true << engine;
}

void TestNavigationRoute::route()
{
    QFETCH(QUrl, url);
    QFETCH(QWebEnginePage::NavigationType, type);
    QFETCH(bool, mainFrame);
    QFETCH(NavigationRoute, route);
    QCOMPARE(RouteNavigation(url, type, mainFrame), route);
}

void TestNavigationRoute::handOverAddress_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("handedOver");

    const QString document = u"/opt/课件/data/《证券交易》 讲义 #1.pdf"_qs;
    QTest::newRow("local document") << QUrl::fromLocalFile(document) << document;
    QTest::newRow("web download") << QUrl(u"http://www.merovista.example/下载?f=题库.zip"_qs)
                                  << u"http://www.merovista.example/%E4%B8%8B%E8%BD%BD?f=%E9%A2%98%E5%BA%93.zip"_qs;
    QTest::newRow("secure web download") << QUrl(u"https://www.merovista.example/a.rar"_qs)
                                         << u"https://www.merovista.example/a.rar"_qs;
    QTest::newRow("mail") << QUrl(u"mailto:reader@merovista.example?subject=课程"_qs)
                          << u"mailto:reader@merovista.example?subject=%E8%AF%BE%E7%A8%8B"_qs;
    QTest::newRow("instant messenger") << QUrl(u"tencent://message/?uin=10000"_qs)
                                       << u"tencent://message/?uin=10000"_qs;
    QTest::newRow("local document whose name is not text")
        << QUrl::fromEncoded("file:///opt/%E8%AF%BE%E4%BB%B6/data/%FF.pdf") << QString();
    QTest::newRow("local document whose name has an encoded slash")
        << QUrl::fromEncoded("file:///opt/data/..%2F..%2Fetc%2Fpasswd") << QString();
    QTest::newRow("blank page") << QUrl(u"about:blank"_qs) << QString();
    QTest::newRow("data a script made") << QUrl(u"data:text/plain,notes"_qs) << QString();
    QTest::newRow("blob a script made") << QUrl(u"blob:file:///0b5e0bd4-4f4e-4ea5-9d34-0e0a4a9d1bd7"_qs)
                                        << QString();

    // A folder with a document named in capitals.
    const QString folder = m_dir.path();
    QFile file(folder + u"/讲义.PDF"_qs);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QTest::newRow("local document named in another case")
        << QUrl::fromLocalFile(folder + u"/讲义.pdf"_qs) << folder + u"/讲义.PDF"_qs;
    QTest::newRow("local document in no case") << QUrl::fromLocalFile(folder + u"/无此文件.pdf"_qs)
                                               << folder + u"/无此文件.pdf"_qs;
}

void TestNavigationRoute::handOverAddress()
{
    QFETCH(QUrl, url);
    QFETCH(QString, handedOver);
    QCOMPARE(HandOverAddress(url), handedOver);
}

// A new window on one of these opens in the program, however it came.
void TestNavigationRoute::madeByPage_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("madeByPage");

    QTest::newRow("no address") << QUrl() << true;
    QTest::newRow("blank page") << QUrl(u"about:blank"_qs) << true;
    QTest::newRow("data") << QUrl(u"data:text/html,<p>1</p>"_qs) << true;
    QTest::newRow("blob") << QUrl(u"blob:file:///0b5e0bd4-4f4e-4ea5-9d34-0e0a4a9d1bd7"_qs) << true;
    QTest::newRow("web address") << QUrl(u"http://www.merovista.example/课程"_qs) << false;
    QTest::newRow("local page") << QUrl::fromLocalFile(u"/opt/课件/data/报考指南.htm"_qs) << false;
    QTest::newRow("mail") << QUrl(u"mailto:reader@merovista.example"_qs) << false;
}

void TestNavigationRoute::madeByPage()
{
    QFETCH(QUrl, url);
    QFETCH(bool, madeByPage);
    QCOMPARE(IsMadeByPage(url), madeByPage);
}

QTEST_GUILESS_MAIN(TestNavigationRoute)
#include "tst_navigationroute.moc"
