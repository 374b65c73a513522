#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// How a film that the engine cannot play itself reaches the page's own
// player: FFmpeg (a separate program) decodes it from a point in it into a
// stream that the engine's Media Source Extensions take, WebM with VP8 and
// Opus; streams that are H.264 with AAC, or MP3 alone, are only put into
// such a stream, not coded again.
struct PlaybackPlan
{
    // Whether the file holds a picture or a sound that can be given.
    bool playable = false;
    bool hasVideo = false;
    // Seconds; 0 where the file does not say.
    double duration = 0;
    // Whether the streams are put into the stream as they are: it then
    // starts at the key frame before the asked point, at its time in the
    // film, where a stream coded again starts at the point, at its own 0.
    bool copied = false;
    // What the page's MediaSource is told the stream is.
    QString mimeType;
    // What FFmpeg is told after the input to make that stream on its
    // standard output.
    QStringList output;
};

// The plan for a file, from what ffprobe says of it (-print_format json
// -show_format -show_streams); not playable where it says nothing usable.
PlaybackPlan PlanPlayback(const QByteArray &probeJson);

// The plan for an ASF film from its header alone (`header`: the file's
// first bytes), with no ffprobe to start and wait for: the streams and the
// length the header gives, the picture at the rate that FFmpeg's own
// reading of the film names. Not playable where the header does not tell
// enough: a broadcast's gives no length, streams declared within its
// extension are not read, and H.264 may be copied by what only ffprobe
// tells.
PlaybackPlan PlanAsfPlayback(const QByteArray &header);

// The FFmpeg arguments that make the plan's stream of the local file `path`
// from `start` seconds on: only that file is read, by the demuxers of the
// film formats, so that a file made to look like a film cannot make FFmpeg
// read other files or the network.
QStringList StreamArguments(const PlaybackPlan &plan, const QString &path, double start);

// The ffprobe arguments for `path`, read as StreamArguments reads it.
QStringList ProbeArguments(const QString &path);
