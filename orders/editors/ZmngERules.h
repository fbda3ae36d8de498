#pragma once
// The rules of the order edit copy's data module (TDZmngE) that hold no
// dataset: a hand-typed amount of the copy's VAT table, the packages typed
// on a position and the full-packages warning of a quantity.

#include <QString>

// One row of the copy's VAT table; Rate is the VAT rate as a fraction.
// Fixed tells how the row was fixed by hand: 0 computed, 1 by a currency
// amount, 2 by a domestic amount.
struct TZmngVatRow {
    double Rate = 0;
    double Netto = 0, Vat = 0, Brutto = 0, NettoWal = 0, VatWal = 0, BruttoWal = 0;
    int Fixed = 0;
};
enum class TZmngVatAmount { Netto, Brutto, NettoWal, BruttoWal };

// The typed amount (kept to 4 decimals) into the row with K the header's
// rate, every result rounded to 2 decimals half away from zero: a domestic
// amount fixes the row (2) and gives the currency amounts (× K); a currency
// amount fixes it by the currency (1, unless fixed by the domestic amounts)
// and, when not fixed by them, gives the domestic amounts (÷ K). False when
// the amount equals the field's: nothing changes.
bool ApplyTypedVatAmount(TZmngVatRow &Row, TZmngVatAmount Field, double Typed, double K);

// Packages typed as Text (1 when it is no whole number): the packages and
// the quantity of a position with PerPackage pieces a package (0 packages
// give the quantity of one).
struct TZmngPackages {
    int Packages = 1;
    double Ilosc = 0;
};
TZmngPackages PackagesTyped(const QString &Text, double PerPackage);

// The warning of a quantity that is no whole number of packages (the setting
// "TylkoPelneOpakowania"), computed in single precision; empty when it is
// one, or for a package size of (nearly) zero.
QString FullPackagesWarning(double Ilosc, double PerPackage);
