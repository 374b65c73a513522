/*
 * Reads the accessible objects of running programs by blocking D-Bus calls and flattens each
 * matching application's tree into one list. The constructor asks the session bus for the
 * accessibility bus's address and connects there; the calls to programs then go over that
 * connection. objects() finds applications by name under the registry's root and collect()
 * descends from each, keeping the service and path that extents() and doAction() later use to
 * address the same object.
 */
#include "AtSpiTree.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

const QString AccessibleInterface = u"org.a11y.atspi.Accessible"_qs;
const QString ActionInterface = u"org.a11y.atspi.Action"_qs;
// In milliseconds, and for each blocking call on its own: a walk makes several calls per object,
// so an unresponsive program can hold it up for much longer.
constexpr int CallTimeout = 5'000;

// An object reference as AT-SPI passes it: the owner's bus name and the path.
struct Reference
{
    QString service;
    QDBusObjectPath path;
};

// Writing and reading must keep the same field order inside one structure, since D-Bus matches
// structure members by position.
QDBusArgument &operator<<(QDBusArgument &argument, const Reference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Reference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

QDBusConnection accessibilityBus()
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(u"org.a11y.Bus"_qs, u"/org/a11y/bus"_qs, u"org.a11y.Bus"_qs,
                                       u"GetAddress"_qs),
        QDBus::Block, CallTimeout);
    const QString address = reply.arguments().value(0).toString();
    return QDBusConnection::connectToBus(address, u"atspi"_qs);
}

} // namespace

Q_DECLARE_METATYPE(Reference)

AtSpiTree::AtSpiTree()
    : m_bus(accessibilityBus())
{
    qDBusRegisterMetaType<Reference>();
    qDBusRegisterMetaType<QList<Reference>>();
}

QList<AtSpiTree::Object> AtSpiTree::objects(const QString &application) const
{
    const QDBusMessage desktop = call(u"org.a11y.atspi.Registry"_qs, u"/org/a11y/atspi/accessible/root"_qs,
                                      AccessibleInterface, u"GetChildren"_qs);
    QList<Object> objects;
    for (const Reference &app : qdbus_cast<QList<Reference>>(desktop.arguments().value(0))) {
        const QString path = app.path.path();
        // The search goes on after a match, so if two running programs share the name, the objects
        // of both end up in the list.
        if (property(app.service, path, AccessibleInterface, u"Name"_qs).toString() == application)
            collect(app.service, path, objects);
    }
    return objects;
}

void AtSpiTree::collect(const QString &service, const QString &path, QList<Object> &objects) const
{
    Object object {service, path,
                   call(service, path, AccessibleInterface, u"GetRole"_qs).arguments().value(0).toUInt(),
                   property(service, path, AccessibleInterface, u"Name"_qs).toString(),
                   {}};
    // An object without the Action interface answers with an error, which property() turns into an
    // invalid value; that reads as 0 and the loop is skipped.
    const int actionCount = property(service, path, ActionInterface, u"NActions"_qs).toInt();
    for (int i = 0; i < actionCount; ++i)
        object.actions << call(service, path, ActionInterface, u"GetName"_qs, {i}).arguments().value(0).toString();
    const bool isDocument = object.role == DocumentWeb;
    // Appended before the descent, which puts parents ahead of their children. The role is kept
    // aside in isDocument, and a web document returns here before its children are asked for.
    objects << object;
    if (isDocument)
        return;

    const QDBusMessage children = call(service, path, AccessibleInterface, u"GetChildren"_qs);
    for (const Reference &child : qdbus_cast<QList<Reference>>(children.arguments().value(0)))
        collect(child.service, child.path.path(), objects);
}

QRect AtSpiTree::extents(const Object &object) const
{
    constexpr uint ScreenCoordinates = 0;
    const QDBusMessage reply = call(object.service, object.path, u"org.a11y.atspi.Component"_qs,
                                    u"GetExtents"_qs, {ScreenCoordinates});
    // The answer is a structure of four integers, x, y, width and height, which QtDBus reads
    // straight into a QRect.
    return qdbus_cast<QRect>(reply.arguments().value(0));
}

bool AtSpiTree::doAction(const Object &object, const QString &action) const
{
    // DoAction takes a number, not a name. collect() stored the names in the order of their
    // numbers, so the place in the list is that number: with actions "a" and "b", "b" is sent as
    // 1.
    const int index = object.actions.indexOf(action);
    if (index < 0)
        return false;
    QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path, ActionInterface,
                                                          u"DoAction"_qs);
    message << index;
    // Without this the bus could start a program anew to deliver the message, if its service is
    // one it knows how to start.
    message.setAutoStartService(false);
    // True means only that the message was queued for sending, not that the action was carried
    // out.
    return m_bus.send(message);
}

QDBusMessage AtSpiTree::call(const QString &service, const QString &path, const QString &interface,
                             const QString &method, const QVariantList &arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return m_bus.call(message, QDBus::Block, CallTimeout);
}

QVariant AtSpiTree::property(const QString &service, const QString &path, const QString &interface,
                             const QString &name) const
{
    const QDBusMessage reply = call(service, path, u"org.freedesktop.DBus.Properties"_qs, u"Get"_qs,
                                    {interface, name});
    // Get wraps the value in a D-Bus variant, which is unpacked here. An error reply holds none,
    // so the result is an invalid QVariant that converts to 0 or an empty string.
    return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant();
}
