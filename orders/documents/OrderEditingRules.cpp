/*
 * Decisions made purely on the values passed in: nothing here reads a dataset or shows a message,
 * so the caller displays the text that comes back. The refusal functions test their conditions in
 * order and return the first that holds, and an empty optional lets the operation go on. The
 * position's state text is built by passing the coverage status from RealizowalnoscStatus on to
 * PozycjaStanText.
 */
#include "orders/documents/OrderEditingRules.h"

#include "orders/documents/OrderState.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString PozostaloDniText(double Days)
{
    // The sign is tested after rounding, so -0.4 reads as 0 days left and -0.5 as 1 day exceeded.
    const long days = std::lround(Days);
    return days < 0 ? u"Przekroczono %1 dni"_s.arg(-days) : u"Pozostało %1 dni"_s.arg(days);
}

QString ZamwPermnText(int Value)
{
    switch (Value) {
    case 0: return u"Nie dotyczy"_s;
    case 1: return u"Permanentne"_s;
    case 2: return u"Cykliczne"_s;
    default: return QString::number(Value);
    }
}

QString OrderStatusText(int Status)
{
    switch (Status) {
    case 0: return u"Aktywne"_s;
    case 2: return u"Zrealizowane"_s;
    case 4: return u"Anulowane"_s;
    case 8: return u"Zamknięte"_s;
    case 16: return u"Wysłane"_s;
    case 32: return u"Spakowane"_s;
    case 64: return u"Proforma"_s;
    default: return QString::number(Status);
    }
}

QString RealizacjaInfoText(double Ilosc, double Zrealizowano)
{
    // The non-zero tests keep a 0 of 0 position for the closed text below. A partly realised one,
    // 3 of 5, falls through to the last text, the same as one not started.
    if (Zrealizowano != 0 && Zrealizowano == Ilosc)
        return u"ZREALIZOWANA"_s;
    if (Zrealizowano != 0 && Zrealizowano > Ilosc)
        return u"Real. > Ilość!!!"_s;
    if (Zrealizowano == 0 && Ilosc == 0)
        return u"ZAMKNIĘTA"_s;
    return u"NIE ZREALIZOWANA"_s;
}

int RealizowalnoscStatus(int Usluga, double Dostepne, double DoRealizacji)
{
    // With 3 available and 5 left the status is 1. With nothing left and nothing available it is
    // 2, since 0 >= 0.
    if (Usluga != 0 || Dostepne >= DoRealizacji)
        return 2;
    return Dostepne > 0 ? 1 : 0;
}

QString RealizowalnoscInfoText(int Usluga, double Zrealizowano, double Ilosc, int MagTyp, double Dostepne,
                               double DoRealizacji)
{
    return PozycjaStanText(Ilosc, Zrealizowano, MagTyp, true, RealizowalnoscStatus(Usluga, Dostepne, DoRealizacji));
}

std::optional<QString> PositionQuantityRefusal(double Ilosc, double Zrealizowano, int Usluga, int OpakowanieZwrotne,
                                               const QString &TowrNazwa)
{
    if (Usluga != 0 || OpakowanieZwrotne != 0 || Zrealizowano - Ilosc <= 0.00001)
        return std::nullopt;
    return u"Ilość nie może być mniejsza niż ilość dotychczas zrealizowana! Dot. towaru %1 "_s.arg(TowrNazwa);
}

TRealisabilityCheck CheckRealizowalnosc(const std::vector<TRealisabilityRow> &Rows, bool AkceptujNiedobor,
                                        const QString &WarehouseName)
{
    TRealisabilityCheck check;
    if (Rows.empty()) {
        check.Error = NoOrderPositionsText;
        return check;
    }
    // Only positive remainders are summed, so rows of -2 and 2 give 2 and an over-realised row
    // can't hide an open one. The sum is complete only when the loop ends without a break, and
    // only that path reads it.
    double open = 0;
    for (const TRealisabilityRow &row : Rows) {
        if (row.DoRealizacji > 0)
            open += row.DoRealizacji;
        if (row.DoRealizacji > 0 && (AkceptujNiedobor || row.MogeZrealizowac > 0)) {
            check.Passed = true;
            break;
        }
    }
    if (check.Passed) {
        // The early return for no rows matters here: an empty list would otherwise count as all
        // services.
        bool services = true;
        for (const TRealisabilityRow &row : Rows)
            services = services && row.Usluga != 0;
        if (services)
            check.Warning = u"UWAGA\rWszystkie pozycje w zamówieniu\rsą usługami!"_s;
        return check;
    }
    // Reached with an open quantity only when AkceptujNiedobor is off, because with it on the
    // first open row has already passed.
    if (open != 0) {
        check.Error = u"Brak pozycji do realizacji!"_s;
        check.Message = u"Żadna z %1 pozycji zamówienia nie może być realizowana\rze względu na brak w magazynie: \"%2\"."_s
                            .arg(Rows.size())
                            .arg(WarehouseName);
    } else {
        check.Error = u"Wszystkie pozycje w zamówieniu"_s;
        check.Message = u"są już zrealizowane!"_s;
    }
    return check;
}

std::optional<QString> RealisationRefusal(int Rodzaj, int Tymczasowa, bool EditedElsewhere)
{
    // The kind comes first, so a temporary offer is refused as an offer.
    if (Rodzaj == 87 || Rodzaj == 108)
        return OffersNotRealisedText;
    if (Tymczasowa >= 1)
        return TemporaryNotRealisedText;
    if (EditedElsewhere)
        return RealisedElsewhereText;
    return std::nullopt;
}

std::optional<QString> TransferRealisationRefusal(int Tymczasowa, int Magazyn, int MagazynWys, bool EditedElsewhere)
{
    if (Tymczasowa >= 1)
        return TemporaryNotRealisedText;
    if (Magazyn == 0 || MagazynWys == 0 || Magazyn == MagazynWys)
        return TransferWarehousesText;
    if (EditedElsewhere)
        return RealisedElsewhereText;
    return std::nullopt;
}

std::optional<QDate> NewOrderDueDate(int Rodzaj, const QDate &Issue, int DeliveryDays, bool Inicjuj, int DefaultDays)
{
    if (!Issue.isValid() || (!Inicjuj && (Rodzaj == 27 || Rodzaj == 28)))
        return std::nullopt;
    // 0 delivery days means none set: an issue date of 30 January with a default of 5 gives 4
    // February.
    return Issue.addDays(DeliveryDays != 0 ? DeliveryDays : DefaultDays);
}
