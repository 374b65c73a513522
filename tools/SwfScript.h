#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <variant>

// A value as ActionScript pushes it; a string as bytes is in the code page
// that a movie for Flash 5 or before was made in.
using SwfValue = std::variant<QString, QByteArray, int, bool>;

// ActionScript 1 and 2 of a movie's frame, written action by action as the
// authoring tool compiled the statements that movies of the time used to
// load their parts and to offer their page calls. Each call appends one
// statement.
class SwfScript final
{
public:
    // name = new type(arguments);
    SwfScript &create(const QString &name, const QString &type, const QList<SwfValue> &arguments = {});
    // object.method(arguments);
    SwfScript &call(const QString &object, const QString &method, const QList<SwfValue> &arguments = {});
    // object.member = function (parameters) { body };
    SwfScript &handle(const QString &object, const QString &member, const QStringList &parameters, const SwfScript &body);
    // ExternalInterface.addCallback(name, null, function () { body });
    SwfScript &offer(const QString &name, const SwfScript &body);
    // if (variable) { body }
    SwfScript &when(const QString &variable, const SwfScript &body);
    // loadMovie(url, target), or loadMovieNum(url, n) with the target
    // "_leveln": the address and target as expressions.
    SwfScript &loadMovie(const SwfValue &url, const QString &target);
    // A rectangle of `clip` (the movie itself is "this") filled with
    // `colour` by the drawing methods of movie clips.
    SwfScript &fill(const QString &clip, QRect rect, QColor colour);

    QByteArray bytes() const { return m_bytes; }

private:
    SwfScript &push(const QList<SwfValue> &values);
    SwfScript &function(const QStringList &parameters, const SwfScript &body);
    SwfScript &arguments(const QList<SwfValue> &values);
    SwfScript &op(quint8 code);
    SwfScript &action(quint8 code, const QByteArray &body);

    QByteArray m_bytes;
};
