#pragma once

#include <QString>

// What the find bar says of a search: the active match and the number of
// matches ("2/5"), plainly that nothing matches, or nothing while there is
// nothing to find.
QString FindStatus(const QString &text, int activeMatch, int matches);
