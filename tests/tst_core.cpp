// The shared facilities: program directory, shell open, the environment the
// opener starts with, and the error box.
#include "AppPath.h"
#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "OwnEnvironment.h"
#include "ShellOpen.h"
#include "XdgOpenLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

// Checks four shared facilities through what can be seen from outside: returned strings, calls
// recorded by a fake opener, and message boxes on screen. The data-driven tests take their rows
// from the method of the same name ending in _data. The opener tests go through XdgOpenLog, which
// has to exist before ShellOpen is called, and then poll, because the opener is a separate
// process. They also change the environment of this process, so the order in which PATH is saved,
// replaced and restored matters.
class TestCore final : public QObject
{
    Q_OBJECT

private slots:
    void appDirectory_data();
    void appDirectory();
    void appDirectory_isThisProgramsFolder();

    void shellOpen_passesOneArgumentUnchanged_data();
    void shellOpen_passesOneArgumentUnchanged();
    void shellOpen_withoutOpener_startsNothingElse();
    void shellOpen_givesOpenerStartingEnvironment_data();
    void shellOpen_givesOpenerStartingEnvironment();

    void errorBoxText_data();
    void errorBoxText();
    void runHandler_showsErrorBoxAndGoesOn();

private:
    static QMessageBox *openErrorBox();
};

void TestCore::appDirectory_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("directory");

    QTest::newRow("chinese folder") << u"/tmp/考试/courseware"_qs << u"/tmp/考试/"_qs;
    // 淺 is 0x9C 0x5C and 乗 is 0x81 0x5C in GBK: their second byte is a backslash.
    QTest::newRow("gbk trail byte is a backslash") << u"/tmp/淺乗/courseware"_qs << u"/tmp/淺乗/"_qs;
    QTest::newRow("backslash is a name character") << u"/tmp/a\\b/courseware"_qs << u"/tmp/a\\b/"_qs;
    // The root's own slash has to survive: cutting "/courseware" before its last slash would give
    // an empty string instead of "/".
    QTest::newRow("root") << u"/courseware"_qs << u"/"_qs;
    QTest::newRow("spaces") << u"/home/user/My Courses/courseware"_qs << u"/home/user/My Courses/"_qs;
}

void TestCore::appDirectory()
{
    QFETCH(QString, programFile);
    QFETCH(QString, directory);
    QCOMPARE(AppDirectoryOf(programFile), directory);
}

void TestCore::appDirectory_isThisProgramsFolder()
{
    // Qt returns the directory without a closing slash, so the slash is added here to match the
    // form GetAppPath returns.
    QCOMPARE(GetAppPath(), QCoreApplication::applicationDirPath() + u'/');
}

void TestCore::shellOpen_passesOneArgumentUnchanged_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("web address") << u"http://www.merovista.example/forum.php?mod=viewthread&tid=287"_qs;
    QTest::newRow("spaces") << u"/home/user/My Courses/notes 1.pdf"_qs;
    QTest::newRow("chinese") << u"/tmp/考试/《证券交易》讲义.pdf"_qs;
    QTest::newRow("quotes") << u"say \"hi\" and 'bye'"_qs;
    QTest::newRow("semicolon") << u"a;rm -rf /tmp/nothing"_qs;
    QTest::newRow("command substitution") << u"$(touch /tmp/owned) `id`"_qs;
    QTest::newRow("leading dash") << u"--version"_qs;
    QTest::newRow("tab and glob") << u"a\tb *"_qs;
}

void TestCore::shellOpen_passesOneArgumentUnchanged()
{
    QFETCH(QString, address);
    XdgOpenLog log;
    ShellOpen(address);
    // The expected value is one call with one argument. An address split at its blanks, or
    // expanded by a shell, would show up as more arguments or as different text.
    QTRY_COMPARE(log.calls(), QList<QStringList>{{address}});
}

// Where xdg-open is missing, the desktop's other openers and browsers are
// there, and each records a call as the fake opener does.
void TestCore::shellOpen_withoutOpener_startsNothingElse()
{
    XdgOpenLog log;
    QTemporaryDir others;
    for (const QString &name : {u"x-www-browser"_qs, u"sensible-browser"_qs, u"www-browser"_qs, u"gio"_qs})
        QVERIFY(QFile::copy(log.opener(), others.filePath(name)));
    // Saved after the log is built, while PATH still leads to the fake opener. A copy taken
    // earlier would restore a PATH without it, and the marker call below would not be recorded.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(others.path()));
    qputenv("BROWSER", QFile::encodeName(others.filePath(u"x-www-browser"_qs)));
    ShellOpen(u"http://www.merovista.example"_qs);
    qputenv("PATH", path);
    qunsetenv("BROWSER");
    // Anything started in its place would have come before the marker.
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses().size(), 1);
    // The wait above ends at the first recorded call, whichever it is. This comparison tells
    // whether that call was the marker.
    QCOMPARE(log.addresses(), QStringList{u"marker"_qs});
}

// What the program sets in its environment for itself stays its own; what
// changed otherwise (here PATH, to the fake opener) the opener gets.
void TestCore::shellOpen_givesOpenerStartingEnvironment_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("atStart"); // null: not set

    QTest::newRow("not set at start") << QByteArray("COURSEWARE_TEST_UNSET") << QByteArray();
    QTest::newRow("the reader's own value") << QByteArray("COURSEWARE_TEST_READERS") << QByteArray("reader's");
    QTest::newRow("empty at start") << QByteArray("COURSEWARE_TEST_EMPTY") << QByteArray("");
}

void TestCore::shellOpen_givesOpenerStartingEnvironment()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, atStart);
    // A null array and an empty one are different cases here: QByteArray("") is not null, so the
    // "empty at start" row does set the variable, to an empty value.
    if (!atStart.isNull())
        qputenv(name.constData(), atStart);
    SetOwnVariable(name.constData(), "program's");
    // The second call must not take "program's", left by the first, for the value the variable had
    // at the start.
    SetOwnVariable(name.constData(), "program's again");
    QCOMPARE(qgetenv(name.constData()), QByteArray("program's again"));

    XdgOpenLog log;
    ShellOpen(u"http://www.merovista.example"_qs);
    QTRY_COMPARE(log.calls().size(), 1);
    const QProcessEnvironment opener = log.environment();
    // The value alone can't tell an unset variable from an empty one, since both read as empty, so
    // presence is checked separately.
    QCOMPARE(opener.contains(QString::fromLatin1(name)), !atStart.isNull());
    QCOMPARE(opener.value(QString::fromLatin1(name)).toLocal8Bit(), atStart.isNull() ? QByteArray() : atStart);
    QCOMPARE(opener.value(u"PATH"_qs), qEnvironmentVariable("PATH"));
}

void TestCore::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");

    QTest::newRow("letter gets a full stop") << u"Access denied"_qs << u"Access denied."_qs;
    QTest::newRow("full stop kept") << u"Access denied."_qs << u"Access denied."_qs;
    // The rows compare the last character with the full stop, 0x2E. A comma is 0x2C and gets
    // nothing added; a slash is 0x2F and gets one, as does U+3002, the Chinese full stop.
    QTest::newRow("comma sorts below") << u"one,"_qs << u"one,"_qs;
    QTest::newRow("slash sorts above") << u"C:/"_qs << u"C:/."_qs;
    QTest::newRow("chinese sorts above") << u"无法打开。"_qs << u"无法打开。."_qs;
    QTest::newRow("empty stays empty") << QString() << QString();
}

void TestCore::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorBoxText(message), text);
}

void TestCore::runHandler_showsErrorBoxAndGoesOn()
{
    QWidget owner;
    bool laterStepRan = false;
    RunHandler(&owner, [&] {
        throw HandlerError(u"无法打开页面"_qs);
        laterStepRan = true;
    });
    QVERIFY(!laterStepRan);

    // The box is already open although RunHandler has returned, so showing it must not wait for
    // the user. A blocking box would hang the test at the call above.
    QMessageBox *box = openErrorBox();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), ApplicationTitle);
    QCOMPARE(box->text(), u"无法打开页面."_qs);
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    QVERIFY(box->isModal());

    bool nextHandlerRan = false;
    // Runs while the first box is still open, so an earlier error must not keep later handlers
    // from running.
    RunHandler(&owner, [&] { nextHandlerRan = true; });
    QVERIFY(nextHandlerRan);

    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!openErrorBox());
}

QMessageBox *TestCore::openErrorBox()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        // Visibility is part of the test because a closed box can remain among the top-level
        // widgets until it is deleted.
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Creates a QApplication, which the widgets in the error box test need.
QTEST_MAIN(TestCore)
#include "tst_core.moc"
