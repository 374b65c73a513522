/*
 * Settles the encoding line by line: a mark in the first line decides at once; otherwise the first
 * non-ASCII line makes it ValidUtf8, and the first invalid one NotUtf8 for good.
 */
#include "LinkFileEncoding.h"

#include "Utf16Text.h"

#include <algorithm>

namespace {

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

bool IsAscii(QByteArrayView line)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass without the cast.
    return std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

QByteArrayView LinkFileEncodingSniffer::sniff(QByteArrayView line)
{
    if (m_lines == 1) {
        if (const auto order = Utf16MarkOrder(line)) {
            // Set before toUtf8 runs, which takes the byte order from it.
            m_reason = *order == QSysInfo::LittleEndian ? Reason::Utf16LittleEndian : Reason::Utf16BigEndian;
            return toUtf8(line.sliced(Utf16MarkSize));
        }
        if (line.startsWith(kUtf8Bom)) {
            m_reason = Reason::ByteOrderMark;
            return line.sliced(kUtf8Bom.size());
        }
    }
    // An LF never lies inside a UTF-8 sequence, so the file is valid UTF-8
    // exactly when each of its lines is.
    if (m_reason == Reason::AsciiOnly && IsAscii(line))
        return line;
    // An ASCII line after a ValidUtf8 one comes here too and leaves the reason unchanged.
    if (line.isValidUtf8()) {
        m_reason = Reason::ValidUtf8;
    } else {
        m_reason = Reason::NotUtf8;
        m_notUtf8Line = m_lines;
    }
    return line;
}

QByteArrayView LinkFileEncodingSniffer::toUtf8(QByteArrayView line)
{
    Utf16ToUtf8(line, m_reason == Reason::Utf16LittleEndian ? QSysInfo::LittleEndian : QSysInfo::BigEndian,
                m_utf8Line);
    return m_utf8Line;
}
