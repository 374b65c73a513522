/*
 * Builds ASF header objects byte by byte for tests, with each number written little-endian through
 * Number and each text as UTF-16 units through Utf16. Object wraps a body in its identifier and
 * length; the script command and marker builders return such objects, which either go into a new
 * header through AsfHeader or are spliced into an existing file by WithHeaderObject.
 */
#include "AsfObjects.h"

#include <QtEndian>

namespace {

const QByteArray HeaderGuid = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");
const QByteArray ScriptCommandGuid = QByteArray::fromHex("301afb1e620bd011a39b00a0c90348f6");
const QByteArray MarkerGuid = QByteArray::fromHex("01cd87f451a9cf118ee600c00c205365");

template <typename T> QByteArray Number(T value)
{
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Utf16(const QString &text)
{
    QByteArray bytes;
    for (const QChar unit : text)
        bytes += Number<quint16>(unit.unicode());
    return bytes;
}

QByteArray Object(const QByteArray &guid, const QByteArray &body)
{
    // The length covers the 16-byte identifier and its own 8 bytes as well as the body, so a
    // 10-byte body is written as 34.
    return guid + Number<quint64>(24 + body.size()) + body;
}

} // namespace

QByteArray AsfScriptCommandObject(const QList<AsfScript> &commands)
{
    QStringList types;
    for (const AsfScript &command : commands) {
        if (!types.contains(command.type))
            types.append(command.type);
    }
    QByteArray body = QByteArray(16, '\0') + Number<quint16>(commands.size()) + Number<quint16>(types.size());
    // Lengths count UTF-16 units including the closing zero: a three-letter type is written as 4,
    // followed by 8 bytes.
    for (const QString &type : types)
        body += Number<quint16>(type.size() + 1) + Utf16(type) + Number<quint16>(0);
    for (const AsfScript &command : commands) {
        // Commands refer to their type by its place in the list written above, so types A, B, A
        // give indexes 0, 1, 0.
        body += Number<quint32>(command.ms) + Number<quint16>(types.indexOf(command.type))
              + Number<quint16>(command.parameter.size() + 1) + Utf16(command.parameter) + Number<quint16>(0);
    }
    return Object(ScriptCommandGuid, body);
}

QByteArray AsfMarkerObject(const QList<AsfPoint> &markers)
{
    QByteArray body = QByteArray(16, '\0') + Number<quint32>(markers.size()) + Number<quint16>(0) + Number<quint16>(0);
    for (const AsfPoint &marker : markers) {
        // The cast widens before the multiplication: 500'000 ms gives 5'000'000'000, more than 32
        // bits hold.
        body += Number<quint64>(0) + Number<quint64>(quint64(marker.ms) * 10'000) + Number<quint16>(0)
              + Number<quint32>(marker.ms) + Number<quint32>(0) + Number<quint32>(marker.name.size() + 1)
              + Utf16(marker.name) + Number<quint16>(0);
    }
    return Object(MarkerGuid, body);
}

QByteArray AsfHeader(const QList<QByteArray> &objects)
{
    QByteArray body = Number<quint32>(objects.size()) + QByteArray::fromHex("0102");
    for (const QByteArray &object : objects)
        body += object;
    return Object(HeaderGuid, body);
}

QByteArray WithHeaderObject(const QByteArray &asf, const QByteArray &object)
{
    // 30 bytes are the 24 of identifier and length, the 4 of the object count and 2 more; the
    // first contained object starts right after them.
    if (!asf.startsWith(HeaderGuid) || asf.size() < 30)
        return {};
    QByteArray file = asf;
    const quint64 size = qFromLittleEndian<quint64>(file.constData() + 16) + object.size();
    const quint32 count = qFromLittleEndian<quint32>(file.constData() + 24) + 1;
    file.replace(16, 8, Number<quint64>(size));
    file.replace(24, 4, Number<quint32>(count));
    file.insert(30, object);
    return file;
}
