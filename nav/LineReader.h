#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSysInfo>

#include <optional>

class QIODevice;

// Hands out the lines of a text without their LF, reading it in blocks and no
// more than `limit` bytes of it: a line counts only when it ends within the
// limit, the last one without an LF only when the text ends there too, as
// though the text ended at the last LF before the limit. So a huge file, or a
// file that never ends, is read no further, and memory stays below the limit
// and a block.
//
// A text that starts with a UTF-16 byte-order mark is taken in 16-bit units
// in the mark's byte order: its line end is the unit LF, and a byte of an LF
// inside another unit (U+300A "《" holds one) ends nothing. Its lines are
// handed out as they are, in UTF-16, the first with its mark.
class LineReader final
{
public:
    LineReader(QIODevice &device, qint64 limit, qsizetype blockSize = 1 << 20);

    // The view stays valid until the next call. After a read error there are
    // no more lines, not even the part of one read before it.
    std::optional<QByteArrayView> next();

    // Once next() has no more lines: whether a read failed, and whether the
    // text went on beyond the limit.
    bool failed() const { return m_failed; }
    bool stoppedAtLimit() const { return m_pastLimit; }

private:
    void readStart();
    qsizetype lineEnd(qsizetype from) const;
    bool readBlock();

    QIODevice &m_device;
    const qint64 m_limit;
    const qsizetype m_blockSize;
    QByteArray m_buffer;
    qsizetype m_lineStart = 0;
    qint64 m_read = 0;
    bool m_started = false;
    // The byte order of a text in UTF-16; none for a text in bytes.
    std::optional<QSysInfo::Endian> m_utf16;
    bool m_pastLimit = false;
    bool m_failed = false;
};
