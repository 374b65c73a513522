#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// Films made for a test with Debian's ffmpeg, in the formats of old
// courses: a picture of one colour for each ten seconds (FilmColour) and a
// tone, so that what a player shows tells the time it shows.
struct FilmFormat
{
    QString extension;
    // ffmpeg's options for the streams, such as -c:v wmv2 -c:a wmav2.
    QStringList codecs;
    // Whether the film has a picture, or is a sound alone.
    bool picture = true;
};

// The film's colour at a time.
QColor FilmColour(double seconds);

// Writes a film of `seconds` to `path`; false, with ffmpeg's words in the
// test's log, where it could not.
bool MakeFilm(const QString &path, const FilmFormat &format, int seconds);
