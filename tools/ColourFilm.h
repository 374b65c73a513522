#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// Films made with Debian's ffmpeg for the tests and benchmarks of films, in
// the formats of old courses: a picture of one colour for each stretch of
// seconds, the colours of FilmColours in turn, and a tone, so that what a
// player shows on the screen tells the time it shows.
struct FilmFormat
{
    QString extension;
    // ffmpeg's options for the streams, such as -c:v wmv2 -c:a wmav2.
    QStringList codecs;
    // Whether the film has a picture, or is a sound alone.
    bool picture = true;
};

struct FilmShape
{
    QSize size{176, 144};
    // Seconds of each colour.
    int stretch = 10;
    // Spans of seconds (from, to) without picture or sound, as a film whose
    // frames were dropped has them; what lies around keeps its times.
    QList<QPair<double, double>> holes{};
    // Seconds of the film before its sound starts.
    double soundStart = 0;
};

QList<QColor> FilmColours();

// The colour a film of this shape shows at a time.
QColor FilmColour(double seconds, const FilmShape &shape = {});

// Windows Media 8 film and sound in ASF, as course films of the time were.
inline const FilmFormat WindowsMediaFilm{u"asf"_qs, {u"-c:v"_qs, u"wmv2"_qs, u"-c:a"_qs, u"wmav2"_qs}};

// MPEG-4 v3 film and Windows Media Audio 2 sound in ASF, as a course of
// 2002 carried them.
inline const FilmFormat Mpeg4AsfFilm{u"asf"_qs, {u"-c:v"_qs, u"msmpeg4"_qs, u"-c:a"_qs, u"wmav2"_qs}};

// Writes a film of `seconds` to `path`; false, with ffmpeg's words in the
// log, where it could not.
bool MakeFilm(const QString &path, const FilmFormat &format, int seconds, const FilmShape &shape = {});

// The times, in seconds, of a film's packets of one kind ("v" its
// picture, "a" its sound), as ffprobe reads them; empty where it cannot.
QList<double> PacketTimes(const QString &path, const QString &kind);

// Whether a film's packets of one kind ("v", "a") leave out the seconds
// from..to, as a hole of FilmShape or its late sound does.
bool LeavesOut(const QString &path, const QString &kind, double from, double to);

// The bytes of such a film, made in a folder of its own; empty where ffmpeg
// could not make it.
QByteArray FilmBytes(const FilmFormat &format, int seconds, const FilmShape &shape = {});
