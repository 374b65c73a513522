/*
 * Sorts a link value by its text alone, without looking at the disc, and turns only a relative one
 * into a path from the program's folder, matched in any letter case where it can be.
 */
#include "CourseLinkTarget.h"

#include "CaseBlindPath.h"

#include <QDir>

#include <algorithm>

namespace {

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A URI scheme: a letter, then letters, digits, '+', '.' or '-'.
bool IsSchemeChar(QChar c)
{
    return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'.' || c == u'-';
}

} // namespace

CourseLinkValue ClassifyCourseLinkValue(QStringView value)
{
    if (value.isEmpty())
        return CourseLinkValue::Empty;
    // "D:\a" has its colon at 1 and is a drive, "http:" has it at 4 and is an address; "1a:b"
    // starts with a digit and ends as a relative path.
    const qsizetype colon = value.indexOf(u':');
    if (colon > 0 && IsAsciiLetter(value.front())
        && std::all_of(value.begin() + 1, value.begin() + colon, IsSchemeChar))
        // A single letter is a drive.
        return colon == 1 ? CourseLinkValue::WindowsPath : CourseLinkValue::Address;
    if (value.front() == u'\\')
        return CourseLinkValue::WindowsPath;
    if (value.front() == u'/')
        return CourseLinkValue::AbsolutePath;
    return CourseLinkValue::RelativePath;
}

QString CourseLinkTarget(const QString &value, const QString &programFolder)
{
    if (ClassifyCourseLinkValue(value) != CourseLinkValue::RelativePath)
        return value;
    // Replaced before cleaning, which takes '/' as the separator: "a\..\b" in "/p/" gives "/p/b".
    const QString path = QDir::cleanPath(programFolder + QString(value).replace(u'\\', u'/'));
    const QString found = FindCaseBlind(path);
    return found.isEmpty() ? path : found;
}
