#include "SwfMovie.h"

#include <QtEndian>

namespace {

// Bits written from the most significant end, as the format packs them.
class BitWriter final
{
public:
    void write(quint32 value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit) {
            if (m_used % 8 == 0)
                m_bytes.append('\0');
            if ((value >> bit) & 1U)
                m_bytes.back() = char(m_bytes.back() | (0x80 >> (m_used % 8)));
            ++m_used;
        }
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    int m_used = 0;
};

QByteArray Le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A tag short enough for the short header: code and length in one word.
QByteArray Tag(quint16 code, const QByteArray &body)
{
    return Le16(quint16(code << 6 | body.size())) + body;
}

} // namespace

QByteArray SwfMovie(QColor background, QSize size)
{
    constexpr int TwipsPerPixel = 20;
    constexpr int RectBits = 16;
    BitWriter stage;
    stage.write(RectBits, 5);
    for (const int edge : {0, size.width() * TwipsPerPixel, 0, size.height() * TwipsPerPixel})
        stage.write(quint32(edge), RectBits);

    constexpr quint16 ShowFrame = 1;
    constexpr quint16 SetBackgroundColor = 9;
    QByteArray colour;
    for (const int channel : {background.red(), background.green(), background.blue()})
        colour.append(char(channel));
    const QByteArray body = stage.bytes() + Le16(12 << 8) /* 12 frames a second */ + Le16(1) /* frames */
        + Tag(SetBackgroundColor, colour) + Tag(ShowFrame, {}) + Tag(0, {}) /* end */;

    QByteArray length(4, '\0');
    qToLittleEndian(quint32(8 + body.size()), length.data());
    return QByteArray("FWS") + char(6) /* version */ + length + body;
}
