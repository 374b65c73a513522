// What the pane does when its page's process dies, decided without a window.
#include "DyingPage.h"

#include <QTest>
#include <QUrl>

using namespace std::chrono_literals;
using Since = std::optional<std::chrono::milliseconds>;

// Checks two functions directly: RespondToDeath, once per table row pairing the time since the
// last death with the expected response, and CouldNotShowPage, whose HTML is searched for the link
// back.
class TestDeathResponse final : public QObject
{
    Q_OBJECT

private slots:
    void response_data();
    void response();
    void message_linksBackToThePage();
};

void TestDeathResponse::response_data()
{
    QTest::addColumn<Since>("sinceLastDeath");
    QTest::addColumn<DeathResponse>("response");

    // An empty optional means no earlier death, unlike 0ms, which is a death just now and gets the
    // message.
    QTest::newRow("first death") << Since() << DeathResponse::Reload;
    QTest::newRow("again at once") << Since(0ms) << DeathResponse::ShowMessage;
    QTest::newRow("again soon after") << Since(ShortWhile - 1ms) << DeathResponse::ShowMessage;
    // The limit itself counts as long enough: one millisecond less still shows the message.
    QTest::newRow("again after a while") << Since(ShortWhile) << DeathResponse::Reload;
    QTest::newRow("again an hour later") << Since(1h) << DeathResponse::Reload;
}

void TestDeathResponse::response()
{
    QFETCH(Since, sinceLastDeath);
    QFETCH(DeathResponse, response);
    QCOMPARE(RespondToDeath(sinceLastDeath), response);
}

// The address goes into the link whole and harmless, whatever the name.
void TestDeathResponse::message_linksBackToThePage()
{
    const QUrl page = QUrl::fromLocalFile(u"/opt/课件/data/\"a\" <b> & 讲义.htm"_qs);
    const QString html = CouldNotShowPage(page);
    // The URL percent-encodes quotes, spaces, angle brackets and Chinese letters but keeps the
    // ampersand, which the HTML attribute then has to escape.
    QVERIFY(html.contains(u"href=\"file:///opt/%E8%AF%BE%E4%BB%B6/data/%22a%22%20%3Cb%3E%20&amp;%20"_qs
                          u"%E8%AE%B2%E4%B9%89.htm\""_qs));
    QVERIFY(!html.contains(u"<b>"_qs));
}

QTEST_GUILESS_MAIN(TestDeathResponse)
#include "tst_deathresponse.moc"
