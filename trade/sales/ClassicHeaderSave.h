#pragma once
// What the classic document editor checks before it lets the controller
// save a document: the counterparty of "Zapisz w bazie", then the header's
// checks in their order (credit limit, postal code of a receipt, batch
// numbers, job order, rate, payment method, minimum transfer, closed job
// order, correction reason, NIP, cash limit). Each refusal is shown through
// the screen service with its text below and stops the save; the document
// stays as edited. The non-deductible VAT of the header's buttons and the
// simplified purchase's currency amounts are counted here too.

#include "core/Currency.h"

#include <QString>

class TDataSet;
class TINgPoCOMSprzed;

struct TClassicHeaderSave {
    static inline const QString NoKontrahentText = QStringLiteral("Kontrahent musi być określony dla tej operacji");
    static inline const QString LimitRefusedText = QStringLiteral("Dokument nie zostanie zapisany.");
    static inline const QString ZipCodePrompt = QStringLiteral("Proszę podać kod pocztowy");
    static inline const QString BatchText =
        QStringLiteral("Dla pozycji \"%1\" brak wpisanego numeru partii.\rProszę poprawić");
    static inline const QString EmptyJobOrderText =
        QStringLiteral("Pole z numerem zlecenia jest puste.\rProsimy poprawić");
    static inline const QString ZeroRateText = QStringLiteral("Kurs waluty nie może być zerowy.\rProsimy poprawić");
    static inline const QString ZeroRateHelp = QStringLiteral("HELP_KursZero");
    static inline const QString EmptyPaymentText =
        QStringLiteral("Pole z wyborem sposobu płatności jest puste.\rProsimy poprawić");
    static inline const QString MinTransferText = QStringLiteral("Kwota sprzedaży mniejsza od minimalnej");
    static inline const QString MinTransferDetail = QStringLiteral("kwoty przelewu dla tego kontrahenta");
    static inline const QString ClosedJobOrderText =
        QStringLiteral("Zostało wybrane zlecenie zamknięte. Rekord nie zostanie zapisany!");
    static inline const QString ClosedJobOrderQuestion =
        QStringLiteral("Zostało wybrane zlecenie zamknięte. Czy mimo to zapisać?");
    static inline const QString NoReasonText = QStringLiteral("Podaj powód korekty zanim zapiszesz dokument.");
    static inline const QString NoNipText = QStringLiteral("Brak numeru NIP.");
    static inline const QString CashLimitText = QStringLiteral(
        "Płatność gotówką (%1 zł) dla tego płatnika przekracza limit sprzedaży gotówkowej %2 zł (konfiguracja). ");
    static inline const QString ClosedJobOrderRight = QStringLiteral("Rejestr_dok_mag_zlec_zamk");
    static inline const QString SettingsPath = QStringLiteral("E_Sprzedaz");

    // "Zapisz w bazie": with "KontrolaPrzypisaniaKontrahentaDoOperacji" a
    // document of groups 0, 1, 4, 6, 9 or 11 must name its counterparty.
    static bool KontrahentAssigned(TINgPoCOMSprzed &Controller);
    // The header's checks before the controller's save; false when one
    // refused (its message shown). EditorOpen: the credit limit is asked
    // only while an editor holds the document. The header and positions
    // are posted on the way (a pending edit is part of what is saved).
    static bool Check(TINgPoCOMSprzed &Controller, bool EditorOpen);

    // The non-deductible VAT by a percentage (50, 75 or 25): over the
    // positions each rounded share of wartvat by its odliczenieVAT (1 50 %,
    // 2 100 %, 3 75 %, 4 20 %, 5 25 %, others nothing); without positions
    // (or for a kind without them) the rounded share of the header's VAT.
    static Currency ByPercent(TDataSet *Positions, bool KindHasPositions, Currency Vat, int Percent);
    // "Nalicz strukturę" counted on the station: a field holding a value
    // takes value × Pre × Coefficient (each a percentage rounded to two
    // places); an empty one the positions' shares by codes 1 to 4 only
    // (25 % is not a structure share), or the header's VAT.
    static Currency ByStructure(TDataSet *Positions, bool KindHasPositions, Currency Vat, Currency Current,
                                double PrePercent, double Percent);
    // The simplified purchase's header before it is posted: the settlement
    // currency follows the currency; the currency amounts follow the złoty
    // amounts once these are not 0 (the same for a złoty document, divided
    // by the rate for a foreign one; kept as typed when it has no rate).
    static void SyncCurrencyAmounts(TDataSet *Header);
    // A plain decimal text of the messages ("15000,01", "15000").
    static QString PlainAmount(Currency Value);
};
