// A page's element on the whole screen and back, on the real window: on a
// bare X server, under an X11 window manager and under a Wayland compositor
// (tests/desktop-session starts those). The main window comes back exactly
// as it was, maximised or not, in its place and size.
#include "ContentPane.h"
#include "FullScreenView.h"
#include "PageProbe.h"
#include "SkinForm.h"
#include "Unit1.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

namespace {

const QString Page = uR"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>视频</title></head>
<body style="margin: 0">
<div id="stage" style="width: 320px; height: 180px; background: #2b6cb0">
<button id="full" onclick="document.getElementById('stage').requestFullscreen()">全屏</button>
</div>
</body></html>)html"_qs;

} // namespace

class TestFullScreen final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void fullScreen_inAndBack_data();
    void fullScreen_inAndBack();

private:
    FullScreenView *fullScreenView() const;
    bool isMaximised() const { return m_form->findChild<SkinForm *>()->windowFrame()->isMaximised(); }

    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
    ContentPane *m_pane = nullptr;
    QWebEngineView *m_view = nullptr;
};

void TestFullScreen::initTestCase()
{
    QFile file(m_dir.filePath(u"视频.htm"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Page.toUtf8());
    file.close();

    m_form = std::make_unique<TForm1>();
    m_pane = m_form->findChild<ContentPane *>(u"WebBrowser1"_qs);
    m_pane->Navigate(file.fileName());
    m_form->ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_view = WaitForEngine(m_pane);
    QVERIFY(m_view);
    QTRY_COMPARE(m_view->title(), u"视频"_qs);
    QTRY_VERIFY(isMaximised());
}

void TestFullScreen::cleanupTestCase()
{
    m_form.reset();
}

FullScreenView *TestFullScreen::fullScreenView() const
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *view = qobject_cast<FullScreenView *>(window); view && view->isVisible())
            return view;
    }
    return nullptr;
}

void TestFullScreen::fullScreen_inAndBack_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("byEscape");

    QTest::newRow("maximised, Esc") << true << true;
    QTest::newRow("maximised, the page leaves") << true << false;
    QTest::newRow("normal, Esc") << false << true;
    QTest::newRow("normal, the page leaves") << false << false;
}

void TestFullScreen::fullScreen_inAndBack()
{
    QFETCH(bool, maximised);
    QFETCH(bool, byEscape);
    if (isMaximised() != maximised) {
        m_form->findChild<SkinForm *>()->windowFrame()->toggleMaximised();
        QTRY_COMPARE(isMaximised(), maximised);
        QTRY_COMPARE(m_form->size(), maximised ? m_form->screen()->availableGeometry().size() : QSize(991, 673));
    }
    const QRect geometry = m_form->geometry();
    const Qt::WindowStates states = m_form->windowState();
    QWebEnginePage *page = m_view->page();

    QVERIFY(WaitForInput(m_view, QPoint(600, 400)));
    ClickElement(m_view, u"full"_qs);
    QTRY_VERIFY(fullScreenView());
    FullScreenView *full = fullScreenView();
    QTRY_COMPARE(full->geometry(), m_form->screen()->geometry());
    QVERIFY(full->isFullScreen());
    QCOMPARE(full->page(), page);
    QTRY_COMPARE(Evaluate(page, u"document.fullscreenElement && document.fullscreenElement.id"_qs).toString(),
                 u"stage"_qs);
    // Painted the stage's colour from edge to edge.
    QTRY_COMPARE(full->grab().toImage().pixelColor(full->width() - 2, full->height() - 2), QColor(0x2b, 0x6c, 0xb0));

    if (byEscape) {
        QVERIFY(QTest::qWaitForWindowActive(full));
        QTest::keyClick(full->windowHandle(), Qt::Key_Escape);
    } else {
        Evaluate(page, u"document.exitFullscreen()"_qs);
    }
    QTRY_VERIFY(!fullScreenView());
    QCOMPARE(m_view->page(), page);
    QTRY_COMPARE(Evaluate(page, u"document.fullscreenElement === null"_qs).toBool(), true);
    QTRY_COMPARE(isMaximised(), maximised);
    QCOMPARE(m_form->windowState(), states);
    QTRY_COMPARE(m_form->geometry(), geometry);
    QVERIFY(m_form->isVisible());
}

QTEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
