// Flash movies that load their parts, in the real window, engine and
// player: a lesson's movie asks, on its first frame or when the reader
// presses its button, for another movie, an XML file and an MP3, each in a
// folder of its own and named with brackets, a space and Chinese, by paths
// relative to its page, as the plug-in resolved them; also where the page
// scripts the movie and the program's helper movie plays it, and where a
// movie made for Flash 5 names them in GBK. A slide show's viewer offers
// its page a call, which the page reaches by the element it named.
#include "PageProbe.h"
#include "PaneWindow.h"
#include "SwfMovie.h"
#include "SwfScript.h"

#include <QScopeGuard>
#include <QStringEncoder>
#include <QTest>
#include <QWebEngineView>

namespace {

const QColor Grey(0x60, 0x60, 0x60);
const QColor DarkGrey(0x30, 0x30, 0x30);
const QColor Green(0x12, 0xab, 0x34);
const QColor Blue(0x20, 0x40, 0xc0);
const QColor Red(0xc0, 0x20, 0x20);

constexpr QSize Stage(400, 300);
// Where each part shows once it has come, and the lesson's button.
constexpr QRect MoviePart(0, 0, 200, 150);
constexpr QRect XmlPart(200, 0, 200, 150);
constexpr QRect SoundPart(0, 150, 200, 150);
constexpr QRect Button(200, 150, 200, 150);

// A second of silence: MPEG-1 layer III frames at 128 kbit/s and
// 44.1 kHz whose side information gives every granule no bits.
QByteArray Silence()
{
    QByteArray frame(417, '\0');
    frame[0] = char(0xff);
    frame[1] = char(0xfb);
    frame[2] = char(0x90);
    return frame.repeated(38);
}

// The lesson's ActionScript that asks for its parts: the movie into level
// 1, where it draws itself; the XML and the sound, each of which marks its
// place when it has come whole.
SwfScript PartsLoader(const QString &movie, const QString &xml, const QString &sound)
{
    SwfScript script;
    script.loadMovie(movie, u"_level1"_qs)
        .create(u"lessonXml"_qs, u"XML"_qs)
        .handle(u"lessonXml"_qs, u"onLoad"_qs, {u"success"_qs},
                SwfScript().when(u"success"_qs, SwfScript().fill(u"xmlMark"_qs, XmlPart, Blue)))
        .call(u"lessonXml"_qs, u"load"_qs, {xml})
        .create(u"narration"_qs, u"Sound"_qs)
        .handle(u"narration"_qs, u"onLoad"_qs, {u"success"_qs},
                SwfScript().when(u"success"_qs, SwfScript().fill(u"soundMark"_qs, SoundPart, Red)))
        .call(u"narration"_qs, u"loadSound"_qs, {sound, false});
    return script;
}

// A lesson made for the Flash player of 2004 (version 6) that loads its
// parts on its first frame, or when its button is pressed.
QByteArray Lesson(const SwfScript &loader, bool onPress)
{
    SwfScript script;
    for (const auto &[clip, depth] : {std::pair(u"xmlMark"_qs, 2), std::pair(u"soundMark"_qs, 3)})
        script.call(u"_root"_qs, u"createEmptyMovieClip"_qs, {clip, depth});
    if (onPress) {
        script.call(u"_root"_qs, u"createEmptyMovieClip"_qs, {u"startButton"_qs, 1})
            .fill(u"startButton"_qs, Button, DarkGrey)
            .handle(u"startButton"_qs, u"onPress"_qs, {}, loader);
    }
    const QByteArray actions = onPress ? script.bytes() : script.bytes() + loader.bytes();
    return SwfMovie(Grey, Stage, {SwfFrame{{}, {}, {}, actions}}, 6);
}

QByteArray Part(QRect place, QColor colour)
{
    return SwfMovie(Grey, Stage, {SwfFrame{{}, {}, {}, SwfScript().fill(u"this"_qs, place, colour).bytes()}}, 6);
}

// The lesson's page at `page`; a page with a script that calls the movie
// has it played by the program's helper movie.
std::pair<QString, QByteArray> LessonPage(const QString &page, const QString &movie, bool scripted)
{
    const QString element = scripted
        ? u"<object id=\"lesson\" classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"400\" height=\"300\">"
          "<param name=\"movie\" value=\"%1\"></object><script>function rewind() { lesson.GotoFrame(0); }</script>"_qs
        : u"<embed src=\"%1\" width=\"400\" height=\"300\">"_qs;
    return {page, uR"(<html><head><title>Lesson</title>
<style>body { margin: 0 } div { position: absolute; left: 0; top: 0; width: 400px; height: 300px }</style></head>
<body><div id="box">%1</div></body></html>)"_qs.arg(element.arg(movie)).toUtf8()};
}

} // namespace

class TestFlashParts final : public QObject
{
    Q_OBJECT

private slots:
    void lesson_loadsItsParts_data();
    void lesson_loadsItsParts();
    void flash5Lesson_findsPartsNamedInGbk();
    void movieCallback_isReachedAsPagesReachedIt_data();
    void movieCallback_isReachedAsPagesReachedIt();

private:
    QColor colourAt(QPoint pos) const { return m_window.view()->grab().toImage().pixelColor(pos); }

    PaneWindow m_window;
};

void TestFlashParts::lesson_loadsItsParts_data()
{
    QTest::addColumn<QString>("page");
    // The folder of the lesson and its parts, as its page names it.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<bool>("pressed");

    QTest::newRow("on its first frame") << u"课件/lesson.htm"_qs << QString() << false << false;
    QTest::newRow("on its first frame, from its page's folder") << u"lesson.htm"_qs << u"课件/"_qs << false << false;
    QTest::newRow("on the press of its button") << u"课件/lesson.htm"_qs << QString() << false << true;
    QTest::newRow("on its first frame, as the page scripts it") << u"课件/lesson.htm"_qs << QString() << true << false;
    QTest::newRow("on its first frame, as the page scripts it, from its page's folder")
        << u"lesson.htm"_qs << u"课件/"_qs << true << false;
    QTest::newRow("on the press of its button, as the page scripts it")
        << u"课件/lesson.htm"_qs << QString() << true << true;
}

void TestFlashParts::lesson_loadsItsParts()
{
    QFETCH(QString, page);
    QFETCH(QString, folder);
    QFETCH(bool, scripted);
    QFETCH(bool, pressed);

    const QString movie = u"parts/第1章[讲解].swf"_qs, xml = u"xml/目录 [1].xml"_qs, sound = u"sound/sound 01.mp3"_qs;
    const PaneWindow::Files files{
        LessonPage(page, folder + u"lesson.swf"_qs, scripted),
        {u"课件/lesson.swf"_qs, Lesson(PartsLoader(folder + movie, folder + xml, folder + sound), pressed)},
        {u"课件/"_qs + movie, Part(MoviePart, Green)},
        {u"课件/"_qs + xml, "<?xml version=\"1.0\"?><lesson><slide src=\"第1章[讲解].swf\"/></lesson>"},
        {u"课件/"_qs + sound, Silence()}};
    QVERIFY(m_window.open(files, page));
    const auto closeWindow = qScopeGuard([&] { m_window.close(); });
    const QPoint stage = ElementCentre(m_window.view()->page(), u"box"_qs) - QPoint(Stage.width() / 2, Stage.height() / 2);
    const auto shows = [&](QRect part, QColor colour) { return Near(colourAt(stage + part.center()), colour, 8); };
    if (pressed) {
        QTRY_VERIFY_WITH_TIMEOUT(shows(Button, DarkGrey), 20'000);
        QVERIFY(shows(MoviePart, Grey) && shows(XmlPart, Grey) && shows(SoundPart, Grey));
        ClickView(m_window.view(), stage + Button.center());
    }
    QTRY_VERIFY_WITH_TIMEOUT(shows(MoviePart, Green), 20'000);
    QTRY_VERIFY_WITH_TIMEOUT(shows(XmlPart, Blue), 20'000);
    QTRY_VERIFY_WITH_TIMEOUT(shows(SoundPart, Red), 20'000);
}

// A lesson made for Flash 5 on Chinese Windows holds its names in GBK,
// which the player reads as Windows-1252; the program finds the files that
// they name. Its XML, once it has come, has another movie show its colour.
void TestFlashParts::flash5Lesson_findsPartsNamedInGbk()
{
    QStringEncoder gbk("GBK");
    const QString movie = u"parts/第1章[讲解].swf"_qs, xml = u"xml/目录 [1].xml"_qs, marker = u"parts/xml.swf"_qs;
    SwfScript script;
    script.loadMovie(QByteArray(gbk.encode(movie)), u"_level1"_qs)
        .create(u"lessonXml"_qs, u"XML"_qs)
        .handle(u"lessonXml"_qs, u"onLoad"_qs, {u"success"_qs},
                SwfScript().when(u"success"_qs, SwfScript().loadMovie(marker, u"_level2"_qs)))
        .call(u"lessonXml"_qs, u"load"_qs, {QByteArray(gbk.encode(xml))});
    const PaneWindow::Files files{LessonPage(u"课件/lesson.htm"_qs, u"lesson.swf"_qs, false),
                                  {u"课件/lesson.swf"_qs, SwfMovie(Grey, Stage, {SwfFrame{{}, {}, {}, script.bytes()}}, 5)},
                                  {u"课件/"_qs + movie, Part(MoviePart, Green)},
                                  {u"课件/"_qs + marker, Part(XmlPart, Blue)},
                                  {u"课件/"_qs + xml, "<?xml version=\"1.0\"?><lesson/>"}};
    QVERIFY(m_window.open(files, u"课件/lesson.htm"_qs));
    const auto closeWindow = qScopeGuard([&] { m_window.close(); });
    const QPoint stage = ElementCentre(m_window.view()->page(), u"box"_qs) - QPoint(Stage.width() / 2, Stage.height() / 2);
    QTRY_VERIFY_WITH_TIMEOUT(Near(colourAt(stage + MoviePart.center()), Green, 8), 20'000);
    QTRY_VERIFY_WITH_TIMEOUT(Near(colourAt(stage + XmlPart.center()), Blue, 8), 20'000);
}

// A slide show's viewer offers the page a call by ExternalInterface, and
// its page reaches the movie as pages of the time did, by the name or id
// of the element that the plug-in played.
void TestFlashParts::movieCallback_isReachedAsPagesReachedIt_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("movie");

    const QString embed = u"<embed name=\"viewer\" src=\"viewer.swf\" width=\"400\" height=\"300\">"_qs;
    const QString object = u"<object id=\"viewer\" classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
                           "width=\"400\" height=\"300\"><param name=\"movie\" value=\"viewer.swf\">%1</object>"_qs;
    QTest::newRow("an embed, by its name on the document") << embed << u"document.viewer"_qs;
    QTest::newRow("an object holding an embed, by its id") << object.arg(embed) << u"document.getElementById('viewer')"_qs;
    QTest::newRow("an object holding an embed, by the name on the document") << object.arg(embed) << u"document['viewer']"_qs;
    QTest::newRow("an object holding an embed, by its name on the window, in a page made for IE")
        << object.arg(embed) + u"<script>var ie = navigator.userAgent.indexOf('MSIE') >= 0;</script>"_qs
        << u"window.viewer"_qs;
    QTest::newRow("an object of the Flash type, by its id")
        << u"<object id=\"viewer\" type=\"application/x-shockwave-flash\" data=\"viewer.swf\" width=\"400\" height=\"300\">"
           "</object>"_qs
        << u"document.getElementById('viewer')"_qs;
}

void TestFlashParts::movieCallback_isReachedAsPagesReachedIt()
{
    QFETCH(QString, element);
    QFETCH(QString, movie);

    const SwfScript viewer = SwfScript().offer(
        u"showSlide"_qs, SwfScript().call(u"flash.external.ExternalInterface"_qs, u"call"_qs, {u"shown"_qs, u"第1页"_qs}));
    const QByteArray index = uR"(<html><head><title>Slides</title>
<script>var slides = []; function shown(slide) { slides.push(slide); }</script></head>
<body>%1</body></html>)"_qs.arg(element).toUtf8();
    const PaneWindow::Files files{{u"slides/index.htm"_qs, index},
                                  {u"slides/viewer.swf"_qs, SwfMovie(Grey, Stage, {SwfFrame{{}, {}, {}, viewer.bytes()}})}};
    QVERIFY(m_window.open(files, u"slides/index.htm"_qs));
    const auto closeWindow = qScopeGuard([&] { m_window.close(); });
    QWebEnginePage *page = m_window.view()->page();
    QTRY_COMPARE_WITH_TIMEOUT(Evaluate(page, u"typeof %1.showSlide"_qs.arg(movie)).toString(), u"function"_qs, 20'000);
    Evaluate(page, movie + u".showSlide()"_qs);
    QTRY_COMPARE(Evaluate(page, u"slides.join()"_qs).toString(), u"第1页"_qs);
}

QTEST_MAIN(TestFlashParts)
#include "tst_flashparts.moc"
