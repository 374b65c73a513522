#pragma once

#include "PlaybackPlan.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>

class MediaStream;
class QWebEngineProfile;

// Films that the engine cannot play, made playable for the course's own
// pages at coursemedia: (local pages may ask, web pages may not):
//   coursemedia://probe/?file=FILE&ahead=1    what the film is: JSON with
//                                             its duration, whether it has a
//                                             picture, its stream's type,
//                                             whether its times are the
//                                             film's, and an ASF film's
//                                             script commands and markers;
//                                             with ahead=1 (the film plays
//                                             at once) its start is made
//                                             meanwhile
//   coursemedia://stream/?id=ID&file=FILE&start=SECONDS&part=N
//                                             the next bytes of stream ID,
//                                             made from SECONDS on, after
//                                             its N answers so far; none at
//                                             its end; fails where stream
//                                             ID has been ended
//   coursemedia://close/?id=ID                ends stream ID
// FILE is a file: address that the file rule lets a page read; FFmpeg and
// ffprobe are run as programs of their own, found on PATH, each in a
// sandbox that sees that file alone (FilmSandbox). A film is probed before
// it is streamed: by ffprobe, or, for Windows Media, by reading its header.
class MediaService final : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediaService)

public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override;

    static void install(QWebEngineProfile *profile);

private:
    void probe(QWebEngineUrlRequestJob *job, const QString &path);
    void runProbe(QWebEngineUrlRequestJob *job, const QString &path);
    void answerProbe(QWebEngineUrlRequestJob *job, const QString &path, const PlaybackPlan &plan);
    void probeNext();
    const PlaybackPlan *knownPlan(const QString &path) const;
    // Who asks for another FFmpeg process.
    enum class Room { ForPage, ForProbe, Ahead };
    bool makeRoom(Room room);
    void stream(QWebEngineUrlRequestJob *job, const QString &id, const QString &path, double start, int part);

    // A stream of the film from `start`, for a page that asks for it, or
    // made ahead of its asking; null where one made ahead has no room
    // (makeRoom).
    MediaStream *startStream(const QString &path, const PlaybackPlan &plan, double start, Room room = Room::ForPage);
    void endStream(MediaStream *stream);

    QHash<QString, MediaStream *> m_streams;
    // Every stream that runs, the oldest first.
    QList<MediaStream *> m_started;
    // What each film probed is, by its path, with its file's stamp then.
    QHash<QString, std::pair<PlaybackPlan, QString>> m_plans;
    // A stream from the start of each film probed, started with the probe's
    // answer, for the first stream the page asks of it.
    QHash<QString, MediaStream *> m_prepared;
    // ffprobe runs counted with the streams, the films they read, and the
    // probes that wait for a turn, the first asked first.
    int m_probing = 0;
    QSet<QString> m_probedFilms;
    QList<std::pair<QPointer<QWebEngineUrlRequestJob>, QString>> m_waitingProbes;
};
