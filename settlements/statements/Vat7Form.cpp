/*
 * Fills the numbered fields of one form from three sources: the payer's settings, address texts
 * looked up by key, and month totals summed in SQL over opng. The sums come back as one Currency
 * per requested column, in the order requested, and Build reads them by index, so a column list
 * and its indexes must change together. Sales lines go through two lambdas that write the rounded
 * text and add the same rounded amount to a running total, so the totals can be written only after
 * the last of those lines.
 */
#include "settlements/statements/Vat7Form.h"

#include "settlements/statements/Bound_p.h"

using namespace Qt::StringLiterals;

namespace {

const QString SalesKinds = u"(SELECT rodzaj FROM operdoc WHERE grupa IN (0, 3))"_s;
const QString PurchaseKinds = u"(SELECT rodzaj FROM operdoc WHERE grupa IN (1, 4))"_s;

// Sums of the named columns (our own constants) over the kinds in the month.
std::vector<Currency> sums(TSQLConnection *c, const QStringList &columns, const QString &kinds, const QString &extra,
                           const QDate &date)
{
    QStringList parts;
    // SUM over no rows is NULL, so IFNULL makes a month without documents read as 0.
    for (const QString &col : columns)
        parts << u"IFNULL(SUM(%1), 0)"_s.arg(col);
    // Only the year and month are bound. Columns, kinds and the extra condition are pasted into
    // the SQL text, so they must never come from user input.
    const auto r = StatementQuery(c,
                                  u"SELECT %1 FROM opng WHERE deleted = 0 AND rodzaj IN %2 %3 AND YEAR(data_vat) = ? "
                                  "AND MONTH(data_vat) = ?"_s.arg(parts.join(u", "_s), kinds, extra),
                                  TStatementBound().number(date.year()).number(date.month()));
    // One entry is pushed per column even without a result row, which keeps fixed indexes such as
    // rates[7] in range.
    std::vector<Currency> out;
    for (int i = 0; i < columns.size(); ++i)
        out.push_back(r && r->RowCount() ? r->Value(0, i).ToCurrency() : Currency());
    return out;
}

QString text(TSQLConnection *c, const QString &sql, const TStatementBound &b)
{
    const auto r = StatementQuery(c, sql, b);
    return r && r->RowCount() && !r->Value(0, 0).IsNull() ? VarToStr(r->Value(0, 0)) : QString();
}

}   // namespace

QString TVat7Form::FormatNipByPattern(const QString &Nip, const QString &Pattern)
{
    if (Pattern.size() != 4)
        return Nip;
    // With "3322", 1234563218 is cut into 123, 456, 32 and 18. Dashes already in the number are
    // dropped first, so they cannot shift the groups.
    QString digits = Nip;
    digits.remove(u'-');
    QStringList groups;
    int at = 0;
    for (QChar c : Pattern) {
        const int n = c.digitValue();
        if (n < 0)
            return Nip;
        groups << digits.mid(at, n);
        at += n;
    }
    return groups.join(u'-');
}

// Raw() counts ten-thousandths. Integer division truncates toward zero, so the half is added to
// the magnitude and the sign restored after: 1134.59 is 11345900, plus 5000 and divided by 10000
// gives 1135, and -0.50 gives -1.
Currency TVat7Form::RoundedZloty(Currency Amount)
{
    const int64_t raw = Amount.Raw();
    const int64_t a = raw < 0 ? -raw : raw;
    const int64_t whole = (a + 5000) / 10000;
    return Currency::FromInt(raw < 0 ? -whole : whole);
}

QString TVat7Form::WholeZloty(Currency Amount) { return QString::number(RoundedZloty(Amount).Raw() / 10000); }

TFormsFile TVat7Form::Build(TSQLConnection *Connection, const QDate &Date, const TVat7Settings &S)
{
    TSQLConnection *c = Connection;
    TFilledForm f;
    f.Symbol = u"vat7_7"_s;
    f.Name = u"Formularz VAT7"_s;
    f.Calc = true;
    f.Add(1, FormatNipByPattern(S.Nip, S.NipPattern));
    f.Add(4, QString::number(Date.month()));
    f.Add(5, QString::number(Date.year()));
    f.Add(6, text(c, u"SELECT CONCAT(nazwa, ', ', IFNULL(KodPocztowy, ''), ' ', miasto, ', ', ulica, ' ', "
                     "IFNULL(NrDomu, '')) FROM US WHERE GUID = ?"_s,
                  TStatementBound().text(S.TaxOffice)));
    f.Add(7, S.PayerKind == 1 ? u"001"_s : u"01"_s);
    f.Add(8, S.Name);
    f.Add(9, u"Polska"_s);
    f.Add(11, text(c, u"SELECT powiat FROM powiaty WHERE idn = ?"_s, TStatementBound().number(S.Powiat)));
    f.Add(12, text(c, u"SELECT Gmina FROM gminy WHERE idn = ?"_s, TStatementBound().number(S.Gmina)));
    f.Add(13, S.Street);
    f.Add(14, S.HouseNo);
    f.Add(15, S.FlatNo);
    f.Add(16, S.City);
    f.Add(17, S.PostCode);
    f.Add(18, S.City);

    const auto exempt = sums(c, {u"tabwartnetto6"_s}, SalesKinds, QString(), Date);
    const auto k50 = sums(c, {u"netto"_s}, u"(50)"_s, QString(), Date);
    // Kind 50 is summed on its own for field 20, so it is excluded here to keep it from being
    // counted in field 22 as well.
    const auto zero = sums(c, {u"tabwartnetto5"_s}, SalesKinds, u"AND rodzaj <> 50"_s, Date);
    // Net and tax alternate, so each even index goes to base() and the odd one after it to tax().
    const auto rates = sums(c,
                            {u"tabwartnetto3"_s, u"tabwartvat3"_s, u"tabwartnetto7"_s, u"tabwartvat7"_s,
                             u"tabwartnetto2"_s, u"tabwartvat2"_s, u"tabwartnetto1"_s, u"tabwartvat1"_s},
                            SalesKinds, QString(), Date);
    const auto investment = sums(c, {u"netto"_s, u"vat"_s}, u"(75, 78)"_s, QString(), Date);
    // Kinds 75 and 78 already make up fields 46 and 47 and must not be counted again here.
    const auto other = sums(c, {u"netto"_s, u"vat"_s, u"tabwartnetto6"_s}, PurchaseKinds,
                            u"AND rodzaj NOT IN (6, 24, 75, 78)"_s, Date);
    Currency bases, taxes;
    const auto base = [&](int p, Currency v) {
        f.Add(p, WholeZloty(v));
        bases += RoundedZloty(v);
    };
    const auto tax = [&](int p, Currency v) {
        f.Add(p, WholeZloty(v));
        taxes += RoundedZloty(v);
    };
    base(19, exempt[0]);
    base(20, k50[0]);
    f.Add(21, QString());
    base(22, zero[0]);
    f.Add(23, u"3"_s);
    base(24, rates[0]);
    tax(25, rates[1]);
    f.Add(26, u"12"_s);
    base(27, rates[2]);
    tax(28, rates[3]);
    base(29, rates[4]);
    tax(30, rates[5]);
    base(31, rates[6]);
    tax(32, rates[7]);
    // The purchase fields below are written with f.Add directly, so they stay out of both totals.
    f.Add(34, WholeZloty(bases));
    f.Add(35, WholeZloty(taxes));
    f.Add(46, WholeZloty(investment[0]));
    f.Add(47, WholeZloty(investment[1]));
    // The subtraction comes before the rounding: 500.49 - 100 = 400.49 is written as 400.
    f.Add(50, WholeZloty(other[0] - other[2]));
    f.Add(51, WholeZloty(other[1]));
    f.Add(56, u"0"_s);
    TFormsFile file;
    file.BlankLineAfterEachForm = false;
    file.Forms.push_back(f);
    return file;
}
