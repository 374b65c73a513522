// Films of old courses' formats, made here by Debian's ffmpeg, played in
// the page's own player in the real window and engine, and driven as the
// pages of their time drove the players they were written for: Windows
// Media Player 6.4 and 7, RealPlayer, a lecture whose outline seeks the
// film and whose slide follows it, and background sounds. What the player
// shows is read from the screen: each ten seconds of a film has a colour of
// its own.
#include "AsfObjects.h"
#include "ColourFilm.h"
#include "ContentPane.h"
#include "FilmProbe.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "ProcessTree.h"
#include "XdgOpenLog.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <algorithm>

namespace {

constexpr int Length = 60;

struct Film
{
    QString name;
    FilmFormat format;
};

const FilmFormat &WindowsMedia = WindowsMediaFilm;
// A lecture's sound alone, in the same ASF film file.
const FilmFormat WindowsMediaSound{u"wmv"_qs, WindowsMediaFilm.codecs, false};

// The films of the formats table, each on a page of its own.
const QList<Film> Formats{
    {u"wmv2.asf"_qs, WindowsMedia},
    {u"msmpeg4.wmv"_qs, {u"wmv"_qs, {u"-c:v"_qs, u"msmpeg4"_qs, u"-c:a"_qs, u"wmav2"_qs}}},
    {u"rv10.rm"_qs, {u"rm"_qs, {u"-c:v"_qs, u"rv10"_qs, u"-c:a"_qs, u"ac3"_qs}}},
    {u"rv20.rmvb"_qs, {u"rmvb"_qs, {u"-c:v"_qs, u"rv20"_qs, u"-c:a"_qs, u"ac3"_qs, u"-f"_qs, u"rm"_qs}}},
    {u"sorenson.flv"_qs, {u"flv"_qs, {u"-c:v"_qs, u"flv"_qs, u"-c:a"_qs, u"libmp3lame"_qs}}},
    {u"msmpeg4.avi"_qs, {u"avi"_qs, {u"-c:v"_qs, u"msmpeg4"_qs, u"-c:a"_qs, u"libmp3lame"_qs}}},
    {u"vcd.dat"_qs, {u"dat"_qs, {u"-c:v"_qs, u"mpeg1video"_qs, u"-c:a"_qs, u"mp2"_qs, u"-f"_qs, u"mpeg"_qs}}},
    // Only put into another container, not coded again; at a steady rate
    // of a real film's, so that it is not all made at once, and with a key
    // frame each 12 seconds, so that a seek to 45 starts at 36.
    {u"h264.flv"_qs, {u"flv"_qs, {u"-c:v"_qs, u"libx264"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, u"-b:v"_qs, u"2M"_qs,
                                  u"-minrate"_qs, u"2M"_qs, u"-maxrate"_qs, u"2M"_qs, u"-bufsize"_qs, u"2M"_qs,
                                  u"-x264-params"_qs, u"nal-hrd=cbr:keyint=300:scenecut=0"_qs, u"-c:a"_qs, u"aac"_qs}}},
};

// How far a decoded film's colour may be from the colour it was made in.
const int FilmOff = 40;

// The FFmpeg processes this test's program has started and that still run,
// of all films or of the one whose file name is given.
int RunningFfmpegs(const QString &film = {})
{
    const QList<pid_t> processes = ProcessTree::descendants();
    return int(std::count_if(processes.cbegin(), processes.cend(), [&film](pid_t pid) {
        QFile name(u"/proc/%1/comm"_qs.arg(pid));
        QFile command(u"/proc/%1/cmdline"_qs.arg(pid));
        return name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "ffmpeg"
            && command.open(QIODevice::ReadOnly) && command.readAll().contains(QFile::encodeName(film));
    }));
}

// A page's request of the film service, as a script's function
// get(address, then): `then` hears "made" (bytes), "empty" or "failed".
const QString ServiceRequest = u"function get(address, then) {"
                               "  var request = new XMLHttpRequest();"
                               "  request.open('GET', address);"
                               "  request.responseType = 'arraybuffer';"
                               "  request.onload = function () { then(request.response.byteLength > 0 ? 'made' : 'empty'); };"
                               "  request.onerror = request.onabort = function () { then('failed'); };"
                               "  request.send();"
                               "}"_qs;

// Copies of a film, each for one player that starts only when played;
// long, so that what is made ahead of the playing point is never the
// whole rest of it.
constexpr int IdleFilms = 7;
constexpr int IdleLength = 300;

// A page of Windows Media Player 6.4 objects Film1, Film2, … on the films
// idle1.asf, idle2.asf, …, none of them set to start by itself.
QByteArray IdlePlayersPage(int players)
{
    QString page = u"<html><head><meta charset=\"utf-8\"><title>七段视频</title></head><body>\n"_qs;
    for (int player = 1; player <= players; ++player)
        page += uR"(<object id="Film%1" classid="CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95" width="120" height="90">
<param name="FileName" value="films\idle%1.asf"><param name="AutoStart" value="0"><param name="ShowControls" value="0"></object>
)"_qs.arg(player);
    return (page + u"</body></html>"_qs).toUtf8();
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The frame of a lecture's sound, whose 6.4 player is hidden by `hiding`
// (the object's attributes) and handed to the frame beside it, once that
// is there, as soon as the parser has read it.
QByteArray HiddenPlayerPage(const QString &hiding)
{
    return uR"page(<html><head><meta charset="utf-8"><title>视频</title>
<script language="JavaScript">
var errors = [];
window.onerror = function (message) {
    errors.push(String(message));
};
</script>
</head>
<body>
<object id="WindowsMediaPlayer" classid="CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95" %1>
<param name="AutoStart" value="0"><param name="ShowControls" value="0"></object>
<script language="JavaScript" for="WindowsMediaPlayer" event="PlayStateChange(OldState, NewState)">
parent.PPTNav.changes.push(NewState);
</script>
<script language="JavaScript">
if (parent.PPTNav.LoadVideo)
    parent.PPTNav.LoadVideo();
</script>
</body></html>)page"_qs.arg(hiding)
        .toUtf8();
}

} // namespace

class TestPlayers final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void film_playsAndSeeksBeyondWhatIsMade_data();
    void film_playsAndSeeksBeyondWhatIsMade();
    void tenSeeks_eachLandsWhereAsked();
    void seekWhileStreaming_landsOnTheLast();
    void playingOnFromASeek_crossesWhatWasMadeBefore();
    void oldPlayer_answersItsScripting();
    void newPlayer_answersItsScripting();
    void realPlayer_answersItsScripting();
    void lecture_outlineSeeksAndSlideFollows();
    void backgroundSounds_playAndShowNothing();
    void pageAskingManyStreams_runsFewFfmpegs();
    void idleFilm_isMadeOnlyWhenPlayed();
    void sevenFilms_firstPlaysOnFromWhereItStood();
    void endedStream_isNotMadeAgainFromItsStart();
    void hiddenPlayer_playsForAnotherFrame_data();
    void hiddenPlayer_playsForAnotherFrame();

private:
    QWebEnginePage *page() const { return m_window.view()->page(); }
    QVariant evaluate(const QString &script) const { return Evaluate(page(), script); }
    bool playingAt(double from, double to, const QString &position = u"Player.CurrentPosition"_qs) const
    {
        return FilmPlayingAt(page(), from, to, position);
    }
    QColor filmColour(const QString &id) const { return ShownFilmColour(m_window.view(), id); }
    QByteArray state(const QString &id) const { return FilmPlayerState(page(), id); }

    PaneWindow m_window;
    std::unique_ptr<XdgOpenLog> m_opener;
};

void TestPlayers::initTestCase()
{
    m_opener = std::make_unique<XdgOpenLog>();
    QTemporaryDir made;
    QVERIFY(made.isValid());
    PaneWindow::Files files = PaneWindow::fixture(u"players"_qs);
    QList<Film> films = Formats;
    films.append({{u"lesson.wmv"_qs, WindowsMedia},
                  {u"lesson.rm"_qs, {u"rm"_qs, {u"-c:v"_qs, u"rv20"_qs, u"-c:a"_qs, u"ac3"_qs}}},
                  {u"lecture.asf"_qs, WindowsMedia},
                  {u"tone.mp3"_qs, {u"mp3"_qs, {u"-c:a"_qs, u"libmp3lame"_qs}, false}},
                  {u"tone.wma"_qs, {u"wma"_qs, {u"-c:a"_qs, u"wmav2"_qs}, false}},
                  {u"talk.wmv"_qs, WindowsMediaSound}});
    for (const Film &film : std::as_const(films)) {
        const QString path = made.filePath(film.name);
        QVERIFY(MakeFilm(path, film.format, Length));
        files.append({u"films/"_qs + film.name, Read(path)});
    }
    QVERIFY(MakeFilm(made.filePath(u"idle.asf"_qs), WindowsMedia, IdleLength));
    const QByteArray idle = Read(made.filePath(u"idle.asf"_qs));
    for (int copy = 1; copy <= IdleFilms; ++copy)
        files.append({u"films/idle%1.asf"_qs.arg(copy), idle});
    files.append({u"idle.htm"_qs, IdlePlayersPage(1)});
    files.append({u"seven.htm"_qs, IdlePlayersPage(IdleFilms)});
    for (const Film &film : Formats)
        files.append({u"film-"_qs + film.name + u".htm"_qs, FilmPage(film.name)});
    // The lecture's film tells the page the points of its talk, as Windows
    // Media tools wrote them into the file.
    auto &lecture = std::find_if(files.begin(), files.end(), [](const auto &file) {
                        return file.first == u"films/lecture.asf";
                    })->second;
    lecture = WithHeaderObject(lecture, AsfScriptCommandObject({{5'000, u"TEXT"_qs, u"要点一"_qs},
                                                                {33'000, u"TEXT"_qs, u"要点三"_qs},
                                                                {34'000, u"URL"_qs, u"slides/4.htm&&slide"_qs}}));
    QVERIFY(!lecture.isEmpty());
    QVERIFY(m_window.open(files, u"sound.htm"_qs));
}

void TestPlayers::cleanupTestCase()
{
    m_window.close();
}

// Nothing plays outside the page: no film reaches the desktop's player.
void TestPlayers::cleanup()
{
    QCOMPARE(m_opener->calls(), QList<QStringList>());
}

void TestPlayers::film_playsAndSeeksBeyondWhatIsMade_data()
{
    QTest::addColumn<QString>("film");
    for (const Film &film : Formats)
        QTest::newRow(qPrintable(film.name)) << film.name;
}

// Each format plays from its start, and a seek far beyond what has been
// made shows the film at the asked time and plays on from there.
void TestPlayers::film_playsAndSeeksBeyondWhatIsMade()
{
    QFETCH(QString, film);

    QVERIFY(m_window.load(u"film-"_qs + film + u".htm"_qs));
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"Player.PlayState === 2 && Player.CurrentPosition > 0.5"_qs).toBool(),
                              state(u"Player"_qs).constData(), 20'000);
    QCOMPARE(evaluate(u"Math.round(Player.Duration)"_qs).toInt(), Length);
    QTRY_VERIFY(Near(filmColour(u"Player"_qs), FilmColour(0), FilmOff));

    QVERIFY(evaluate(u"Player.controls.currentPosition + 25 < 45 && Player.buffered.end(0) < 45"_qs).toBool());
    evaluate(u"Player.CurrentPosition = 45"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(45.3, 47), 20'000);
    QTRY_VERIFY(Near(filmColour(u"Player"_qs), FilmColour(45), FilmOff));
    QVERIFY(evaluate(u"Player.buffered.start(Player.buffered.length - 1) <= 45.1"_qs).toBool());
}

// Seeks back and forth, inside and beyond what has been made: each shows
// the asked time, and after the tenth the film's time is still the time of
// what it shows.
void TestPlayers::tenSeeks_eachLandsWhereAsked()
{
    QVERIFY(m_window.load(u"film-wmv2.asf.htm"_qs));
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"Player.PlayState === 2"_qs).toBool(),
                              state(u"Player"_qs).constData(), 20'000);
    for (const double to : {52.0, 5.0, 35.0, 15.0, 55.0, 25.0, 43.0, 7.0, 57.0, 33.0}) {
        evaluate(u"Player.CurrentPosition = %1"_qs.arg(to));
        QTRY_VERIFY2_WITH_TIMEOUT(playingAt(to + 0.2, to + 2), qPrintable(QString::number(to)), 20'000);
        QTRY_VERIFY2(Near(filmColour(u"Player"_qs), FilmColour(to), FilmOff), qPrintable(QString::number(to)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(40.5, 42), 20'000);
    QTRY_VERIFY(Near(filmColour(u"Player"_qs), FilmColour(41), FilmOff));
}

// Seeks beyond what is there, each asked before the last one's stream has
// answered: each such stream ends unanswered, and the film plays from the
// last point.
void TestPlayers::seekWhileStreaming_landsOnTheLast()
{
    QVERIFY(m_window.load(u"film-wmv2.asf.htm"_qs));
    QTRY_VERIFY2_WITH_TIMEOUT(playingAt(0.2, 8), state(u"Player"_qs).constData(), 20'000);
    for (const double to : {31.0, 45.0, 12.0, 52.0, 22.0})
        evaluate(u"Player.CurrentPosition = %1"_qs.arg(to));
    QTRY_VERIFY2_WITH_TIMEOUT(playingAt(22.2, 24), state(u"Player"_qs).constData(), 20'000);
    QTRY_VERIFY(Near(filmColour(u"Player"_qs), FilmColour(22), FilmOff));
}

// A seek back into what an earlier stream made plays on past its end,
// where the stream now being made (which began later, and has ended) will
// not fill the gap.
void TestPlayers::playingOnFromASeek_crossesWhatWasMadeBefore()
{
    QVERIFY(m_window.load(u"film-wmv2.asf.htm"_qs));
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"Player.PlayState === 2"_qs).toBool(), state(u"Player"_qs).constData(), 20'000);
    evaluate(u"Player.CurrentPosition = 5"_qs);
    QTRY_VERIFY2_WITH_TIMEOUT(playingAt(5.2, 9), state(u"Player"_qs).constData(), 20'000);
    evaluate(u"Player.CurrentPosition = 40"_qs);
    QTRY_VERIFY2_WITH_TIMEOUT(playingAt(40.2, 60) && evaluate(u"Player.buffered.end(Player.buffered.length - 1) > 59"_qs).toBool(),
                              state(u"Player"_qs).constData(), 30'000);
    evaluate(u"Player.CurrentPosition = 8"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(8.2, 10), 20'000);
    const double madeBefore = evaluate(u"(function (made) { for (var i = 0; i < made.length; ++i)"
                                       "  if (made.start(i) <= 8 && 8 < made.end(i)) return made.end(i); return 0; })"
                                       "(Player.buffered)"_qs)
                                  .toDouble();
    QVERIFY2(madeBefore > 8, state(u"Player"_qs).constData());
    // A flat picture codes small: a single answer may hold the rest of the
    // film, which leaves no gap to cross.
    if (madeBefore >= 38)
        QSKIP(qPrintable(u"the film was made whole at once: "_qs + QString::fromUtf8(state(u"Player"_qs))));
    QTRY_VERIFY2_WITH_TIMEOUT(playingAt(madeBefore + 0.5, madeBefore + 5), state(u"Player"_qs).constData(),
                              int(madeBefore - 8 + 10) * 1000);
    QTRY_VERIFY(Near(filmColour(u"Player"_qs), FilmColour(evaluate(u"Player.CurrentPosition"_qs).toDouble()), FilmOff));
}

void TestPlayers::oldPlayer_answersItsScripting()
{
    QVERIFY(m_window.load(u"old.htm"_qs));
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"Player.PlayState === 2 && Player.CurrentPosition > 0"_qs).toBool(),
                              state(u"Player"_qs).constData(), 20'000);
    QVERIFY(evaluate(u"states[states.length - 1]"_qs).toString().endsWith(u">2"));
    QCOMPARE(evaluate(u"[document.MediaPlayer1 === Player, window.MediaPlayer1 === Player, Player.localName,"
                      " Player.FileName, Player.ShowControls, Player.AutoStart, Math.round(Player.Duration)].join()"_qs)
                 .toString(),
             u"true,true,video,Films\\LESSON.WMV,false,true,60"_qs);

    evaluate(u"Player.Pause()"_qs);
    QTRY_COMPARE(evaluate(u"Player.PlayState"_qs).toInt(), 1);
    QCOMPARE(evaluate(u"states[states.length - 1]"_qs).toString(), u"2>1"_qs);
    evaluate(u"Player.CurrentPosition = 30"_qs);
    QTRY_COMPARE(evaluate(u"moves.join()"_qs).toString(), u"30"_qs);
    evaluate(u"Player.Play()"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(30.2, 32), 20'000);
    QCOMPARE(evaluate(u"Player.PlayState"_qs).toInt(), 2);

    // Hundredths of a decibel: -2000 is a tenth of the level.
    QCOMPARE(evaluate(u"Player.Volume = -2000; [Player.volume.toFixed(2), Player.Volume].join()"_qs).toString(),
             u"0.10,-2000"_qs);
    QCOMPARE(evaluate(u"Player.Mute = true; Player.muted"_qs).toBool(), true);

    evaluate(u"Player.Stop()"_qs);
    QTRY_COMPARE(evaluate(u"[Player.PlayState, Player.CurrentPosition, states[states.length - 1]].join()"_qs).toString(),
                 u"0,0,2>0"_qs);

    // Another film, not to start by itself, played as soon as it is given:
    // it waits, with nothing of the film before playing on, and plays once
    // it is there.
    evaluate(u"Player.AutoStart = false; Player.FileName = 'films/tone.wma'; Player.Play()"_qs);
    QCOMPARE(evaluate(u"Player.PlayState"_qs).toInt(), 3);
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"Player.PlayState === 2 && Player.CurrentPosition > 0.5"_qs).toBool(),
                              state(u"Player"_qs).constData(), 20'000);
}

void TestPlayers::newPlayer_answersItsScripting()
{
    QVERIFY(m_window.load(u"new.htm"_qs));
    // Given its film by the page's script as it loaded, not started.
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"WMP.currentMedia.duration > 59"_qs).toBool(),
                              state(u"WMP"_qs).constData(), 20'000);
    QCOMPARE(evaluate(u"[WMP.URL, WMP.playState, WMP.uiMode, WMP.paused].join()"_qs).toString(),
             u"films/Lesson.wmv,10,full,true"_qs);

    evaluate(u"WMP.controls.play()"_qs);
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"WMP.playState === 3 && WMP.controls.currentPosition > 0"_qs).toBool(),
                              state(u"WMP"_qs).constData(), 20'000);
    QCOMPARE(evaluate(u"states[states.length - 1]"_qs).toInt(), 3);
    evaluate(u"WMP.controls.currentPosition = 40"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(40.2, 42, u"WMP.controls.currentPosition"_qs), 20'000);
    QTRY_VERIFY(Near(filmColour(u"WMP"_qs), FilmColour(40), FilmOff));
    QCOMPARE(evaluate(u"WMP.controls.currentPositionString"_qs).toString().left(4), u"00:4"_qs);

    QCOMPARE(evaluate(u"WMP.settings.volume = 50; WMP.settings.mute = true; [WMP.volume, WMP.muted, WMP.settings.volume].join()"_qs)
                 .toString(),
             u"0.5,true,50"_qs);
    evaluate(u"WMP.controls.pause()"_qs);
    QTRY_COMPARE(evaluate(u"WMP.playState"_qs).toInt(), 2);
    evaluate(u"WMP.controls.stop()"_qs);
    QTRY_COMPARE(evaluate(u"[WMP.playState, WMP.controls.currentPosition].join()"_qs).toString(), u"1,0"_qs);

    // Another film, by its address, which starts as the page's settings say.
    evaluate(u"WMP.settings.autoStart = true; WMP.URL = 'films/rv10.rm'"_qs);
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"WMP.playState === 3 && WMP.controls.currentPosition > 0.5"_qs).toBool(),
                              state(u"WMP"_qs).constData(), 20'000);
    QCOMPARE(evaluate(u"WMP.currentMedia.name"_qs).toString(), u"rv10"_qs);
    // Closed, nothing plays on.
    evaluate(u"WMP.close()"_qs);
    QTRY_COMPARE(evaluate(u"[WMP.playState, WMP.paused, WMP.URL].join()"_qs).toString(), u"0,true,"_qs);
}

void TestPlayers::realPlayer_answersItsScripting()
{
    QVERIFY(m_window.load(u"real.htm"_qs));
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"RVOCX.GetLength() > 59000"_qs).toBool(),
                              state(u"RVOCX"_qs).constData(), 20'000);
    QCOMPARE(evaluate(u"[RVOCX.GetPlayState(), RVOCX.GetPosition(), RVOCX.GetAutoStart()].join()"_qs).toString(), u"0,0,false"_qs);

    evaluate(u"RVOCX.DoPlay()"_qs);
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"RVOCX.GetPlayState() === 3 && RVOCX.GetPosition() > 0"_qs).toBool(),
                              state(u"RVOCX"_qs).constData(), 20'000);
    QCOMPARE(evaluate(u"states[states.length - 1]"_qs).toInt(), 3);
    evaluate(u"RVOCX.SetPosition(30000)"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(u"RVOCX.GetPlayState() === 3 && RVOCX.GetPosition() > 30200 && RVOCX.GetPosition() < 32000"_qs)
                                 .toBool(),
                             10'000);
    QTRY_VERIFY(Near(filmColour(u"RVOCX"_qs), FilmColour(30), FilmOff));
    evaluate(u"RVOCX.DoPause()"_qs);
    QTRY_COMPARE(evaluate(u"RVOCX.GetPlayState()"_qs).toInt(), 4);
    evaluate(u"RVOCX.DoStop()"_qs);
    QTRY_COMPARE(evaluate(u"[RVOCX.GetPlayState(), RVOCX.GetPosition(), states[states.length - 1]].join()"_qs).toString(),
                 u"0,0,0"_qs);
}

// The reader clicks the outline: the film goes to that part, the slide
// frame follows the film, and the film's script commands reach the page as
// it plays through them.
void TestPlayers::lecture_outlineSeeksAndSlideFollows()
{
    QVERIFY(m_window.load(u"lecture.htm"_qs));
    const QString slide = u"frames.slide.document.title"_qs;
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"Player.PlayState === 2"_qs).toBool(),
                              state(u"Player"_qs).constData(), 20'000);
    QTRY_COMPARE(evaluate(slide).toString(), u"第1页"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(u"notes.join()"_qs).toString(), u"TEXT:要点一"_qs, 10'000);

    ClickElement(m_window.view(), u"part4"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(30, 33), 20'000);
    QTRY_COMPARE(evaluate(slide).toString(), u"第4页"_qs);
    QTRY_VERIFY(Near(filmColour(u"Player"_qs), FilmColour(30), FilmOff));
    // Delivered at their times, and not those the seek passed over.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(u"notes.join()"_qs).toString(),
                              u"TEXT:要点一,TEXT:要点三,URL:slides/4.htm&&slide"_qs, 10'000);

    ClickElement(m_window.view(), u"part2"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(10, 13), 20'000);
    QTRY_COMPARE(evaluate(slide).toString(), u"第2页"_qs);
}

// A background sound and a hidden embed play, loop, and take no room.
void TestPlayers::backgroundSounds_playAndShowNothing()
{
    QVERIFY(m_window.load(u"sound.htm"_qs));
    for (const QString &id : {u"music"_qs, u"bell"_qs}) {
        const QString sound = u"document.getElementById('%1')"_qs.arg(id);
        QTRY_VERIFY2_WITH_TIMEOUT(evaluate(sound + u".currentTime > 0.2"_qs).toBool(), qPrintable(id), 20'000);
        QCOMPARE(evaluate(u"[%1.localName, %1.loop, %1.offsetWidth, %1.offsetHeight].join()"_qs.arg(sound)).toString(),
                 u"audio,true,0,0"_qs);
    }
}

// A page that asks for ten streams of a film at once (as a script may, or a
// page of many players) has a few FFmpeg processes run, not ten.
void TestPlayers::pageAskingManyStreams_runsFewFfmpegs()
{
    QVERIFY(m_window.load(u"sound.htm"_qs));
    const QString ask = u"(function () {"
                        "  var film = encodeURIComponent(new URL('films/wmv2.asf', location.href).href);"
                        "  window.answered = 0;"
                        "  %1"
                        "  get('coursemedia://probe/?file=' + film, function () {"
                        "    for (var i = 1; i <= 10; ++i)"
                        "      get('coursemedia://stream/?id=many' + i + '&file=' + film + '&start=' + i * 5,"
                        "          function () { window.answered += 1; });"
                        "  });"
                        "})()"_qs.arg(ServiceRequest);
    evaluate(ask);
    // Each stream has answered, or failed as a newer one ended it.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(u"window.answered"_qs).toInt(), 10, 10'000);
    QVERIFY(RunningFfmpegs() > 0);
    QVERIFY2(RunningFfmpegs() <= 6, qPrintable(QString::number(RunningFfmpegs())));
}

// A film that does not start by itself is only asked what it is when its
// page loads: its length is known, and FFmpeg makes it once it is played.
void TestPlayers::idleFilm_isMadeOnlyWhenPlayed()
{
    QVERIFY(m_window.load(u"idle.htm"_qs));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(u"Math.round(Film1.Duration)"_qs).toInt(), IdleLength, 20'000);
    QCOMPARE(evaluate(u"Film1.PlayState"_qs).toInt(), 0);
    QCOMPARE(RunningFfmpegs(u"idle1.asf"_qs), 0);

    evaluate(u"Film1.Play()"_qs);
    QTRY_VERIFY2_WITH_TIMEOUT(playingAt(0.5, 10, u"Film1.CurrentPosition"_qs), state(u"Film1"_qs).constData(), 20'000);
    QTRY_VERIFY(Near(filmColour(u"Film1"_qs), FilmColour(0), FilmOff));
    QCOMPARE(RunningFfmpegs(u"idle1.asf"_qs), 1);
}

// Seven films started in turn on one page, one more than FFmpeg makes at
// once: the stream of the first is ended for the seventh, and the first,
// played again, plays on from where it stood, past what it held then.
void TestPlayers::sevenFilms_firstPlaysOnFromWhereItStood()
{
    QVERIFY(m_window.load(u"seven.htm"_qs));
    const auto position = [](int film) { return u"Film%1.CurrentPosition"_qs.arg(film); };
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(u"Math.round(Film%1.Duration)"_qs.arg(IdleFilms)).toInt(), IdleLength, 20'000);
    evaluate(u"Film1.Play(); Film1.CurrentPosition = 25"_qs);
    QTRY_VERIFY2_WITH_TIMEOUT(playingAt(25.3, 30, position(1)), state(u"Film1"_qs).constData(), 20'000);
    evaluate(u"Film1.Pause()"_qs);
    const double stood = evaluate(position(1)).toDouble();
    for (int film = 2; film <= IdleFilms; ++film) {
        evaluate(u"Film%1.Play()"_qs.arg(film));
        QTRY_VERIFY2_WITH_TIMEOUT(playingAt(0.3, 10, position(film)), state(u"Film%1"_qs.arg(film)).constData(), 20'000);
        evaluate(u"Film%1.Pause()"_qs.arg(film));
    }
    QVERIFY(RunningFfmpegs(u"idle1.asf"_qs) == 0);

    const double held = evaluate(u"Film1.buffered.end(Film1.buffered.length - 1)"_qs).toDouble();
    QVERIFY2(held > stood + 5 && held < IdleLength - 5, qPrintable(u"%1 %2"_qs.arg(stood).arg(held)));
    evaluate(u"Film1.Play()"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(playingAt(stood + 0.2, stood + 3, position(1)), 20'000);
    // To just before the end of what it held: it plays on beyond.
    evaluate(u"Film1.CurrentPosition = %1"_qs.arg(held - 1));
    QTRY_VERIFY2_WITH_TIMEOUT(playingAt(held + 0.5, held + 4, position(1)), state(u"Film1"_qs).constData(), 20'000);
    QTRY_VERIFY(Near(filmColour(u"Film1"_qs), FilmColour(held + 1), FilmOff));
}

// The next part of a stream that the program has ended is not made again
// from the stream's start, which its page has passed: the request fails,
// and the page asks for a new stream from where its film stands.
void TestPlayers::endedStream_isNotMadeAgainFromItsStart()
{
    QVERIFY(m_window.load(u"sound.htm"_qs));
    const QString ask = u"(function () {"
                        "  var film = encodeURIComponent(new URL('films/wmv2.asf', location.href).href);"
                        "  var stream = 'coursemedia://stream/?id=ended&file=' + film + '&start=0&part=';"
                        "  %1"
                        "  get('coursemedia://probe/?file=' + film, function () {"
                        "    get(stream + 0, function (first) {"
                        "      get('coursemedia://close/?id=ended', function () {"
                        "        get(stream + 1, function (next) { window.outcome = first + ' ' + next; });"
                        "      });"
                        "    });"
                        "  });"
                        "})()"_qs.arg(ServiceRequest);
    evaluate(ask);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(u"window.outcome"_qs).toString(), u"made failed"_qs, 20'000);
}

void TestPlayers::hiddenPlayer_playsForAnotherFrame_data()
{
    QTest::addColumn<QString>("hiding");
    QTest::newRow("display:none, top:5000") << u"style=\"top:5000;display:none\""_qs;
    QTest::newRow("width and height 0") << u"width=\"0\" height=\"0\""_qs;
    QTest::newRow("visibility:hidden") << u"style=\"visibility:hidden\""_qs;
    QTest::newRow("off screen") << u"style=\"position:absolute;left:-2000;top:5000\""_qs;
}

// A lecture of sound alone whose 6.4 player its page hides, driven from the
// frame beside it, which reaches the player as soon as it is there: the
// film it gives then plays, the driver's polls each second see it play and
// its events reach the page, and neither frame meets an error.
void TestPlayers::hiddenPlayer_playsForAnotherFrame()
{
    QFETCH(QString, hiding);

    QFile video(m_window.path(u"hidden/video.htm"_qs));
    QVERIFY(video.open(QIODevice::WriteOnly) && video.write(HiddenPlayerPage(hiding)) > 0);
    video.close();
    QVERIFY(m_window.load(u"hidden/lecture.htm"_qs));
    const auto driver = [this] {
        return evaluate(u"JSON.stringify({ errors: frames.PPTNav.errors.concat(frames.PPTVideo.errors),"
                        " states: frames.PPTNav.states, changes: frames.PPTNav.changes,"
                        " position: frames.PPTNav.position, duration: frames.PPTNav.duration })"_qs)
            .toString()
            .toUtf8();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(evaluate(u"frames.PPTNav.states.indexOf(2) >= 0 && frames.PPTNav.position > 3"_qs).toBool(),
                              driver().constData(), 20'000);
    QVERIFY2(evaluate(u"frames.PPTNav.errors.length + frames.PPTVideo.errors.length === 0"
                      " && frames.PPTNav.changes.indexOf(2) >= 0 && Math.abs(frames.PPTNav.duration - %1) < 1"_qs.arg(Length))
                 .toBool(),
             driver().constData());
}

QTEST_MAIN(TestPlayers)
#include "tst_players.moc"
