// Where a navigation of the content pane goes, decided without a window.
#include "NavigationRoute.h"

#include <QTest>
#include <QUrl>

class TestNavigationRoute final : public QObject
{
    Q_OBJECT

private slots:
    void route_data();
    void route();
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

QTEST_GUILESS_MAIN(TestNavigationRoute)
#include "tst_navigationroute.moc"
