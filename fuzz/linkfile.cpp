// Feeds the course link file reader any text and checks what it gives back
// for a caption with and one without ASCII letters: a value never holds a NUL
// or a line end, never takes more than 2047 bytes in the text's encoding,
// never ends in half a character, and does not depend on the size of the
// blocks the text is read in. A text is UTF-8 when it starts with the
// byte-order mark, or when the part the reader reads is valid UTF-8 with a
// non-ASCII byte; then the value is the one read from the text with the mark
// put before it. fuzz/run builds and runs it.
#include "CourseLinkFile.h"
#include "GbkText.h"
#include "LineReader.h"

#include <QBuffer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The reader's sizes made small, so that inputs of a few kilobytes reach
// every path: lines across blocks, values past 2047 bytes, text past the limit.
constexpr qint64 kLimit = 4096;
constexpr qsizetype kBlockSize = 64;
// A byte at a time, and the whole text in one block.
constexpr qsizetype kOtherBlockSizes[] = {1, kLimit + 1};
constexpr qsizetype kMaxValueBytes = 2047;

[[noreturn]] void fail(const char *what, const QString &value)
{
    std::fprintf(stderr, "fuzz_linkfile: %s: %lld characters, ending \"%s\"\n", what,
                 static_cast<long long>(value.size()), value.right(40).toUtf8().constData());
    std::abort();
}

// The fewest bytes `value` can have taken in the text: each U+FFFD stands
// for at least one byte that was not a valid character.
qsizetype EncodedSize(const QString &value, bool utf8)
{
    QString decoded = value;
    decoded.remove(QChar::ReplacementCharacter);
    const qsizetype replaced = value.size() - decoded.size();
    if (utf8)
        return decoded.toUtf8().size() + replaced;
    const std::optional<QByteArray> gbk = ToGbk(decoded);
    if (!gbk)
        fail("a character without a GBK form in a value of GBK text", value);
    return gbk->size() + replaced;
}

QString Lookup(const QByteArray &text, const QString &caption, qsizetype blockSize, qint64 limit = kLimit)
{
    QBuffer device;
    device.setData(text);
    device.open(QIODevice::ReadOnly);
    LineReader lines(device, limit, blockSize);
    return ReadCourseLink(lines, caption);
}

// The part of the text the reader reads: up to the last line end within
// the limit, or all of a text no longer than the limit.
QByteArrayView ReadPart(QByteArrayView text)
{
    if (text.size() <= kLimit)
        return text;
    return text.first(text.first(kLimit).lastIndexOf('\n') + 1);
}

bool HasNonAscii(QByteArrayView text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return uchar(c) >= 0x80; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray bom = "\xEF\xBB\xBF";
    const bool marked = text.startsWith(bom);
    const QByteArrayView read = ReadPart(text);
    const bool unmarkedUtf8 = !marked && read.isValidUtf8() && HasNonAscii(read);
    const bool utf8 = marked || unmarkedUtf8;
    // Text without invalid bytes decodes without U+FFFD, so in a value read
    // from it U+FFFD can only be half a character left by the cut.
    const QByteArrayView body = QByteArrayView(text).sliced(marked ? 3 : 0);
    const bool valid = !(utf8 ? QString::fromUtf8(body) : FromGbk(body)).contains(QChar::ReplacementCharacter);

    for (const QString &caption : {u"《证券交易》网授精讲班"_s, u"VIP会员服务"_s}) {
        const QString value = Lookup(text, caption, kBlockSize);
        if (value.contains(QChar(u'\0')) || value.contains(u'\n'))
            fail("a NUL or line end in a value", value);
        if (EncodedSize(value, utf8) > kMaxValueBytes)
            fail("a value of more than 2047 bytes", value);
        if (valid && value.contains(QChar::ReplacementCharacter))
            fail("half a character in a value of valid text", value);
        for (qsizetype blockSize : kOtherBlockSizes) {
            if (Lookup(text, caption, blockSize) != value)
                fail("a value that changes with the block size", value);
        }
        if (unmarkedUtf8 && Lookup(bom + text, caption, kBlockSize, kLimit + bom.size()) != value)
            fail("a value of UTF-8 text that changes with a byte-order mark", value);
    }
    return 0;
}
