/*
 * Makes test films by running ffmpeg, and reads their packet times back with ffprobe. A film shows
 * one plain colour per stretch of time, in a repeating order, over a steady tone, so the colour
 * expected at a given second can be worked out from the same shape that built the film. Holes in
 * the shape are cut from picture and sound alike. Both programs must be found on the path; when a
 * run fails, the functions return false or an empty result.
 */
#include "ColourFilm.h"

#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QtDebug>

#include <algorithm>

// Far apart, so that a player's own turn of them into the screen's colours
// still tells them apart.
QList<QColor> FilmColours()
{
    return {QColor(0xe0, 0x20, 0x20), QColor(0x20, 0xc0, 0x20), QColor(0x20, 0x40, 0xe0),
            QColor(0xe0, 0xe0, 0x20), QColor(0xe0, 0x20, 0xe0), QColor(0x20, 0xe0, 0xe0)};
}

// With a stretch of 2, second 5 falls in stretch 2 and gets the third colour, and second 12 starts
// again at the first. The stretch must not be zero, nor the time negative.
QColor FilmColour(double seconds, const FilmShape &shape)
{
    const QList<QColor> colours = FilmColours();
    return colours.at(int(seconds / shape.stretch) % colours.size());
}

bool MakeFilm(const QString &path, const FilmFormat &format, int seconds, const FilmShape &shape)
{
    const QList<QColor> colours = FilmColours();
    QString graph;
    QString joined;
    // Rounded up, so that a remainder gets a shorter stretch of its own: 10 seconds in stretches
    // of 4 make three, of 4, 4 and 2 seconds.
    const int stretches = (seconds + shape.stretch - 1) / shape.stretch;
    for (int i = 0; i < stretches; ++i) {
        graph += u"color=c=%1:s=%2x%3:r=25:d=%4[s%5];"_qs.arg(colours.at(i % colours.size()).name().replace(u'#', u"0x"_qs))
                     .arg(shape.size.width())
                     .arg(shape.size.height())
                     .arg(qMin(shape.stretch, seconds - i * shape.stretch))
                     .arg(i);
        joined += u"[s%1]"_qs.arg(i);
    }
    graph += joined + u"concat=n=%1:v=1:a=0"_qs.arg(stretches);
    // Each hole becomes a between() that is 1 inside it, both ends included. The sum is above zero
    // in any hole, and not() then keeps the rest. The commas are escaped because a bare one would
    // end the filter.
    QStringList dropped;
    for (const auto &[from, to] : shape.holes)
        dropped.append(u"between(t\\,%1\\,%2)"_qs.arg(from).arg(to));
    const QString kept = u"'not(%1)'"_qs.arg(dropped.join(u'+'));
    if (!dropped.isEmpty())
        graph += u",select="_qs + kept;
    graph += u"[v]"_qs;
    QStringList arguments{u"-nostdin"_qs, u"-loglevel"_qs, u"error"_qs, u"-y"_qs};
    // ffmpeg applies -itsoffset to the input that follows it, so it has to come before the tone's
    // -i. The picture comes from the filter graph and is not shifted.
    if (shape.soundStart > 0)
        arguments += {u"-itsoffset"_qs, QString::number(shape.soundStart)};
    arguments += {u"-f"_qs, u"lavfi"_qs, u"-i"_qs, u"sine=frequency=440:duration=%1"_qs.arg(seconds)};
    if (format.picture)
        arguments += {u"-filter_complex"_qs, graph, u"-map"_qs, u"[v]"_qs};
    // Left as they are: a format of a steady rate would fill the holes.
    if (!shape.holes.isEmpty())
        arguments += {u"-fps_mode"_qs, u"passthrough"_qs, u"-af"_qs, u"aselect="_qs + kept};
    arguments += QStringList{u"-map"_qs, u"0:a"_qs, u"-ar"_qs, u"44100"_qs} + format.codecs + QStringList{path};
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(u"ffmpeg"_qs, arguments);
    // waitForFinished also returns false when ffmpeg could not be started or takes longer than ten
    // minutes. The exit code means something only after a normal exit, so that is tested first.
    if (!ffmpeg.waitForFinished(600'000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg could not make" << path << ffmpeg.readAll();
        return false;
    }
    return true;
}

// Times come in the order of the packets in the file, which need not be ascending where frames are
// reordered. The kind is an ffprobe stream specifier.
QList<double> PacketTimes(const QString &path, const QString &kind)
{
    QProcess ffprobe;
    ffprobe.start(u"ffprobe"_qs, {u"-v"_qs, u"error"_qs, u"-select_streams"_qs, kind, u"-show_entries"_qs,
                                  u"packet=pts_time"_qs, u"-of"_qs, u"csv=p=0"_qs, path});
    QList<double> times;
    if (!ffprobe.waitForFinished(60'000) || ffprobe.exitCode() != 0)
        return times;
    for (const QByteArray &line : ffprobe.readAllStandardOutput().split('\n')) {
        bool number = false;
        const double time = line.trimmed().toDouble(&number);
        // Skips the empty piece after the last line break, and packets without a time.
        if (number)
            times.append(time);
    }
    return times;
}

// A file that cannot be read, or has no such stream, gives false, so a failed probe does not pass
// for a hole. Both ends count: packets at 4.96 and 7.04 leave out 5 to 7, one at 7 does not.
bool LeavesOut(const QString &path, const QString &kind, double from, double to)
{
    const QList<double> times = PacketTimes(path, kind);
    return !times.isEmpty() && std::none_of(times.cbegin(), times.cend(), [=](double time) { return from <= time && time <= to; });
}

QByteArray FilmBytes(const FilmFormat &format, int seconds, const FilmShape &shape)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"film."_qs + format.extension);
    QFile film(path);
    // The film is opened last, since it exists only once MakeFilm has succeeded. Its bytes are
    // returned because the folder and the film in it are deleted on return.
    if (!dir.isValid() || !MakeFilm(path, format, seconds, shape) || !film.open(QIODevice::ReadOnly))
        return {};
    return film.readAll();
}
