// Times the next Flash page, as a reader of a Flash course turns from
// chapter to chapter: from the click on a tree item (the mouse button's
// release) to the first frame of that page's movie on the screen, from the
// second movie of the session on. The baseline turns the same pages in a
// bare view, with the player's loader added to each by hand, from the
// moment it is told the next address. Run from the Flash benchmark's folder
// (bench_flashpage laid out its data/):
//   bench_nextflash courseware|baseline RRGGBB
// RRGGBB is the course page's colour. Prints "NAME MEDIAN MIN MAX", in
// milliseconds over Changes page changes.
#include "DiskCaches.h"
#include "EngineGraphics.h"
#include "NextColours.h"
#include "ScreenSampler.h"
#include "Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

namespace {

constexpr int Changes = 20;
constexpr qint64 TimeoutMs = 30'000;
// Points of the screen's grid that a movie's stage covers at least.
constexpr qsizetype MoviePoints = 2000;

int fail(const char *message)
{
    std::fprintf(stderr, "bench_nextflash: %s\n", message);
    return 1;
}

// Milliseconds from `act` to `colour` covering the screen. The screen is
// watched from a thread of its own, every two milliseconds, so that the
// watching takes nothing from the window's thread, where the engine does
// part of its work; the window's thread meanwhile runs its event loop
// undisturbed (QTest's waits sleep in steps that the engine would wait on).
std::optional<double> timeUntilShown(QRgb colour, const std::function<void()> &act)
{
    std::atomic<qint64> shownNs{-1};
    std::atomic<bool> watching{true};
    QEventLoop loop;
    QElapsedTimer clock;
    std::thread watcher([&] {
        ScreenSampler sampler(colour);
        sampler.takeReference();
        while (watching && sampler.isValid()) {
            const qint64 now = clock.nsecsElapsed();
            const std::optional<ScreenSampler::Counts> counts = sampler.look();
            if (counts && counts->matching >= MoviePoints) {
                shownNs = now;
                break;
            }
            QThread::msleep(2);
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    clock.start();
    act();
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    watching = false;
    watcher.join();
    return shownNs >= 0 ? std::optional<double>(double(shownNs) / 1e6) : std::nullopt;
}

void print(const char *who, QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    const double median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    std::printf("%s %.1f %.1f %.1f\n", who, median, values.first(), values.last());
}

// Turns to each next page by `turn` (0 or 1, the NextColours' pages) after
// the first movie, `first`, has shown; the times of the turns.
std::optional<QList<double>> turnPages(QRgb colour, const std::function<void()> &first,
                                       const std::function<void(int)> &turn)
{
    if (!timeUntilShown(colour, first))
        return std::nullopt;
    QList<double> times;
    for (int change = 0; change < Changes; ++change) {
        const std::optional<double> ms = timeUntilShown(NextColours[change % 2], [&] { turn(change % 2); });
        if (!ms)
            return std::nullopt;
        times.append(*ms);
    }
    return times;
}

int courseware(QRgb colour)
{
    TForm1 form;
    auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    if (!tree)
        return fail("the main window has no tree TreeView1");
    const auto item = [tree](const QString &text) {
        const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.constFirst();
    };
    QTreeWidgetItem *const pages[] = {item(QStringLiteral("2016报考指南")), item(QStringLiteral("联系我们"))};
    if (!pages[0] || !pages[1])
        return fail("the tree has no guide or contact item");
    const auto turn = [tree, &pages](int page) {
        const QPoint centre = tree->visualItemRect(pages[page]).center();
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, centre);
    };
    const std::optional<QList<double>> times = turnPages(colour, [&form] { form.ShowMaximised(); }, turn);
    if (!times)
        return fail("a movie of the program never showed");
    print("courseware", *times);
    return 0;
}

int baseline(QRgb colour)
{
    QWebEngineProfile profile;
    QWebEngineView view(&profile);
    view.setGeometry(view.screen()->availableGeometry());
    const QString data = QCoreApplication::applicationDirPath() + QStringLiteral("/data/");
    const auto show = [&view, &data](const QString &page) { view.setUrl(QUrl::fromLocalFile(data + page)); };
    const auto first = [&] {
        show(QStringLiteral("by-hand.htm"));
        view.show();
    };
    const auto turn = [&show](int page) { show(page == 0 ? QStringLiteral("by-hand-2.htm") : QStringLiteral("by-hand-3.htm")); };
    const std::optional<QList<double>> times = turnPages(colour, first, turn);
    if (!times)
        return fail("a movie of the bare view never showed");
    print("baseline", *times);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QString who = argc == 3 ? QString::fromLatin1(argv[1]) : QString();
    // Each as it starts on its own (bench/viewer.cpp, app/main.cpp).
    KeepCachesOffDisk();
    if (who == u"courseware")
        ReserveEngineGraphics();
    QApplication app(argc, argv);
    const QRgb colour = argc == 3 ? QColor(u'#' + QString::fromLatin1(argv[2])).rgb() : 0;
    if (who == u"courseware")
        return courseware(colour);
    if (who == u"baseline")
        return baseline(colour);
    std::fprintf(stderr, "usage: bench_nextflash courseware|baseline RRGGBB\n");
    return 2;
}
