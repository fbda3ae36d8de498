#pragma once
// The Polish order of texts, used wherever the dataset engine sorts or
// compares text: index keys, FindKey/FindNearest, the <, >, MIN and MAX of
// expressions. It is the pl_PL collation of ICU (ą after a, ł after l, ż
// last), so the client sorts as a Polish user expects and as the server's
// polish collation does for letters.

#include <QCollator>
#include <QString>
#include <QStringView>

// Negative, 0 or positive as a sorts before, with or after b. With
// caseInsensitive, texts that differ only in case compare equal.
int PolishCompare(QStringView a, QStringView b, bool caseInsensitive = false);

// Equality under the same rules as the filters use it: exact, or ignoring
// case (full case folding, so "Ł" equals "ł").
bool TextEquals(QStringView a, QStringView b, bool caseInsensitive);

// A key whose byte order is the Polish order of the text: sorting many
// texts makes each key once instead of comparing through ICU each time.
QCollatorSortKey PolishSortKey(const QString &text, bool caseInsensitive = false);
