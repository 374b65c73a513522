#include "PlaybackPlan.h"

#include "AsfHeader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The demuxers of the films that course pages carry; no playlist, list of
// files or network format among them.
const QString Formats = u"asf,avi,flv,rm,mpeg,mpegts,mpegvideo,m4v,h264,mp3,wav,aac,ogg,matroska,webm,"
                        "mov,mp4,m4a,3gp,mj2,amr,au,aiff,flac,voc"_qs;

// WAVE_FORMAT_MPEGLAYER3
constexpr quint16 Mp3Tag = 0x55;

QStringList InputOptions()
{
    return {u"-hide_banner"_qs, u"-loglevel"_qs, u"error"_qs, u"-protocol_whitelist"_qs, u"file"_qs,
            u"-format_whitelist"_qs, Formats};
}

QJsonObject FirstStream(const QJsonArray &streams, QStringView type)
{
    for (const QJsonValue &stream : streams) {
        const QJsonObject object = stream.toObject();
        // A cover picture in a sound file is no film.
        if (object.value(u"codec_type").toString() == type
            && object.value(u"disposition").toObject().value(u"attached_pic").toInt() == 0)
            return object;
    }
    return {};
}

// The codecs string that names an H.264 stream to the engine, from its
// profile and level: avc1.PPCCLL.
QString AvcCodec(const QJsonObject &video)
{
    const QString profile = video.value(u"profile").toString();
    const int level = video.value(u"level").toInt();
    const char *code = profile.startsWith(u"High") ? "6400" : profile.startsWith(u"Main") ? "4d00" : "42e0";
    if (level <= 0)
        return {};
    return u"avc1.%1%2"_qs.arg(QLatin1StringView(code), QString::number(level, 16).rightJustified(2, u'0'));
}

// The frame rate a picture coded again is made at: the film's own, as its
// streams name it (ASF often names its millisecond clock, not a rate), or
// a lecture's usual 25 where neither is one.
QString SteadyRate(const QJsonObject &video)
{
    for (const QStringView key : {u"r_frame_rate", u"avg_frame_rate"}) {
        const QString rate = video.value(key).toString();
        const double frames = rate.section(u'/', 0, 0).toDouble();
        const double seconds = rate.section(u'/', 1, 1).toDouble();
        if (seconds > 0 && frames / seconds >= 1 && frames / seconds <= 60)
            return rate;
    }
    return u"25"_qs;
}

// Whether the plan names the picture's rate to FFmpeg, as ffprobe read it,
// or leaves FFmpeg to take the rate its own reading of the film names.
enum class Rate { Named, FFmpegs };

PlaybackPlan Plan(const QJsonObject &probe, Rate rate)
{
    const QJsonArray streams = probe.value(u"streams").toArray();
    const QJsonObject video = FirstStream(streams, u"video");
    const QJsonObject audio = FirstStream(streams, u"audio");
    const QString videoCodec = video.value(u"codec_name").toString();
    const QString audioCodec = audio.value(u"codec_name").toString();

    PlaybackPlan plan;
    plan.hasVideo = !video.isEmpty();
    plan.playable = plan.hasVideo || !audio.isEmpty();
    plan.duration = qMax(0.0, probe.value(u"format").toObject().value(u"duration").toString().toDouble());
    if (!plan.playable)
        return plan;
    const QStringList maps = plan.hasVideo && !audio.isEmpty() ? QStringList{u"-map"_qs, u"0:v:0"_qs, u"-map"_qs, u"0:a:0"_qs}
                             : plan.hasVideo                   ? QStringList{u"-map"_qs, u"0:v:0"_qs}
                                                               : QStringList{u"-map"_qs, u"0:a:0"_qs};
    const QString avc = videoCodec == u"h264" ? AvcCodec(video) : QString();
    if (!avc.isEmpty() && (audio.isEmpty() || audioCodec == u"aac")) {
        plan.mimeType = audio.isEmpty() ? u"video/mp4; codecs=\"%1\""_qs.arg(avc)
                                        : u"video/mp4; codecs=\"%1, mp4a.40.2\""_qs.arg(avc);
        // A copy can only start at a key frame: its times stay the film's,
        // counted from the film's start, so that the page places it right.
        const double start = probe.value(u"format").toObject().value(u"start_time").toString().toDouble();
        plan.copied = true;
        plan.output = maps
            + QStringList{u"-c"_qs, u"copy"_qs, u"-bsf:a"_qs, u"aac_adtstoasc"_qs, u"-copyts"_qs,
                          u"-output_ts_offset"_qs, QString::number(-start, 'f', 6), u"-avoid_negative_ts"_qs, u"disabled"_qs,
                          u"-f"_qs, u"mp4"_qs, u"-movflags"_qs, u"frag_keyframe+empty_moov+default_base_moof+frag_discont"_qs};
        return plan;
    }
    if (!plan.hasVideo && audioCodec == u"mp3") {
        plan.mimeType = u"audio/mpeg"_qs;
        plan.output = maps + QStringList{u"-c"_qs, u"copy"_qs, u"-f"_qs, u"mp3"_qs};
        return plan;
    }
    QStringList coded = maps;
    // The page's player stops for good at a hole in what it is given, and
    // old films have them: dropped frames, sound that starts late, a
    // broken index. What is coded again is made whole: a picture for every
    // frame time at a steady rate, silence where the sound has none, both
    // from the stream's time 0.
    if (plan.hasVideo) {
        // Coded as fast as the machine allows: the film plays while it is
        // being made, and a lecture's picture is small.
        coded += {u"-c:v"_qs, u"libvpx"_qs, u"-deadline"_qs, u"realtime"_qs, u"-cpu-used"_qs, u"8"_qs,
                  u"-b:v"_qs, u"1M"_qs, u"-crf"_qs, u"10"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs,
                  u"-fps_mode"_qs, u"cfr"_qs};
        if (rate == Rate::Named)
            coded += {u"-r"_qs, SteadyRate(video)};
    }
    if (!audio.isEmpty()) {
        coded += {u"-c:a"_qs, u"libopus"_qs, u"-b:a"_qs, u"96k"_qs, u"-ar"_qs, u"48000"_qs,
                  u"-af"_qs, u"aresample=async=1:min_hard_comp=0.01:first_pts=0"_qs};
    }
    // Short clusters: the first picture reaches the page sooner.
    coded += {u"-f"_qs, u"webm"_qs, u"-cluster_time_limit"_qs, u"500"_qs};
    plan.mimeType = plan.hasVideo ? (audio.isEmpty() ? u"video/webm; codecs=\"vp8\""_qs
                                                     : u"video/webm; codecs=\"vp8, opus\""_qs)
                                  : u"audio/webm; codecs=\"opus\""_qs;
    plan.output = coded;
    return plan;
}

} // namespace

PlaybackPlan PlanPlayback(const QByteArray &probeJson)
{
    return Plan(QJsonDocument::fromJson(probeJson).object(), Rate::Named);
}

PlaybackPlan PlanAsfPlayback(const QByteArray &header)
{
    const AsfFilm film = ReadAsfFilm(header);
    if (film.duration <= 0 || film.streamsInExtension)
        return {};
    // Named as ffprobe names what matters to the plan: a sound of MP3
    // alone is copied; any other stream is coded again.
    QJsonArray streams;
    for (const AsfStream &stream : film.streams) {
        // H.264 may be copied, by its profile and level, which the header
        // does not give.
        if (stream.fourcc.contains("264") || stream.fourcc.toLower().startsWith("avc"))
            return {};
        streams.append(stream.picture ? QJsonObject{{u"codec_type"_qs, u"video"_qs}}
                                      : QJsonObject{{u"codec_type"_qs, u"audio"_qs},
                                                    {u"codec_name"_qs, stream.formatTag == Mp3Tag ? u"mp3"_qs : QString()}});
    }
    const QJsonObject format{{u"duration"_qs, QString::number(film.duration, 'f', 3)}};
    return Plan({{u"streams"_qs, streams}, {u"format"_qs, format}}, Rate::FFmpegs);
}

QStringList StreamArguments(const PlaybackPlan &plan, const QString &path, double start)
{
    QStringList arguments = QStringList{u"-nostdin"_qs} + InputOptions();
    if (start > 0)
        arguments += {u"-ss"_qs, QString::number(start, 'f', 3)};
    arguments += {u"-i"_qs, u"file:"_qs + path, u"-sn"_qs, u"-dn"_qs};
    return arguments + plan.output + QStringList{u"pipe:1"_qs};
}

QStringList ProbeArguments(const QString &path)
{
    return InputOptions()
        + QStringList{u"-print_format"_qs, u"json"_qs, u"-show_format"_qs, u"-show_streams"_qs, u"file:"_qs + path};
}
