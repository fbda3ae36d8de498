/*
 * Sums position amounts per VAT rate and finishes them into the document's VAT table, deriving two
 * of the three amounts from the one the document counts from. The header's kind and flags, with
 * two settings, decide whether that is net or gross and which calculation mode a position gets.
 * The caption functions turn column names and VAT ids into texts through the same rate table, so
 * buckets and labels share one numbering.
 */
#include "trade/documents/VatTable.h"

#include "calc/FixedPointMoney.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKinds.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace Money;

void TVatAccumulator::Clear()
{
    m_sums = TVatTableValues{};
    m_netWal = Currency();
}

void TVatAccumulator::Add(const TVatPositionValues &p, int sign, int rodzaj)
{
    // An id missing from the rate table lands in bucket 0.
    TVatAmounts &cell = m_sums[size_t(VatBucketOfIdVat(p.IdVat))];
    const Currency s(sign);
    const auto add = [&s](Currency &sum, Currency value) {
        sum = RoundTo2(Ratio(sum) + Ratio(s) * Ratio(RoundTo2(Ratio(value))));
    };
    if (p.HasBrt)
        add(cell.Brutto, p.WartBrt);
    if (p.HasVat)
        add(cell.Vat, p.WartVat);
    if (p.HasNet) {
        add(cell.Netto, p.WartNet);
        if (rodzaj == 81 || rodzaj == 12)
            add(cell.Netto, -p.KosztNabycia);
    }
    // One total for all rates, added without rounding and whatever HasNet says.
    m_netWal = m_netWal + (sign < 0 ? -p.WartNetWal : p.WartNetWal);
}

void TVatAccumulator::AddCorrection(const TVatPositionValues &now, const TVatPositionValues &was, bool unchanged,
                                    int rodzaj)
{
    if (unchanged)
        return;
    Add(now, +1, rodzaj);
    // Taken off at the old row's own rate, so a changed rate moves the amount: 100 going from 23 %
    // to 8 % gives +100 in one bucket and -100 in the other.
    Add(was, -1, rodzaj);
}

// The last amount comes from the other two, so net plus VAT equals gross. Gross 100 at 23 % gives
// net 81.30 and VAT 18.70; net 9.99 gives VAT 2.30 and gross 12.29. The summed VAT is replaced in
// both cases.
TVatAmounts CompleteVatRate(bool grossDocument, Currency rate, const TVatAmounts &sums)
{
    TVatAmounts a = sums;
    if (grossDocument) {
        a.Netto = RoundTo2(Ratio(a.Brutto) / OnePlus(rate));
        a.Vat = RoundTo2(Ratio(a.Brutto) - Ratio(a.Netto));
    } else {
        a.Vat = RoundTo2(Ratio(a.Netto) * Ratio(rate));
        a.Brutto = RoundTo2(Ratio(a.Netto) + Ratio(a.Vat));
    }
    return a;
}

TVatTableValues TVatAccumulator::Completed(bool grossDocument) const
{
    TVatTableValues t;
    for (int i = 0; i < VatRateCount; ++i)
        t[size_t(i)] = CompleteVatRate(grossDocument, VatRateAt(i).Rate, m_sums[size_t(i)]);
    return t;
}

TVatRuleSettings TVatRuleSettings::Current()
{
    return TVatRuleSettings{OPNGInfo().DrukarkaFiskalna, OPNGInfo().CenyBruttoWCenniku};
}

namespace {
int intField(TDataSet *ds, const QString &name, int absent = 0)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f ? f->AsInteger() : absent;
}
}   // namespace

bool IsGrossDocument(TDataSet *Header, const TVatRuleSettings &s)
{
    // Kind 0 is a real kind, so a missing one must read as -1 or it would pass for gross below.
    const int kind = intField(Header, u"rodzaj"_s, -1);
    const bool bn = intField(Header, u"Przeliczenie_B_N"_s) == 1;
    TField *rodzaj2 = Header ? Header->FindField(u"rodzaj2"_s) : nullptr;
    bool gross = bn || kind == 0 || kind == 2;
    if (rodzaj2 && kind == 10 && (rodzaj2->AsInteger() == 0 || rodzaj2->AsInteger() == 2))
        gross = true;
    // Where rodzaj2 exists the kind alone is not enough: kind 0 without printer, receipt or
    // Przeliczenie_B_N counts net, while a header lacking the field stays gross.
    if (gross && rodzaj2)
        gross = s.DrukarkaFiskalna || intField(Header, u"paragon_printed"_s) != 0 || bn;
    return gross;
}

bool IsFiscalReceipt(TDataSet *Header, const TVatRuleSettings &s)
{
    if (intField(Header, u"paragon_printed"_s) != 0)
        return true;
    if (!s.DrukarkaFiskalna)
        return false;
    const int kind = intField(Header, u"rodzaj"_s, -1);
    if (kind == 0 || kind == 2 || kind == 4)
        return true;
    if (kind == 10 || kind == 27 || kind == 87) {
        // Header cannot be null here, as a null header gives kind -1.
        TField *rodzaj2 = Header->FindField(u"rodzaj2"_s);
        return !rodzaj2 || rodzaj2->AsInteger() == 0 || rodzaj2->AsInteger() == 2;
    }
    return false;
}

// A gross price list gives 5, ahead of the receipt's 3. Next, Przeliczenie_B_N keeps a current 3
// and turns other modes to 0; otherwise the position's mode stands. The price list and
// Przeliczenie_B_N matter just for the kinds in counts.
int DefaultCalcMode(TDataSet *Header, TDataSet *Position, const TVatRuleSettings &s)
{
    const int kind = intField(Header, u"rodzaj"_s, -1);
    const int group = GrupaOfRodzaj(kind);
    const bool counts = group == 0 || kind == 10 || kind == 27 || kind == 70;
    const bool g = counts && s.CenyBruttoWCenniku;
    const bool b = counts && intField(Header, u"Przeliczenie_B_N"_s) == 1;
    TField *mode = Position ? Position->FindField(u"Rodzaj_Przeliczenia"_s) : nullptr;
    const int current = mode ? mode->AsInteger() : 0;
    if (IsFiscalReceipt(Header, s))
        return g ? 5 : 3;
    if (g)
        return 5;
    if (b)
        return current == 3 ? 3 : 0;
    return current;
}

QString VatValueCaption(const QString &FieldName, bool Short)
{
    const QString f = FieldName.toLower();
    if (f == u"netto")
        return Short ? u"Netto"_s : u"Wart. Netto"_s;
    if (f == u"vat")
        return u"VAT"_s;
    if (f == u"brutto")
        return Short ? u"Brutto"_s : u"Wart. Brutto"_s;
    return QString();
}

QString VatFieldLabel(const QString &FieldName)
{
    const QString total = VatValueCaption(FieldName, false);
    if (!total.isEmpty())
        return total;
    static const QRegularExpression column(u"^tabwart(netto|vat|brutto)(\\d+)$"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = column.match(FieldName);
    if (!m.hasMatch())
        return QString();
    const int n = m.captured(2).toInt();
    // Column numbers start at 1. A number too long for int reads as 0 and is refused here as well.
    if (n < 1 || n > VatRateCount)
        return QString();
    return VatValueCaption(m.captured(1), true) + u' ' + VatRateAt(n - 1).Name;
}

QString VatText(TField *Field, bool Long)
{
    const TVatRateEntry &e = VatRateAt(VatBucketOfIdVat(Field ? Field->AsInteger() : 0));
    return Long ? e.Name : e.ShortName;
}
