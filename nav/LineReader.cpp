#include "LineReader.h"

#include "Utf16Text.h"

#include <QIODevice>

#include <cstring>
#include <utility>

LineReader::LineReader(QIODevice &device, qint64 limit, qsizetype blockSize)
    : m_device(device), m_limit(limit), m_blockSize(blockSize)
{
}

std::optional<QByteArrayView> LineReader::next()
{
    if (!m_started)
        readStart();
    if (m_failed)
        return std::nullopt;
    const qsizetype unitSize = m_utf16 ? 2 : 1;
    qsizetype searchFrom = m_lineStart;
    for (;;) {
        const qsizetype end = lineEnd(searchFrom);
        if (end >= 0) {
            const qsizetype start = std::exchange(m_lineStart, end + unitSize);
            return QByteArrayView(m_buffer).sliced(start, end - start);
        }
        const qsizetype kept = m_buffer.size() - m_lineStart;
        if (m_lineStart > 0) {
            std::memmove(m_buffer.data(), m_buffer.constData() + m_lineStart, kept);
            m_buffer.truncate(kept);
            m_lineStart = 0;
        }
        // A unit whose second byte is still to come is searched again.
        searchFrom = kept - kept % unitSize;
        if (!readBlock())
            break;
    }
    if (m_failed || m_pastLimit || m_buffer.isEmpty())
        return std::nullopt;
    m_lineStart = m_buffer.size();
    return QByteArrayView(m_buffer);
}

// Reads until the text's first two bytes tell whether it is UTF-16.
void LineReader::readStart()
{
    m_started = true;
    while (m_buffer.size() < Utf16MarkSize && readBlock()) {
    }
    m_utf16 = Utf16MarkOrder(m_buffer);
}

// Where the first line end at or after `from` lies; -1 for none. The buffer
// starts at a line's start, so a unit's place is an even offset in it.
qsizetype LineReader::lineEnd(qsizetype from) const
{
    const QByteArrayView text(m_buffer);
    if (!m_utf16)
        return text.indexOf('\n', from);
    // Where the LF's byte 0x0A lies in its unit; the other byte is 0.
    const qsizetype low = *m_utf16 == QSysInfo::LittleEndian ? 0 : 1;
    for (qsizetype at = text.indexOf('\n', from + low); at >= 0; at = text.indexOf('\n', at + 1)) {
        const qsizetype unit = at - low;
        if (unit % 2 == 0 && unit + 1 < text.size() && text[unit + 1 - low] == '\0')
            return unit;
    }
    return -1;
}

// Asks for one byte beyond the limit, which tells a text that ends at the
// limit from one that goes on; that byte is never handed out.
bool LineReader::readBlock()
{
    if (m_pastLimit)
        return false;
    const qint64 wanted = qMin<qint64>(m_blockSize, m_limit + 1 - m_read);
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + wanted);
    const qint64 got = m_device.read(m_buffer.data() + kept, wanted);
    m_failed = got < 0;
    qint64 added = qMax<qint64>(got, 0);
    m_read += added;
    if (m_read > m_limit) {
        m_pastLimit = true;
        added -= m_read - m_limit;
    }
    m_buffer.truncate(kept + added);
    return added > 0;
}
