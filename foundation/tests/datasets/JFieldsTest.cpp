/*
 * Checks the field classes that add rounding, units, durations, period texts and display templates
 * to the plain dataset fields. The usual path is to add a field to an in-memory dataset, open it
 * with a new record, assign a number or a text, and read back the stored value and the texts for
 * display and for editing. Order matters in this setup: the field comes before the dataset is
 * created, and the record must be in an editing state before a value is assigned. The expected
 * texts are Polish, with a decimal comma.
 */
#include "datasets/JFields.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"

#include "tests/datasets/FieldSamples.h"

#include <gtest/gtest.h>

namespace {

// Opens the dataset with one new record being edited.
void openWithRecord(TClientDataSet &ds)
{
    // The columns come from the fields added so far, so a test adds its fields before this call.
    // Append leaves the record in insert state, where values can be assigned without Edit.
    ds.CreateDataSet();
    ds.Append();
}

}   // namespace

TEST(JFields, FloatFieldRoundsAssignedValues)
{
    TClientDataSet ds;
    auto *f = AddTestField<TJFloatField>(ds, "X");
    openWithRecord(ds);
    EXPECT_EQ(f->RoundDigits(), TJFloatField::NoRounding);
    f->SetAsFloat(2.3449);
    EXPECT_DOUBLE_EQ(f->AsFloat(), 2.3449);

    // digits is the power of ten of the last place kept: 0 keeps units, -2 hundredths, 1 tens. So
    // 2.3449 with -2 is 234.49 hundredths, which becomes 234 and is stored as 2.34, while 1234
    // with 1 becomes 1230.
    struct Case {
        const char *name;
        int digits;
        double value, stored;
    } cases[] = {
        {"half up", 0, 2.5, 3},
        {"half away from zero", 0, -2.5, -3},
        {"hundredths down", -2, 2.3449, 2.34},
        {"hundredths up", -2, 2.3451, 2.35},
        {"tens", 1, 1234, 1230},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f->SetRoundDigits(c.digits);
        f->SetAsFloat(c.value);
        EXPECT_DOUBLE_EQ(f->AsFloat(), c.stored);
    }
    // Text and amounts go through the same rounding.
    f->SetRoundDigits(-2);
    // The comma is the decimal separator: 1.006 is 100.6 hundredths, rounded to 101.
    f->SetText(QStringLiteral("1,006"));
    EXPECT_DOUBLE_EQ(f->AsFloat(), 1.01);
    f->SetAsCurrency(Currency::FromDouble(7.125));
    EXPECT_DOUBLE_EQ(f->AsFloat(), 7.13);
}

TEST(JFields, FloatFieldDeclaredAsAmounts)
{
    TClientDataSet ds;
    auto *f = AddTestField<TJFloatField>(ds, "X");
    EXPECT_EQ(f->DataType(), ftFloat);
    // The type has to be changed before the dataset opens, because the column is created from it.
    f->ChangeDataType(ftFMTBcd);
    EXPECT_EQ(f->DataType(), ftFMTBcd);
    EXPECT_EQ(f->property("DataType").toInt(), int(ftFMTBcd));
    openWithRecord(ds);

    // The column keeps amounts: reads go through their value, and a value
    // is kept to four decimals.
    f->SetAsFloat(2.5);
    EXPECT_DOUBLE_EQ(f->AsFloat(), 2.5);
    EXPECT_EQ(f->AsCurrency(), Currency::FromDouble(2.5));
    // The fifth decimal, 6, rounds the fourth up. This happens on assignment, so the value already
    // reads 1.2346 before Post and Post does not alter it.
    f->SetAsFloat(1.23456);
    EXPECT_DOUBLE_EQ(f->AsFloat(), 1.2346);
    EXPECT_EQ(f->AsString(), QStringLiteral("1,2346"));
    ds.Post();
    EXPECT_DOUBLE_EQ(f->AsFloat(), 1.2346);
    f->SetRoundDigits(-2);
    // Post ended the editing, so a new Edit is needed before assigning. 7.125 would fit in four
    // decimals; getting 7.13 shows that the field's own rounding applies as well.
    ds.Edit();
    f->SetAsFloat(7.125);
    EXPECT_DOUBLE_EQ(f->AsFloat(), 7.13);
    ds.Cancel();

    // An open dataset refuses the change and the field keeps its type; after Close the same call
    // succeeds.
    EXPECT_THROW(f->ChangeDataType(ftFloat), EDatabaseError);
    EXPECT_EQ(f->DataType(), ftFMTBcd);
    ds.Close();
    f->ChangeDataType(ftFloat);
    EXPECT_EQ(f->DataType(), ftFloat);
}

TEST(JFields, FloatFieldShowsAndTakesDurations)
{
    TClientDataSet ds;
    auto *f = AddTestField<TTimeFloat>(ds, "CZAS");
    EXPECT_TRUE(f->TimeMode());
    EXPECT_TRUE(f->GetTimeOptions()->Active());
    EXPECT_EQ(f->GetTimeOptions()->TimeFormat(), QStringLiteral("TH"));
    f->GetTimeOptions()->SetZeroText(QStringLiteral("(brak)"));
    openWithRecord(ds);

    EXPECT_EQ(f->DisplayText(), QString());   // empty, not the zero text
    f->SetAsFloat(0);
    EXPECT_EQ(f->DisplayText(), QStringLiteral("(brak)"));
    f->SetAsFloat(3.5);
    EXPECT_EQ(f->DisplayText(), QStringLiteral("3,5  godz."));
    // The pattern TH stores hours, so 2 hours and 30 minutes become 2 + 30/60 = 2.5.
    f->SetText(QStringLiteral("2 godz. 30 min."));
    EXPECT_DOUBLE_EQ(f->AsFloat(), 2.5);
    f->SetText(QStringLiteral("1.25"));
    EXPECT_DOUBLE_EQ(f->AsFloat(), 1.25);
    // A blank text clears the field. It does not store 0, which would be shown as the zero text.
    f->SetText(QStringLiteral(" "));
    EXPECT_TRUE(f->IsNull());

    // Days are never split off in a field; "#v" edits the raw number.
    f->GetTimeOptions()->SetIncludeDays(true);
    f->GetTimeOptions()->SetEditOnlyDigits(true);
    f->SetAsFloat(30);
    EXPECT_EQ(f->DisplayText(), QStringLiteral("30 godz."));
    EXPECT_EQ(f->Text(), QStringLiteral("30"));
    // Editing digits only changes the text offered for editing, not the accepted characters to
    // digits alone: this letter still passes.
    EXPECT_TRUE(f->IsValidChar(u'ń'));
    EXPECT_FALSE(f->IsValidChar(u'x'));
}

TEST(JFields, FloatFieldWithUnits)
{
    TClientDataSet ds;
    auto *f = AddTestField<TJFloatField>(ds, "DLUGOSC");
    TNumericFieldCalculator units;
    units.SetMultiplyFormat(mfMetr);
    units.SetDefaultCalcOutUnit(QStringLiteral("cm"));
    f->SetNumericCalculator(&units);
    EXPECT_EQ(f->GetNumericCalculator()->Field(), f);
    EXPECT_TRUE(f->IsValidChar(u'k'));
    EXPECT_FALSE(f->IsValidChar(u'z'));
    openWithRecord(ds);

    EXPECT_EQ(f->DisplayText(), QString());
    // The value is stored in the base unit: 2.5 km is 2500. The display converts it to the chosen
    // output unit, 2500 * 100 = 250 000 cm.
    f->SetText(QStringLiteral("2,5km"));
    EXPECT_DOUBLE_EQ(f->AsFloat(), 2500);
    EXPECT_EQ(f->DisplayText(), QStringLiteral("250 000cm"));
    EXPECT_EQ(f->Text(), QStringLiteral("250000cm"));   // no blanks for editing
    f->SetText(QStringLiteral("12"));                   // no unit: the base unit
    EXPECT_DOUBLE_EQ(f->AsFloat(), 12);
    // Raw editing offers the stored number without conversion or unit; the display text still goes
    // through the output unit.
    f->GetNumericCalculator()->SetRawEdit(true);
    EXPECT_EQ(f->Text(), QStringLiteral("12"));
    EXPECT_EQ(f->DisplayText(), QStringLiteral("1 200cm"));

    // Durations through the calculator's tool: working days, hours, minutes.
    TNumericFieldCalculator duration;
    duration.SetMultiplyFormat(mfDuration);
    f->SetNumericCalculator(&duration);
    EXPECT_TRUE(f->IsValidChar(u'g'));
    // A working day counts as 8 hours here: 10.5 - 8 leaves 2.5 hours after one day. The other
    // way, 1d2h15m is 8 + 2 + 0.25 = 10.25.
    f->SetAsFloat(10.5);
    EXPECT_EQ(f->DisplayText(), QStringLiteral("1d 2,5 godz "));
    f->SetText(QStringLiteral("1d2h15m"));
    EXPECT_DOUBLE_EQ(f->AsFloat(), 10.25);
    f->SetAsFloat(0);
    EXPECT_EQ(f->DisplayText(), QStringLiteral("(brak)"));
}

TEST(JFields, IntegerPeriodTexts)
{
    TClientDataSet ds;
    auto *f = AddTestField<TJIntegerField>(ds, "OKRES");
    openWithRecord(ds);
    // For months, quarters and weeks the value packs year * 100 + number: 202403 is month 3 of
    // 2024. A month outside 1 to 12 gives an empty text, while a quarter is shown as it stands.
    // The weekday format takes the bare number, with 1 for Sunday. A star that is not part of such
    // a code is plain text in an ordinary number format.
    struct Case {
        const char *name;
        QString format;
        int value;
        QString text;
    } cases[] = {
        {"month", QStringLiteral("*MY*"), 202403, QStringLiteral("marzec 2024 r.")},
        {"month 13", QStringLiteral("*MY*"), 202413, QString()},
        {"month 0", QStringLiteral("*MY*"), 202400, QString()},
        {"quarter without a range check", QStringLiteral("*QY*"), 202405, QStringLiteral("5 kw. 2024 r.")},
        {"week", QStringLiteral("*WY*"), 202452, QStringLiteral("52 tydz. 2024 r.")},
        {"Sunday", QStringLiteral("*DW*"), 1, QStringLiteral("niedziela")},
        {"no day 0", QStringLiteral("*DW*"), 0, QString()},
        {"no day 8", QStringLiteral("*DW*"), 8, QString()},
        {"star elsewhere", QStringLiteral("0*"), 5, QStringLiteral("5*")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f->SetDisplayFormat(c.format);
        f->SetAsInteger(c.value);
        EXPECT_EQ(f->DisplayText(), c.text);
    }
}

TEST(JFields, StringTemplateAndDateNames)
{
    TClientDataSet ds;
    auto *s = AddTestField<TJStringField>(ds, "NR", 20);
    auto *d = AddTestField<TJDateTimeField>(ds, "DATA");
    auto *t = AddTestField<TJSQLTimeStampField>(ds, "ZMIANA");
    openWithRecord(ds);

    s->SetAsString(QStringLiteral("12/2024"));
    s->SetDisplayFormat(QStringLiteral("Nr %s"));
    EXPECT_EQ(s->DisplayText(), QStringLiteral("Nr 12/2024"));
    EXPECT_EQ(s->Text(), QStringLiteral("12/2024"));
    // A template without %s has no place for the value, so it is ignored and the value itself is
    // shown.
    s->SetDisplayFormat(QStringLiteral("Numer"));
    EXPECT_EQ(s->DisplayText(), QStringLiteral("12/2024"));

    // Five letters M, in either case, give the month name in the form used after a day number:
    // "maja", not "maj".
    d->SetDisplayFormat(QStringLiteral("d MMMMM yyyy"));
    EXPECT_EQ(d->DisplayText(), QString());
    d->SetAsDateTime(EncodeDate(2024, 5, 3));
    EXPECT_EQ(d->DisplayText(), QStringLiteral("3 maja 2024"));
    t->SetDisplayFormat(QStringLiteral("mmmmm yyyy"));
    t->SetAsFloat(EncodeDate(2024, 12, 1));
    EXPECT_EQ(t->DisplayText(), QStringLiteral("grudnia 2024"));
    EXPECT_DOUBLE_EQ(t->AsFloat(), EncodeDate(2024, 12, 1));
}

TEST(JFields, OptionsAreCopiedNotAdopted)
{
    TJStringField f;
    TFieldDefsOptions options;
    options.SetSorting(false);
    options.SetNeverVisible(true);
    // The field takes over the settings, not the object. options is destroyed before f here, so a
    // field that kept the pointer would be left with a dangling one.
    f.SetExtOptions(&options);
    EXPECT_NE(f.GetExtOptions(), &options);
    EXPECT_FALSE(f.GetExtOptions()->Sorting());
    EXPECT_TRUE(f.GetExtOptions()->Hidden());
    // A never-visible column is hidden when its format changes.
    f.SetDisplayFormat(QStringLiteral("%s"));
    EXPECT_FALSE(f.Visible());

    EXPECT_TRUE(f.IsPropertyStored("Id"));
    EXPECT_TRUE(f.IsPropertyStored("GUI_Visible"));   // differs from Visible now
    // GUI_Visible is written only while it differs from Visible. Hiding the column left it true;
    // setting it to false makes the two equal again.
    f.SetGUI_Visible(false);
    EXPECT_FALSE(f.IsPropertyStored("GUI_Visible"));
}

TEST(JFields, DurationTokens)
{
    TTimeFieldController c;
    c.SetTimeFormat(QStringLiteral("TH"));
    // Switching on a token that is already there adds nothing, and switching it off below removes
    // both copies of #d while #w stays.
    c.SetIncludeDays(true);
    c.SetIncludeDays(true);
    EXPECT_EQ(c.TimeFormat(), QStringLiteral("TH#d"));
    c.SetTimeFormat(QStringLiteral("TH#d#w#d"));
    c.SetIncludeDays(false);
    EXPECT_EQ(c.TimeFormat(), QStringLiteral("TH#w"));

    // The store token stays in front, where the duration routines read it.
    c.SetTimeFormat(QStringLiteral("TH\"(brak)\""));
    c.SetTimeStore(tsMinute);
    EXPECT_EQ(c.TimeFormat(), QStringLiteral("TM\"(brak)\""));
    EXPECT_EQ(c.TimeStore(), tsMinute);
    EXPECT_EQ(c.ZeroText(), QStringLiteral("(brak)"));
    // The zero text is the quoted part of the pattern, so a new one replaces it between the
    // quotes.
    c.SetZeroText(QStringLiteral("-"));
    EXPECT_EQ(c.TimeFormat(), QStringLiteral("TM\"-\""));

    // Re-applying moves every token that is on to the end, in a fixed order.
    c.SetTimeFormat(QStringLiteral("#pd\"x\"TH#v#d"));
    c.ReapplyTokens();
    EXPECT_EQ(c.TimeFormat(), QStringLiteral("TH#v#d#pd\"x\""));

    // Assign edits the tokens into the own pattern.
    TTimeFieldController other;
    other.SetTimeFormat(QStringLiteral("TM#w"));
    other.SetActive(true);
    TTimeFieldController copy;
    copy.Assign(&other);
    EXPECT_TRUE(copy.Active());
    EXPECT_EQ(copy.TimeFormat(), QStringLiteral("TM#w"));
}

TEST(JFields, TheSQLClientDataSetMakesFrameworkFields)
{
    TTervoSQLClientDataSet ds;
    struct Case {
        TFieldType type;
        const char *className;
    } cases[] = {
        {ftString, "TJStringField"},
        {ftFloat, "TJFloatField"},
        {ftDateTime, "TJDateTimeField"},
        {ftTimeStamp, "TJSQLTimeStampField"},
        {ftFMTBcd, "TJFMTBCDField"},
        {ftInteger, "TIntegerField"},
        {ftBCD, "TBCDField"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        // GetFieldClass returns a maker function. The field is made without an owner, so the
        // pointer here has to delete it. The class name comes from Qt's meta-object, which names
        // the real class only if that class declares Q_OBJECT.
        const std::unique_ptr<TField> f(ds.GetFieldClass(c.type)(nullptr));
        EXPECT_STREQ(f->metaObject()->className(), c.className);
    }
}
