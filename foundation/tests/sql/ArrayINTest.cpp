#include "sql/ArrayIN.h"
#include "core/Exceptions.h"

#include <ctime>
#include <gtest/gtest.h>

TEST(ArrayIN, DistinctModeComparesTextsWithoutCase)
{
    TArrayIN a;
    EXPECT_NE(a.AddValue(QStringLiteral("abc")), nullptr);
    EXPECT_EQ(a.AddValue(QStringLiteral("ABC")), nullptr);
    TVarItem *added = a.AddValue(QStringLiteral("Zażółć"));
    EXPECT_EQ(added, a.GetItem(1));
    EXPECT_TRUE(a.Contains(QStringLiteral("ZAŻÓŁĆ")));
    EXPECT_EQ(a.Count(), 2);
    // Equal as the server's IN list sees them: foreign accents and trailing
    // blanks do not count, Polish letters do.
    EXPECT_EQ(a.AddValue(QStringLiteral("ÁBČ  ")), nullptr);
    EXPECT_EQ(a.IndexOf(QStringLiteral("Zazolc")), -1);
    a.RemoveValue(QStringLiteral("abc "));
    EXPECT_EQ(a.Count(), 1);

    TArrayIN d;
    d.SetMode(TArrayIN::amDuplicates);
    EXPECT_NE(d.AddValue(QStringLiteral("abc")), nullptr);
    EXPECT_NE(d.AddValue(QStringLiteral("ABC")), nullptr);
    EXPECT_NE(d.AddValue(QStringLiteral("abc")), nullptr);
    EXPECT_EQ(d.Count(), 3);
    EXPECT_FALSE(d.Contains(QStringLiteral("abc")));
    EXPECT_EQ(d.IndexOf(QStringLiteral("abc")), 2);   // the last equal item
}

TEST(ArrayIN, EmptyValuesAreNeverStored)
{
    TArrayIN a;
    EXPECT_EQ(a.AddValue(Null()), nullptr);
    EXPECT_EQ(a.AddValue(Unassigned()), nullptr);
    EXPECT_FALSE(a.Contains(Null()));
    a.AddValue(1);
    a.SetValue(0, Null());
    EXPECT_EQ(a.GetValue(0), Variant(1));
    a.SetValue(5, 2);   // invalid index: nothing
    EXPECT_EQ(a.Count(), 1);
    EXPECT_TRUE(a.GetValue(-1).IsEmpty());
    EXPECT_TRUE(a.GetValue(1).IsEmpty());
    EXPECT_TRUE(a.IsValidIndex(0));
    EXPECT_FALSE(a.IsValidIndex(1));
}

TEST(ArrayIN, ValuesOfDifferentKindsCompareByValue)
{
    TArrayIN a;
    a.AddValue(1);
    EXPECT_TRUE(a.Contains(QStringLiteral("1")));
    EXPECT_TRUE(a.Contains(QStringLiteral("1,0")));
    EXPECT_TRUE(a.Contains(1.0));
    EXPECT_TRUE(a.Contains(Currency(1)));
    EXPECT_TRUE(a.Contains(int64_t(1)));
    EXPECT_FALSE(a.Contains(QStringLiteral("one")));
    EXPECT_FALSE(a.Contains(true));

    const TDateTime day = EncodeDate(2024, 3, 31);
    a.AddValue(Variant::FromDateTime(day));
    EXPECT_TRUE(a.Contains(QStringLiteral("2024-03-31")));
    a.AddValue(QStringLiteral("2025-01-02"));
    EXPECT_TRUE(a.Contains(Variant::FromDateTime(EncodeDate(2025, 1, 2))));
    EXPECT_EQ(a.IndexOf(QStringLiteral("2025-01-02")), 2);

    a.AddValue(QStringLiteral("2,5"));
    EXPECT_TRUE(a.Contains(2.5));
    EXPECT_FALSE(a.Contains(QStringLiteral("2.5")));   // texts compare as texts

    a.AddValue(true);
    EXPECT_TRUE(a.Contains(true));
    EXPECT_FALSE(a.Contains(false));
    a.AddValue(VarArrayOf({1, QStringLiteral("x")}));
    EXPECT_TRUE(a.Contains(VarArrayOf({QStringLiteral("1"), QStringLiteral("X")})));
    EXPECT_FALSE(a.Contains(VarArrayOf({1})));
}

TEST(ArrayIN, RemoveToggleAndChangedItemsKeepTheIndexRight)
{
    TArrayIN a;
    for (const char *v : {"a", "b", "c"})
        a.AddValue(QString::fromUtf8(v));
    a.RemoveValue(QStringLiteral("B"));
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(a.IndexOf(QStringLiteral("c")), 1);
    a.ToggleValue(QStringLiteral("a"));
    EXPECT_FALSE(a.Contains(QStringLiteral("a")));
    a.ToggleValue(QStringLiteral("a"));
    EXPECT_EQ(a.IndexOf(QStringLiteral("a")), 1);

    // Changing an item's value directly moves it in the index.
    a.GetItem(0)->SetValue(QStringLiteral("z"));
    EXPECT_FALSE(a.Contains(QStringLiteral("c")));
    EXPECT_TRUE(a.Contains(QStringLiteral("Z")));
    a.SetValue(0, 7);
    EXPECT_TRUE(a.Contains(QStringLiteral("7")));
    EXPECT_FALSE(a.Contains(QStringLiteral("z")));

    // Items that leave the collection leave the index too.
    delete a.GetItem(1);
    EXPECT_FALSE(a.Contains(QStringLiteral("a")));
    a.Clear();
    EXPECT_FALSE(a.Contains(7));
    EXPECT_NE(a.AddValue(7), nullptr);
}

TEST(ArrayIN, ItemConversionsAndCopies)
{
    TArrayIN a;
    TVarItem *item = a.AddItem();
    item->SetVarType(varInteger);
    item->SetValue(QStringLiteral("12"));
    EXPECT_EQ(item->Value().Type(), varInteger);
    EXPECT_TRUE(a.Contains(12));
    EXPECT_THROW(item->SetValue(QStringLiteral("x")), EVariantTypeCastError);
    EXPECT_TRUE(a.Contains(12));   // a failed conversion changes nothing
    EXPECT_THROW(item->SetValue(int64_t(5'000'000'000)), EVariantOverflowError);
    EXPECT_TRUE(a.Contains(12));
    item->SetValue(int64_t(2'000'000'000));
    EXPECT_EQ(item->Value(), Variant(2'000'000'000));
    item->SetValue(12);

    TVarItem *byte = a.AddValue(Variant::FromInteger(5, varByte));
    EXPECT_EQ(byte->Value().Type(), varInteger);
    EXPECT_EQ(byte->DisplayName(), QStringLiteral("Variant 1"));
    EXPECT_FALSE(a.AddItem()->IsPropertyStored("Value"));
    EXPECT_TRUE(byte->IsPropertyStored("Value"));

    TArrayIN copy;
    copy.Assign(&a);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_TRUE(copy.Contains(QStringLiteral("5")));
    EXPECT_EQ(copy.GetItem(0)->GetVarType(), int(varInteger));

    TArrayIN target;
    target.AddValue(5);
    TArrayIN::AddAllValues(&target, &a);
    EXPECT_EQ(target.Count(), 2);   // 5 was there; the empty item adds nothing
}

TEST(ArrayIN, TextsAndLiterals)
{
    TArrayIN a;
    EXPECT_EQ(a.GetText(), QString());
    a.AddValue(1);
    a.AddValue(QStringLiteral("x'y\\"));
    a.AddValue(1.5);
    EXPECT_EQ(a.GetText(), QStringLiteral("1, 'x\\'y\\\\', 1.5"));
    EXPECT_EQ(a.JoinLiterals(oaOR), QStringLiteral("1 OR 'x\\'y\\\\' OR 1.5"));

    TArrayIN t;
    t.AddValuesFromText(QStringLiteral("a\r\nb\nc\rd"), QStringLiteral("\r\n"));
    EXPECT_EQ(t.Count(), 4);
    t.AddValuesFromText(QStringLiteral("x;y;X;"), QStringLiteral(";"));
    EXPECT_EQ(t.Count(), 7);   // x, y and the empty text
    EXPECT_TRUE(t.Contains(QString()));
    TArrayIN::RemoveEmptyValues(&t);
    EXPECT_EQ(t.Count(), 6);
    EXPECT_FALSE(t.Contains(QString()));
}

TEST(ArrayIN, ConditionsInPages)
{
    TArrayIN a;
    int first = 0, last = 2;
    EXPECT_EQ(a.GetSQLCondition(QStringLiteral("f"), QStringLiteral("="), last, first, oaOR), QString());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);

    for (int i = 1; i <= 7; ++i)
        a.AddValue(i);
    EXPECT_EQ(a.GetSQLCondition(QStringLiteral("f"), QStringLiteral("="), last, first, oaOR),
              QStringLiteral("f=1 OR f=2 OR f=3"));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(a.GetSQLCondition(QStringLiteral("f"), QStringLiteral("="), last, first, oaOR),
              QStringLiteral("f=4 OR f=5 OR f=6"));
    EXPECT_EQ(a.GetSQLCondition(QStringLiteral("f"), QStringLiteral("="), last, first, oaOR), QStringLiteral("f=7"));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(a.GetSQLCondition(QStringLiteral("f"), QStringLiteral("="), last, first, oaOR), QString());
}

TEST(ArrayIN, ManyKeysWithoutALinearSearch)
{
    // A search through the items for every added key would take minutes of
    // CPU here; with the indexes it is well under a second. Thread CPU time,
    // so a busy machine does not count; the benchmark has the figures.
    auto cpuMs = [] {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
    };
    const double start = cpuMs();
    {
        TArrayIN a;
        for (int i = 0; i < 50000; ++i)
            a.AddValue(QStringLiteral("{%1-KEY}").arg(i, 8, 10, QLatin1Char('0')));
        for (int i = 0; i < 50000; i += 7)
            ASSERT_EQ(a.AddValue(QStringLiteral("{%1-key}").arg(i, 8, 10, QLatin1Char('0'))), nullptr);
        EXPECT_EQ(a.Count(), 50000);
        EXPECT_TRUE(a.Contains(QStringLiteral("{00049999-key}")));
    }
    EXPECT_LT(cpuMs() - start, 10000.0);
}
