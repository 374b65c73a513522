/*
 * Puts a copy of the fake opener first on PATH, names its log in XDG_OPEN_LOG, and reads back what
 * it wrote. Both variables are set in this process, so a program must be started after the
 * constructor has run to inherit them. The log is read anew at each question, which lets a test
 * ask until a call appears.
 */
#include "XdgOpenLog.h"

#include <QDir>
#include <QFile>

XdgOpenLog::XdgOpenLog()
    : m_path(m_dir.filePath(QStringLiteral("xdg-open.log")))
    , m_previousPath(qgetenv("PATH"))
{
    // The checkout may lie where only its owner may enter, so the fake of
    // the source tree is copied into this folder.
    if (m_dir.isValid() && QDir(m_dir.path()).mkdir(u"bin"_qs) && QFile::copy(QStringLiteral(FAKE_XDG_OPEN), opener()))
        QFile::setPermissions(opener(), QFile::permissions(opener()) | QFile::ExeOwner | QFile::ExeGroup
                                            | QFile::ExeOther | QFile::ReadGroup | QFile::ReadOther);
    qputenv("PATH", QFile::encodeName(m_dir.filePath(u"bin"_qs)) + ':' + m_previousPath);
    qputenv("XDG_OPEN_LOG", QFile::encodeName(m_path));
}

XdgOpenLog::~XdgOpenLog()
{
    qunsetenv("XDG_OPEN_LOG");
    qputenv("PATH", m_previousPath);
}

QString XdgOpenLog::opener() const
{
    return m_dir.filePath(u"bin/xdg-open"_qs);
}

QList<QStringList> XdgOpenLog::calls() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // split gives one item even for an empty file, so there is always a last one to remove.
    QList<QByteArray> fields = file.readAll().split('\0');
    fields.removeLast(); // after the last terminator
    QList<QStringList> calls;
    for (qsizetype i = 0; i < fields.size();) {
        // Each record is a count and then that many arguments: 1, a, 2, b, c reads as [a] and [b,
        // c]. The check against the size stops at the end when a record is cut short.
        const qsizetype count = fields.at(i++).toLongLong();
        QStringList arguments;
        for (qsizetype k = 0; k < count && i < fields.size(); ++k)
            arguments << QString::fromUtf8(fields.at(i++));
        calls << arguments;
    }
    return calls;
}

QProcessEnvironment XdgOpenLog::environment() const
{
    QFile file(m_path + u".environment"_qs);
    QProcessEnvironment environment;
    if (!file.open(QIODevice::ReadOnly))
        return environment;
    for (const QByteArray &variable : file.readAll().split('\0')) {
        // Only the first '=' divides, as a value may hold more; an item without a name before it
        // is skipped.
        if (const qsizetype equals = variable.indexOf('='); equals > 0)
            environment.insert(QString::fromLocal8Bit(variable.left(equals)),
                               QString::fromLocal8Bit(variable.mid(equals + 1)));
    }
    return environment;
}

QStringList XdgOpenLog::addresses() const
{
    QStringList addresses;
    for (const QStringList &call : calls())
        addresses << call.join(u'\n');
    return addresses;
}
