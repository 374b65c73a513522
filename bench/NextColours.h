#pragma once

#include <QRgb>

// The stages of the movies that the benchmark of the next Flash page turns
// between, besides the course page's: each far from the others and from
// the page's white.
inline constexpr QRgb NextColours[] = {0xffab1234, 0xff1234ab};
