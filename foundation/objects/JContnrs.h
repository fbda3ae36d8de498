#pragma once
// The bases of the framework's collections: items that answer interfaces
// without reference counting (their collection owns them), a collection that
// sorts its items, a list of distinct integers and an owned collection that
// finds items by display name.

#include "core/Collection.h"

#include <QList>
#include <functional>

// An item whose interfaces are found through the class itself.
class TInterfacedCollectionItem : public TCollectionItem {
    Q_OBJECT
public:
    using TCollectionItem::TCollectionItem;
    // The item as the interface I, or nullptr when its class does not implement it.
    template <class I> I *QueryInterface() { return dynamic_cast<I *>(this); }
    template <class I> const I *QueryInterface() const { return dynamic_cast<const I *>(this); }
};

// The item's interfaces are not reference counted: it lives as long as its
// collection keeps it, whoever holds an interface of it.
class TJCollectionItem : public TInterfacedCollectionItem {
    Q_OBJECT
public:
    using TInterfacedCollectionItem::TInterfacedCollectionItem;
    int _AddRef() const { return -1; }
    int _Release() const { return -1; }
};

// A list of distinct integers.
class TIntList {
public:
    virtual ~TIntList() = default;

    int Count() const { return int(m_items.size()); }
    // Raises EListError for an index out of range.
    int GetItem(int index) const;
    int operator[](int index) const { return GetItem(index); }
    // Adds the value unless it is there: its new index, or -1 when it was there.
    int AddUnique(int value);
    bool Contains(int value) const { return m_items.contains(value); }
    int IndexOf(int value) const { return int(m_items.indexOf(value)); }
    void Delete(int index);
    void Clear() { m_items.clear(); }
    const QList<int> &Values() const { return m_items; }

protected:
    QList<int> m_items;
};

// Negative when the first item goes before the second, positive after.
using TCollectionSortCompare = std::function<int(TCollectionItem *item1, TCollectionItem *item2)>;

class TCustomSortCollection : public TCollection {
    Q_OBJECT
public:
    using TCollection::TCollection;

    // Sorts the items by moving them (quicksort, middle pivot); a compare
    // function that contradicts itself ends in EListError, never outside the
    // list or in an endless loop.
    virtual void QuickSort(int first, int last, const TCollectionSortCompare &compare);
    // By index: the default order stays as it is.
    virtual int Compare(TCollectionItem *item1, TCollectionItem *item2) const;
    // Sorts with the class's own Compare.
    virtual void Sort();
    // Sorts every item inside one update of the collection.
    void SortBy(const TCollectionSortCompare &compare);
};

// BeginUpdate of the collection (when there is one) for the guard's life.
class TCollectionUpdate {
public:
    explicit TCollectionUpdate(TCollection *collection) : m_collection(collection)
    {
        if (m_collection)
            m_collection->BeginUpdate();
    }
    ~TCollectionUpdate()
    {
        if (m_collection)
            m_collection->EndUpdate();
    }
    TCollectionUpdate(const TCollectionUpdate &) = delete;
    TCollectionUpdate &operator=(const TCollectionUpdate &) = delete;

private:
    TCollection *m_collection;
};

// The owned collection base (the owner is given at creation).
class TCustomOwnedCollection : public TCollection {
    Q_OBJECT
public:
    using TCollection::TCollection;
};

// The index of the last item whose display name equals the name, case
// ignored; -1 when none.
int IndexOfDisplayName(const TCollection *collection, const QString &name);
