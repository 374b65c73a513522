/*
 * Writes a test's file in one go and makes the bytes of a text in a chosen encoding, which can
 * then be written as they are.
 */
#include "LinkFileFolder.h"

#include <QFile>
#include <QStringEncoder>

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray Saved(QStringView text, SavedEncoding encoding)
{
    switch (encoding) {
    case SavedEncoding::Gbk:
        return QStringEncoder("GBK").encode(text);
    case SavedEncoding::Utf8:
        return text.toUtf8();
    case SavedEncoding::Utf16Le:
    case SavedEncoding::Utf16Be:
        break;
    }
    const bool little = encoding == SavedEncoding::Utf16Le;
    QByteArray bytes;
    const auto append = [&](char16_t unit) {
        const char low = char(unit & 0xFF);
        const char high = char(unit >> 8);
        // The low byte goes first in little-endian: the mark U+FEFF becomes FF FE there, and FE FF
        // in big-endian.
        bytes += little ? low : high;
        bytes += little ? high : low;
    };
    append(u'\uFEFF');
    for (const QChar c : text)
        append(c.unicode());
    return bytes;
}
