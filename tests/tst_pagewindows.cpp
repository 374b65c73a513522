// New windows and the calls of course pages written for Internet Explorer,
// in the real window and engine: a course page that a page asks for in a new
// window opens in a window of the program's own, at the size asked and kept
// on the screen, titled with its page, reused by its name, closed by the page
// and with the main window; anything else in a new window goes where a link
// to it goes. The old browser's own calls raise no error.
#include "ContentPane.h"
#include "DialogAnswerer.h"
#include "FixedAddresses.h"
#include "FullScreenView.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "PopupWindow.h"
#include "ShellOpen.h"
#include "Unit1.h"
#include "XdgOpenLog.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>

class TestPageWindows final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void newWindow_opensOwnWindowAtAskedPlaceAndSize();
    void newWindow_ofTheSameName_isReused();
    void newWindow_movedOrSizedByPage_staysOnScreen();
    void newWindow_closedByPage();
    void rightClickInNewWindow_neverReachesPage();
    void emptyNewWindow_showsWhatPageWrites();
    void newWindowOfNoCoursePage_goesWhereLinkGoes_data();
    void newWindowOfNoCoursePage_goesWhereLinkGoes();
    void attachEvent_runsHandlerAsOldBrowserDid();
    void addFavorite_saysSoInChinese();
    void dialog_opensPageInOwnWindow_data();
    void dialog_opensPageInOwnWindow();
    void newWindowOfDataAddress_leavesNoWindow();
    void newWindowFromFullScreen_belongsToMainWindow();
    void fullScreenInNewWindow_endsByEsc();
    void newWindow_printsItsPage_data();
    void newWindow_printsItsPage();
    void mainWindowClosing_closesPageWindows();

private:
    QWebEngineView *view() const { return m_window.view(); }
    QList<PopupWindow *> popups() const { return m_window.form()->findChildren<PopupWindow *>(); }
    // The one window of a page, once it shows.
    PopupWindow *waitForPopup();
    // The window of the page that PlayVideo.HTM opens, made the active one.
    PopupWindow *openActivePopup();

    PaneWindow m_window;
};

void TestPageWindows::initTestCase()
{
    PaneWindow::Files files = PaneWindow::fixture(u"iepages"_qs);
    files.append({u"讲义/第2章.pdf"_qs, "%PDF-1.4\n"});
    QVERIFY(m_window.open(files, u"第一讲.htm"_qs));
}

// Each test starts with no window of a page open.
void TestPageWindows::init()
{
    for (PopupWindow *popup : popups())
        popup->close();
    QTRY_VERIFY(popups().isEmpty());
}

void TestPageWindows::cleanupTestCase()
{
    m_window.close();
}

PopupWindow *TestPageWindows::waitForPopup()
{
    if (!QTest::qWaitFor([&] { return popups().size() == 1 && popups().first()->isVisible(); }, 20'000))
        return nullptr;
    PopupWindow *popup = popups().first();
    return QTest::qWaitForWindowExposed(popup) && WaitForLoaded(popup->page()) ? popup : nullptr;
}

PopupWindow *TestPageWindows::openActivePopup()
{
    ClickElement(view(), u"video"_qs);
    PopupWindow *popup = waitForPopup();
    if (!popup)
        return nullptr;
    popup->activateWindow();
    return QTest::qWaitForWindowActive(popup) ? popup : nullptr;
}

void TestPageWindows::newWindow_opensOwnWindowAtAskedPlaceAndSize()
{
    ClickElement(view(), u"video"_qs);
    PopupWindow *popup = waitForPopup();
    QVERIFY(popup);
    QTRY_COMPARE(popup->windowTitle(), u"视频讲解"_qs);
    QCOMPARE(popup->page()->url(), QUrl::fromLocalFile(m_window.path(u"playvideo.htm"_qs)));
    QCOMPARE(popup->size(), QSize(370, 370));
    QCOMPARE(popup->frameGeometry().topLeft(), popup->screen()->availableGeometry().topLeft());
    QCOMPARE(popup->page()->profile(), view()->page()->profile());
}

void TestPageWindows::newWindow_ofTheSameName_isReused()
{
    ClickElement(view(), u"video"_qs);
    QPointer<PopupWindow> popup = waitForPopup();
    QVERIFY(popup);
    ClickElement(view(), u"named"_qs);
    QTRY_COMPARE(popup->windowTitle(), u"注释"_qs);
    QCOMPARE(popups().size(), 1);
}

void TestPageWindows::newWindow_movedOrSizedByPage_staysOnScreen()
{
    ClickElement(view(), u"video"_qs);
    PopupWindow *popup = waitForPopup();
    QVERIFY(popup);
    const QRect available = popup->screen()->availableGeometry();
    Evaluate(popup->page(), u"moveTo(100, 80); resizeTo(400, 300)"_qs);
    QTRY_COMPARE(popup->frameGeometry(), QRect(100, 80, 400, 300));
    Evaluate(popup->page(), u"moveTo(-500, 99999); resizeTo(99999, 200)"_qs);
    QTRY_COMPARE(popup->frameGeometry().size(), QSize(available.width(), 200));
    QVERIFY(available.contains(popup->frameGeometry()));
}

void TestPageWindows::newWindow_closedByPage()
{
    ClickElement(view(), u"video"_qs);
    QPointer<PopupWindow> popup = waitForPopup();
    QVERIFY(popup);
    ClickElement(popup, u"close"_qs);
    QTRY_VERIFY(!popup);
    QVERIFY(popups().isEmpty());
}

// The pane's context-menu filter holds in the windows of its pages too.
void TestPageWindows::rightClickInNewWindow_neverReachesPage()
{
    ClickElement(view(), u"video"_qs);
    PopupWindow *popup = waitForPopup();
    QVERIFY(popup);
    Evaluate(popup->page(), u"seen = []; ['mousedown', 'contextmenu'].forEach(function (type) {"
                            "  document.addEventListener(type, function (event) {"
                            "    seen.push(type + ':' + event.which); }, true); })"_qs);
    QTest::mouseClick(popup->windowHandle(), Qt::RightButton, {}, QPoint(200, 200));
    // A marker that comes after: once the page has seen it, it has seen the right click too.
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, QPoint(200, 200));
    QTRY_COMPARE(Evaluate(popup->page(), u"seen.join()"_qs).toString(), u"mousedown:1"_qs);
}

void TestPageWindows::emptyNewWindow_showsWhatPageWrites()
{
    ClickElement(view(), u"blank"_qs);
    PopupWindow *popup = waitForPopup();
    QVERIFY(popup);
    QTRY_COMPARE(popup->windowTitle(), u"练习"_qs);
    QCOMPARE(Evaluate(popup->page(), u"document.body.textContent"_qs).toString(), u"第一题"_qs);
    // The old browser's calls, as its page has them.
    QCOMPARE(Evaluate(popup->page(), u"[typeof attachEvent, navigator.appName].join()"_qs).toString(),
             u"function,Microsoft Internet Explorer"_qs);
}

void TestPageWindows::newWindowOfNoCoursePage_goesWhereLinkGoes_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("handedOver");

    QTest::newRow("document, named in another case, by its path")
        << u"document"_qs << m_window.path(u"讲义/第2章.pdf"_qs);
    QTest::newRow("web address") << u"web"_qs << u"http://www.merovista.example/kc/jjb.html"_qs;
}

void TestPageWindows::newWindowOfNoCoursePage_goesWhereLinkGoes()
{
    QFETCH(QString, id);
    QFETCH(QString, handedOver);

    XdgOpenLog log;
    ClickElement(view(), id);
    QTRY_COMPARE(log.addresses().size(), 1);
    // A second hand-over would come before the marker.
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), (QStringList{handedOver, u"marker"_qs}));
    QTRY_VERIFY(popups().isEmpty());
}

// Once only for a handler attached twice, with the window as `this` and the
// event in window.event; detached, it runs no more.
void TestPageWindows::attachEvent_runsHandlerAsOldBrowserDid()
{
    QCOMPARE(Evaluate(view()->page(), u"loaded"_qs).toBool(), true);
    ClickElement(view(), u"attached"_qs);
    QTRY_COMPARE(Evaluate(view()->page(), u"clicks.join()"_qs).toString(), u"true true attached"_qs);
    Evaluate(view()->page(), u"button.detachEvent('onclick', onAttached);"
                             "stillAttached = 0; button.attachEvent('onclick', function () { ++stillAttached; })"_qs);
    ClickElement(view(), u"attached"_qs);
    // The handler attached after it has run: the click has been delivered.
    QTRY_COMPARE(Evaluate(view()->page(), u"stillAttached"_qs).toInt(), 1);
    QCOMPARE(Evaluate(view()->page(), u"clicks.length + ' ' + errors.length"_qs).toString(), u"1 0"_qs);
}

void TestPageWindows::addFavorite_saysSoInChinese()
{
    DialogAnswerer answerer(QString(), u"确定"_qs);
    ClickElement(view(), u"favorite"_qs);
    QTRY_VERIFY(answerer.seen);
    QCOMPARE(answerer.seen->message, u"课件没有收藏夹，无法收藏“证券交易”。"_qs);
    QCOMPARE(Evaluate(view()->page(), u"errors.length"_qs).toInt(), 0);
    QCOMPARE(view()->page()->url(), QUrl::fromLocalFile(m_window.path(u"第一讲.htm"_qs)));
}

void TestPageWindows::dialog_opensPageInOwnWindow_data()
{
    QTest::addColumn<QString>("button");
    // What the caller gets back.
    QTest::addColumn<QString>("answer");

    QTest::newRow("modal, whose caller goes on at once with no return value") << u"dialog"_qs << u"undefined"_qs;
    QTest::newRow("modeless, whose caller gets its window") << u"modeless"_qs << u"true"_qs;
}

// The dialog's page has its arguments, in a window of the size it asked.
void TestPageWindows::dialog_opensPageInOwnWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);

    Evaluate(view()->page(), u"answer = undefined"_qs);
    ClickElement(view(), button);
    PopupWindow *popup = waitForPopup();
    QVERIFY(popup);
    QTRY_COMPARE(popup->windowTitle(), u"对话框"_qs);
    QCOMPARE(popup->size(), QSize(300, 200));
    QCOMPARE(Evaluate(popup->page(), u"document.getElementById('argument').textContent"_qs).toString(), u"参数"_qs);
    QCOMPARE(Evaluate(view()->page(), u"(answer === undefined ? 'undefined' : String(answer.dialogArguments === '参数'))"
                                      " + ' ' + errors.length"_qs).toString(),
             answer + u" 0"_qs);
}

// The engine refuses to show a data: address on its own, in a new window as
// in the pane: no window is left hidden, and the page's handle to it reaches
// none, so that a later script of the page loads nothing with it.
void TestPageWindows::newWindowOfDataAddress_leavesNoWindow()
{
    Evaluate(view()->page(), u"var contentOpener = document.createElement('button');"
                             "contentOpener.id = 'contentOpener'; contentOpener.textContent = '打开';"
                             "contentOpener.style.cssText = 'position: absolute; left: 10px; top: 330px';"
                             "contentOpener.onclick = function () { handle = window.open('data:text/html,<p>1</p>'); };"
                             "handle = undefined; document.body.appendChild(contentOpener)"_qs);
    const auto cleanUp = qScopeGuard([this] { Evaluate(view()->page(), u"contentOpener.remove()"_qs); });
    ClickElement(view(), u"contentOpener"_qs);
    QTRY_VERIFY(Evaluate(view()->page(), u"handle === null || (handle !== undefined && handle.closed)"_qs).toBool());
    QTRY_VERIFY(popups().isEmpty());

    Evaluate(view()->page(), u"try { handle.location.href = 'sub/Note.htm'; } catch (error) {}"_qs);
    // A window the page opens on a click comes after anything that script did.
    PopupWindow *popup = openActivePopup();
    QVERIFY(popup);
    QTRY_COMPARE(popup->windowTitle(), u"视频讲解"_qs);
    QCOMPARE(popups().size(), 1);
}

// A window opened by the page on the whole screen (the engine gives the
// screen back as it opens) is the main window's, as any other, and stays.
void TestPageWindows::newWindowFromFullScreen_belongsToMainWindow()
{
    QWebEnginePage *page = m_window.pane()->page();
    Evaluate(page, u"var stage = document.createElement('div');"
                   "stage.style.cssText = 'position: absolute; left: 10px; top: 330px; background: white';"
                   // The page's own rule places every button alike.
                   "stage.innerHTML = '<button id=\"full\" style=\"position: static\">全屏</button>'"
                   "  + '<button id=\"fromStage\" style=\"position: static\">打开</button>';"
                   "document.body.appendChild(stage);"
                   "document.getElementById('full').onclick = function () { stage.requestFullscreen(); };"
                   "document.getElementById('fromStage').onclick = function () {"
                   "  window.open('PlayVideo.HTM', 'fromStage', 'width=300,height=200'); }"_qs);
    const auto cleanUp = qScopeGuard([this, page] {
        m_window.pane()->leaveFullScreen();
        Evaluate(page, u"stage.remove()"_qs);
    });
    ClickElement(view(), u"full"_qs);
    QTRY_VERIFY(ShownFullScreenView());
    FullScreenView *full = ShownFullScreenView();
    QTRY_VERIFY(Evaluate(page, u"document.fullscreenElement === stage"_qs).toBool());
    const QPoint button = ElementCentre(page, u"fromStage"_qs);
    QVERIFY(!button.isNull());
    QTest::mouseClick(full->windowHandle(), Qt::LeftButton, {}, button);

    QPointer<PopupWindow> popup = waitForPopup();
    QVERIFY(popup);
    QCOMPARE(popup->parentWidget(), m_window.form());
    m_window.pane()->leaveFullScreen();
    QTRY_VERIFY(!ShownFullScreenView());
    QVERIFY(popup && popup->isVisible());
}

// A video in a page's window takes the whole screen, and Esc gives it back;
// out of full screen, Esc is the page's.
void TestPageWindows::fullScreenInNewWindow_endsByEsc()
{
    PopupWindow *popup = openActivePopup();
    QVERIFY(popup);
    Evaluate(popup->page(), u"keys = []; document.addEventListener('keydown', function (event) { keys.push(event.key); });"
                            "var full = document.createElement('button'); full.id = 'full'; full.textContent = '全屏';"
                            "full.onclick = function () { document.body.requestFullscreen(); };"
                            "document.body.appendChild(full)"_qs);
    ClickElement(popup, u"full"_qs);
    QTRY_VERIFY(popup->isFullScreen());
    QTRY_VERIFY(Evaluate(popup->page(), u"document.fullscreenElement === document.body"_qs).toBool());
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->isFullScreen());
    QTRY_VERIFY(Evaluate(popup->page(), u"document.fullscreenElement === null"_qs).toBool());

    Evaluate(popup->page(), u"keys = []"_qs);
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    QTRY_COMPARE(Evaluate(popup->page(), u"keys.join()"_qs).toString(), u"Escape"_qs);
    QVERIFY(!popup->isFullScreen());
}

// Ctrl+P and the page's own window.print() in a page's window open the print
// dialog on that window, for its page.
void TestPageWindows::newWindow_printsItsPage_data()
{
    QTest::addColumn<bool>("byKey");

    QTest::newRow("Ctrl+P") << true;
    QTest::newRow("window.print()") << false;
}

void TestPageWindows::newWindow_printsItsPage()
{
    QFETCH(bool, byKey);
    PopupWindow *popup = openActivePopup();
    QVERIFY(popup);
    if (byKey) {
        QTest::keyClick(popup->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    } else {
        Evaluate(popup->page(), u"var printer = document.createElement('button'); printer.id = 'print';"
                                "printer.textContent = '打印'; printer.onclick = function () { window.print(); };"
                                "document.body.appendChild(printer)"_qs);
        ClickElement(popup, u"print"_qs);
    }
    QPointer<QWidget> dialog;
    QTRY_VERIFY((dialog = QApplication::activeModalWidget()) && dialog->isVisible());
    QVERIFY(dialog->inherits("QPrintDialog"));
    QCOMPARE(dialog->parentWidget(), popup);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog);
}

void TestPageWindows::mainWindowClosing_closesPageWindows()
{
    ClickElement(view(), u"video"_qs);
    QPointer<PopupWindow> popup = waitForPopup();
    QVERIFY(popup);
    XdgOpenLog log;
    m_window.form()->close();
    QTRY_VERIFY(!popup || !popup->isVisible());
    // The marker goes once the forum board has: two openers started together
    // may log in either order.
    QTRY_COMPARE(log.addresses().size(), 1);
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses(), (QStringList{ForumBoardUrl, u"marker"_qs}));
}

QTEST_MAIN(TestPageWindows)
#include "tst_pagewindows.moc"
