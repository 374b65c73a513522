// The skin's decisions as pure functions, and the skinned main window driven
// by real mouse and key events.
#include "Anchors.h"
#include "DoubleClicks.h"
#include "FrameGeometry.h"
#include "Picture.h"
#include "SkinButton.h"
#include "SkinForm.h"
#include "Unit1.h"
#include "WindowFrame.h"
#include "XdgOpenLog.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace FrameGeometry;

// QTest keeps each cell of a data table in a QVariant, so the column types that Qt does not know
// are made known to its meta-type system here. The macro specialises a template of Qt's and so
// stands outside any other namespace, which is also why PointerStep is declared below, after its
// unnamed namespace has closed.
Q_DECLARE_METATYPE(Qt::Edges)
Q_DECLARE_METATYPE(FrameGeometry::TitleButton)

namespace {

// A press, or a motion where `button` is Qt::NoButton, and for a press
// whether it completes a double click.
struct PointerStep
{
    Qt::MouseButton button;
    // In the units of the interval given to DoubleClicks; only the distance between two presses
    // matters, not the start of the count.
    quint64 timestamp;
    // The pointer's place on the desk, not in a window: a window that moves between two presses
    // does not change it.
    QPoint global;
    // What press() must return for this step. It is false unless a row says otherwise, and is not
    // looked at for a motion.
    bool second = false;
};

} // namespace

Q_DECLARE_METATYPE(QList<PointerStep>)

class TestSkin final : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the slot named like a test with _data added first, then the test once for each
    // row it made. The tests of this first group only call functions or a plain object and show no
    // window.
    void anchoredGeometry_data();
    void anchoredGeometry();
    void resizeEdges_data();
    void resizeEdges();
    void titleButtons_data();
    void titleButtons();
    void resizedGeometry_keepsLimitsAndOppositeEdges();
    void doubleClicks_data();
    void doubleClicks();

    // From here on each test makes and shows a TForm1 of its own, so the moves, sizes and focus of
    // one test do not reach the next.
    void layout_data();
    void layout();
    void titleButton_showsHoverAndPressedPictures();
    void titleBar_dragMovesAndDoubleClickToggles();
    void edge_dragResizesOnlyWhileNormal();
    void caption_isShortenedWhenTooLong();
    void button_clickRules_data();
    void button_clickRules();
    void tab_goesInWindowOrderWithFocusCue();
    void logo_keysClick_data();
    void logo_keysClick();

private:
    // In the widget's own coordinates. It is static so that the lambdas in the data tables can
    // call it without capturing anything.
    static QPoint centre(QWidget *widget) { return widget->rect().center(); }
};

void TestSkin::anchoredGeometry_data()
{
    QTest::addColumn<QString>("anchors");
    QTest::addColumn<QRect>("expected");

    // A control at (10, 20, 100, 50) in a 400 x 300 parent that grows to 500 x 350.
    QTest::newRow("left|top stays") << u"left|top"_qs << QRect(10, 20, 100, 50);
    // The parent is 100 wider, and the control keeps its distance to the right edge: 10 + 100 =
    // 110.
    QTest::newRow("top|right moves right") << u"top|right"_qs << QRect(110, 20, 100, 50);
    // Held at top and bottom, the control takes up the parent's 50 more pixels of height: 50 + 50
    // = 100.
    QTest::newRow("left|top|bottom grows down") << u"left|top|bottom"_qs << QRect(10, 20, 100, 100);
    QTest::newRow("all four grow") << u"left|top|right|bottom"_qs << QRect(10, 20, 200, 100);
    // The centre keeps its share of the parent. Across, 60 of 400 becomes 75 of 500, less half the
    // width is 25. Down, 45 of 300 becomes 52.5 of 350, less half the height is 27.5, expected as
    // 27.
    QTest::newRow("none keeps the centre's place") << QString() << QRect(25, 27, 100, 50);
}

void TestSkin::anchoredGeometry()
{
    QFETCH(QString, anchors);
    QFETCH(QRect, expected);
    QCOMPARE(AnchoredGeometry(QRect(10, 20, 100, 50), QSize(400, 300), QSize(500, 350),
                              Anchors::fromString(anchors)),
             expected);
}

// The rows stand on both sides of each limit. The side strip is one pixel wide (x = 0 is in, x = 1
// is not), the top band five high (y = 4 is in, y = 5 is not). Near a corner the reach is longer,
// so that both edges are easier to hit.
void TestSkin::resizeEdges_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::Edges>("edges");

    // A 400 x 300 window.
    QTest::newRow("left strip") << QPoint(0, 150) << Qt::Edges(Qt::LeftEdge);
    QTest::newRow("right strip") << QPoint(399, 150) << Qt::Edges(Qt::RightEdge);
    QTest::newRow("bottom strip") << QPoint(200, 299) << Qt::Edges(Qt::BottomEdge);
    QTest::newRow("top band") << QPoint(200, 4) << Qt::Edges(Qt::TopEdge);
    QTest::newRow("below top band") << QPoint(200, 5) << Qt::Edges();
    QTest::newRow("inside") << QPoint(1, 150) << Qt::Edges();
    QTest::newRow("top left corner") << QPoint(3, 2) << (Qt::TopEdge | Qt::LeftEdge);
    // Only x is on a strip here; y = 296 is three pixels above the last row, yet the corner counts
    // as both edges.
    QTest::newRow("bottom right corner") << QPoint(399, 296) << (Qt::BottomEdge | Qt::RightEdge);
    QTest::newRow("bottom left corner") << QPoint(5, 299) << (Qt::BottomEdge | Qt::LeftEdge);
    // Columns run from 0 to 399, so x = 400 is the first one past the window and gives no edge,
    // not the right one.
    QTest::newRow("outside") << QPoint(400, 150) << Qt::Edges();
}

void TestSkin::resizeEdges()
{
    QFETCH(QPoint, point);
    QFETCH(Qt::Edges, edges);
    QCOMPARE(ResizeEdgesAt(point, QSize(400, 300)), edges);
}

void TestSkin::titleButtons_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<TitleButton>("button");

    // A title bar 989 pixels wide: close at 970, maximise at 952, minimise at 934.
    QTest::newRow("control box") << QPoint(3, 4) << TitleButton::ControlBox;
    // The last pixel of the button, both ways: it is 17 wide from 970, and row 20 is its lowest.
    QTest::newRow("close") << QPoint(986, 20) << TitleButton::Close;
    // Buttons start 18 pixels apart and are 17 wide, which leaves one column between them:
    // maximise covers 952 to 968, so 969 belongs to neither.
    QTest::newRow("gap before close") << QPoint(969, 10) << TitleButton::None;
    QTest::newRow("maximise") << QPoint(952, 10) << TitleButton::Maximise;
    // The last column of minimise, 934 + 16.
    QTest::newRow("minimise") << QPoint(950, 10) << TitleButton::Minimise;
    QTest::newRow("right end") << QPoint(988, 10) << TitleButton::None;
    QTest::newRow("below the buttons") << QPoint(975, 21) << TitleButton::None;
}

void TestSkin::titleButtons()
{
    QFETCH(QPoint, point);
    QFETCH(TitleButton, button);
    QCOMPARE(TitleButtonAt(point, 989), button);
}

// Sizes follow the dragged edge: right by 30 gives 430, up by 20 gives 280, and the left edge out
// by 50 gives x = 50 and width 450. The last case would leave 10 x 10, so the minimum of 130 x 50
// holds; the right edge at 500 and the bottom at 400 stay, which puts the corner at 500 - 130 =
// 370 and 400 - 50 = 350.
void TestSkin::resizedGeometry_keepsLimitsAndOppositeEdges()
{
    const QRect start(100, 100, 400, 300);
    const QSize minimum(130, 50);
    const QSize maximum(1280, 800);
    QCOMPARE(ResizedGeometry(start, Qt::RightEdge | Qt::BottomEdge, {30, -20}, minimum, maximum),
             QRect(100, 100, 430, 280));
    QCOMPARE(ResizedGeometry(start, Qt::LeftEdge, {-50, 0}, minimum, maximum), QRect(50, 100, 450, 300));
    // Shrunk past the minimum, the right edge stays where it was.
    QCOMPARE(ResizedGeometry(start, Qt::LeftEdge | Qt::TopEdge, {390, 290}, minimum, maximum),
             QRect(370, 350, 130, 50));
}

void TestSkin::doubleClicks_data()
{
    QTest::addColumn<QList<PointerStep>>("steps");

    constexpr auto L = Qt::LeftButton;
    constexpr auto R = Qt::RightButton;
    constexpr auto Move = Qt::NoButton;
    using Steps = QList<PointerStep>;
    // The presses are 399 apart, the longest that still counts with an interval of 400; the next
    // row, at exactly 400, does not.
    QTest::newRow("within the interval") << Steps{{L, 1000, {50, 10}}, {L, 1399, {50, 10}, true}};
    QTest::newRow("at the interval") << Steps{{L, 1000, {50, 10}}, {L, 1400, {50, 10}}};
    // Five pixels on each axis is still within the distance of 5 that the test allows.
    QTest::newRow("small motion between")
        << Steps{{L, 1000, {50, 10}}, {Move, 1100, {55, 5}}, {L, 1200, {55, 5}, true}};
    // A press elsewhere soon after, as after a restore a hand goes for the
    // title bar where it now is.
    QTest::newRow("motion away between")
        << Steps{{L, 1000, {50, 10}}, {Move, 1100, {56, 10}}, {L, 1200, {50, 10}}};
    // The press of the other button breaks the pair, though the two left presses are only 200
    // apart.
    QTest::newRow("another button between") << Steps{{L, 1000, {50, 10}}, {R, 1100, {50, 10}}, {L, 1200, {50, 10}}};
    QTest::newRow("the right button") << Steps{{R, 1000, {50, 10}}, {R, 1200, {50, 10}, true}};
    // The second press uses up the first, so the third cannot pair with it and only the fourth
    // completes a new pair. Otherwise three quick presses would toggle a window twice.
    QTest::newRow("a third press starts anew")
        << Steps{{L, 1000, {50, 10}}, {L, 1100, {50, 10}, true}, {L, 1200, {50, 10}}, {L, 1300, {50, 10}, true}};
    // A pair needs time to have passed: equal timestamps, and in the next row one that runs
    // backwards, start anew. The timestamps are unsigned, so 900 - 1000 would not come out
    // negative.
    QTest::newRow("the same timestamp") << Steps{{L, 1000, {50, 10}}, {L, 1000, {50, 10}}};
    QTest::newRow("an earlier timestamp") << Steps{{L, 1000, {50, 10}}, {L, 900, {50, 10}}};
    // Zero is a valid time for a press and must not be taken to mean that there was none yet.
    QTest::newRow("the first press at time zero") << Steps{{L, 0, {50, 10}}, {L, 100, {50, 10}, true}};
}

void TestSkin::doubleClicks()
{
    QFETCH(QList<PointerStep>, steps);

    // One object takes all steps of a row in order, since its answer to a press depends on the
    // presses and motions before it. The interval is 400 and the distance 5, which the rows are
    // built around.
    DoubleClicks clicks(400, 5);
    for (const PointerStep &step : steps) {
        if (step.button == Qt::NoButton)
            clicks.move(step.global);
        else
            QCOMPARE(clicks.press(step.button, step.timestamp, step.global), step.second);
    }
}

// The places are relative to each control's parent. In the frame, a control held at the right ends
// 7 pixels before its edge at both sizes: 1127 + 144 + 7 = 1278 and 838 + 144 + 7 = 989. One held
// at the bottom ends 6 above it: 108 + 685 + 6 = 799 and 108 + 558 + 6 = 672. The buttons at the
// top left do not move.
void TestSkin::layout_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");

    // Maximised on the 1280 x 800 test screen, the frame is 1278 x 799.
    QTest::newRow("max frame") << true << u"suiForm1"_qs << QRect(1, 0, 1278, 799);
    QTest::newRow("max logo 7 from right") << true << u"Image1"_qs << QRect(1127, 31, 144, 67);
    QTest::newRow("max tree 6 from bottom") << true << u"TreeView1"_qs << QRect(8, 108, 308, 685);
    QTest::newRow("max content frame") << true << u"GroupBox1"_qs << QRect(323, 107, 948, 686);
    QTest::newRow("max button 1") << true << u"suiButton1"_qs << QRect(8, 28, 96, 73);
    QTest::newRow("max button 8") << true << u"suiButton8"_qs << QRect(728, 28, 96, 73);
    // Restored for the first time: 991 x 673 at (217, 108), the frame 989 x 672.
    QTest::newRow("normal window") << false << u"TForm1"_qs << QRect(217, 108, 991, 673);
    QTest::newRow("normal frame") << false << u"suiForm1"_qs << QRect(1, 0, 989, 672);
    QTest::newRow("normal logo") << false << u"Image1"_qs << QRect(838, 31, 144, 67);
    QTest::newRow("normal tree") << false << u"TreeView1"_qs << QRect(8, 108, 308, 558);
    QTest::newRow("normal content frame") << false << u"GroupBox1"_qs << QRect(323, 107, 659, 559);
    QTest::newRow("normal button 5") << false << u"suiButton5"_qs << QRect(419, 28, 96, 73);
}

void TestSkin::layout()
{
    QFETCH(bool, maximised);
    QFETCH(QString, control);
    QFETCH(QRect, geometry);

    TForm1 form;
    form.ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The expected numbers hold only on a screen of this size; on another one the test stops here
    // with a clear reason.
    QCOMPARE(form.screen()->availableGeometry(), QRect(0, 0, 1280, 800));
    if (!maximised) {
        // The maximise ball, clicked with the mouse.
        auto *frame = form.findChild<SkinForm *>(u"suiForm1"_qs);
        // The rectangle is in the frame's coordinates, but the click goes to the window, in which
        // the frame starts at x = 1.
        const QPoint ball = TitleButtonRect(TitleButton::Maximise, frame->width()).center() + QPoint(1, 0);
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, ball);
        QTRY_VERIFY(!frame->windowFrame()->isMaximised());
    }
    // findChild() searches below the form and would not find the form itself.
    QWidget *widget = control == u"TForm1" ? &form : form.findChild<QWidget *>(control);
    QVERIFY(widget);
    // Waits for the value, as the new size may reach the controls only after further events.
    QTRY_COMPARE(widget->geometry(), geometry);
}

void TestSkin::titleButton_showsHoverAndPressedPictures()
{
    TForm1 form;
    form.ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *frame = form.findChild<SkinForm *>(u"suiForm1"_qs);
    const QRect ball = TitleButtonRect(TitleButton::Close, frame->width());
    // Paints only the ball's part of the frame, so a change elsewhere in it cannot make two
    // pictures differ.
    const auto shown = [&] { return frame->grab(ball).toImage(); };

    // Taken before the pointer goes to the ball; the later steps are measured against it.
    const QImage normal = shown();
    QTest::mouseMove(form.windowHandle(), ball.center() + QPoint(1, 0));
    QTRY_VERIFY(shown() != normal);
    const QImage hover = shown();
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, ball.center() + QPoint(1, 0));
    QTRY_COMPARE(shown(), hover); // the pressed picture is the hover picture
    // The button is still held: leaving the ball must bring back its normal picture before the
    // release.
    QTest::mouseMove(form.windowHandle(), QPoint(500, 300));
    QTRY_COMPARE(shown(), normal);
    // Released away from the ball: nothing happens.
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, QPoint(500, 300));
    QVERIFY(form.isVisible());
}

// The order matters, as each step starts from the state the last one left: maximised, restored by
// a double click, dragged, maximised again.
void TestSkin::titleBar_dragMovesAndDoubleClickToggles()
{
    TForm1 form;
    form.ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    WindowFrame *frame = form.findChild<SkinForm *>(u"suiForm1"_qs)->windowFrame();
    QWindow *window = form.windowHandle();

    // Maximised, a drag does not move the window.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 12));
    QTest::mouseMove(window, QPoint(350, 40));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(350, 40));
    QCOMPARE(form.pos(), QPoint(0, 0));

    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(300, 12));
    QTRY_COMPARE(form.geometry(), QRect(217, 108, 991, 673));
    QVERIFY(!frame->isMaximised());

    // The pointer goes from (300, 12) to (350, 42), so the window moves by (50, 30), from (217,
    // 108) to (267, 138).
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 12));
    QTest::mouseMove(window, QPoint(350, 42));
    // The window has moved under the pointer, which is again at (300, 12) in it.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(300, 12));
    QTRY_COMPARE(form.pos(), QPoint(267, 138));

    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(300, 12));
    QTRY_COMPARE(form.geometry(), form.screen()->availableGeometry());
    QVERIFY(frame->isMaximised());
}

// The same drag is done in both states. In the last check, 889 is the new width of 891 less one
// pixel of border on each side, and the further 1 is there because QRect::right() names the last
// column, not the one after it.
void TestSkin::edge_dragResizesOnlyWhileNormal()
{
    TForm1 form;
    form.ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWindow *window = form.windowHandle();
    const QRect maximised = form.geometry();

    // The last column of the window, which would be the right edge strip if the window were not
    // maximised.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(maximised.width() - 1, 300));
    QTest::mouseMove(window, QPoint(maximised.width() - 101, 300));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(maximised.width() - 101, 300));
    QCOMPARE(form.geometry(), maximised);

    form.findChild<SkinForm *>(u"suiForm1"_qs)->windowFrame()->toggleMaximised();
    QTRY_COMPARE(form.size(), QSize(991, 673));
    // Without a button pressed, the pointer alone on the edge must show the resize cursor.
    QTest::mouseMove(window, QPoint(990, 300));
    QTRY_COMPARE(form.cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(990, 300));
    // 100 pixels to the left: 991 - 100 = 891, while the left edge stays at 217.
    QTest::mouseMove(window, QPoint(890, 300));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(890, 300));
    QTRY_COMPARE(form.geometry(), QRect(217, 108, 891, 673));
    // The anchors follow: the logo keeps 7 pixels to the frame's right edge.
    QTRY_COMPARE(form.findChild<QWidget *>(u"Image1"_qs)->geometry().right(), 889 - 1 - 7);
}

void TestSkin::caption_isShortenedWhenTooLong()
{
    TForm1 form;
    form.ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *frame = form.findChild<SkinForm *>(u"suiForm1"_qs);
    QCOMPARE(frame->shownCaption(), form.windowTitle());

    form.setGeometry(100, 100, 300, 200);
    // 300 less the border of one pixel on each side. The caption is read only once the frame has
    // this width.
    QTRY_COMPARE(frame->width(), 298);
    const QString shown = frame->shownCaption();
    QVERIFY(shown.endsWith(u'…'));
    // The ellipsis is a single character; without it, what is shown must be the start of the whole
    // title.
    QVERIFY(form.windowTitle().startsWith(shown.chopped(1)));
    // The space from where the caption starts to the leftmost of the three buttons at the right.
    const int room = TitleButtonRect(TitleButton::Minimise, frame->width()).left() - CaptionX;
    QVERIFY(QFontMetrics(frame->captionFont()).horizontalAdvance(shown) <= room);
}

// Each row carries the input as a function, so that one test can play mouse and keys alike and
// count the clicks they make.
void TestSkin::button_clickRules_data()
{
    QTest::addColumn<std::function<void(SkinButton *)>>("input");
    QTest::addColumn<int>("clicks");

    using Input = std::function<void(SkinButton *)>;
    QTest::newRow("press and release inside") << Input([](SkinButton *b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, centre(b));
    }) << 1;
    QTest::newRow("released outside") << Input([](SkinButton *b) {
        // The points are in the button's own coordinates. Pressed inside and released outside, it
        // must not click.
        QTest::mousePress(b, Qt::LeftButton, {}, centre(b));
        QTest::mouseMove(b, QPoint(200, 200));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(200, 200));
    }) << 0;
    QTest::newRow("right button") << Input([](SkinButton *b) {
        QTest::mouseClick(b, Qt::RightButton, {}, centre(b));
    }) << 0;
    QTest::newRow("double click is two") << Input([](SkinButton *b) {
        // Through the window, so that Qt itself makes the second press a double click.
        QTest::mouseDClick(b->window()->windowHandle(), Qt::LeftButton, {}, b->mapTo(b->window(), centre(b)));
    }) << 2;
    QTest::newRow("space clicks on release") << Input([](SkinButton *b) {
        QTest::keyPress(b, Qt::Key_Space);
        // The button is held down while the key is, and the click comes with the release.
        QCOMPARE(b->isDown(), true);
        QTest::keyRelease(b, Qt::Key_Space);
    }) << 1;
    QTest::newRow("enter clicks on release") << Input([](SkinButton *b) {
        QTest::keyPress(b, Qt::Key_Return);
        QCOMPARE(b->isDown(), true);
        QTest::keyRelease(b, Qt::Key_Return);
    }) << 1;
    QTest::newRow("held key does not repeat") << Input([](SkinButton *b) {
        QTest::keyPress(b, Qt::Key_Return);
        // The last argument marks the event as an auto-repeat, which keyPress() does not do.
        // sendEvent() delivers it at once and does not take ownership, so it can live on the
        // stack.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(b, &repeat);
        QTest::keyRelease(b, Qt::Key_Return);
    }) << 1;
}

void TestSkin::button_clickRules()
{
    QFETCH(std::function<void(SkinButton *)>, input);
    QFETCH(int, clicks);

    TForm1 form;
    form.ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *button = form.findChild<SkinButton *>(u"suiButton3"_qs);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // The keys in some rows are meant for the button that has the focus.
    button->setFocus();
    input(button);
    QCOMPARE(clicked.count(), clicks);
    // Whatever the input was, the button must not be left looking pressed.
    QVERIFY(!button->isDown());
}

// The keyboard reaches the controls as the window shows them, and each one
// that acts shows where the focus is.
void TestSkin::tab_goesInWindowOrderWithFocusCue()
{
    TForm1 form;
    form.ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // QApplication::focusWidget() names a control only while its window is active.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QStringList order{u"suiButton1"_qs, u"suiButton2"_qs, u"suiButton3"_qs, u"suiButton4"_qs,
                            u"suiButton5"_qs, u"suiButton6"_qs, u"suiButton7"_qs, u"suiButton8"_qs,
                            u"Image1"_qs, u"TreeView1"_qs};
    // The starting point: each Tab from here must reach the next name in the list.
    form.findChild<QWidget *>(order.first())->setFocus(Qt::TabFocusReason);
    for (const QString &name : order.mid(1)) {
        auto *control = form.findChild<QWidget *>(name);
        // Taken before Tab, so that the same control is compared without and with the focus.
        const QImage unfocused = control->grab().toImage();
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        // For the tree only the arrival of the focus is checked, not a change in its picture.
        if (name != u"TreeView1")
            QVERIFY2(control->grab().toImage() != unfocused, qPrintable(name));
    }
}

void TestSkin::logo_keysClick_data()
{
    QTest::addColumn<Qt::Key>("key");

    QTest::newRow("Space") << Qt::Key_Space;
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Enter of the keypad") << Qt::Key_Enter;
}

void TestSkin::logo_keysClick()
{
    QFETCH(Qt::Key, key);
    // Declared before the form, so it is there before the click and goes only after the form has
    // gone.
    XdgOpenLog log; // the logo hands its address over
    TForm1 form;
    form.ShowMaximised();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *logo = form.findChild<Picture *>(u"Image1"_qs);
    QSignalSpy clicked(logo, &Picture::clicked);
    logo->setFocus(Qt::TabFocusReason);
    QVERIFY(logo->hasFocus());
    QTest::keyClick(logo, key);
    QCOMPARE(clicked.count(), 1);
    // One key press must hand over exactly one address. The test waits, as the call may be logged
    // later than the click.
    QTRY_COMPARE(log.calls().size(), 1);
}

// Makes the QApplication that widgets need. The .moc file is included below because the class with
// Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
