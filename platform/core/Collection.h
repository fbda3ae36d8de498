#pragma once
// TCollection owns a list of TCollectionItem of one item class; items know
// their collection, index and a unique ID. Items are made by the item
// factory (CreateItem), so descendants choose the class of their items.

#include "core/Persistent.h"
#include "core/ScopeGuard.h"

#include <QList>
#include <functional>

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
    Q_OBJECT
public:
    TCollectionItem() = default;
    // Made straight into the collection (added at its end).
    explicit TCollectionItem(TCollection *collection);
    // Leaves its collection.
    ~TCollectionItem() override;

    TCollection *Collection() const { return m_collection; }
    // Moves the item to another collection (nullptr: out of any).
    void SetCollection(TCollection *collection);
    int Index() const;
    // Moves the item within its collection.
    void SetIndex(int index);
    int ID() const { return m_id; }
    // The class name unless a descendant gives something better.
    virtual QString GetDisplayName() const;
    virtual void SetDisplayName(const QString &value);
    QString DisplayName() const { return GetDisplayName(); }

    TPersistent *GetOwner() const override;
    QString GetNamePath() const override;

protected:
    // Tells the collection that this item (or, with allItems, every item) changed.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection *m_collection = nullptr;
    int m_id = 0;
};

class TCollection : public TPersistent {
    Q_OBJECT
public:
    using ItemFactory = std::function<TCollectionItem *()>;
    template <class Item> static ItemFactory FactoryOf()
    {
        return [] { return new Item(); };
    }

    // A collection of items of one class; owner is the object that holds it.
    TCollection(const QMetaObject *itemClass, ItemFactory factory, TPersistent *owner = nullptr);
    template <class Item> static TCollection *Of(TPersistent *owner = nullptr)
    {
        return new TCollection(&Item::staticMetaObject, FactoryOf<Item>(), owner);
    }
    ~TCollection() override;

    const QMetaObject *ItemClass() const { return m_itemClass; }
    int Count() const { return int(m_items.size()); }
    // Raises EListError for an index out of range.
    TCollectionItem *Items(int index) const;
    template <class Item> Item *ItemAs(int index) const { return qobject_cast<Item *>(Items(index)); }
    TCollectionItem *Add();
    TCollectionItem *Insert(int index);
    void Delete(int index);
    void Clear();
    TCollectionItem *FindItemID(int id) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }
    // Runs the change between BeginUpdate and EndUpdate; EndUpdate runs also
    // when the change raises.
    template <class F> void BatchUpdate(F &&change)
    {
        BeginUpdate();
        const TFinally end([this] { EndUpdate(); });
        change();
    }

    // Copies the items of another collection (each by its Assign).
    void Assign(const TPersistent *source) override;
    TPersistent *GetOwner() const override { return m_owner; }
    void SetOwner(TPersistent *owner) { m_owner = owner; }
    QString GetNamePath() const override;
    // The name of the property that holds the collection, for GetNamePath.
    void SetPropName(const QString &name) { m_propName = name; }

    // Makes a new item of the item class, not yet in any collection.
    virtual TCollectionItem *CreateItem();

protected:
    // After a change: the changed item, or nullptr for the whole collection.
    virtual void Update(TCollectionItem *item);
    virtual void Notify(TCollectionItem *item, TCollectionNotification action);
    void Changed();

private:
    friend class TCollectionItem;
    void insertItem(TCollectionItem *item);
    void removeItem(TCollectionItem *item);
    void itemChanged(TCollectionItem *item, bool allItems);

    const QMetaObject *m_itemClass;
    ItemFactory m_factory;
    TPersistent *m_owner;
    QList<TCollectionItem *> m_items;
    QString m_propName;
    int m_nextId = 0;
    int m_updateCount = 0;
};
