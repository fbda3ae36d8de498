#pragma once
// Which columns of a grid or tree take typed values and the current cell,
// by field name. A view keeps one and asks it before it opens an editor or
// makes a cell current; the column supports fill it from the columns'
// definitions.

#include <QModelIndex>
#include <QSet>
#include <QString>

#include <functional>

class TGridColumnAccess {
public:
    // A column that may not be edited refuses every editor; one that may not
    // be focused never holds the current cell (the row still becomes current).
    void Set(const QString &fieldName, bool editing, bool focusing);
    void Clear();
    bool CanEdit(const QString &fieldName) const { return !m_noEdit.contains(fieldName.toLower()); }
    bool CanFocus(const QString &fieldName) const { return !m_noFocus.contains(fieldName.toLower()); }
    bool IsEmpty() const { return m_noEdit.isEmpty() && m_noFocus.isEmpty(); }

    // The cell to make current instead of `index`: the index itself when its
    // column may hold the current cell, else the nearest column of its row
    // that may, looked for in the direction of `step` first (then the other
    // way; step 0: nearest on either side, the left one first). Invalid when
    // no shown column of the row may. `fieldOf` names a column's field,
    // `hidden` tells a column the view does not show.
    QModelIndex FocusableIndex(const QModelIndex &index, int step, const std::function<QString(int)> &fieldOf,
                               const std::function<bool(int)> &hidden) const;

private:
    QSet<QString> m_noEdit, m_noFocus;
};
