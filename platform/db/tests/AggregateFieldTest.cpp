/*
 * Checks that an aggregate over a client dataset follows the visible rows and that its two ways of
 * computing agree. The first two tests take a TAggregateField on a small fixture through
 * filtering, editing, deactivation and closing, so later expectations build on earlier steps. The
 * last one bypasses the field and asks the dataset for each aggregate twice, in a form the typed
 * read takes and in one it declines.
 */
#include "db/AggregateField.h"
#include "db/Expression.h"
#include "db/ClientDataSet.h"
#include "core/FormatFloat.h"

#include <gtest/gtest.h>

namespace {

// Amounts 1200.5, 300.25 and Null: the Null row adds nothing to the sum (1500.75) but is still a
// record for Count(*).
struct Invoices {
    TClientDataSet ds;
    TAggregateField *sum = new TAggregateField;
    Invoices()
    {
        ds.FieldDefs().Add(QStringLiteral("nr"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("kwota"), ftFloat);
        for (int i = 0; i < ds.FieldDefs().Count(); ++i)
            ds.FieldDefs()[i].CreateField(&ds);
        sum->SetFieldName(QStringLiteral("SUMkwota"));
        sum->SetExpression(QStringLiteral("Sum(kwota)"));
        sum->SetDisplayFormat(QStringLiteral("###,##0.00"));
        sum->SetActive(true);
        sum->SetDataSet(&ds);
        ds.CreateDataSet();
        ds.AppendRecord({1, 1200.5});
        ds.AppendRecord({2, 300.25});
        ds.AppendRecord({3, Variant::Null()});
        ds.First();
    }
};

TEST(AggregateField, ValueFollowsTheVisibleRecords)
{
    Invoices inv;
    EXPECT_DOUBLE_EQ(inv.sum->AsFloat(), 1500.75);
    // The expected text comes from FormatFloat itself, so this checks that the field applies its
    // display format, not how the formatter writes numbers.
    EXPECT_EQ(inv.sum->DisplayText(), FormatFloat(QStringLiteral("###,##0.00"), 1500.75));

    // Leaves records 2 and 3, that is 300.25 and a Null.
    inv.ds.SetFilter(QStringLiteral("nr > 1"));
    inv.ds.SetFiltered(true);
    EXPECT_DOUBLE_EQ(inv.sum->AsFloat(), 300.25);
    inv.ds.SetFiltered(false);

    // The last record is the one with the Null amount, so posting 99 gives 1500.75 + 99 = 1599.75
    // and deleting it returns to 1500.75.
    inv.ds.Last();
    inv.ds.Edit();
    inv.ds.FieldByName(QStringLiteral("kwota"))->SetAsFloat(99.0);
    EXPECT_DOUBLE_EQ(inv.sum->AsFloat(), 1500.75);   // not posted yet
    inv.ds.Post();
    EXPECT_DOUBLE_EQ(inv.sum->AsFloat(), 1599.75);
    inv.ds.Delete();
    EXPECT_DOUBLE_EQ(inv.sum->AsFloat(), 1500.75);

    inv.sum->SetExpression(QStringLiteral("Count(*)"));
    EXPECT_EQ(inv.sum->AsInteger(), 2);
}

TEST(AggregateField, NullWhenItCannotBeWorkedOut)
{
    Invoices inv;
    inv.sum->SetExpression(QStringLiteral("Sum(brak)"));   // no such field
    EXPECT_TRUE(inv.sum->IsNull());
    EXPECT_EQ(inv.sum->DisplayText(), QString());
    inv.sum->SetExpression(QStringLiteral("Sum(kwota"));   // does not parse
    EXPECT_TRUE(inv.sum->IsNull());
    // A valid expression again, so that the inactive state alone explains the Null below.
    inv.sum->SetExpression(QStringLiteral("Sum(kwota)"));
    inv.sum->SetActive(false);
    EXPECT_TRUE(inv.sum->IsNull());
    inv.sum->SetActive(true);
    inv.ds.Close();
    EXPECT_TRUE(inv.sum->IsNull());
}

// The typed read of one number field's aggregate gives what the evaluation
// row by row gives ("F((f))", which only the evaluation takes): the same
// kind of result and the same value, for integers, large integers (their
// sum past 64 bits becomes a float), floats and amounts, with Null rows,
// under a filter and with none, over no rows at all.
TEST(AggregateField, TypedReadEqualsTheEvaluation)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("i"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("l"), ftLargeint);
    ds.FieldDefs().Add(QStringLiteral("d"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("c"), ftBCD, 2);
    ds.CreateDataSet();
    for (int r = 0; r < 500; ++r) {
        // Rows 3, 10, 17 and so on are Null in i and d; l and c have no Nulls, so both loops of
        // the typed fold are covered.
        const bool nulls = r % 7 == 3;
        // i stays within -1000 to 1000. In l every fifth row is a third of the 64-bit maximum, so
        // the running sum overflows at the fourth of them, row 15.
        ds.AppendRecord({nulls ? Variant::Null() : Variant((r * 7919) % 2001 - 1000),
                         Variant(r % 5 == 0 ? int64_t(INT64_MAX / 3) : int64_t(r) * -1000003),
                         nulls ? Variant::Null() : Variant((r % 97) * 0.1 - 4.85),
                         Variant(Currency::FromRaw(int64_t(r % 13) * 12345 - 50000))});
    }
    auto same = [&](const QString &at) {
        for (const char *f : {"SUM", "AVG", "COUNT", "MIN", "MAX"})
            for (const char *c : {"i", "l", "d", "c", "I"}) {
                TExpression typed = TExpression::Parse(QStringLiteral("%1(%2)").arg(QLatin1String(f), QLatin1String(c)),
                                                       TExprUse::Aggregate);
                // The inner brackets do not match the pattern in TypedViewAggregate, which then
                // returns nothing.
                TExpression walked = TExpression::Parse(
                    QStringLiteral("%1((%2))").arg(QLatin1String(f), QLatin1String(c)), TExprUse::Aggregate);
                const Variant a = ds.AggregateValue(typed), b = ds.AggregateValue(walked);
                // Types are compared too, since a whole result is an int when it fits 32 bits and
                // an int64_t otherwise.
                ASSERT_EQ(a.Type(), b.Type()) << at.toStdString() << " " << f << "(" << c << ")";
                ASSERT_EQ(a.HasValue(), b.HasValue()) << at.toStdString() << " " << f << "(" << c << ")";
                if (a.HasValue()) {
                    ASSERT_EQ(a.ToString(), b.ToString()) << at.toStdString() << " " << f << "(" << c << ")";
                }
                // Exact equality on purpose: text could hide a difference in the last digits,
                // which adding the floats in another order would cause.
                if (a.Type() == varDouble) {
                    ASSERT_EQ(a.ToDouble(), b.ToDouble()) << at.toStdString() << " " << f << "(" << c << ")";
                }
            }
        TExpression all = TExpression::Parse(QStringLiteral("count(*)"), TExprUse::Aggregate);
        ASSERT_EQ(ds.AggregateValue(all).ToInt64(), ds.RecordCount()) << at.toStdString();
    };
    same(QStringLiteral("all rows"));
    // Keeps the Null rows of i in the view, so skipping them is tested under a filter as well.
    ds.SetFilter(QStringLiteral("i > 100 or i is null"));
    ds.SetFiltered(true);
    same(QStringLiteral("filtered"));
    ds.SetFilter(QStringLiteral("i > 5000"));
    // No i exceeds 1000, so the view is empty: COUNT must give 0 and the other functions Null.
    ASSERT_EQ(ds.RecordCount(), 0);
    same(QStringLiteral("no rows"));
}

}   // namespace
