#include "datasets/DataSetRoutines.h"
#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "stored/FieldPropsCollection.h"

#include <gtest/gtest.h>

namespace {

struct Goods {
    Goods()
    {
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
        ds.FieldDefs().Add(QStringLiteral("cena"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("ilosc"), ftInteger);
        CreatePersistentFields(&ds, true);
    }
    TField *field(const char *name) { return ds.FieldByName(QString::fromLatin1(name)); }
    TClientDataSet ds;
};

}   // namespace

TEST(FieldPropsCollection, LabelEscape)
{
    struct Case {
        const char *name, *label, *stored;
    } cases[] = {
        {"apostrophe before ó", "Ilo'ść na 'ósmym", "Ilo'ść na ósmym"},
        {"before Ó (another letter)", "'Ósmy", "'Ósmy"},
        {"two in a row", "''óó", "'óó"},
        {"none", "Cena", "Cena"},
    };
    TFieldPropsCollection props;
    TFieldPropsItem *item = props.NewItem();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        item->SetDisplayLabel(QString::fromUtf8(c.label));
        EXPECT_EQ(item->GetDisplayLabel(), QString::fromUtf8(c.stored));
        EXPECT_EQ(item->property("DisplayLabel").toString(), QString::fromUtf8(c.stored));
    }
    // Read from a field, too.
    Goods g;
    g.field("cena")->SetDisplayLabel(QStringLiteral("Cena 'ó"));
    item->ReadFromField(g.field("cena"));
    EXPECT_EQ(item->GetDisplayLabel(), QStringLiteral("Cena ó"));
}

TEST(FieldPropsCollection, ReadAndApplyFields)
{
    Goods g;
    g.field("cena")->SetDisplayLabel(QStringLiteral("Cena netto"));
    g.field("cena")->SetAlignment(taRightJustify);
    qobject_cast<TNumericField *>(g.field("cena"))->SetDisplayFormat(QStringLiteral("0.00"));
    g.field("ilosc")->SetTag(7);
    g.field("ilosc")->SetVisible(false);

    TFieldPropsCollection props;
    props.ReadFromDataSet(&g.ds);
    ASSERT_EQ(props.Count(), 3);
    const TFieldPropsItem *cena = props.FindField(QStringLiteral("CENA"));
    ASSERT_TRUE(cena);
    EXPECT_EQ(props.IndexOfField(QStringLiteral("cena")), 1);
    EXPECT_EQ(cena->GetFieldIndex(), 1);
    EXPECT_EQ(cena->GetDisplayLabel(), QStringLiteral("Cena netto"));
    EXPECT_EQ(cena->DisplayFormat, QStringLiteral("0.00"));
    EXPECT_EQ(cena->Alignment, TFieldEnums::taRightJustify);
    EXPECT_TRUE(cena->IsNumeric);
    EXPECT_FALSE(props.FindField(QStringLiteral("nazwa"))->IsNumeric);
    EXPECT_EQ(props.FindField(QStringLiteral("ilosc"))->Tag, 7);
    EXPECT_FALSE(props.FindField(QStringLiteral("ilosc"))->Visible);

    // Applied to a dataset in which a field is missing: the others change,
    // the order follows the items.
    TClientDataSet other;
    other.FieldDefs().Add(QStringLiteral("ilosc"), ftInteger);
    other.FieldDefs().Add(QStringLiteral("cena"), ftFloat);
    CreatePersistentFields(&other, true);
    props.ApplyToDataSet(&other);
    EXPECT_EQ(other.FieldByName(QStringLiteral("cena"))->DisplayLabel(), QStringLiteral("Cena netto"));
    EXPECT_FALSE(other.FieldByName(QStringLiteral("ilosc"))->Visible());
    EXPECT_EQ(other.FieldByName(QStringLiteral("ilosc"))->Tag(), 7);
    EXPECT_EQ(other.FieldByName(QStringLiteral("cena"))->Index(), 1);
    EXPECT_FALSE(other.ControlsDisabled());
}

TEST(FieldPropsCollection, IndexesAndAssign)
{
    TFieldPropsCollection props;
    TFieldPropsItem *a = props.NewItem();
    TFieldPropsItem *b = props.NewItem();
    a->FieldName = QStringLiteral("a");
    b->FieldName = QStringLiteral("b");
    a->SetFieldIndex(1);   // within the collection: moved
    EXPECT_EQ(props.GetItem(1), a);
    b->SetFieldIndex(9);   // outside: kept as a number only
    EXPECT_EQ(b->GetFieldIndex(), 9);
    EXPECT_EQ(props.GetItem(0), b);

    a->Tag = 3;
    a->SetDisplayLabel(QStringLiteral("Pierwsze"));
    a->Visible = false;
    b->Tag = 5;
    b->Assign(a);
    EXPECT_EQ(b->FieldName, QStringLiteral("a"));
    EXPECT_EQ(b->GetDisplayLabel(), QStringLiteral("Pierwsze"));
    EXPECT_FALSE(b->Visible);
    EXPECT_EQ(b->Tag, 5);   // the tag stays

    TAggFieldPropsCollection aggs;
    auto *s = static_cast<TAggFieldPropsItem *>(aggs.NewItem());
    EXPECT_TRUE(s->AggActive);
    s->AggExpression = QStringLiteral("SUM(cena)");
    s->LinkedFieldName = QStringLiteral("cena");
    s->Tag = 2;
    auto *t = static_cast<TAggFieldPropsItem *>(aggs.NewItem());
    t->Assign(s);
    EXPECT_EQ(t->AggExpression, QStringLiteral("SUM(cena)"));
    EXPECT_EQ(t->LinkedFieldName, QStringLiteral("cena"));
    EXPECT_EQ(t->Tag, 0);
}

TEST(FieldPropsCollection, AggregatesFindTheirLinkedFields)
{
    Goods g;
    TAggFieldPropsCollection aggs;
    auto *sum = static_cast<TAggFieldPropsItem *>(aggs.NewItem());
    sum->FieldName = QStringLiteral("suma_cen");
    sum->SetDisplayLabel(QStringLiteral("Suma"));
    sum->AggExpression = QStringLiteral("SUM(cena)");
    sum->LinkedFieldName = QStringLiteral("cena");
    aggs.NewItem();   // no field name: no aggregate
    aggs.CreateAggregates(&g.ds);
    auto *agg = qobject_cast<TAggregateField *>(g.ds.FindField(QStringLiteral("suma_cen")));
    ASSERT_TRUE(agg);
    EXPECT_TRUE(agg->Active());
    EXPECT_EQ(agg->Expression(), QStringLiteral("SUM(cena)"));
    EXPECT_EQ(agg->DisplayLabel(), QStringLiteral("Suma"));

    // Read back: the linked field comes again through the aggregate's tag.
    aggs.ReadFromDataSet(&g.ds);
    ASSERT_EQ(aggs.Count(), 1);
    EXPECT_EQ(aggs.GetItem(0)->LinkedFieldName, QStringLiteral("cena"));
    EXPECT_EQ(aggs.GetItem(0)->AggExpression, QStringLiteral("SUM(cena)"));

    // Applying switches the aggregate only when the collection says so.
    aggs.GetItem(0)->AggActive = false;
    aggs.GetItem(0)->AggExpression = QStringLiteral("MAX(cena)");
    aggs.ApplyToDataSet(&g.ds);
    EXPECT_EQ(agg->Expression(), QStringLiteral("MAX(cena)"));
    EXPECT_TRUE(agg->Active());
    aggs.ApplyAggActive = true;
    aggs.ApplyToDataSet(&g.ds);
    EXPECT_FALSE(agg->Active());
}
