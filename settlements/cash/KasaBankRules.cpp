/*
 * Holds the arithmetic of register lines without touching the database. A line stores one signed
 * amount and a kind; SetWn and SetMa write them from a typed debit or credit, CompleteRecord fits
 * the sign to the kind, and Wn and Ma read the two sides back as non-negative amounts. Report
 * totals are summed from those two sides, and the money helpers round amounts and convert them to
 * and from text.
 */
#include "settlements/cash/KasaBankRules.h"

using namespace Qt::StringLiterals;

namespace KasaBankKinds {

bool IsCash(int Rodzaj) { return Rodzaj == KP || Rodzaj == KW || Rodzaj == KSBO; }
bool IsBank(int Rodzaj) { return Rodzaj == BNWN || Rodzaj == BNMA || Rodzaj == BNBO || Rodzaj == BNBM; }
bool IsOpeningBalance(int Rodzaj) { return Rodzaj == KSBO || Rodzaj == BNBO || Rodzaj == BNBM; }

QString Symbol(int Rodzaj)
{
    switch (Rodzaj) {
    case KP: return u"KP"_s;
    case KW: return u"KW"_s;
    case KSBO: return u"BO"_s;
    case BNWN: return u"WN"_s;
    case BNMA: return u"MA"_s;
    case BNBO: return u"BO"_s;
    case BNBM: return u"BM"_s;
    default: return QString::number(Rodzaj);
    }
}

}   // namespace KasaBankKinds

using namespace KasaBankKinds;

// At most one of Wn and Ma is non-zero. BNBM has no debit side whatever its sign: 50 or -50 gives
// Wn 0 and Ma 50.
Currency TKasaBankLine::Wn() const
{
    if (IsOpeningBalance(Rodzaj))
        return Rodzaj == BNBM ? Currency() : (Zaplacono > Currency() ? Zaplacono : Currency());
    return Zaplacono > Currency() ? Zaplacono : Currency();
}

Currency TKasaBankLine::Ma() const
{
    if (Rodzaj == BNBM)
        return Zaplacono < Currency() ? -Zaplacono : Zaplacono;
    return Zaplacono < Currency() ? -Zaplacono : Currency();
}

void TKasaBankRules::SetWn(TKasaBankLine &Line, Currency Value)
{
    if (Value == Currency()) {
        Line.Zaplacono = Currency();
        return;
    }
    if (Line.Rodzaj == KW)
        Line.Rodzaj = KP;
    else if (Line.Rodzaj == BNMA)
        Line.Rodzaj = BNWN;
    else if (Line.Rodzaj == BNBM)
        Line.Rodzaj = BNBO;
    Line.Zaplacono = Value;
}

void TKasaBankRules::SetMa(TKasaBankLine &Line, Currency Value)
{
    if (Value == Currency()) {
        Line.Zaplacono = Currency();
        return;
    }
    // KSBO matches no case, since cash has a single opening kind: 30 typed here is stored as -30,
    // and Ma returns 30.
    if (Line.Rodzaj == KP)
        Line.Rodzaj = KW;
    else if (Line.Rodzaj == BNWN)
        Line.Rodzaj = BNMA;
    else if (Line.Rodzaj == BNBO)
        Line.Rodzaj = BNBM;
    Line.Zaplacono = -Value;
}

void TKasaBankRules::CompleteRecord(TKasaBankLine &Line)
{
    // Starting from the absolute value makes a repeated call harmless: KW with 50 or -50 ends at
    // -50.
    const Currency abs = Line.Zaplacono < Currency() ? -Line.Zaplacono : Line.Zaplacono;
    if (Line.Rodzaj == KW || Line.Rodzaj == BNMA)
        Line.Zaplacono = -abs;
    else if (Line.Rodzaj == KP || Line.Rodzaj == BNWN)
        Line.Zaplacono = abs;
    if (Line.Kurs < Currency())
        Line.Kurs = Currency(1);
    if (Line.Podpozycja <= 0)
        Line.Podpozycja = 1;
}

bool TKasaBankRules::RozrachunekByAccount(const QString &KontoFK, const QStringList &Prefixes)
{
    if (KontoFK.size() <= 2)
        return true;
    QString account = KontoFK;
    account.remove(u'*').remove(u'|');
    for (const QString &prefix : Prefixes) {
        const QString p = prefix.trimmed();
        // A blank prefix has to be skipped, since every text starts with an empty one. The account
        // "2*01|5" is compared as "2015" and matches "2".
        if (!p.isEmpty() && account.startsWith(p))
            return true;
    }
    return false;
}

QString TKasaBankRules::CheckLines(const std::vector<TKasaBankLine> &Lines)
{
    for (const TKasaBankLine &l : Lines) {
        if (l.Rodzaj != BNWN && l.Rodzaj != BNMA)
            continue;
        // Tested before Deleted, so a deleted line still needs its statement number; only the
        // amount is waived.
        if (l.NrRaportu.trimmed().isEmpty())
            return EmptyStatementNumber;
        if (!l.Deleted && l.Zaplacono == Currency())
            return ZeroBankAmount;
    }
    return QString();
}

Currency RoundTo2(Currency Value)
{
    const int64_t raw = Value.Raw();
    const int64_t step = 100;   // 0.01 in the ten-thousandths the amount holds
    const int64_t half = step / 2;
    // Integer division truncates towards zero, so a negative is rounded as a positive and negated:
    // raw 12350 gives 12400 and -12350 gives -12400, while 12345 gives 12300.
    const int64_t rounded = raw >= 0 ? (raw + half) / step * step : -((-raw + half) / step * step);
    return Currency::FromRaw(rounded);
}

TReportTotals TReportTotals::Of(Currency Opening, const std::vector<TKasaBankLine> &Lines)
{
    TReportTotals t;
    t.Opening = Opening;
    for (const TKasaBankLine &l : Lines) {
        // Opening balances come in through Opening and would count twice as lines. With 100
        // opening, 50 Wn and 30 Ma, Closing is 120 and Difference 20.
        if (l.Deleted || IsOpeningBalance(l.Rodzaj))
            continue;
        t.SumWn += l.Wn();
        t.SumMa += l.Ma();
    }
    t.SumWn = RoundTo2(t.SumWn);
    t.SumMa = RoundTo2(t.SumMa);
    t.Closing = RoundTo2(t.SumWn + Opening - t.SumMa);
    t.Difference = RoundTo2(t.SumWn - t.SumMa);
    return t;
}

QString MoneyText(Currency Value)
{
    const Currency r = RoundTo2(Value);
    const int64_t raw = r.Raw();
    const int64_t a = raw < 0 ? -raw : raw;
    // The sign is written apart because the whole part of -0.50 is 0 and would lose it. It is read
    // after rounding, so -0.004 shows as 0,00.
    return u"%1%2,%3"_s.arg(raw < 0 ? u"-"_s : QString()).arg(a / 10000).arg(a % 10000 / 100, 2, 10, QChar(u'0'));
}

bool ParseMoney(const QString &Text, Currency &Out)
{
    QString t = Text.trimmed();
    // TryParse is given the comma as separator, so "1 234.50" has to become "1234,50" first;
    // no-break spaces are dropped too.
    t.remove(u' ').remove(QChar(0xA0)).replace(u'.', u',');
    if (t.isEmpty()) {
        Out = Currency();
        return true;
    }
    return Currency::TryParse(QStringView(t), u',', Out);
}
