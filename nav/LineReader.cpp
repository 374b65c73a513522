#include "LineReader.h"

#include <QIODevice>

#include <cstring>
#include <utility>

LineReader::LineReader(QIODevice &device, qint64 limit, qsizetype blockSize)
    : m_device(device), m_limit(limit), m_blockSize(blockSize)
{
}

std::optional<QByteArrayView> LineReader::next()
{
    if (m_failed)
        return std::nullopt;
    qsizetype searchFrom = m_lineStart;
    for (;;) {
        const qsizetype end = QByteArrayView(m_buffer).indexOf('\n', searchFrom);
        if (end >= 0) {
            const qsizetype start = std::exchange(m_lineStart, end + 1);
            return QByteArrayView(m_buffer).sliced(start, end - start);
        }
        const qsizetype kept = m_buffer.size() - m_lineStart;
        if (m_lineStart > 0) {
            std::memmove(m_buffer.data(), m_buffer.constData() + m_lineStart, kept);
            m_buffer.truncate(kept);
            m_lineStart = 0;
        }
        searchFrom = kept;
        if (!readBlock())
            break;
    }
    if (m_failed || m_pastLimit || m_buffer.isEmpty())
        return std::nullopt;
    m_lineStart = m_buffer.size();
    return QByteArrayView(m_buffer);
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
