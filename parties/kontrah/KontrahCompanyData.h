#pragma once
// TKontrahCompanyData: the counterparty card's three operations on the
// company-data service (companydata/CompanyDataService.h), on the card's
// edit shell and its current row:
//   FillCompanyData      "Pobierz dane kontrahenta": name, symbol, postal
//                        code (and its voivodeship), town and street from
//                        the service; the row is posted, saved with the card;
//   VerifyVatPayer       "Weryfikacja płatnika vat": the VAT-payer status
//                        (Polish NIP) or the EU VAT register (other letters)
//                        sets vat; the result is logged and shown;
//   PutFullCompanyData   the full data written by the server procedure
//                        kontrah_ruvex_tools; the card is reloaded only
//                        when the procedure was called.
// While a request runs the busy window says "Pobieranie danych z serwera".
// A failed request shows its own text and changes nothing. No text of an
// answer ever becomes part of a statement: every value is bound.

#include <QString>

class TPersistentDataSetBrowseShell;

class TKontrahCompanyData {
public:
    static inline const QString ProgressTitle = QStringLiteral("Pobieranie danych z serwera");
    static inline const QString NoNipMessage = QStringLiteral("Brak Nip-u!");
    static inline const QString NoConnectionMessage = QStringLiteral("Problem z połączeniem się z serwerem.");
    static inline const QString UnsavedMessage =
        QStringLiteral("Przed pobraniem danych z serwera, zapisz lub anuluj dokonane wcześniej zmiany.");
    static inline const QString NoAddressMessage =
        QStringLiteral("Nie ustawiono adresu usługi danych firm (ustawienie „%1”).");
    static inline const QString NoDataMessage = QStringLiteral("Usługa nie podała danych kontrahenta.");
    static inline const QString BadAnswerMessage = QStringLiteral("Odpowiedź usługi danych firm jest nieczytelna.");
    static inline const QString FullDataAction = QStringLiteral("CLIENT.NIP.PUT.RUVEX.amd.ADR");
    static constexpr int LogPlace = 1000, LogAction = 300;
    // A full-data answer of this many characters or fewer carries no data.
    static constexpr int FullDataMinimum = 38;

    // Card: the counterparty edit shell, open on the counterparty; not owned.
    explicit TKontrahCompanyData(TPersistentDataSetBrowseShell *Card) : m_card(Card) {}

    // True when the row was changed and posted.
    bool FillCompanyData();
    // The result message shown (empty when no request was made).
    QString VerifyVatPayer();
    // True when the procedure was called (and the card reloaded).
    bool PutFullCompanyData();

    // The VAT result message of an answer of the mode; Vat gets 1 or 0.
    // False for an answer that is no JSON object.
    static bool VatResult(bool Vies, const QByteArray &Body, const QString &Nip, QString &Message, int &Vat);

private:
    QString field(const char *Name) const;
    void setField(const char *Name, const QString &Value);

    TPersistentDataSetBrowseShell *m_card;
};
