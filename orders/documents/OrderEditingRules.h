#pragma once
// The rules the orders data module applies to an order and its positions,
// apart from any dataset so that the register, the editors and the tests
// reach them alike: the texts of the positions browse, the quantity rule of
// a position, the realisability of an order's rows and the refusals of its
// realisation.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// "Przekroczono %d dni" below 0 (the absolute value), else "Pozostało %d
// dni"; the days rounded half away from zero.
QString PozostaloDniText(double Days);
// A standing order's mark: 0 "Nie dotyczy", 1 "Permanentne", 2
// "Cykliczne", any other value as stored.
QString ZamwPermnText(int Value);
// The status of an order as the register shows it: 0 "Aktywne", 2
// "Zrealizowane", 4 "Anulowane", 8 "Zamknięte", 16 "Wysłane", 32
// "Spakowane", 64 "Proforma", any other value its number.
QString OrderStatusText(int Status);
// The realisation of a position, its quantities compared exactly:
// "ZREALIZOWANA", "Real. > Ilość!!!", "ZAMKNIĘTA" (both 0) or "NIE
// ZREALIZOWANA".
QString RealizacjaInfoText(double Ilosc, double Zrealizowano);

// How much of what is left the warehouse covers for a position of the
// realisability rows (the Status the state text reads): 2 all (a service
// always), 1 part, 0 nothing.
int RealizowalnoscStatus(int Usluga, double Dostepne, double DoRealizacji);
// The state text the positions browse shows (the server's
// GetRealizowalnoscInfo gives the same).
QString RealizowalnoscInfoText(int Usluga, double Zrealizowano, double Ilosc, int MagTyp, double Dostepne,
                               double DoRealizacji);

// The refusal of a position's post: a goods line (not a service, not a
// returnable package) whose realised quantity exceeds its quantity by more
// than 0.00001; nullopt when it may be posted.
std::optional<QString> PositionQuantityRefusal(double Ilosc, double Zrealizowano, int Usluga, int OpakowanieZwrotne,
                                               const QString &TowrNazwa);

// One row of an order's realisability.
struct TRealisabilityRow {
    double MogeZrealizowac = 0;   // what can be realised now
    double DoRealizacji = 0;      // ordered less realised
    int Usluga = 0;
};
// The check before a document is issued from an order's rows: Passed when
// a row can be realised (MogeZrealizowac > 0 and DoRealizacji > 0; with
// "Akceptuj niedobor" DoRealizacji > 0 alone); Warning the services'
// notice when every row is a service; otherwise Error and Message.
struct TRealisabilityCheck {
    bool Passed = false;
    QString Error, Message, Warning;
};
TRealisabilityCheck CheckRealizowalnosc(const std::vector<TRealisabilityRow> &Rows, bool AkceptujNiedobor,
                                        const QString &WarehouseName);

// The refusal of realising an order before its rows are read: offers and
// requisitions (kinds 87, 108), a temporary order, an order edited
// elsewhere (its edit copy held by another session); nullopt when it may.
std::optional<QString> RealisationRefusal(int Rodzaj, int Tymczasowa, bool EditedElsewhere);
// The same for a realisation through a warehouse transfer: also both
// warehouses set and different.
std::optional<QString> TransferRealisationRefusal(int Tymczasowa, int Magazyn, int MagazynWys, bool EditedElsewhere);

inline const QString OffersNotRealisedText = QStringLiteral("Nie można realizować ofert!");
inline const QString TemporaryNotRealisedText = QStringLiteral("Nie można realizować zamówienia tymczasowego!");
inline const QString RealisedElsewhereText =
    QStringLiteral("Zamówienie to jest realizowane przez innego użytkownika.");
inline const QString TransferWarehousesText =
    QStringLiteral("Magazyn wysyłkowy nie jest określony lub jest magazynem zamówienia,\rdokument przesunięcia "
                   "międzymagazynowego MM nie będzie wystawiony.\rOperacja będzie przerwana!");
inline const QString NoOrderPositionsText = QStringLiteral("Brak pozycji w zamówieniu!");

// The due date of an order being inserted when its issue date is set: the
// issue date plus the counterparty's delivery days ("czasrealizacji"), or
// plus DefaultDays (the document setting "ZamDniRealizacji", 5 by
// default) when it has none. nullopt keeps the due date as it is: with
// the setting "Inicjuj_Termin_Realizacji" off for the kinds 27 and 28, or
// without a valid issue date.
std::optional<QDate> NewOrderDueDate(int Rodzaj, const QDate &Issue, int DeliveryDays, bool Inicjuj, int DefaultDays);
