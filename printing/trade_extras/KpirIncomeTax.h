#pragma once
// The income tax that ends the yearly revenue and expense book: the year's
// totals of the book, the year-end values of the accounting year and the
// payroll tax thresholds and rates give sixteen amounts the print shows
// ("VV_" + name). Pure computation; KpirIncomeTaxSettings reads the rates.

#include <QList>
#include <QPair>
#include <QString>

class IRegKelt;

// The cumulative totals of the book's last month.
struct TKpirYearTotals {
    double Przychod = 0;        // column 9: revenue
    double Zakupy = 0;          // column 10: purchases of goods and materials
    double KosztyUboczne = 0;   // column 11: incidental purchase costs
    double RazemWydatki = 0;    // column 15: total expenses
};

// The accounting year's values (0 without the bookkeeping module).
struct TKpirYearValues {
    double RemanentBO = 0, RemanentBZ = 0, Zwolnienia = 0, ZUS = 0, Odliczenia = 0, Ulgi = 0;
};

// Thresholds and rates in percent. An unset threshold is 0, in the rate
// choice and in the formula alike.
struct TIncomeTaxSettings {
    double KwotaWolna = 530.08;
    double ProgI = 0;
    double ProgII = 0;
    double Podstawowa = 19;
    double PoIProgu = 30;
    double PoIIProgu = 40;
    double ZmniejszonyPoIProgu = 19;
    double ZmniejszonyPoIIProgu = 30;
};

struct TKpirIncomeTax {
    double Koszty = 0, Dochod = 0, DochodPodlegaOpodat = 0, Podstawa = 0, Podatek = 0, PodatekLast = 0;
};

// The rate in percent for a tax base: above I the rate above the second
// threshold when the base is also above II, else the rate above the first;
// otherwise the basic rate. Reduced: the reduced upper rates.
[[nodiscard]] double IncomeTaxRateFor(const TIncomeTaxSettings &S, bool Reduced, double Base);

[[nodiscard]] TKpirIncomeTax CalcYearlyIncomeTax(const TKpirYearTotals &T, const TKpirYearValues &Y,
                                                 const TIncomeTaxSettings &S);

// An amount as "# ##0.00": a blank between thousands, a decimal comma.
[[nodiscard]] QString KpirAmountText(double Value);

// The sixteen name=value lines of the print, in their order.
[[nodiscard]] QList<QPair<QString, QString>> KpirIncomeTaxParams(const TKpirYearTotals &T, const TKpirYearValues &Y,
                                                                  const TKpirIncomeTax &Tax);

// The year's settings under "Welmar\Progi_podatkowe_stawki_ZUS"; a rate not
// set keeps the default of TIncomeTaxSettings.
[[nodiscard]] TIncomeTaxSettings KpirIncomeTaxSettings(IRegKelt *Reg, int Year);
