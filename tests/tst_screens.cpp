// The main window on a desk with two screens of different sizes: its size
// limit is the work area of the screen it is on, wherever it goes; the
// windows its pages open open on its screen.
#include "PageProbe.h"
#include "PaneWindow.h"
#include "PopupWindow.h"
#include "SkinForm.h"
#include "Unit1.h"
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestScreens final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void window_fillsTheScreenItIsOn();
    void pageWindow_opensOnTheMainWindowsScreen();

private:
    QScreen *m_small = nullptr;
    QScreen *m_large = nullptr;
};

void TestScreens::initTestCase()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    m_small = QGuiApplication::primaryScreen();
    m_large = screens.at(screens.at(0) == m_small ? 1 : 0);
    QVERIFY(m_large->availableGeometry().width() > m_small->availableGeometry().width());
    QVERIFY(m_large->availableGeometry().height() > m_small->availableGeometry().height());
}

// Made while the first screen is the only one it knows, shown on the other.
void TestScreens::window_fillsTheScreenItIsOn()
{
    TForm1 form;
    form.setScreen(m_large);
    form.ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.screen(), m_large);
    QTRY_COMPARE(form.geometry(), m_large->availableGeometry());
    QCOMPARE(form.maximumSize(), m_large->availableGeometry().size());

    form.setScreen(m_small);
    QTRY_COMPARE(form.screen(), m_small);
    QTRY_COMPARE(form.maximumSize(), m_small->availableGeometry().size());
    QTRY_COMPARE(form.geometry(), m_small->availableGeometry());
}

// The page asks for the top left corner: the one of the main window's screen.
void TestScreens::pageWindow_opensOnTheMainWindowsScreen()
{
    PaneWindow window;
    window.setScreen(m_large);
    QVERIFY(window.open(PaneWindow::fixture(u"iepages"_qs), u"第一讲.htm"_qs));
    QCOMPARE(window.form()->screen(), m_large);
    ClickElement(window.view(), u"video"_qs);
    PopupWindow *popup = nullptr;
    QTRY_VERIFY((popup = window.form()->findChild<PopupWindow *>()) && popup->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QCOMPARE(popup->screen(), m_large);
    QCOMPARE(popup->frameGeometry().topLeft(), m_large->availableGeometry().topLeft());
    QCOMPARE(popup->size(), QSize(370, 370));
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
