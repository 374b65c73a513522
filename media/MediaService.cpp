#include "MediaService.h"

#include "AsfHeader.h"
#include "FilmSandbox.h"
#include "LocalFileRule.h"
#include "LocalScheme.h"
#include "MediaStream.h"
#include "PlaybackPlan.h"
#include "ProcessHold.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

#include <algorithm>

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
    return url.isLocalFile() ? CourseFilePath(url).value_or(QString()) : QString();
}

// The header of an ASF film, or nothing.
QByteArray AsfHeaderOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = AsfHeaderSize(file.peek(24));
    return size > 0 ? file.read(size) : QByteArray();
}

// The script commands and markers of an ASF film, for the page's player
// to deliver as it plays.
QJsonObject TimelineOf(const QString &path)
{
    const AsfTimeline timeline = ReadAsfTimeline(AsfHeaderOf(path));
    QJsonArray commands;
    for (const AsfCommand &command : timeline.commands)
        commands.append(QJsonObject{{u"time"_qs, command.time}, {u"type"_qs, command.type}, {u"parameter"_qs, command.parameter}});
    QJsonArray markers;
    for (const AsfMarker &marker : timeline.markers)
        markers.append(QJsonObject{{u"time"_qs, marker.time}, {u"name"_qs, marker.name}});
    return {{u"commands"_qs, commands}, {u"markers"_qs, markers}};
}

// What tells that a film's file has changed since it was probed.
QString FileStamp(const QString &path)
{
    const QFileInfo file(path);
    return u"%1 %2"_qs.arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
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
        stream(job, id, path, query.queryItemValue(u"start"_qs).toDouble(), query.queryItemValue(u"part"_qs).toInt());
    else
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

// Probes take their turns with the streams: a page that asks for many at
// once runs no more FFmpeg processes than the streams may, and ends no
// stream that a page is playing.
// A Windows Media film's header tells what it is without ffprobe, whose
// start alone takes a tenth of a second before the film's first picture.
void MediaService::probe(QWebEngineUrlRequestJob *job, const QString &path)
{
    if (!knownPlan(path) && !m_probedFilms.contains(path)) {
        if (const PlaybackPlan plan = PlanAsfPlayback(AsfHeaderOf(path)); plan.playable)
            m_plans.insert(path, {plan, FileStamp(path)});
    }
    m_waitingProbes.append({job, path});
    probeNext();
}

// What a film is is asked once in the session, while its file stays as it
// was: a probe waits for one of the same film that runs.
const PlaybackPlan *MediaService::knownPlan(const QString &path) const
{
    const auto known = m_plans.constFind(path);
    return known != m_plans.cend() && known->second == FileStamp(path) ? &known->first : nullptr;
}

void MediaService::answerProbe(QWebEngineUrlRequestJob *job, const QString &path, const PlaybackPlan &plan)
{
    // A page whose film plays at once asks for it from its start next:
    // FFmpeg starts now, while the answer travels and the page makes its
    // player ready.
    const bool ahead = QUrlQuery(job->requestUrl()).queryItemValue(u"ahead"_qs) == u"1";
    if (ahead && plan.playable && !m_prepared.contains(path)) {
        if (MediaStream *prepared = startStream(path, plan, 0, Room::Ahead))
            m_prepared.insert(path, prepared);
    }
    QJsonObject answer = TimelineOf(path);
    answer.insert(u"playable"_qs, plan.playable);
    answer.insert(u"video"_qs, plan.hasVideo);
    answer.insert(u"duration"_qs, plan.duration);
    answer.insert(u"copied"_qs, plan.copied);
    answer.insert(u"type"_qs, plan.mimeType);
    ReplyJson(job, answer);
}

void MediaService::probeNext()
{
    for (qsizetype next = 0; next < m_waitingProbes.size();) {
        const auto &[job, path] = m_waitingProbes.at(next);
        if (!job) {
            m_waitingProbes.removeAt(next);
        } else if (const PlaybackPlan *plan = knownPlan(path)) {
            const auto [asked, film] = m_waitingProbes.takeAt(next);
            answerProbe(asked, film, *plan);
        } else if (m_probedFilms.contains(path)) {
            ++next;
        } else if (makeRoom(Room::ForProbe)) {
            const auto [asked, film] = m_waitingProbes.takeAt(next);
            runProbe(asked, film);
        } else {
            return;
        }
    }
}

// Whether another FFmpeg process may run, where too many run: a stream
// that a page asks for ends the oldest stream, or, with none, goes ahead of
// the probes, which end within seconds; a probe ends a stream made ahead
// that no page has asked for yet, or else the oldest, and waits where only
// probes run; a stream made ahead ends nothing, and is not made.
bool MediaService::makeRoom(Room room)
{
    while (m_started.size() + m_probing >= LiveStreams) {
        MediaStream *ended = nullptr;
        if (room == Room::ForProbe && !m_prepared.isEmpty())
            ended = *std::min_element(m_prepared.cbegin(), m_prepared.cend(), [this](MediaStream *a, MediaStream *b) {
                return m_started.indexOf(a) < m_started.indexOf(b);
            });
        else if (room != Room::Ahead && !m_started.isEmpty())
            ended = m_started.first();
        if (!ended)
            return room == Room::ForPage;
        endStream(ended);
    }
    return true;
}

void MediaService::runProbe(QWebEngineUrlRequestJob *job, const QString &path)
{
    const std::optional<FilmCommand> command = SandboxedFilmCommand(u"ffprobe"_qs, ProbeArguments(path), path);
    if (!command) {
        ReplyJson(job, {{u"playable"_qs, false}});
        return;
    }
    ++m_probing;
    m_probedFilms.insert(path);
    auto *ffprobe = new QProcess(this);
    const QPointer<QWebEngineUrlRequestJob> asked = job;
    const auto done = [this, ffprobe, path] {
        --m_probing;
        m_probedFilms.remove(path);
        ffprobe->deleteLater();
        // Queued: the process is still telling of its end.
        QMetaObject::invokeMethod(this, &MediaService::probeNext, Qt::QueuedConnection);
    };
    ffprobe->setStandardInputFile(QProcess::nullDevice());
    ffprobe->setStandardErrorFile(QProcess::nullDevice());
    connect(ffprobe, &QProcess::finished, this, [this, asked, ffprobe, path, done] {
        const PlaybackPlan plan = PlanPlayback(ffprobe->readAllStandardOutput());
        m_plans.insert(path, {plan, FileStamp(path)});
        done();
        if (asked)
            answerProbe(asked, path, plan);
    });
    connect(ffprobe, &QProcess::errorOccurred, this, [this, asked, path, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        m_plans.insert(path, {PlaybackPlan(), FileStamp(path)});
        done();
        if (asked)
            ReplyJson(asked, {{u"playable"_qs, false}});
    });
    ffprobe->setChildProcessModifier(PrepareFilmProcess);
    QTimer::singleShot(ProbeLimit, ffprobe, &QProcess::kill);
    ffprobe->start(command->program, command->arguments, QIODevice::ReadOnly);
}

void MediaService::stream(QWebEngineUrlRequestJob *job, const QString &id, const QString &path, double start,
                          int part)
{
    MediaStream *stream = m_streams.value(id);
    if (!stream) {
        // A stream that was ended under its page is not made again from
        // where it started, which the page has long passed: the page asks
        // for a new one from where its film stands.
        if (part > 0) {
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        // The plan the probe made of the file, not anything the page says
        // of it, names FFmpeg's arguments.
        const PlaybackPlan plan = m_plans.value(path).first;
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

MediaStream *MediaService::startStream(const QString &path, const PlaybackPlan &plan, double start, Room room)
{
    if (!makeRoom(room))
        return nullptr;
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
    QMetaObject::invokeMethod(this, &MediaService::probeNext, Qt::QueuedConnection);
}

void MediaService::install(QWebEngineProfile *profile)
{
    profile->installUrlSchemeHandler(Scheme, new MediaService(profile));
}
