/*
 * Converts UTF-16 bytes to UTF-8 in one pass over a buffer sized beforehand for the worst case.
 * Utf16MarkOrder reads the byte order from the mark and Utf16ToUtf8 takes that order as given. The
 * conversion skips no mark, so one left in `units` comes out as U+FEFF.
 */
#include "Utf16Text.h"

#include <QChar>

namespace {

char *AppendUtf8(char *out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

std::optional<QSysInfo::Endian> Utf16MarkOrder(QByteArrayView text)
{
    if (text.startsWith("\xFF\xFE"))
        return QSysInfo::LittleEndian;
    if (text.startsWith("\xFE\xFF"))
        return QSysInfo::BigEndian;
    return std::nullopt;
}

void Utf16ToUtf8(QByteArrayView units, QSysInfo::Endian order, QByteArray &utf8)
{
    const qsizetype count = units.size() / 2;
    // Offset of the low byte within a unit: 0x0041 is stored as 41 00 in little-endian (offset 0)
    // and as 00 41 in big-endian (offset 1).
    const qsizetype low = order == QSysInfo::LittleEndian ? 0 : 1;
    const auto unit = [&](qsizetype i) -> char16_t {
        return char16_t(uchar(units[2 * i + low]) | uchar(units[2 * i + 1 - low]) << 8);
    };
    // A unit takes at most three bytes, a pair of them four, the odd byte three.
    utf8.resize(count * 3 + 3);
    char *out = utf8.data();
    for (qsizetype i = 0; i < count; ++i) {
        char32_t c = unit(i);
        // The bound is tested before the next unit is read, and ++i consumes the low half: D83D
        // DE00 gives U+1F600, four bytes.
        if (QChar::isHighSurrogate(c) && i + 1 < count && QChar::isLowSurrogate(unit(i + 1)))
            c = QChar::surrogateToUcs4(char16_t(c), unit(++i));
        else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        out = AppendUtf8(out, c);
    }
    if (units.size() % 2 != 0)
        out = AppendUtf8(out, QChar::ReplacementCharacter);
    // Drops the unused tail of the worst-case size. `out` points into the buffer of `utf8`, so
    // nothing may resize it between data() and here.
    utf8.truncate(out - utf8.constData());
}
