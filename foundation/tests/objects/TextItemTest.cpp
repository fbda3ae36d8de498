/*
 * Checks a text item held in a collection, from text through lines to display name and copy, and a
 * few helpers for names and type queries. The collection counts its updates, to show how often a
 * change to an item is reported.
 */
#include "objects/ObjectRoutines.h"
#include "objects/TextItem.h"


#include <gtest/gtest.h>

#include <memory>

namespace {
class CountingCollection : public TCollection {
public:
    CountingCollection() : TCollection(&TTextItem::staticMetaObject, FactoryOf<TTextItem>()) {}
    int updates = 0;

protected:
    void Update(TCollectionItem *item) override
    {
        ++updates;
        TCollection::Update(item);
    }
};
}   // namespace

TEST(TextItem, LinesTitleAndDisplayName)
{
    CountingCollection c;
    auto *item = static_cast<TTextItem *>(c.Add());
    EXPECT_EQ(item->GetDisplayName(), QStringLiteral("Strings0"));
    // Mixed line ends are split alike and joined again with \r\n; the final break adds no empty
    // fourth line.
    item->SetText(QStringLiteral("select *\r\nfrom towary\nwhere 1=1\r\n"));
    EXPECT_EQ(item->GetLines(),
              QStringList({QStringLiteral("select *"), QStringLiteral("from towary"), QStringLiteral("where 1=1")}));
    EXPECT_EQ(item->GetText(), QStringLiteral("select *\r\nfrom towary\r\nwhere 1=1"));
    // Once there is text, its first line replaces the fallback name.
    EXPECT_EQ(item->GetDisplayName(), QStringLiteral("select *"));
    item->SetTitle(QStringLiteral("Towary"));
    EXPECT_EQ(item->property("Title").toString(), QStringLiteral("Towary"));

    auto *copy = static_cast<TTextItem *>(c.Add());
    // Assign copies both text and title, so reporting each by itself would count two.
    const int before = c.updates;
    copy->Assign(item);
    EXPECT_EQ(copy->GetText(), item->GetText());
    EXPECT_EQ(copy->GetTitle(), QStringLiteral("Towary"));
    EXPECT_EQ(c.updates, before + 1);   // one update for the whole copy
    EXPECT_EQ(c.UpdateCount(), 0);

    item->SetText(QString());
    // Empty text means no lines, not one empty line.
    EXPECT_TRUE(item->GetLines().isEmpty());
    EXPECT_THROW(copy->Assign(&c), EConvertError);
}

TEST(TextItem, ObjectRoutines)
{
    TComponent named;
    named.SetName(QStringLiteral("Towary"));
    TComponent unnamed;
    EXPECT_EQ(ComponentNameOrClass(&named), QStringLiteral("Towary"));
    EXPECT_EQ(ComponentNameOrClass(&unnamed), QStringLiteral("TComponent"));
    EXPECT_EQ(ComponentNameOrClass(nullptr), QString());
    EXPECT_TRUE(ResultIsZero(0));
    EXPECT_FALSE(ResultIsZero(-1));

    TTextItem item;
    TPersistent *asPersistent = nullptr;
    // Starts non-null so that the failed query below is seen to reset it.
    TComponent *asComponent = &named;
    EXPECT_TRUE(ObjectSupports(&item, asPersistent));
    EXPECT_EQ(asPersistent, &item);
    EXPECT_FALSE(ObjectSupports(&item, asComponent));
    EXPECT_EQ(asComponent, nullptr);
    EXPECT_FALSE(ObjectSupports(static_cast<QObject *>(nullptr), asPersistent));
}
