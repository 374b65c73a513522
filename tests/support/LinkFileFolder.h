#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A folder of its own for a test's course link file, removed with it.
class LinkFileFolder final
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // The course link file in it, kc.dll, which need not exist yet.
    QString linkFile() const { return filePath(QStringLiteral("kc.dll")); }

private:
    QTemporaryDir m_dir;
};

// Makes `bytes` the whole of the file at `path`.
bool WriteFile(const QString &path, const QByteArray &bytes);
