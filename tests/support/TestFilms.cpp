/*
 * Has ffmpeg generate a film from its own sources: a clip of one colour for each stretch, joined
 * in order, and a sine tone. FilmColour and MakeFilm share Colours and Stretch, so the colour
 * foretold for a time is the one drawn there.
 */
#include "TestFilms.h"

#include <QList>
#include <QProcess>
#include <QtDebug>

namespace {

const QList<QColor> Colours{QColor(0xe0, 0x20, 0x20), QColor(0x20, 0xc0, 0x20), QColor(0x20, 0x40, 0xe0),
                            QColor(0xe0, 0xe0, 0x20), QColor(0xe0, 0x20, 0xe0), QColor(0x20, 0xe0, 0xe0)};
constexpr int Stretch = 10;

} // namespace

QColor FilmColour(double seconds)
{
    // Second 25 lies in stretch 2, the third colour; second 60 starts again with the first.
    return Colours.at(int(seconds / Stretch) % Colours.size());
}

bool MakeFilm(const QString &path, const FilmFormat &format, int seconds)
{
    QString graph;
    QString joined;
    // Rounded up, so that 25 seconds make three stretches of 10, 10 and 5.
    const int stretches = (seconds + Stretch - 1) / Stretch;
    for (int i = 0; i < stretches; ++i) {
        graph += u"color=c=%1:s=176x144:r=25:d=%2[s%3];"_qs.arg(Colours.at(i % Colours.size()).name().replace(u'#', u"0x"_qs))
                     .arg(qMin(Stretch, seconds - i * Stretch))
                     .arg(i);
        joined += u"[s%1]"_qs.arg(i);
    }
    graph += joined + u"concat=n=%1:v=1:a=0[v]"_qs.arg(stretches);
    QStringList arguments{u"-nostdin"_qs, u"-loglevel"_qs, u"error"_qs, u"-y"_qs,
                          u"-f"_qs, u"lavfi"_qs, u"-i"_qs, u"sine=frequency=440:duration=%1"_qs.arg(seconds)};
    if (format.picture)
        arguments += {u"-filter_complex"_qs, graph, u"-map"_qs, u"[v]"_qs};
    // The tone is input 0. ffmpeg applies options to the output named after them, so the codecs
    // must precede the path.
    arguments += QStringList{u"-map"_qs, u"0:a"_qs, u"-ar"_qs, u"44100"_qs} + format.codecs + QStringList{path};
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(u"ffmpeg"_qs, arguments);
    if (!ffmpeg.waitForFinished(60'000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg could not make" << path << ffmpeg.readAll();
        return false;
    }
    return true;
}
