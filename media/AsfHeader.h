#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the header of an ASF file (Windows Media) says: what its streams
// are, and what it tells its player to do as it plays: the script commands
// of its header (a type such as "URL" or "TEXT" and a parameter, at a
// time) and its markers (named points), which lecture pages follow to turn
// their slides.
struct AsfCommand
{
    double time = 0; // seconds from the start
    QString type;
    QString parameter;

    friend bool operator==(const AsfCommand &, const AsfCommand &) = default;
};

struct AsfMarker
{
    double time = 0; // seconds from the start
    QString name;

    friend bool operator==(const AsfMarker &, const AsfMarker &) = default;
};

struct AsfTimeline
{
    QList<AsfCommand> commands;
    QList<AsfMarker> markers;
};

// One stream of an ASF file: a picture, named by its codec's four-character
// code, or a sound, named by its format tag.
struct AsfStream
{
    bool picture = false;
    QByteArray fourcc;
    quint16 formatTag = 0;
};

// What an ASF header says of its film: its streams, in its order, and its
// length in seconds, 0 where it gives none (a broadcast's).
struct AsfFilm
{
    QList<AsfStream> streams;
    double duration = 0;
    // Whether streams are declared within the header's extension too (as
    // Windows Media 9 tools may declare one), which this reader leaves out.
    bool streamsInExtension = false;
};

// The film of the ASF header at the start of `file`; no streams where it
// is no ASF header or is cut short.
AsfFilm ReadAsfFilm(const QByteArray &file);

// The commands and markers of the ASF header at the start of `file`, in
// time order; none where `file` is no ASF or its header is cut short or
// does not add up.
AsfTimeline ReadAsfTimeline(const QByteArray &file);

// How many bytes of a file ReadAsfFilm and ReadAsfTimeline need: the header, whose size
// its first 24 bytes give; 0 where they are no ASF header or it is larger
// than any header of a course film.
qint64 AsfHeaderSize(const QByteArray &start);
