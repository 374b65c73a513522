// Films with holes, as old courses carry them (frames dropped, sound that
// starts late, a first tenth of a second apart from the rest), made here by
// Debian's ffmpeg and played in the page's own player in the real window
// and engine. What the player shows is read from the screen: each stretch
// of seconds of a film has a colour of its own.
#include "ColourFilm.h"
#include "FilmProbe.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "XdgOpenLog.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWebEngineView>

namespace {

// How far a decoded film's colour may be from the colour it was made in.
const int FilmOff = 40;

} // namespace

class TestFilmHoles final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void filmWithHoles_playsThroughThemAndOnAfterSeeks_data();
    void filmWithHoles_playsThroughThemAndOnAfterSeeks();

private:
    QWebEnginePage *page() const { return m_window.view()->page(); }
    QByteArray state() const { return FilmPlayerState(page(), u"Player"_qs); }

    PaneWindow m_window;
    std::unique_ptr<XdgOpenLog> m_opener;
};

void TestFilmHoles::initTestCase()
{
    m_opener = std::make_unique<XdgOpenLog>();
    QVERIFY(m_window.open({{u"blank.htm"_qs, "<html><body></body></html>"}}, u"blank.htm"_qs));
    QVERIFY(QDir(m_window.path(QString())).mkpath(u"films"_qs));
}

void TestFilmHoles::cleanupTestCase()
{
    m_window.close();
}

// Nothing plays outside the page: no film reaches the desktop's player.
void TestFilmHoles::cleanup()
{
    QCOMPARE(m_opener->calls(), QList<QStringList>());
}

void TestFilmHoles::filmWithHoles_playsThroughThemAndOnAfterSeeks_data()
{
    QTest::addColumn<QString>("film");
    QTest::addColumn<FilmFormat>("format");
    QTest::addColumn<FilmShape>("shape");

    const QList<QPair<double, double>> holes{{3.8, 4.5}, {7.6, 8.3}};
    QTest::newRow("ASF of 2002, holes and late sound")
        << u"holes.asf"_qs << Mpeg4AsfFilm << FilmShape{{176, 144}, 4, holes, 0.2};
    // The course's film: its player stood at 0 for ever.
    const QPair<double, double> apart{0.08, 0.18};
    QTest::newRow("ASF whose first tenth stands apart") << u"apart.asf"_qs << Mpeg4AsfFilm << FilmShape{{176, 144}, 4, {apart}};
    // Put into the stream as it is, holes and all; without B-frames, whose
    // times FLV would shift across a hole.
    QTest::newRow("H.264 copied, its first tenth apart and with holes")
        << u"holes.flv"_qs
        << FilmFormat{u"flv"_qs, {u"-c:v"_qs, u"libx264"_qs, u"-bf"_qs, u"0"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, u"-c:a"_qs, u"aac"_qs}}
        << FilmShape{{176, 144}, 4, QList<QPair<double, double>>{apart} + holes};
}

// Each film plays from its start through its holes to its end, and on from
// seeks into its holes and beyond them.
void TestFilmHoles::filmWithHoles_playsThroughThemAndOnAfterSeeks()
{
    QFETCH(QString, film);
    QFETCH(FilmFormat, format);
    QFETCH(FilmShape, shape);

    constexpr int Seconds = 12;
    const QString path = m_window.path(u"films/"_qs + film);
    QVERIFY(MakeFilm(path, format, Seconds, shape));
    // The holes are there, so that a film made whole cannot pass for one;
    // ASF counts in milliseconds from a point of its own.
    for (const auto &[from, to] : std::as_const(shape.holes))
        QVERIFY(LeavesOut(path, u"v"_qs, from + 0.02, to - 0.02));
    QVERIFY(shape.soundStart == 0 || LeavesOut(path, u"a"_qs, 0, shape.soundStart / 2));
    const QString name = u"film-"_qs + film + u".htm"_qs;
    QFile written(m_window.path(name));
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(FilmPage(film)) > 0);
    written.close();

    QVERIFY(m_window.load(name));
    QTRY_VERIFY2_WITH_TIMEOUT(FilmPlayingAt(page(), 0.2, 4), state().constData(), 20'000);
    QTRY_VERIFY2_WITH_TIMEOUT(FilmPlayingAt(page(), Seconds - 3, Seconds), state().constData(), 20'000);
    QTRY_VERIFY(Near(ShownFilmColour(m_window.view(), u"Player"_qs), FilmColour(Seconds - 1, shape), FilmOff));
    QTRY_VERIFY2_WITH_TIMEOUT(Evaluate(page(), u"Player.ended"_qs).toBool(), state().constData(), 10'000);

    // Into the first hole and the last, and beyond them: it plays on from
    // the hole's end, or from the point.
    const auto [firstFrom, firstTo] = shape.holes.first();
    const auto [lastFrom, lastTo] = shape.holes.last();
    for (const auto &[to, on] : QList<QPair<double, double>>{{firstFrom + 0.05, firstTo}, {lastFrom + 0.1, lastTo}, {lastTo + 1, lastTo + 1}}) {
        Evaluate(page(), u"Player.CurrentPosition = %1; Player.Play()"_qs.arg(to));
        QTRY_VERIFY2_WITH_TIMEOUT(FilmPlayingAt(page(), on + 0.2, on + 3), qPrintable(u"%1: "_qs.arg(to) + QString::fromUtf8(state())),
                                  20'000);
        const double at = Evaluate(page(), u"Player.CurrentPosition"_qs).toDouble();
        QTRY_VERIFY(Near(ShownFilmColour(m_window.view(), u"Player"_qs), FilmColour(at, shape), FilmOff));
    }
}

QTEST_MAIN(TestFilmHoles)
#include "tst_filmholes.moc"
