#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The grammar of the course link file, shared by the reader and the checker
// for course makers, so that both take every line the same way.

enum class LinkFileEncoding { Gbk, Utf8 };

// The original program's value buffer held 2047 bytes and a NUL.
inline constexpr qsizetype CourseLinkValueLimit = 2047;

// One line as the reader takes it. Names and values are trimmed of blanks
// (and the CR of a CRLF), a value of one pair of enclosing quotes; a NUL byte
// ends the line's text, as it would end a C string.
struct LinkFileLine
{
    enum class Kind { Other, Section, Entry };

    Kind kind = Kind::Other;
    QByteArrayView name; // the section's name or the entry's key
    QByteArrayView value; // an entry's value, not yet cut to the limit
};

LinkFileLine ParseLinkFileLine(QByteArrayView line, LinkFileEncoding encoding);

// The value cut to its first 2047 bytes, at a character boundary.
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

    bool matches(QByteArrayView other) const;

private:
    QByteArrayView m_name;
    LinkFileEncoding m_encoding;
    bool m_hasLetters;
};
