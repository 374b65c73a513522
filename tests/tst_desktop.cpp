// The skinned window on a real desktop, driven by real pointer and key input
// through the X server: on a bare X server, under an X11 window manager, and
// under a Wayland compositor (tests/desktop-session starts those). Through
// Xwayland it runs by hand only: weston's X11 window manager now and then
// drops a state request that comes right after one of its own. The window's
// states are the desktop's own: it must agree with the program about them,
// and moves and resizes keep the pointer on the point it grabbed.
#include "ContentPane.h"
#include "DesktopInput.h"
#include "EngineGraphics.h"
#include "FixedAddresses.h"
#include "FrameGeometry.h"
#include "PageProbe.h"
#include "ShellOpen.h"
#include "SkinButton.h"
#include "SkinForm.h"
#include "Unit1.h"
#include "WindowFrame.h"
#include "X11Windows.h"
#include "XdgOpenLog.h"

#include <QMouseEvent>
#include <QPlatformSurfaceEvent>
#include <QTest>
#include <QWebEngineView>

using namespace FrameGeometry;

// Runs a checking helper of the test and ends the test where the helper failed.
#define CHECK(helper)                                                                                        \
    do {                                                                                                     \
        helper;                                                                                              \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

Q_DECLARE_METATYPE(Qt::Edges)

namespace {

// How a hand sees that the desktop has taken over a move or resize.
enum class Takeover {
    // No window manager: the window follows the pointer itself.
    None,
    // The compositor takes the pointer from the window.
    PointerLeaves,
    // Only by the window following the pointer.
    Unseen,
};

// What each desktop gives a window; the test screen is 1280 x 800.
struct Desktop
{
    QString name;
    QRect workArea;
    // X11, where the window manager keeps _NET_WM_STATE and WM_STATE.
    bool x11 = false;
    // Whether the program may place its window, and knows where it is.
    bool placesWindows = false;
    bool windowManager = false;
    Takeover takeover = Takeover::None;
    // Minimising hides the window, and how the desktop brings it back.
    bool minimises = false;
    std::function<void(DesktopInput &, TForm1 &)> bringBack = {};
    // How the desktop closes the window.
    std::function<void(DesktopInput &, TForm1 &)> close = {};
};

Desktop currentDesktop()
{
    const QString name = qEnvironmentVariable("COURSEWARE_DESKTOP", u"bare"_qs);
    const auto activate = [](DesktopInput &, TForm1 &form) { X11Windows::requestActivate(form.winId()); };
    const auto closeByWindowManager = [](DesktopInput &, TForm1 &form) {
        X11Windows::requestCloseByWindowManager(form.winId());
    };
    const auto altTab = [](DesktopInput &input, TForm1 &) { input.shortcut({"Alt_L", "Tab"}); };
    const auto altF4 = [](DesktopInput &input, TForm1 &) { input.shortcut({"Alt_L", "F4"}); };
    if (name == u"openbox")
        return {.name = name, .workArea = {0, 27, 1280, 773}, .x11 = true, .placesWindows = true,
                .windowManager = true, .takeover = Takeover::Unseen, .minimises = true, .bringBack = activate,
                .close = closeByWindowManager};
    // GNOME's window manager, with a 30-pixel panel at the top.
    if (name == u"mutter")
        return {.name = name, .workArea = {0, 30, 1280, 770}, .x11 = true, .placesWindows = true,
                .windowManager = true, .takeover = Takeover::Unseen, .minimises = true, .bringBack = activate,
                .close = closeByWindowManager};
    // The Wayland compositors of GNOME and KDE, alone: no panel, and their own
    // window switching.
    if (name == u"mutter-wayland")
        return {.name = name, .workArea = {0, 0, 1280, 800}, .windowManager = true, .takeover = Takeover::Unseen,
                .minimises = true, .bringBack = altTab, .close = altF4};
    if (name == u"kwin")
        return {.name = name, .workArea = {0, 0, 1280, 800}, .windowManager = true,
                .takeover = Takeover::PointerLeaves, .minimises = true, .bringBack = altTab, .close = altF4};
    if (name == u"weston")
        return {.name = name, .workArea = {0, 32, 1280, 768}, .windowManager = true,
                .takeover = Takeover::PointerLeaves, .minimises = true,
                .bringBack = [](DesktopInput &input, TForm1 &) { input.shortcut({"Super_L", "Tab"}); },
                .close = altF4};
    // Weston's X11 window manager places windows itself, reports a window's
    // place inside its own frame as its place on the screen, and ignores a
    // request to minimise a window.
    if (name == u"xwayland")
        return {.name = name, .workArea = {0, 32, 1280, 768}, .x11 = true, .windowManager = true,
                .takeover = Takeover::Unseen};
    return {.name = name, .workArea = {0, 0, 1280, 800}, .x11 = true, .placesWindows = true};
}

const QRect NormalGeometry(217, 108, 991, 673);
// Where a window is that the pointer could not find.
const QPoint NotFound(-10'000, -10'000);
const QColor CoursePageColour(0xfd, 0xf6, 0xe3);
const QColor TreeColour(0xc0, 0xdc, 0xc0);
// A point in the glyph of the first launcher button, in the frame.
const QPoint FirstGlyph(8 + 32 + 16, 28 + 11 + 16);
const QColor ContactPageColour(0xf6, 0xe3, 0xfd);
// The colours tests/fixtures/weston.ini gives the compositor's panel and background.
const QColor WestonPanel(0x20, 0x30, 0x40);
const QColor WestonBackground(0x60, 0x70, 0x80);

// Whether two colours look alike: a compositor that draws the window through
// the graphics card (mutter) may shift the shades of a gradient by a few steps.
bool alike(const QColor &a, const QColor &b)
{
    constexpr int Steps = 8;
    return std::abs(a.red() - b.red()) <= Steps && std::abs(a.green() - b.green()) <= Steps
        && std::abs(a.blue() - b.blue()) <= Steps;
}

// The last pointer motion the window saw, in its own coordinates, and how
// many button presses and releases it saw, and how often the pointer left it.
class PointerRecorder final : public QObject
{
public:
    explicit PointerRecorder(QWindow *window) { window->installEventFilter(this); }
    std::optional<QPoint> lastMotion;
    int presses = 0;
    int releases = 0;
    int leaves = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            lastMotion = static_cast<QMouseEvent *>(event)->position().toPoint();
        presses += event->type() == QEvent::MouseButtonPress;
        leaves += event->type() == QEvent::Leave;
        releases += event->type() == QEvent::MouseButtonRelease && event->spontaneous();
        return false;
    }
};

// Counts the times a window's native surface is destroyed: Qt makes the
// window anew when a child needs a kind of surface it was not made with.
class SurfaceLife final : public QObject
{
public:
    explicit SurfaceLife(QWindow *window) { window->installEventFilter(this); }
    int destroyed = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        destroyed += event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed;
        return false;
    }
};

} // namespace

class TestDesktop final : public QObject
{
    Q_OBJECT

public:
    // As the program does before its application object.
    static void initMain() { ReserveEngineGraphics(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsMaximisedToWorkArea();
    void ballsAndDoubleClick_toggleThroughTheDesktop();
    void titleBarDrag_keepsGrabPointUnderPointer();
    void edgeDrag_resizesWithoutJump_data();
    void edgeDrag_resizesWithoutJump();
    void maximiseFromOutside_isFollowed();
    void minimiseAndRestore_keepPageShowing();
    void desktopClose_opensForumBoardOnce();
    void engineJoins_windowStaysAsItIs();

private:
    SkinForm *frame() const { return m_form->findChild<SkinForm *>(u"suiForm1"_qs); }
    bool isMaximised() const { return frame()->windowFrame()->isMaximised(); }
    // A point of the window, from the frame's own coordinates.
    QPoint inWindow(QPoint inFrame) const { return inFrame + frame()->pos(); }
    QPoint ballCentre(TitleButton button) const;
    std::optional<QPoint> locate();
    bool windowManagerSaysMaximised() const;
    bool drawnAt(QPoint origin, QSize size) const;
    void click(QPoint screen);
    void press(QPoint screen);
    void doubleClick(QPoint screen);
    void drag(QPoint from, QPoint to, QPoint expectedOrigin, QSize expectedSize);
    void restoreWithBall();
    void verifyMaximised();
    void dragMaximisedTitleBar();

    Desktop m_desktop;
    DesktopInput m_input;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<PointerRecorder> m_pointer;
    std::unique_ptr<SurfaceLife> m_surface;
    std::unique_ptr<X11Windows::StructureWatch> m_structure;
    QColor m_controlBoxColour;
    QColor m_closeColour;
    QColor m_glyphColour;
};

void TestDesktop::initTestCase()
{
    m_desktop = currentDesktop();
    QVERIFY2(m_input.isOpen(), "no X display for real input");
    if (m_desktop.name == u"weston" || m_desktop.name == u"xwayland") {
        QTRY_VERIFY_WITH_TIMEOUT(m_input.pixel({640, 16}) == WestonPanel
                                     && m_input.pixel({200, 600}) == WestonBackground,
                                 20'000);
    }
    if (m_desktop.x11)
        QTRY_COMPARE_WITH_TIMEOUT(X11Windows::windowManagerRuns(), m_desktop.windowManager, 20'000);
    // Weston's nested pointer follows relative motion: bring both together at
    // a corner, then away from the panel's launcher and its tooltip.
    m_input.moveTo({0, 0});
    m_input.moveTo(m_input.screen().bottomRight());
}

void TestDesktop::init()
{
    m_form = std::make_unique<TForm1>();
    m_form->ShowMaximised();
    // The window is made now, and the web engine joins it only after its
    // first frame: watch the window's life from here.
    m_surface = std::make_unique<SurfaceLife>(m_form->windowHandle());
    if (m_desktop.x11)
        m_structure = std::make_unique<X11Windows::StructureWatch>(m_form->winId());
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_pointer = std::make_unique<PointerRecorder>(m_form->windowHandle());
    QTRY_VERIFY(isMaximised());
    QTRY_COMPARE(m_form->size(), m_desktop.workArea.size());
    const QImage shown = frame()->grab().toImage();
    m_controlBoxColour = shown.pixelColor(TitleButtonRect(TitleButton::ControlBox, frame()->width()).center());
    m_closeColour = shown.pixelColor(TitleButtonRect(TitleButton::Close, frame()->width()).center());
    m_glyphColour = shown.pixelColor(FirstGlyph);
    // A nested compositor draws the pointer into the screen itself, and its
    // pointer follows relative motion: the corner brings both together, away
    // from every point the test looks at.
    m_input.moveTo(m_input.screen().bottomRight());
    QTRY_VERIFY_WITH_TIMEOUT(drawnAt(m_desktop.workArea.topLeft(), m_desktop.workArea.size()), 30'000);
}

void TestDesktop::cleanup()
{
    m_input.release();
    // The next window opens where this one is, and looks the same: the
    // desktop must have taken this one off the screen first.
    m_form->hide();
    QTRY_VERIFY(!drawnAt(m_desktop.workArea.topLeft(), m_desktop.workArea.size()));
    m_pointer.reset();
    m_structure.reset();
    m_surface.reset();
    m_form.reset();
}

QPoint TestDesktop::ballCentre(TitleButton button) const
{
    return inWindow(TitleButtonRect(button, frame()->width()).center());
}

// Where the window is on the screen, found as a user's pointer finds it: the
// point under the pointer, in the window's coordinates, against the screen
// point it was moved to. A Wayland client is never told its place otherwise.
std::optional<QPoint> TestDesktop::locate()
{
    // Motion that comes while the desktop still ends a drag never reaches the
    // window, so the pointer tries again until the window has seen it.
    const QPoint probe = m_desktop.workArea.center();
    std::optional<QPoint> origin;
    const auto seen = [&](QPoint local) { return QTest::qWaitFor([&] { return m_pointer->lastMotion == local; }, 300); };
    (void)QTest::qWaitFor(
        [&] {
            m_pointer->lastMotion.reset();
            m_input.moveTo(probe + QPoint(3, 3));
            if (!QTest::qWaitFor([&] { return m_pointer->lastMotion.has_value(); }, 300))
                return false;
            const QPoint before = *m_pointer->lastMotion;
            m_input.moveTo(probe);
            if (!seen(before - QPoint(3, 3)))
                return false;
            origin = probe - *m_pointer->lastMotion;
            return true;
        },
        10'000);
    return origin;
}

bool TestDesktop::windowManagerSaysMaximised() const
{
    const QStringList state = X11Windows::netWmState(m_form->winId());
    return state.contains(u"_NET_WM_STATE_MAXIMIZED_VERT"_qs) && state.contains(u"_NET_WM_STATE_MAXIMIZED_HORZ"_qs);
}

// The window as the screen shows it: its control-box ball and the glyph of
// its first launcher button at its top left, its close ball at its top right,
// and the bottom of the tree, which keeps 6 pixels to the frame's bottom edge.
// Parts off the screen or under the pointer are not looked at.
bool TestDesktop::drawnAt(QPoint origin, QSize size) const
{
    const QPoint frameOrigin = origin + frame()->pos();
    const QSize frameSize = FrameRect(size).size();
    const QRect screen = m_input.screen();
    const QRect cursor(m_input.pointer() - QPoint(2, 2), QSize(28, 36));
    const auto shows = [&](QPoint inFrame, const QColor &colour, bool same = true) {
        const QPoint point = frameOrigin + inFrame;
        return !screen.contains(point) || cursor.contains(point) || alike(m_input.pixel(point), colour) == same;
    };
    const int treeBottom = frameSize.height() - 6 - 3;
    return screen.contains(frameOrigin)
        && shows(TitleButtonRect(TitleButton::ControlBox, frameSize.width()).center(), m_controlBoxColour)
        && shows(FirstGlyph, m_glyphColour)
        && shows(TitleButtonRect(TitleButton::Close, frameSize.width()).center(), m_closeColour)
        && shows({20, treeBottom}, TreeColour) && shows({20, treeBottom + 5}, TreeColour, false);
}

// A click as a user makes it, who clicks again when the first one went nowhere.
void TestDesktop::click(QPoint screen)
{
    press(screen);
    m_input.release();
}

// A press that the hand makes again when the first went nowhere: weston, also
// through Xwayland, and kwin now and then drop a press on a window they have
// just maximised or made active.
void TestDesktop::press(QPoint screen)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int presses = m_pointer->presses;
        m_input.moveTo(screen);
        m_input.press();
        if (QTest::qWaitFor([&] { return m_pointer->presses > presses; }, 1000))
            return;
        m_input.release();
    }
}

// Two clicks as a hand makes them: the second comes once the first is done.
void TestDesktop::doubleClick(QPoint screen)
{
    const int releases = m_pointer->releases;
    click(screen);
    (void)QTest::qWaitFor([&] { return m_pointer->releases > releases; }, 300);
    click(screen);
}

// Drags with the left button from one screen point to another as a hand
// does, and holds the button until the window is drawn where the drag should
// leave it.
void TestDesktop::drag(QPoint from, QPoint to, QPoint expectedOrigin, QSize expectedSize)
{
    const QRect before = m_form->geometry();
    const int leaves = m_pointer->leaves;
    press(from);
    bool taken = m_desktop.takeover != Takeover::Unseen;
    // kwin measures the drag from where the pointer is when it takes the
    // window's request: the hand holds still until it has.
    if (m_desktop.takeover == Takeover::PointerLeaves)
        QTRY_VERIFY(m_pointer->leaves > leaves);
    m_input.moveTo(from + QPoint(10, 5));
    m_input.moveTo(to);
    // Elsewhere the desktop may take the drag only after motion that it then
    // misses (on X11 the frame hands a move over at the first motion): the
    // hand moves again until the window follows, then holds still.
    const auto moveAgain = [&] {
        m_input.moveTo(to + QPoint(0, 1));
        m_input.moveTo(to);
    };
    const bool arrived = QTest::qWaitFor(
        [&] {
            if (!taken) {
                moveAgain();
                taken = m_form->geometry() != before;
            }
            return drawnAt(expectedOrigin, expectedSize);
        },
        10'000);
    // The picture may already show a size the window has not yet taken from
    // the desktop's last answer: the button stays down until it has. Where
    // the hand moved again, the last answer may be to the motion before last
    // (mutter on Wayland, now and then): it moves again.
    const int tries = m_desktop.takeover == Takeover::Unseen ? 5 : 1;
    bool sized = false;
    for (int tried = 0; tried < tries && !sized; ++tried) {
        if (tried > 0)
            moveAgain();
        sized = QTest::qWaitFor([&] { return m_form->size() == expectedSize; }, 5'000 / tries);
    }
    m_input.release();
    QVERIFY(arrived);
    QVERIFY(sized);
    // Openbox applies motion that is already queued behind the release
    // before it ends the drag: let it end before the pointer moves on.
    QTRY_VERIFY(m_input.pointerIsFree());
    if (m_desktop.placesWindows)
        QTRY_COMPARE(m_form->geometry(), QRect(expectedOrigin, expectedSize));
}

void TestDesktop::restoreWithBall()
{
    click(m_desktop.workArea.topLeft() + ballCentre(TitleButton::Maximise));
    QTRY_VERIFY(!isMaximised());
    QTRY_COMPARE(m_form->size(), NormalGeometry.size());
    if (m_desktop.placesWindows)
        QTRY_COMPARE(m_form->geometry(), NormalGeometry);
    if (m_desktop.x11)
        QTRY_VERIFY(!windowManagerSaysMaximised());
}

void TestDesktop::verifyMaximised()
{
    QTRY_VERIFY(isMaximised());
    QTRY_COMPARE(m_form->size(), m_desktop.workArea.size());
    QTRY_VERIFY_WITH_TIMEOUT(drawnAt(m_desktop.workArea.topLeft(), m_desktop.workArea.size()), 10'000);
    if (m_desktop.placesWindows)
        QTRY_COMPARE(m_form->geometry(), m_desktop.workArea);
    // The window manager knows it too.
    if (m_desktop.x11)
        QCOMPARE(windowManagerSaysMaximised(), m_desktop.windowManager);
}

// A drag on the title bar of the maximised window, which stays as it is.
void TestDesktop::dragMaximisedTitleBar()
{
    const QPoint grab = m_desktop.workArea.topLeft() + inWindow({300, 12});
    press(grab);
    m_input.moveTo(grab + QPoint(10, 5));
    m_input.moveTo(grab + QPoint(90, 60));
    const int releases = m_pointer->releases;
    m_input.release();
    // As after any drag: the desktop ends it before the pointer moves on.
    QTRY_VERIFY(m_pointer->releases > releases);
    QTRY_VERIFY(m_input.pointerIsFree());
    verifyMaximised();
}

void TestDesktop::startsMaximisedToWorkArea()
{
    CHECK(verifyMaximised());
    QCOMPARE(locate().value_or(NotFound), m_desktop.workArea.topLeft());
}

void TestDesktop::ballsAndDoubleClick_toggleThroughTheDesktop()
{
    CHECK(restoreWithBall());
    const std::optional<QPoint> origin = locate();
    QVERIFY(origin);

    doubleClick(*origin + inWindow({300, 12}));
    CHECK(verifyMaximised());

    doubleClick(m_desktop.workArea.topLeft() + inWindow({300, 12}));
    QTRY_VERIFY(!isMaximised());
    QTRY_COMPARE(m_form->size(), NormalGeometry.size());
    QCOMPARE(locate().value_or(NotFound), *origin);

    click(*origin + ballCentre(TitleButton::Maximise));
    CHECK(verifyMaximised());
}

void TestDesktop::titleBarDrag_keepsGrabPointUnderPointer()
{
    // Maximised, a drag does not move the window.
    CHECK(dragMaximisedTitleBar());
    QCOMPARE(locate().value_or(NotFound), m_desktop.workArea.topLeft());

    CHECK(restoreWithBall());
    const std::optional<QPoint> origin = locate();
    QVERIFY(origin);
    const QPoint grab = inWindow({300, 12});
    // Inside the work area, wherever the desktop put the window: a window
    // manager may hold a window whose edge crosses a screen edge at that edge
    // for a stretch (mutter's edge resistance), by design.
    const QRect room = m_desktop.workArea;
    const QPoint moved = *origin + QPoint(origin->x() - 100 >= room.left() ? -100 : 100,
                                          origin->y() - 50 >= room.top() ? -50 : 50);
    CHECK(drag(*origin + grab, moved + grab, moved, NormalGeometry.size()));

    QCOMPARE(locate().value_or(NotFound), moved);
    if (m_desktop.placesWindows)
        QTRY_COMPARE(m_form->pos(), moved);
    QVERIFY(!isMaximised());
}

void TestDesktop::edgeDrag_resizesWithoutJump_data()
{
    QTest::addColumn<Qt::Edges>("edges");
    QTest::addColumn<QPoint>("grab"); // in the window
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected"); // relative to the window's place and size before

    QTest::newRow("right") << Qt::Edges(Qt::RightEdge) << QPoint(990, 300) << QPoint(-100, 0)
                           << QRect(0, 0, -100, 0);
    QTest::newRow("bottom") << Qt::Edges(Qt::BottomEdge) << QPoint(500, 672) << QPoint(0, -70)
                            << QRect(0, 0, 0, -70);
    QTest::newRow("bottom right") << (Qt::BottomEdge | Qt::RightEdge) << QPoint(990, 672)
                                  << QPoint(-60, -40) << QRect(0, 0, -60, -40);
    QTest::newRow("left") << Qt::Edges(Qt::LeftEdge) << QPoint(0, 300) << QPoint(80, 0)
                          << QRect(80, 0, -80, 0);
    QTest::newRow("top left") << (Qt::TopEdge | Qt::LeftEdge) << QPoint(2, 2) << QPoint(50, 30)
                              << QRect(50, 30, -50, -30);
}

void TestDesktop::edgeDrag_resizesWithoutJump()
{
    QFETCH(Qt::Edges, edges);
    QFETCH(QPoint, grab);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    if (m_desktop.name == u"xwayland" && (edges & (Qt::LeftEdge | Qt::TopEdge)))
        QSKIP("Weston's X11 window manager neither lets a window place itself nor resizes an "
              "undecorated one from its true size (it counts its 64-pixel shadow margin in)");

    CHECK(restoreWithBall());
    const std::optional<QPoint> origin = locate();
    QVERIFY(origin);
    const QPoint newOrigin = *origin + expected.topLeft();
    const QSize newSize = NormalGeometry.size() + expected.size();
    CHECK(drag(*origin + grab, *origin + grab + delta, newOrigin, newSize));

    QTRY_COMPARE(m_form->size(), newSize);
    QCOMPARE(locate().value_or(NotFound), newOrigin);
    if (m_desktop.placesWindows)
        QTRY_COMPARE(m_form->pos(), newOrigin);
}

void TestDesktop::maximiseFromOutside_isFollowed()
{
    if (!m_desktop.x11 || !m_desktop.windowManager)
        QSKIP("Only an X11 window manager takes another program's request to maximise a window");

    CHECK(restoreWithBall());
    QVERIFY(X11Windows::requestState(m_form->winId(), true,
                                     {u"_NET_WM_STATE_MAXIMIZED_VERT"_qs, u"_NET_WM_STATE_MAXIMIZED_HORZ"_qs}));
    CHECK(verifyMaximised());

    // The program knows: a drag does not move it, and the ball restores it.
    CHECK(dragMaximisedTitleBar());
    CHECK(restoreWithBall());
}

void TestDesktop::minimiseAndRestore_keepPageShowing()
{
    const QPoint origin = m_desktop.workArea.topLeft();
    auto *pane = m_form->findChild<QWidget *>(u"WebBrowser1"_qs);
    const QPoint inPane = origin + pane->mapTo(m_form.get(), QPoint(pane->width() / 2, pane->height() - 20));
    QTRY_COMPARE_WITH_TIMEOUT(m_input.pixel(inPane), CoursePageColour, 20'000);

    click(origin + ballCentre(TitleButton::Minimise));
    if (m_desktop.minimises) {
        // A Wayland client is never told that it is minimised; X11 says so.
        if (m_desktop.x11) {
            QTRY_VERIFY(m_form->isMinimized());
            QTRY_VERIFY(X11Windows::isIconic(m_form->winId()));
        }
        QTRY_VERIFY(m_input.pixel(inPane) != CoursePageColour);
        m_desktop.bringBack(m_input, *m_form);
    }
    CHECK(verifyMaximised());
    QTRY_COMPARE_WITH_TIMEOUT(m_input.pixel(inPane), CoursePageColour, 10'000);

    // The pane still shows what it is given; where nothing could minimise
    // the window, the program never took it for minimised.
    auto *contactButton = m_form->findChild<SkinButton *>(u"suiButton7"_qs);
    click(origin + contactButton->mapTo(m_form.get(), contactButton->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(m_input.pixel(inPane), ContactPageColour, 10'000);
    QVERIFY(!m_form->isMinimized());
}

// The desktop's own close, by its request or by Alt+F4, goes where the close
// ball goes: the window closes and the forum board opens once.
void TestDesktop::desktopClose_opensForumBoardOnce()
{
    if (!m_desktop.close)
        QSKIP("No desktop here to close the window");
    XdgOpenLog log;
    m_desktop.close(m_input, *m_form);
    QTRY_VERIFY(!m_form->isVisible());
    // A marker opened once the forum board has been (two openers started
    // together may log in either order) shows that no second one came before it.
    QTRY_COMPARE(log.addresses().size(), 1);
    ShellOpen(u"marker"_qs);
    QTRY_COMPARE(log.addresses().size(), 2);
    QCOMPARE(log.addresses(), (QStringList{ForumBoardUrl, u"marker"_qs}));
}

// The web engine's view joins the window after its first frame without the
// window being made anew: never unmapped, destroyed or blanked in between.
void TestDesktop::engineJoins_windowStaysAsItIs()
{
    QWebEngineView *view = WaitForEngine(m_form->findChild<ContentPane *>(u"WebBrowser1"_qs));
    QVERIFY(view);
    QVERIFY(WaitForLoaded(view->page()));
    QCOMPARE(m_surface->destroyed, 0);
    if (m_structure) {
        QCOMPARE(m_structure->unmapped(), 0);
        QCOMPARE(m_structure->destroyed(), 0);
    }
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
