// Times the lookup of one caption, the window's freeze on a click, in course
// link files: generated ones of 1 MiB and of the reader's limit (the largest
// file it reads whole) with the caption near the end, a 2 GiB sparse file with
// the caption at its end, and a symlink to /proc/self/pagemap, which claims to
// be a regular file and ends only after 256 GiB. The baseline is the floor of
// any lookup that reads as much: the same bytes, up to the limit, read in
// blocks and searched for the key's line with a plain byte search.
//   bench_linkfile FOLDER
// writes the files into FOLDER and prints one line per case,
//   "CASE SIZE_MIB PROGRAM_MEDIAN_MS BASELINE_MEDIAN_MS",
// where CASE is "warm", "cold" (evicted from the page cache first), "sparse",
// "sparse-cold", "proc", or "sparse-first" and "proc-first" for the first
// click in a fresh process, which it starts as
//   bench_linkfile --first PATH INDEX FINDABLE
#include "CourseLinkFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <utility>

namespace {

constexpr qint64 kMiB = 1 << 20;
constexpr qint64 kBlock = kMiB;
// The looked-up caption lies this many keys before the end.
constexpr qint64 kFromEnd = 10;

QString caption(qint64 index)
{
    return QStringLiteral("证券市场基础知识第%1讲视频精讲").arg(index, 7, 10, QLatin1Char('0'));
}

QString address(qint64 index)
{
    return QStringLiteral("http://www.merovista.example/course/play.php?id=%1&type=video").arg(index, 7, 10, QLatin1Char('0'));
}

QByteArray gbk(const QString &text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

QByteArray line(qint64 index)
{
    return gbk(caption(index)) + '=' + address(index).toLatin1() + "\r\n";
}

const QByteArray kHeader = "[kc]\r\n";

// A [kc] section of as many keys as fit in `bytes`; returns the key count.
qint64 writeLinkFile(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(kHeader);
    const qint64 keys = (bytes - kHeader.size()) / line(0).size();
    QByteArray block;
    for (qint64 i = 0; i < keys; ++i) {
        block += line(i);
        if (block.size() >= kBlock || i + 1 == keys) {
            file.write(block);
            block.clear();
        }
    }
    return file.error() == QFileDevice::NoError ? keys : 0;
}

// 2 GiB, all of it a hole but the key's line at the end.
bool writeSparseFile(const QString &path, qint64 index)
{
    const QByteArray tail = '\n' + kHeader + line(index);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.seek((qint64(2) << 30) - tail.size()) && file.write(tail) == tail.size();
}

// The floor: the file's bytes, up to the reader's limit, read in blocks into
// one buffer and searched for "\nKEY=".
bool plainScan(const QString &path, const QByteArray &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray needle = '\n' + key + '=';
    // The previous block's last bytes, where a match may begin, then a block.
    const qsizetype overlap = needle.size() - 1;
    QByteArray window(overlap + kBlock, '\0');
    for (qint64 read = 0; read < CourseLinkFileLimit; read += kBlock) {
        const qint64 got = file.read(window.data() + overlap, kBlock);
        if (got <= 0)
            return false;
        if (QByteArrayView(window).first(overlap + got).contains(needle))
            return true;
        std::memmove(window.data(), window.constData() + got, overlap);
    }
    return false;
}

void evict(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED);
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

enum class Source { Generated, Sparse, Proc };

struct Case
{
    const char *name;
    Source source;
    bool cold;
    int runs;
    qint64 bytes = 0;
};

QString fileName(const Case &c)
{
    switch (c.source) {
    case Source::Generated:
        return QStringLiteral("kc-%1.dll").arg(c.bytes);
    case Source::Sparse:
        return QStringLiteral("kc-sparse.dll");
    case Source::Proc:
        return QStringLiteral("kc-proc.dll");
    }
    return {};
}

// Lays out the case's file unless an earlier case did; returns the index of
// the caption to look up, or -1 when the file cannot be written.
qint64 prepare(const Case &c, const QString &path)
{
    const bool laidOut = QFileInfo(path).isFile();
    switch (c.source) {
    case Source::Generated: {
        const qint64 keys = laidOut ? (QFileInfo(path).size() - kHeader.size()) / line(0).size()
                                    : writeLinkFile(path, c.bytes);
        return keys > kFromEnd ? keys - kFromEnd : -1;
    }
    case Source::Sparse:
        return laidOut || writeSparseFile(path, 0) ? 0 : -1;
    case Source::Proc:
        return laidOut || QFile::link(QStringLiteral("/proc/self/pagemap"), path) ? 0 : -1;
    }
    return -1;
}

struct Lookup
{
    QString path;
    qint64 index;
    // Keys past the reader's limit are not found.
    bool findable;
};

// One lookup by the reader and one plain scan, in milliseconds; none when
// either finds what it should not.
std::optional<std::pair<double, double>> timeOnce(const Lookup &lookup, bool cold)
{
    const QString expected = lookup.findable ? address(lookup.index) : QString();
    QString found;
    if (cold)
        evict(lookup.path);
    const double program = timeMs([&] { found = ReadCourseLink(lookup.path, caption(lookup.index)); });
    if (found != expected) {
        std::fprintf(stderr, "bench_linkfile: the reader found \"%s\" instead of \"%s\"\n", qPrintable(found),
                     qPrintable(expected));
        return std::nullopt;
    }
    bool scanned = false;
    if (cold)
        evict(lookup.path);
    const double baseline = timeMs([&] { scanned = plainScan(lookup.path, gbk(caption(lookup.index))); });
    if (scanned != lookup.findable) {
        std::fprintf(stderr, "bench_linkfile: the plain scan %s the key\n", lookup.findable ? "missed" : "found");
        return std::nullopt;
    }
    return std::pair(program, baseline);
}

// The same in a fresh process, as at the first click on such a file, when
// the reader's buffers are memory never touched before: later runs in one
// process reuse memory that malloc keeps.
std::optional<std::pair<double, double>> timeFirstClick(const char *self, const Lookup &lookup)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--first"), lookup.path,
                                               QString::number(lookup.index), QString::number(lookup.findable)});
    if (!child.waitForFinished(60'000) || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
    if (figures.size() != 2)
        return std::nullopt;
    return std::pair(figures[0].toDouble(), figures[1].toDouble());
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "--first") == 0) {
        const Lookup lookup{QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]), std::atoi(argv[4]) != 0};
        const auto once = timeOnce(lookup, false);
        if (!once)
            return 1;
        std::printf("%.3f %.3f\n", once->first, once->second);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_linkfile FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QList<Case> cases{
        {"warm", Source::Generated, false, 21, kMiB},
        {"warm", Source::Generated, false, 11, CourseLinkFileLimit},
        {"cold", Source::Generated, true, 3, CourseLinkFileLimit},
        {"sparse", Source::Sparse, false, 5},
        {"sparse-cold", Source::Sparse, true, 3},
        {"proc", Source::Proc, false, 5},
    };
    for (const Case &c : cases) {
        const QString path = folder.filePath(fileName(c));
        const qint64 index = prepare(c, path);
        if (index < 0) {
            std::fprintf(stderr, "bench_linkfile: cannot write %s\n", qPrintable(path));
            return 1;
        }
        const Lookup lookup{path, index, c.source == Source::Generated};
        const double mib = double(QFileInfo(path).size()) / double(kMiB);

        QList<double> program;
        QList<double> baseline;
        // An uncounted first round brings the file into the page cache.
        for (int run = c.cold ? 1 : 0; run <= c.runs; ++run) {
            const auto once = timeOnce(lookup, c.cold);
            if (!once)
                return 1;
            if (run > 0) {
                program.append(once->first);
                baseline.append(once->second);
            }
        }
        std::printf("%s %.2f %.3f %.3f\n", c.name, mib, median(program), median(baseline));

        if (c.source == Source::Generated || c.cold)
            continue;
        program.clear();
        baseline.clear();
        for (int run = 0; run < c.runs; ++run) {
            const auto once = timeFirstClick(argv[0], lookup);
            if (!once) {
                std::fprintf(stderr, "bench_linkfile: a lookup in a fresh process failed\n");
                return 1;
            }
            program.append(once->first);
            baseline.append(once->second);
        }
        std::printf("%s-first %.2f %.3f %.3f\n", c.name, mib, median(program), median(baseline));
    }
    return 0;
}
