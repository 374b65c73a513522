#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstring>
#include <optional>

// The grammar of the course link file, shared by the reader and the checker
// for course makers, so that both take every line the same way.

// The lines of a UTF-16 file reach the grammar in UTF-8
// (LinkFileEncodingSniffer::take); only their values' limit tells the two
// apart.
enum class LinkFileEncoding { Gbk, Utf8, Utf16 };

// The original program's value buffer held 2047 bytes and a NUL. A file in
// UTF-16 is read in 16-bit units, and a value keeps to 2047 of them, as in a
// buffer of 2048 wide characters.
inline constexpr qsizetype CourseLinkValueLimit = 2047;

// One line as the reader takes it. Names and values are trimmed of blanks
// (and the CR of a CRLF), a value of one pair of enclosing quotes; a NUL byte
// ends the line's text, as it would end a C string.
struct LinkFileLine
{
    enum class Kind { Other, Section, Entry };

    Kind kind = Kind::Other;
    QByteArrayView name; // the section's name or the entry's key
    QByteArrayView afterEquals;

    // An entry's value, not yet cut to the limit. Only a few lines need it,
    // so it is not worked out for every line.
    QByteArrayView value() const;
};

LinkFileLine ParseLinkFileLine(QByteArrayView line, LinkFileEncoding encoding);

// The size of a value as the limit counts it: in bytes, or in units in UTF-16.
qsizetype ValueSize(QByteArrayView value, LinkFileEncoding encoding);

// The value cut to its first 2047 bytes (units in UTF-16), at a character
// boundary: a pair of UTF-16 surrogates stays whole.
QByteArrayView CutToValueLimit(QByteArrayView value, LinkFileEncoding encoding);

QString DecodeLinkFileText(QByteArrayView bytes, LinkFileEncoding encoding);

// A caption as a key of the file: encoded and trimmed as keys are. No value
// when it has no form in the encoding (a stand-in such as '?' could make
// different texts compare equal) or nothing is left.
std::optional<QByteArray> LinkFileKey(QStringView caption, LinkFileEncoding encoding);

// Compares names without regard to the case of ASCII letters. Only
// single-byte letters fold: folding a GBK trail byte would turn one
// double-byte character into another. Every key line meets it, so a name
// without letters costs one memcmp. It keeps a view of `name`.
class LinkFileName final
{
public:
    LinkFileName(QByteArrayView name, LinkFileEncoding encoding);

    bool matches(QByteArrayView other) const
    {
        return other.size() == m_name.size()
            && (std::memcmp(other.data(), m_name.data(), m_name.size()) == 0
                || (m_hasLetters && matchesFolded(other)));
    }

private:
    bool matchesFolded(QByteArrayView other) const;

    QByteArrayView m_name;
    LinkFileEncoding m_encoding;
    bool m_hasLetters;
};

// The value of one key, as a text read in one encoding gives it: the first
// entry of that key in the first "kc" section. It takes the text's lines
// one by one, up to its answer.
class LinkFileKeySearch final
{
public:
    LinkFileKeySearch(QStringView caption, LinkFileEncoding encoding);
    Q_DISABLE_COPY_MOVE(LinkFileKeySearch)

    void take(QByteArrayView line);
    bool isDone() const { return m_done; }
    QString value() const { return m_value; }

private:
    const std::optional<QByteArray> m_key;
    const LinkFileEncoding m_encoding;
    // Views of m_key and of a literal.
    const LinkFileName m_keyName;
    const LinkFileName m_sectionName;
    bool m_done;
    bool m_inSection = false;
    QString m_value;
};
