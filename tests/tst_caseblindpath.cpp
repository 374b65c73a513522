// Finding a file named in another letter case than on disk, as the
// case-blind file systems that courses are made on do.
#include "CaseBlindPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCaseBlindPath final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void find_data();
    void find();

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
        u"data/media/Video.MP4"_qs,   u"data/Media/other.htm"_qs,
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

QTEST_GUILESS_MAIN(TestCaseBlindPath)
#include "tst_caseblindpath.moc"
