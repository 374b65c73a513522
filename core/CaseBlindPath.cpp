#include "CaseBlindPath.h"

#include "FolderStamp.h"

#include <QCache>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <chrono>
#include <memory>

namespace {

// A name as a case-blind comparison sees it (QString::compare with
// Qt::CaseInsensitive): each code point folded on its own.
QString Folded(QStringView name)
{
    QString folded;
    folded.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            folded += QChar(QChar::highSurrogate(f));
            folded += QChar(QChar::lowSurrogate(f));
        } else {
            folded += QChar(char16_t(f));
        }
    }
    return folded;
}

// A file system stamps times from a clock that ticks coarsely (the kernel's
// tick; two seconds on FAT), so two changes within one tick may leave the
// same time. A list read within that long of the folder's last change may
// miss a change that kept it: it serves the lookup that read it, and is not
// kept. (A watcher of the folder would tell of changes only later, through
// an event loop, and not on every file system.)
constexpr std::chrono::nanoseconds kTimeGrain = std::chrono::seconds(2);

// Each entry of a folder under its folded name: the first in name order of
// the entries that differ only in letter case.
struct FolderIndex
{
    FolderStamp stamp;
    QHash<QString, QString> entries;
};

std::unique_ptr<FolderIndex> ReadIndex(const QString &folder, FolderStamp stamp)
{
    auto index = std::make_unique<FolderIndex>();
    index->stamp = stamp;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    index->entries.reserve(entries.size());
    for (const QString &entry : entries) {
        const QString key = Folded(entry);
        if (!index->entries.contains(key))
            index->entries.insert(key, entry);
    }
    return index;
}

// Listing and sorting a folder for each name a page misses would repeat
// the work for every picture of a page; the lists are kept for the folders
// last used, up to this many names in all. Requests may be intercepted on
// any thread.
constexpr qsizetype kKeptNames = 100'000;

struct KeptIndexes
{
    QMutex mutex;
    QCache<QString, FolderIndex> indexes{kKeptNames};
};

KeptIndexes &Kept()
{
    static KeptIndexes kept;
    return kept;
}

// The entry of `folder` named `name` in some letter case, the first in name
// order; empty when there is none.
QString EntryInAnyCase(const QString &folder, const QString &name)
{
    const std::optional<FolderStamp> stamp = StampOf(folder);
    if (!stamp)
        return {};
    const QString key = Folded(name);
    KeptIndexes &kept = Kept();
    {
        const QMutexLocker lock(&kept.mutex);
        if (const FolderIndex *index = kept.indexes.object(folder); index && index->stamp == *stamp)
            return index->entries.value(key);
    }
    const auto reading = std::chrono::system_clock::now().time_since_epoch();
    std::unique_ptr<FolderIndex> index = ReadIndex(folder, *stamp);
    QString entry = index->entries.value(key);
    if (std::chrono::nanoseconds(stamp->modified) < reading - kTimeGrain) {
        const qsizetype cost = index->entries.size() + 1;
        const QMutexLocker lock(&kept.mutex);
        kept.indexes.insert(folder, index.release(), cost);
    }
    return entry;
}

bool LiesIn(const QString &folder, const QString &within)
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    return !real.isEmpty() && (real == within || real.startsWith(within.endsWith(u'/') ? within : within + u'/'));
}

} // namespace

QString FindCaseBlind(const QString &absolutePath, const QString &within)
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
        if (!within.isEmpty() && !LiesIn(folder, within))
            return {};
        const QString entry = EntryInAnyCase(folder, name);
        if (entry.isEmpty())
            return {};
        found += u'/' + entry;
    }
    return found;
}
