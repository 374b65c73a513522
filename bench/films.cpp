// Plays a lecture film in a program and watches it from outside, as the
// reader does: the screen's pixels and the program's process tree.
//   bench_films make FOLDER       writes lecture.asf (Windows Media 8,
//                                 320x240) and lecture.mp4 (H.264, AAC)
//   bench_films PAGE|- [--first|--play] -- PROGRAM [ARGUMENTS...]
// The films show one of FilmColours for each Shape.stretch seconds; PAGE is
// the colour (RRGGBB) of the page around the film, or "-" for a player that
// shows the film alone; --first ends the program at the film's first
// picture and prints only PAGE_MS and FRAME_MS, --play after its CPU and
// PSS, without seeking. Prints one line:
//   PAGE_MS FRAME_MS CPU_S PSS_KIB SEEK_MS...
// milliseconds from exec to the page on the screen (-1 without one) and to
// the film's first frame; the CPU seconds of the whole process tree over
// CpuSeconds of playing; the tree's PSS at their end; and the milliseconds
// from each of Seeks presses of the Up key (which the pages and ffplay take
// as sixty seconds on) to the new picture on the screen.
#include "ColourFilm.h"
#include "ProcessTree.h"
#include "ScreenSampler.h"
#include "TreeMemory.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <optional>

namespace {

const QList<QRgb> Colours = [] {
    QList<QRgb> colours;
    for (const QColor &colour : FilmColours())
        colours.append(colour.rgb());
    return colours;
}();
// Sixty seconds on is four stretches on: another colour.
const FilmShape Shape{{320, 240}, 15};
constexpr int FilmSeconds = 1380;
// Wide: the engine and ffplay turn the film's colours into the screen's each
// their own way, and the colours lie far apart.
constexpr int Tolerance = 48;
constexpr int Seeks = 20;
constexpr int CpuSeconds = 60;
constexpr qint64 TimeoutMs = 20'000;
constexpr int PollGapMs = 2;
// Points of the screen's grid that the page covers at least.
constexpr qsizetype PagePoints = 2000;
// The film shows a colour where this share of its points have it.
constexpr double Shown = 0.5;
// Where a click finds the page around the film, on the maximised window.
constexpr int PageX = 1000;
constexpr int PageY = 700;

int fail(const char *message)
{
    std::fprintf(stderr, "bench_films: %s\n", message);
    return 1;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

// Waits until `done` says yes of the screen; the time it did, or nothing.
template <typename Done>
std::optional<qint64> watch(ScreenSampler &sampler, const QElapsedTimer &clock, pid_t pid, Done done)
{
    const QDeadlineTimer deadline(TimeoutMs);
    while (!deadline.hasExpired() && ProcessTree::running(pid)) {
        const qint64 now = clock.nsecsElapsed();
        const std::optional<ScreenSampler::Counts> counts = sampler.look();
        if (!counts)
            return std::nullopt;
        if (done(*counts))
            return now;
        QThread::msleep(PollGapMs);
    }
    return std::nullopt;
}

// The CPU time (user and system) of each process of the tree, in ticks.
QHash<pid_t, qint64> cpuTicks()
{
    QHash<pid_t, qint64> ticks;
    for (pid_t pid : ProcessTree::descendants()) {
        if (const qint64 used = ProcessTree::cpuTicks(pid); used >= 0)
            ticks.insert(pid, used);
    }
    return ticks;
}

// The tree's CPU seconds over `seconds`, its processes looked at each
// second, so that one that ends on the way still counts to its last look.
double cpuSeconds(int seconds)
{
    QHash<pid_t, qint64> first = cpuTicks();
    QHash<pid_t, qint64> last = first;
    for (int i = 0; i < seconds; ++i) {
        QThread::sleep(1);
        const QHash<pid_t, qint64> now = cpuTicks();
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            last.insert(it.key(), it.value());
            first.insert(it.key(), first.value(it.key(), 0));
        }
    }
    qint64 ticks = 0;
    for (auto it = last.cbegin(); it != last.cend(); ++it)
        ticks += it.value() - first.value(it.key());
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

class Keyboard
{
public:
    Keyboard() : m_display(XOpenDisplay(nullptr)) {}
    ~Keyboard()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Keyboard(const Keyboard &) = delete;
    Keyboard &operator=(const Keyboard &) = delete;

    bool isValid() const { return m_display; }

    void click(int x, int y)
    {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
        XFlush(m_display);
    }

    void moveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        XFlush(m_display);
    }

    void press(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
    }

private:
    Display *m_display;
};

bool make(const QString &folder)
{
    return MakeFilm(folder + u"/lecture.asf"_qs, {u"asf"_qs, {u"-c:v"_qs, u"wmv2"_qs, u"-b:v"_qs, u"300k"_qs, u"-c:a"_qs, u"wmav2"_qs}},
                    FilmSeconds, Shape)
        && MakeFilm(folder + u"/lecture.mp4"_qs,
                    {u"mp4"_qs, {u"-c:v"_qs, u"libx264"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, u"-c:a"_qs, u"aac"_qs, u"-movflags"_qs, u"+faststart"_qs}},
                    FilmSeconds, Shape);
}

// The colour the film shows now, of the points of each colour that were
// not there before it; -1 when none covers it.
int shownColour(ScreenSampler &sampler, qsizetype filmPoints, const QList<qsizetype> &before)
{
    for (int i = 0; i < Colours.size(); ++i) {
        sampler.setColour(Colours.at(i));
        const std::optional<ScreenSampler::Counts> counts = sampler.look();
        if (counts && double(counts->matching - before.at(i)) >= Shown * double(filmPoints))
            return i;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArrayView(argv[1]) == "make")
        return make(QString::fromLocal8Bit(argv[2])) ? 0 : fail("ffmpeg could not make the films");
    const bool firstOnly = argc > 2 && QByteArrayView(argv[2]) == "--first";
    const bool playOnly = argc > 2 && QByteArrayView(argv[2]) == "--play";
    const int dashes = firstOnly || playOnly ? 3 : 2;
    if (argc < dashes + 2 || QByteArrayView(argv[dashes]) != "--")
        return fail("usage: bench_films RRGGBB|- [--first|--play] -- PROGRAM [ARGUMENTS...]");
    const bool page = QByteArrayView(argv[1]) != "-";
    const QRgb pageColour = page ? QRgb(QByteArray(argv[1]).toUInt(nullptr, 16)) : 0;
    QStringList command;
    for (int i = dashes + 1; i < argc; ++i)
        command.append(QString::fromLocal8Bit(argv[i]));
    if (!ProcessTree::adoptOrphans())
        return fail("cannot become the reaper of the program's helpers");
    ScreenSampler sampler(page ? pageColour : Colours.first(), Tolerance);
    Keyboard keyboard;
    if (!sampler.isValid() || !keyboard.isValid())
        return fail("cannot read the screen or press keys on $DISPLAY");
    sampler.takeReference();

    QElapsedTimer clock;
    clock.start();
    const pid_t pid = ProcessTree::start(command);
    if (pid < 0)
        return fail("cannot start the program");

    const auto end = [pid](const char *error) {
        ProcessTree::end(pid, 5000);
        return error ? fail(error) : 0;
    };
    qint64 pageShown = -1;
    if (page) {
        // The page's colour over a large part of the screen, as closely as
        // the start-up benchmark looks for it: not a pixel of the window's
        // own that comes near it.
        ScreenSampler pageSampler(pageColour);
        pageSampler.takeReference();
        const std::optional<qint64> shown = watch(pageSampler, clock, pid, [](const ScreenSampler::Counts &counts) {
            return counts.matching >= PagePoints;
        });
        if (!shown)
            return end("the page never showed");
        pageShown = *shown;
    }
    // What of each colour is on the screen before the film: the window's
    // own pixels that come near it.
    QList<qsizetype> before;
    for (const QRgb colour : Colours) {
        sampler.setColour(colour);
        const std::optional<ScreenSampler::Counts> counts = sampler.look();
        before.append(counts ? counts->matching : 0);
    }
    sampler.setColour(Colours.first());
    const std::optional<qint64> frame = watch(sampler, clock, pid, [&before](const ScreenSampler::Counts &counts) {
        return counts.matching - before.first() >= 100;
    });
    if (!frame)
        return end("the film's first picture never showed");
    if (firstOnly) {
        std::printf("%.1f %.1f\n", page ? ms(pageShown) : -1.0, ms(*frame));
        return end(nullptr);
    }
    QThread::msleep(500);
    const std::optional<ScreenSampler::Counts> film = sampler.look();
    const qsizetype filmPoints = film ? film->matching - before.first() : 0;
    if (filmPoints < 100)
        return end("the film's first picture went away");

    const double cpu = cpuSeconds(CpuSeconds);
    const qint64 pss = TreeMemory::pssKiB(ProcessTree::descendants());
    if (playOnly) {
        std::printf("%.1f %.1f %.2f %lld\n", page ? ms(pageShown) : -1.0, ms(*frame), cpu, qlonglong(pss));
        return end(nullptr);
    }

    // The keys go to the window under the pointer; a click on the page
    // gives it the keyboard's focus.
    if (page)
        keyboard.click(PageX, PageY);
    else
        keyboard.moveTo(20, 20);
    QList<double> seeks;
    for (int i = 0; i < Seeks; ++i) {
        QThread::msleep(1000);
        const int shown = shownColour(sampler, filmPoints, before);
        if (shown < 0)
            return end("the film's colour is not on the screen");
        // Sixty seconds on: four stretches on, or five where the film
        // crossed into the next stretch meanwhile; the next stretch alone
        // is the film playing on.
        const int landed[] = {int((shown + 4) % Colours.size()), int((shown + 5) % Colours.size())};
        int asked = 0;
        sampler.setColour(Colours.at(landed[asked]));
        const qint64 pressed = clock.nsecsElapsed();
        keyboard.press(XK_Up);
        const std::optional<qint64> moved = watch(sampler, clock, pid, [&](const ScreenSampler::Counts &counts) {
            // Each look asks for one of the two colours, in turn.
            const bool found = double(counts.matching - before.at(landed[asked])) >= Shown * double(filmPoints);
            asked = 1 - asked;
            sampler.setColour(Colours.at(landed[asked]));
            return found;
        });
        if (!moved)
            return end("a seek never showed");
        seeks.append(ms(*moved - pressed));
    }
    std::printf("%.1f %.1f %.2f %lld", page ? ms(pageShown) : -1.0, ms(*frame), cpu, qlonglong(pss));
    for (const double seek : std::as_const(seeks))
        std::printf(" %.1f", seek);
    std::printf("\n");
    return end(nullptr);
}
