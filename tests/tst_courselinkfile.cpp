/*
 * Checks how a link is looked up by caption in the [kc] section of an INI-like file, by writing
 * exact bytes to a file and comparing the value read back. Most tests call ReadCourseLink on a
 * path in a temporary folder that init() makes anew for each data row and cleanup() removes; the
 * last one calls LookupCourseLink, which searches the program's own folder. The rows cover syntax,
 * encodings, the cut at 2047 bytes or units, and the limit on how much of a file is read. The
 * encoding test also feeds the same bytes line by line to LinkFileEncodingSniffer, to check why it
 * chose an encoding.
 */
#include "CourseLinkFile.h"
#include "LineReader.h"
#include "LinkFileEncoding.h"
#include "LinkFileFolder.h"
#include "Utf16Text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QBuffer>
#include <QTest>

#include <sys/stat.h>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"《证券交易》网授精讲班"_s;
const QByteArray kUrl = "http://www.course.example/zqjy/index.htm";
const QByteArray kBom = "\xEF\xBB\xBF";

// Gives the GBK bytes of a text, so that rows can join them with raw bytes such as quotes, NULs or
// invalid sequences.
QByteArray gbk(const QString &text)
{
    return Saved(text, SavedEncoding::Gbk);
}

// The bytes this process has read so far, by the kernel's count; -1 when unknown.
qint64 bytesReadByProcess()
{
    // The rchar count covers bytes returned by read calls even when they come from the page cache,
    // so a file read before still counts in full. Reading this file adds to the count too.
    QFile io(u"/proc/self/io"_s);
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        // The label "rchar:" is six characters long; what follows it is a blank and the decimal
        // number, hence the slice and the trim.
        if (line.startsWith("rchar:"))
            return line.sliced(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

class TestCourseLinkFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsValue_data();
    void readsValue();
    void tellsEncoding_data();
    void tellsEncoding();
    void notARegularFile_data();
    void notARegularFile();
    void symlinkToFileCounts();
    void editTakesEffectAtNextLookup();
    void fileCreatedAfterLookupIsRead();
    void deletedFileGivesEmpty();
    void findsKeysThroughoutLargeFile();
    void longLine_data();
    void longLine();
    void hugeOrEndlessFile_data();
    void hugeOrEndlessFile();
    void lookupReadsFileBesideProgram_data();
    void lookupReadsFileBesideProgram();

private:
    // Valid only between init() and cleanup(), while m_folder holds a value.
    QString linkFile() const { return m_folder->linkFile(); }

    // Optional so that the folder can be built and destroyed around each data row. No file left by
    // one row can then be seen by the next.
    std::optional<LinkFileFolder> m_folder;
};

void TestCourseLinkFile::init()
{
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
}

void TestCourseLinkFile::cleanup()
{
    m_folder.reset();
}

// Each row gives the file's raw bytes, the caption to look up and the value expected. An empty
// expected string stands both for a key that is not found and for a key whose value is empty, as
// the lookup returns the same for the two.
void TestCourseLinkFile::readsValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");

    const QByteArray key = gbk(kCaption);
    const QString url = QString::fromLatin1(kUrl);
    const QByteArray line = key + "=" + kUrl;
    // Lengths on both sides of the 2047 cut. The shorter ones leave room for a character of two or
    // three bytes to end at the cut or to straddle it.
    const QByteArray a2045(2045, 'a'), a2046(2046, 'a'), a2047(2047, 'a'), a2048(2048, 'a');
    const QString s2045(2045, u'a'), s2046(2046, u'a'), s2047(2047, u'a');

    QTest::newRow("gbk, LF") << "[kc]\n" + line + "\n" << kCaption << url;
    QTest::newRow("gbk, CRLF") << "[kc]\r\n" + line + "\r\n" << kCaption << url;
    QTest::newRow("no line end after last line") << "[kc]\n" + line << kCaption << url;
    QTest::newRow("gbk value decoded")
        << "[kc]\n" + key + "=" + gbk(u"D:/课程/讲义.doc"_s) << kCaption << u"D:/课程/讲义.doc"_s;
    QTest::newRow("utf-8 with byte-order mark")
        << kBom + "[kc]\r\n" + kCaption.toUtf8() + "=" + u"D:/课程/讲义.doc"_s.toUtf8() + "\r\n"
        << kCaption << u"D:/课程/讲义.doc"_s;

    QTest::newRow("double quotes removed") << "[kc]\n" + key + "=\"" + kUrl + "\"" << kCaption << url;
    QTest::newRow("single quotes removed") << "[kc]\n" + key + "='" + kUrl + "'" << kCaption << url;
    // Quotes are removed only as a matching pair around the whole value. The next two rows hold
    // the same rule for a lone quote, which must not count as both ends of a pair, and for a quote
    // that closes but doesn't open the value.
    QTest::newRow("mismatched quotes kept") << "[kc]\n" + key + "=\"a'" << kCaption << u"\"a'"_s;
    QTest::newRow("lone quote kept") << "[kc]\n" + key + "=\"" << kCaption << u"\""_s;
    QTest::newRow("inner quotes kept") << "[kc]\n" + key + "=a\"b\"" << kCaption << u"a\"b\""_s;
    // Blanks are trimmed outside the quotes first; those inside belong to the value and must
    // survive the removal of the quotes.
    QTest::newRow("blanks inside quotes kept") << "[kc]\n" + key + "=\" a b \"" << kCaption << u" a b "_s;
    QTest::newRow("empty quotes") << "[kc]\n" + key + "=\"\"\nx=y" << kCaption << QString();
    QTest::newRow("blanks around names and value")
        << "  [ kc ]\t \r\n \t" + key + " \t= \t" + kUrl + " \t\r\n" << kCaption << url;
    QTest::newRow("caption with blanks") << "[kc]\n" + line << u" \t"_s + kCaption + u' ' << url;
    QTest::newRow("equals sign in value") << "[kc]\n" + key + "=a=b" << kCaption << u"a=b"_s;
    // What follows the closing bracket doesn't matter, so this line still opens the section.
    QTest::newRow("text after section header") << "[kc] ; links\n" + line << kCaption << url;

    QTest::newRow("section [KC]") << "[KC]\n" + line << kCaption << url;
    QTest::newRow("section [Kc]") << "[Kc]\n" + line << kCaption << url;
    // Latin letters in keys match without regard to case, even beside GBK characters. The next
    // rows show why this can't be done byte by byte.
    QTest::newRow("key letter case")
        << "[kc]\n" + gbk(u"vip会员服务"_s) + "=x" << u"VIP会员服务"_s << u"x"_s;
    // 0x81 0x41 and 0x81 0x61 are two characters whose trail bytes read as 'A' and 'a'.
    QTest::newRow("gbk trail byte 'A' is not 'a'")
        << QByteArray("[kc]\n\x81\x41=wrong") << u"\u4E64"_s << QString();
    QTest::newRow("gbk trail byte 'a' is not 'A'")
        << QByteArray("[kc]\n\x81\x61=wrong\n\x81\x41=right") << u"\u4E04"_s << u"right"_s;
    // 0x81 0x5D is one character, not a closing bracket: this line heads no section.
    QTest::newRow("gbk trail byte ']' closes no section")
        << "[kc]\n[\x81\x5D\n" + line << kCaption << url;

    QTest::newRow("repeated key: first wins")
        << "[kc]\n" + key + "=first\n" + key + "=second" << kCaption << u"first"_s;
    QTest::newRow("repeated key: first wins though empty")
        << "[kc]\n" + key + "=\n" + key + "=second" << kCaption << QString();
    QTest::newRow("repeated section: first wins")
        << "[kc]\n" + key + "=first\n[kc]\n" + key + "=second" << kCaption << u"first"_s;
    // Only the first [kc] section is searched. A second one is not a continuation, even where the
    // first lacks the key.
    QTest::newRow("key only in second kc section")
        << "[kc]\nx=y\n[other]\n[kc]\n" + line << kCaption << QString();
    QTest::newRow("key in other section only")
        << "[other]\n" + line + "\n[kc]\nx=y" << kCaption << QString();
    QTest::newRow("key before any section") << line + "\n[kc]\nx=y" << kCaption << QString();
    QTest::newRow("no kc section") << "[kcx]\n" + line + "\n[k]\n" + line << kCaption << QString();
    QTest::newRow("empty file") << QByteArray() << kCaption << QString();
    QTest::newRow("empty value") << "[kc]\n" + key + "=\nx=y" << kCaption << QString();
    QTest::newRow("blank value") << "[kc]\n" + key + "= \t\r\n" << kCaption << QString();
    QTest::newRow("lines without '=' ignored")
        << "[kc]\n" + key + "\n" + key + " " + kUrl + "\n" + line << kCaption << url;
    // Both lines have an empty name once trimmed, yet an empty caption must not match them.
    QTest::newRow("empty caption") << QByteArray("[kc]\n=x\n =y") << QString() << QString();
    // A lossy conversion would turn the emoji into "?" and so match the line "?课程=wrong". A
    // caption that the file's encoding can't hold must find nothing.
    QTest::newRow("caption without gbk form")
        << "[kc]\n?" + gbk(u"课程"_s) + "=wrong" << u"😀课程"_s << QString();
    // A lone surrogate has no UTF-8 form. The two keys are the replacements a converter could put
    // in its place, "?" and the bytes of U+FFFD, and neither may match.
    QTest::newRow("caption without utf-8 form")
        << kBom + "[kc]\n?=wrong\n\xEF\xBF\xBD=wrong" << QString(QChar(0xD800)) << QString();

    QTest::newRow("value of 2047 bytes whole") << "[kc]\n" + key + "=" + a2047 << kCaption << s2047;
    QTest::newRow("value of 2048 bytes cut") << "[kc]\n" + key + "=" + a2048 << kCaption << s2047;
    // Counted with its quotes the value is 2050 bytes. Cutting first would lose the closing quote,
    // and the opening one would then stay in the result.
    QTest::newRow("quotes removed before the cut")
        << "[kc]\n" + key + "=\"" + a2048 + "\"" << kCaption << s2047;
    // 2046 letters and a two-byte character make 2048 bytes. The cut at 2047 would leave half the
    // character, so the value ends after 2046. In the next row 2045 + 2 is exactly 2047: the
    // character stays and the "b" goes.
    QTest::newRow("gbk character at byte 2047 dropped whole")
        << "[kc]\n" + key + "=" + a2046 + gbk(u"课"_s) << kCaption << s2046;
    QTest::newRow("gbk character ending at byte 2047 kept")
        << "[kc]\n" + key + "=" + a2045 + gbk(u"课"_s) + "b" << kCaption << s2045 + u"课"_s;
    // Three bytes after 2045 make 2048, so the character's first two bytes would fit within the
    // cut; they are dropped with the third. In the next row only its first byte would fit.
    QTest::newRow("utf-8 character from byte 2046 dropped whole")
        << kBom + "[kc]\n" + kCaption.toUtf8() + "=" + a2045 + u"课"_s.toUtf8() << kCaption << s2045;
    QTest::newRow("utf-8 character from byte 2047 dropped whole")
        << kBom + "[kc]\n" + kCaption.toUtf8() + "=" + a2046 + u"课"_s.toUtf8() << kCaption << s2046;

    QTest::newRow("invalid bytes in other lines")
        << "\x81\xFF\xFE\n\x81=\x81\n[kc]\n\xFE\x30=junk\n" + line << kCaption << url;
    // 0x30 can't be the second byte of a GBK character, so 0x81 alone becomes U+FFFD and the "0"
    // is kept. The last 0x81 has no second byte and becomes U+FFFD too. The literal is split
    // because "b" would otherwise be read as part of the hex escape.
    QTest::newRow("invalid gbk in value")
        << "[kc]\n" + key + "=a\x81\x30" "b\x81" << kCaption << u"a\uFFFD" "0b\uFFFD"_s;
    QTest::newRow("invalid utf-8 in value")
        << kBom + "[kc]\n" + kCaption.toUtf8() + "=a\xFF" "b" << kCaption << u"a\uFFFDb"_s;
    // The length is given, 3 + 5 + 5 = 13 bytes, because a constructor without it would stop at
    // the first NUL.
    QTest::newRow("NUL bytes in other lines")
        << "[kc]\n" + QByteArray("\0\0\n\0x=y\nz=\0w\n", 13) + line << kCaption << url;
    QTest::newRow("NUL ends value")
        << "[kc]\n" + line + QByteArray("\0tail", 5) << kCaption << url;
    QTest::newRow("NUL at line start hides the line")
        << "[kc]\n" + QByteArray(1, '\0') + line << kCaption << QString();

    QByteArray binary;
    // 64 rounds of every byte value, 16384 bytes in all. They end in 0xFF, not in a line end, so
    // the row adds an LF to put the header at the start of its own line.
    for (int i = 0; i < 64 * 256; ++i)
        binary += char(i);
    QTest::newRow("binary bytes before section") << binary + "\n[kc]\n" + line << kCaption << url;

    // UTF-16 in either byte order, with its byte-order mark: read in 16-bit
    // units, a value cut at 2047 of them.
    for (const auto &variant :
         {std::pair("le", SavedEncoding::Utf16Le), std::pair("be", SavedEncoding::Utf16Be)}) {
        // Named copies: clang 14 lets no lambda capture a structured binding.
        const char *const order = variant.first;
        const SavedEncoding encoding = variant.second;
        // Adds the same case once per byte order, with the order in the row's name so that a
        // failure tells which of the two broke.
        const auto row = [&](const char *name, const QString &text, const QString &caption,
                             const QString &expected) {
            QTest::addRow("utf-16 %s, %s", order, name) << Saved(text, encoding) << caption << expected;
        };
        const QString doc = u"D:/课程/讲义.doc"_s;
        const QString pair = u"\U0001F600"_s;
        row("CRLF", u"[kc]\r\n"_s + kCaption + u'=' + doc + u"\r\nx=y\r\n"_s, kCaption, doc);
        row("no line end after last line", u"[kc]\n"_s + kCaption + u'=' + doc, kCaption, doc);
        row("quotes, blanks and letter case", u" [KC] \nvip会员服务 = \"a b\" \n"_s, u"VIP会员服务"_s, u"a b"_s);
        // U+300A "《", U+4E0A "上", U+0A00 and U+0A0A each hold the byte of an LF.
        row("units holding the byte of an LF", u"[kc]\n上\u0A00《=a\u0A0A\n"_s, u"上\u0A00《"_s, u"a\u0A0A"_s);
        // The NUL is added as a QChar, since it would end the text if it stood inside a literal
        // that is read up to its terminator.
        row("NUL unit ends the value", u"[kc]\nk=ab"_s + QChar(0) + u"cd\n"_s, u"k"_s, u"ab"_s);
        row("lone surrogate", u"[kc]\nk=a"_s + QChar(0xD800) + u"b"_s, u"k"_s, u"a\uFFFDb"_s);
        row("pair beyond the basic plane", u"[kc]\n"_s + pair + u'=' + pair, pair, pair);
        row("value of 2047 units whole", u"[kc]\nk="_s + s2047, u"k"_s, s2047);
        row("value of 2048 units cut", u"[kc]\nk="_s + s2047 + u'a', u"k"_s, s2047);
        row("chinese characters take a unit each", u"[kc]\nk="_s + QString(2048, u'课'), u"k"_s,
            QString(2047, u'课'));
        // The pair takes two units, so 2046 + 2 is 2048 and the cut would keep only its first
        // half. In the next row 2045 + 2 fits exactly, and only the "b" is lost.
        row("pair from unit 2047 dropped whole", u"[kc]\nk="_s + s2046 + pair, u"k"_s, s2046);
        row("pair ending at unit 2047 kept", u"[kc]\nk="_s + s2045 + pair + u'b', u"k"_s, s2045 + pair);
        row("only the byte-order mark", QString(), kCaption, QString());
    }
    const QByteArray utf16 = Saved(u"[kc]\nk=ab"_s, SavedEncoding::Utf16Le);
    // The extra byte is half a unit. It is reported as U+FFFD at the end of the value instead of
    // being silently dropped.
    QTest::newRow("utf-16 le, odd last byte") << utf16 + 'c' << u"k"_s << u"ab\uFFFD"_s;
    // Slicing off two bytes removes the mark. Without it the file is not taken for UTF-16, and the
    // NUL after each ASCII letter keeps the header from being recognised.
    QTest::newRow("utf-16 le without byte-order mark") << utf16.sliced(2) << u"k"_s << QString();
}

void TestCourseLinkFile::readsValue()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, caption);
    QFETCH(QString, expected);

    QVERIFY(WriteFile(linkFile(), content));
    QCOMPARE(ReadCourseLink(linkFile(), caption), expected);
}

// Lets the enum be used as a column type in test data, which is held in QVariant. The macro
// specialises a Qt template, so it has to stand outside any function or namespace.
Q_DECLARE_METATYPE(LinkFileEncodingSniffer::Reason)

// Files in each encoding: the whole file decides, read once, and the value
// comes out in the file's encoding.
void TestCourseLinkFile::tellsEncoding_data()
{
    using Reason = LinkFileEncodingSniffer::Reason;
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Reason>("reason");
    // Counted from 1; 0 in the rows where no line ruled out UTF-8.
    QTest::addColumn<int>("notUtf8Line");

    const QString doc = u"D:/课程/讲义.doc"_s;
    const QByteArray utf8Line = kCaption.toUtf8() + "=" + doc.toUtf8();
    const QByteArray gbkLine = gbk(kCaption) + "=" + gbk(doc);
    // GBK characters whose bytes are valid UTF-8 too: 0xC2 0xB7 0xC2 0xB6
    // read as "·¶".
    const QString lookAlike = u"路露"_s;
    const QByteArray lookAlikeLine = gbk(lookAlike) + "=" + gbk(u"路"_s);

    QTest::newRow("utf-8 without byte-order mark")
        << "[kc]\n" + utf8Line << kCaption << doc << Reason::ValidUtf8 << 0;
    QTest::newRow("utf-8 without byte-order mark, comment and CRLF")
        << "; " + u"课程链接"_s.toUtf8() + "\r\n[kc]\r\n" + utf8Line + "\r\n" << kCaption << doc
        << Reason::ValidUtf8 << 0;
    QTest::newRow("utf-8 without byte-order mark, key again in a later section")
        << "[kc]\n" + utf8Line + "\n[kc]\n" + kCaption.toUtf8() + "=second\n" << kCaption << doc
        << Reason::ValidUtf8 << 0;
    QTest::newRow("utf-8 with byte-order mark")
        << kBom + "[kc]\n" + utf8Line << kCaption << doc << Reason::ByteOrderMark << 0;
    QTest::newRow("byte-order mark wins over invalid bytes")
        << kBom + "[kc]\n" + utf8Line + "\n\xFF=x" << kCaption << doc << Reason::ByteOrderMark << 0;
    QTest::newRow("gbk") << "[kc]\n" + gbkLine << kCaption << doc << Reason::NotUtf8 << 2;
    // The comment line, the header and the look-alike line are all valid UTF-8, so the fourth line
    // is the first to show that the file is GBK.
    QTest::newRow("gbk whose first lines are valid utf-8")
        << "; " + gbk(lookAlike) + "\n[kc]\n" + lookAlikeLine + "\n" + gbkLine << kCaption << doc
        << Reason::NotUtf8 << 4;
    QTest::newRow("gbk key found before the line that is not utf-8")
        << "[kc]\n" + lookAlikeLine + "\n" + gbkLine << lookAlike << u"路"_s << Reason::NotUtf8 << 3;
    QTest::newRow("gbk key's bytes read as utf-8 are not its key")
        << "[kc]\n" + lookAlikeLine + "\n" + gbkLine << QString::fromUtf8(gbk(lookAlike)) << QString()
        << Reason::NotUtf8 << 3;
    // The same look-alike line as above, but with no later line against it. Its bytes are then
    // read as UTF-8, so both key and value come out as other characters than the GBK ones.
    QTest::newRow("gbk look-alike alone is utf-8")
        << "[kc]\n" + lookAlikeLine << QString::fromUtf8(gbk(lookAlike)) << QString::fromUtf8(gbk(u"路"_s))
        << Reason::ValidUtf8 << 0;
    QTest::newRow("utf-16 le") << Saved(u"[kc]\r\n"_s + kCaption + u'=' + doc, SavedEncoding::Utf16Le) << kCaption
                               << doc << Reason::Utf16LittleEndian << 0;
    QTest::newRow("utf-16 be") << Saved(u"[kc]\r\n"_s + kCaption + u'=' + doc, SavedEncoding::Utf16Be) << kCaption
                               << doc << Reason::Utf16BigEndian << 0;
    QTest::newRow("utf-16 of ascii only")
        << Saved(u"[kc]\nabc=x"_s, SavedEncoding::Utf16Le) << u"ABC"_s << u"x"_s << Reason::Utf16LittleEndian << 0;
    QTest::newRow("pure ascii") << QByteArray("[kc]\nabc=http://a.example/\n") << u"ABC"_s
                                << u"http://a.example/"_s << Reason::AsciiOnly << 0;
    QTest::newRow("empty file") << QByteArray() << kCaption << QString() << Reason::AsciiOnly << 0;
    // One invalid byte makes the whole file GBK. The caption is then searched for by its GBK
    // bytes, which the UTF-8 key doesn't match, so the result is empty although the key's own line
    // is sound.
    QTest::newRow("utf-8 key, invalid byte in a later line")
        << "[kc]\n" + utf8Line + "\nx=\xFF" << kCaption << QString() << Reason::NotUtf8 << 3;
    QTest::newRow("utf-8 key, invalid byte in an earlier line")
        << "\xFF\n[kc]\n" + utf8Line << kCaption << QString() << Reason::NotUtf8 << 1;
    // Sequences a lax decoder takes: a NUL written long, a UTF-16 surrogate,
    // a code point past U+10FFFF, a sequence cut by the line end.
    for (const QByteArray &invalid : {QByteArray("\xC0\x80"), QByteArray("\xED\xA0\x80"),
                                      QByteArray("\xF4\x90\x80\x80"), QByteArray("\xE8\xAF")}) {
        // The bytes go into the row's name in hex, because they can't be printed as text.
        QTest::addRow("utf-8 key, invalid %s", invalid.toHex(' ').constData())
            << "[kc]\n" + utf8Line + "\nx=" + invalid + "\n" << kCaption << QString() << Reason::NotUtf8 << 3;
    }
}

void TestCourseLinkFile::tellsEncoding()
{
    using Reason = LinkFileEncodingSniffer::Reason;
    QFETCH(QByteArray, content);
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QFETCH(Reason, reason);
    QFETCH(int, notUtf8Line);

    QVERIFY(WriteFile(linkFile(), content));
    QCOMPARE(ReadCourseLink(linkFile(), caption), expected);

    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Uses the same limit as the lookup, so that the sniffer is given the lines that count there
    // and none past it.
    LineReader lines(buffer, CourseLinkFileLimit);
    LinkFileEncodingSniffer sniffer;
    while (const auto line = lines.next())
        sniffer.take(*line);
    // Asked only after the last line, since a later line can still turn a file that looked like
    // UTF-8 into GBK.
    QCOMPARE(sniffer.reason(), reason);
    QCOMPARE(sniffer.notUtf8Line(), notUtf8Line);
}

void TestCourseLinkFile::notARegularFile_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("missing") << u"missing"_s;
    QTest::newRow("folder") << u"folder"_s;
    QTest::newRow("fifo") << u"fifo"_s;
    QTest::newRow("dangling symlink") << u"dangling symlink"_s;
}

void TestCourseLinkFile::notARegularFile()
{
    QFETCH(QString, kind);

    const QString path = linkFile();
    // The "missing" row matches no branch and leaves the path empty. The assertions return from
    // the test on failure, so the lookup isn't run against a path that was not set up.
    if (kind == u"folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == u"dangling symlink")
        QVERIFY(QFile::link(m_folder->filePath(u"gone"_s), path));

    // A reader that opened the FIFO would block here until the test times out.
    QCOMPARE(ReadCourseLink(path, kCaption), QString());
}

void TestCourseLinkFile::symlinkToFileCounts()
{
    const QString target = m_folder->filePath(u"links.ini"_s);
    QVERIFY(WriteFile(target, "[kc]\n" + gbk(kCaption) + "=" + kUrl));
    QVERIFY(QFile::link(target, linkFile()));

    QCOMPARE(ReadCourseLink(linkFile(), kCaption), QString::fromLatin1(kUrl));
}

void TestCourseLinkFile::editTakesEffectAtNextLookup()
{
    const QByteArray head = "[kc]\n" + gbk(kCaption) + "=http://a.example/";
    QVERIFY(WriteFile(linkFile(), head + "1"));
    QCOMPARE(ReadCourseLink(linkFile(), kCaption), u"http://a.example/1"_s);
    // Taken after the first lookup, so that the file's second version can be given the very time
    // that lookup could have seen.
    const QDateTime modified = QFileInfo(linkFile()).lastModified();

    // Same size and same modification time: only the content tells the edit.
    QVERIFY(WriteFile(linkFile(), head + "2"));
    QFile file(linkFile());
    // Opened for reading and writing so that the new content is kept: opening for writing alone
    // would truncate it. Qt sets the file time only through an open file.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    QCOMPARE(ReadCourseLink(linkFile(), kCaption), u"http://a.example/2"_s);
}

void TestCourseLinkFile::fileCreatedAfterLookupIsRead()
{
    // The first lookup fails; that result must not be remembered once the file exists.
    QCOMPARE(ReadCourseLink(linkFile(), kCaption), QString());
    QVERIFY(WriteFile(linkFile(), "[kc]\n" + gbk(kCaption) + "=" + kUrl));
    QCOMPARE(ReadCourseLink(linkFile(), kCaption), QString::fromLatin1(kUrl));
}

void TestCourseLinkFile::deletedFileGivesEmpty()
{
    QVERIFY(WriteFile(linkFile(), "[kc]\n" + gbk(kCaption) + "=" + kUrl));
    QCOMPARE(ReadCourseLink(linkFile(), kCaption), QString::fromLatin1(kUrl));
    QVERIFY(QFile::remove(linkFile()));
    // The value was found just before, so a lookup that kept it would still return it here.
    QCOMPARE(ReadCourseLink(linkFile(), kCaption), QString());
}

void TestCourseLinkFile::findsKeysThroughoutLargeFile()
{
    const int keyCount = 10000;
    // 64 KiB, or 65536 bytes.
    const qsizetype boundaryStep = 1 << 16;
    const auto caption = [](int i) { return u"第%1讲 课程"_s.arg(i); };
    const auto value = [](int i) {
        // The padding to 100 characters brings the file above a million bytes, so that it crosses
        // many boundaries.
        return u"http://www.course.example/lesson/%1/"_s.arg(i).leftJustified(100, u'x');
    };

    // At every 64 KiB boundary, where reading in blocks could split the file,
    // a line ends with its LF just before the boundary and an empty line's LF
    // lies right on it. Those keys and the last ones are looked up.
    QByteArray content = "[other]\r\nx=y\r\n[kc]\r\n";
    QList<int> probes = {keyCount - 2, keyCount - 1};
    qsizetype nextBoundary = boundaryStep;
    for (int i = 0; i < keyCount; ++i) {
        const QByteArray line = gbk(caption(i)) + " = " + value(i).toLatin1();
        // The number of blanks that would make this line, with its CR and LF, end exactly at the
        // boundary. If 300 bytes are left and the line has 116, room is 300 - 116 - 2 = 182. The
        // blanks come after the value, where the reader trims them.
        const qsizetype room = nextBoundary - content.size() - line.size() - 2;
        // A line with its end takes at most 118 bytes, less than the 256 allowed here, so room
        // can't drop from 256 or more to below zero without a line being padded first. No boundary
        // is passed unaligned.
        if (room >= 0 && room < 256) {
            content += line + QByteArray(room, ' ') + "\r\n\n";
            // The key whose line ends at the boundary and the first key after it.
            probes << i << i + 1;
            nextBoundary += boundaryStep;
        } else {
            content += line + "\r\n";
        }
    }
    QVERIFY(content.size() > 1'000'000);
    // nextBoundary is already one step past the last boundary reached. The byte there must be the
    // empty line's LF, which proves that the padding came out right.
    QCOMPARE(content.at(nextBoundary - boundaryStep), '\n');
    QVERIFY(WriteFile(linkFile(), content));

    for (int i : std::as_const(probes))
        QCOMPARE(ReadCourseLink(linkFile(), caption(i)), value(i));
}

void TestCourseLinkFile::longLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    const QByteArray key = gbk(kCaption);
    // 5 MiB on a single line. The rows that find a key after it need the limit to lie above that
    // size.
    const QByteArray huge(5 << 20, 'x');
    const QString cut(2047, u'x');

    QTest::newRow("value cut") << "[kc]\n" + key + "=" + huge + "\nz=z" << cut;
    QTest::newRow("quoted value cut")
        << "[kc]\n" + key + "=\"" + huge + "\" \t\r\nz=z" << cut;
    // The opening quote has no partner, so it stays and takes one of the 2047 bytes, leaving 2046
    // for the rest. To know this the reader has to look at the end of the line, far beyond the
    // cut.
    QTest::newRow("unclosed quote kept")
        << "[kc]\n" + key + "=\"" + huge + " \r\n" << u'"' + cut.left(2046);
    // The NUL ends the value before the closing quote, so the opening one counts as unclosed.
    QTest::newRow("quote after NUL not seen")
        << "[kc]\n" + key + "=\"" + huge + QByteArray("\0\"", 2) << u'"' + cut.left(2046);
    QTest::newRow("key after long line")
        << "[kc]\nother=" + huge + "\n" + key + "=" + kUrl << QString::fromLatin1(kUrl);
    QTest::newRow("long line without end before section")
        << huge + "\r\n[kc]\n" + key + "=" + kUrl << QString::fromLatin1(kUrl);
    // The 2 MiB of blanks before the value must not use up its 2047 bytes.
    QTest::newRow("value after megabytes of blanks")
        << "[kc]\n" + key + "=" + QByteArray(2 << 20, ' ') + kUrl + gbk(u"课"_s)
        << QString::fromLatin1(kUrl) + u"课"_s;

    // Only lines that end within the limit count, as though the file ended
    // at its last line end before it.
    const QByteArray keyLine = key + "=" + kUrl;
    // Returns exactly size bytes: the head, the filler and one LF. The head leaves [kc] open, so a
    // key line put right after it belongs to that section.
    const auto filledTo = [](qint64 size) {
        const QByteArray head = "[kc]\nz=";
        return head + QByteArray(size - head.size() - 1, 'z') + "\n";
    };
    const qint64 limit = CourseLinkFileLimit;
    // The filler is limit - key line - 1 bytes long, so the key line's LF is the last byte within
    // the limit.
    QTest::newRow("key line ends at the limit")
        << filledTo(limit - keyLine.size() - 1) + keyLine + "\nz=z" << QString::fromLatin1(kUrl);
    // Here the key line itself fills the last byte, and the end of the file takes the place of an
    // LF. The last of the byte rows has the same layout with an LF added: the file is one byte too
    // long and the line no longer counts.
    QTest::newRow("file without last line end ends at the limit")
        << filledTo(limit - keyLine.size()) + keyLine << QString::fromLatin1(kUrl);
    const QByteArray utf8Head = "[kc]\n" + kCaption.toUtf8() + "=" + kUrl + "\n";
    // The 3 stands for "z=" and the LF, so the valid part is exactly as long as the limit and 0xFF
    // is the first byte after it. If that byte were taken into account, the file would be GBK and
    // the key would not be found.
    QTest::newRow("utf-8 file, its invalid byte past the limit")
        << utf8Head + "z=" + QByteArray(limit - utf8Head.size() - 3, 'z') + "\n\xFF" << QString::fromLatin1(kUrl);
    QTest::newRow("key line's end one byte past the limit")
        << filledTo(limit - keyLine.size()) + keyLine + "\n" << QString();

    // In UTF-16, whose line end is a unit of two bytes.
    const QString keyText = kCaption + u'=' + QString::fromLatin1(kUrl);
    // The size is in bytes and includes the mark, which Saved adds later; the rest is halved to
    // get 16-bit units. For a size that leaves an odd remainder the result would be one byte
    // short.
    const auto utf16FilledTo = [](qint64 size) {
        const QString head = u"[kc]\nz="_s;
        return head + QString((size - Utf16MarkSize) / 2 - head.size() - 1, u'z') + u'\n';
    };
    QTest::newRow("utf-16 key line ends at the limit")
        << Saved(utf16FilledTo(limit - 2 * (keyText.size() + 1)) + keyText + u"\nz=z"_s, SavedEncoding::Utf16Le)
        << QString::fromLatin1(kUrl);
    // The key line fills the last unit within the limit, so its LF is wholly outside and the line
    // doesn't count.
    QTest::newRow("utf-16 key line's end one unit past the limit")
        << Saved(utf16FilledTo(limit - 2 * keyText.size()) + keyText + u'\n', SavedEncoding::Utf16Be) << QString();
}

void TestCourseLinkFile::longLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    QVERIFY(WriteFile(linkFile(), content));
    QCOMPARE(ReadCourseLink(linkFile(), kCaption), expected);
}

void TestCourseLinkFile::hugeOrEndlessFile_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("2 GiB sparse file, key at its end") << u"sparse"_s;
    QTest::newRow("symlink to /proc/self/pagemap") << u"pagemap"_s;
}

// Files that claim to be regular but are huge or never end: the reader stops
// at the limit instead of freezing the window for seconds.
void TestCourseLinkFile::hugeOrEndlessFile()
{
    QFETCH(QString, kind);

    const QString path = linkFile();
    if (kind == u"sparse") {
        const QByteArray tail = "\n[kc]\n" + gbk(kCaption) + "=" + kUrl;
        // Local to this block so that it is closed, and its buffered bytes written out, before the
        // lookup opens the same path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Seeking past the end leaves a hole that reads as zeros but takes up almost no disk
        // space. With the tail's size subtracted, the file ends at exactly 2 GiB. The cast is
        // needed because 2 << 30 doesn't fit in a 32-bit int.
        QVERIFY(file.seek((qint64(2) << 30) - tail.size()));
        QCOMPARE(file.write(tail), tail.size());
    } else {
        QVERIFY(QFile::link(u"/proc/self/pagemap"_s, path));
    }

    const qint64 readBefore = bytesReadByProcess();
    // The count may be unavailable and come back as -1, and the difference below would then mean
    // nothing.
    QVERIFY(readBefore >= 0);
    QCOMPARE(ReadCourseLink(path, kCaption), QString());
    // Beyond the limit: the byte that tells the file goes on, and this
    // process's own reading of its count.
    QCOMPARE_LE(bytesReadByProcess() - readBefore, CourseLinkFileLimit + 4096);
}

// Copies made on Windows often name the file KC.DLL. Each entry is made
// beside the program: a name ending in '/' as a folder, any other as a file
// whose value is its own name; the value read tells which file was taken.
void TestCourseLinkFile::lookupReadsFileBesideProgram_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("read");

    QTest::newRow("kc.dll") << QStringList{u"kc.dll"_s} << u"kc.dll"_s;
    QTest::newRow("in capitals") << QStringList{u"KC.DLL"_s} << u"KC.DLL"_s;
    // In name order "Kc.Dll" comes first, as "K" is 0x4B and "k" is 0x6B, so this row passes only
    // if the exact name is tried before that order.
    QTest::newRow("the exact name wins") << QStringList{u"Kc.Dll"_s, u"kc.dll"_s} << u"kc.dll"_s;
    // "KC.DLL" comes before "Kc.dll" because "C" sorts below "c". It is created second, so taking
    // the file made first would fail here.
    QTest::newRow("else the first in name order") << QStringList{u"Kc.dll"_s, u"KC.DLL"_s} << u"KC.DLL"_s;
    QTest::newRow("an exact name that is a folder")
        << QStringList{u"kc.dll/"_s, u"KC.DLL"_s} << u"KC.DLL"_s;
    // Being first in order is not enough: the folder is passed over and the next matching name is
    // taken.
    QTest::newRow("a folder first in name order") << QStringList{u"KC.DLL/"_s, u"kc.DLL"_s} << u"kc.DLL"_s;
    QTest::newRow("only a folder") << QStringList{u"KC.DLL/"_s} << QString();
    QTest::newRow("another name") << QStringList{u"kc.dl"_s} << QString();
}

void TestCourseLinkFile::lookupReadsFileBesideProgram()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, read);

    QDir program(QCoreApplication::applicationDirPath());
    // Set up before anything is created, so that a failed assertion, which returns early, still
    // removes the entries. A kc.dll left beside the program would be found by the rows that
    // follow.
    const auto removeEntries = qScopeGuard([&] {
        for (const QString &entry : std::as_const(entries)) {
            if (entry.endsWith(u'/'))
                program.rmdir(entry);
            else
                program.remove(entry);
        }
    });
    for (const QString &entry : std::as_const(entries)) {
        if (entry.endsWith(u'/'))
            QVERIFY(program.mkdir(entry));
        else
            QVERIFY(WriteFile(program.filePath(entry), "[kc]\n" + gbk(kCaption) + "=" + entry.toLatin1()));
    }

    QCOMPARE(LookupCourseLink(kCaption), read);
}

// No window is needed here, but an application object is, because applicationDirPath() depends on
// it.
QTEST_GUILESS_MAIN(TestCourseLinkFile)
#include "tst_courselinkfile.moc"
