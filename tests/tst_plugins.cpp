// Course pages written for Internet Explorer with its Flash and Windows Media
// plug-ins, in the real window and engine: Flash movies play where they
// stand, also named in another letter case than on disk and with
// backslashes; a media object on a film the engine plays becomes its
// player, and on one it cannot play, a box that hands the film to the
// desktop's player once the reader clicks it, and not before.
#include "ContentPane.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "PopupWindow.h"
#include "ShellOpen.h"
#include "SwfMovie.h"
#include "Unit1.h"
#include "XdgOpenLog.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

namespace {

const QColor Green(0x12, 0xab, 0x34);
const QColor Blue(0x20, 0x40, 0xc0);
const QColor Red(0xc0, 0x20, 0x20);

} // namespace

class TestPlugins final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void flashMovie_playsWhereItStands_data();
    void flashMovie_playsWhereItStands();
    void missingFlashMovie_leavesItsBoxEmpty();
    void flashMovieOnItsOwn_playsOverThePage_data();
    void flashMovieOnItsOwn_playsOverThePage();
    void pageWithoutFlash_loadsNoPlayer();
    void mediaObject_playsInThePage_data();
    void mediaObject_playsInThePage();
    void filmThatCannotBeMade_goesToDesktopOnClickOnly_data();
    void filmThatCannotBeMade_goesToDesktopOnClickOnly();

private:
    QWebEnginePage *page() const { return m_window.view()->page(); }
    QColor colourAt(QPoint pos) const { return m_window.view()->grab().toImage().pixelColor(pos); }

    PaneWindow m_window;
};

void TestPlugins::initTestCase()
{
    // The pages put each movie in a box of its own, so that its place is
    // known whatever the player makes of the element.
    PaneWindow::Files files = PaneWindow::fixture(u"iepages"_qs);
    for (const auto &[name, film] : PaneWindow::fixture(u"media"_qs)) {
        if (name.startsWith(u"lesson."))
            files.append({u"video/"_qs + name, film});
    }
    files.append({{u"flashs/green.swf"_qs, SwfMovie(Green, {200, 150})},
                  {u"flashs/blue.swf"_qs, SwfMovie(Blue, {200, 150})},
                  {u"flashs/red.swf"_qs, SwfMovie(Red, {200, 150})}});
    QVERIFY(m_window.open(files, u"plain.htm"_qs));
}

void TestPlugins::cleanupTestCase()
{
    m_window.close();
}

void TestPlugins::flashMovie_playsWhereItStands_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("object with the Flash class id, in capitals and backslashes") << u"classic"_qs << Green;
    QTest::newRow("embed of a .swf alone") << u"embed"_qs << Blue;
    QTest::newRow("object of the Flash type, in another case") << u"typed"_qs << Red;
}

void TestPlugins::flashMovie_playsWhereItStands()
{
    QFETCH(QString, box);
    QFETCH(QColor, colour);

    if (page()->url().fileName() != u"flash.htm")
        QVERIFY(m_window.load(u"flash.htm"_qs));
    const QPoint centre = ElementCentre(page(), box);
    QVERIFY(!centre.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(Near(colourAt(centre), colour, 8), 20'000);
}

// As the plug-in left it, without the player's message about pages read
// from files, which would send the reader to the web for help.
void TestPlugins::missingFlashMovie_leavesItsBoxEmpty()
{
    if (page()->url().fileName() != u"flash.htm")
        QVERIFY(m_window.load(u"flash.htm"_qs));
    QTRY_COMPARE(Evaluate(page(), u"document.querySelector('#missing > *').localName"_qs).toString(), u"span"_qs);
    QTRY_VERIFY(Near(colourAt(ElementCentre(page(), u"classic"_qs)), Green, 8));
    QCOMPARE(colourAt(ElementCentre(page(), u"missing"_qs)), QColor(Qt::white));
}

// A link or a new window may open a movie itself, as the plug-in played it.
void TestPlugins::flashMovieOnItsOwn_playsOverThePage_data()
{
    // The target of a link to the movie; none: the pane is told to show it.
    QTest::addColumn<QString>("target");

    QTest::newRow("by the pane") << QString();
    QTest::newRow("by a link") << u"_self"_qs;
    QTest::newRow("by a link to a new window") << u"movie"_qs;
}

void TestPlugins::flashMovieOnItsOwn_playsOverThePage()
{
    QFETCH(QString, target);
    QWebEngineView *view = m_window.view();
    if (target.isEmpty()) {
        m_window.pane()->Navigate(m_window.path(u"Flashs/GREEN.SWF"_qs));
    } else {
        QVERIFY(m_window.load(u"plain.htm"_qs));
        Evaluate(page(), u"var link = document.createElement('a'); link.id = 'movie'; link.textContent = '动画';"
                         "link.href = 'Flashs/GREEN.SWF'; link.target = '%1'; document.body.appendChild(link)"_qs
                             .arg(target));
        ClickElement(view, u"movie"_qs);
        if (target != u"_self") {
            QTRY_VERIFY(m_window.form()->findChild<PopupWindow *>());
            view = m_window.form()->findChild<PopupWindow *>();
        }
    }
    const auto closeWindow = qScopeGuard([&] {
        if (view != m_window.view())
            delete view;
    });
    QTRY_COMPARE(view->title(), u"GREEN.SWF"_qs);
    // Near the window's lower right corner: the movie fills its window.
    const auto corner = [&] { return QPoint(view->width() * 19 / 20, view->height() * 19 / 20); };
    QTRY_VERIFY_WITH_TIMEOUT(view->isVisible() && Near(view->grab().toImage().pixelColor(corner()), Green, 8), 20'000);
}

void TestPlugins::pageWithoutFlash_loadsNoPlayer()
{
    QVERIFY(m_window.load(u"plain.htm"_qs));
    const QString player = u"typeof RufflePlayer + ' ' + performance.getEntriesByType('resource')"
                           ".filter(function (entry) { return entry.name.startsWith('courseware:'); }).length"_qs;
    QCOMPARE(Evaluate(page(), player).toString(), u"undefined 0"_qs);
    QVERIFY(m_window.load(u"flash.htm"_qs));
    QTRY_COMPARE(Evaluate(page(), u"typeof RufflePlayer"_qs).toString(), u"object"_qs);
}

void TestPlugins::mediaObject_playsInThePage_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("playing");

    QTest::newRow("starts by itself, named in another case") << u"mp4"_qs << true;
    QTest::newRow("AutoStart 0") << u"paused"_qs << false;
    // Windows Media, which FFmpeg makes playable.
    QTest::newRow("Windows Media object on an ASF, in capitals and backslashes") << u"asf"_qs << true;
    QTest::newRow("embed of an ASF") << u"embedded"_qs << true;
}

void TestPlugins::mediaObject_playsInThePage()
{
    QFETCH(QString, id);
    QFETCH(bool, playing);

    QVERIFY(m_window.load(u"media.htm"_qs));
    const QString video = u"document.getElementById('%1')"_qs.arg(id);
    QCOMPARE(Evaluate(page(), video + u".localName + ' ' + %1.hasAttribute('controls') + ' ' + %1.offsetWidth + 'x' + %1.offsetHeight"_qs.arg(video))
                 .toString(),
             u"video true 240x180"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(Evaluate(page(), video + u".readyState >= 2"_qs).toBool(), 20'000);
    if (playing)
        QTRY_VERIFY(Evaluate(page(), u"%1.currentTime > 0"_qs.arg(video)).toBool());
    else
        QCOMPARE(Evaluate(page(), u"%1.paused && %1.currentTime === 0"_qs.arg(video)).toBool(), true);
}

void TestPlugins::filmThatCannotBeMade_goesToDesktopOnClickOnly_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("sandboxed");

    QTest::newRow("FFmpeg fails, Media Player object, in capitals and backslashes")
        << u"asf"_qs << u"LESSON.ASF"_qs << true;
    QTest::newRow("FFmpeg fails, embed of the film") << u"embedded"_qs << u"Lesson.asf"_qs << true;
    QTest::newRow("no sandbox can be made, Media Player object") << u"asf"_qs << u"LESSON.ASF"_qs << false;
    QTest::newRow("no sandbox can be made, embed of the film") << u"embedded"_qs << u"Lesson.asf"_qs << false;
}

// Where FFmpeg cannot run, or FFmpeg runs but no sandbox for it can be made
// (no bubblewrap), a film the engine cannot play becomes a box that hands
// it to the desktop's player on the reader's click: also where what the
// film is was known already (the program asks once a session, and the
// films played above were asked), and the FFmpeg that makes it gives
// nothing.
void TestPlugins::filmThatCannotBeMade_goesToDesktopOnClickOnly()
{
    QFETCH(QString, id);
    QFETCH(QString, named);
    QFETCH(bool, sandboxed);

    QTemporaryDir broken;
    QVERIFY(broken.isValid());
    if (sandboxed) {
        for (const QString &program : {u"ffmpeg"_qs, u"ffprobe"_qs}) {
            QFile fake(broken.filePath(program));
            QVERIFY(fake.open(QIODevice::WriteOnly) && fake.write("#!/bin/sh\nexit 1\n") > 0);
            QVERIFY(fake.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        }
    } else {
        // The real FFmpeg, and the one tool the stand-in opener runs, on a
        // PATH that has no bubblewrap.
        for (const QString &program : {u"ffmpeg"_qs, u"ffprobe"_qs, u"env"_qs}) {
            const QString real = QStandardPaths::findExecutable(program);
            QVERIFY(!real.isEmpty() && QFile::link(real, broken.filePath(program)));
        }
    }
    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(broken.path()) + (sandboxed ? ':' + path : QByteArray()));

    XdgOpenLog log;
    QVERIFY(m_window.load(u"media.htm"_qs));
    const QString box = u"document.getElementById('%1')"_qs.arg(id);
    QTRY_COMPARE(Evaluate(page(), box + u".localName"_qs).toString(), u"a"_qs);
    QCOMPARE(Evaluate(page(), box + u".localName + ' ' + %1.offsetWidth + 'x' + %1.offsetHeight"_qs.arg(box)).toString(),
             u"a 240x180"_qs);
    const QString text = Evaluate(page(), box + u".innerText"_qs).toString();
    QVERIFY2(text.contains(named) && text.contains(u"系统的播放器"_qs), qPrintable(text));

    // Nothing went to the desktop with the page: the marker is the first call.
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{u"marker"_qs});
    ClickElement(m_window.view(), id);
    QTRY_COMPARE(log.addresses(), (QStringList{u"marker"_qs, m_window.path(u"video/lesson.asf"_qs)}));
    QCOMPARE(page()->url(), QUrl::fromLocalFile(m_window.path(u"media.htm"_qs)));
}

QTEST_MAIN(TestPlugins)
#include "tst_plugins.moc"
