// The Debian package made from this build, as a user gets it: installed by
// the package manager (as root; otherwise unpacked into a folder), started
// through its command from another folder, and removed without a trace.
#include "FixedAddresses.h"
#include "ProcessScope.h"
#include "X11Windows.h"
#include "XdgOpenLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLockFile>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

const QString PackageName = u"merovista-courseware"_qs;
const QString AppId = u"example.merovista.courseware"_qs;
const QString Command = u"/usr/bin/merovista-courseware"_qs;
const QString Folder = u"/opt/merovista-courseware"_qs;
const QString CheckerCommand = u"/usr/bin/merovista-courseware-kccheck"_qs;
const QString MainCaption = u"2016证券从业资格考试Merovista[视频课程+考点精讲+真题解析+模拟题库]"_qs;
// The heading band of the installed course page, where the pane shows it on
// a maximised window; a course page in the starting folder would be red.
const QPoint CoursePageHeading(1200, 130);
const QColor CoursePageHeadingColour(0x2b, 0x6c, 0xb0);
constexpr int CommandTimeout = 600'000;

struct Run
{
    int exitCode = -1;
    QByteArray output;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DEBIAN_FRONTEND"_qs, u"noninteractive"_qs);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(CommandTimeout) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.readAll()};
    return {process.exitCode(), process.readAll()};
}

// apt-get waits for the package manager's lock: others may install at the same time.
Run aptGet(const QStringList &arguments)
{
    return run(u"apt-get"_qs, QStringList{u"-o"_qs, u"DPkg::Lock::Timeout=300"_qs, u"-y"_qs, u"-qq"_qs} + arguments);
}

bool isInstalled()
{
    const Run status = run(u"dpkg-query"_qs, {u"-W"_qs, u"-f=${Status}"_qs, PackageName});
    return status.exitCode == 0 && status.output.startsWith("install ok installed");
}

QColor screenPixel(QPoint point)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

bool existsOrDangles(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

} // namespace

class TestPackage final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void validators_data();
    void validators();
    void menuEntry_namesTheCommandAndIcon();
    void command_startsFromAnyFolderWithItsOwnMaterial();
    void checker_findsNoProblemInTheInstalledFolder();
    void playerLicences_areAmongTheDocuments_data();
    void playerLicences_areAmongTheDocuments();
    void purge_leavesNoFileBehind();
    void cleanupTestCase();

private:
    QString installed(const QString &path) const { return m_root + path; }
    Run purge();

    // Whole suites may run side by side on one machine: one installs at a time.
    QLockFile m_lock {QDir::temp().filePath(u"merovista-courseware-package-test.lock"_qs)};
    QTemporaryDir m_work;
    QString m_package;
    // Every file and link of the package, as paths from the root.
    QStringList m_files;
    // Where the package's paths are: "" when installed, else the unpacked folder.
    QString m_root;
    bool m_installedHere = false;
};

void TestPackage::initTestCase()
{
    QVERIFY(m_lock.tryLock(CommandTimeout));
    const Run made = run(u"cpack"_qs, {u"-G"_qs, u"DEB"_qs, u"--config"_qs, QStringLiteral(CPACK_CONFIG),
                                       u"-B"_qs, m_work.path()});
    QVERIFY2(made.exitCode == 0, made.output.constData());
    const QStringList packages = QDir(m_work.path()).entryList({PackageName + u"_*.deb"_qs}, QDir::Files);
    QCOMPARE(packages.size(), 1);
    m_package = m_work.filePath(packages.first());

    const QString unpacked = m_work.filePath(u"unpacked"_qs);
    const Run extracted = run(u"dpkg-deb"_qs, {u"-x"_qs, m_package, unpacked});
    QVERIFY2(extracted.exitCode == 0, extracted.output.constData());
    QDirIterator entries(unpacked, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext())
        m_files << entries.next().mid(unpacked.size());
    QVERIFY(m_files.contains(Folder + u"/courseware"_qs));

    // As root the package manager installs it, unless the machine has it
    // already: that copy is someone's, and stays as it is.
    if (geteuid() != 0 || isInstalled()) {
        qInfo("The package is unpacked into a folder, not installed: %s",
              geteuid() != 0 ? "not root" : "it is installed on this machine already");
        m_root = unpacked;
        return;
    }
    m_installedHere = true;
    const Run install = aptGet({u"install"_qs, u"--no-install-recommends"_qs, m_package});
    QVERIFY2(install.exitCode == 0, install.output.constData());
    QVERIFY(isInstalled());
}

void TestPackage::validators_data()
{
    QTest::addColumn<QString>("validator");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("file");

    QTest::newRow("menu entry") << u"desktop-file-validate"_qs << QStringList()
                                << u"/usr/share/applications/%1.desktop"_qs.arg(AppId);
    QTest::newRow("description") << u"appstreamcli"_qs << QStringList{u"validate"_qs, u"--no-net"_qs}
                                 << u"/usr/share/metainfo/%1.metainfo.xml"_qs.arg(AppId);
}

void TestPackage::validators()
{
    QFETCH(QString, validator);
    QFETCH(QStringList, options);
    QFETCH(QString, file);

    QVERIFY(QFileInfo::exists(installed(file)));
    const Run check = run(validator, options << installed(file));
    QVERIFY2(check.exitCode == 0, check.output.constData());
}

void TestPackage::menuEntry_namesTheCommandAndIcon()
{
    const QSettings entry(installed(u"/usr/share/applications/%1.desktop"_qs.arg(AppId)), QSettings::IniFormat);
    QCOMPARE(u"/usr/bin/"_qs + entry.value(u"Desktop Entry/Exec"_qs).toString(), Command);
    QCOMPARE(entry.value(u"Desktop Entry/Icon"_qs).toString(), AppId);
    QVERIFY(QFileInfo::exists(installed(u"/usr/share/icons/hicolor/scalable/apps/%1.svg"_qs.arg(AppId))));
    // The command is a link into the courseware folder, which finds its material beside it.
    QCOMPARE(QFileInfo(installed(Command)).symLinkTarget(), Folder + u"/courseware"_qs);
    for (const QString &material : {u"/kc.dll"_qs, u"/data/课程资料.htm"_qs})
        QVERIFY2(QFileInfo(installed(Folder + material)).isFile(), qPrintable(material));
}

void TestPackage::command_startsFromAnyFolderWithItsOwnMaterial()
{
    // A folder that looks like a courseware folder: the program must not take its material.
    QTemporaryDir elsewhere;
    QVERIFY(QDir(elsewhere.path()).mkdir(u"data"_qs));
    QFile decoy(elsewhere.filePath(u"data/课程资料.htm"_qs));
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.write("<body style=\"background: #ff0000\"><h1 style=\"background: #ff0000\">x</h1></body>");
    decoy.close();

    ProcessScope processes;
    XdgOpenLog log;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_qs, home.path());
    QProcess courseware;
    courseware.setProcessEnvironment(environment);
    courseware.setWorkingDirectory(elsewhere.path());
    courseware.setProcessChannelMode(QProcess::ForwardedChannels);
    // Unpacked, the command's link points into the real root: follow it inside the folder.
    courseware.start(m_root.isEmpty() ? Command : installed(QFileInfo(installed(Command)).symLinkTarget()), {});
    QVERIFY(courseware.waitForStarted());

    unsigned long window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = X11Windows::find(MainCaption)) != 0, 30'000);
    QTRY_COMPARE_WITH_TIMEOUT(screenPixel(CoursePageHeading), CoursePageHeadingColour, 30'000);

    QVERIFY(X11Windows::requestClose(window));
    QVERIFY(courseware.waitForFinished(10'000));
    QCOMPARE(courseware.exitStatus(), QProcess::NormalExit);
    QCOMPARE(courseware.exitCode(), 0);
    QTRY_COMPARE(log.addresses(), QStringList{ForumBoardUrl});
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The course makers' checker lies beside the program, with a command on
// PATH, and passes the course link file the package installs.
void TestPackage::checker_findsNoProblemInTheInstalledFolder()
{
    QCOMPARE(QFileInfo(installed(CheckerCommand)).symLinkTarget(), Folder + u"/kccheck"_qs);
    const QString checker = m_root.isEmpty() ? CheckerCommand : installed(Folder + u"/kccheck"_qs);
    const Run check = run(checker, {installed(Folder)});
    QVERIFY2(check.exitCode == 0, check.output.constData());
    QVERIFY2(QString::fromUtf8(check.output).endsWith(u"结论：没有问题。\n"_qs), check.output.constData());
}

// The Flash player compiled into the program comes with its licences' texts,
// where Debian keeps a package's documents.
void TestPackage::playerLicences_areAmongTheDocuments_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("words");

    QTest::newRow("MIT") << u"LICENSE_MIT"_qs << QByteArray("Permission is hereby granted, free of charge");
    QTest::newRow("Apache") << u"LICENSE_APACHE"_qs << QByteArray("Apache License");
}

void TestPackage::playerLicences_areAmongTheDocuments()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, words);

    QFile licence(installed(u"/usr/share/doc/%1/ruffle/%2"_qs.arg(PackageName, file)));
    QVERIFY2(licence.open(QIODevice::ReadOnly), qPrintable(licence.fileName()));
    const QByteArray text = licence.readAll();
    QVERIFY(text.contains(words));
}

void TestPackage::purge_leavesNoFileBehind()
{
    if (!m_installedHere)
        QSKIP("The package was not installed by this test");
    const Run removal = purge();
    QVERIFY2(removal.exitCode == 0, removal.output.constData());
    QVERIFY(!m_installedHere);

    for (const QString &file : std::as_const(m_files))
        QVERIFY2(!existsOrDangles(file), qPrintable(file));
    QVERIFY(!QFileInfo::exists(Folder));
}

// Also after a failure: the machine is left as the test found it.
void TestPackage::cleanupTestCase()
{
    if (m_installedHere)
        purge();
}

Run TestPackage::purge()
{
    const Run removal = aptGet({u"purge"_qs, PackageName});
    m_installedHere = isInstalled();
    return removal;
}

QTEST_MAIN(TestPackage)
#include "tst_package.moc"
