// Times the search for files named in another letter case on its own, where
// a page's many names meet a large folder: 300 names, each in another case
// than its file, looked for in a folder of 5,000 files. The baseline is the
// search as it was before the program kept a folder's list: the folder
// listed and sorted again for each name (a copy of it below). Each round
// gives the folder a time of its own, an hour or more back as a course
// copied long ago has it, so that the program's first name of the round
// lists the folder afresh. Prints, in milliseconds for the 300 names,
//   "baseline MEDIAN MIN MAX" and "courseware MEDIAN MIN MAX".
#include "CaseBlindPath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int kFiles = 5'000;
constexpr int kNames = 300;
constexpr int kRounds = 11;

// The search before: every missed name lists and sorts its whole folder.
QString OldEntryInAnyCase(const QString &folder, const QString &name)
{
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString OldFindCaseBlind(const QString &absolutePath)
{
    if (QFileInfo::exists(absolutePath))
        return absolutePath;
    if (!QDir::isAbsolutePath(absolutePath))
        return {};
    QString found;
    for (const QString &name : QDir::cleanPath(absolutePath).split(u'/', Qt::SkipEmptyParts)) {
        const QString folder = found.isEmpty() ? QDir::rootPath() : found;
        if (QFileInfo::exists(found + u'/' + name)) {
            found += u'/' + name;
            continue;
        }
        const QString entry = OldEntryInAnyCase(folder, name);
        if (entry.isEmpty())
            return {};
        found += u'/' + entry;
    }
    return found;
}

QString fileName(int i)
{
    return u"picture%1.gif"_qs.arg(i, 4, 10, QLatin1Char('0'));
}

bool setModifiedTime(const QString &path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// The 300 names of a round, in capitals, spread over the folder; -1 when a
// name was not found as its file.
double timeNames(const QString &folder, const std::function<QString(const QString &)> &find)
{
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < kNames; ++n) {
        const int i = n * (kFiles / kNames);
        if (find(folder + u'/' + fileName(i).toUpper()) != folder + u'/' + fileName(i))
            return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

void print(const char *who, QList<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%s %.2f %.2f %.2f\n", who, times.at(times.size() / 2), times.first(), times.last());
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"images"_qs);
    if (!dir.isValid() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "bench_caselookup: no temporary folder\n");
        return 1;
    }
    for (int i = 0; i < kFiles; ++i) {
        QFile file(folder + u'/' + fileName(i));
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "bench_caselookup: cannot write the folder's files\n");
            return 1;
        }
    }
    QList<double> before;
    QList<double> after;
    const time_t hourAgo = std::time(nullptr) - 3600;
    for (int round = 0; round < kRounds; ++round) {
        if (!setModifiedTime(folder, hourAgo - round)) {
            std::fprintf(stderr, "bench_caselookup: cannot set the folder's time\n");
            return 1;
        }
        const double old = timeNames(folder, OldFindCaseBlind);
        const double kept = timeNames(folder, [&dir](const QString &name) { return FindCaseBlind(name, dir.path()); });
        if (old < 0 || kept < 0) {
            std::fprintf(stderr, "bench_caselookup: a name was not found as its file\n");
            return 1;
        }
        before.append(old);
        after.append(kept);
    }
    print("baseline", before);
    print("courseware", after);
    return 0;
}
