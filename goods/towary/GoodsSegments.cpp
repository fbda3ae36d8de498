/*
 * Joins name segments into one search pattern, missing ones counting as empty: "A", "", "C", "",
 * "", "x" gives "A Cx".
 */
#include "goods/towary/GoodsSegments.h"

QString GoodsSegmentPattern(const QStringList &segments)
{
    const auto at = [&segments](int i) { return i < segments.size() ? segments[i] : QString(); };
    QString pattern = at(0).left(GoodsSegmentLength);
    for (int i = 1; i < 5; ++i)
        if (!at(i).isEmpty())
            pattern += u' ' + at(i);
    return pattern + at(5);
}
