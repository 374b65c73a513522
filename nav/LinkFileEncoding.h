#pragma once

#include "LinkFileSyntax.h"

#include <QByteArrayView>

// Tells the encoding of a course link file from its lines, once per file.
// A file that starts with the UTF-8 byte-order mark is UTF-8. So is one
// without it whose bytes are all valid UTF-8 and hold at least one
// non-ASCII byte: what editors write today. Every other file is GBK, the
// code page the original Windows program read: no run of GBK Chinese is
// valid UTF-8 for long, so one invalid byte anywhere settles it.
class LinkFileEncodingSniffer final
{
public:
    enum class Reason {
        ByteOrderMark, // UTF-8: the file starts with the byte-order mark
        ValidUtf8,     // UTF-8: valid UTF-8 with non-ASCII bytes, no mark
        AsciiOnly,     // GBK: nothing but ASCII (and so the same either way)
        NotUtf8,       // GBK: a byte sequence that is not UTF-8
    };

    // Takes the file's lines in order and hands each back, the first
    // without its byte-order mark. Once settled it only counts them.
    QByteArrayView take(QByteArrayView line)
    {
        return ++m_lines > 1 && isSettled() ? line : sniff(line);
    }

    // Whether no later line can change the answer.
    bool isSettled() const { return m_reason == Reason::ByteOrderMark || m_reason == Reason::NotUtf8; }
    // Whether the lines so far leave each encoding possible.
    bool mayBeUtf8() const { return m_reason != Reason::NotUtf8; }
    bool mayBeGbk() const { return m_reason != Reason::ByteOrderMark; }

    // The answer for the lines taken so far.
    LinkFileEncoding encoding() const
    {
        return m_reason == Reason::ByteOrderMark || m_reason == Reason::ValidUtf8 ? LinkFileEncoding::Utf8
                                                                                   : LinkFileEncoding::Gbk;
    }
    Reason reason() const { return m_reason; }
    // The line, counted from 1, that is not UTF-8; 0 for the other reasons.
    qsizetype notUtf8Line() const { return m_notUtf8Line; }

private:
    QByteArrayView sniff(QByteArrayView line);

    Reason m_reason = Reason::AsciiOnly;
    qsizetype m_lines = 0;
    qsizetype m_notUtf8Line = 0;
};
