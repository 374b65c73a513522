// What a film the engine cannot play becomes, without a window: the plan
// made of what ffprobe says of it, the stream FFmpeg makes by that plan from
// films of old courses' formats that Debian's ffmpeg writes, and the script
// commands and markers of a Windows Media file's header.
#include "AsfObjects.h"
#include "AsfHeader.h"
#include "PlaybackPlan.h"
#include "ProcessHold.h"
#include "ColourFilm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <csignal>

namespace {

// What ffprobe says of a film with these streams, as JSON.
QByteArray Probe(const QList<QJsonObject> &streams, const QString &duration = u"61.5"_qs)
{
    QJsonArray array;
    for (const QJsonObject &stream : streams)
        array.append(stream);
    return QJsonDocument(QJsonObject{{u"streams"_qs, array}, {u"format"_qs, QJsonObject{{u"duration"_qs, duration}}}})
        .toJson();
}

QJsonObject Video(const QString &codec, const QString &profile = {}, int level = 0)
{
    return {{u"codec_type"_qs, u"video"_qs}, {u"codec_name"_qs, codec}, {u"profile"_qs, profile}, {u"level"_qs, level}};
}

QJsonObject Audio(const QString &codec)
{
    return {{u"codec_type"_qs, u"audio"_qs}, {u"codec_name"_qs, codec}};
}

QJsonObject CoverPicture()
{
    QJsonObject cover = Video(u"mjpeg"_qs);
    cover.insert(u"disposition"_qs, QJsonObject{{u"attached_pic"_qs, 1}});
    return cover;
}

QJsonObject VideoAtRate(const QString &rate, const QString &average)
{
    QJsonObject video = Video(u"msmpeg4v3"_qs);
    video.insert(u"r_frame_rate"_qs, rate);
    video.insert(u"avg_frame_rate"_qs, average);
    return video;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(u' ') << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// A course's film of 2002: frames dropped in two places, and its sound
// starting late.
const FilmShape HolesShape{{176, 144}, 4, {{3.8, 4.5}, {7.6, 8.3}}, 0.2};

// The header of an ASF film file.
QByteArray HeaderOf(const QString &path)
{
    QFile film(path);
    return film.open(QIODevice::ReadOnly) ? film.read(AsfHeaderSize(film.peek(24))) : QByteArray();
}

// The rate of the picture of a film, as ffprobe reads it; empty for none.
QString PictureRate(const QString &path)
{
    const QJsonObject probe = QJsonDocument::fromJson(Run(u"ffprobe"_qs, ProbeArguments(path))).object();
    for (const QJsonValue stream : probe.value(u"streams"_qs).toArray()) {
        if (stream.toObject().value(u"codec_type"_qs).toString() == u"video")
            return stream.toObject().value(u"r_frame_rate"_qs).toString();
    }
    return {};
}

} // namespace

class TestPlayback final : public QObject
{
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
    void streamArguments_readOnlyTheFileFromItsPoint();
    void plan_codesPictureAtSteadyRate_data();
    void plan_codesPictureAtSteadyRate();

    void oldFilm_becomesStreamThePageTakes_data();
    void oldFilm_becomesStreamThePageTakes();
    void filmWithHoles_becomesWholeStream_data();
    void filmWithHoles_becomesWholeStream();
    void heldProcess_stopsWithWhatItStarted();

    void asfHeaderPlan_isFfprobes_data();
    void asfHeaderPlan_isFfprobes();
    void asfHeaderPlan_leavesToFfprobe_data();
    void asfHeaderPlan_leavesToFfprobe();
    void asfTimeline_data();
    void asfTimeline();
    void asfTimeline_ofFilmWithCommands();
};

void TestPlayback::plan_data()
{
    QTest::addColumn<QByteArray>("probe");
    QTest::addColumn<bool>("playable");
    QTest::addColumn<QString>("type");
    // Whether the streams are copied rather than coded again.
    QTest::addColumn<bool>("copied");

    const QJsonObject wmv = Video(u"wmv2"_qs);
    const QJsonObject h264 = Video(u"h264"_qs, u"Main"_qs, 30);
    QTest::newRow("Windows Media picture and sound") << Probe({wmv, Audio(u"wmav2"_qs)}) << true
                                                     << u"video/webm; codecs=\"vp8, opus\""_qs << false;
    QTest::newRow("picture alone") << Probe({Video(u"rv20"_qs)}) << true << u"video/webm; codecs=\"vp8\""_qs << false;
    QTest::newRow("sound alone") << Probe({Audio(u"cook"_qs)}) << true << u"audio/webm; codecs=\"opus\""_qs << false;
    QTest::newRow("H.264 and AAC: copied") << Probe({h264, Audio(u"aac"_qs)}) << true
                                           << u"video/mp4; codecs=\"avc1.4d001e, mp4a.40.2\""_qs << true;
    QTest::newRow("H.264 High alone: copied") << Probe({Video(u"h264"_qs, u"High"_qs, 41)}) << true
                                              << u"video/mp4; codecs=\"avc1.640029\""_qs << true;
    QTest::newRow("H.264 with MP3 sound: coded again")
        << Probe({h264, Audio(u"mp3"_qs)}) << true << u"video/webm; codecs=\"vp8, opus\""_qs << false;
    QTest::newRow("H.264 of no level: coded again")
        << Probe({Video(u"h264"_qs, u"Baseline"_qs, 0)}) << true << u"video/webm; codecs=\"vp8\""_qs << false;
    QTest::newRow("MP3 alone: copied") << Probe({Audio(u"mp3"_qs)}) << true << u"audio/mpeg"_qs << true;
    QTest::newRow("MP3 with a cover picture: a sound") << Probe({CoverPicture(), Audio(u"mp3"_qs)}) << true
                                                       << u"audio/mpeg"_qs << true;
    QTest::newRow("subtitles alone") << Probe({QJsonObject{{u"codec_type"_qs, u"subtitle"_qs}}}) << false << QString() << false;
    QTest::newRow("no streams") << Probe({}) << false << QString() << false;
    QTest::newRow("not JSON") << QByteArray("\xff\xfe not json") << false << QString() << false;
    QTest::newRow("nothing") << QByteArray() << false << QString() << false;
}

void TestPlayback::plan()
{
    QFETCH(QByteArray, probe);
    QFETCH(bool, playable);
    QFETCH(QString, type);
    QFETCH(bool, copied);

    const PlaybackPlan plan = PlanPlayback(probe);
    QCOMPARE(plan.playable, playable);
    QCOMPARE(plan.mimeType, type);
    QCOMPARE(plan.output.contains(u"copy"_qs), copied);
    if (playable)
        QCOMPARE(plan.duration, 61.5);
}

// A file made to look like a film reads no other file and no network: one
// input, by the file protocol alone, read by the demuxers of films.
void TestPlayback::streamArguments_readOnlyTheFileFromItsPoint()
{
    const PlaybackPlan plan = PlanPlayback(Probe({Video(u"wmv2"_qs), Audio(u"wmav2"_qs)}));
    const QString path = u"/课件/-i http:x.wmv"_qs;
    const QStringList arguments = StreamArguments(plan, path, 75.25);
    QCOMPARE(arguments.count(u"-i"_qs), 1);
    QCOMPARE(arguments.at(arguments.indexOf(u"-i"_qs) + 1), u"file:"_qs + path);
    QCOMPARE(arguments.at(arguments.indexOf(u"-protocol_whitelist"_qs) + 1), u"file"_qs);
    QVERIFY(!arguments.at(arguments.indexOf(u"-format_whitelist"_qs) + 1).contains(u"hls"_qs));
    // The point is looked for before the input is opened: fast, and exact.
    QVERIFY(arguments.indexOf(u"-ss"_qs) < arguments.indexOf(u"-i"_qs));
    QCOMPARE(arguments.at(arguments.indexOf(u"-ss"_qs) + 1), u"75.250"_qs);
    QCOMPARE(arguments.last(), u"pipe:1"_qs);
    QVERIFY(!StreamArguments(plan, path, 0).contains(u"-ss"_qs));
    QCOMPARE(ProbeArguments(path).last(), u"file:"_qs + path);
}

void TestPlayback::plan_codesPictureAtSteadyRate_data()
{
    QTest::addColumn<QByteArray>("probe");
    QTest::addColumn<QString>("rate");

    QTest::newRow("its own rate") << Probe({VideoAtRate(u"25/1"_qs, u"24/1"_qs)}) << u"25/1"_qs;
    QTest::newRow("a rate of NTSC") << Probe({VideoAtRate(u"30000/1001"_qs, u"0/0"_qs)}) << u"30000/1001"_qs;
    QTest::newRow("ASF's clock, its average taken")
        << Probe({VideoAtRate(u"1000/1"_qs, u"15/1"_qs), Audio(u"wmav2"_qs)}) << u"15/1"_qs;
    QTest::newRow("no rate named") << Probe({VideoAtRate(u"0/0"_qs, u"0/0"_qs)}) << u"25"_qs;
    QTest::newRow("no rate at all") << Probe({Video(u"wmv2"_qs)}) << u"25"_qs;
}

// A picture coded again is made at a steady rate, its own where the film
// names one, so that a hole in it becomes the picture before.
void TestPlayback::plan_codesPictureAtSteadyRate()
{
    QFETCH(QByteArray, probe);
    QFETCH(QString, rate);

    const QStringList output = PlanPlayback(probe).output;
    QCOMPARE(output.at(output.indexOf(u"-fps_mode"_qs) + 1), u"cfr"_qs);
    QCOMPARE(output.at(output.indexOf(u"-r"_qs) + 1), rate);
}

void TestPlayback::oldFilm_becomesStreamThePageTakes_data()
{
    QTest::addColumn<FilmFormat>("format");
    QTest::addColumn<QString>("container");

    QTest::newRow("ASF, WMV2 and WMA2") << WindowsMediaFilm << u"webm"_qs;
    QTest::newRow("WMV, MPEG-4 v3") << FilmFormat{u"wmv"_qs, {u"-c:v"_qs, u"msmpeg4"_qs, u"-c:a"_qs, u"wmav2"_qs}} << u"webm"_qs;
    QTest::newRow("RealMedia, RV10") << FilmFormat{u"rm"_qs, {u"-c:v"_qs, u"rv10"_qs, u"-c:a"_qs, u"ac3"_qs}} << u"webm"_qs;
    QTest::newRow("RealMedia, RV20") << FilmFormat{u"rmvb"_qs, {u"-c:v"_qs, u"rv20"_qs, u"-c:a"_qs, u"ac3"_qs, u"-f"_qs, u"rm"_qs}}
                                     << u"webm"_qs;
    QTest::newRow("FLV, Sorenson") << FilmFormat{u"flv"_qs, {u"-c:v"_qs, u"flv"_qs, u"-c:a"_qs, u"libmp3lame"_qs}} << u"webm"_qs;
    QTest::newRow("AVI, MPEG-4 v3") << FilmFormat{u"avi"_qs, {u"-c:v"_qs, u"msmpeg4"_qs, u"-c:a"_qs, u"libmp3lame"_qs}} << u"webm"_qs;
    QTest::newRow("MPEG-1, as on a video CD") << FilmFormat{u"dat"_qs, {u"-c:v"_qs, u"mpeg1video"_qs, u"-c:a"_qs, u"mp2"_qs, u"-f"_qs, u"mpeg"_qs}}
                                              << u"webm"_qs;
    QTest::newRow("FLV, H.264 and AAC: copied")
        << FilmFormat{u"flv"_qs, {u"-c:v"_qs, u"libx264"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, u"-c:a"_qs, u"aac"_qs}} << u"mp4"_qs;
    QTest::newRow("MPEG transport stream, H.264 and AAC: copied")
        << FilmFormat{u"ts"_qs, {u"-c:v"_qs, u"libx264"_qs, u"-g"_qs, u"50"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs, u"-c:a"_qs, u"aac"_qs}}
        << u"mp4"_qs;
    QTest::newRow("WMA alone") << FilmFormat{u"wma"_qs, {u"-c:a"_qs, u"wmav2"_qs}, false} << u"webm"_qs;
}

// Debian's ffmpeg makes, from ten seconds on, a stream of the plan's type
// that covers the film from that point.
void TestPlayback::oldFilm_becomesStreamThePageTakes()
{
    QFETCH(FilmFormat, format);
    QFETCH(QString, container);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString film = dir.filePath(u"讲座."_qs + format.extension);
    QVERIFY(MakeFilm(film, format, 20));
    const PlaybackPlan plan = PlanPlayback(Run(u"ffprobe"_qs, ProbeArguments(film)));
    QVERIFY(plan.playable);
    QCOMPARE(plan.hasVideo, format.picture);
    QVERIFY2(qAbs(plan.duration - 20) < 0.5, qPrintable(QString::number(plan.duration)));

    const QByteArray stream = Run(u"ffmpeg"_qs, StreamArguments(plan, film, 10));
    QVERIFY(!stream.isEmpty());
    const QString made = dir.filePath(u"stream"_qs);
    QVERIFY(WriteFile(made, stream));
    const QJsonObject probe = QJsonDocument::fromJson(Run(u"ffprobe"_qs, ProbeArguments(made))).object();
    QVERIFY(probe.value(u"format"_qs).toObject().value(u"format_name"_qs).toString().split(u',').contains(container));
    QCOMPARE(PlanPlayback(QJsonDocument(probe).toJson()).hasVideo, format.picture);

    // A stream coded again starts at the point, at its own 0; a copy keeps
    // the film's times from the key frame before the point.
    const QList<double> times = PacketTimes(made, u"v"_qs) + PacketTimes(made, u"a"_qs);
    QVERIFY(!times.isEmpty());
    const auto [first, last] = std::minmax_element(times.cbegin(), times.cend());
    const QString span = u"%1 to %2"_qs.arg(*first).arg(*last);
    if (plan.copied) {
        QVERIFY2(*first <= 10.05 && qAbs(*last - 20) < 0.5, qPrintable(span));
    } else {
        QVERIFY2(qAbs(*first) < 0.1 && qAbs(*last - 10) < 0.5, qPrintable(span));
    }
}

void TestPlayback::filmWithHoles_becomesWholeStream_data()
{
    QTest::addColumn<double>("start");

    QTest::newRow("from the start") << 0.0;
    QTest::newRow("from within a hole") << 4.1;
    QTest::newRow("from beyond the holes") << 8.5;
}

// The page's player stops for good at a hole in its stream. A film whose
// picture has holes and whose sound starts late, as a course's ASF of 2002
// has them, becomes a stream whose picture and sound both run from its 0
// to its end without one.
void TestPlayback::filmWithHoles_becomesWholeStream()
{
    QFETCH(double, start);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString film = dir.filePath(u"holes.asf"_qs);
    const FilmShape &shape = HolesShape;
    QVERIFY(MakeFilm(film, Mpeg4AsfFilm, 12, shape));
    for (const auto &[from, to] : shape.holes)
        QVERIFY(LeavesOut(film, u"v"_qs, from, to));
    QVERIFY(LeavesOut(film, u"a"_qs, 0, 0.1));

    const PlaybackPlan plan = PlanPlayback(Run(u"ffprobe"_qs, ProbeArguments(film)));
    const QString made = dir.filePath(u"stream"_qs);
    QVERIFY(WriteFile(made, Run(u"ffmpeg"_qs, StreamArguments(plan, film, start))));
    for (const QString &kind : {u"v"_qs, u"a"_qs}) {
        const QList<double> times = PacketTimes(made, kind);
        QVERIFY(!times.isEmpty());
        double longest = 0;
        for (qsizetype i = 1; i < times.size(); ++i)
            longest = qMax(longest, times.at(i) - times.at(i - 1));
        const QString span = u"%1: %2 to %3, %4 at most between two"_qs.arg(kind).arg(times.first()).arg(times.last()).arg(longest);
        // Opus starts a few milliseconds before 0, and the picture as much after.
        QVERIFY2(qAbs(times.first()) < 0.02, qPrintable(span));
        QVERIFY2(qAbs(times.last() - (12 - start)) < 0.5, qPrintable(span));
        // A frame lasts 0.04 seconds, a packet of sound 0.02.
        QVERIFY2(longest < 0.05, qPrintable(span));
    }
}

void TestPlayback::asfHeaderPlan_isFfprobes_data()
{
    QTest::addColumn<FilmFormat>("format");
    QTest::addColumn<FilmShape>("shape");

    QTest::newRow("Windows Media 8, 15 frames a second")
        << FilmFormat{u"asf"_qs, {u"-c:v"_qs, u"wmv2"_qs, u"-r"_qs, u"15"_qs, u"-c:a"_qs, u"wmav2"_qs}} << FilmShape{};
    QTest::newRow("MPEG-4 v3 with holes and late sound, as a course of 2002") << Mpeg4AsfFilm << HolesShape;
    QTest::newRow("picture alone, at NTSC's rate")
        << FilmFormat{u"wmv"_qs, {u"-c:v"_qs, u"wmv1"_qs, u"-r"_qs, u"30000/1001"_qs, u"-an"_qs}} << FilmShape{};
    QTest::newRow("Windows Media sound alone") << FilmFormat{u"wma"_qs, {u"-c:a"_qs, u"wmav2"_qs}, false} << FilmShape{};
    QTest::newRow("MP3 alone in ASF: copied") << FilmFormat{u"asf"_qs, {u"-c:a"_qs, u"libmp3lame"_qs}, false} << FilmShape{};
}

// What a Windows Media film's header tells makes the plan that ffprobe's
// reading of the film makes, and FFmpeg, left to read the picture's rate
// itself, makes the stream at the rate ffprobe names.
void TestPlayback::asfHeaderPlan_isFfprobes()
{
    QFETCH(FilmFormat, format);
    QFETCH(FilmShape, shape);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString film = dir.filePath(u"讲座."_qs + format.extension);
    QVERIFY(MakeFilm(film, format, 12, shape));
    for (const auto &[from, to] : shape.holes)
        QVERIFY(LeavesOut(film, u"v"_qs, from, to));
    const PlaybackPlan probed = PlanPlayback(Run(u"ffprobe"_qs, ProbeArguments(film)));
    const PlaybackPlan read = PlanAsfPlayback(HeaderOf(film));
    QVERIFY(probed.playable);
    QVERIFY(read.playable);
    QCOMPARE(read.hasVideo, probed.hasVideo);
    QCOMPARE(read.mimeType, probed.mimeType);
    QCOMPARE(read.copied, probed.copied);
    // ffprobe counts the length from the time the first packet is sent at,
    // a tenth of a second or two after the header's start.
    QVERIFY2(qAbs(read.duration - probed.duration) < 0.25, qPrintable(u"%1 against %2"_qs.arg(read.duration).arg(probed.duration)));
    if (!format.picture)
        return;
    const QString byProbe = dir.filePath(u"probed.webm"_qs);
    const QString byHeader = dir.filePath(u"read.webm"_qs);
    QVERIFY(WriteFile(byProbe, Run(u"ffmpeg"_qs, StreamArguments(probed, film, 0))));
    QVERIFY(WriteFile(byHeader, Run(u"ffmpeg"_qs, StreamArguments(read, film, 0))));
    QVERIFY(!PictureRate(byProbe).isEmpty());
    QCOMPARE(PictureRate(byHeader), PictureRate(byProbe));
}

void TestPlayback::asfHeaderPlan_leavesToFfprobe_data()
{
    QTest::addColumn<QByteArray>("header");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString film = dir.filePath(u"lesson.asf"_qs);
    QVERIFY(MakeFilm(film, WindowsMediaFilm, 5));
    const QByteArray header = HeaderOf(film);
    QVERIFY(PlanAsfPlayback(header).playable);

    QByteArray h264 = header;
    QVERIFY(h264.contains("WMV2"));
    h264.replace("WMV2", "H264");
    QTest::newRow("H.264, which ffprobe's profile and level may have copied") << h264;
    // The file properties' flags follow its id, size, date, packet count,
    // play and send time and preroll.
    const QByteArray fileProperties = QByteArray::fromHex("a1dcab8c47a9cf118ee400c00c205365");
    const qsizetype at = header.indexOf(fileProperties);
    QVERIFY(at > 0);
    QByteArray broadcast = header;
    broadcast[at + 24 + 16 + 8 * 6] = broadcast.at(at + 24 + 16 + 8 * 6) | 0x1;
    QTest::newRow("a broadcast's header, of no length") << broadcast;
    // A stream declared within the header's extension: its extension
    // object, holding an extended stream properties object that carries a
    // stream properties object of its own.
    const QByteArray streamProperties = QByteArray::fromHex("9107dcb7b7a9cf118ee600c00c205365") + QByteArray(8 + 54, '\0');
    const QByteArray extensionData = QByteArray::fromHex("cba5e61472c632438399a96952065b5a") + QByteArray(8 + 64, '\0')
        + streamProperties;
    QByteArray extension = QByteArray::fromHex("b503bf5f2ea9cf118ee300c00c205365") + QByteArray(8, '\0')
        + QByteArray(16 + 2, '\0') + QByteArray(4, '\0') + extensionData;
    qToLittleEndian<quint64>(extension.size(), extension.data() + 16);
    qToLittleEndian<quint32>(extensionData.size(), extension.data() + 24 + 18);
    QTest::newRow("a stream declared within the header's extension") << WithHeaderObject(header, extension);
    QTest::newRow("header cut short") << header.first(header.size() - 1);
    QTest::newRow("no ASF") << QByteArray("RIFF\0\0\0\0AVI LIST", 16) + header;
}

// Where the header does not tell enough, ffprobe is asked.
void TestPlayback::asfHeaderPlan_leavesToFfprobe()
{
    QFETCH(QByteArray, header);

    QVERIFY(!PlanAsfPlayback(header).playable);
}

void TestPlayback::asfTimeline_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<AsfCommand>>("commands");
    QTest::addColumn<QList<AsfMarker>>("markers");

    const QByteArray commands = AsfScriptCommandObject({{12'500, u"URL"_qs, u"slide2.htm&&slide"_qs},
                                                        {2'000, u"TEXT"_qs, u"第一节"_qs},
                                                        {30'000, u"TEXT"_qs, u"第二节"_qs}});
    const QList<AsfCommand> read{{2.0, u"TEXT"_qs, u"第一节"_qs},
                                 {12.5, u"URL"_qs, u"slide2.htm&&slide"_qs},
                                 {30.0, u"TEXT"_qs, u"第二节"_qs}};
    const QByteArray markers = AsfMarkerObject({{0, u"开始"_qs}, {61'250, u"Summary"_qs}});
    const QList<AsfMarker> points{{0, u"开始"_qs}, {61.25, u"Summary"_qs}};
    const QByteArray other = QByteArray(16, '\x42') + QByteArray::fromHex("1c00000000000000") + "data";
    const QByteArray header = AsfHeader({other, commands, markers});

    QTest::newRow("commands and markers, in time order") << header + "packets" << read << points;
    QTest::newRow("commands alone") << AsfHeader({commands}) << read << QList<AsfMarker>();
    QTest::newRow("no such objects") << AsfHeader({other}) << QList<AsfCommand>() << QList<AsfMarker>();
    QTest::newRow("header cut short") << header.first(header.size() - 1) << QList<AsfCommand>() << QList<AsfMarker>();
    QTest::newRow("no ASF") << QByteArray("RIFF\0\0\0\0AVI LIST", 16) + header << QList<AsfCommand>() << QList<AsfMarker>();
    QTest::newRow("empty file") << QByteArray() << QList<AsfCommand>() << QList<AsfMarker>();

    // An object that claims more than the header holds ends the reading.
    QByteArray overlong = AsfHeader({commands, markers});
    overlong.replace(30 + 16, 8, QByteArray::fromHex("ffffffffffffff7f"));
    QTest::newRow("object longer than its header") << overlong << QList<AsfCommand>() << QList<AsfMarker>();

    // Counts that claim more than is there: what is there is read.
    QByteArray manyCommands = AsfHeader({commands});
    manyCommands.replace(30 + 24 + 16, 2, QByteArray::fromHex("ffff"));
    QTest::newRow("more commands claimed than written") << manyCommands << read << QList<AsfMarker>();
    QByteArray badType = AsfScriptCommandObject({{1'000, u"TEXT"_qs, u"a"_qs}, {2'000, u"URL"_qs, u"b"_qs}});
    // The second command's type: after the object's own fields, the counts,
    // the types "TEXT" and "URL" and the first command.
    badType[24 + 16 + 4 + 12 + 10 + 12 + 4] = '\x05';
    QTest::newRow("command of a type not named") << AsfHeader({badType}) << QList<AsfCommand>{{1.0, u"TEXT"_qs, u"a"_qs}}
                                                 << QList<AsfMarker>();
}

void TestPlayback::asfTimeline()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<AsfCommand>, commands);
    QFETCH(QList<AsfMarker>, markers);

    const AsfTimeline timeline = ReadAsfTimeline(file);
    QCOMPARE(timeline.commands, commands);
    QCOMPARE(timeline.markers, markers);
}

// A film that ffmpeg wrote, with commands added to its header as Windows
// Media tools add them: the reader finds them, and the film still plays.
void TestPlayback::asfTimeline_ofFilmWithCommands()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"lesson.asf"_qs);
    QVERIFY(MakeFilm(path, WindowsMediaFilm, 10));
    QFile film(path);
    QVERIFY(film.open(QIODevice::ReadWrite));
    const QByteArray with = WithHeaderObject(film.readAll(), AsfScriptCommandObject({{4'000, u"TEXT"_qs, u"four"_qs}}));
    QVERIFY(film.resize(0) && film.write(with) == with.size());
    film.close();

    QVERIFY(film.open(QIODevice::ReadOnly));
    const qint64 size = AsfHeaderSize(film.peek(24));
    QVERIFY(size > 30 && size < film.size());
    QCOMPARE(ReadAsfTimeline(film.read(size)).commands, (QList<AsfCommand>{{4.0, u"TEXT"_qs, u"four"_qs}}));
    QVERIFY(PlanPlayback(Run(u"ffprobe"_qs, ProbeArguments(path))).playable);
}

// A film's process is held with the processes it started, as FFmpeg runs
// inside its sandbox's: all of them stop, and all go on.
void TestPlayback::heldProcess_stopsWithWhatItStarted()
{
    // R running, S sleeping, T stopped, as the system tells it.
    const auto stateOf = [](qint64 pid) {
        QFile stat(u"/proc/%1/stat"_qs.arg(pid));
        const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
        const qsizetype end = line.lastIndexOf(')');
        return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : '?';
    };
    QProcess shell;
    shell.start(u"sh"_qs, {u"-c"_qs, u"sleep 60 & echo $!; wait"_qs});
    QVERIFY(shell.waitForReadyRead(5000));
    const qint64 sleeper = shell.readLine().trimmed().toLongLong();
    QVERIFY(sleeper > 0);
    const auto end = qScopeGuard([&shell, sleeper] {
        ::kill(pid_t(sleeper), SIGKILL);
        shell.kill();
        shell.waitForFinished();
    });

    // A signal is sent at once, and takes its effect when the process runs.
    HoldProcess(shell.processId(), true);
    QTRY_VERIFY(stateOf(sleeper) == 'T' && stateOf(shell.processId()) == 'T');
    HoldProcess(shell.processId(), false);
    QTRY_VERIFY(stateOf(sleeper) != 'T' && stateOf(shell.processId()) != 'T');
}

QTEST_GUILESS_MAIN(TestPlayback)
#include "tst_playback.moc"
