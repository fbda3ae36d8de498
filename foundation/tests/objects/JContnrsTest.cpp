/*
 * Checks sorting, interface look-up, search by display name and a list of distinct integers. The
 * sorting tests fill a collection of keyed items, sort it and read the keys back in collection
 * order. The collection also counts its Update calls, which shows how many notifications a sort
 * sends, and an UpdateCount of 0 afterwards means that each update the sort began was also ended.
 */
#include "objects/JContnrs.h"

#include "core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class ITestKey {
public:
    virtual ~ITestKey() = default;
    virtual int Key() const = 0;
};

// ITestKey is a second base beside the collection item, so a pointer to it has to come from
// QueryInterface or a proper cast.
class KeyItem : public TJCollectionItem, public ITestKey {
public:
    int key = 0;
    QString name;
    int Key() const override { return key; }
    QString GetDisplayName() const override { return name; }
};

class KeyCollection : public TCustomSortCollection {
public:
    KeyCollection() : TCustomSortCollection(&TJCollectionItem::staticMetaObject, FactoryOf<KeyItem>()) {}
    int updates = 0;
    // The cast holds because the factory given to the constructor makes nothing but KeyItem.
    KeyItem *At(int i) const { return static_cast<KeyItem *>(Items(i)); }
    KeyItem *AddKey(int key, const QString &name = QString())
    {
        auto item = static_cast<KeyItem *>(Add());
        item->key = key;
        item->name = name;
        return item;
    }
    QList<int> Keys() const
    {
        QList<int> r;
        for (int i = 0; i < Count(); ++i)
            r.append(At(i)->key);
        return r;
    }

protected:
    void Update(TCollectionItem *item) override
    {
        ++updates;
        TCustomSortCollection::Update(item);
    }
};

// Compares instead of subtracting, which could overflow for keys far apart.
int ByKey(TCollectionItem *a, TCollectionItem *b)
{
    const int ka = static_cast<KeyItem *>(a)->key, kb = static_cast<KeyItem *>(b)->key;
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

}   // namespace

TEST(JContnrs, DefaultSortKeepsTheOrder)
{
    KeyCollection c;
    QList<int> keys;
    for (int i = 0; i < 40; ++i) {
        // Gives 0, 4, 8, 1, 5 and so on: out of order, and repeating after 11 items, so a sort by
        // key would show.
        keys.append((i * 37) % 11);
        c.AddKey(keys.back());
    }
    c.Sort();
    EXPECT_EQ(c.Keys(), keys);
}

TEST(JContnrs, SortByOrdersItemsInOneUpdate)
{
    const QList<QList<int>> inputs = {
        {},
        {7},
        {2, 1},
        {1, 2, 3, 4},
        {4, 3, 2, 1},
        {5, 1, 5, 1, 5, 1, 3},
        {9, 8, 7, 1, 2, 3, 6, 5, 4, 0, 0, 9, 12, -3, 44, 17, 8, 8, 8},
    };
    for (const QList<int> &input : inputs) {
        KeyCollection c;
        for (int k : input)
            c.AddKey(k);
        // Drops what the adding may have counted, leaving the sort's own updates.
        c.updates = 0;
        c.SortBy(&ByKey);
        QList<int> expected = input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(c.Keys(), expected);
        // An empty collection sends none; a single item or a list already in order still sends
        // one.
        EXPECT_EQ(c.updates, input.isEmpty() ? 0 : 1) << "one update for the whole sort";
        EXPECT_EQ(c.UpdateCount(), 0);
    }
}

TEST(JContnrs, ContradictoryCompareEndsWithTheSameItems)
{
    // A fixed seed makes the pseudo-random answers the same in each run.
    unsigned seed = 7;
    const TCollectionSortCompare compares[] = {
        [](TCollectionItem *, TCollectionItem *) { return -1; },
        [](TCollectionItem *, TCollectionItem *) { return 1; },
        [&seed](TCollectionItem *, TCollectionItem *) {
            seed = seed * 1103515245u + 12345u;
            // seed >> 16 lies in 0 to 65535, so the result is -1, 0 or 1.
            return int(seed >> 16) % 3 - 1;
        },
    };
    for (const auto &compare : compares) {
        KeyCollection c;
        for (int k = 0; k < 25; ++k)
            c.AddKey(k);
        c.SortBy(compare);
        QList<int> keys = c.Keys();
        // No order can be expected from such answers, so the keys are sorted first and only their
        // set is checked: none lost, none doubled.
        std::sort(keys.begin(), keys.end());
        QList<int> expected;
        for (int k = 0; k < 25; ++k)
            expected.append(k);
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(c.UpdateCount(), 0);
    }
    // A compare function that fails leaves the collection out of its update.
    KeyCollection c;
    c.AddKey(2);
    c.AddKey(1);
    EXPECT_THROW(c.SortBy([](TCollectionItem *, TCollectionItem *) -> int { throw EAbort(); }), EAbort);
    EXPECT_EQ(c.UpdateCount(), 0);
}

TEST(JContnrs, ItemsAnswerTheirInterfaces)
{
    KeyCollection c;
    KeyItem *item = c.AddKey(42);
    ITestKey *key = item->QueryInterface<ITestKey>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Key(), 42);
    EXPECT_EQ(item->QueryInterface<TCustomSortCollection>(), nullptr);
    // -1 from both calls means the item is not reference counted; asking for an interface does not
    // prolong its life.
    EXPECT_EQ(item->_AddRef(), -1);
    EXPECT_EQ(item->_Release(), -1);
}

TEST(JContnrs, IndexOfDisplayNameFindsTheLastMatch)
{
    KeyCollection c;
    c.AddKey(1, QStringLiteral("Żółw"));
    c.AddKey(2, QStringLiteral("kot"));
    c.AddKey(3, QStringLiteral("żÓŁW"));
    // Case is ignored for Polish letters too, and of the matches at 0 and 2 the later index is
    // given.
    EXPECT_EQ(IndexOfDisplayName(&c, QStringLiteral("ŻÓŁW")), 2);
    EXPECT_EQ(IndexOfDisplayName(&c, QStringLiteral("KOT")), 1);
    EXPECT_EQ(IndexOfDisplayName(&c, QStringLiteral("pies")), -1);
    EXPECT_EQ(IndexOfDisplayName(&c, QString()), -1);
    EXPECT_EQ(IndexOfDisplayName(nullptr, QStringLiteral("kot")), -1);
}

TEST(JContnrs, IntListKeepsValuesDistinct)
{
    TIntList list;
    // AddUnique returns the new index, or -1 when the value is already there.
    EXPECT_EQ(list.AddUnique(5), 0);
    EXPECT_EQ(list.AddUnique(-3), 1);
    EXPECT_EQ(list.AddUnique(5), -1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Contains(-3));
    EXPECT_FALSE(list.Contains(4));
    EXPECT_EQ(list.GetItem(1), -3);
    EXPECT_EQ(list.IndexOf(5), 0);
    EXPECT_THROW(list.GetItem(2), EListError);
    EXPECT_THROW(list.GetItem(-1), EListError);
    EXPECT_THROW(list.Delete(7), EListError);
    list.Delete(0);
    // The deletion moved -3 to index 0, so 5 is new again and gets index 1.
    EXPECT_EQ(list.AddUnique(5), 1);
}
