#include "ColourFilm.h"

#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QtDebug>

// Far apart, so that a player's own turn of them into the screen's colours
// still tells them apart.
QList<QColor> FilmColours()
{
    return {QColor(0xe0, 0x20, 0x20), QColor(0x20, 0xc0, 0x20), QColor(0x20, 0x40, 0xe0),
            QColor(0xe0, 0xe0, 0x20), QColor(0xe0, 0x20, 0xe0), QColor(0x20, 0xe0, 0xe0)};
}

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
    const int stretches = (seconds + shape.stretch - 1) / shape.stretch;
    for (int i = 0; i < stretches; ++i) {
        graph += u"color=c=%1:s=%2x%3:r=25:d=%4[s%5];"_qs.arg(colours.at(i % colours.size()).name().replace(u'#', u"0x"_qs))
                     .arg(shape.size.width())
                     .arg(shape.size.height())
                     .arg(qMin(shape.stretch, seconds - i * shape.stretch))
                     .arg(i);
        joined += u"[s%1]"_qs.arg(i);
    }
    graph += joined + u"concat=n=%1:v=1:a=0[v]"_qs.arg(stretches);
    QStringList arguments{u"-nostdin"_qs, u"-loglevel"_qs, u"error"_qs, u"-y"_qs,
                          u"-f"_qs, u"lavfi"_qs, u"-i"_qs, u"sine=frequency=440:duration=%1"_qs.arg(seconds)};
    if (format.picture)
        arguments += {u"-filter_complex"_qs, graph, u"-map"_qs, u"[v]"_qs};
    arguments += QStringList{u"-map"_qs, u"0:a"_qs, u"-ar"_qs, u"44100"_qs} + format.codecs + QStringList{path};
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(u"ffmpeg"_qs, arguments);
    if (!ffmpeg.waitForFinished(600'000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg could not make" << path << ffmpeg.readAll();
        return false;
    }
    return true;
}

QByteArray FilmBytes(const FilmFormat &format, int seconds, const FilmShape &shape)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"film."_qs + format.extension);
    QFile film(path);
    if (!dir.isValid() || !MakeFilm(path, format, seconds, shape) || !film.open(QIODevice::ReadOnly))
        return {};
    return film.readAll();
}
