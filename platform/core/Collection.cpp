/*
 * Keeps an ordered list of owned items in step with the pointer by which an item knows its
 * collection. Joining and leaving go through insertItem and removeItem, which change both sides
 * and raise Notify and Changed. Deleting an item takes it off the list through its destructor, and
 * the loops that empty a collection rely on that. Update is held back while m_updateCount is above
 * zero; the outermost EndUpdate then reports the whole collection once.
 */
#include "core/Collection.h"

TCollectionItem::TCollectionItem(TCollection *collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem()
{
    if (m_collection)
        m_collection->removeItem(this);
}

void TCollectionItem::SetCollection(TCollection *collection)
{
    if (collection == m_collection)
        return;
    // The old collection is left first, since insertItem overwrites m_collection. The item gets a
    // new ID from the collection it joins.
    if (m_collection)
        m_collection->removeItem(this);
    if (collection)
        collection->insertItem(this);
}

int TCollectionItem::Index() const
{
    return m_collection ? int(m_collection->m_items.indexOf(const_cast<TCollectionItem *>(this))) : -1;
}

void TCollectionItem::SetIndex(int index)
{
    // Index gives -1 for an item outside a collection, so such an item returns here and
    // m_collection is not null below.
    const int cur = Index();
    if (cur < 0 || index == cur)
        return;
    if (index < 0 || index >= m_collection->Count())
        throw EListError(QStringLiteral("Indeks listy poza zakresem (%1)").arg(index));
    m_collection->m_items.move(cur, index);
    // A move also shifts the indexes of neighbours, so the whole collection is reported.
    Changed(true);
}

QString TCollectionItem::GetDisplayName() const { return ClassName(); }

void TCollectionItem::SetDisplayName(const QString &) { Changed(false); }

TPersistent *TCollectionItem::GetOwner() const { return m_collection; }

QString TCollectionItem::GetNamePath() const
{
    if (!m_collection)
        return ClassName();
    return QStringLiteral("%1[%2]").arg(m_collection->GetNamePath()).arg(Index());
}

void TCollectionItem::Changed(bool allItems)
{
    if (m_collection)
        m_collection->itemChanged(this, allItems);
}

TCollection::TCollection(const QMetaObject *itemClass, ItemFactory factory, TPersistent *owner)
    : m_itemClass(itemClass),
      m_factory(std::move(factory)),
      m_owner(owner)
{}

TCollection::~TCollection()
{
    m_updateCount = 1;   // no Update calls while going away
    // The item's destructor shortens the list through removeItem, which ends this loop. Notify
    // overrides of descendants are no longer reached at this stage.
    while (!m_items.isEmpty())
        delete m_items.last();
}

TCollectionItem *TCollection::Items(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw EListError(QStringLiteral("Indeks listy poza zakresem (%1)").arg(index));
    return m_items.at(index);
}

TCollectionItem *TCollection::CreateItem() { return m_factory ? m_factory() : new TCollectionItem(); }

TCollectionItem *TCollection::Add()
{
    TCollectionItem *item = CreateItem();
    item->SetCollection(this);
    return item;
}

TCollectionItem *TCollection::Insert(int index)
{
    TCollectionItem *item = Add();
    // Add has already put the item last. With three items before the call, Insert(1) moves the new
    // one from 3 to 1, while Insert(9) leaves it at 3 without raising.
    if (index >= 0 && index < Count())
        item->SetIndex(index);
    return item;
}

void TCollection::Delete(int index)
{
    TCollectionItem *item = Items(index);
    // Sent while the item is still whole; the cnExtracting that follows comes from the base
    // destructor, when its derived part is gone.
    Notify(item, cnDeleting);
    delete item;
}

void TCollection::Clear()
{
    if (m_items.isEmpty())
        return;
    BatchUpdate([this] {
        while (!m_items.isEmpty())
            Delete(Count() - 1);
    });
}

TCollectionItem *TCollection::FindItemID(int id) const
{
    for (TCollectionItem *item : m_items)
        if (item->m_id == id)
            return item;
    return nullptr;
}

void TCollection::BeginUpdate() { ++m_updateCount; }

void TCollection::EndUpdate()
{
    if (m_updateCount > 0)
        --m_updateCount;
    Changed();
}

void TCollection::Assign(const TPersistent *source)
{
    const auto *other = qobject_cast<const TCollection *>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Clear would otherwise empty the very list that is to be copied.
    if (other == this)
        return;
    BatchUpdate([&] {
        Clear();
        for (TCollectionItem *item : other->m_items)
            Add()->Assign(item);
    });
}

QString TCollection::GetNamePath() const
{
    if (!m_owner)
        return ClassName();
    const QString owner = m_owner->GetNamePath();
    if (owner.isEmpty() || m_propName.isEmpty())
        return ClassName();
    return owner + u'.' + m_propName;
}

void TCollection::Update(TCollectionItem *) {}

void TCollection::Notify(TCollectionItem *, TCollectionNotification) {}

void TCollection::Changed()
{
    if (m_updateCount == 0)
        Update(nullptr);
}

void TCollection::insertItem(TCollectionItem *item)
{
    m_items.append(item);
    item->m_collection = this;
    // Removal never lowers m_nextId, so an ID is not handed out again to a later item.
    item->m_id = m_nextId++;
    Notify(item, cnAdded);
    Changed();
}

void TCollection::removeItem(TCollectionItem *item)
{
    Notify(item, cnExtracting);
    // From the end: freeing and clearing go from the last item, so this stays linear.
    const qsizetype i = m_items.lastIndexOf(item);
    if (i >= 0)
        m_items.removeAt(i);
    item->m_collection = nullptr;
    Changed();
}

void TCollection::itemChanged(TCollectionItem *item, bool allItems)
{
    if (m_updateCount == 0)
        Update(allItems ? nullptr : item);
}
