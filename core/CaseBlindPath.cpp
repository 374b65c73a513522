#include "CaseBlindPath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The entry of `folder` named `name` in some letter case, the first in name
// order; empty when there is none.
QString EntryInAnyCase(const QString &folder, const QString &name)
{
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString FindCaseBlind(const QString &absolutePath)
{
    if (QFileInfo::exists(absolutePath))
        return absolutePath;
    if (!QDir::isAbsolutePath(absolutePath))
        return {};
    // Each step starts from what the steps before found, so a name in
    // another letter case anywhere along the path is found too.
    QString found;
    for (const QString &name : QDir::cleanPath(absolutePath).split(u'/', Qt::SkipEmptyParts)) {
        const QString folder = found.isEmpty() ? QDir::rootPath() : found;
        if (QFileInfo::exists(found + u'/' + name)) {
            found += u'/' + name;
            continue;
        }
        const QString entry = EntryInAnyCase(folder, name);
        if (entry.isEmpty())
            return {};
        found += u'/' + entry;
    }
    return found;
}
