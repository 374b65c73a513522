// Where a navigation or a download of the content pane goes, decided
// without a window.
#include "NavigationRoute.h"

#include <QTest>
#include <QUrl>

class TestNavigationRoute final : public QObject
{
    Q_OBJECT

private slots:
    void route_data();
    void route();
    void downloadHandOver_data();
    void downloadHandOver();
    void madeByPage_data();
    void madeByPage();
};

void TestNavigationRoute::route_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<NavigationRoute>("route");

    const auto engine = NavigationRoute::Engine;
    const auto desktop = NavigationRoute::Desktop;
    const QUrl local = QUrl::fromLocalFile(u"/opt/课件/data/报考指南.htm"_qs);
    const QUrl web(u"http://www.merovista.example/课程?id=1#top"_qs);

    QTest::newRow("local page") << local << true << engine;
    QTest::newRow("local page in a frame") << local << false << engine;
    QTest::newRow("web address") << web << true << desktop;
    QTest::newRow("secure web address") << QUrl(u"https://www.merovista.example/"_qs) << true << desktop;
    QTest::newRow("web address, scheme in capitals") << QUrl(u"HTTP://127.0.0.1:8080/a"_qs) << true << desktop;
    QTest::newRow("web address in a frame") << web << false << engine;
    QTest::newRow("secure web address in a frame") << QUrl(u"https://www.merovista.example/"_qs) << false
                                                   << engine;
    // Schemes the engine cannot show it hands to the desktop itself.
    QTest::newRow("mail") << QUrl(u"mailto:reader@merovista.example"_qs) << true << engine;
    QTest::newRow("instant messenger") << QUrl(u"tencent://message/?uin=10000"_qs) << true << engine;
    QTest::newRow("ftp") << QUrl(u"ftp://ftp.merovista.example/a.zip"_qs) << true << engine;
    QTest::newRow("blank page") << QUrl(u"about:blank"_qs) << true << engine;
    QTest::newRow("data") << QUrl(u"data:text/html,<p>1</p>"_qs) << true << engine;
    QTest::newRow("empty") << QUrl() << true << engine;
}

void TestNavigationRoute::route()
{
    QFETCH(QUrl, url);
    QFETCH(bool, mainFrame);
    QFETCH(NavigationRoute, route);
    QCOMPARE(RouteNavigation(url, mainFrame), route);
}

void TestNavigationRoute::downloadHandOver_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("handedOver");

    const QString document = u"/opt/课件/data/《证券交易》 讲义 #1.pdf"_qs;
    QTest::newRow("local document") << QUrl::fromLocalFile(document) << document;
    QTest::newRow("web download") << QUrl(u"http://www.merovista.example/下载?f=题库.zip"_qs)
                                  << u"http://www.merovista.example/%E4%B8%8B%E8%BD%BD?f=%E9%A2%98%E5%BA%93.zip"_qs;
    QTest::newRow("secure web download") << QUrl(u"https://www.merovista.example/a.rar"_qs)
                                         << u"https://www.merovista.example/a.rar"_qs;
    QTest::newRow("data a script made") << QUrl(u"data:text/plain,notes"_qs) << QString();
    QTest::newRow("blob a script made") << QUrl(u"blob:file:///0b5e0bd4-4f4e-4ea5-9d34-0e0a4a9d1bd7"_qs)
                                        << QString();
}

void TestNavigationRoute::downloadHandOver()
{
    QFETCH(QUrl, url);
    QFETCH(QString, handedOver);
    QCOMPARE(DownloadHandOver(url), handedOver);
}

// A new window goes to the desktop unless its address is one of these.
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
