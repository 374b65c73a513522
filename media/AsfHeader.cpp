/*
 * Parses the header at the start of an ASF file's bytes into streams, a duration, script commands
 * and markers. Both public readers walk the header's top-level objects through ReadHeaderObjects,
 * which hands each body to a callback that picks a parser by the object's GUID. Each parser gets
 * its own copy of a Reader over that body alone, so running past its end spoils neither the walk
 * nor the other objects. AsfHeaderSize bounds the walk before it starts.
 */
#include "AsfHeader.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

using Guid = std::array<uchar, 16>;

// As ASF stores them: the first three fields little-endian.
constexpr Guid HeaderObject{0x30, 0x26, 0xb2, 0x75, 0x8e, 0x66, 0xcf, 0x11,
                            0xa6, 0xd9, 0x00, 0xaa, 0x00, 0x62, 0xce, 0x6c};
constexpr Guid ScriptCommandObject{0x30, 0x1a, 0xfb, 0x1e, 0x62, 0x0b, 0xd0, 0x11,
                                   0xa3, 0x9b, 0x00, 0xa0, 0xc9, 0x03, 0x48, 0xf6};
constexpr Guid MarkerObject{0x01, 0xcd, 0x87, 0xf4, 0x51, 0xa9, 0xcf, 0x11,
                            0x8e, 0xe6, 0x00, 0xc0, 0x0c, 0x20, 0x53, 0x65};
constexpr Guid FilePropertiesObject{0xa1, 0xdc, 0xab, 0x8c, 0x47, 0xa9, 0xcf, 0x11,
                                    0x8e, 0xe4, 0x00, 0xc0, 0x0c, 0x20, 0x53, 0x65};
constexpr Guid HeaderExtensionObject{0xb5, 0x03, 0xbf, 0x5f, 0x2e, 0xa9, 0xcf, 0x11,
                                     0x8e, 0xe3, 0x00, 0xc0, 0x0c, 0x20, 0x53, 0x65};
constexpr Guid StreamPropertiesObject{0x91, 0x07, 0xdc, 0xb7, 0xb7, 0xa9, 0xcf, 0x11,
                                      0x8e, 0xe6, 0x00, 0xc0, 0x0c, 0x20, 0x53, 0x65};
constexpr Guid AudioMedia{0x40, 0x9e, 0x69, 0xf8, 0x4d, 0x5b, 0xcf, 0x11,
                          0xa8, 0xfd, 0x00, 0x80, 0x5f, 0x5c, 0x44, 0x2b};
constexpr Guid VideoMedia{0xc0, 0xef, 0x19, 0xbc, 0x4d, 0x5b, 0xcf, 0x11,
                          0xa8, 0xfd, 0x00, 0x80, 0x5f, 0x5c, 0x44, 0x2b};

// Course films' headers are a few kilobytes; a header of many commands
// stays far below this.
constexpr qint64 LargestHeader = 4 * 1024 * 1024;

// Reads little-endian fields from a span, and remembers running past its end.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    qsizetype left() const { return m_bytes.size() - m_at; }

    // Failure is sticky: after one request too large, later ones give an empty view too, so a
    // parser can read a run of fields and check ok() once at the end. The 64-bit size lets a
    // 32-bit length, even doubled, arrive without wrapping.
    QByteArrayView take(qint64 size)
    {
        if (!m_ok || size < 0 || size > left()) {
            m_ok = false;
            return {};
        }
        const QByteArrayView part = m_bytes.sliced(m_at, size);
        m_at += size;
        return part;
    }

    // Gives zero after a failure, so a loop count or length that could not be read asks for
    // nothing more.
    template <typename T> T number()
    {
        const QByteArrayView bytes = take(sizeof(T));
        return m_ok ? qFromLittleEndian<T>(bytes.data()) : T{};
    }

    // Consumes its 16 bytes even where they differ, so callers make a fresh Reader of the id for
    // each comparison.
    bool guid(const Guid &expected)
    {
        const QByteArrayView bytes = take(16);
        return m_ok && std::equal(expected.begin(), expected.end(), reinterpret_cast<const uchar *>(bytes.data()));
    }

    // UTF-16LE text of `units` code units, without its closing zero.
    QString text(qint64 units)
    {
        const QByteArrayView bytes = take(units * 2);
        QString text(reinterpret_cast<const QChar *>(bytes.data()), bytes.size() / 2);
        for (QChar &unit : text)
            unit = QChar(qFromLittleEndian(unit.unicode()));
        // A stored length may count the terminator, so trailing zeros are dropped, however many
        // there are.
        while (text.endsWith(QChar(0)))
            text.chop(1);
        return text;
    }

private:
    // A view, not a copy: the bytes must outlive the Reader and what take() returned.
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

void ReadCommands(Reader object, AsfTimeline &timeline)
{
    object.take(16);
    const quint16 commands = object.number<quint16>();
    const quint16 typeCount = object.number<quint16>();
    QStringList types;
    // Checking ok() here ends the loop at the first name cut short, whatever the count claims.
    for (int i = 0; i < typeCount && object.ok(); ++i)
        types.append(object.text(object.number<quint16>()));
    for (int i = 0; i < commands && object.ok(); ++i) {
        AsfCommand command;
        // Stored in milliseconds: 2500 becomes 2.5 seconds.
        command.time = object.number<quint32>() / 1000.0;
        const quint16 type = object.number<quint16>();
        command.parameter = object.text(object.number<quint16>());
        // The type is an index into the names read above. A command with an index out of range is
        // dropped, but its fields are already consumed, so the next one is still read from the
        // right place.
        if (object.ok() && type < types.size()) {
            command.type = types.at(type);
            timeline.commands.append(command);
        }
    }
}

void ReadMarkers(Reader object, AsfTimeline &timeline)
{
    object.take(16);
    const quint32 markers = object.number<quint32>();
    object.take(2);
    // The marker list's own name, its length given in bytes, is passed over.
    object.take(object.number<quint16>());
    for (quint32 i = 0; i < markers && object.ok(); ++i) {
        object.take(8);
        AsfMarker marker;
        // Stored in units of 100 ns: 25,000,000 becomes 2.5 seconds.
        marker.time = object.number<quint64>() / 1e7;
        // The entry's length, its send time and flags.
        object.take(2 + 4 + 4);
        marker.name = object.text(object.number<quint32>());
        if (object.ok())
            timeline.markers.append(marker);
    }
}

// The play time (in 100 ns) counts the preroll (in ms) that the film's
// times start at; a broadcast's is not known.
double ReadDuration(Reader object)
{
    object.take(16 + 8 + 8 + 8);
    const quint64 playTime = object.number<quint64>();
    object.take(8);
    const quint64 preroll = object.number<quint64>();
    const quint32 flags = object.number<quint32>();
    constexpr quint32 Broadcast = 0x1;
    if (!object.ok() || flags & Broadcast)
        return 0;
    // A play time of 630,000,000 is 63 s; less a preroll of 3000 ms, the film lasts 60 s. A
    // preroll longer than the play time gives 0, not a negative length.
    return qMax(0.0, double(playTime) / 1e7 - double(preroll) / 1e3);
}

// A picture's type-specific data: its size and flags, then a bitmap info
// header whose compression field is the codec's code. A sound's: a wave
// format, its format tag first.
void ReadStream(Reader object, QList<AsfStream> &streams)
{
    const QByteArrayView type = object.take(16);
    object.take(16 + 8);
    const quint32 specificSize = object.number<quint32>();
    object.take(4 + 2 + 4);
    // A Reader of its own keeps the type-specific fields within their declared size.
    Reader specific(object.take(specificSize));
    AsfStream stream;
    if (Reader(type).guid(VideoMedia)) {
        stream.picture = true;
        // The 31 bytes before the codec's code: 11 of size and flags, then 16 of the bitmap
        // header, after the two 4-byte dimensions are counted in the 11.
        specific.take(4 + 4 + 1 + 2 + 16);
        stream.fourcc = specific.take(4).toByteArray();
    } else if (Reader(type).guid(AudioMedia)) {
        stream.formatTag = specific.number<quint16>();
    } else {
        return;
    }
    // Both are checked, since running past the end of the specific data does not show in the outer
    // Reader.
    if (object.ok() && specific.ok())
        streams.append(stream);
}

// Calls `read` with the id and body of each object of the ASF header at
// the start of `file`, in order, as far as they add up.
template <typename Read> void ReadHeaderObjects(const QByteArray &file, Read read)
{
    const qint64 size = AsfHeaderSize(file);
    if (size == 0 || size > file.size())
        return;
    Reader header(QByteArrayView(file).first(size));
    header.take(24);
    const quint32 objects = header.number<quint32>();
    header.take(2);
    // The count alone is not relied on: the walk also ends once too few bytes are left for an
    // object's 24-byte id and size.
    for (quint32 i = 0; i < objects && header.left() >= 24; ++i) {
        const QByteArrayView id = header.take(16);
        const quint64 objectSize = header.number<quint64>();
        // An object's size includes those 24 bytes, so a size of 100 leaves a body of 76. The
        // lower bound is tested first because the unsigned subtraction would wrap.
        if (objectSize < 24 || objectSize - 24 > quint64(header.left()))
            break;
        read(id, Reader(header.take(qint64(objectSize - 24))));
    }
}

} // namespace

qint64 AsfHeaderSize(const QByteArray &start)
{
    // The result may exceed the bytes given, since 24 are enough to read it; ReadHeaderObjects
    // compares it with the file's length itself.
    Reader header(start);
    if (!header.guid(HeaderObject))
        return 0;
    const quint64 size = header.number<quint64>();
    // 30 bytes are the header's own fields: id, size, object count and two reserved bytes.
    return header.ok() && size >= 30 && size <= quint64(LargestHeader) ? qint64(size) : 0;
}

AsfFilm ReadAsfFilm(const QByteArray &file)
{
    AsfFilm film;
    // The extension is not parsed, only searched for the bytes of the stream object's GUID.
    ReadHeaderObjects(file, [&film](QByteArrayView id, Reader body) {
        if (Reader(id).guid(FilePropertiesObject))
            film.duration = ReadDuration(body);
        else if (Reader(id).guid(StreamPropertiesObject))
            ReadStream(body, film.streams);
        else if (Reader(id).guid(HeaderExtensionObject))
            film.streamsInExtension |= body.take(body.left()).contains(QByteArrayView(
                reinterpret_cast<const char *>(StreamPropertiesObject.data()), StreamPropertiesObject.size()));
    });
    return film;
}

AsfTimeline ReadAsfTimeline(const QByteArray &file)
{
    AsfTimeline timeline;
    ReadHeaderObjects(file, [&timeline](QByteArrayView id, Reader body) {
        if (Reader(id).guid(ScriptCommandObject))
            ReadCommands(body, timeline);
        else if (Reader(id).guid(MarkerObject))
            ReadMarkers(body, timeline);
    });
    // Serves both lists; the stable sort keeps entries of equal time in file order.
    const auto byTime = [](const auto &a, const auto &b) { return a.time < b.time; };
    std::stable_sort(timeline.commands.begin(), timeline.commands.end(), byTime);
    std::stable_sort(timeline.markers.begin(), timeline.markers.end(), byTime);
    return timeline;
}
