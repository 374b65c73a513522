/*
 * Puts a search's text and match counts into the find bar's words.
 */
#include "FindStatus.h"

QString FindStatus(const QString &text, int activeMatch, int matches)
{
    if (text.isEmpty())
        return {};
    if (matches == 0)
        return u"没有找到"_qs;
    return u"%1/%2"_qs.arg(activeMatch).arg(matches);
}
