/*
 * Writes ActionScript bytecode for a stack machine by appending to one byte array. The public
 * methods each write a statement from the private steps: they push operands in the order the
 * opcode expects, then append the opcode, and leave the stack as they found it. Bodies of
 * functions and conditions are built in a SwfScript of their own and copied in behind a header
 * that gives their length. Every step returns the script itself, so steps chain in the order they
 * run.
 */
#include "SwfScript.h"

#include <QtEndian>

namespace {

constexpr quint8 Pop = 0x17, GetVariable = 0x1c, SetVariable = 0x1d, Not = 0x12, NewObject = 0x40, SetMember = 0x4f,
                 CallMethod = 0x52, GetUrl2 = 0x9a, DefineFunction = 0x9b, If = 0x9d, Push = 0x96;

QByteArray Word(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(quint16(value), bytes.data());
    return bytes;
}

QByteArray Text(const QString &text)
{
    return text.toUtf8() + '\0';
}

} // namespace

SwfScript &SwfScript::action(quint8 code, const QByteArray &body)
{
    m_bytes += char(code) + Word(int(body.size())) + body;
    return *this;
}

SwfScript &SwfScript::op(quint8 code)
{
    m_bytes += char(code);
    return *this;
}

SwfScript &SwfScript::push(const QList<SwfValue> &values)
{
    constexpr char PushedText = 0, PushedBoolean = 5, PushedInteger = 7;
    QByteArray body;
    for (const SwfValue &value : values) {
        if (const auto *text = std::get_if<QString>(&value)) {
            body += PushedText + Text(*text);
        } else if (const auto *bytes = std::get_if<QByteArray>(&value)) {
            // Bytes go in as they are, without the conversion to UTF-8 that a QString gets, so
            // their code page is kept.
            body += PushedText + *bytes + '\0';
        } else if (const auto *truth = std::get_if<bool>(&value)) {
            body += PushedBoolean;
            body += char(*truth);
        } else {
            QByteArray number(4, '\0');
            qToLittleEndian(qint32(std::get<int>(value)), number.data());
            body += PushedInteger + number;
        }
    }
    return action(Push, body);
}

// The arguments of a call as the player takes them: the last first, then
// their number.
SwfScript &SwfScript::arguments(const QList<SwfValue> &values)
{
    // For the arguments 5 and 6 this pushes 6, 5, 2: the count ends on top with the first argument
    // right below it. Without arguments it pushes just 0.
    QList<SwfValue> reversed(values.crbegin(), values.crend());
    reversed.append(int(values.size()));
    return push(reversed);
}

SwfScript &SwfScript::create(const QString &name, const QString &type, const QList<SwfValue> &arguments)
{
    // The name waits at the bottom of the stack while NewObject replaces the type, count and
    // arguments with the new object; SetVariable then takes both.
    push({name}).arguments(arguments).push({type}).op(NewObject);
    return op(SetVariable);
}

SwfScript &SwfScript::call(const QString &object, const QString &method, const QList<SwfValue> &arguments)
{
    this->arguments(arguments).push({object}).op(GetVariable).push({method}).op(CallMethod);
    // The method's result is dropped, or it would pile up on the stack.
    return op(Pop);
}

// An unnamed function, left on the stack.
SwfScript &SwfScript::function(const QStringList &parameters, const SwfScript &body)
{
    QByteArray function = Text({}) + Word(int(parameters.size()));
    for (const QString &parameter : parameters)
        function += Text(parameter);
    // The action's own length covers just the header: empty name, parameters and body size. The
    // body follows outside it, so it is appended separately.
    action(DefineFunction, function + Word(int(body.m_bytes.size())));
    m_bytes += body.m_bytes;
    return *this;
}

SwfScript &SwfScript::handle(const QString &object, const QString &member, const QStringList &parameters,
                             const SwfScript &body)
{
    return push({object}).op(GetVariable).push({member}).function(parameters, body).op(SetMember);
}

SwfScript &SwfScript::offer(const QString &name, const SwfScript &body)
{
    constexpr char PushedNull = 2;
    // The three arguments of addCallback, last first: function, null, name, then their count and
    // the object. They are laid out by hand because neither a function nor null is an SwfValue.
    function({}, body).action(Push, QByteArray(1, PushedNull)).push({name, 3, u"flash.external.ExternalInterface"_qs});
    return op(GetVariable).push({u"addCallback"_qs}).op(CallMethod).op(Pop);
}

SwfScript &SwfScript::when(const QString &variable, const SwfScript &body)
{
    push({variable}).op(GetVariable).op(Not);
    // If jumps when the value on the stack is true, hence the Not before it: an unset variable
    // skips the body. The distance counts from the end of the If action and is a signed 16-bit
    // number, so a body may have at most 32767 bytes.
    QByteArray skip(2, '\0');
    qToLittleEndian(qint16(body.m_bytes.size()), skip.data());
    action(If, skip);
    m_bytes += body.m_bytes;
    return *this;
}

SwfScript &SwfScript::loadMovie(const SwfValue &url, const QString &target)
{
    constexpr char IntoClip = 0x02;
    // A target such as "_level1" names a level and gets the flag 0; other targets are taken as
    // paths of clips.
    return push({url, target}).action(GetUrl2, QByteArray(1, target.startsWith(u"_level") ? '\0' : IntoClip));
}

SwfScript &SwfScript::fill(const QString &clip, QRect rect, QColor colour)
{
    // The mask drops the alpha byte that rgb() carries on top, leaving 0xRRGGBB.
    call(clip, u"beginFill"_qs, {int(colour.rgb() & 0xffffff)});
    call(clip, u"moveTo"_qs, {rect.left(), rect.top()});
    // The last corner is the starting point again, which closes the outline before endFill.
    for (const QPoint corner : {rect.topRight(), rect.bottomRight(), rect.bottomLeft(), rect.topLeft()})
        call(clip, u"lineTo"_qs, {corner.x(), corner.y()});
    return call(clip, u"endFill"_qs);
}
