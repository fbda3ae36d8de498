#pragma once
// The goods' name segments as the pattern search composes a pattern of
// them: segments 1 to 5 are chosen from the values the cards hold (the
// goods module's segment lists), segment 6 is free text.

#include <QStringList>

inline constexpr int GoodsNameSegments = 6;
inline constexpr int GoodsSegmentLength = 150;

// The pattern of the segments (up to six): the first cut to 150
// characters, the second to fifth appended after one blank each (an empty
// one adds nothing), the sixth appended directly.
QString GoodsSegmentPattern(const QStringList &segments);
