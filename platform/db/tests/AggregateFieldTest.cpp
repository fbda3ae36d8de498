#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "core/FormatFloat.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(inv.sum->DisplayText(), FormatFloat(QStringLiteral("###,##0.00"), 1500.75));

    inv.ds.SetFilter(QStringLiteral("nr > 1"));
    inv.ds.SetFiltered(true);
    EXPECT_DOUBLE_EQ(inv.sum->AsFloat(), 300.25);
    inv.ds.SetFiltered(false);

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
    inv.sum->SetExpression(QStringLiteral("Sum(kwota)"));
    inv.sum->SetActive(false);
    EXPECT_TRUE(inv.sum->IsNull());
    inv.sum->SetActive(true);
    inv.ds.Close();
    EXPECT_TRUE(inv.sum->IsNull());
}

}   // namespace
