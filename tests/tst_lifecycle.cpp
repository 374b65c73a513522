// The real program, started as a user starts it from a courseware folder,
// seen from outside through the X display.
#include "CounterServer.h"
#include "FixedAddresses.h"
#include "OrdinaryUser.h"
#include "ProcessScope.h"
#include "X11Windows.h"
#include "XdgOpenLog.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

const QString MainCaption = u"2016证券从业资格考试Merovista[视频课程+考点精讲+真题解析+模拟题库]"_qs;
// The background of the course page among the test's fixtures.
const QColor CoursePageColour(0xfd, 0xf6, 0xe3);

QColor screenPixel(QPoint point)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

// Starts `command` through `asUser` (runuser and its arguments; none to
// start it as this user).
void start(QProcess &process, const QStringList &asUser, const QStringList &command)
{
    const QStringList whole = asUser + command;
    process.start(whole.first(), whole.mid(1));
}

// The program that a process started like the courseware finds on PATH as `name`.
QString foundOnPath(const QStringList &asUser, const QProcessEnvironment &environment, const QString &name)
{
    QProcess shell;
    shell.setProcessEnvironment(environment);
    start(shell, asUser, {u"/bin/sh"_qs, u"-c"_qs, u"command -v \"$0\""_qs, name});
    shell.waitForFinished(30'000);
    return QString::fromLocal8Bit(shell.readAllStandardOutput()).trimmed();
}

} // namespace

class TestLifecycle final : public QObject
{
    Q_OBJECT

private slots:
    void program_loadsNoWebEngineBeforeItsWindow();
    void startAndWindowManagerClose_data();
    void startAndWindowManagerClose();
};

// The web engine's libraries take longer to load than the whole window
// takes to show: the program links none of them, nor Qt Quick, which the
// engine's view draws with, and opens the library that does once its
// window is on the screen.
void TestLifecycle::program_loadsNoWebEngineBeforeItsWindow()
{
    QProcess ldd;
    ldd.start(u"ldd"_qs, {QStringLiteral(COURSEWARE_EXE)});
    QVERIFY(ldd.waitForFinished(10'000));
    QCOMPARE(ldd.exitCode(), 0);
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    QVERIFY2(libraries.contains(u"libQt6Widgets"), qPrintable(libraries));
    QVERIFY2(!libraries.contains(u"libQt6WebEngine") && !libraries.contains(u"libQt6Quick"), qPrintable(libraries));
    const QString engine = QFileInfo(QStringLiteral(COURSEWARE_EXE)).dir().filePath(u"libcourseware-browser.so"_qs);
    QVERIFY2(QFileInfo::exists(engine), qPrintable(engine));
}

void TestLifecycle::startAndWindowManagerClose_data()
{
    QTest::addColumn<bool>("withData");
    QTest::addColumn<bool>("ordinaryUser");
    // Whether the web engine's library lies beside the program.
    QTest::addColumn<bool>("withEngine");

    QTest::newRow("courseware folder") << true << false << true;
    QTest::newRow("no data folder") << false << false << true;
    // A user's own account: the home from the password database, the web
    // engine's sandbox on, and nothing of the lab's environment.
    QTest::newRow("ordinary user") << true << true << true;
    // The window and its launchers still serve; the pane stays white.
    QTest::newRow("engine's library missing") << true << false << false;
}

void TestLifecycle::startAndWindowManagerClose()
{
    QFETCH(bool, withData);
    QFETCH(bool, ordinaryUser);
    QFETCH(bool, withEngine);

    // Declared first, so that the program's whole tree ends before the user's
    // account and folders go, pass or fail.
    ProcessScope processes;
    std::optional<OrdinaryUser> user;
    if (ordinaryUser) {
        user.emplace();
        if (!user->exists())
            QSKIP("Only root can make an ordinary user account to run the program as");
    }

    QTemporaryDir folder;
    const QString program = folder.filePath(u"考试/courseware"_qs);
    QVERIFY(QDir().mkpath(folder.filePath(u"考试/data"_qs)));
    // The program with its libraries, as a reader copies its folder.
    const QDir built = QFileInfo(QStringLiteral(COURSEWARE_EXE)).dir();
    for (const QString &file : built.entryList({u"courseware"_qs, u"libcourseware-*.so"_qs}, QDir::Files)) {
        if (withEngine || file != u"libcourseware-browser.so")
            QVERIFY(QFile::copy(built.filePath(file), folder.filePath(u"考试/"_qs + file)));
    }
    if (withData) {
        const QDir fixture(QCoreApplication::applicationDirPath() + u"/data"_qs);
        for (const QString &page : fixture.entryList(QDir::Files))
            QVERIFY(QFile::copy(fixture.filePath(page), folder.filePath(u"考试/data/"_qs + page)));
    } else {
        QVERIFY(QDir(folder.filePath(u"考试/data"_qs)).removeRecursively());
    }

    XdgOpenLog log;
    QTemporaryDir home;
    QTemporaryDir runtime;
    CounterServer counter(CounterServer::Mode::Silent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList asUser;
    QStringList ownedBefore;
    QStringList notTheProgramsOwn;
    if (user) {
        // The folder, the display's key and the opener's log are the user's
        // to read and write, as they are on the user's own desktop.
        QVERIFY(user->give(folder.path()) && user->give(runtime.path()) && user->give(log.folder()));
        // The session's runtime folder, and the log that the fake opener writes.
        notTheProgramsOwn = QStringList{runtime.path(), log.folder()};
        const QString key = folder.filePath(u"Xauthority"_qs);
        QVERIFY(QFile::copy(environment.value(u"XAUTHORITY"_qs), key) && user->give(key));
        ownedBefore = user->ownedFiles(notTheProgramsOwn);
        environment = QProcessEnvironment();
        for (const QString &variable : {u"PATH"_qs, u"DISPLAY"_qs, u"XDG_OPEN_LOG"_qs, u"QT_LOGGING_RULES"_qs})
            environment.insert(variable, qEnvironmentVariable(variable.toLatin1().constData()));
        environment.insert(u"XAUTHORITY"_qs, key);
        environment.insert(u"HOME"_qs, user->home());
        environment.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
        asUser = QStringList{u"runuser"_qs, u"-u"_qs, user->name(), u"--"_qs};
    } else {
        environment.insert(u"HOME"_qs, home.path());
        for (const QString &variable : {u"XDG_CACHE_HOME"_qs, u"XDG_CONFIG_HOME"_qs, u"XDG_DATA_HOME"_qs})
            environment.remove(variable);
    }
    environment.insert(u"http_proxy"_qs, QString::fromLatin1(counter.proxyAddress()));
    const QStringList programsOwn{u"MESA_SHADER_CACHE_DISABLE"_qs, u"QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"_qs};
    for (const QString &own : programsOwn)
        environment.remove(own);
    // The opener the program finds is the test's fake, also as another user
    // who cannot enter the checkout.
    QCOMPARE(foundOnPath(asUser, environment, u"xdg-open"_qs), log.opener());

    QProcess courseware;
    courseware.setProcessEnvironment(environment);
    // What the program says where the engine is missing is read here.
    courseware.setProcessChannelMode(withEngine ? QProcess::ForwardedChannels : QProcess::ForwardedOutputChannel);
    start(courseware, asUser, {program});
    QVERIFY(courseware.waitForStarted());

    // Exactly the caption: the application's own name is not appended to it.
    unsigned long window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = X11Windows::find(MainCaption)) != 0, 30'000);
    if (withEngine) {
        if (withData)
            QTRY_COMPARE_WITH_TIMEOUT(screenPixel(QPoint(800, 500)), CoursePageColour, 30'000);
    } else {
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += courseware.readAllStandardError()).contains("web engine's library cannot be loaded"),
                                 30'000);
        QCOMPARE(screenPixel(QPoint(800, 500)), QColor(Qt::white));
    }
    // The counter was asked, and never answers.
    QTRY_COMPARE(counter.requestLines().size(), 1);
    // Nothing but the main window: no message from the program.
    QCOMPARE(X11Windows::viewable().size(), 1);

    QVERIFY(X11Windows::requestClose(window));
    QVERIFY(courseware.waitForFinished(10'000));
    QCOMPARE(courseware.exitStatus(), QProcess::NormalExit);
    QCOMPARE(courseware.exitCode(), 0);
    QTRY_COMPARE(log.addresses(), QStringList{ForumBoardUrl});
    // The reader's browser starts with the reader's environment, not with
    // what the program set for itself and its libraries.
    QVERIFY(log.environment().contains(u"XDG_OPEN_LOG"_qs));
    for (const QString &own : programsOwn)
        QVERIFY2(!log.environment().contains(own), qPrintable(own));
    // The program wrote nothing: no cache, cookies or settings, wherever its
    // libraries look for a home.
    if (user)
        QCOMPARE(user->ownedFiles(notTheProgramsOwn), ownedBefore);
    else
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
