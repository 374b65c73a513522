// Times the hand-over of an address to the desktop: from the click (the
// mouse button's release) on the launcher button suiButton2 of the real main
// window to the start of xdg-open (the bench's fake, first on PATH, which
// records its start time). The baseline is the same process start without
// the window: QProcess::startDetached called directly. Prints, in
// milliseconds, "baseline MEDIAN MIN MAX" and "courseware MEDIAN MIN MAX".
#include "ContentPane.h"
#include "DiskCaches.h"
#include "EngineGraphics.h"
#include "FixedAddresses.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>

namespace {

constexpr int kClicks = 20;
constexpr int kStartTimeoutMs = 5000;
constexpr int kPageTimeoutMs = 30'000;

// The clock the fake xdg-open stamps with.
qint64 realtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QList<qint64> stamps(const QString &path)
{
    QFile file(path);
    QList<qint64> found;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                found.append(line.toLongLong());
        }
    }
    return found;
}

// Milliseconds from just before `act` to the start of the xdg-open it causes.
std::optional<double> timeHandOver(const QString &stampFile, const std::function<void()> &act)
{
    const qsizetype before = stamps(stampFile).size();
    const qint64 start = realtimeNs();
    act();
    if (!QTest::qWaitFor([&] { return stamps(stampFile).size() > before; }, kStartTimeoutMs))
        return std::nullopt;
    return double(stamps(stampFile).at(before) - start) / 1e6;
}

void print(const char *who, QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    const double median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    std::printf("%s %.3f %.3f %.3f\n", who, median, values.first(), values.last());
}

int fail(const char *message)
{
    std::fprintf(stderr, "bench_handover: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    KeepCachesOffDisk();
    ReserveEngineGraphics();
    QApplication app(argc, argv);
    const QTemporaryDir dir;
    if (!dir.isValid())
        return fail("cannot make a temporary folder");
    const QString stampFile = dir.filePath(QStringLiteral("xdg-open.stamps"));
    qputenv("XDG_OPEN_STAMPS", QFile::encodeName(stampFile));

    TForm1 form;
    // The engine starts after the window's first frame and loads the course
    // page; neither may overlap the clicks.
    auto *pane = form.findChild<ContentPane *>();
    std::optional<QSignalSpy> loaded;
    QObject::connect(pane, &ContentPane::engineStarted, [&] { loaded.emplace(pane->view(), &QWebEngineView::loadFinished); });
    form.ShowMaximised();
    if (!QTest::qWaitForWindowExposed(&form))
        return fail("the main window was never exposed");
    if (!QTest::qWaitFor([&] { return loaded && !loaded->isEmpty(); }, kPageTimeoutMs))
        return fail("the content pane never finished loading its page");

    auto *button = form.findChild<QAbstractButton *>(QStringLiteral("suiButton2"));
    if (!button)
        return fail("the main window has no launcher button suiButton2");
    const QPoint inWindow = button->mapTo(&form, button->rect().center());
    // A button clicks on the release. A user's press comes a good while
    // before it, and the pressed look is painted in between; so the press
    // is made and painted first, and the clock runs from the release.
    const auto press = [&] { QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, inWindow); };
    const auto release = [&] { QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, inWindow); };
    const auto startDirectly = [] { QProcess::startDetached(QStringLiteral("xdg-open"), {TextbookThreadUrl}); };

    QList<double> program;
    QList<double> baseline;
    bool launcherHandsOver = true;
    // The first round warms caches for both and is not counted.
    for (int round = 0; round <= kClicks; ++round) {
        const std::optional<double> direct = timeHandOver(stampFile, startDirectly);
        if (!direct)
            return fail("xdg-open started by hand left no stamp: the bench's fake xdg-open is not first on PATH");
        if (round > 0)
            baseline.append(*direct);
        if (!launcherHandsOver)
            continue;
        press();
        const std::optional<double> clicked = timeHandOver(stampFile, release);
        launcherHandsOver = clicked.has_value();
        if (clicked && round > 0)
            program.append(*clicked);
    }
    print("baseline", baseline);
    if (!launcherHandsOver)
        return fail("a click on suiButton2 started no xdg-open within 5 s: the launcher does not hand its address to the desktop");
    print("courseware", program);
    return 0;
}
