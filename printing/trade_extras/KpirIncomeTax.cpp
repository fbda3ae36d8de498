/*
 * Works out the yearly income tax from plain totals and turns the amounts into texts for the
 * print. KpirIncomeTaxSettings supplies the thresholds and rates, CalcYearlyIncomeTax applies
 * them, and KpirIncomeTaxParams formats the result through KpirAmountText. No state is kept
 * between calls.
 */
#include "printing/trade_extras/KpirIncomeTax.h"

#include "settings/RegKelt.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Rounds to two decimals, halves away from zero. The nudge of 1e-9 makes up for binary fractions:
// 1.005 * 100 is stored slightly below 100.5 and would round to 1.00, with the nudge it gives
// 1.01.
double money(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-9 : -1e-9)) / 100.0; }

}   // namespace

double IncomeTaxRateFor(const TIncomeTaxSettings &S, bool Reduced, double Base)
{
    // Both comparisons are strict: a base equal to a threshold still takes the lower rate.
    if (Base > S.ProgI) {
        if (Base > S.ProgII)
            return Reduced ? S.ZmniejszonyPoIIProgu : S.PoIIProgu;
        return Reduced ? S.ZmniejszonyPoIProgu : S.PoIProgu;
    }
    return S.Podstawowa;
}

TKpirIncomeTax CalcYearlyIncomeTax(const TKpirYearTotals &T, const TKpirYearValues &Y, const TIncomeTaxSettings &S)
{
    TKpirIncomeTax r;
    r.Koszty = Y.RemanentBO + T.Zakupy + T.KosztyUboczne + T.RazemWydatki - Y.RemanentBZ;
    r.Dochod = T.Przychod - r.Koszty;
    r.DochodPodlegaOpodat = r.Dochod - Y.Zwolnienia;
    r.Podstawa = r.DochodPodlegaOpodat - Y.ZUS - Y.Odliczenia;
    const double rate = IncomeTaxRateFor(S, false, money(r.Podstawa));
    // Without income the tax stays 0. The base can still be negative here, through exemptions and
    // deductions, so the tax can be too until it is raised to 0 below.
    if (r.Dochod > 0) {
        if (r.Podstawa >= S.ProgI)
            r.Podatek = S.ProgI * S.Podstawowa / 100 + (r.Podstawa - S.ProgI) * rate / 100 - S.KwotaWolna;
        else
            r.Podatek = r.Podstawa * rate / 100 - S.KwotaWolna;
    }
    // The tax after reliefs comes from the tax before it is raised to 0.
    r.PodatekLast = r.Podatek - Y.Ulgi;
    // Only the two taxes are rounded in the result; the other amounts keep full precision until
    // KpirAmountText.
    r.Podatek = money(std::max(0.0, r.Podatek));
    r.PodatekLast = money(std::max(0.0, r.PodatekLast));
    return r;
}

QString KpirAmountText(double Value)
{
    const double v = money(Value);
    // QString::number writes a point whatever the locale, so the last three characters are the
    // point and two decimals.
    QString digits = QString::number(std::fabs(v), 'f', 2);
    QString whole = digits.left(digits.size() - 3);
    // Blanks go in from the right, so the positions still to come do not shift: 1234567.891
    // becomes "1 234 567,89".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    // The sign comes from the rounded value: -0.001 prints as "0,00", without a minus.
    return (v < 0 ? u"-"_s : QString()) + whole + u',' + digits.right(2);
}

QList<QPair<QString, QString>> KpirIncomeTaxParams(const TKpirYearTotals &T, const TKpirYearValues &Y,
                                                    const TKpirIncomeTax &Tax)
{
    // TKpirPresentData::Value looks these names up after "VV_", and some differ from the field
    // names, such as RemanentNaBO for RemanentBO.
    const std::pair<const char *, double> values[] = {
        {"RemanentNaBO", Y.RemanentBO},       {"Zakupy", T.Zakupy},
        {"KosztyUboczne", T.KosztyUboczne},   {"RazemWydatki", T.RazemWydatki},
        {"RemanentNaBZ", Y.RemanentBZ},       {"Koszty", Tax.Koszty},
        {"Przychod", T.Przychod},             {"Dochod", Tax.Dochod},
        {"OkresoweZwolnienia", Y.Zwolnienia}, {"DochodPodlegaOpodat", Tax.DochodPodlegaOpodat},
        {"ZUS", Y.ZUS},                       {"OdliczoneOdDochodu", Y.Odliczenia},
        {"PodstawaObliczPodat", Tax.Podstawa}, {"PodatekDochodowy", Tax.Podatek},
        {"UlgiIObnizki", Y.Ulgi},             {"PodatekDochodowyLast", Tax.PodatekLast}};
    QList<QPair<QString, QString>> out;
    for (const auto &[name, value] : values)
        out.append({QString::fromLatin1(name), KpirAmountText(value)});
    return out;
}

TIncomeTaxSettings KpirIncomeTaxSettings(IRegKelt *Reg, int Year)
{
    TIncomeTaxSettings s;
    if (!Reg)
        return s;
    const QString path = u"Welmar\\Progi_podatkowe_stawki_ZUS"_s;
    // The field's present value is passed as the fallback, which is how the struct's defaults
    // survive.
    const auto read = [&](const QString &Key, double &Value) { Value = Reg->ReadFloatForYear(Year, Key, Value, path); };
    read(u"Kwota_wolna_od_podatku_roczna"_s, s.KwotaWolna);
    read(u"I_prog_podatkowy"_s, s.ProgI);
    read(u"II_prog_podatkowy"_s, s.ProgII);
    read(u"Podstawowa_zaliczka_na_podatek"_s, s.Podstawowa);
    read(u"Procent_podatku_po_I_progu"_s, s.PoIProgu);
    read(u"Procent_podatku po_II_progu"_s, s.PoIIProgu);
    read(u"Zmniejszony_procent_podatku_po_I_progu"_s, s.ZmniejszonyPoIProgu);
    read(u"Zmniejszony_procent_podatku_po_II_progu"_s, s.ZmniejszonyPoIIProgu);
    return s;
}
