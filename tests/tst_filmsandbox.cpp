// FFmpeg reads a course's film in a sandbox of its own: in namespaces other
// than the program's, with no network, and with none of the reader's files
// in its view, only the system's and the film's.
#include "ColourFilm.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "ProcessTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWebEngineView>

#include <unistd.h>

namespace {

const QString FilmPage = uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>讲座</title></head>
<body><embed id="lecture" src="讲座.asf" width="176" height="144"></body></html>)"_qs;

// The processes of a program among this test's descendants.
QList<pid_t> ProcessesOf(const QByteArray &program)
{
    QList<pid_t> found;
    for (const pid_t pid : ProcessTree::descendants()) {
        QFile name(u"/proc/%1/comm"_qs.arg(pid));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == program)
            found.append(pid);
    }
    return found;
}

// A page that plays a film and then asks what each of 200 films is, eight
// of them over and over, as a page that loops its requests would.
const QString ProbingPage = uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>探测</title>
<script>
function probeAll() {
  probed = 0;
  for (var i = 0; i < 200; ++i) {
    var request = new XMLHttpRequest();
    request.open('GET', 'coursemedia://probe/?file=' + encodeURIComponent(new URL('f' + (i % 8) + '.asf', location.href).href));
    request.onloadend = function () { ++probed; };
    request.send();
  }
}
</script></head>
<body><embed id="lecture" src="讲座.asf" width="176" height="144"></body></html>)"_qs;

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
    void manyProbes_runSixAtOnceBesideThePlayingFilm();

private:
    PaneWindow m_window;
};

void TestFilmSandbox::filmReader_seesTheFilmAloneWithoutNetwork()
{
    // Long enough to play on while a page probes.
    const QByteArray film = FilmBytes(WindowsMediaFilm, 300);
    QVERIFY(!film.isEmpty());
    PaneWindow::Files files{{u"lecture.htm"_qs, FilmPage.toUtf8()}, {u"probes.htm"_qs, ProbingPage.toUtf8()},
                            {u"讲座.asf"_qs, film}};
    const QByteArray shortFilm = FilmBytes(WindowsMediaFilm, 5);
    QVERIFY(!shortFilm.isEmpty());
    for (int copy = 0; copy < 8; ++copy)
        files.append({u"f%1.asf"_qs.arg(copy), shortFilm});
    QVERIFY(m_window.open(files, u"lecture.htm"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessesOf("ffmpeg").isEmpty(), 20'000);
    const QString pid = QString::number(ProcessesOf("ffmpeg").constFirst());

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

// A page that asks what 200 films are at once runs no more FFmpeg
// processes than six, and its own film plays on meanwhile.
void TestFilmSandbox::manyProbes_runSixAtOnceBesideThePlayingFilm()
{
    QVERIFY(m_window.load(u"probes.htm"_qs));
    QWebEnginePage *page = m_window.view()->page();
    const QString film = u"document.getElementById('lecture')"_qs;
    QTRY_VERIFY_WITH_TIMEOUT(Evaluate(page, film + u".currentTime > 1"_qs).toBool(), 30'000);
    Evaluate(page, u"probeAll()"_qs);
    qsizetype most = 0;
    const auto alive = [&most] {
        most = qMax(most, ProcessesOf("ffmpeg").size() + ProcessesOf("ffprobe").size());
        return most;
    };
    QElapsedTimer probing;
    probing.start();
    QTRY_VERIFY_WITH_TIMEOUT((alive(), Evaluate(page, u"probed"_qs).toInt() == 200), 120'000);
    qInfo("200 probes in %lld ms", probing.elapsed());
    QVERIFY2(most <= 6, qPrintable(QString::number(most)));
    QVERIFY(ProcessesOf("ffprobe").isEmpty());
    const double at = Evaluate(page, film + u".currentTime"_qs).toDouble();
    QTRY_VERIFY_WITH_TIMEOUT(Evaluate(page, film + u".currentTime"_qs).toDouble() > at + 2, 20'000);
}

QTEST_MAIN(TestFilmSandbox)
#include "tst_filmsandbox.moc"
