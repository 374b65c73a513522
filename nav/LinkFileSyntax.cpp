#include "LinkFileSyntax.h"

#include "GbkText.h"

#include <QStringEncoder>

#include <algorithm>

namespace {

// The CR of a CRLF line end is trimmed along with the blanks.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

QByteArrayView TrimmedEnd(QByteArrayView text)
{
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

QByteArrayView TrimmedStart(QByteArrayView text)
{
    while (!text.isEmpty() && IsBlank(text.front()))
        text = text.sliced(1);
    return text;
}

QByteArrayView Trimmed(QByteArrayView text)
{
    return TrimmedEnd(TrimmedStart(text));
}

// A GBK trail byte may look like ASCII; scans step over whole characters.
// UTF-8 needs no stepping: its multi-byte sequences hold no ASCII bytes.
qsizetype CharLength(char first, LinkFileEncoding encoding)
{
    return encoding == LinkFileEncoding::Gbk && IsGbkLeadByte(first) ? 2 : 1;
}

// The bytes of the UTF-8 sequence that starts with `lead`, and the UTF-16
// units of its character: two for one beyond the basic plane.
qsizetype Utf8Length(char lead)
{
    const auto b = uchar(lead);
    return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

qsizetype Utf16Units(char lead)
{
    return Utf8Length(lead) == 4 ? 2 : 1;
}

char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether byte `at` is the second byte of a double-byte character.
bool IsTrailByte(QByteArrayView text, qsizetype at, LinkFileEncoding encoding)
{
    qsizetype i = 0;
    while (i < at)
        i += CharLength(text[i], encoding);
    return i > at;
}

// The name of a "[name]" line; none for other lines, one without ']' included.
std::optional<QByteArrayView> SectionName(QByteArrayView line, LinkFileEncoding encoding)
{
    if (!line.startsWith('['))
        return std::nullopt;
    for (qsizetype i = 1; i < line.size(); i += CharLength(line[i], encoding)) {
        if (line[i] == ']')
            return Trimmed(line.sliced(1, i - 1));
    }
    return std::nullopt;
}

QByteArrayView Unquoted(QByteArrayView value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

QByteArrayView UpToNul(QByteArrayView line)
{
    const qsizetype nul = line.indexOf('\0');
    return nul >= 0 ? line.first(nul) : line;
}

} // namespace

LinkFileLine ParseLinkFileLine(QByteArrayView line, LinkFileEncoding encoding)
{
    const QByteArrayView text = TrimmedStart(UpToNul(line));
    if (const auto section = SectionName(text, encoding))
        return {LinkFileLine::Kind::Section, *section, {}};
    // '=' is never a GBK trail byte, so a plain search finds the first one.
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return {};
    return {LinkFileLine::Kind::Entry, TrimmedEnd(text.first(equals)), text.sliced(equals + 1)};
}

QByteArrayView LinkFileLine::value() const
{
    return Unquoted(Trimmed(afterEquals));
}

qsizetype ValueSize(QByteArrayView value, LinkFileEncoding encoding)
{
    if (encoding != LinkFileEncoding::Utf16)
        return value.size();
    qsizetype units = 0;
    for (qsizetype i = 0; i < value.size(); i += Utf8Length(value[i]))
        units += Utf16Units(value[i]);
    return units;
}

QByteArrayView CutToValueLimit(QByteArrayView value, LinkFileEncoding encoding)
{
    // No character takes fewer bytes in UTF-8 than units in UTF-16.
    if (value.size() <= CourseLinkValueLimit)
        return value;
    qsizetype end = 0;
    if (encoding == LinkFileEncoding::Gbk) {
        while (end + CharLength(value[end], encoding) <= CourseLinkValueLimit)
            end += CharLength(value[end], encoding);
    } else if (encoding == LinkFileEncoding::Utf16) {
        // The text came from UTF-16 as valid UTF-8: each step starts at a lead byte.
        qsizetype units = 0;
        while (end < value.size() && units + Utf16Units(value[end]) <= CourseLinkValueLimit) {
            units += Utf16Units(value[end]);
            end += Utf8Length(value[end]);
        }
    } else {
        end = CourseLinkValueLimit;
        const auto isContinuation = [](char c) { return (uchar(c) & 0xC0) == 0x80; };
        // A UTF-8 sequence has at most three continuation bytes.
        for (int i = 0; i < 3 && isContinuation(value[end]); ++i)
            --end;
    }
    return value.first(qMin(end, value.size()));
}

QString DecodeLinkFileText(QByteArrayView bytes, LinkFileEncoding encoding)
{
    return encoding == LinkFileEncoding::Gbk ? FromGbk(bytes) : QString::fromUtf8(bytes);
}

std::optional<QByteArray> LinkFileKey(QStringView caption, LinkFileEncoding encoding)
{
    std::optional<QByteArray> bytes;
    if (encoding == LinkFileEncoding::Gbk) {
        bytes = ToGbk(caption);
    } else {
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        bytes = encoder.encode(caption);
        if (encoder.hasError())
            bytes.reset();
    }
    if (!bytes)
        return std::nullopt;
    // Keys are trimmed, so the caption is too, or it could never match.
    const QByteArrayView key = Trimmed(*bytes);
    if (key.isEmpty())
        return std::nullopt;
    return key.toByteArray();
}

LinkFileName::LinkFileName(QByteArrayView name, LinkFileEncoding encoding)
    : m_name(name), m_encoding(encoding), m_hasLetters(std::any_of(name.begin(), name.end(), IsAsciiLetter))
{
}

bool LinkFileName::matchesFolded(QByteArrayView other) const
{
    for (qsizetype i = 0; i < m_name.size(); ++i) {
        if (other[i] != m_name[i]
            && (FoldAscii(other[i]) != FoldAscii(m_name[i]) || IsTrailByte(m_name, i, m_encoding)))
            return false;
    }
    return true;
}

LinkFileKeySearch::LinkFileKeySearch(QStringView caption, LinkFileEncoding encoding)
    : m_key(LinkFileKey(caption, encoding)), m_encoding(encoding),
      m_keyName(m_key ? QByteArrayView(*m_key) : QByteArrayView(), encoding), m_sectionName("kc", encoding),
      m_done(!m_key)
{
}

void LinkFileKeySearch::take(QByteArrayView text)
{
    if (m_done)
        return;
    const LinkFileLine line = ParseLinkFileLine(text, m_encoding);
    if (line.kind == LinkFileLine::Kind::Section) {
        // Only the first "kc" section counts.
        m_done = m_inSection;
        m_inSection = m_sectionName.matches(line.name);
    } else if (m_inSection && line.kind == LinkFileLine::Kind::Entry && m_keyName.matches(line.name)) {
        m_value = DecodeLinkFileText(CutToValueLimit(line.value(), m_encoding), m_encoding);
        m_done = true;
    }
}
