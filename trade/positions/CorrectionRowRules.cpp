/*
 * Answers questions about one correction row and never writes to it. A table indexed by column
 * gives field names and titles, the calculation mode picks the columns open to editing, and two
 * checks compare numbers rounded to four decimals. The dataset form of the quantity check reads
 * the fields and passes them to the numeric form, which builds its text with the amount formatter.
 * Nothing is kept between calls.
 */
#include "trade/positions/CorrectionRowRules.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

struct TColumnFields {
    const char16_t *Was;
    const char16_t *Is;
    const char16_t *Diff;   // the "is" field whose difference from "was" is shown; empty for none
    const char16_t *Title;
};

// The row order must follow TColumn, since the column number is the index: colIlosc is 3, so the
// quantity's names stand in the fourth row.
constexpr TColumnFields columnFields[TCorrectionRowRules::ColumnCount] = {
    {u"cenanet_Bylo", u"cenanet", u"", u"Cena netto"},
    {u"Rabat_Bylo", u"Rabat", u"", u"Rabat %"},
    {u"CenaNetWalzRab_bylo", u"CenaNetWalzRab", u"", u"Cena z rabatem"},
    {u"Ilosc_Bylo", u"Ilosc", u"Ilosc", u"Ilość"},
    {u"wartnet_Bylo", u"wartnet", u"wartnet", u"Wartość netto"},
    {u"idnvat_Bylo", u"idnvat", u"", u"Stawka VAT"},
    {u"wartvat_Bylo", u"wartvat", u"wartvat", u"VAT"},
    {u"wartbrt_Bylo", u"wartbrt", u"wartbrt", u"Wartość brutto"},
    {u"pkwiu_bylo", u"pkwiu", u"", u"PKWiU"},
    {u"wartnetWal_Bylo", u"wartnetWal", u"wartnetWal", u"Wartość netto wal."},
    {u"towrnazwa_bylo", u"towrnazwa", u"", u"Nazwa towaru"},
    {u"cenabrt_Bylo", u"cenabrt", u"cenabrt", u"Cena brt"},
    {u"Kurs_Bylo", u"kurs", u"", u"Kurs"},
};

// A null row, a missing field and a null value all read as 0, so the checks below need no tests of
// their own.
double numberOf(TDataSet *Row, const QString &Name)
{
    TField *f = Row ? Row->FindField(Name) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Quantities and values compared in four decimals.
double r4(double v) { return std::round(v * 10000.0) / 10000.0; }

}   // namespace

QString TCorrectionRowRules::WasField(int Column)
{
    return Column >= 0 && Column < ColumnCount ? QString::fromUtf16(columnFields[Column].Was) : QString();
}

QString TCorrectionRowRules::IsField(int Column)
{
    return Column >= 0 && Column < ColumnCount ? QString::fromUtf16(columnFields[Column].Is) : QString();
}

QString TCorrectionRowRules::DiffField(int Column)
{
    return Column >= 0 && Column < ColumnCount ? QString::fromUtf16(columnFields[Column].Diff) : QString();
}

QString TCorrectionRowRules::Title(int Column)
{
    return Column >= 0 && Column < ColumnCount ? QString::fromUtf16(columnFields[Column].Title) : QString();
}

QList<int> TCorrectionRowRules::EditableColumns(int RodzajPrzeliczenia)
{
    QList<int> columns{colRabat, colIlosc, colVat, colPkwiu, colNazwa, colKurs};
    switch (RodzajPrzeliczenia) {
    case 0:
    case 2:
    case 3:
        columns << colCena;
        break;
    case 1:
        columns << colWartNetWal;
        break;
    case 4:
        columns << colWartBrt;
        break;
    case 5:
        columns << colWartBrt << colCenaBrt;
        break;
    case 6:
        columns << colWartVat << colWartBrt << colWartNetWal;
        break;
    default:
        break;
    }
    // The mode's columns were appended last; sorting brings back grid order. Mode 5 turns 1, 3, 5,
    // 8, 10, 12, 7, 11 into 1, 3, 5, 7, 8, 10, 11, 12. An unknown mode leaves the six common
    // columns.
    std::sort(columns.begin(), columns.end());
    return columns;
}

QString TCorrectionRowRules::Amount(double Value)
{
    // Groups of three digits apart, a decimal comma.
    QString digits = QString::number(std::abs(Value), 'f', 2);
    QString decimals = digits.right(2);
    digits.chop(3);
    // Spaces go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234 567, then 1 234 567.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u' ');
    // A negative value that rounds to zero, such as -0.004, gets no minus sign.
    return (Value < 0 && digits + decimals != u"000"_s ? u"-"_s : QString()) + digits + u',' + decimals;
}

QString TCorrectionRowRules::QuantityLimitMessage(double Ilosc, double IloscOld, double IloscOrg,
                                                  double ByloWszystkich)
{
    // With 10 issued and 4 already corrected, 6 remain. Going from 8 to 2 is a change of -6 and
    // passes; going from 8 to 1 is -7, the sum is -1 and the message is returned.
    const double change = r4(Ilosc - IloscOld);
    if (change == 0)
        return {};
    const double remaining = r4(IloscOrg - ByloWszystkich);
    // The sum is rounded again so that a tiny binary remainder below zero does not count as
    // exceeding the limit.
    if (r4(change + remaining) >= 0)
        return {};
    return LimitText.arg(Amount(IloscOrg), Amount(ByloWszystkich), Amount(remaining), Amount(change));
}

QString TCorrectionRowRules::QuantityLimitMessage(TDataSet *Row, bool NewCorrection)
{
    return QuantityLimitMessage(numberOf(Row, u"Ilosc"_s), numberOf(Row, NewCorrection ? u"Ilosc_Bylo"_s : u"IloscOld"_s),
                                numberOf(Row, u"iloscorg"_s), numberOf(Row, u"bylowszystkich"_s));
}

// Compares just the quantity and the net and gross values; a changed name or rate alone does not
// stop a row from counting as zeroed.
bool TCorrectionRowRules::IsZeroed(TDataSet *Row)
{
    return r4(numberOf(Row, u"Ilosc"_s)) == r4(numberOf(Row, u"Ilosc_Bylo"_s)) &&
           r4(numberOf(Row, u"wartnet"_s)) == r4(numberOf(Row, u"wartnet_Bylo"_s)) &&
           r4(numberOf(Row, u"wartbrt"_s)) == r4(numberOf(Row, u"wartbrt_Bylo"_s));
}
