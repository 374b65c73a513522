#include "ZoomSteps.h"

#include <cmath>

namespace {

constexpr qreal Step = 0.1;
constexpr qreal Least = 0.25;
constexpr qreal Most = 5.0;

// Rounded to hundredths, so that the steps stay on the tenths.
qreal Stepped(qreal factor, qreal step)
{
    const qreal next = std::round((factor + step) * 100) / 100;
    return next >= Least && next <= Most ? next : factor;
}

} // namespace

qreal ZoomedIn(qreal factor)
{
    return Stepped(factor, Step);
}

qreal ZoomedOut(qreal factor)
{
    return Stepped(factor, -Step);
}
