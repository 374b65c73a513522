// FFmpeg reads a course's film in a sandbox of its own: in namespaces other
// than the program's, with no network, and with none of the reader's files
// in its view, only the system's and the film's.
#include "ColourFilm.h"
#include "PaneWindow.h"
#include "ProcessTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

namespace {

const QString FilmPage = uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>讲座</title></head>
<body><embed id="lecture" src="讲座.asf" width="176" height="144"></body></html>)"_qs;

// The FFmpeg processes among this test's descendants.
QList<pid_t> FfmpegProcesses()
{
    QList<pid_t> found;
    for (const pid_t pid : ProcessTree::descendants()) {
        QFile name(u"/proc/%1/comm"_qs.arg(pid));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "ffmpeg")
            found.append(pid);
    }
    return found;
}

// Which namespace of a kind ("net", "user", …) a process is in.
QByteArray NamespaceOf(const QString &pid, const QString &kind)
{
    char target[64] = {};
    const QByteArray link = QFile::encodeName(u"/proc/%1/ns/%2"_qs.arg(pid, kind));
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    return length > 0 ? QByteArray(target, length) : QByteArray();
}

} // namespace

class TestFilmSandbox final : public QObject
{
    Q_OBJECT

private slots:
    void filmReader_seesTheFilmAloneWithoutNetwork();

private:
    PaneWindow m_window;
};

void TestFilmSandbox::filmReader_seesTheFilmAloneWithoutNetwork()
{
    const QByteArray film = FilmBytes(WindowsMediaFilm, 30);
    QVERIFY(!film.isEmpty());
    QVERIFY(m_window.open({{u"lecture.htm"_qs, FilmPage.toUtf8()}, {u"讲座.asf"_qs, film}}, u"lecture.htm"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(!FfmpegProcesses().isEmpty(), 20'000);
    const QString pid = QString::number(FfmpegProcesses().constFirst());

    for (const QString &kind : {u"net"_qs, u"user"_qs, u"pid"_qs, u"ipc"_qs, u"uts"_qs}) {
        const QByteArray own = NamespaceOf(u"self"_qs, kind);
        QVERIFY(!own.isEmpty());
        QVERIFY2(NamespaceOf(pid, kind) != own, qPrintable(kind));
    }
    // Its view of the files, as its own root shows them.
    const QString root = u"/proc/%1/root"_qs.arg(pid);
    QVERIFY(QFileInfo(root + u"/usr/bin"_qs).isDir());
    QVERIFY(QFileInfo(root + m_window.path(u"讲座.asf"_qs)).isFile());
    QVERIFY(!QFileInfo(root + m_window.path(u"lecture.htm"_qs)).exists());
    QVERIFY(!QFileInfo::exists(root + u"/home"_qs));
    QVERIFY(!QFileInfo::exists(root + QDir::homePath()));
    QVERIFY(!QFileInfo::exists(root + u"/tmp/.X11-unix"_qs));
}

QTEST_MAIN(TestFilmSandbox)
#include "tst_filmsandbox.moc"
