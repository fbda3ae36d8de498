/*
 * Exercises component ownership, naming and free notification, then collections: indexes, IDs,
 * update brackets, assignment and moving items. The collection tests run on a small captioned item
 * and on a collection that counts Update calls and records Notify actions, so a test can read both
 * after a change. Item edits reach the collection through Changed, so they too must wait for the
 * end of a bracket. The moc include at the end is needed because a Q_OBJECT class is declared in
 * this source file itself.
 */
#include "core/Collection.h"
#include "core/Component.h"

#include <gtest/gtest.h>

namespace {

class TTestItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &v)
    {
        m_caption = v;
        // Reported on each set, even when the caption is the same as before.
        Changed(false);
    }
    QString GetDisplayName() const override
    {
        return m_caption.isEmpty() ? TCollectionItem::GetDisplayName() : m_caption;
    }
    void Assign(const TPersistent *source) override
    {
        // The cast gives null both for a null source and for an object of another class, so both
        // fall through to the base Assign. The caption is copied straight into the field, so this
        // step itself makes no Changed call.
        if (auto *o = qobject_cast<const TTestItem *>(source))
            m_caption = o->m_caption;
        else
            TCollectionItem::Assign(source);
    }

private:
    QString m_caption;
};

class TCountingCollection : public TCollection {
public:
    // The factory makes the items that Add and Insert return, so the tests may cast them to
    // TTestItem.
    TCountingCollection() : TCollection(&TTestItem::staticMetaObject, FactoryOf<TTestItem>()) {}
    int updates = 0;
    QList<TCollectionNotification> notes;

protected:
    // Drops the item argument, so an update for one item and one for the whole collection count
    // the same.
    void Update(TCollectionItem *) override { ++updates; }
    void Notify(TCollectionItem *, TCollectionNotification action) override { notes.append(action); }
};

}   // namespace

TEST(Component, OwnerFreesOwnedAndFreedComponentLeavesOwner)
{
    auto *owner = new TComponent();
    auto *a = new TComponent(owner);
    auto *b = new TComponent(owner);
    a->SetName(QStringLiteral("A"));
    b->SetName(QStringLiteral("B"));
    EXPECT_EQ(owner->ComponentCount(), 2);
    // The lookup ignores letter case: "b" finds the component named "B".
    EXPECT_EQ(owner->FindComponent(QStringLiteral("b")), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    // Deleting a child directly takes it out of the owner's list, so b moves from index 1 to 0 and
    // index 1 then raises.
    delete a;
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Components(0), b);
    EXPECT_THROW(owner->Components(1), EListError);
    delete owner;   // frees b; leak checkers would see it otherwise
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner)
{
    TComponent owner;
    auto *a = new TComponent(&owner);
    auto *b = new TComponent(&owner);
    a->SetName(QStringLiteral("cdsKontrah"));
    EXPECT_THROW(b->SetName(QStringLiteral("CDSKONTRAH")), EComponentError);
    EXPECT_THROW(b->SetName(QStringLiteral("1abc")), EComponentError);
    EXPECT_THROW(b->SetName(QStringLiteral("a b")), EComponentError);
    // A refused name changes nothing; b is still unnamed after three failed attempts.
    EXPECT_EQ(b->Name(), QString());
    a->SetName(QStringLiteral("CDSKontrah"));   // a renamed to itself in other case
    EXPECT_EQ(a->Name(), QStringLiteral("CDSKontrah"));
}

TEST(Component, FreeNotificationTellsTheHolder)
{
    struct THolder : TComponent {
        TComponent *ref = nullptr;
        // Clears the pointer only when the component being removed is the one held; other
        // notifications must not touch it.
        void Notification(TComponent *c, TOperation op) override
        {
            if (op == opRemove && c == ref)
                ref = nullptr;
        }
    } holder;
    auto *other = new TComponent();
    holder.ref = other;
    // Neither component owns the other, so the holder has to ask to be told before the other one
    // is freed.
    holder.FreeNotification(other);
    delete other;
    EXPECT_EQ(holder.ref, nullptr);
}

TEST(Persistent, AssignWithoutSupportRaises)
{
    TComponent a, b;
    EXPECT_THROW(a.Assign(&b), EConvertError);
    EXPECT_THROW(a.Assign(nullptr), EConvertError);
}

TEST(Collection, AddInsertDeleteKeepIndexesAndIds)
{
    TCountingCollection c;
    auto *first = c.Add();
    auto *second = c.Add();
    // Position and ID part ways here: the inserted item takes index 0 and pushes the others up,
    // but its ID is 2 because it was created third.
    auto *inserted = c.Insert(0);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(inserted->Index(), 0);
    EXPECT_EQ(first->Index(), 1);
    EXPECT_EQ(second->Index(), 2);
    EXPECT_EQ(first->ID(), 0);
    EXPECT_EQ(second->ID(), 1);
    EXPECT_EQ(inserted->ID(), 2);
    EXPECT_EQ(c.FindItemID(1), second);
    EXPECT_TRUE(qobject_cast<TTestItem *>(first));
    // Delete takes an index, not an ID: index 1 is the first item, whose ID is 0, so ID 0 can no
    // longer be found afterwards.
    c.Delete(1);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(c.FindItemID(0), nullptr);
    EXPECT_THROW(c.Delete(5), EListError);
    delete inserted;   // an item freed alone leaves the collection
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Items(0), second);
    auto *next = c.Add();
    EXPECT_EQ(next->ID(), 3);   // IDs are never reused
}

TEST(Collection, UpdateIsHeldBackInsideUpdateBracket)
{
    TCountingCollection c;
    c.Add();
    EXPECT_EQ(c.updates, 1);
    c.BeginUpdate();
    c.Add();
    c.ItemAs<TTestItem>(0)->SetCaption(QStringLiteral("x"));
    c.Clear();
    EXPECT_EQ(c.updates, 1);
    // An add, a caption change and a clear inside the bracket give one update when it closes,
    // taking the count from 1 to 2.
    c.EndUpdate();
    EXPECT_EQ(c.updates, 2);
    EXPECT_EQ(c.Count(), 0);
    // Notifications are not held back by the bracket. Clear sends deleting and then extracting for
    // one item before it goes on to the next.
    EXPECT_EQ(c.notes,
              (QList<TCollectionNotification>{cnAdded, cnAdded, cnDeleting, cnExtracting, cnDeleting, cnExtracting}));
    // A change that raises still closes the bracket.
    EXPECT_THROW(c.BatchUpdate([] { throw EListError(QStringLiteral("x")); }), EListError);
    EXPECT_EQ(c.UpdateCount(), 0);
    // Closing the bracket after the exception still sends its update, so the count goes from 2 to
    // 3.
    EXPECT_EQ(c.updates, 3);
}

TEST(Collection, AssignCopiesItemsAndMoveKeepsThem)
{
    TCountingCollection a, b;
    static_cast<TTestItem *>(a.Add())->SetCaption(QStringLiteral("one"));
    static_cast<TTestItem *>(a.Add())->SetCaption(QStringLiteral("two"));
    // This item must disappear on Assign: the count below is 2, not 3, since the copy replaces
    // what was there.
    b.Add();
    b.Assign(&a);
    ASSERT_EQ(b.Count(), 2);
    EXPECT_EQ(b.Items(0)->DisplayName(), QStringLiteral("one"));
    EXPECT_EQ(b.Items(1)->DisplayName(), QStringLiteral("two"));
    b.Items(1)->SetIndex(0);
    EXPECT_EQ(b.Items(0)->DisplayName(), QStringLiteral("two"));
    // The move keeps the same object: b drops to one item, and a grows from two to three with the
    // moved item last, at index 2.
    TCollectionItem *moved = b.Items(0);
    moved->SetCollection(&a);
    EXPECT_EQ(b.Count(), 1);
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(moved->Collection(), &a);
    // The path names the collection as TCollection, not TCountingCollection, with the item's index
    // in brackets.
    EXPECT_EQ(a.Items(2)->GetNamePath(), QStringLiteral("TCollection[2]"));
}

#include "ComponentTest.moc"
