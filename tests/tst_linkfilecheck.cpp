// The checker of the course link file for course makers: what it finds in
// small files, the caption it takes a slip for, its report in a terminal,
// and the command as a maker runs it.
#include "CaptionSlips.h"
#include "CourseLinkFile.h"
#include "LinkFileCheck.h"
#include "LinkFileFolder.h"
#include "LinkFileReport.h"
#include "TreeCaptions.h"
#include "TreeItems.h"
#include "Utf16Text.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A caption of the tree, spelt as the checker expects it. Rows that misspell it expect it back as
// the caption meant.
const QString kKey = u"《证券交易》网授精讲班"_s;

// Keeps the order of the TreeItems table. The tests hand this list to the checker, and
// formHoldsTheTreeCaptions() ties it to TreeCaptions().
QStringList treeCaptions()
{
    QStringList captions;
    for (const TreeItem &item : TreeItems)
        captions << item.caption;
    return captions;
}

QString kindName(LinkFileFinding::Kind kind)
{
    using Kind = LinkFileFinding::Kind;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new kind. A value outside the list gives an empty name, which matches no expected summary.
    switch (kind) {
    case Kind::Missing: return u"missing"_s;
    case Kind::NotAFile: return u"not a file"_s;
    case Kind::CannotRead: return u"cannot read"_s;
    case Kind::BeyondLimit: return u"beyond limit"_s;
    case Kind::NothingRead: return u"nothing read"_s;
    case Kind::NoKcSection: return u"no kc section"_s;
    case Kind::UnknownKey: return u"unknown"_s;
    case Kind::CutValue: return u"cut"_s;
    case Kind::RepeatedKey: return u"repeated"_s;
    case Kind::NoFileBeside: return u"no file beside"_s;
    case Kind::WindowsPath: return u"windows path"_s;
    case Kind::OutsideSection: return u"outside"_s;
    case Kind::NoTarget: return u"no target"_s;
    }
    return {};
}

// "LINE KIND" and what the kind adds: the caption meant and the slips, the
// line that wins, the size, the section or sections, the file opened.
QString summary(const LinkFileFinding &f)
{
    QString text = u"%1 %2"_s.arg(f.line).arg(kindName(f.kind));
    // An unknown key with no likely caption leaves the middle part empty, so the row expects two
    // blanks: "2 unknown  0". A caption with a fixed action is marked, as in "2 unknown fixed:在线咨询
    // 0".
    if (f.kind == LinkFileFinding::Kind::UnknownKey)
        text += u" %1%2 %3"_s.arg(f.fixedAction ? u"fixed:"_s : QString(), f.meant).arg(f.slips.toInt());
    if (f.kind == LinkFileFinding::Kind::RepeatedKey)
        text += u" %1"_s.arg(f.winningLine);
    if (f.kind == LinkFileFinding::Kind::CutValue)
        text += u" %1"_s.arg(f.size);
    // An entry before the first section header has no section and shows "-". The word "later"
    // marks an entry under a [kc] that follows an earlier one, as in "7 outside kc later".
    if (f.kind == LinkFileFinding::Kind::OutsideSection)
        text += u" %1%2"_s.arg(f.section.value_or(u"-"_s), f.laterKc ? u" later"_s : QString());
    // With no section in the file the joined list is empty and the summary ends in a blank, which
    // the expected text "0 no kc section " must keep.
    if (f.kind == LinkFileFinding::Kind::NoKcSection)
        text += u" "_s + f.sections.join(u',');
    if (f.kind == LinkFileFinding::Kind::NoFileBeside)
        text += u" "_s + f.target;
    return text;
}

// Turns one slip or a combination of them into the number that a test column of type int can hold,
// compare and print.
int slips(CaptionSlips s)
{
    return s.toInt();
}

// What kccheck, started in `folder` with `arguments`, printed and returned.
struct CheckerRun
{
    // Stays -1 when the command could not start, crashed or ran out of time. No row expects -1, so
    // such a run fails the status comparison.
    int status = -1;
    QString out;
    QString err;
};

CheckerRun runChecker(const QString &folder, const QStringList &arguments)
{
    QProcess checker;
    checker.setWorkingDirectory(folder);
    checker.start(QStringLiteral(KCCHECK_EXE), arguments);
    // waitForFinished() also returns false when the program never started. After a timeout the
    // QProcess destructor kills the process, so a hung checker does not outlive the test.
    if (!checker.waitForFinished(30'000) || checker.exitStatus() != QProcess::NormalExit)
        return {};
    return {checker.exitCode(), QString::fromUtf8(checker.readAllStandardOutput()),
            QString::fromUtf8(checker.readAllStandardError())};
}

} // namespace

// Qt Test pairs each test with the slot of the same name ending in _data and runs it once for each
// row. QFETCH looks a column up by name and type, so the two slots must change together.
class TestLinkFileCheck final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formHoldsTheTreeCaptions();
    void findings_data();
    void findings();
    void unreadableFile_data();
    void unreadableFile();
    void likelyCaption_data();
    void likelyCaption();
    void terminalWidth_data();
    void terminalWidth();
    void report_alignsTheCaptionTable();
    void report_showsControlCharactersEscaped();
    void command_data();
    void command();
    void command_findsLinkFileInAnyCase_data();
    void command_findsLinkFileInAnyCase();

private:
    // Dereferences m_folder without a check, so it may be called only between init() and
    // cleanup().
    QString linkFile() const { return m_folder->linkFile(); }

    // Optional so that each row can have a new folder: init() fills it and cleanup() empties it.
    // It is still empty while a _data slot runs, because Qt Test collects the rows before it calls
    // init().
    std::optional<LinkFileFolder> m_folder;
};

// Runs before each row, not just before each test function. The tests rely on this: their mkdir()
// calls would fail if a folder were left over from the row before.
void TestLinkFileCheck::init()
{
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
}

void TestLinkFileCheck::cleanup()
{
    m_folder.reset();
}

// Compares order as well as content. The other tests check link files against the table, so what
// they show holds for TreeCaptions() only while the two lists agree.
void TestLinkFileCheck::formHoldsTheTreeCaptions()
{
    QCOMPARE(TreeCaptions(), treeCaptions());
}

// Each file is written in GBK, in UTF-8 without a byte-order mark and in
// UTF-16 in either byte order: the findings are the same. "%DIR%" stands for
// the file's folder.
void TestLinkFileCheck::findings_data()
{
    // Each content needs some Chinese text. Pure ASCII has the same bytes in GBK and in UTF-8, and
    // findings() expects the checker to tell those two apart.
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("problems");

    // Builds the same text as summary() does for an unknown key without a fixed action, so a
    // change of format there must be made here too.
    const auto unknown = [](int line, const QString &meant, CaptionSlips s) {
        return u"%1 unknown %2 %3"_s.arg(line).arg(meant).arg(slips(s));
    };
    using S = CaptionSlip;

    // Covers what must pass without a finding: a comment line, a quoted value after a blank, an
    // empty value, a key in lower-case ASCII and a file URL whose target does not exist. arg()
    // replaces only % followed by digits, so "%DIR%" survives it.
    QTest::newRow("correct")
        << u"; 课程链接\r\n[kc]\r\n教材辅导在线订购=http://a.example/\r\n%1= \"mms://b.example/x\"\r\n"
           "保过班辅导课程=\r\nvip会员服务=file:///没有.htm\r\n考试题库=%DIR%/data/课程.htm\r\n"_s.arg(kKey)
        << QStringList() << false;
    QTest::newRow("half-width brackets and plus")
        << u"[kc]\n<证券交易>网授精讲班=http://a.example/\n教材精讲+真题解析=http://a.example/"_s
        << QStringList{unknown(2, kKey, S::Width), unknown(3, u"教材精讲＋真题解析"_s, S::Width)} << true;
    QTest::newRow("blanks")
        << u"[kc]\n《证券交易》 网授精讲班=http://a.example/\n　%1　=http://a.example/"_s.arg(kKey)
        << QStringList{unknown(2, kKey, S::Blanks), unknown(3, kKey, S::Blanks)} << true;
    // The reader ignores the case of ASCII letters, so only their width is a slip.
    QTest::newRow("full-width letters in lower case")
        << u"[kc]\nｖｉｐ会员服务=http://a.example/"_s
        << QStringList{unknown(2, u"VIP会员服务"_s, S::Width)} << true;
    // GBK holds these traditional characters as well as the simplified ones, so the row can be
    // saved in all four encodings.
    QTest::newRow("traditional look-alikes")
        << u"[kc]\n《證券交易》網授精講班=http://a.example/"_s
        << QStringList{unknown(2, kKey, S::Traditional)} << true;
    // Four slips in one key: ASCII brackets, a blank after them, 證 for 证, and the last character 班
    // left out.
    QTest::newRow("several slips and a typo")
        << u"[kc]\n<證券交易> 网授精讲=http://a.example/"_s
        << QStringList{unknown(2, kKey, S::Width | S::Blanks | S::Traditional | S::Typo)} << true;
    QTest::newRow("nothing near")
        << u"[kc]\n随便写的=http://a.example/"_s << QStringList{u"2 unknown  0"_s} << true;
    QTest::newRow("caption with a fixed action")
        << u"[kc]\n在线咨询=http://a.example/"_s << QStringList{u"2 unknown fixed:在线咨询 0"_s} << true;
    // The address before the filler has 17 characters. With 2031 more the first value reaches 2048
    // and is reported as cut; with 2030 the second has 2047 and passes. Its quotation marks do not
    // count, or it would be too long as well.
    QTest::newRow("value cut")
        << u"[kc]\n%1=http://a.example/%2\n教材辅导在线订购=\"http://a.example/%3\""_s.arg(
               kKey, QString(2031, u'a'), QString(2030, u'a'))
        << QStringList{u"2 cut 2048"_s} << true;
    QTest::newRow("repeated keys")
        << u"[kc]\n%1=http://a.example/1\nVIP会员服务=http://a.example/\n%1=http://a.example/2\n"
           "vip会员服务=http://a.example/\n"_s.arg(kKey)
        << QStringList{u"4 repeated 2"_s, u"5 repeated 3"_s} << true;
    QTest::newRow("entries outside [kc]")
        << u"%1=http://a.example/\n[其他]\n%1=http://a.example/\n[KC]\nx=\n[kc]\n%1=http://a.example/"_s.arg(kKey)
        << QStringList{u"1 outside -"_s, u"3 outside 其他"_s, u"5 unknown  0"_s, u"7 outside kc later"_s} << true;
    // A relative path opens the file beside the program: here, beside kc.dll,
    // also where its letter case differs from the file's, as on Windows.
    QTest::newRow("relative paths to files")
        << u"[kc]\n教材辅导在线订购=data/课程.htm\nVIP会员服务=.\\data\\课程.htm\n考试题库=data\\..\\data\\课程.htm\n"
           "精讲班视频课程=\"data\"\n保过班辅导课程=DATA\\课程.HTM"_s
        << QStringList() << false;
    QTest::newRow("relative paths to nothing")
        << u"[kc]\nVIP会员服务=www.merovista.example\n教材辅导在线订购=data\\没有.htm\n考试题库=Data/课程.htmx"_s
        << QStringList{u"2 no file beside %DIR%/www.merovista.example"_s, u"3 no file beside %DIR%/data/没有.htm"_s,
                       u"4 no file beside %DIR%/Data/课程.htmx"_s}
        << true;
    // A drive letter, a leading backslash and a bare "c:" each count as a Windows path, and none
    // of them is looked up beside the file.
    QTest::newRow("windows paths")
        << u"[kc]\n%1=D:\\课程\\讲义.doc\nVIP会员服务=\\data\\课程.htm\n考试题库=c:"_s.arg(kKey)
        << QStringList{u"2 windows path"_s, u"3 windows path"_s, u"4 windows path"_s} << true;
    // A missing absolute path is reported, yet it is not counted as a problem. This is the one row
    // with a finding whose last column is false. An existing folder is as good a target as a file.
    QTest::newRow("absolute paths")
        << u"[kc]\n保过班辅导课程=%DIR%/data/没有.htm\n精讲班视频课程=%DIR%/data\n考试题库=%DIR%/data/课程.htm"_s
        << QStringList{u"2 no target"_s} << false;
    QTest::newRow("misspelt section header")
        << u"[kcc]\n%1=http://a.example/\n[ 链接 ]\nx=y\n[kc\nVIP会员服务=http://a.example/"_s.arg(kKey)
        << QStringList{u"0 no kc section kcc,链接"_s, u"2 outside kcc"_s, u"4 outside 链接"_s, u"6 outside 链接"_s}
        << true;
    QTest::newRow("no section at all")
        << u"; 课程链接\n%1=http://a.example/"_s.arg(kKey)
        << QStringList{u"0 no kc section "_s, u"2 outside -"_s} << true;
    // A line starting with # is a comment like one starting with a semicolon, so the [kc] after it
    // opens no section and nothing is left to read.
    QTest::newRow("comments alone")
        << u"; 课程链接\r\n\r\n# [kc]\r\n"_s << QStringList{u"0 nothing read"_s} << true;
}

void TestLinkFileCheck::findings()
{
    QFETCH(QString, content);
    QFETCH(QStringList, expected);
    QFETCH(bool, problems);

    QVERIFY(QDir(m_folder->path()).mkdir(u"data"_s));
    QVERIFY(WriteFile(m_folder->filePath(u"data/课程.htm"_s), "<p>x</p>"));
    // Done here because the folder does not exist yet when the rows are made. It must come before
    // Saved() turns the text into bytes.
    content.replace(u"%DIR%"_s, m_folder->path());
    // Each pass overwrites the same file. Both byte orders of UTF-16 are saved differently but
    // must be recognised as the one encoding Utf16.
    for (const auto &[saved, read] : {std::pair(SavedEncoding::Gbk, LinkFileEncoding::Gbk),
                                      std::pair(SavedEncoding::Utf8, LinkFileEncoding::Utf8),
                                      std::pair(SavedEncoding::Utf16Le, LinkFileEncoding::Utf16),
                                      std::pair(SavedEncoding::Utf16Be, LinkFileEncoding::Utf16)}) {
        QVERIFY(WriteFile(linkFile(), Saved(content, saved)));
        const LinkFileCheck check = CheckLinkFile(linkFile(), treeCaptions());

        QCOMPARE(check.encoding.encoding(), read);
        QStringList found;
        // The folder's path differs from run to run, so it is turned back into "%DIR%". The lists
        // are compared in order, which also fixes the order of the findings.
        for (const LinkFileFinding &f : check.findings)
            found << summary(f).replace(m_folder->path(), u"%DIR%"_s);
        QCOMPARE(found, expected);
        QCOMPARE(check.hasProblems(), problems);
        // One target for each caption, whatever the file holds; unreadableFile() expects the same
        // number where nothing could be read.
        QCOMPARE(check.targets.size(), 42);
    }
}

void TestLinkFileCheck::unreadableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("missing") << u"missing"_s << u"0 missing"_s;
    QTest::newRow("folder") << u"folder"_s << u"0 not a file"_s;
    // A regular file by its looks whose first read fails.
    QTest::newRow("read error") << u"/proc/self/mem"_s << u"0 cannot read"_s;
    QTest::newRow("longer than the program reads") << u"large"_s << u"0 beyond limit"_s;
    QTest::newRow("empty") << u"empty"_s << u"0 nothing read"_s;
}

void TestLinkFileCheck::unreadableFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    // The kind picks what is put at the link file's path: a folder, a file or nothing. A kind that
    // matches no branch is itself the path to check, as with /proc/self/mem.
    QString path = linkFile();
    if (kind == u"folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == u"large")
        QVERIFY(WriteFile(path, "[kc]\n" + Saved(kKey, SavedEncoding::Gbk) + "=http://a.example/\n"
                                    + "x=" + QByteArray(CourseLinkFileLimit, 'x')));
    else if (kind == u"empty")
        QVERIFY(WriteFile(path, QByteArray()));
    else if (kind != u"missing")
        path = kind;

    const LinkFileCheck check = CheckLinkFile(path, treeCaptions());
    QCOMPARE(check.findings.size(), 1);
    // The large file starts with a correct entry, and its last value alone is as long as the
    // limit. It must still give this single finding, with nothing said about the entries in it.
    QCOMPARE(summary(check.findings.first()), expected);
    QVERIFY(check.hasProblems());
    QCOMPARE(check.targets.size(), 42);
}

void TestLinkFileCheck::likelyCaption_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("meant");
    QTest::addColumn<int>("slips");
    using S = CaptionSlip;

    QTest::newRow("ascii parentheses") << u"过关必背手册(历年真题考点)"_s << u"过关必背手册（历年真题考点）"_s
                                       << slips(S::Width);
    QTest::newRow("full-width digits") << u"２０１６最新教材下载"_s << u"2016最新教材下载"_s << slips(S::Width);
    // The key differs in two ways, p for P among them, but only 務 for 务 is counted.
    QTest::newRow("ascii letters differ only in case: the reader's own rule")
        << u"Vip会员服務"_s << u"VIP会员服务"_s << slips(S::Traditional);
    // 200 for 2000 is one character left out, and that is still near enough for a typo.
    QTest::newRow("one character missing") << u"《证券交易》过关必做200题"_s << u"《证券交易》过关必做2000题"_s
                                           << slips(S::Typo);
    QTest::newRow("nearest of several") << u"《证券交易》真题题"_s << u"《证券交易》真题题库"_s << slips(S::Typo);
    // Too much of any caption is missing here, so no caption is offered rather than a poor guess.
    QTest::newRow("too far") << u"《证券》"_s << QString() << 0;
    QTest::newRow("empty") << QString() << QString() << 0;
}

void TestLinkFileCheck::likelyCaption()
{
    QFETCH(QString, key);
    QFETCH(QString, meant);
    // Hides the helper function slips() inside this test, which is why the flags are converted
    // with toInt() below.
    QFETCH(int, slips);

    // No likely caption compares as an empty text and 0, the values that the last two rows expect.
    const auto likely = LikelyMeantCaption(key, treeCaptions());
    QCOMPARE(likely ? likely->caption : QString(), meant);
    QCOMPARE(likely ? likely->slips.toInt() : 0, slips);
}

void TestLinkFileCheck::terminalWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");

    QTest::newRow("ascii") << u"VIP 2016"_s << 8;
    QTest::newRow("chinese") << u"会员服务"_s << 8;
    // Seven characters of two columns each, the ideographic space among them, give 14.
    QTest::newRow("full-width forms") << u"《》（）＋ｖ　"_s << 14;
    QTest::newRow("mixed") << u"VIP会员服务"_s << 11;
    // The accent is drawn over the letter before it and adds no column: 1 + 0.
    QTest::newRow("combining mark") << u"e\u0301"_s << 1;
    // One character that QString stores as two code units. It must be measured once, as 2 columns,
    // and not unit by unit.
    QTest::newRow("beyond the basic plane") << u"\U00020000"_s << 2;
}

void TestLinkFileCheck::terminalWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);

    QCOMPARE(TerminalWidth(text), width);
}

void TestLinkFileCheck::report_alignsTheCaptionTable()
{
    const QString content = u"[kc]\nVIP会员服务=http://a.example/\n%1=http://b.example/"_s.arg(kKey);
    QVERIFY(WriteFile(linkFile(), Saved(content, SavedEncoding::Gbk)));
    const QStringList lines = LinkFileReport(CheckLinkFile(linkFile(), treeCaptions())).split(u'\n');

    // The header and the 42 rows: the second column starts at one terminal column.
    const qsizetype header = lines.indexOf(u"  栏目"_s + QString(40, u' ') + u"打开"_s);
    QVERIFY2(header >= 0, qPrintable(lines.join(u'\n')));
    for (qsizetype i = header; i <= header + 42; ++i) {
        const QString &line = lines.at(i);
        // Matches the indent, a caption without blanks and at least two blanks of padding, so the
        // end of the match is where the second column starts. It is -1 where a row does not have
        // this shape.
        const qsizetype second = QRegularExpression(u"^  \\S+ {2,}"_s).match(line).capturedEnd();
        QVERIFY2(second > 0, qPrintable(line));
        // Counted in terminal columns, since the index in the string varies with the mix of
        // characters. The header gives 2 + 4 + 40 = 46, the VIP row 2 + 11 + 33 = 46.
        QCOMPARE(TerminalWidth(line.first(second)), 46);
    }
    QVERIFY(lines.contains(u"  VIP会员服务"_s + QString(33, u' ') + u"http://a.example/"_s));
    QVERIFY(lines.contains(u"  保过班辅导课程"_s + QString(30, u' ') + u"（无）"_s));
}

void TestLinkFileCheck::report_showsControlCharactersEscaped()
{
    // The value holds an escape sequence that clears a terminal, a delete character and a tab.
    // Printed as they are, they would act on the maker's terminal instead of being seen.
    QVERIFY(WriteFile(linkFile(), "[kc]\nVIP" + Saved(u"会员服务"_s, SavedEncoding::Gbk) + "=http://a.example/\x1B[2J\x7F\t?\n"));
    const QString report = LinkFileReport(CheckLinkFile(linkFile(), treeCaptions()));

    QVERIFY2(report.contains(u"http://a.example/\\u001B[2J\\u007F\\t?"_s), qPrintable(report));
    // Looks at the whole report, so a control character that slips in anywhere else fails too.
    // Only the line breaks are let through.
    for (const QChar c : report)
        QVERIFY(c == u'\n' || c.category() != QChar::Other_Control);
}

// The command as a maker runs it: in the courseware folder, or on a folder
// or file named; its status tells a script whether the disc may ship.
void TestLinkFileCheck::command_data()
{
    // Status 0 means help or no problem, 1 a problem or a missing file, and 2 arguments that the
    // command does not accept.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");

    const QByteArray correct = "[kc]\r\n" + Saved(kKey, SavedEncoding::Gbk) + "=http://a.example/\r\n";
    const QByteArray slip = "[kc]\r\n" + Saved(u"《证券交易》网授精讲班 "_s, SavedEncoding::Utf8) + "=http://a.example/\r\n"
                            + Saved(u"<证券交易>网授精讲班=http://a.example/"_s, SavedEncoding::Utf8) + "\r\n";

    QTest::newRow("help") << QStringList{u"--help"_s} << correct << 0 << u"用法：kccheck [课件文件夹或文件]"_s;
    QTest::newRow("current folder, correct") << QStringList() << correct << 0 << u"结论：没有问题。"_s;
    QTest::newRow("current folder, slip")
        << QStringList() << slip << 1 << u"键“<证券交易>网授精讲班”不对应任何栏目，可能想写“《证券交易》网授精讲班”（全角、半角不同）"_s;
    QTest::newRow("utf-8 read as such") << QStringList{u"."_s} << slip << 1
                                        << u"编码：UTF-8（没有 BOM，但全文都是有效的 UTF-8，且有中文等非 ASCII 字符）"_s;
    QTest::newRow("utf-16 le, slip") << QStringList() << Saved(QString::fromUtf8(slip), SavedEncoding::Utf16Le) << 1
                                     << u"键“<证券交易>网授精讲班”不对应任何栏目"_s;
    QTest::newRow("utf-16 be named")
        << QStringList() << Saved(u"[kc]\r\n"_s + kKey + u"=http://a.example/\r\n"_s, SavedEncoding::Utf16Be) << 0
        << u"编码：UTF-16 大端（文件以字节顺序标记 FE FF 开头"_s;
    // The first 6 bytes of the correct content are "[kc]" and its line end; they are replaced by a
    // misspelt header.
    QTest::newRow("no [kc] section")
        << QStringList() << QByteArray("[kcc]\r\n") + correct.sliced(6) << 1 << u"文件里没有 [kc] 节"_s;
    // Without its byte-order mark the text is not recognised as UTF-16, so the section in it
    // cannot be found.
    QTest::newRow("utf-16 without its mark")
        << QStringList()
        << Saved(u"[kc]\r\n"_s + kKey + u"=http://a.example/\r\n"_s, SavedEncoding::Utf16Le).sliced(Utf16MarkSize) << 1
        << u"程序从这个文件里读不出 [kc] 节"_s;
    QTest::newRow("relative path to nothing")
        << QStringList() << QByteArray("[kc]\r\nVIP") + Saved(u"会员服务=data\\讲义.pdf"_s, SavedEncoding::Gbk) << 1
        << u"那里没有这个文件"_s;
    // The target is the second copy of the link file, which command() writes into the folder disc
    // before the run.
    QTest::newRow("relative path to a file") << QStringList()
                                             << QByteArray("[kc]\r\nVIP") + Saved(u"会员服务=disc\\kc.dll"_s, SavedEncoding::Gbk)
                                             << 0 << u"结论：没有问题。"_s;
    // Both link files have the same content, so only the path printed shows which one was checked.
    // The same goes for the next row, where "--" ends the options.
    QTest::newRow("folder named") << QStringList{u"disc"_s} << correct << 0 << u"/disc/kc.dll\n"_s;
    QTest::newRow("file named") << QStringList{u"--"_s, u"disc/kc.dll"_s} << correct << 0 << u"/disc/kc.dll\n"_s;
    QTest::newRow("missing file") << QStringList{u"nowhere"_s} << correct << 1
                                  << u"整个文件  找不到这个文件：没有它，点这些栏目都没有反应"_s;
    QTest::newRow("unknown option") << QStringList{u"--fix"_s} << correct << 2 << u"不认识的选项“--fix”"_s;
    QTest::newRow("two folders") << QStringList{u"."_s, u"disc"_s} << correct << 2 << u"只能检查一个文件夹或文件"_s;
}

void TestLinkFileCheck::command()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, content);
    QFETCH(int, status);
    QFETCH(QString, output);

    QVERIFY(QDir(m_folder->path()).mkdir(u"disc"_s));
    QVERIFY(WriteFile(linkFile(), content));
    QVERIFY(WriteFile(m_folder->filePath(u"disc/kc.dll"_s), content));
    const CheckerRun run = runChecker(m_folder->path(), arguments);
    QCOMPARE(run.status, status);
    // A report goes to standard output even when it lists problems; a complaint about the
    // arguments goes to standard error. The other stream must stay empty.
    QVERIFY2((status == 2 ? run.err : run.out).contains(output), qPrintable(run.out + run.err));
    QVERIFY2((status == 2 ? run.out : run.err).isEmpty(), qPrintable(run.out + run.err));
}

// The file in another letter case, as Windows copies name it, in the current
// folder or the one named: an exact kc.dll wins, else the first file in name
// order. Each entry is made in the test's folder, one ending in '/' as a
// folder; the report names the file it checked.
void TestLinkFileCheck::command_findsLinkFileInAnyCase_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("status");
    // The line break at the end of an expected path makes sure that the name printed ends there.
    QTest::addColumn<QString>("output");

    QTest::newRow("current folder, in capitals") << QStringList() << QStringList{u"KC.DLL"_s} << 0 << u"/KC.DLL\n"_s;
    QTest::newRow("folder named, mixed case")
        << QStringList{u"disc"_s} << QStringList{u"disc/Kc.Dll"_s} << 0 << u"/disc/Kc.Dll\n"_s;
    // Needs a file system that tells letter case apart. On another one the two entries would be
    // the same file.
    QTest::newRow("the exact name wins")
        << QStringList{u"disc"_s} << QStringList{u"disc/KC.DLL"_s, u"disc/kc.dll"_s} << 0 << u"/disc/kc.dll\n"_s;
    QTest::newRow("a folder in capitals is no file")
        << QStringList{u"disc"_s} << QStringList{u"disc/KC.DLL/"_s, u"disc/kc.DLL"_s} << 0 << u"/disc/kc.DLL\n"_s;
    QTest::newRow("only a folder") << QStringList{u"disc"_s} << QStringList{u"disc/KC.DLL/"_s} << 1
                                   << u"找不到这个文件"_s;
}

void TestLinkFileCheck::command_findsLinkFileInAnyCase()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, entries);
    QFETCH(int, status);
    QFETCH(QString, output);

    const QDir folder(m_folder->path());
    // Made for each row, before the entries, since most of them lie in it. In the first row it
    // stays empty.
    QVERIFY(folder.mkdir(u"disc"_s));
    for (const QString &entry : std::as_const(entries)) {
        if (entry.endsWith(u'/'))
            QVERIFY(folder.mkdir(entry));
        else
            QVERIFY(WriteFile(folder.filePath(entry), "[kc]\r\n" + Saved(kKey, SavedEncoding::Gbk) + "=http://a.example/\r\n"));
    }
    const CheckerRun run = runChecker(m_folder->path(), arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(output), qPrintable(run.out + run.err));
}

// Creates a QCoreApplication without a user interface, so these tests need no display.
QTEST_GUILESS_MAIN(TestLinkFileCheck)
#include "tst_linkfilecheck.moc"
