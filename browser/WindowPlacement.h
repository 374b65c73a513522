#pragma once

#include <QRect>

// Where a window that a page asks for goes: its frame as asked, moved and,
// where it is larger, shrunk so that the whole of it lies in `available`,
// the part of the screen that windows may take.
QRect KeepOnScreen(const QRect &frame, const QRect &available);
