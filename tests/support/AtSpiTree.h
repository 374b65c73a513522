#pragma once

#include <QDBusConnection>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// What a screen reader sees: the accessible objects of the running programs,
// read over AT-SPI's own bus, which the session bus names.
class AtSpiTree final
{
public:
    // The roles screen readers go by, as AT-SPI numbers them.
    enum Role : uint {
        Filler = 20,
        Frame = 23,
        PushButton = 43,
        TableCell = 56,
        TableColumnHeader = 57,
        Tree = 65,
        Application = 75,
        Link = 88,
        DocumentWeb = 95,
    };

    struct Object
    {
        QString service;
        QString path;
        uint role = 0;
        QString name;
        QStringList actions;
    };

    AtSpiTree();

    bool isConnected() const { return m_bus.isConnected(); }

    // Every object of the application called `application`, parents before
    // children. A web document is listed, the page inside it is not.
    QList<Object> objects(const QString &application) const;

    // Where the object is on the screen.
    QRect extents(const Object &object) const;

    // Sends the named action to the object and returns without waiting for
    // the answer: the action may end the program that would give it.
    bool doAction(const Object &object, const QString &action) const;

private:
    void collect(const QString &service, const QString &path, QList<Object> &objects) const;
    QDBusMessage call(const QString &service, const QString &path, const QString &interface,
                      const QString &method, const QVariantList &arguments = {}) const;
    QVariant property(const QString &service, const QString &path, const QString &interface,
                      const QString &name) const;

    QDBusConnection m_bus;
};
