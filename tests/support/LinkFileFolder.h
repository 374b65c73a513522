#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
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

// The encodings course link files are saved in: GBK by the original Windows
// program's makers, UTF-8 (here without a byte-order mark) by today's
// editors, UTF-16 with its byte-order mark by Windows' Notepad as "Unicode".
enum class SavedEncoding { Gbk, Utf8, Utf16Le, Utf16Be };

// `text` in that encoding. In UTF-16 every unit is written as it is, a lone
// surrogate too, after the byte-order mark.
QByteArray Saved(QStringView text, SavedEncoding encoding);
