// The PDF file a page is printed to, without a window: the engine's part is
// played by writing the file the printed file names. Whole, the file takes
// the chosen name: a new one with the mode any new file gets, one that was
// there keeps its mode and owner, a link stays a link and its target is
// written. A job that fails leaves the folder as it was.
#include "PrintedFile.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Setup = std::function<void(const QDir &)>;

const QByteArray Whole = "%PDF-1.4 whole\n%%EOF\n";
const QByteArray Before = "there before\n";
// A name that fits, but with a temporary suffix does not (255 bytes at most).
const QString LongName = QString(80, u'讲') + u".pdf"_qs;

void write(const QString &path, const QByteArray &content, QFile::Permissions mode = {})
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    if (mode)
        QVERIFY(file.setPermissions(mode));
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's mode, as the system has it.
int modeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

struct Owner
{
    uid_t user = 0;
    gid_t group = 0;

    bool operator==(const Owner &) const = default;
};

std::optional<Owner> ownerOf(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Owner{info.st_uid, info.st_gid};
}

QStringList entriesOf(const QDir &dir)
{
    return dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

constexpr auto ReadWrite = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto ReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr auto OwnerAndGroup = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;

// As root a file can be given to another owner, which the printed file keeps.
constexpr uid_t OtherOwner = 1;
constexpr gid_t OtherGroup = 1;
bool isRoot()
{
    return ::geteuid() == 0;
}

// Sets the process's umask for as long as it lives.
class Umask final
{
public:
    explicit Umask(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

class TestPrintedFile final : public QObject
{
    Q_OBJECT

private slots:
    void wholeJob_takesChosenName_data();
    void wholeJob_takesChosenName();
    void failedJob_leavesFolderAsItWas_data();
    void failedJob_leavesFolderAsItWas();
    void nowhereToWrite_writesNothing();
};

void TestPrintedFile::wholeJob_takesChosenName_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("umask");
    QTest::addColumn<QString>("chosen");
    // The file the content goes to, and its mode then.
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("mode");

    const Setup none = [](const QDir &) {};
    QTest::newRow("new file, umask 022") << none << 022 << u"讲义.pdf"_qs << u"讲义.pdf"_qs << 0644;
    QTest::newRow("new file, umask 002") << none << 002 << u"讲义.pdf"_qs << u"讲义.pdf"_qs << 0664;
    QTest::newRow("new file, umask 077") << none << 077 << u"讲义.pdf"_qs << u"讲义.pdf"_qs << 0600;
    QTest::newRow("over a file of its own mode and owner")
        << Setup([](const QDir &dir) {
               write(dir.filePath(u"讲义.pdf"_qs), Before, OwnerAndGroup);
               if (isRoot())
                   QCOMPARE(::chown(QFile::encodeName(dir.filePath(u"讲义.pdf"_qs)).constData(), OtherOwner,
                                    OtherGroup), 0);
           })
        << 022 << u"讲义.pdf"_qs << u"讲义.pdf"_qs << 0640;
    QTest::newRow("over a read-only file")
        << Setup([](const QDir &dir) { write(dir.filePath(u"讲义.pdf"_qs), Before, ReadOnly); })
        << 022 << u"讲义.pdf"_qs << u"讲义.pdf"_qs << 0444;
    QTest::newRow("through a link to a file")
        << Setup([](const QDir &dir) {
               write(dir.filePath(u"真/讲义.pdf"_qs), Before, OwnerAndGroup);
               QVERIFY(QFile::link(u"真/讲义.pdf"_qs, dir.filePath(u"链接.pdf"_qs)));
           })
        << 022 << u"链接.pdf"_qs << u"真/讲义.pdf"_qs << 0640;
    QTest::newRow("through a link to a link")
        << Setup([](const QDir &dir) {
               write(dir.filePath(u"真/讲义.pdf"_qs), Before, ReadWrite);
               QVERIFY(QFile::link(u"讲义.pdf"_qs, dir.filePath(u"真/近.pdf"_qs)));
               QVERIFY(QFile::link(dir.filePath(u"真/近.pdf"_qs), dir.filePath(u"链接.pdf"_qs)));
           })
        << 022 << u"链接.pdf"_qs << u"真/讲义.pdf"_qs << 0600;
    QTest::newRow("through a link to no file yet")
        << Setup([](const QDir &dir) { QVERIFY(QFile::link(u"真/讲义.pdf"_qs, dir.filePath(u"链接.pdf"_qs))); })
        << 022 << u"链接.pdf"_qs << u"真/讲义.pdf"_qs << 0644;
    QTest::newRow("name too long for a temporary one beside it, new")
        << none << 022 << LongName << LongName << 0644;
    QTest::newRow("name too long for a temporary one beside it, over a file")
        << Setup([](const QDir &dir) { write(dir.filePath(LongName), Before, OwnerAndGroup); })
        << 022 << LongName << LongName << 0640;
    // As root every folder is open to new files.
    if (!isRoot()) {
        QTest::newRow("folder closed to new files, over a file")
            << Setup([](const QDir &dir) {
                   write(dir.filePath(u"讲义.pdf"_qs), Before, OwnerAndGroup);
                   QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
               })
            << 022 << u"讲义.pdf"_qs << u"讲义.pdf"_qs << 0640;
    }
}

void TestPrintedFile::wholeJob_takesChosenName()
{
    QFETCH(Setup, setup);
    QFETCH(int, umask);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(int, mode);

    QTemporaryDir work;
    const QDir dir(work.path());
    QVERIFY(dir.mkdir(u"真"_qs));
    // A folder closed to new files is opened again for its removal.
    const auto reopen = qScopeGuard([&] { QFile::setPermissions(dir.path(), ReadWrite | QFile::ExeOwner); });
    setup(dir);
    const QString writtenFolder = QFileInfo(dir.filePath(written)).path();
    QStringList expected = entriesOf(writtenFolder) << QFileInfo(written).fileName();
    expected.removeDuplicates();
    expected.sort();
    const std::optional<Owner> owner = ownerOf(dir.filePath(written));
    {
        const Umask mask(umask);
        PrintedFile file(dir.filePath(chosen));
        QVERIFY(!file.writtenName().isEmpty());
        write(file.writtenName(), Whole);
        file.commit();
    }
    QCOMPARE(contentOf(dir.filePath(written)), Whole);
    QCOMPARE(QString::number(modeOf(dir.filePath(written)), 8), QString::number(mode, 8));
    QCOMPARE(entriesOf(writtenFolder), expected);
    if (chosen != written)
        QVERIFY(QFileInfo(dir.filePath(chosen)).isSymLink());
    QCOMPARE(ownerOf(dir.filePath(written)), std::optional(owner.value_or(Owner{::geteuid(), ::getegid()})));
}

void TestPrintedFile::failedJob_leavesFolderAsItWas_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("there");

    QTest::newRow("new file") << u"讲义.pdf"_qs << false;
    QTest::newRow("over a file") << u"讲义.pdf"_qs << true;
    QTest::newRow("name too long for a temporary one, new") << LongName << false;
}

void TestPrintedFile::failedJob_leavesFolderAsItWas()
{
    QFETCH(QString, chosen);
    QFETCH(bool, there);

    QTemporaryDir work;
    const QDir dir(work.path());
    if (there)
        write(dir.filePath(chosen), Before, OwnerAndGroup);
    const QStringList before = entriesOf(dir);
    {
        PrintedFile file(dir.filePath(chosen));
        QVERIFY(!file.writtenName().isEmpty());
        write(file.writtenName(), "%PDF-1.4 part");
    }
    QCOMPARE(entriesOf(dir), before);
    if (there) {
        QCOMPARE(contentOf(dir.filePath(chosen)), Before);
        QCOMPARE(modeOf(dir.filePath(chosen)), 0640);
    }
}

// A folder that is not there: nothing to write, and nothing made.
void TestPrintedFile::nowhereToWrite_writesNothing()
{
    QTemporaryDir work;
    const QDir dir(work.path());
    {
        PrintedFile file(dir.filePath(u"无/讲义.pdf"_qs));
        QCOMPARE(file.writtenName(), QString());
        file.commit();
    }
    QCOMPARE(entriesOf(dir), QStringList());
}

QTEST_GUILESS_MAIN(TestPrintedFile)
#include "tst_printedfile.moc"
