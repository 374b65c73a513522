/*
 * Remembers the button, time and place of the last press; press() judges the next one by them, and
 * move() forgets the button once the pointer strays, so both must get events in order.
 */
#include "DoubleClicks.h"

#include <cstdlib>

DoubleClicks::DoubleClicks(int intervalMs, int distance)
    : m_interval(static_cast<quint64>(intervalMs))
    , m_distance(distance)
{
}

bool DoubleClicks::press(Qt::MouseButton button, quint64 timestamp, QPoint global)
{
    // Unsigned: an earlier timestamp would wrap to a huge number, which the comparison of
    // timestamps below rules out.
    const quint64 since = timestamp - m_pressTimestamp;
    const bool second = button == m_button && timestamp > m_pressTimestamp && since < m_interval;
    m_button = second ? Qt::NoButton : button;
    m_pressTimestamp = timestamp;
    m_pressGlobal = global;
    return second;
}

void DoubleClicks::move(QPoint global)
{
    if (std::abs(global.x() - m_pressGlobal.x()) > m_distance || std::abs(global.y() - m_pressGlobal.y()) > m_distance)
        m_button = Qt::NoButton;
}
