// Finding a file named in another letter case than on disk, as the
// case-blind file systems that courses are made on do.
#include "CaseBlindPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <thread>
#include <vector>

namespace {

bool makeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// The folder's modification time, as a file system stamps it.
std::optional<timespec> modifiedTime(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info.st_mtim;
}

bool setModifiedTime(const QString &path, timespec time)
{
    const timespec times[2] = {time, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace

class TestCaseBlindPath final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void find_data();
    void find();
    void folderChanged_foundAnew_data();
    void folderChanged_foundAnew();
    void lookupsFromManyThreads();

private:
    QTemporaryDir m_dir;
};

// A course folder as it came off a disc made on Windows: the same names in
// several letter cases where a copy merged two folders.
void TestCaseBlindPath::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QStringList files = {
        u"data/images/logo.gif"_qs,   u"data/Style.CSS"_qs,           u"data/课程/第1章.htm"_qs,
        u"data/Pics/a.png"_qs,        u"data/pics/b.png"_qs,          u"data/PICS/c.png"_qs,
        u"data/exact.htm"_qs,         u"data/EXACT.HTM"_qs,           u"data/.Hidden/x.js"_qs,
        u"data/media/Video.MP4"_qs,   u"data/Media/other.htm"_qs,    u"data/Данные/Ωμέγα.txt"_qs,
    };
    for (const QString &name : files) {
        QVERIFY(QDir(m_dir.path()).mkpath(QFileInfo(name).path()));
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void TestCaseBlindPath::find_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("found");

    QTest::newRow("exact") << u"data/images/logo.gif"_qs << u"data/images/logo.gif"_qs;
    QTest::newRow("file name in capitals") << u"data/images/LOGO.GIF"_qs << u"data/images/logo.gif"_qs;
    QTest::newRow("folder and file in another case") << u"Data/Images/Logo.Gif"_qs << u"data/images/logo.gif"_qs;
    QTest::newRow("lower case for capitals") << u"data/style.css"_qs << u"data/Style.CSS"_qs;
    QTest::newRow("chinese names, latin letters in another case") << u"DATA/课程/第1章.HTM"_qs
                                                                  << u"data/课程/第1章.htm"_qs;
    QTest::newRow("hidden folder") << u"data/.hidden/X.JS"_qs << u"data/.Hidden/x.js"_qs;
    QTest::newRow("cyrillic and greek letters") << u"data/ДАННЫЕ/ΩΜΈΓΑ.TXT"_qs << u"data/Данные/Ωμέγα.txt"_qs;
    // Where a merged copy holds the same folder in three cases, a name is
    // looked for in the first of them in name order only.
    QTest::newRow("several folders, first in name order") << u"data/pIcS/C.PNG"_qs << u"data/PICS/c.png"_qs;
    QTest::newRow("several folders, not in the first") << u"data/pIcS/a.png"_qs << QString();
    QTest::newRow("an exact folder wins") << u"data/Pics/A.PNG"_qs << u"data/Pics/a.png"_qs;
    QTest::newRow("an exact file wins") << u"data/EXACT.HTM"_qs << u"data/EXACT.HTM"_qs;
    QTest::newRow("an exact folder wins, though the file lies in the other")
        << u"data/Media/video.mp4"_qs << QString();
    QTest::newRow("in no case") << u"data/images/missing.gif"_qs << QString();
    QTest::newRow("folder in no case") << u"data/nowhere/logo.gif"_qs << QString();
    QTest::newRow("a letter more") << u"data/images/logo.giff"_qs << QString();
    // The path is cleaned first, as a page's address is: no step leaves it.
    QTest::newRow("dot-dot in another case") << u"data/IMAGES/../images/LOGO.gif"_qs << u"data/images/logo.gif"_qs;
}

void TestCaseBlindPath::find()
{
    QFETCH(QString, named);
    QFETCH(QString, found);
    QCOMPARE(FindCaseBlind(m_dir.filePath(named)), found.isEmpty() ? QString() : m_dir.filePath(found));
}

// A folder's entries are listed once while it stays as it is; each change
// to it is seen at the next lookup. The folder holds logo.gif; its time is
// set an hour back, as a course copied long ago has it, unless the row says
// the change comes within the file system's time grain of the last one.
void TestCaseBlindPath::folderChanged_foundAnew_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("a name earlier in name order added") << u"add Logo.gif"_qs << u"LOGO.GIF"_qs << u"logo.gif"_qs
                                                        << u"Logo.gif"_qs;
    QTest::newRow("a name not there before added") << u"add new.gif"_qs << u"NEW.GIF"_qs << QString() << u"new.gif"_qs;
    QTest::newRow("the entry removed") << u"remove logo.gif"_qs << u"LOGO.GIF"_qs << u"logo.gif"_qs << QString();
    QTest::newRow("another folder put in its place, at the same time")
        << u"replace"_qs << u"LOGO.GIF"_qs << u"logo.gif"_qs << u"LOGO.gif"_qs;
    QTest::newRow("a change that leaves the time as it was, within its grain")
        << u"recent add Logo.gif"_qs << u"LOGO.GIF"_qs << u"logo.gif"_qs << u"Logo.gif"_qs;
}

void TestCaseBlindPath::folderChanged_foundAnew()
{
    QFETCH(QString, change);
    QFETCH(QString, named);
    QFETCH(QString, before);
    QFETCH(QString, after);

    const QString folder = m_dir.filePath(u"changed-"_qs + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(makeFile(folder + u"/logo.gif"_qs));
    std::optional<timespec> time = modifiedTime(folder);
    QVERIFY(time);
    if (!change.startsWith(u"recent ")) {
        time->tv_sec -= 3600;
        QVERIFY(setModifiedTime(folder, *time));
    }
    const auto expected = [&](const QString &name) { return name.isEmpty() ? name : folder + u'/' + name; };
    QCOMPARE(FindCaseBlind(folder + u'/' + named), expected(before));

    if (change == u"replace") {
        QVERIFY(QDir().rename(folder, folder + u".old"_qs));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(makeFile(folder + u"/LOGO.gif"_qs));
    } else if (change.endsWith(u"remove logo.gif")) {
        QVERIFY(QFile::remove(folder + u"/logo.gif"_qs));
    } else {
        QVERIFY(makeFile(folder + u'/' + change.section(u' ', -1)));
    }
    // As a file system whose clock did not tick since would leave it.
    if (change == u"replace" || change.startsWith(u"recent "))
        QVERIFY(setModifiedTime(folder, *time));
    QCOMPARE(FindCaseBlind(folder + u'/' + named), expected(after));
}

// Requests may be intercepted on other threads than the window's.
void TestCaseBlindPath::lookupsFromManyThreads()
{
    const QString folder = m_dir.filePath(u"many"_qs);
    QVERIFY(QDir().mkpath(folder));
    constexpr int kFiles = 200;
    for (int i = 0; i < kFiles; ++i)
        QVERIFY(makeFile(folder + u"/p%1.gif"_qs.arg(i)));
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < wrong.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kFiles; ++i) {
                // Each thread also changes the folder, so that lists are read anew.
                if (i % 50 == int(t))
                    makeFile(folder + u"/extra-%1-%2"_qs.arg(t).arg(i));
                if (FindCaseBlind(folder + u"/P%1.GIF"_qs.arg(i)) != folder + u"/p%1.gif"_qs.arg(i))
                    ++wrong[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong, std::vector<int>(wrong.size(), 0));
}

QTEST_GUILESS_MAIN(TestCaseBlindPath)
#include "tst_caseblindpath.moc"
