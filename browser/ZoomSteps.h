#pragma once

#include <QtGlobal>

// The pane's zoom keys take the steps the engine takes for Ctrl+wheel: a
// tenth at a time, and no step beyond the factors the engine accepts.
qreal ZoomedIn(qreal factor);
qreal ZoomedOut(qreal factor);
