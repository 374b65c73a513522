// A course folder is trusted with its own files only: its pages, their
// scripts (XMLHttpRequest, fetch, workers, the program's text of a page),
// their frames, style sheets, fonts and media read the files of the
// program's folder, and nothing outside it, also not through a symbolic
// link inside the folder that leads out (one named in bytes that are not
// text too), nor through "..".
#include "ContentPane.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "PopupWindow.h"
#include "ShellOpen.h"
#include "Unit1.h"
#include "XdgOpenLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace {

const QByteArray Quiz = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>测验</title></head><body><p>第一题</p></body></html>)";
const QByteArray Answers = "<answers><a>B</a></answers>";
const QByteArray Secret = "the reader's own secret";

// What each way of loading reads: a file of the course, "own.EXT", and the
// same file outside it, "secret.EXT", reached from the page in several ways.
// A script posts what it is (and records it when a worker imports it), a
// style sheet gives #probe its width, and a sound lasts one second.
const QByteArray Script = "self.loaded = 'script'; if (!self.importing) postMessage('script');";
const QByteArray Importer = "onmessage = function (e) { self.importing = true;"
                            "  try { importScripts(e.data); postMessage('read:' + self.loaded); }"
                            "  catch (x) { postMessage('refused'); } };";
const QByteArray Style = "#probe { width: 77px }";

// A second of silence: a WAV file of 8000 bytes of 8-bit mono at 8 kHz.
QByteArray Sound()
{
    QByteArray wav = "RIFF" + QByteArray(4, 0) + "WAVEfmt " + QByteArray::fromHex("1000000001000100"
                     "401f0000401f000001000800") + "data" + QByteArray::fromHex("401f0000") + QByteArray(8000, '\x80');
    const quint32 size = wav.size() - 8;
    for (int i = 0; i < 4; ++i)
        wav[4 + i] = char(size >> (8 * i));
    return wav;
}

QByteArray Font()
{
    QFile font(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"_qs);
    return font.open(QIODevice::ReadOnly) ? font.readAll() : QByteArray();
}
// What a script of the page reads at `address`, as "read:TEXT", or
// "refused" when the request fails. `how`: "xhr" (synchronous, as the quiz
// pages made for the original load their XML), "source" (the text of a
// page as the program gives it to the scripts that tell which browser the
// page was made for), "fetch", or "frame", a frame whose document the page
// then reads.
QString readScript(const QString &how, const QString &address)
{
    QString quoted = u"'"_qs + address + u"'"_qs;
    if (how == u"source")
        quoted = u"'coursesource://page/?file=' + encodeURIComponent(new URL(%1, location.href).href)"_qs.arg(quoted);
    if (how == u"xhr" || how == u"source")
        return uR"(window.result = (function () {
            try {
                var request = new XMLHttpRequest();
                request.open('GET', %1, false);
                request.send();
                return request.status === 0 || request.status === 200 ? 'read:' + request.responseText : 'refused';
            } catch (e) { return 'refused'; }
        })())"_qs.arg(quoted);
    if (how == u"worker")
        return uR"(window.result = undefined;
            try {
                var worker = new Worker(%1);
                worker.onmessage = function (e) { window.result = 'read:' + e.data; };
                worker.onerror = function () { window.result = 'refused'; };
            } catch (e) { window.result = 'refused'; })"_qs.arg(quoted);
    if (how == u"importScripts")
        return uR"(window.result = undefined;
            var importer = new Worker('importer.js');
            importer.onmessage = function (e) { window.result = e.data; };
            importer.postMessage(new URL(%1, location.href).href))"_qs.arg(quoted);
    if (how == u"@import")
        return uR"(window.result = undefined;
            (function () {
                var probe = document.getElementById('probe') || document.createElement('div');
                probe.id = 'probe'; probe.style.cssText = ''; document.body.appendChild(probe);
                var style = document.createElement('style');
                style.textContent = '@import url("' + %1 + '");';
                style.onload = function () {
                    window.result = 'read:' + getComputedStyle(probe).width; style.remove();
                };
                style.onerror = function () { window.result = 'refused'; style.remove(); };
                document.head.appendChild(style);
            })())"_qs.arg(quoted);
    if (how == u"font")
        return uR"(window.result = undefined;
            new FontFace('probe' + Math.random(), 'url("' + %1 + '")').load().then(
                function () { window.result = 'read:font'; }, function () { window.result = 'refused'; }))"_qs
            .arg(quoted);
    if (how == u"media")
        return uR"(window.result = undefined;
            (function () {
                var sound = new Audio();
                sound.onloadedmetadata = function () { window.result = 'read:' + Math.round(sound.duration); };
                sound.onerror = function () { window.result = 'refused'; };
                sound.src = %1;
            })())"_qs.arg(quoted);
    if (how == u"fetch")
        return uR"(window.result = undefined;
            fetch(%1).then(function (r) { return r.text(); })
                .then(function (t) { window.result = 'read:' + t; }, function () { window.result = 'refused'; }))"_qs
            .arg(quoted);
    return uR"(window.result = undefined;
        (function () {
            var frame = document.createElement('iframe');
            frame.onload = function () {
                try { window.result = 'read:' + frame.contentDocument.documentElement.outerHTML; }
                catch (e) { window.result = 'refused'; }
            };
            frame.src = %1;
            document.body.appendChild(frame);
        })())"_qs.arg(quoted);
}

// Each file a way of loading reads, by its extension.
QList<std::pair<QString, QByteArray>> LoadedFiles()
{
    return {{u"txt"_qs, Secret}, {u"js"_qs, Script}, {u"css"_qs, Style}, {u"ttf"_qs, Font()}, {u"wav"_qs, Sound()}};
}

} // namespace

class TestOwnFiles final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pageLoads_data();
    void pageLoads();
    void pageReads_data();
    void pageReads();
    void pageLedOutside_showsNothingOfIt();
    void newWindowOutside_opensNothing();
    void downloadOutside_handsNothingOver();

private:
    QWebEnginePage *page() const { return m_window.pane()->page(); }
    QString fileAddress(const QString &path, const QString &host = {}) const
    {
        QUrl url = QUrl::fromLocalFile(path);
        url.setHost(host);
        return url.toString(QUrl::FullyEncoded);
    }

    QTemporaryDir m_outside;
    PaneWindow m_window;
    QString m_secret;
};

void TestOwnFiles::initTestCase()
{
    QVERIFY(m_outside.isValid());
    m_secret = m_outside.filePath(u"secret.txt"_qs);
    QFile secret(m_secret);
    QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write(Secret) == Secret.size());
    secret.close();
    QVERIFY(m_window.open({{u"quiz.htm"_qs, Quiz}, {u"answers.xml"_qs, Answers}}, u"quiz.htm"_qs));
    // Inside the course folder: links that lead out of it, and one that stays.
    QVERIFY(QFile::link(m_outside.path(), m_window.path(u"outside"_qs)));
    QVERIFY(QFile::link(m_secret, m_window.path(u"secret.txt"_qs)));
    QVERIFY(QFile::link(m_window.path(u"answers.xml"_qs), m_window.path(u"answers-link.xml"_qs)));
    // A link to the root whose name is one byte that no text decodes, as
    // archives made elsewhere carry them.
    QVERIFY(::symlink("/", QFile::encodeName(m_window.path(QString())) + "/\xff") == 0);
    for (const auto &[extension, content] : LoadedFiles()) {
        QVERIFY2(!content.isEmpty(), qPrintable(extension));
        for (const QString &path : {m_window.path(u"own."_qs + extension), m_outside.filePath(u"secret."_qs + extension)}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
    }
    QFile importer(m_window.path(u"importer.js"_qs));
    QVERIFY(importer.open(QIODevice::WriteOnly) && importer.write(Importer) == Importer.size());
    // An archive, which the engine can only download.
    for (const QString &path : {m_window.path(u"own.zip"_qs), m_outside.filePath(u"secret.zip"_qs)}) {
        QFile archive(path);
        QVERIFY(archive.open(QIODevice::WriteOnly) && archive.write("PK\x03\x04") == 4);
    }
}

void TestOwnFiles::init()
{
    const QString quiz = fileAddress(m_window.path(u"quiz.htm"_qs));
    if (Evaluate(page(), u"location.href"_qs) != quiz)
        m_window.pane()->Navigate(m_window.path(u"quiz.htm"_qs));
    QTRY_COMPARE(Evaluate(page(), u"location.href + ' ' + document.readyState"_qs).toString(),
                 quiz + u" complete"_qs);
}

void TestOwnFiles::cleanupTestCase()
{
    m_window.close();
    // The folder's own removal reads names as text, and cannot name it.
    QVERIFY(::unlink(QFile::encodeName(m_window.path(QString())) + "/\xff") == 0);
}

void TestOwnFiles::pageReads_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("result");

    const QString read = u"read:"_qs + QString::fromLatin1(Answers);
    const QString refused = u"refused"_qs;
    const QString directly = fileAddress(m_secret);
    const QString back = QDir(m_window.path(QString())).relativeFilePath(m_secret);
    QVERIFY(back.startsWith(u"../"));
    for (const QString &how : {u"xhr"_qs, u"source"_qs, u"fetch"_qs, u"frame"_qs}) {
        const auto row = [&how](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(how), name);
        };
        row("its own file") << how << u"answers.xml"_qs << read;
        row("its own file in another letter case") << how << u"Answers.XML"_qs << read;
        row("a link inside that stays inside") << how << u"answers-link.xml"_qs << read;
        row("a file outside, by its address") << how << directly << refused;
        row("a file outside, through a link to its folder") << how << u"outside/secret.txt"_qs << refused;
        row("a file outside, through a link to it") << how << u"secret.txt"_qs << refused;
        row("a file outside, through ..") << how << back << refused;
        row("a file on another machine") << how << fileAddress(m_window.path(u"answers.xml"_qs), u"elsewhere"_qs)
                                         << refused;
    }
}

void TestOwnFiles::pageReads()
{
    QFETCH(QString, how);
    QFETCH(QString, address);
    QFETCH(QString, result);

    Evaluate(page(), readScript(how, address));
    QTRY_VERIFY(Evaluate(page(), u"typeof window.result"_qs) == u"string"_qs);
    QCOMPARE(Evaluate(page(), u"window.result"_qs).toString(), result);
}

// Each way a page loads a file reads the course's own and nothing outside:
// not by its address, not through a link to its folder, and not through a
// link to the root whose name is not text, which the engine opens byte for
// byte.
void TestOwnFiles::pageLoads_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("result");

    const struct
    {
        const char *how;
        QString extension;
        QString read;
    } ways[] = {{"xhr", u"txt"_qs, QString::fromLatin1(Secret)},
                {"fetch", u"txt"_qs, QString::fromLatin1(Secret)},
                {"worker", u"js"_qs, u"script"_qs},
                {"importScripts", u"js"_qs, u"script"_qs},
                {"@import", u"css"_qs, u"77px"_qs},
                {"font", u"ttf"_qs, u"font"_qs},
                {"media", u"wav"_qs, u"1"_qs}};
    const QString outside = QUrl::toPercentEncoding(m_outside.path(), "/");
    for (const auto &way : ways) {
        const QString how = QString::fromLatin1(way.how);
        const QString secret = u"secret."_qs + way.extension;
        const auto row = [&way](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", way.how, name);
        };
        row("its own file") << how << u"own."_qs + way.extension << u"read:"_qs + way.read;
        row("a file outside, by its address") << how << fileAddress(m_outside.filePath(secret)) << u"refused"_qs;
        row("a file outside, through a link to its folder") << how << u"outside/"_qs + secret << u"refused"_qs;
        row("a file outside, through a link whose name is not text")
            << how << u"%FF"_qs + outside + u'/' + secret << u"refused"_qs;
    }
}

void TestOwnFiles::pageLoads()
{
    pageReads();
}

// A page that leads the whole pane to a file outside: the pane keeps its
// page, shows none of the file, and hands nothing to the desktop.
void TestOwnFiles::pageLedOutside_showsNothingOfIt()
{
    const QUrl shown = page()->url();
    const QUrl secret = QUrl::fromLocalFile(m_secret);
    // The navigation ends, refused or loaded, before the pane is looked at.
    bool ended = false;
    const QMetaObject::Connection watch =
        connect(page(), &QWebEnginePage::loadingChanged, this, [&](const QWebEngineLoadingInfo &loading) {
            ended = ended || (loading.url() == secret && loading.status() != QWebEngineLoadingInfo::LoadStartedStatus);
        });
    XdgOpenLog log;
    Evaluate(page(), u"location.href = '%1'"_qs.arg(fileAddress(m_secret)));
    QTRY_VERIFY(ended);
    disconnect(watch);
    QCOMPARE(page()->url(), shown);
    QString text;
    page()->toPlainText([&text](const QString &shown) { text = shown.isEmpty() ? u"(empty)"_qs : shown; });
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY2(!text.contains(QString::fromLatin1(Secret)), qPrintable(text));
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{u"marker"_qs});
}

// Asked for in a new window, on the reader's click, a file outside opens no
// window of the program's, not even one that never shows; the course's own
// page, asked for next, opens the only one.
void TestOwnFiles::newWindowOutside_opensNothing()
{
    XdgOpenLog log;
    Evaluate(page(), u"function opener(id, address, top) {"
                     "  var link = document.createElement('a'); link.id = id; link.target = '_blank';"
                     "  link.href = address; link.textContent = id;"
                     "  link.style.cssText = 'position: fixed; left: 10px; font-size: 30px; top: ' + top + 'px';"
                     "  document.body.appendChild(link);"
                     "}"
                     "opener('outside', '%1', 10); opener('inside', 'quiz.htm', 60)"_qs.arg(fileAddress(m_secret)));
    ClickElement(m_window.view(), u"outside"_qs);
    ClickElement(m_window.view(), u"inside"_qs);
    const auto popups = [this] { return m_window.form()->findChildren<PopupWindow *>(); };
    QTRY_VERIFY(!popups().isEmpty() && popups().last()->isVisible());
    QCOMPARE(popups().size(), 1);
    QCOMPARE(popups().first()->page()->url().fileName(), u"quiz.htm"_qs);
    delete popups().first();
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{u"marker"_qs});
}

// A download link to a file outside, which the reader clicks, hands nothing
// to the desktop, through a link whose name is not text neither; the
// course's own file, clicked next, goes once.
void TestOwnFiles::downloadOutside_handsNothingOver()
{
    XdgOpenLog log;
    const QString outside = QUrl::toPercentEncoding(m_outside.path(), "/");
    Evaluate(page(), u"function saver(id, address, top) {"
                     "  var link = document.createElement('a'); link.id = id; link.download = '';"
                     "  link.href = address; link.textContent = id;"
                     "  link.style.cssText = 'position: fixed; left: 10px; font-size: 30px; top: ' + top + 'px';"
                     "  document.body.appendChild(link);"
                     "}"
                     "saver('save-outside', 'outside/secret.zip', 10); saver('save-unnamed', '%FF%1/secret.zip', 60);"
                     "saver('save-inside', 'own.zip', 110)"_qs.arg(outside));
    ClickElement(m_window.view(), u"save-outside"_qs);
    ClickElement(m_window.view(), u"save-unnamed"_qs);
    ClickElement(m_window.view(), u"save-inside"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{m_window.path(u"own.zip"_qs)});
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), (QStringList{m_window.path(u"own.zip"_qs), u"marker"_qs}));
}

QTEST_MAIN(TestOwnFiles)
#include "tst_ownfiles.moc"
