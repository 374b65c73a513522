#include "MediaService.h"

#include "AsfTimeline.h"
#include "FilmSandbox.h"
#include "LocalFileRule.h"
#include "LocalScheme.h"
#include "MediaStream.h"
#include "PlaybackPlan.h"
#include "ProcessHold.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

namespace {

constexpr char Scheme[] = "coursemedia";
// FFmpeg processes at once, streams asked for and prepared: more than the
// films a page plays together; a page that asks for more ends its oldest.
constexpr qsizetype LiveStreams = 6;
// What ffprobe takes at most to tell what a film is: a film it cannot read
// by then is none.
constexpr std::chrono::seconds ProbeLimit{10};

void RegisterScheme()
{
    RegisterLocalScheme(Scheme);
}
Q_CONSTRUCTOR_FUNCTION(RegisterScheme)

// The local path of a film the page names, where the file rule lets the
// page read it; empty otherwise.
QString CourseFile(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isLocalFile())
        return {};
    const LocalFileAnswer answer = AnswerLocalFile(url, ProgramFolder());
    if (answer.kind == LocalFileAnswer::Refuse)
        return {};
    return LocalFileNameText(answer.kind == LocalFileAnswer::Redirect ? answer.redirect : url).value_or(QString());
}

// The script commands and markers of an ASF film, for the page's player
// to deliver as it plays.
QJsonObject TimelineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = AsfHeaderSize(file.peek(24));
    if (size == 0)
        return {};
    const AsfTimeline timeline = ReadAsfTimeline(file.read(size));
    QJsonArray commands;
    for (const AsfCommand &command : timeline.commands)
        commands.append(QJsonObject{{u"time"_qs, command.time}, {u"type"_qs, command.type}, {u"parameter"_qs, command.parameter}});
    QJsonArray markers;
    for (const AsfMarker &marker : timeline.markers)
        markers.append(QJsonObject{{u"time"_qs, marker.time}, {u"name"_qs, marker.name}});
    return {{u"commands"_qs, commands}, {u"markers"_qs, markers}};
}

void ReplyJson(QWebEngineUrlRequestJob *job, const QJsonObject &object)
{
    auto *body = new QBuffer(job);
    body->setData(QJsonDocument(object).toJson(QJsonDocument::Compact));
    body->open(QIODevice::ReadOnly);
    job->reply("application/json", body);
}

} // namespace

void MediaService::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const QUrlQuery query(url);
    const QString id = query.queryItemValue(u"id"_qs, QUrl::FullyDecoded);
    if (url.host() == u"close") {
        if (MediaStream *stream = m_streams.value(id))
            endStream(stream);
        ReplyJson(job, {});
        return;
    }
    const QString path = CourseFile(query.queryItemValue(u"file"_qs, QUrl::FullyDecoded));
    if (path.isEmpty() || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    if (url.host() == u"probe")
        probe(job, path);
    else if (url.host() == u"stream" && !id.isEmpty())
        stream(job, id, path, query.queryItemValue(u"start"_qs).toDouble());
    else
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

void MediaService::probe(QWebEngineUrlRequestJob *job, const QString &path)
{
    const std::optional<FilmCommand> command = SandboxedFilmCommand(u"ffprobe"_qs, ProbeArguments(path), path);
    if (!command) {
        ReplyJson(job, {{u"playable"_qs, false}});
        return;
    }
    auto *ffprobe = new QProcess(job);
    ffprobe->setStandardInputFile(QProcess::nullDevice());
    ffprobe->setStandardErrorFile(QProcess::nullDevice());
    connect(ffprobe, &QProcess::finished, job, [this, job, ffprobe, path] {
        const PlaybackPlan plan = PlanPlayback(ffprobe->readAllStandardOutput());
        m_plans.insert(path, plan);
        // The page asks for the film from its start next: FFmpeg starts
        // now, while the answer travels and the page makes its player ready.
        if (plan.playable && !m_prepared.contains(path))
            m_prepared.insert(path, startStream(path, plan, 0));
        QJsonObject answer = TimelineOf(path);
        answer.insert(u"playable"_qs, plan.playable);
        answer.insert(u"video"_qs, plan.hasVideo);
        answer.insert(u"duration"_qs, plan.duration);
        answer.insert(u"copied"_qs, plan.copied);
        answer.insert(u"type"_qs, plan.mimeType);
        ReplyJson(job, answer);
    });
    connect(ffprobe, &QProcess::errorOccurred, job, [job](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ReplyJson(job, {{u"playable"_qs, false}});
    });
    ffprobe->setChildProcessModifier(PrepareFilmProcess);
    QTimer::singleShot(ProbeLimit, ffprobe, &QProcess::kill);
    ffprobe->start(command->program, command->arguments, QIODevice::ReadOnly);
}

void MediaService::stream(QWebEngineUrlRequestJob *job, const QString &id, const QString &path, double start)
{
    MediaStream *stream = m_streams.value(id);
    if (!stream) {
        // The plan the probe made of the file, not anything the page says
        // of it, names FFmpeg's arguments.
        const PlaybackPlan plan = m_plans.value(path);
        if (!plan.playable) {
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        stream = start <= 0 ? m_prepared.take(path) : nullptr;
        if (!stream)
            stream = startStream(path, plan, qMax(0.0, start));
        m_streams.insert(id, stream);
    }
    stream->answer(job);
}

MediaStream *MediaService::startStream(const QString &path, const PlaybackPlan &plan, double start)
{
    while (m_started.size() >= LiveStreams)
        endStream(m_started.first());
    const std::optional<FilmCommand> command = SandboxedFilmCommand(u"ffmpeg"_qs, StreamArguments(plan, path, start), path);
    auto *stream = new MediaStream(command ? command->program : QString(), command ? command->arguments : QStringList(), this);
    m_started.append(stream);
    connect(stream, &MediaStream::abandoned, this, [this, stream] { endStream(stream); });
    return stream;
}

void MediaService::endStream(MediaStream *stream)
{
    m_started.removeOne(stream);
    m_streams.removeIf([stream](const auto &entry) { return entry.value() == stream; });
    m_prepared.removeIf([stream](const auto &entry) { return entry.value() == stream; });
    // Not at once: it may be ending from one of its own signals.
    stream->deleteLater();
}

void MediaService::install(QWebEngineProfile *profile)
{
    profile->installUrlSchemeHandler(Scheme, new MediaService(profile));
}
