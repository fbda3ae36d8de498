/*
 * Keeps two sets of field names, one refused editing and one refused the current cell, and finds
 * the nearest column of a row that may be current. A name in neither set is allowed, so an empty
 * object restricts nothing. FocusableIndex puts CanFocus to the shown columns it tries.
 */
#include "grids/GridColumnAccess.h"

#include <QAbstractItemModel>

void TGridColumnAccess::Set(const QString &fieldName, bool editing, bool focusing)
{
    // Lower-cased as in CanEdit and CanFocus, so lookups ignore case.
    const QString key = fieldName.toLower();
    if (editing)
        m_noEdit.remove(key);
    else
        m_noEdit.insert(key);
    if (focusing)
        m_noFocus.remove(key);
    else
        m_noFocus.insert(key);
}

void TGridColumnAccess::Clear()
{
    m_noEdit.clear();
    m_noFocus.clear();
}

QModelIndex TGridColumnAccess::FocusableIndex(const QModelIndex &index, int step,
                                              const std::function<QString(int)> &fieldOf,
                                              const std::function<bool(int)> &hidden) const
{
    if (!index.isValid())
        return {};
    const int columns = index.model()->columnCount(index.parent());
    const auto takes = [&](int c) { return c >= 0 && c < columns && !hidden(c) && CanFocus(fieldOf(c)); };
    if (takes(index.column()))
        return index;
    const int first = step > 0 ? 1 : -1;
    // From column 2 of 5, step 0 tries 1, 3, 0, 4; step 1 tries 3, 4, and the loop below then 1,
    // 0.
    for (int distance = 1; distance < columns; ++distance) {
        for (const int side : {first, -first}) {
            // With a direction, its whole side is searched before the other.
            const int c = index.column() + side * distance;
            if (step != 0 && side != first)
                continue;
            if (takes(c))
                return index.siblingAtColumn(c);
        }
    }
    if (step != 0)
        for (int distance = 1; distance < columns; ++distance)
            if (const int c = index.column() - first * distance; takes(c))
                return index.siblingAtColumn(c);
    return {};
}
