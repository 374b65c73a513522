#include "CourseLinkFile.h"

#include "AppPath.h"
#include "LineReader.h"
#include "LinkFileEncoding.h"
#include "LinkFileSyntax.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

QString ReadCourseLink(const QString &filePath, const QString &caption)
{
    // A FIFO or device could block or never end, and a folder holds no text.
    if (!QFileInfo(filePath).isFile())
        return {};
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    LineReader lines(file, CourseLinkFileLimit);
    return ReadCourseLink(lines, caption);
}

QString ReadCourseLink(LineReader &lines, const QString &caption)
{
    LinkFileEncodingSniffer sniffer;
    LinkFileKeySearch gbk(caption, LinkFileEncoding::Gbk);
    LinkFileKeySearch utf8(caption, LinkFileEncoding::Utf8);
    LinkFileKeySearch utf16(caption, LinkFileEncoding::Utf16);
    const auto search = [&]() -> LinkFileKeySearch & {
        switch (sniffer.encoding()) {
        case LinkFileEncoding::Gbk:
            break;
        case LinkFileEncoding::Utf8:
            return utf8;
        case LinkFileEncoding::Utf16:
            return utf16;
        }
        return gbk;
    };
    // Until a line settles the encoding, the lines go to a search in each
    // encoding still possible; a file that is UTF-8 is read to its end (or
    // the limit), for a later line could still make it GBK. The first line
    // settles UTF-16.
    while (!sniffer.isSettled()) {
        const std::optional<QByteArrayView> line = lines.next();
        if (!line)
            return search().value();
        const QByteArrayView text = sniffer.take(*line);
        if (sniffer.mayBeGbk())
            gbk.take(text);
        if (sniffer.mayBeUtf8())
            utf8.take(text);
        if (sniffer.mayBeUtf16())
            utf16.take(text);
    }
    // Then only to the search in that encoding, and no further than its
    // answer: a GBK file is read no further than the original read it.
    LinkFileKeySearch &settled = search();
    // Once settled, only UTF-16 lines need the sniffer, to be made UTF-8.
    const bool transcoded = sniffer.encoding() == LinkFileEncoding::Utf16;
    while (!settled.isDone()) {
        const std::optional<QByteArrayView> line = lines.next();
        if (!line)
            break;
        settled.take(transcoded ? sniffer.take(*line) : *line);
    }
    return settled.value();
}

QString CourseLinkFileIn(const QString &folder)
{
    const QString exact = QStringLiteral("kc.dll");
    // A name filter ignores letter case unless told otherwise; Files without
    // System leaves out folders, FIFOs, sockets and devices.
    const QStringList files = QDir(folder).entryList({exact}, QDir::Files | QDir::Hidden, QDir::Name);
    return folder + (files.isEmpty() || files.contains(exact) ? exact : files.constFirst());
}

QString LookupCourseLink(const QString &caption)
{
    return ReadCourseLink(CourseLinkFileIn(GetAppPath()), caption);
}
