/*
 * Checks the helpers that build number formats for fields, create and link dataset fields, and
 * turn values into text. The first two tests work on free-standing fields; the other two use a
 * TClientDataSet whose fields are attached by AddTestField while it is closed. The last test then
 * opens the set and edits one record, so its assertions depend on the edits before them.
 */
#include "datasets/FieldFormats.h"
#include "datasets/JFields.h"

#include "db/AggregateField.h"
#include "db/ClientDataSet.h"

#include "tests/datasets/FieldSamples.h"

#include <gtest/gtest.h>

TEST(FieldFormats, DecimalsGiveDisplayAndEditFormats)
{
    // The decimals become fixed zeros, and optional # places fill up to four, or up to eight with
    // extra: 2 gives 0.00## or 0.00######. A value of -1 leaves out the fraction altogether.
    struct Case {
        int decimals;
        bool extra;
        QString display, edit;
    } cases[] = {
        {0, false, QStringLiteral("###,###,##0.####"), QStringLiteral("0.####")},
        {2, false, QStringLiteral("###,###,##0.00##"), QStringLiteral("0.00##")},
        {4, false, QStringLiteral("###,###,##0.0000"), QStringLiteral("0.0000")},
        {2, true, QStringLiteral("###,###,##0.00######"), QStringLiteral("0.00######")},
        {-1, false, QStringLiteral("###,###,##0"), QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.decimals);
        TJFloatField f;
        SetFieldDecimals(&f, c.decimals, c.extra);
        EXPECT_EQ(f.DisplayFormat(), c.display);
        EXPECT_EQ(f.EditFormat(), c.edit);
        // The rounding position is the negated number of decimals, so 2 gives -2 and -1 gives 1.
        EXPECT_EQ(f.RoundDigits(), -c.decimals);
    }
    TFloatField plain;
    SetFieldDecimals(&plain, 3);
    EXPECT_EQ(plain.DisplayFormat(), QStringLiteral("###,###,##0.000#"));
}

TEST(FieldFormats, DisplaySections)
{
    QString p, n, z;
    // With the last argument true, missing sections are derived from the positive one: the
    // negative gets a minus in front and the zero section repeats it.
    SplitDisplayFormat(QStringLiteral("#,##0.00"), p, n, z, true);
    EXPECT_EQ(QStringList({p, n, z}), QStringList({"#,##0.00", "-#,##0.00", "#,##0.00"}));
    // A semicolon inside quotes does not end a section, and whatever follows the third section is
    // dropped.
    SplitDisplayFormat(QStringLiteral("0.0;(0.0);'zero; none';extra"), p, n, z, false);
    EXPECT_EQ(QStringList({p, n, z}), QStringList({"0.0", "(0.0)", "'zero; none'"}));
    // An empty format is first replaced by the default with two decimals, then the other sections
    // are derived from that.
    SplitDisplayFormat(QString(), p, n, z, true);
    EXPECT_EQ(QStringList({p, n, z}), QStringList({"###,###,##0.00", "-###,###,##0.00", "###,###,##0.00"}));

    TFloatField f;
    // The empty positive section is built from the 2 decimals, while the given negative and zero
    // sections are kept as written.
    SetFloatFieldFormat(&f, 2, QString(), QStringLiteral("(0.00)"), QStringLiteral("\"-\""));
    EXPECT_EQ(f.DisplayFormat(), QStringLiteral("###,###,##0.00##;(0.00);\"-\""));
    SetFieldFormat(&f, 0, QStringLiteral("Ilość"), QString(), QString(), QString());
    EXPECT_EQ(f.DisplayLabel(), QStringLiteral("Ilość"));
    EXPECT_EQ(f.DisplayFormat(), QStringLiteral("###,###,##0.####;-###,###,##0.####;###,###,##0.####"));
}

TEST(FieldFormats, EnsuringAndLinkingFields)
{
    TClientDataSet ds;
    ds.SetName("Dok");
    auto *ilosc = AddTestField<TIntegerField>(ds, "ILOSC");
    // The lookup ignores case and finds ILOSC, but that is an integer field, so the result is null
    // and no second field is added.
    EXPECT_EQ(EnsureFloatField(&ds, fkData, "ilosc", "0", "0", "Ilość"), nullptr);
    EXPECT_EQ(ds.FieldCount(), 1);
    TFloatField *kwota = EnsureFloatFieldFormatted(&ds, fkCalculated, "KWOTA", "#,##0.00 zł", "Kwota");
    ASSERT_NE(kwota, nullptr);
    // The edit format comes from the display format without the grouping comma and the currency
    // letters; the space before them stays.
    EXPECT_EQ(kwota->EditFormat(), QStringLiteral("###0.00 "));
    EXPECT_EQ(kwota->FieldKind(), fkCalculated);
    EXPECT_EQ(kwota->Name(), QStringLiteral("DokKWOTA"));
    EXPECT_EQ(EnsureFloatField(&ds, fkData, "KWOTA", "", "", ""), kwota);
    // Unlike EnsureFloatField, which hands back the existing field, this refuses a name already
    // taken.
    EXPECT_EQ(AddDataSetField(
                  &ds, [](TComponent *o) -> TField * { return new TFloatField(o); }, "KWOTA", ""),
              nullptr);

    auto *suma = new TAggregateField(&ds);
    suma->SetFieldName("SUMKWOTA");
    suma->SetDataSet(&ds);
    TAggLinkFieldList links;
    links.AddLink(kwota, ilosc);
    links.AddLink(kwota, suma);
    // kwota was linked to ilosc first, yet the lookup gives the aggregate. The list answers in one
    // direction only, so asking for suma gives an empty name, while LinkedField works both ways.
    EXPECT_EQ(TAggLinkFieldList::GetLinkedFieldName(links, kwota), QStringLiteral("SUMKWOTA"));
    EXPECT_EQ(TAggLinkFieldList::FindLinkedField(links, kwota), suma);
    EXPECT_EQ(TAggLinkFieldList::GetLinkedFieldName(links, suma), QString());
    EXPECT_EQ(suma->DisplayFormat(), QStringLiteral("#,##0.00 zł"));   // copied with the link
    EXPECT_EQ(LinkedField(suma), kwota);
    EXPECT_EQ(LinkedField(kwota), suma);
    delete suma;
    // Deleting one side must clear the link on the other, or kwota would keep a dangling pointer.
    EXPECT_EQ(LinkedField(kwota), nullptr);

    QStringList types, kinds;
    FieldTypeNames(types);
    FieldKindNames(kinds);
    EXPECT_EQ(types.first(), QStringLiteral("ftUnknown"));
    EXPECT_EQ(types.last(), QStringLiteral("ftSingle"));
    EXPECT_EQ(kinds, QStringList({"fkData", "fkCalculated", "fkLookup", "fkInternalCalc", "fkAggregate"}));
    EXPECT_TRUE(IsNumericOrDateFieldType(ftFMTBcd));
    EXPECT_FALSE(IsNumericOrDateFieldType(ftString));
}

TEST(FieldFormats, TextsOfValues)
{
    TClientDataSet ds;
    auto *cena = AddTestField<TFloatField>(ds, "CENA");
    auto *ilosc = AddTestField<TIntegerField>(ds, "ILOSC");
    auto *waluta = AddTestField<TStringField>(ds, "WalutaStr");
    auto *data = AddTestField<TDateField>(ds, "DATA");
    cena->SetDisplayFormat("#,##0.00");
    ilosc->SetDisplayFormat("0\" szt\"");
    EXPECT_EQ(FieldValueText(cena, cena), QString());   // closed
    ds.CreateDataSet();
    ds.Append();
    cena->SetAsFloat(1234.5);
    ilosc->SetAsInteger(3);
    waluta->SetAsString("EUR");

    EXPECT_EQ(FormatFloatDefault(QString(), 1234.5), QStringLiteral("1 234,50"));
    EXPECT_EQ(FormatIntValue(1234, QString()), QStringLiteral("1 234"));
    EXPECT_EQ(NumericFieldText(cena, true), QStringLiteral("1 234,50"));
    EXPECT_EQ(NumericFieldText(cena, false), QStringLiteral("1 234,50"));
    EXPECT_EQ(NumericFieldText(waluta, true), QStringLiteral("EUR"));
    EXPECT_EQ(FieldValueText(ilosc, ilosc), QStringLiteral("3 szt"));
    EXPECT_EQ(FieldTextWithUnits(cena, nullptr, true, waluta), QStringLiteral("1 234,50/EUR"));
    EXPECT_EQ(FieldTextWithUnit(ilosc, QStringLiteral("kg"), true), QStringLiteral("3 szt kg"));
    EXPECT_EQ(FieldTextWithUnit(ilosc, QStringLiteral("kg"), false), QStringLiteral("3 szt"));   // its text

    EXPECT_EQ(DateFieldText(data, QStringLiteral("-")), QStringLiteral("-"));
    data->SetAsDateTime(EncodeDate(2024, 2, 29));
    EXPECT_EQ(DateFieldText(data, QStringLiteral("-")), QStringLiteral("2024-02-29"));

    ds.Post();
    // Without the merge the record would still count as an insert; afterwards 1234.5 is the old
    // value that the delta is taken from, giving -234.5.
    ds.MergeChangeLog();   // the inserted record is now stored as it stands
    ds.Edit();
    cena->SetAsFloat(1000);
    EXPECT_DOUBLE_EQ(FieldFloatDelta(cena), 1000 - 1234.5);
    ds.Post();
    // An equal value must not start an edit, so the set stays in browse state; 999 differs and
    // puts it into edit state without posting.
    SetCurrencyFieldIfChanged(&ds, "CENA", Currency(1000));
    EXPECT_EQ(ds.State(), dsBrowse);
    SetCurrencyFieldIfChanged(&ds, "CENA", Currency(999));
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_DOUBLE_EQ(cena->AsFloat(), 999);
}
