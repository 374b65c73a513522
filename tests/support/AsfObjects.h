#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The header objects of ASF (Windows Media) files that carry a film's
// script commands and markers, written as Windows Media tools write them;
// FFmpeg writes neither.
struct AsfScript
{
    quint32 ms;
    QString type;
    QString parameter;
};

struct AsfPoint
{
    quint32 ms;
    QString name;
};

// A Script Command Object of these commands, their types in first use order.
QByteArray AsfScriptCommandObject(const QList<AsfScript> &commands);
// A Marker Object of these markers.
QByteArray AsfMarkerObject(const QList<AsfPoint> &markers);
// An ASF header object holding `objects`, each a whole object.
QByteArray AsfHeader(const QList<QByteArray> &objects);
// The ASF file `asf` with `object` added to its header; empty where `asf`
// has no header.
QByteArray WithHeaderObject(const QByteArray &asf, const QByteArray &object);
