#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// The fake xdg-open and the log it writes. While an XdgOpenLog lives, a copy
// of the fake of its own is first on PATH and records every call in a fresh
// file. Both lie in one folder outside the checkout: a test that starts a
// program as another user hands that folder to the user, wherever the
// checkout lies.
class XdgOpenLog final
{
    Q_DISABLE_COPY_MOVE(XdgOpenLog)

public:
    XdgOpenLog();
    ~XdgOpenLog();

    // Each call of xdg-open, as the list of arguments it was given.
    QList<QStringList> calls() const;
    // The arguments of every call, for calls that each took one.
    QStringList addresses() const;
    // The environment the opener was started with at its last call.
    QProcessEnvironment environment() const;
    // The folder that holds the fake and its record.
    QString folder() const { return m_dir.path(); }
    // The fake that a program started now finds on PATH as xdg-open.
    QString opener() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_previousPath;
};
