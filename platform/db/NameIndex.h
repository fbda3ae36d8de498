#pragma once
// An index of a list's names for look-ups without regard to case.
//
// The lists of fields, field definitions and result columns are looked up
// by name many times for each record a document writes (a header has over
// 250 fields): a walk over the list comparing each name costs a folding
// comparison per item. The index keeps a hash of each name folded as
// QString::compare(..., Qt::CaseInsensitive) folds it, unit by unit, so the
// names that comparison finds equal share a hash; a look-up then compares
// only the names of its hash and answers the first item of the list whose
// name compares equal, as the walk does (a list may hold a name twice).
//
// The index is built at the first look-up and grows with names appended at
// the list's end; any other change of the list (an item removed, moved or
// renamed, the list cleared) forgets it, and the next look-up builds it anew.

#include <QString>
#include <QStringView>

#include <cstddef>
#include <unordered_map>

class TNameIndex {
public:
    // The hash of the name as the case-insensitive comparison folds it.
    static size_t FoldedHash(QStringView name);

    // Forgets the names: the list changed other than at its end.
    void Forget() { m_built = false; m_items.clear(); }
    // A name appended as the list's item index (the list's last).
    void Appended(QStringView name, int index)
    {
        if (m_built)
            m_items.emplace(FoldedHash(name), index);
    }

    // The first item i < count whose name (nameAt(i)) compares equal to
    // name without regard to case; -1 when none.
    template <class NameAt>
    int Find(QStringView name, int count, NameAt &&nameAt) const
    {
        if (!m_built) {
            m_items.clear();
            m_items.reserve(size_t(count));
            for (int i = 0; i < count; ++i)
                m_items.emplace(FoldedHash(nameAt(i)), i);
            m_built = true;
        }
        int found = -1;
        const auto [from, to] = m_items.equal_range(FoldedHash(name));
        for (auto it = from; it != to; ++it)
            if ((found < 0 || it->second < found) && it->second < count &&
                QStringView(nameAt(it->second)).compare(name, Qt::CaseInsensitive) == 0)
                found = it->second;
        return found;
    }

private:
    mutable std::unordered_multimap<size_t, int> m_items;
    mutable bool m_built = false;
};
