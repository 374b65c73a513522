// Times what finding files named in another letter case costs a page: the
// load of a local page with many pictures, in a view on the program's own
// profile (whose request interceptor looks at every request), against the
// same page in a bare view on a plain off-the-record profile, and against
// the floor of any interceptor: a bare view whose profile's interceptor
// lets every request through, since the engine asks an interceptor on the
// window's thread. A further load names every picture in another case than
// its file, so that each request is redirected. Each load reads a fresh
// folder, so that no picture comes from the engine's memory. Prints, in
// milliseconds per load,
//   "baseline MEDIAN MIN MAX", "floor …", "exact …", "othercase …",
// and then what the file rule alone costs each picture's request on the
// window's thread, in microseconds, against one look at the file (a stat,
// the least that opening it costs):
//   "look MEDIAN MIN MAX", "rule …", "rule-othercase …".
#include "BrowserProfile.h"
#include "DiskCaches.h"
#include "EngineGraphics.h"
#include "LocalFileRule.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int kPictures = 200;
// The loads of a page vary by a third from one to the next on this machine;
// the median of this many holds within a few per cent.
constexpr int kRounds = 31;
constexpr int kLoadTimeoutMs = 60'000;

bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A folder of its own with the pictures and a page naming them, in their own
// case or in capitals; the page's path, or empty.
QString makePage(const QString &folder, bool otherCase)
{
    if (!QDir().mkpath(folder + u"/images"_qs))
        return {};
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n";
    for (int i = 0; i < kPictures; ++i) {
        const QByteArray name = "p" + QByteArray::number(i) + ".svg";
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                               "<rect width=\"8\" height=\"" + QByteArray::number(i % 8 + 1) + "\"/></svg>";
        if (!write(folder + u"/images/"_qs + QString::fromLatin1(name), svg))
            return {};
        page += "<img src=\"" + (otherCase ? "IMAGES/" + name.toUpper() : "images/" + name) + "\">\n";
    }
    page += "</body></html>\n";
    const QString path = folder + u"/page.htm"_qs;
    return write(path, page) ? path : QString();
}

std::optional<double> timeLoad(QWebEngineView &view, const QString &page)
{
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    QElapsedTimer timer;
    timer.start();
    view.setUrl(QUrl::fromLocalFile(page));
    if (!finished.wait(kLoadTimeoutMs) || !finished.first().first().toBool())
        return std::nullopt;
    return timer.nsecsElapsed() / 1e6;
}

// Microseconds per picture that `answer` takes for every picture of a page
// made by makePage.
double timeAnswers(const QString &page, bool otherCase, const std::function<void(const QUrl &)> &answer)
{
    QList<QUrl> pictures;
    for (int i = 0; i < kPictures; ++i) {
        const QString name = u"p%1.svg"_qs.arg(i);
        pictures.append(QUrl::fromLocalFile(QFileInfo(page).path()
                                            + (otherCase ? u"/IMAGES/"_qs + name.toUpper() : u"/images/"_qs + name)));
    }
    QElapsedTimer timer;
    timer.start();
    for (const QUrl &picture : pictures)
        answer(picture);
    return timer.nsecsElapsed() / 1e3 / kPictures;
}

class PassThrough final : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &) override {}
};

void print(const char *who, QList<double> times)
{
    std::sort(times.begin(), times.end());
    const double median = times.size() % 2 ? times.at(times.size() / 2)
                                           : (times.at(times.size() / 2 - 1) + times.at(times.size() / 2)) / 2;
    std::printf("%s %.2f %.2f %.2f\n", who, median, times.first(), times.last());
}

} // namespace

int main(int argc, char *argv[])
{
    KeepCachesOffDisk();
    ReserveEngineGraphics();
    QApplication app(argc, argv);
    PrepareEngineGraphics();

    // Inside the program's folder: the program's pages read no file outside it.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + u"/casefiles-XXXXXX"_qs);
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_casefiles: no temporary folder\n");
        return 1;
    }
    QWebEngineProfile plain;
    QWebEngineView baseline(&plain);
    QWebEngineProfile intercepted;
    PassThrough passThrough;
    intercepted.setUrlRequestInterceptor(&passThrough);
    QWebEngineView floor(&intercepted);
    // A view for each contender, so that each view's last load came a round
    // before its next, as the baselines' do: a view's load just after its
    // own last one (whose page it still takes down) is some 60 ms slower.
    QWebEngineView program(OffTheRecordProfile());
    QWebEngineView programOtherCase(OffTheRecordProfile());
    struct Contender
    {
        const char *name;
        QWebEngineView *view;
        bool otherCase;
        QList<double> times;
    };
    Contender contenders[] = {{"baseline", &baseline, false, {}},
                              {"floor", &floor, false, {}},
                              {"exact", &program, false, {}},
                              {"othercase", &programOtherCase, true, {}}};
    // One uncounted round first, to start the engine and its processes.
    // Each round starts with the next contender, so that none always loads
    // right after another's load.
    for (int round = 0; round <= kRounds; ++round) {
        std::rotate(std::begin(contenders), std::begin(contenders) + 1, std::end(contenders));
        for (Contender &contender : contenders) {
            const QString page = makePage(dir.filePath(u"%1-%2"_qs.arg(QLatin1StringView(contender.name)).arg(round)),
                                          contender.otherCase);
            const std::optional<double> ms = page.isEmpty() ? std::nullopt : timeLoad(*contender.view, page);
            if (!ms) {
                std::fprintf(stderr, "bench_casefiles: the page of %s did not load\n", contender.name);
                return 1;
            }
            if (round > 0)
                contender.times.append(*ms);
        }
    }
    for (const Contender &contender : contenders)
        print(contender.name, contender.times);

    // The rule alone, on fresh folders as the loads had them, but dated a
    // minute back as a course's folders are: the letter-case search keeps
    // no list of a folder changed within the file system's time grain.
    const QString folder = ProgramFolder();
    QList<double> look, rule, ruleOtherCase;
    for (int round = 0; round <= kRounds; ++round) {
        const QString page = makePage(dir.filePath(u"rule-%1"_qs.arg(round)), false);
        const timespec minuteAgo{std::time(nullptr) - 60, 0};
        const timespec times[] = {minuteAgo, minuteAgo};
        if (page.isEmpty()
            || ::utimensat(AT_FDCWD, QFile::encodeName(QFileInfo(page).path() + u"/images"_qs).constData(), times, 0) != 0) {
            std::fprintf(stderr, "bench_casefiles: no folder for the rule\n");
            return 1;
        }
        const double looked = timeAnswers(page, false, [](const QUrl &url) { (void)QFileInfo::exists(url.toLocalFile()); });
        const double exact = timeAnswers(page, false, [&folder](const QUrl &url) { (void)AnswerLocalFile(url, folder); });
        const double other = timeAnswers(page, true, [&folder](const QUrl &url) { (void)AnswerLocalFile(url, folder); });
        if (round > 0) {
            look.append(looked);
            rule.append(exact);
            ruleOtherCase.append(other);
        }
    }
    print("look", look);
    print("rule", rule);
    print("rule-othercase", ruleOtherCase);
    return 0;
}
