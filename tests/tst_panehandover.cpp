// What the pane hands to the desktop: web addresses reached from its local
// pages, and documents it cannot show, each once, while it keeps its page;
// local pages reach nothing on the web.
#include "ContentPane.h"
#include "NoticeBar.h"
#include "LoopbackSite.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "PopupWindow.h"
#include "ReaderActs.h"
#include "ShellOpen.h"
#include "SkinTreeView.h"
#include "Unit1.h"
#include "XdgOpenLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Whether the test was started with the variable that the program sets for
// its engine, taken before anything of the program runs.
const bool ReaderHasAccessibilityVariable = qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY");

using Trigger = std::function<void()>;

const QString StartPage = uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>起点</title>
<style>
  body { margin: 0; height: 4000px; font: 14px sans-serif; }
  .at { position: fixed; left: 10px; display: block; width: 200px; height: 24px; }
</style></head><body>
<a class="at" id="link" style="top: 10px" href="SITE/link?课程=1">链接</a>
<form class="at" style="top: 50px; width: 400px" action="SITE/form"><input name="q" value="值"><button id="submit">提交</button></form>
<button class="at" id="script" style="top: 90px" onclick="location = 'SITE/location'">脚本</button>
<a class="at" id="redirect" style="top: 130px" href="SITE/redirect">转向</a>
<a class="at" id="blank" style="top: 170px" href="SITE/blank" target="_blank">新窗口</a>
<a class="at" id="mail" style="top: 210px" href="mailto:reader@merovista.example">邮件</a>
<a class="at" id="local" style="top: 250px" href="second.htm">本地页</a>
<a class="at" id="after" style="top: 290px" href="SITE/after">其后</a>
<a class="at" id="pdf" style="top: 330px" href="讲义 第1讲.pdf">讲义</a>
<a class="at" id="doc" style="top: 370px" href="习题.doc">习题</a>
<a class="at" id="zip" style="top: 410px" href="资料.zip">资料</a>
<a class="at" id="download" style="top: 450px" href="SITE/download">下载</a>
<img class="at" id="picture" style="top: 490px" src="SITE/picture.svg">
</body></html>)"_qs;

// A menu frame's links into the frame beside it.
const QString MenuPage = uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>目录</title></head><body>
<a id="outside" target="side" href="%1">外面</a><br><a id="inside" target="side" href="讲义 第1讲.pdf">讲义</a>
</body></html>)"_qs;

const QString SecondPage = uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>第二页</title></head><body>第二页</body></html>)"_qs;

} // namespace

class TestPaneHandOver final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void handOver_onceAndKeepsPage_data();
    void handOver_onceAndKeepsPage();
    void mail_reachesOpenerWithReadersEnvironment();
    void pageWithoutReader_handsNothingOver_data();
    void pageWithoutReader_handsNothingOver();
    void actLongAgo_handsNothingOver();
    void pressesNotOnPage_handNothingOver();
    void treeClick_onPageThatMovesAtOnce_handsItOver();
    void pageScriptWithoutClick_opensNothing_data();
    void pageScriptWithoutClick_opensNothing();
    void newWindowWithoutAddress_staysInProgram_data();
    void newWindowWithoutAddress_staysInProgram();
    void localLink_opensInPane();
    void remoteContent_staysOffLocalPages();
    void program_isNotHandedOverAndSaysSo_data();
    void program_isNotHandedOverAndSaysSo();
    void framedDocument_passesTheFileRule();

private:
    QString address(const QString &path) const { return m_site.url(path).toString(QUrl::FullyEncoded); }
    QWebEnginePage *page() const { return m_pane->page(); }
    // Puts `html` at the foot of the start page, in place of what the last
    // call put there.
    void putTrial(const QString &html) const;
    // Until the reader's last click no longer counts, for the program nor
    // for the engine, which lets a page open a window for a while after it.
    bool readerActsExpired() const
    {
        return !ReaderActs::pending(page()) && !Evaluate(page(), u"navigator.userActivation.isActive"_qs).toBool();
    }

    LoopbackSite m_site;
    QTemporaryDir m_outside;
    PaneWindow m_window;
    ContentPane *m_pane = nullptr;
    QWebEngineView *m_view = nullptr;
    QUrl m_start;
};

void TestPaneHandOver::initTestCase()
{
    QVERIFY(m_site.isListening());
    m_site.serve("/picture.svg", "image/svg+xml",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10"/></svg>)");
    m_site.redirect("/frame-redirect", m_site.url(u"/frame"_qs).toEncoded());
    m_site.redirect("/redirect", m_site.url(u"/target"_qs).toEncoded());
    m_site.serve("/frame", "text/html; charset=utf-8", "<p>frame</p>");
    m_site.answer("/download", "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n"
                               "Content-Disposition: attachment; filename=\"tiku.zip\"\r\n"
                               "Content-Length: 4\r\nConnection: close\r\n\r\nPK\x03\x04");
    const QString site = m_site.url({}).toString();
    QVERIFY(m_window.open({{u"start.htm"_qs, QString(StartPage).replace(u"SITE"_qs, site).toUtf8()},
                           {u"second.htm"_qs, SecondPage.toUtf8()},
                           {u"讲义 第1讲.pdf"_qs, "%PDF-1.4\n"},
                           {u"习题.doc"_qs, "\xD0\xCF\x11\xE0"},
                           {u"资料.zip"_qs, "PK\x03\x04"},
                           {u"讲座.asf"_qs, QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c")},
                           {u"run.desktop"_qs, "[Desktop Entry]\nType=Application\nExec=true\n"},
                           {u"setup.exe"_qs, "MZ"},
                           {u"直播.asx"_qs, "<asx version=\"3.0\"></asx>"},
                           {u"start"_qs, QByteArray("\x7f" "ELF\x02\x01\x01", 7)},
                           {u"menu.htm"_qs, MenuPage.arg(QUrl::fromLocalFile(m_outside.filePath(u"外面.pdf"_qs))
                                                             .toString(QUrl::FullyEncoded)).toUtf8()}},
                          u"start.htm"_qs));
    QVERIFY(QFile::setPermissions(m_window.path(u"start"_qs), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile outside(m_outside.filePath(u"外面.pdf"_qs));
    QVERIFY(outside.open(QIODevice::WriteOnly) && outside.write("%PDF-1.4\n") == 9);
    m_pane = m_window.pane();
    m_view = m_window.view();
    m_start = QUrl::fromLocalFile(m_window.path(u"start.htm"_qs));
}

// Each test starts on the start page, scrolled down, with a mark set in its
// document, once the page answers clicks.
void TestPaneHandOver::init()
{
    if (m_pane->url() != m_start)
        m_pane->Navigate(m_start.toLocalFile());
    QTRY_COMPARE(m_pane->url(), m_start);
    QTRY_COMPARE(m_view->title(), u"起点"_qs);
    QVERIFY(WaitForInput(m_view, QPoint(400, 400)));
    Evaluate(page(), u"window.scrollTo(0, 1000); mark = 'here'"_qs);
    QTRY_COMPARE(Evaluate(page(), u"window.scrollY"_qs).toInt(), 1000);
}

void TestPaneHandOver::putTrial(const QString &html) const
{
    Evaluate(page(), u"var old = document.getElementById('trial'); if (old) old.remove();"
                     "document.body.insertAdjacentHTML('beforeend', '<div id=\"trial\">' + %1 + '</div>')"_qs
                         .arg(u"decodeURIComponent('%1')"_qs.arg(QString::fromLatin1(QUrl::toPercentEncoding(html)))));
}

void TestPaneHandOver::cleanupTestCase()
{
    m_window.close();
}

void TestPaneHandOver::handOver_onceAndKeepsPage_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("expected");

    const auto click = [this](const QString &id) { return Trigger([this, id] { ClickElement(m_view, id); }); };
    // The reader's click, and the page's script soon after, as a page that
    // a click in the tree loads may move on at once.
    const auto script = [this](const QString &text) {
        return Trigger([this, text] {
            ClickView(m_view, QPoint(400, 400));
            Evaluate(page(), text);
        });
    };
    const QString site = m_site.url({}).toString();

    QTest::newRow("link") << click(u"link"_qs) << address(u"/link?课程=1"_qs);
    QTest::newRow("form") << click(u"submit"_qs) << address(u"/form?q=值"_qs);
    QTest::newRow("location on a click") << click(u"script"_qs) << address(u"/location"_qs);
    QTest::newRow("location soon after a click")
        << script(u"location.href = '%1/script'"_qs.arg(site)) << address(u"/script"_qs);
    QTest::newRow("refresh to the web soon after a click")
        << script(u"document.head.insertAdjacentHTML('beforeend', "
                  "'<meta http-equiv=\"refresh\" content=\"0; url=%1/refresh\">')"_qs.arg(site))
        << address(u"/refresh"_qs);
    // The site would answer it with a redirect; the pane never asks.
    QTest::newRow("link to a redirect") << click(u"redirect"_qs) << address(u"/redirect"_qs);
    QTest::newRow("new window") << click(u"blank"_qs) << address(u"/blank"_qs);
    QTest::newRow("mail") << click(u"mail"_qs) << u"mailto:reader@merovista.example"_qs;
    // Documents beside the pages that the engine cannot show.
    QTest::newRow("local PDF") << click(u"pdf"_qs) << m_window.path(u"讲义 第1讲.pdf"_qs);
    QTest::newRow("local Word document") << click(u"doc"_qs) << m_window.path(u"习题.doc"_qs);
    QTest::newRow("local archive") << click(u"zip"_qs) << m_window.path(u"资料.zip"_qs);
    // The site would answer with an attachment; the pane never asks.
    QTest::newRow("web download") << click(u"download"_qs) << address(u"/download"_qs);
}

void TestPaneHandOver::handOver_onceAndKeepsPage()
{
    QFETCH(Trigger, trigger);
    QFETCH(QString, expected);

    const QDir downloads(page()->profile()->downloadPath());
    const QStringList downloaded = downloads.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    XdgOpenLog log;
    trigger();
    QTRY_COMPARE(log.addresses().size(), 1);
    // A second hand-over of the same address would come before this one.
    ClickElement(m_view, u"after"_qs);
    QTRY_COMPARE(log.addresses().size(), 2);
    QCOMPARE(log.addresses(), (QStringList{expected, address(u"/after"_qs)}));

    QCOMPARE(m_pane->url(), m_start);
    QCOMPARE(Evaluate(page(), u"mark"_qs).toString(), u"here"_qs);
    QCOMPARE(Evaluate(page(), u"window.scrollY"_qs).toInt(), 1000);
    QCOMPARE(m_site.requestedPaths(), QByteArrayList());
    QCOMPARE(downloads.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), downloaded);
}

// The one way to the desktop, not the engine's own: the handler starts with
// the environment the program was started with, not with the variables the
// program sets for itself and its engine.
void TestPaneHandOver::mail_reachesOpenerWithReadersEnvironment()
{
    XdgOpenLog log;
    ClickElement(m_view, u"mail"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{u"mailto:reader@merovista.example"_qs});
    QCOMPARE(log.environment().contains(u"QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"_qs), ReaderHasAccessibilityVariable);
    QCOMPARE(log.environment().value(u"PATH"_qs), qEnvironmentVariable("PATH"));
}

// What a page does by itself hands nothing to the desktop, though it would
// go there on the reader's click: each row runs after the reader's last
// act has been taken by a hand-over of its own. The pane keeps its page.
void TestPaneHandOver::pageWithoutReader_handsNothingOver_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("withheld");

    const QString site = m_site.url({}).toString();
    const QString document = m_window.path(u"习题.doc"_qs);
    const QString later = u"setTimeout(function () { %1 }, 300)"_qs;
    QTest::newRow("timer moves the page to a document")
        << later.arg(u"location.href = '习题.doc'"_qs) << document;
    QTest::newRow("timer moves the page to the web") << later.arg(u"location.href = '%1/timer'"_qs.arg(site))
                                                    << address(u"/timer"_qs);
    QTest::newRow("refresh to a document")
        << u"document.head.insertAdjacentHTML('beforeend', '<meta http-equiv=\"refresh\" content=\"0; url=习题.doc\">')"_qs
        << document;
    QTest::newRow("refresh to the web")
        << u"document.head.insertAdjacentHTML('beforeend', "
           "'<meta http-equiv=\"refresh\" content=\"0; url=%1/refresh\">')"_qs.arg(site)
        << address(u"/refresh"_qs);
    QTest::newRow("script clicks a document link") << u"document.getElementById('doc').click()"_qs << document;
    QTest::newRow("script clicks a link it made")
        << u"var a = document.createElement('a'); a.href = '资料.zip'; document.body.appendChild(a); a.click()"_qs
        << m_window.path(u"资料.zip"_qs);
    QTest::newRow("script clicks a download link")
        << u"var a = document.createElement('a'); a.href = '习题.doc'; a.download = ''; document.body.appendChild(a);"
           "a.click()"_qs
        << document;
    QTest::newRow("script clicks a web link") << u"document.getElementById('link').click()"_qs
                                             << address(u"/link?课程=1"_qs);
    QTest::newRow("script submits a form") << u"HTMLFormElement.prototype.submit.call(document.forms[0])"_qs
                                          << address(u"/form?q=值"_qs);
    // The engine itself refuses these without a gesture and does not say so:
    // the page's move to a document after them shows when they are past.
    const QString thenDocument = u"; setTimeout(function () { location.href = '习题.doc'; }, 300)"_qs;
    QTest::newRow("script moves to a share") << u"location.href = 'smb://server/share/run.exe'"_qs + thenDocument
                                            << document;
    QTest::newRow("script moves to a magnet") << u"location.href = 'magnet:?xt=urn:btih:0'"_qs + thenDocument
                                             << document;
    QTest::newRow("frame moves to a document")
        << u"var frame = document.createElement('iframe'); frame.src = 'second.htm'; frame.onload = function () {"
           "  frame.onload = null; frame.contentWindow.location.href = '习题.doc'; };"
           "document.body.appendChild(frame)"_qs
        << document;
    // A film that FFmpeg cannot read either (a header alone) becomes the box
    // once it has been probed.
    QTest::newRow("script clicks a media box")
        << u"document.body.insertAdjacentHTML('beforeend', '<embed id=\"film\" src=\"讲座.asf\">');"
           "(function click() { var film = document.getElementById('film');"
           "  if (film.localName === 'a') film.click(); else setTimeout(click, 50); })()"_qs
        << m_window.path(u"讲座.asf"_qs);
}

void TestPaneHandOver::pageWithoutReader_handsNothingOver()
{
    QFETCH(QString, script);
    QFETCH(QString, withheld);

    XdgOpenLog log;
    // The reader's last act, taken by what it asked for.
    ClickElement(m_view, u"after"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{address(u"/after"_qs)});
    QSignalSpy withholding(page(), SIGNAL(handOverWithheld(QString)));
    Evaluate(page(), script);
    QTRY_VERIFY(!withholding.isEmpty() && withholding.last().first().toString() == withheld);
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), (QStringList{address(u"/after"_qs), u"marker"_qs}));
    QCOMPARE(m_pane->url(), m_start);
    QCOMPARE(m_site.requestedPaths(), QByteArrayList());
}

// An act of the reader's counts for a few seconds only: a page that moves
// to a document long after the reader's last click hands nothing over.
void TestPaneHandOver::actLongAgo_handsNothingOver()
{
    XdgOpenLog log;
    QTRY_VERIFY_WITH_TIMEOUT(readerActsExpired(), 2 * int(ReaderActs::Lifespan.count()));
    QSignalSpy withholding(page(), SIGNAL(handOverWithheld(QString)));
    Evaluate(page(), u"location.href = '习题.doc'"_qs);
    QTRY_COMPARE(withholding.size(), 1);
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{u"marker"_qs});
    QCOMPARE(m_pane->url(), m_start);
}

// Only a press on the page is the page's, once: while the page's timer
// asks for a web address again and again, a click on the tree's empty
// area, a modifier key alone and the second press of a double click hand
// nothing over, and each click on the page hands it over once.
void TestPaneHandOver::pressesNotOnPage_handNothingOver()
{
    // The keys go to the window the reader works in.
    QVERIFY(m_window.activate());
    XdgOpenLog log;
    // The reader's last act, taken by what it asked for.
    ClickElement(m_view, u"after"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{address(u"/after"_qs)});
    const QString asked = address(u"/asked"_qs);
    Evaluate(page(), u"tries = 0; asking = setInterval(function () { ++tries; location.href = '%1'; }, 150)"_qs.arg(asked));
    // The next test starts on a page of its own, when nothing this page
    // asked for is on its way.
    const auto stopAsking = qScopeGuard([this] {
        Evaluate(page(), u"clearInterval(asking)"_qs);
        m_pane->Navigate(m_window.path(u"second.htm"_qs));
        QTRY_COMPARE(m_view->title(), u"第二页"_qs);
    });
    // Waits while the page asks a few more times.
    const auto pageAsksOn = [this] {
        const int tries = Evaluate(page(), u"tries"_qs).toInt();
        QTRY_VERIFY(Evaluate(page(), u"tries"_qs).toInt() >= tries + 4);
    };

    auto *tree = m_window.form()->findChild<SkinTreeView *>(u"TreeView1"_qs);
    QVERIFY(tree);
    const QPoint empty(tree->viewport()->width() / 2, tree->viewport()->height() - 10);
    QVERIFY(!tree->itemAt(empty));
    QTest::mouseClick(m_window.form()->windowHandle(), Qt::LeftButton, {},
                      tree->viewport()->mapTo(m_window.form(), empty));
    pageAsksOn();
    QCOMPARE(log.addresses(), QStringList{address(u"/after"_qs)});

    ClickView(m_view, QPoint(400, 400));
    QTRY_COMPARE(log.addresses(), (QStringList{address(u"/after"_qs), asked}));
    QTRY_VERIFY(m_view->focusProxy()->hasFocus());
    for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
        QTest::keyClick(m_window.form()->windowHandle(), modifier);
    pageAsksOn();
    QCOMPARE(log.addresses(), (QStringList{address(u"/after"_qs), asked}));

    const QPoint onPage = m_view->mapTo(m_window.form(), QPoint(400, 400));
    QTest::mouseDClick(m_window.form()->windowHandle(), Qt::LeftButton, {}, onPage);
    QTRY_COMPARE(log.addresses().size(), 3);
    pageAsksOn();
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), (QStringList{address(u"/after"_qs), asked, asked, u"marker"_qs}));
    QCOMPARE(m_pane->url(), m_start);
    QCOMPARE(m_site.requestedPaths(), QByteArrayList());
}

// A click in the tree that loads a page which moves to the web at once is
// the reader's act: the address goes to the browser, once.
void TestPaneHandOver::treeClick_onPageThatMovesAtOnce_handsItOver()
{
    const QString guide = QCoreApplication::applicationDirPath() + u"/data/报考指南.htm"_qs;
    QVERIFY(!QFileInfo::exists(guide));
    QVERIFY(QDir().mkpath(QFileInfo(guide).path()));
    const auto removeGuide = qScopeGuard([&guide] { QDir(QFileInfo(guide).path()).removeRecursively(); });
    QFile page(guide);
    const QByteArray moving = "<script>location.href = '" + address(u"/guide"_qs).toUtf8() + "'</script>";
    QVERIFY(page.open(QIODevice::WriteOnly) && page.write(moving) == moving.size());
    page.close();

    XdgOpenLog log;
    // The reader's last act, taken by what it asked for.
    ClickElement(m_view, u"after"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{address(u"/after"_qs)});
    auto *tree = m_window.form()->findChild<SkinTreeView *>(u"TreeView1"_qs);
    QVERIFY(tree);
    const QList<QTreeWidgetItem *> items = tree->findItems(u"2016报考指南"_qs, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(items.size(), 1);
    const QPoint centre = tree->visualItemRect(items.first()).center();
    QTest::mouseClick(m_window.form()->windowHandle(), Qt::LeftButton, {},
                      tree->viewport()->mapTo(m_window.form(), centre));
    QTRY_COMPARE(log.addresses(), (QStringList{address(u"/after"_qs), address(u"/guide"_qs)}));
    QTRY_COMPARE(m_pane->url(), QUrl::fromLocalFile(guide));
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), (QStringList{address(u"/after"_qs), address(u"/guide"_qs), u"marker"_qs}));
}

// A page's script opens no window without the reader's click, and a frame
// that its own script moves to the web reaches nothing: no reader asked.
void TestPaneHandOver::pageScriptWithoutClick_opensNothing_data()
{
    QTest::addColumn<QString>("script");

    const QString site = m_site.url({}).toString();
    QTest::newRow("timer opens a web address in a new window")
        << u"setTimeout(function () { window.open('%1/timer?d=' + document.title); ran = true; }, 0)"_qs.arg(site);
    QTest::newRow("timer opens a local page in a new window")
        << u"setTimeout(function () { window.open('second.htm'); ran = true; }, 0)"_qs;
    QTest::newRow("frame's script moves it to the web")
        << u"var frame = document.createElement('iframe'); frame.src = 'second.htm';"
           "frame.onload = function () {"
           "  frame.onload = null; frame.contentWindow.eval(\"location.href = '%1/moved'\"); ran = true; };"
           "document.body.appendChild(frame)"_qs.arg(site);
}

void TestPaneHandOver::pageScriptWithoutClick_opensNothing()
{
    QFETCH(QString, script);
    XdgOpenLog log;
    QTRY_VERIFY_WITH_TIMEOUT(readerActsExpired(), 2 * int(ReaderActs::Lifespan.count()));
    // Each script says when it has done what it tried.
    Evaluate(page(), u"ran = false; "_qs + script);
    QTRY_VERIFY(Evaluate(page(), u"ran"_qs).toBool());
    // Anything handed over would come before this.
    ClickElement(m_view, u"after"_qs);
    QTRY_COMPARE(log.addresses().size(), 1);
    QCOMPARE(log.addresses(), QStringList{address(u"/after"_qs)});
    QVERIFY(m_window.form()->findChildren<PopupWindow *>().isEmpty());
    QCOMPARE(m_site.requestedPaths(), QByteArrayList());
    QCOMPARE(m_pane->url(), m_start);
}

// A window a script opens on content of its own has no address that the
// reader's browser could show; an empty one, which the page then fills,
// opens in a window of the program's own.
void TestPaneHandOver::newWindowWithoutAddress_staysInProgram_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<bool>("windowOpens");

    QTest::newRow("no address") << u"window.open('')"_qs << true;
    QTest::newRow("blank page") << u"window.open('about:blank')"_qs << true;
    QTest::newRow("data") << u"window.open('data:text/html,<p>1</p>')"_qs << false;
    QTest::newRow("blob") << u"window.open(URL.createObjectURL(new Blob(['<p>1</p>'], {type: 'text/html'})))"_qs
                          << false;
}

void TestPaneHandOver::newWindowWithoutAddress_staysInProgram()
{
    QFETCH(QString, opening);
    QFETCH(bool, windowOpens);
    XdgOpenLog log;
    // Opened on a click, as a page's own button would.
    Evaluate(page(), u"var opener = document.createElement('button'); opener.id = 'opener';"
                     "opener.className = 'at'; opener.style.top = '530px'; opener.textContent = '打开';"
                     "opener.onclick = function () { %1; opened = true; }; document.body.appendChild(opener)"_qs
                         .arg(opening));
    ClickElement(m_view, u"opener"_qs);
    QTRY_VERIFY(Evaluate(page(), u"typeof opened !== 'undefined'"_qs).toBool());
    // Anything handed over would come before this.
    ClickElement(m_view, u"after"_qs);
    QTRY_COMPARE(log.addresses().size(), 1);
    QCOMPARE(log.addresses(), QStringList{address(u"/after"_qs)});
    QCOMPARE(m_pane->url(), m_start);
    QCOMPARE(Evaluate(page(), u"mark"_qs).toString(), u"here"_qs);
    const auto popups = [this] { return m_window.form()->findChildren<PopupWindow *>(); };
    if (windowOpens)
        QTRY_VERIFY(popups().size() == 1 && popups().first()->isVisible());
    for (PopupWindow *popup : popups())
        delete popup;
}

void TestPaneHandOver::localLink_opensInPane()
{
    XdgOpenLog log;
    ClickElement(m_view, u"local"_qs);
    QTRY_COMPARE(m_pane->url(), QUrl::fromLocalFile(m_window.path(u"second.htm"_qs)));
    QTRY_COMPARE(m_view->title(), u"第二页"_qs);
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{u"marker"_qs});
}

// A local page gets nothing from the web: neither a picture nor a frame,
// even through a redirect, and nothing goes to the desktop.
void TestPaneHandOver::remoteContent_staysOffLocalPages()
{
    XdgOpenLog log;
    Evaluate(page(), u"var frame = document.createElement('iframe'); frame.src = '%1';"
                     "frame.onload = function () { framed = true; }; document.body.appendChild(frame)"_qs
                         .arg(address(u"/frame-redirect"_qs)));
    QTRY_VERIFY(Evaluate(page(), u"typeof framed !== 'undefined'"_qs).toBool());
    QTRY_VERIFY(Evaluate(page(), u"document.getElementById('picture').complete"_qs).toBool());
    QCOMPARE(Evaluate(page(), u"document.getElementById('picture').naturalWidth"_qs).toInt(), 0);
    QCOMPARE(m_site.requestedPaths(), QByteArrayList());
    QCOMPARE(m_pane->url(), m_start);
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), QStringList{u"marker"_qs});
}

// A page of the course cannot start a program of the course, by any way to
// the desktop, on the reader's click too: nothing goes, and the pane says
// so in its bar.
void TestPaneHandOver::program_isNotHandedOverAndSaysSo_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("name");

    const QString at = u"class=\"at\" style=\"top: 530px\" id=\"program\""_qs;
    QTest::newRow("link to a desktop launcher") << u"<a %1 href=\"run.desktop\">启动</a>"_qs.arg(at) << u"run.desktop"_qs;
    QTest::newRow("link to a Windows program") << u"<a %1 href=\"setup.exe\">安装</a>"_qs.arg(at) << u"setup.exe"_qs;
    QTest::newRow("download of a program") << u"<a %1 href=\"setup.exe\" download>下载</a>"_qs.arg(at) << u"setup.exe"_qs;
    QTest::newRow("playlist in a new window")
        << u"<a %1 href=\"直播.asx\" target=\"_blank\">直播</a>"_qs.arg(at) << u"直播.asx"_qs;
    QTest::newRow("program of no type") << u"<a %1 href=\"start\">开始</a>"_qs.arg(at) << u"start"_qs;
}

void TestPaneHandOver::program_isNotHandedOverAndSaysSo()
{
    QFETCH(QString, html);
    QFETCH(QString, name);

    NoticeBar *notice = m_pane->noticeBar();
    QVERIFY(notice);
    notice->hide();
    putTrial(html);
    XdgOpenLog log;
    ClickElement(m_view, u"program"_qs);
    QTRY_VERIFY(notice->isVisible());
    QVERIFY2(notice->text().contains(name), qPrintable(notice->text()));
    // Anything handed over would come before this, and the reader's click
    // was not spent.
    ClickElement(m_view, u"after"_qs);
    QTRY_COMPARE(log.addresses().size(), 1);
    QCOMPARE(log.addresses(), QStringList{address(u"/after"_qs)});
    QCOMPARE(m_pane->url(), m_start);
    // A window opened for it is not left behind, hidden, for the page to fill.
    QTRY_VERIFY(m_window.form()->findChildren<PopupWindow *>().isEmpty());
}

// A document followed into a frame goes to the desktop as any document of
// the course does, once; one outside the course goes nowhere.
void TestPaneHandOver::framedDocument_passesTheFileRule()
{
    putTrial(u"<iframe name=\"menu\" src=\"menu.htm\" style=\"position: fixed; top: 530px; height: 80px\"></iframe>"
             "<iframe name=\"side\" src=\"second.htm\" style=\"position: fixed; top: 620px; height: 40px\"></iframe>"_qs);
    QTRY_COMPARE(Evaluate(page(), u"frames.menu.document.title + frames.side.document.title"_qs).toString(),
                 u"目录第二页"_qs);
    XdgOpenLog log;
    ClickFoundElement(m_view, u"frames.menu.document.getElementById('outside')"_qs);
    ClickFoundElement(m_view, u"frames.menu.document.getElementById('inside')"_qs);
    QTRY_COMPARE(log.addresses().size(), 1);
    ClickElement(m_view, u"after"_qs);
    QTRY_COMPARE(log.addresses().size(), 2);
    QCOMPARE(log.addresses(), (QStringList{m_window.path(u"讲义 第1讲.pdf"_qs), address(u"/after"_qs)}));
    QCOMPARE(m_pane->url(), m_start);
}

QTEST_MAIN(TestPaneHandOver)
#include "tst_panehandover.moc"
