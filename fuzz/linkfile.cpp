// Feeds the course link file reader any text and checks what it gives back
// for a caption with and one without ASCII letters: a value never holds a NUL
// or a line end, never takes more than 2047 bytes in the text's encoding (2047
// units in UTF-16), never ends in half a character, and does not depend on
// the size of the blocks the text is read in. A text that starts with a
// UTF-16 byte-order mark is UTF-16, and gives the same value in the other
// byte order. A text is UTF-8 when it starts with the UTF-8 byte-order mark,
// or when the part the reader reads is valid UTF-8 with a non-ASCII byte;
// then the value is the one read from the text with the mark put before it.
// fuzz/run builds and runs it.
#include "CourseLinkFile.h"
#include "GbkText.h"
#include "LineReader.h"
#include "Utf16Text.h"

#include <QBuffer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The reader's sizes made small, so that inputs of a few kilobytes reach
// every path: lines across blocks, values past 2047 bytes, text past the limit.
constexpr qint64 kLimit = 4096;
constexpr qsizetype kBlockSize = 64;
// A byte at a time (every UTF-16 unit then lies across two blocks), and the
// whole text in one block.
constexpr qsizetype kOtherBlockSizes[] = {1, kLimit + 1};
constexpr qsizetype kMaxValueSize = 2047;

enum class Encoding { Gbk, Utf8, Utf16 };

[[noreturn]] void fail(const char *what, const QString &value)
{
    std::fprintf(stderr, "fuzz_linkfile: %s: %lld characters, ending \"%s\"\n", what,
                 static_cast<long long>(value.size()), value.right(40).toUtf8().constData());
    std::abort();
}

// The fewest bytes, or UTF-16 units, `value` can have taken in the text: each
// U+FFFD stands for at least one that was not a valid character.
qsizetype EncodedSize(const QString &value, Encoding encoding)
{
    if (encoding == Encoding::Utf16)
        return value.size();
    QString decoded = value;
    decoded.remove(QChar::ReplacementCharacter);
    const qsizetype replaced = value.size() - decoded.size();
    if (encoding == Encoding::Utf8)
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

// The part of a text in bytes that the reader reads: up to the last line end
// within the limit, or all of a text no longer than the limit.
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

// Whether UTF-16 in `order` decodes without U+FFFD: whole units, each
// surrogate in a pair, and no U+FFFD of its own.
bool DecodesWhole(QByteArrayView bytes, QSysInfo::Endian order)
{
    if (bytes.size() % 2 != 0)
        return false;
    const qsizetype high = order == QSysInfo::BigEndian ? 0 : 1;
    const qsizetype count = bytes.size() / 2;
    const auto unit = [&](qsizetype i) {
        return char16_t(uchar(bytes[2 * i + high]) << 8 | uchar(bytes[2 * i + 1 - high]));
    };
    for (qsizetype i = 0; i < count; ++i) {
        if (QChar::isHighSurrogate(unit(i)) && i + 1 < count && QChar::isLowSurrogate(unit(i + 1)))
            ++i;
        else if (QChar::isSurrogate(unit(i)) || unit(i) == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

// The text with the bytes of each pair swapped: UTF-16 in the other order.
QByteArray Swapped(QByteArray text)
{
    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
        std::swap(text[i], text[i + 1]);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray bom = "\xEF\xBB\xBF";
    const std::optional<QSysInfo::Endian> utf16 = Utf16MarkOrder(text);
    const bool marked = text.startsWith(bom);
    const QByteArrayView read = ReadPart(text);
    const bool unmarkedUtf8 = !utf16 && !marked && read.isValidUtf8() && HasNonAscii(read);
    const Encoding encoding = utf16 ? Encoding::Utf16 : marked || unmarkedUtf8 ? Encoding::Utf8 : Encoding::Gbk;
    // Text without invalid bytes decodes without U+FFFD, so in a value read
    // from it U+FFFD can only be half a character left by the cut.
    bool valid = false;
    if (utf16) {
        valid = DecodesWhole(QByteArrayView(text).sliced(Utf16MarkSize), *utf16);
    } else {
        const QByteArrayView body = QByteArrayView(text).sliced(marked ? bom.size() : 0);
        valid = !(encoding == Encoding::Utf8 ? QString::fromUtf8(body) : FromGbk(body))
                     .contains(QChar::ReplacementCharacter);
    }

    for (const QString &caption : {u"《证券交易》网授精讲班"_s, u"VIP会员服务"_s}) {
        const QString value = Lookup(text, caption, kBlockSize);
        if (value.contains(QChar(u'\0')) || value.contains(u'\n'))
            fail("a NUL or line end in a value", value);
        if (EncodedSize(value, encoding) > kMaxValueSize)
            fail("a value of more than 2047 bytes or units", value);
        if (valid && value.contains(QChar::ReplacementCharacter))
            fail("half a character in a value of valid text", value);
        for (qsizetype blockSize : kOtherBlockSizes) {
            if (Lookup(text, caption, blockSize) != value)
                fail("a value that changes with the block size", value);
        }
        if (unmarkedUtf8 && Lookup(bom + text, caption, kBlockSize, kLimit + bom.size()) != value)
            fail("a value of UTF-8 text that changes with a byte-order mark", value);
        if (utf16 && Lookup(Swapped(text), caption, kBlockSize) != value)
            fail("a value of UTF-16 text that changes with the byte order", value);
    }
    return 0;
}
