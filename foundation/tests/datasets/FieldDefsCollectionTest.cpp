/*
 * Exercises a collection of column definitions without a server: it is adjusted to raw columns
 * before a dataset opens, read from fields, applied back to them, stored as text and loaded again,
 * and used to create aggregate fields. A definition meets its column or field by name. Settings
 * travel both ways, so some tests change a definition after reading it, to show which side a value
 * came from. The last test puts a field and a definition behind one set of accessors.
 */
#include "datasets/FieldDefsCollection.h"
#include "datasets/FieldDefsConteners.h"
#include "datasets/JFields.h"

#include "db/AggregateField.h"
#include "db/ClientDataSet.h"

#include "tests/datasets/FieldSamples.h"

#include <gtest/gtest.h>

namespace {

// The item stays in the collection, and the pointer is for further settings. A size of 0 means
// that none is set, so the definition keeps the one it has.
TFieldDefsItem *addDef(TFieldDefsCollection &defs, const QString &name, int size = 0)
{
    TFieldDefsItem *d = defs.Add();
    d->SetFieldName(name);
    if (size)
        d->SetSize(size);
    return d;
}

}   // namespace

TEST(FieldDefsCollection, AdjustingColumnsBeforeTheDatasetOpens)
{
    TFieldDefsCollection defs;
    addDef(defs, "A", 40);
    addDef(defs, "B", 5);
    TFieldDefs columns;
    columns.Add("A", ftString, 10);
    columns.Add("B", ftString, 10);
    columns.Add("C", ftInteger);

    defs.AdjustFieldDefs(columns);
    // The larger size wins: max(40, 10) = 40 for A and max(5, 10) = 10 for B. C has no definition,
    // so it is hidden. In turn the definition of A learns its column's type.
    EXPECT_EQ(columns[0].Size(), 40);   // widened
    EXPECT_EQ(columns[1].Size(), 10);   // never narrowed
    EXPECT_FALSE(columns[0].Attributes() & faHiddenCol);
    EXPECT_TRUE(columns[2].Attributes() & faHiddenCol);
    EXPECT_EQ(defs.FindItem("a")->DataType(), ftString);

    // "*" keeps every column.
    columns[2].SetAttributes(0);
    // The hidden flag of the first pass was cleared by hand just above, so its absence afterwards
    // means that the second pass did not set it again.
    addDef(defs, "*");
    defs.AdjustFieldDefs(columns);
    EXPECT_FALSE(columns[2].Attributes() & faHiddenCol);

    // Nothing at all without definitions.
    TFieldDefsCollection empty;
    TFieldDefs others;
    others.Add("X", ftString, 3);
    empty.AdjustFieldDefs(others);
    // Under the rule for C above, this column would be hidden for want of a definition; an empty
    // collection is the exception.
    EXPECT_EQ(others[0].Attributes(), 0);
}

TEST(FieldDefsCollection, NamesTypesAndLabels)
{
    TFieldDefsCollection defs;
    TFieldDefsItem *guid = addDef(defs, "GUID");
    EXPECT_EQ(defs.FindItem("guid"), guid);
    EXPECT_EQ(defs.FindItem(""), nullptr);
    EXPECT_EQ(defs.IndexOfName("nope"), -1);

    TFieldDefsItem *other = addDef(defs, "KWOTA");
    try {
        // Setting the display name renames the definition, so it must differ from the other
        // definitions' names, case aside. Its own name in a new spelling is no clash and is taken
        // over.
        other->SetDisplayName("Guid");
        FAIL() << "a second definition of one name";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A component named Guid already exists"));
    }
    other->SetDisplayName("kwota");   // its own name in another case
    EXPECT_EQ(other->FieldName(), QStringLiteral("kwota"));

    struct Case {
        const char *name;
        TFieldType type;
        QString before, after;
    } cases[] = {
        {"date with a format", ftDate, QStringLiteral("dd.mm.yy"), QStringLiteral("YYYY-MM-DD")},
        {"date without one", ftDateTime, QString(), QString()},
        {"float without one", ftFloat, QString(), QStringLiteral("###,##0.00;-###,##0.00;\"\"")},
        {"float keeps its own", ftCurrency, QStringLiteral("0.0"), QStringLiteral("0.0")},
        {"time keeps its own", ftTime, QStringLiteral("hh:nn"), QStringLiteral("hh:nn")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFieldDefsItem *d = defs.Add();
        // The format goes in before the type, because setting the type is what adjusts it. A date
        // swaps a given format for YYYY-MM-DD but leaves an empty one empty; a float fills in an
        // empty one and keeps a given one.
        d->SetDisplayFormat(c.before);
        d->SetDataType(c.type);
        EXPECT_EQ(d->DisplayFormat(), c.after);
    }
    TFieldDefsItem *text = defs.Add();
    text->SetDataType(ftString);
    EXPECT_EQ(text->Size(), 20);

    text->SetDisplayLabel(QStringLiteral("Kw'ota"));
    EXPECT_EQ(text->DisplayLabel(), QStringLiteral("Kw'ota"));
    // The apostrophe stays in Kw'ota and goes here, so the setter does not strip apostrophes in
    // general.
    text->SetDisplayLabel(QStringLiteral("Kwota w'ó"));
    EXPECT_EQ(text->DisplayLabel(), QStringLiteral("Kwota wó"));
}

TEST(FieldDefsCollection, RestoreComparesVersionsAsNumbers)
{
    TFieldDefsCollection own, defaults;
    TFieldDefsItem *a = addDef(own, "A");
    TFieldDefsItem *b = addDef(own, "B");
    // Compared as texts, "10" would come before "3" and B would be overwritten; as a number it is
    // newer, and B keeps its width.
    a->SetVersion("2");
    b->SetVersion("10");
    a->SetDisplayWidth(5);
    b->SetDisplayWidth(5);
    // The defaults are added B first, so A's default has index 1, the position expected for A
    // further down.
    for (const char *name : {"B", "A"}) {
        TFieldDefsItem *d = addDef(defaults, name);
        d->SetVersion("3");
        d->SetDisplayWidth(30);
        d->SetDisplayLabel("Etykieta");
        d->SetVisible(false);
    }
    own.RestoreFrom(defaults, 5);
    EXPECT_EQ(a->DisplayWidth(), 30);   // "2" is older than "3"
    EXPECT_EQ(b->DisplayWidth(), 5);    // "10" is newer than "3"
    EXPECT_TRUE(a->Visible());          // mode 5: the width only

    // The calls build on each other: mode 5 took the width alone, mode 1 adds visibility and
    // position but leaves the label empty, and mode 2 brings the label.
    own.RestoreFrom(defaults, 1);
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(a->FieldIndex(), 1);   // the default's position
    EXPECT_EQ(a->DisplayLabel(), QString());
    own.RestoreFrom(defaults, 2);
    EXPECT_EQ(a->DisplayLabel(), QStringLiteral("Etykieta"));

    // Compared part by part: 9 is less than 10, although "9" sorts after "10" as text. A missing
    // part counts as 0, so 6 equals 6.0. Parts that are no numbers still have an order, b after a.
    EXPECT_LT(CompareVersionTexts("6.9", "6.10"), 0);
    EXPECT_EQ(CompareVersionTexts("6.0", "6"), 0);
    EXPECT_GT(CompareVersionTexts("b", "a"), 0);
}

TEST(FieldDefsCollection, AggregateFieldsForFooters)
{
    TClientDataSet ds;
    ds.SetName("Poz");
    // The fields are laid out to bring up each way of naming: SUM plus the name is tried first,
    // then an underscore plus the name. An aggregate field already there is removed and frees its
    // name, while a float field of that name blocks it.
    AddTestField<TFloatField>(ds, "X");
    AddTestField<TFloatField>(ds, "Y");
    AddTestField<TFloatField>(ds, "Z");
    AddTestField<TAggregateField>(ds, "SUMX");
    AddTestField<TFloatField>(ds, "_X");
    AddTestField<TFloatField>(ds, "SUMY");

    TFieldDefsCollection defs;
    for (const char *name : {"X", "Y", "Z", "W"}) {
        TFieldDefsItem *d = addDef(defs, name);
        d->SummaryOptions()->SetAggActive(true);
        d->SummaryOptions()->SetFooterKind(jskSum);
        d->SetDisplayFormat("0.00");
    }
    defs.FindItem("Z")->SummaryOptions()->SetFooterKind(jskAverage);
    // The footer's own format goes before the definition's 0.00, which is used where no footer
    // format is set, as for X.
    defs.FindItem("Z")->SummaryOptions()->SetFooterFormat("0.0");
    defs.FindItem("W")->SummaryOptions()->SetFooterKind(jskNone);

    defs.CreateAggregateFields(&ds);
    // The old aggregate SUMX went; X has a "_X" field already, so X gets SUMX.
    auto *sumX = qobject_cast<TAggregateField *>(ds.FindField("SUMX"));
    ASSERT_NE(sumX, nullptr);
    EXPECT_EQ(sumX->Expression(), QStringLiteral("SUM(X)"));
    EXPECT_TRUE(sumX->Active());
    EXPECT_EQ(sumX->DisplayFormat(), QStringLiteral("0.00"));
    // Y: SUMY is taken, so "_Y".
    auto *y = qobject_cast<TAggregateField *>(ds.FindField("_Y"));
    ASSERT_NE(y, nullptr);
    auto *z = qobject_cast<TAggregateField *>(ds.FindField("SUMZ"));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Expression(), QStringLiteral("AVG(Z)"));
    EXPECT_EQ(z->DisplayFormat(), QStringLiteral("0.0"));
    EXPECT_EQ(ds.FindField("SUMW"), nullptr);   // no expression

    // Both names taken: nothing for that definition.
    TClientDataSet full;
    AddTestField<TFloatField>(full, "X");
    AddTestField<TFloatField>(full, "SUMX");
    AddTestField<TFloatField>(full, "_X");
    TFieldDefsCollection one;
    addDef(one, "X")->SummaryOptions()->SetAggActive(true);
    // With an expression given, the definition lacks nothing but a free name. SUMX is a float
    // field here, not an aggregate, so it is not cleared away.
    one.FindItem("X")->SummaryOptions()->SetAggExpression("MAX(X)");
    one.CreateAggregateFields(&full);
    EXPECT_EQ(full.FieldCount(), 3);
}

TEST(FieldDefsCollection, ReadFromAndApplyToFields)
{
    TClientDataSet ds;
    auto *kwota = AddTestField<TJFloatField>(ds, "KWOTA");
    kwota->SetDisplayLabel("Kwota");
    kwota->SetDisplayFormat("0.00");
    kwota->SetDisplayWidth(12);
    kwota->GetTimeOptions()->SetTimeFormat("TH");
    kwota->GetTimeOptions()->SetIncludeDays(true);
    // The field's time mode is read as the Active flag of the definition's time options, and goes
    // back to the new field as time mode below.
    kwota->SetTimeMode(true);
    auto *nazwa = AddTestField<TJStringField>(ds, "NAZWA");
    nazwa->SetVisible(false);
    nazwa->GetExtOptions()->SetSorting(false);

    TFieldDefsCollection defs;
    defs.ReadFromDataSet(&ds, true);
    ASSERT_EQ(defs.Count(), 2);
    TFieldDefsItem *k = defs.FindItem("KWOTA");
    EXPECT_EQ(k->DataType(), ftFloat);
    EXPECT_EQ(k->DisplayLabel(), QStringLiteral("Kwota"));
    EXPECT_EQ(k->DisplayFormat(), QStringLiteral("0.00"));
    EXPECT_EQ(k->DisplayWidth(), 12);
    EXPECT_TRUE(k->TimeOptions()->Active());
    EXPECT_TRUE(k->TimeOptions()->IncludeDays());
    EXPECT_FALSE(defs.FindItem("NAZWA")->Visible());
    EXPECT_FALSE(defs.FindItem("NAZWA")->ExtOptions()->Sorting());

    // Settings go back to fresh fields; a definition without a field is marked.
    TClientDataSet other;
    // Added in the opposite order to the definitions, so the position checks show that applying
    // moves the fields.
    auto *n2 = AddTestField<TJStringField>(other, "NAZWA");
    auto *k2 = AddTestField<TJFloatField>(other, "KWOTA");
    addDef(defs, "BRAK");
    // Differs from the 12 read earlier, so a 7 on the new field must come from the definition.
    k->SetDisplayWidth(7);
    defs.ApplyToDataSet(&other);
    EXPECT_EQ(other.Fields()[0], k2);   // the definitions' order
    EXPECT_EQ(other.Fields()[1], n2);
    EXPECT_EQ(k2->DisplayLabel(), QStringLiteral("Kwota"));
    EXPECT_EQ(k2->DisplayWidth(), 7);
    EXPECT_EQ(k2->DisplayFormat(), QStringLiteral("0.00"));
    EXPECT_TRUE(k2->TimeMode());
    EXPECT_FALSE(n2->Visible());
    EXPECT_FALSE(n2->GetExtOptions()->Sorting());
    EXPECT_EQ(k->NoExists(), 0);
    EXPECT_EQ(defs.FindItem("BRAK")->NoExists(), 1);

    // Persistent fields: a missing definition is made from its field and
    // changes nothing; the definitions there keep their settings.
    auto *opis = AddTestField<TStringField>(other, "OPIS");
    opis->SetDisplayWidth(33);
    k->SetDisplayWidth(9);
    defs.ApplyToFields(other.Fields(), true);
    EXPECT_EQ(opis->DisplayWidth(), 33);
    EXPECT_EQ(defs.FindItem("OPIS")->DisplayWidth(), 33);
    EXPECT_EQ(k2->DisplayWidth(), 9);
    // KWOTA, NAZWA and BRAK, plus OPIS made from its field. The definition without a field is
    // kept, not dropped.
    EXPECT_EQ(defs.Count(), 4);
}

TEST(FieldDefsCollection, StoredFormReadsBack)
{
    TFieldDefsConteners saved;
    saved.SetName("Kolumny");
    saved.SetTag(3);
    TFieldDefsItem *d = saved.FieldDefs()->Add();
    // The type also brings the default number format, which is not assigned here but is expected
    // after reading back.
    d->SetDataType(ftFloat);
    d->SetFieldName("KWOTA");
    d->SetDisplayLabel("Kwota zł");
    d->SetAlignment(taCenter);
    // Flags are bits, so the stored list has its own order, pfInWhere before pfInKey, however they
    // were combined.
    d->SetProviderFlags(pfInKey | pfInWhere);
    d->SetVersion("10");
    d->ExtOptions()->SetNeverVisible(true);
    d->EditorOptions()->SetEditorProps(epCalcEdit);
    d->EditorOptions()->SetInitProps({QStringLiteral("Precision=2,5")});
    d->SummaryOptions()->SetFooterKind(jskMax);
    d->TimeOptions()->SetIncludeDays(true);
    d->NumericCalculator()->SetMultiplyFormat(mfWeight);
    d->NumericCalculator()->SetDefaultCalcOutUnit("t");
    saved.FieldDefs()->Add()->SetFieldName("NAZWA");
    EXPECT_EQ(saved.GetStoreKind(), 10);

    const QString text = saved.GetPropsText();
    EXPECT_TRUE(text.contains(QStringLiteral("DataType = ftFloat"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ProviderFlags = [pfInWhere, pfInKey]"))) << text.toStdString();

    TFieldDefsConteners read;
    read.SetName("Kolumny");
    read.SetPropsText(text);
    EXPECT_EQ(read.Tag(), 3);
    ASSERT_EQ(read.FieldDefs()->Count(), 2);
    const TFieldDefsItem *r = read.FieldDefs()->GetItem(0);
    EXPECT_EQ(r->FieldName(), QStringLiteral("KWOTA"));
    EXPECT_EQ(r->DataType(), ftFloat);
    EXPECT_EQ(r->DisplayFormat(), QStringLiteral("###,##0.00;-###,##0.00;\"\""));
    EXPECT_EQ(r->DisplayLabel(), QStringLiteral("Kwota zł"));
    EXPECT_EQ(r->Alignment(), taCenter);
    EXPECT_EQ(r->ProviderFlags(), TProviderFlags(pfInKey | pfInWhere));
    EXPECT_EQ(r->Version(), QStringLiteral("10"));
    EXPECT_TRUE(r->ExtOptions()->NeverVisible());
    EXPECT_EQ(r->EditorOptions()->EditorProps(), epCalcEdit);
    // The entry was stored as Precision=2,5 with a decimal comma, and the lookup ignores the case
    // of its name. The 0 is the fallback, so 2.5 means the entry was found and parsed.
    EXPECT_DOUBLE_EQ(r->EditorOptions()->GetInitPropFloat("precision", 0), 2.5);
    EXPECT_EQ(r->SummaryOptions()->FooterKind(), jskMax);
    EXPECT_TRUE(r->TimeOptions()->IncludeDays());
    EXPECT_EQ(r->NumericCalculator()->MultiplyFormat(), mfWeight);
    EXPECT_EQ(r->NumericCalculator()->DefaultCalcOutUnit(), QStringLiteral("t"));
    EXPECT_EQ(read.FieldDefs()->GetItem(1)->FieldName(), QStringLiteral("NAZWA"));
}

TEST(FieldDefsCollection, PropsProviderPrefersTheField)
{
    TFieldDefsCollection defs;
    TFieldDefsItem *d = addDef(defs, "KWOTA");
    d->SetDescr("Kwota brutto");
    d->SetDisplayFormat("0.0");
    IFieldProps *props = d->FieldProps();
    EXPECT_EQ(props->GetFieldName(), QStringLiteral("KWOTA"));
    props->SetDisplayWidth(14);
    EXPECT_EQ(d->DisplayWidth(), 14);

    TFloatField field;
    field.SetFieldName("KWOTA_F");
    field.SetDisplayFormat("0.000");
    TStringField text;
    // The field answers first, and the definition fills in what the field cannot give. A write
    // goes to the attached field: read-only set below leaves the definition as it was. The
    // extended options come from the definition even with this field attached.
    TFieldPropsProvider provider;
    provider.SetDefinition(d);
    provider.SetField(&field);
    EXPECT_EQ(provider.GetFieldName(), QStringLiteral("KWOTA_F"));
    EXPECT_EQ(provider.GetDisplayFormat(), QStringLiteral("0.000"));
    EXPECT_EQ(provider.GetDescr(), QStringLiteral("Kwota brutto"));   // fields have none
    EXPECT_EQ(provider.NoExists(), 0);
    provider.SetReadOnly(true);
    EXPECT_TRUE(field.ReadOnly());
    EXPECT_FALSE(d->ReadOnly());
    EXPECT_EQ(provider.GetExtOptions(), d->ExtOptions());

    provider.SetField(&text);   // a text field has no display format
    EXPECT_EQ(provider.GetDisplayFormat(), QStringLiteral("0.0"));

    // With neither field nor definition the accessors give neutral values, and the options pointer
    // is null, so a caller must test it before use.
    TFieldPropsProvider none;
    EXPECT_EQ(none.GetFieldName(), QString());
    EXPECT_FALSE(none.GetVisible());
    EXPECT_EQ(none.GetExtOptions(), nullptr);
}
