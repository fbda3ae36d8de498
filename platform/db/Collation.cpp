#include "db/Collation.h"

#include <QCollator>
#include <QLocale>

namespace {

// ICU collators are costly to make; the dataset engine runs on the main
// thread, so one pair per thread is enough and never shared.
QCollator polishCollator(Qt::CaseSensitivity sensitivity)
{
    QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
    c.setCaseSensitivity(sensitivity);
    return c;
}

const QCollator &collator(bool caseInsensitive)
{
    thread_local QCollator cs = polishCollator(Qt::CaseSensitive);
    thread_local QCollator ci = polishCollator(Qt::CaseInsensitive);
    return caseInsensitive ? ci : cs;
}

}   // namespace

int PolishCompare(QStringView a, QStringView b, bool caseInsensitive)
{
    if (a.size() == b.size() && a == b)
        return 0;
    if (a.isEmpty())
        return b.isEmpty() ? 0 : -1;
    if (b.isEmpty())
        return 1;
    const int r = collator(caseInsensitive).compare(a, b);
    if (r != 0 || caseInsensitive)
        return r;
    // ICU may call distinct texts equal (ignorable characters); keep a
    // total order so that sorting is stable across runs.
    return a.compare(b, Qt::CaseSensitive);
}

bool TextEquals(QStringView a, QStringView b, bool caseInsensitive)
{
    if (!caseInsensitive)
        return a == b;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QCollatorSortKey PolishSortKey(const QString &text, bool caseInsensitive)
{
    return collator(caseInsensitive).sortKey(text);
}
