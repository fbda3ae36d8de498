#pragma once
// TVatPayerCheck: the VAT-payer check of a stored document's counterparty
// through the company-data service (companydata/CompanyDataService.h): a
// Polish tax number (a digit or "PL" first) asks its VAT status, any other
// the EU VAT register (VIES). The request runs on a worker thread while the
// caller's window stays responsive; the service's address, TLS checks and
// timeout are the service's. The answer is interpreted here and stored by
// the server in one transaction (opng_weryfikacja_vat): the document's
// validvat_date and, after an interpreted answer only, the counterparty's
// vat flag and two activity-log rows (places 1000 and 2000, action 300).
//
// Nothing of the answer reaches a statement other than as a bound value;
// an answer that is not the expected JSON object changes no flag.

#include <QByteArray>
#include <QDate>
#include <QString>

class IProgressWizard;

class TVatPayerCheck {
public:
    static inline const QString Title = QStringLiteral("Weryfikacja płatnika vat");
    static inline const QString FirstLine = QStringLiteral("Pobieranie danych z serwera");
    static inline const QString NoNip = QStringLiteral(": Brak Nip-u!");
    static inline const QString NoConnection = QStringLiteral("Problem z połączeniem się z serwerem.");
    static inline const QString Unreadable = QStringLiteral("Odpowiedź usługi danych firm jest nieczytelna.");
    static inline const QString NoAddress = QStringLiteral("Nie ustawiono adresu usługi danych firm (ustawienie „%1”).");

    // The interpretation of one answer body.
    struct TAnswer {
        bool Parsed = false;   // the expected JSON object: flag and log written
        int Vat = 0;           // the counterparty's flag: 1 VAT payer, 0 not
        QDate Date;            // the date of the check (invalid: none)
        QString Text;          // the result text, lines ending in CR LF
    };
    // Vies: the answer of the EU register. A tax-status answer needs the key
    // "status" (its flag 1 only for the value 2), a register answer the key
    // "valid" (true or "true"); another body is not parsed. A register answer
    // carries no date: the date of the check is Today.
    static TAnswer Interpret(bool Vies, const QByteArray &Body, const QDate &Today = QDate::currentDate());

    // Checks one document and stores its result; Progress (may be nullptr)
    // gets the lines. The date of the check, invalid when there was none.
    static QDate VerifyVatPayer(const QString &Nip, const QString &KontrSymbol, const QString &DocGuid,
                                IProgressWizard *Progress);
    // The server's store of a result: Vat -1 stores only the date (an
    // invalid date stores the zero date 1899-12-30). Raises the database
    // layer's error.
    static void Store(const QString &DocGuid, int Vat, const QDate &Date, const QString &Text);
};
