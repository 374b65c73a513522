#pragma once

#include <QPoint>
#include <Qt>

// Tells, on the press itself, whether Qt will make a press the second of a
// double click, by Qt's own rule: the same button as the press before, within
// the double-click interval of it by the events' timestamps, with no motion
// farther than the double-click distance from it in between; and a press that
// completed a double click starts no other.
class DoubleClicks final
{
public:
    DoubleClicks(int intervalMs, int distance);

    // Whether this press completes a double click.
    bool press(Qt::MouseButton button, quint64 timestamp, QPoint global);
    void move(QPoint global);

private:
    const quint64 m_interval;
    const int m_distance;
    Qt::MouseButton m_button = Qt::NoButton;
    quint64 m_pressTimestamp = 0;
    QPoint m_pressGlobal;
};
