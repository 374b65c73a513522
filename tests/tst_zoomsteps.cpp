// The steps of the pane's zoom keys, without a window.
#include "ZoomSteps.h"

#include <QTest>

class TestZoomSteps final : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void tenStepsIn_doubleTheSize();
};

void TestZoomSteps::steps_data()
{
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<qreal>("in");
    QTest::addColumn<qreal>("out");

    QTest::newRow("actual size") << 1.0 << 1.1 << 0.9;
    QTest::newRow("a step taken") << 1.1 << 1.2 << 1.0;
    QTest::newRow("near the least") << 0.35 << 0.45 << 0.25;
    // A step out from 0.3 would land on 0.2, below the least of 0.25, so the factor stays at 0.3
    // and is not cut to 0.25.
    QTest::newRow("a step short of the least") << 0.3 << 0.4 << 0.3;
    QTest::newRow("least") << 0.25 << 0.35 << 0.25;
    QTest::newRow("a step short of the most") << 4.9 << 5.0 << 4.8;
    QTest::newRow("most") << 5.0 << 5.0 << 4.9;
}

void TestZoomSteps::steps()
{
    QFETCH(qreal, factor);
    QFETCH(qreal, in);
    QFETCH(qreal, out);
    // QCOMPARE compares floating-point values with a small tolerance, so a rounding error from
    // adding 0.1 does not fail a row.
    QCOMPARE(ZoomedIn(factor), in);
    QCOMPARE(ZoomedOut(factor), out);
}

void TestZoomSteps::tenStepsIn_doubleTheSize()
{
    // Each result feeds the next step, so the steps must add 0.1 of the actual size; multiplying
    // by 1.1 ten times would give about 2.59.
    qreal factor = 1.0;
    for (int step = 0; step < 10; ++step)
        factor = ZoomedIn(factor);
    QCOMPARE(factor, 2.0);
    for (int step = 0; step < 10; ++step)
        factor = ZoomedOut(factor);
    QCOMPARE(factor, 1.0);
}

QTEST_GUILESS_MAIN(TestZoomSteps)
#include "tst_zoomsteps.moc"
