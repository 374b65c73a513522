#pragma once

#include "LinkFileSyntax.h"

#include <QByteArray>
#include <QByteArrayView>

// Tells the encoding of a course link file from its lines, once per file.
// A file that starts with a UTF-16 byte-order mark is UTF-16, as Windows'
// profile reader takes it (LineReader has split it in 16-bit units). A file
// that starts with the UTF-8 byte-order mark is UTF-8. So is one without it
// whose bytes are all valid UTF-8 and hold at least one non-ASCII byte: what
// editors write today. Every other file is GBK, the code page the original
// Windows program read: no run of GBK Chinese is valid UTF-8 for long, so
// one invalid byte anywhere settles it.
class LinkFileEncodingSniffer final
{
public:
    enum class Reason {
        ByteOrderMark,     // UTF-8: the file starts with the byte-order mark
        ValidUtf8,         // UTF-8: valid UTF-8 with non-ASCII bytes, no mark
        AsciiOnly,         // GBK: nothing but ASCII (and so the same either way)
        NotUtf8,           // GBK: a byte sequence that is not UTF-8
        Utf16LittleEndian, // UTF-16: the file starts with the mark FF FE
        Utf16BigEndian,    // UTF-16: the file starts with the mark FE FF
    };

    // Takes the file's lines in order and hands each back as the grammar
    // reads it: the first without its byte-order mark, and a UTF-16 file's
    // lines in UTF-8, in memory of the sniffer's that the next call reuses.
    // Once settled it only counts them (and turns UTF-16 into UTF-8).
    QByteArrayView take(QByteArrayView line)
    {
        if (++m_lines > 1 && isSettled())
            return isUtf16() ? toUtf8(line) : line;
        return sniff(line);
    }

    // Whether no later line can change the answer.
    bool isSettled() const
    {
        return m_reason == Reason::ByteOrderMark || m_reason == Reason::NotUtf8 || isUtf16();
    }
    // Whether the lines so far leave each encoding possible.
    bool mayBeUtf8() const { return m_reason != Reason::NotUtf8 && !isUtf16(); }
    bool mayBeGbk() const { return m_reason != Reason::ByteOrderMark && !isUtf16(); }
    bool mayBeUtf16() const { return m_lines == 0 || isUtf16(); }

    // The answer for the lines taken so far.
    LinkFileEncoding encoding() const
    {
        if (isUtf16())
            return LinkFileEncoding::Utf16;
        return m_reason == Reason::ByteOrderMark || m_reason == Reason::ValidUtf8 ? LinkFileEncoding::Utf8
                                                                                   : LinkFileEncoding::Gbk;
    }
    Reason reason() const { return m_reason; }
    // The line, counted from 1, that is not UTF-8; 0 for the other reasons.
    qsizetype notUtf8Line() const { return m_notUtf8Line; }

private:
    bool isUtf16() const { return m_reason == Reason::Utf16LittleEndian || m_reason == Reason::Utf16BigEndian; }
    QByteArrayView sniff(QByteArrayView line);
    QByteArrayView toUtf8(QByteArrayView line);

    Reason m_reason = Reason::AsciiOnly;
    qsizetype m_lines = 0;
    qsizetype m_notUtf8Line = 0;
    QByteArray m_utf8Line;
};
