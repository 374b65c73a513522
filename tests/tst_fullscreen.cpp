// A page's element on the whole screen and back, on the real window: on a
// bare X server, under an X11 window manager and under a Wayland compositor
// (tests/desktop-session starts those). The main window comes back exactly
// as it was, maximised or not, in its place and size; what the reader asks of
// the main window meanwhile ends full screen and acts on the pane's own page.
#include "AppPath.h"
#include "ContentPane.h"
#include "FixedAddresses.h"
#include "FullScreenView.h"
#include "PageProbe.h"
#include "PaneWindow.h"
#include "SkinButton.h"
#include "SkinForm.h"
#include "Unit1.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

const QString Page = uR"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>视频</title></head>
<body style="margin: 0">
<div id="stage" style="width: 320px; height: 180px; background: #2b6cb0">
<button id="full" onclick="document.getElementById('stage').requestFullscreen()">全屏</button>
</div>
<script>
  var presses = [];
  document.addEventListener("mousedown", function (event) { presses.push(event.button); }, true);
  document.addEventListener("contextmenu", function () { presses.push("menu"); }, true);
</script>
</body></html>)html"_qs;

// Every page made in the program's windows. A view asked for its page while
// it has none makes one of its own, on the engine's default profile,
// without the pane's rules.
QList<QWebEnginePage *> pagesMade()
{
    QList<QWebEnginePage *> pages;
    for (QWidget *window : QApplication::topLevelWidgets())
        pages += window->findChildren<QWebEnginePage *>();
    return pages;
}

} // namespace

class TestFullScreen final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void fullScreen_inAndBack_data();
    void fullScreen_inAndBack();
    void mainWindowDuringFullScreen_actsOnPanesPage_data();
    void mainWindowDuringFullScreen_actsOnPanesPage();

private:
    FullScreenView *fullScreenView() const { return ShownFullScreenView(); }
    bool enterFullScreen(QWebEnginePage *page);
    WindowFrame *frame() const { return m_window.form()->findChild<SkinForm *>()->windowFrame(); }

    PaneWindow m_window;
    QWebEngineView *m_view = nullptr;
};

void TestFullScreen::initTestCase()
{
    QVERIFY(m_window.open({{u"视频.htm"_qs, Page.toUtf8()}}, u"视频.htm"_qs));
    m_view = m_window.view();
    QTRY_VERIFY(frame()->isMaximised());
}

void TestFullScreen::cleanupTestCase()
{
    m_window.close();
}

bool TestFullScreen::enterFullScreen(QWebEnginePage *page)
{
    if (!WaitForInput(m_view, QPoint(600, 400)))
        return false;
    ClickElement(m_view, u"full"_qs);
    return QTest::qWaitFor([this] { return fullScreenView() != nullptr; })
        && QTest::qWaitFor([page] { return Evaluate(page, u"document.fullscreenElement !== null"_qs).toBool(); });
}

void TestFullScreen::fullScreen_inAndBack_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QString>("leaving");

    QTest::newRow("maximised, Esc") << true << u"Esc"_qs;
    QTest::newRow("maximised, the page leaves") << true << u"page"_qs;
    QTest::newRow("maximised, closed by the desktop") << true << u"closed"_qs;
    QTest::newRow("normal, Esc") << false << u"Esc"_qs;
    QTest::newRow("normal, the page leaves") << false << u"page"_qs;
}

void TestFullScreen::fullScreen_inAndBack()
{
    QFETCH(bool, maximised);
    QFETCH(QString, leaving);
    TForm1 *form = m_window.form();
    if (frame()->isMaximised() != maximised) {
        frame()->toggleMaximised();
        QTRY_COMPARE(frame()->isMaximised(), maximised);
        QTRY_COMPARE(form->size(), maximised ? form->screen()->availableGeometry().size() : QSize(991, 673));
    }
    const QRect geometry = form->geometry();
    const Qt::WindowStates states = form->windowState();
    QWebEnginePage *page = m_view->page();

    QVERIFY(WaitForInput(m_view, QPoint(600, 400)));
    ClickElement(m_view, u"full"_qs);
    QTRY_VERIFY(fullScreenView());
    FullScreenView *full = fullScreenView();
    QTRY_COMPARE(full->geometry(), form->screen()->geometry());
    QVERIFY(full->isFullScreen());
    QCOMPARE(full->page(), page);
    QTRY_COMPARE(Evaluate(page, u"document.fullscreenElement && document.fullscreenElement.id"_qs).toString(),
                 u"stage"_qs);
    // Painted the stage's colour from edge to edge.
    QTRY_COMPARE(full->grab().toImage().pixelColor(full->width() - 2, full->height() - 2), QColor(0x2b, 0x6c, 0xb0));

    // The context menu stays away on the whole screen too: the page sees the
    // left click after the right one, and nothing of the right one.
    Evaluate(page, u"presses = []"_qs);
    const QPoint inside(full->width() / 2, full->height() / 2);
    QTest::mouseClick(full->windowHandle(), Qt::RightButton, {}, inside);
    QTest::mouseClick(full->windowHandle(), Qt::LeftButton, {}, inside);
    QTRY_COMPARE(Evaluate(page, u"JSON.stringify(presses)"_qs).toString(), u"[0]"_qs);

    if (leaving == u"Esc") {
        QVERIFY(QTest::qWaitForWindowActive(full));
        QTest::keyClick(full->windowHandle(), Qt::Key_Escape);
    } else if (leaving == u"page") {
        Evaluate(page, u"document.exitFullscreen()"_qs);
    } else {
        full->close();
    }
    QTRY_VERIFY(!fullScreenView());
    QCOMPARE(m_view->page(), page);
    QTRY_COMPARE(Evaluate(page, u"document.fullscreenElement === null"_qs).toBool(), true);
    QTRY_COMPARE(frame()->isMaximised(), maximised);
    QCOMPARE(form->windowState(), states);
    QTRY_COMPARE(form->geometry(), geometry);
    QVERIFY(form->isVisible());
}

// The reader reaches the main window (Alt+Tab) while the video is on the
// whole screen, and uses it.
void TestFullScreen::mainWindowDuringFullScreen_actsOnPanesPage_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected"); // the page's address after it

    const QString video = QUrl::fromLocalFile(m_window.path(u"视频.htm"_qs)).toString();
    QTest::newRow("launcher") << u"launcher"_qs << QUrl::fromLocalFile(GetAppPath() + CoursePage).toString();
    QTest::newRow("Alt+Left") << u"back"_qs << QUrl::fromLocalFile(m_window.path(u"首页.htm"_qs)).toString();
    QTest::newRow("F5") << u"reload"_qs << video;
}

void TestFullScreen::mainWindowDuringFullScreen_actsOnPanesPage()
{
    QFETCH(QString, action);
    QFETCH(QString, expected);
    QWebEnginePage *page = m_view->page();
    QFile first(m_window.path(u"首页.htm"_qs));
    QVERIFY(first.open(QIODevice::WriteOnly));
    QVERIFY(first.write(u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>首页</title></head></html>"_qs.toUtf8())
            > 0);
    first.close();
    for (const QString &name : {u"首页"_qs, u"视频"_qs}) {
        m_window.pane()->Navigate(m_window.path(name + u".htm"_qs));
        QTRY_COMPARE(Evaluate(page, u"document.readyState + ' ' + document.title"_qs).toString(),
                     u"complete "_qs + name);
    }
    Evaluate(page, u"window.marker = 1"_qs);
    QVERIFY(enterFullScreen(page));
    // On the whole screen the pane's own page shows; the pane's address, and
    // the pane hidden and shown again, as the desktop may do, ask its view
    // for no page of its own.
    QCOMPARE(fullScreenView()->page(), m_window.pane()->page());
    m_window.pane()->hide();
    m_window.pane()->show();
    QCOMPARE(pagesMade(), QList<QWebEnginePage *>{page});
    QCOMPARE(m_window.pane()->url(), page->url());
    QCOMPARE(pagesMade(), QList<QWebEnginePage *>{page});

    QVERIFY(m_window.activate());
    if (action != u"launcher" && QApplication::activeWindow() != m_window.form()) {
        page->triggerAction(QWebEnginePage::ExitFullScreen);
        QTRY_VERIFY(!fullScreenView());
        QSKIP("A Wayland compositor raises the main window over the whole screen only on the reader's Alt+Tab, "
              "which a test cannot give; keys need the window active");
    }
    if (action == u"launcher")
        QTest::mouseClick(m_window.form()->findChild<SkinButton *>(u"suiButton3"_qs), Qt::LeftButton);
    else if (action == u"back")
        m_window.press(Qt::ALT | Qt::Key_Left);
    else
        m_window.press(Qt::Key_F5);

    QTRY_VERIFY(!fullScreenView());
    QCOMPARE(m_view->page(), page);
    QCOMPARE(pagesMade(), QList<QWebEnginePage *>{page});
    QVERIFY(page->profile()->isOffTheRecord());
    QTRY_COMPARE(page->url().toString(), expected);
    QTRY_COMPARE(Evaluate(page, u"typeof window.marker"_qs).toString(), u"undefined"_qs);
    QCOMPARE(Evaluate(page, u"document.fullscreenElement === null"_qs).toBool(), true);
}

QTEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
