#pragma once

#include <QString>
#include <QStringList>

// An ordinary user account made for one test, with its home in the password
// database, and removed with its home and every process it runs afterwards.
// Only root can make one.
class OrdinaryUser final
{
    Q_DISABLE_COPY_MOVE(OrdinaryUser)

public:
    OrdinaryUser();
    ~OrdinaryUser();

    bool exists() const { return !m_home.isEmpty(); }
    QString name() const { return m_name; }
    QString home() const { return m_home; }

    // Hands a file or folder to the user.
    bool give(const QString &path) const;
    // Every file and folder on the machine that the user owns, but for
    // those below the folders `except`.
    QStringList ownedFiles(const QStringList &except) const;

private:
    QString m_name;
    QString m_home;
};
