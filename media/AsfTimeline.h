#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What an ASF file (Windows Media) tells its player to do as it plays: the
// script commands of its header (a type such as "URL" or "TEXT" and a
// parameter, at a time) and its markers (named points), which lecture
// pages follow to turn their slides.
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

// The commands and markers of the ASF header at the start of `file`, in
// time order; none where `file` is no ASF or its header is cut short or
// does not add up.
AsfTimeline ReadAsfTimeline(const QByteArray &file);

// How many bytes of a file ReadAsfTimeline needs: the header, whose size
// its first 24 bytes give; 0 where they are no ASF header or it is larger
// than any header of a course film.
qint64 AsfHeaderSize(const QByteArray &start);
