/*
 * Computes the amounts of a VAT row, the quantity of typed packages and the full-packages warning
 * from plain values alone. ApplyTypedVatAmount first completes the currency or domestic side that
 * was typed, then converts to the other side where Fixed allows it. No state is kept between
 * calls.
 */
#include "orders/editors/ZmngERules.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double round2(double v) { return std::round(v * 100.0) / 100.0; }
double round4(double v) { return std::round(v * 10000.0) / 10000.0; }

void currencyFromDomestic(TZmngVatRow &r, double k)
{
    // Each amount is converted on its own; BruttoWal is not summed from the other two.
    r.NettoWal = round2(r.Netto * k);
    r.BruttoWal = round2(r.Brutto * k);
    r.VatWal = round2(r.Vat * k);
}

void domesticFromCurrency(TZmngVatRow &r, double k)
{
    // A zero rate cannot be divided by, so the domestic amounts stay as they were.
    if (k == 0)
        return;
    r.Netto = round2(r.NettoWal / k);
    r.Brutto = round2(r.BruttoWal / k);
    r.Vat = round2(r.VatWal / k);
}

}   // namespace

bool ApplyTypedVatAmount(TZmngVatRow &r, TZmngVatAmount field, double typed, double k)
{
    // Comparing after the rounding makes 100.00004 equal to a stored 100, and the row with its
    // Fixed mark stays untouched.
    const double v = round4(typed);
    double *target = field == TZmngVatAmount::Netto      ? &r.Netto
                     : field == TZmngVatAmount::Brutto   ? &r.Brutto
                     : field == TZmngVatAmount::NettoWal ? &r.NettoWal
                                                         : &r.BruttoWal;
    if (*target == v)
        return false;
    *target = v;
    switch (field) {
    case TZmngVatAmount::Netto:
        r.Vat = round2(r.Netto * r.Rate);
        r.Brutto = round2(r.Netto + r.Vat);
        r.Fixed = 2;
        currencyFromDomestic(r, k);
        break;
    // Typing Brutto 100 at Rate 0.23 gives Netto 81.30 and Vat 18.70. Vat is the difference, so
    // the three always add up to the typed amount.
    case TZmngVatAmount::Brutto:
        r.Netto = round2(r.Brutto / (1 + r.Rate));
        r.Vat = round2(r.Brutto - r.Netto);
        r.Fixed = 2;
        currencyFromDomestic(r, k);
        break;
    case TZmngVatAmount::NettoWal:
        r.VatWal = round2(r.NettoWal * r.Rate);
        r.BruttoWal = round2(r.NettoWal + r.VatWal);
        break;
    case TZmngVatAmount::BruttoWal:
        r.NettoWal = round2(r.BruttoWal / (1 + r.Rate));
        r.VatWal = round2(r.BruttoWal - r.NettoWal);
        break;
    }
    if (field == TZmngVatAmount::NettoWal || field == TZmngVatAmount::BruttoWal) {
        if (r.Fixed == 0)
            r.Fixed = 1;
        // Fixed 0 has just become 1, and a row already at 1 is converted again; at 2 the
        // hand-typed domestic amounts are kept.
        if (r.Fixed < 2)
            domesticFromCurrency(r, k);
    }
    return true;
}

TZmngPackages PackagesTyped(const QString &Text, double PerPackage)
{
    bool ok = false;
    const int n = Text.trimmed().toInt(&ok);
    TZmngPackages p;
    // With 12 pieces a package, " 3 " gives 3 packages and 36, "2.5" gives 1 and 12, and "0" keeps
    // 0 packages but still gives 12.
    p.Packages = ok ? n : 1;
    p.Ilosc = PerPackage * (p.Packages == 0 ? 1 : p.Packages);
    return p;
}

QString FullPackagesWarning(double Ilosc, double PerPackage)
{
    const float per = float(PerPackage);
    if (std::fabs(per) <= 0.0000001f)
        return QString();
    const float q = float(Ilosc);
    // For 25 in packages of 10, trunc(2.5) is 2 and the rest 5 warns. Single precision matters for
    // 0.3 by 0.1: in double the quotient falls just under 3 and leaves a rest of 0.1, in float it
    // is 3.
    const float rest = std::fabs(q - per * std::trunc(q / per));
    if (rest <= 0.0000001f)
        return QString();
    return u"U W A G A  Ilość musi być wielokrotnością liczby %1 "_s.arg(QString::number(PerPackage));
}
