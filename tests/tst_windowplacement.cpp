// Where a window that a page asks for goes, without a window: moved, and
// shrunk where it is larger, into the part of the screen windows may take.
#include "WindowPlacement.h"

#include <QTest>

class TestWindowPlacement final : public QObject
{
    Q_OBJECT

private slots:
    void keepOnScreen_data();
    void keepOnScreen();
};

void TestWindowPlacement::keepOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("kept");

    // A screen of 1280 × 800 with a panel of 30 at its top.
    QTest::newRow("inside: as asked") << QRect(100, 80, 400, 300) << QRect(100, 80, 400, 300);
    QTest::newRow("at the corner the page names") << QRect(0, 0, 370, 370) << QRect(0, 30, 370, 370);
    QTest::newRow("past the right and bottom") << QRect(1100, 700, 400, 300) << QRect(880, 500, 400, 300);
    QTest::newRow("left of and above the screen") << QRect(-500, -500, 400, 300) << QRect(0, 30, 400, 300);
    QTest::newRow("larger than the screen") << QRect(50, 50, 5000, 2000) << QRect(0, 30, 1280, 770);
    QTest::newRow("wider only") << QRect(200, 300, 99999, 200) << QRect(0, 300, 1280, 200);
}

void TestWindowPlacement::keepOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, kept);
    QCOMPARE(KeepOnScreen(frame, QRect(0, 30, 1280, 770)), kept);
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
