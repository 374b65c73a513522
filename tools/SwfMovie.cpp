/*
 * Builds a whole SWF movie in memory as one byte array. The small helpers turn numbers and texts
 * into little-endian fields and zero-ended strings, wrap them into tags and actions, and hand the
 * pieces back by value, so nothing is shared between calls. SwfMovie writes the tags frame by
 * frame and puts the header on last, because the header holds the length of all that follows it.
 */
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
            // A fresh zero byte starts at every eighth bit, so bits never written in the last byte
            // stay 0 and pad it.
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

QByteArray Le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Code and length in one word, or the long length after it.
QByteArray Tag(quint16 code, const QByteArray &body)
{
    constexpr int LongLength = 0x3f;
    // The low six bits hold lengths up to 62, and 63 says that a 32-bit length follows. Code 9
    // with 3 bytes gives 9 << 6 | 3 = 0x243, written as 43 02.
    if (body.size() < LongLength)
        return Le16(quint16(code << 6 | body.size())) + body;
    return Le16(quint16(code << 6 | LongLength)) + Le32(quint32(body.size())) + body;
}

QByteArray Text(const QString &text)
{
    return text.toUtf8() + '\0';
}

// An action with its length, as every action of code 0x80 and above has.
QByteArray Action(quint8 code, const QByteArray &body)
{
    return char(code) + Le16(quint16(body.size())) + body;
}

QByteArray FrameActions(const SwfFrame &frame, bool stops)
{
    constexpr quint8 Push = 0x96, SetVariable = 0x1d, GetUrl = 0x83, Stop = 0x07;
    constexpr char PushedText = 0, PushedInteger = 7;
    QByteArray actions;
    // SetVariable takes the value from the top of the stack and the name from below it, so the
    // name is pushed first.
    for (const auto &[name, value] : frame.variables)
        actions += Action(Push, PushedText + Text(name) + PushedInteger + Le32(quint32(value))) + char(SetVariable);
    for (const auto &[address, target] : frame.requests)
        actions += Action(GetUrl, Text(address) + Text(target));
    actions += frame.script;
    if (stops)
        actions += char(Stop);
    // A zero byte ends the action list. A frame with nothing to do stays empty, so that the caller
    // writes no DoAction tag for it.
    return actions.isEmpty() ? actions : actions + '\0';
}

} // namespace

QByteArray SwfMovie(QColor background, QSize size, const QList<SwfFrame> &frames, int version)
{
    constexpr int TwipsPerPixel = 20;
    constexpr int RectBits = 16;
    BitWriter stage;
    stage.write(RectBits, 5);
    // The order is left, right, top, bottom, in twips: a width of 176 pixels becomes 3520. The
    // fields are signed, so 16 bits reach 32767 twips, or 1638 pixels. With the 5 bits before them
    // they make 69 bits, padded to 9 bytes.
    for (const int edge : {0, size.width() * TwipsPerPixel, 0, size.height() * TwipsPerPixel})
        stage.write(quint32(edge), RectBits);

    constexpr quint16 ShowFrame = 1, SetBackgroundColor = 9, DoAction = 12, FrameLabel = 43;
    QByteArray colour;
    for (const int channel : {background.red(), background.green(), background.blue()})
        colour.append(char(channel));
    QByteArray tags = Tag(SetBackgroundColor, colour);
    for (const SwfFrame &frame : frames) {
        if (!frame.label.isEmpty())
            tags += Tag(FrameLabel, Text(frame.label));
        if (const QByteArray actions = FrameActions(frame, frames.size() > 1); !actions.isEmpty())
            tags += Tag(DoAction, actions);
        // ShowFrame closes the frame, so its label and actions must come before it.
        tags += Tag(ShowFrame, {});
    }
    const QByteArray body = stage.bytes() + Le16(12 << 8) /* 12 frames a second */ + Le16(quint16(frames.size()))
        + tags + Tag(0, {}) /* end */;
    // The length counts the header too: 3 bytes of signature, 1 of version and 4 of the length
    // itself.
    return QByteArray("FWS") + char(version) + Le32(quint32(8 + body.size())) + body;
}
