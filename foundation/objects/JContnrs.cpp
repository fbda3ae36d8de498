#include "objects/JContnrs.h"

#include "core/Exceptions.h"

int TIntList::GetItem(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw EListError(QStringLiteral("Indeks listy poza zakresem (%1)").arg(index));
    return m_items.at(index);
}

int TIntList::AddUnique(int value)
{
    if (m_items.contains(value))
        return -1;
    m_items.append(value);
    return int(m_items.size()) - 1;
}

void TIntList::Delete(int index)
{
    if (index < 0 || index >= m_items.size())
        throw EListError(QStringLiteral("Indeks listy poza zakresem (%1)").arg(index));
    m_items.removeAt(index);
}

void TCustomSortCollection::QuickSort(int first, int last, const TCollectionSortCompare &compare)
{
    int i;
    do {
        i = first;
        int j = last;
        TCollectionItem *pivot = Items((first + last) / 2);
        do {
            // The pivot always counts as equal to itself, whatever the compare
            // function says of it: otherwise a run of equal or index-ordered
            // items never ends.
            while (Items(i) != pivot && compare(Items(i), pivot) < 0)
                ++i;
            while (Items(j) != pivot && compare(Items(j), pivot) > 0)
                --j;
            if (i <= j) {
                // Moving item i to j shifts the former item j one place up,
                // from where it moves to i: the two change places.
                TCollectionItem *a = Items(i);
                TCollectionItem *b = Items(j);
                a->SetIndex(j);
                b->SetIndex(i);
                ++i;
                --j;
            }
        } while (i <= j);
        if (first < j)
            QuickSort(first, j, compare);
        first = i;
    } while (i < last);
}

int TCustomSortCollection::Compare(TCollectionItem *item1, TCollectionItem *item2) const
{
    return item1->Index() < item2->Index() ? -1 : 1;
}

void TCustomSortCollection::Sort()
{
    SortBy([this](TCollectionItem *a, TCollectionItem *b) { return Compare(a, b); });
}

void TCustomSortCollection::SortBy(const TCollectionSortCompare &compare)
{
    if (Count() < 1 || !compare)
        return;
    BatchUpdate([&] { QuickSort(0, Count() - 1, compare); });
}

int IndexOfDisplayName(const TCollection *collection, const QString &name)
{
    if (!collection)
        return -1;
    for (int i = collection->Count() - 1; i >= 0; --i)
        if (collection->Items(i)->DisplayName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
