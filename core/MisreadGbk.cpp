#include "MisreadGbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// The characters of Windows-1252's bytes 0x80 to 0x9F, as the player reads
// them (the bytes that the code page leaves out read as the same code).
constexpr std::array<char16_t, 32> Western80 = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
    0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178};

std::optional<QByteArray> Windows1252(QStringView text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        if (c.unicode() < 0x80 || (c.unicode() >= 0xa0 && c.unicode() <= 0xff)) {
            bytes += char(c.unicode());
            continue;
        }
        const auto found = std::find(Western80.begin(), Western80.end(), c.unicode());
        if (found == Western80.end())
            return std::nullopt;
        bytes += char(0x80 + (found - Western80.begin()));
    }
    return bytes;
}

// The bytes' GBK reading where they are GBK whole; the decoder replaces
// what is not, which does not encode back to the same bytes.
std::optional<QString> Gbk(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid())
        return std::nullopt;
    const QString text = decoder.decode(bytes);
    if (QByteArray(encoder.encode(text)) != bytes)
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> GbkReadAsWindows1252(QStringView path)
{
    bool changed = false;
    QStringList names;
    for (const QStringView name : path.split(u'/')) {
        const std::optional<QByteArray> bytes = Windows1252(name);
        const bool wide = bytes && std::any_of(bytes->begin(), bytes->end(), [](char b) { return b & 0x80; });
        const std::optional<QString> read = wide ? Gbk(*bytes) : std::nullopt;
        names.append(read ? *read : name.toString());
        changed = changed || read;
    }
    if (!changed)
        return std::nullopt;
    return names.join(u'/');
}
