#pragma once
// TBankAccountVerifier: checks counterparties' bank accounts against the
// register of VAT payers' accounts on the company-data service (mode
// IBANStatus) and stores each answer on the account's row in rachbankowe
// (data_weryfikacji, status_weryfikacji), writing an activity-log entry
// (place 1000, action 301) for every account it was asked about.
//
// The requests, their address (the setting "urlIBANStatus" with the NIP,
// the owner, the account number without the account filter's characters,
// today's date and the installation's identifier) and their TLS checks are
// the company-data service's (companydata/CompanyDataService.h). With no
// address set nothing is sent and the status is StatusNoAddress (the row
// is left as it was).
//
// The requests run in a worker thread of their own, all at once (the
// network layer keeps at most six connections to one host); the caller's
// thread waits behind the busy window with its cancel button and keeps
// painting. Reading the NIP and storing the answers happen on the caller's
// thread, on the program's connection, with bound values. A request that
// fails leaves its row and its result at StatusNoAnswer; the failures of
// one call are reported in one message.

#include <QList>
#include <QObject>
#include <QString>

// The result of one account: the check's date ("yyyy-MM-dd", today) and
// its status text.
struct TBankAccountVerificationRec {
    QString Date;
    QString Status;
};

class TBankAccountVerifier : public QObject {
    Q_OBJECT
public:
    static inline const QString StatusNoAnswer = QStringLiteral("Błąd: Błąd odpowiedzi procedury.");
    static inline const QString StatusNoCounterparty = QStringLiteral("Błąd: Brak identyfikatora kontrahenta");
    static inline const QString StatusNoNumber = QStringLiteral("Błąd: Brak numeru rachunku");
    static inline const QString StatusNoNip = QStringLiteral("Błąd: Brak NIP");
    static inline const QString StatusNoAddress =
        QStringLiteral("Błąd: Nie ustawiono adresu usługi sprawdzania rachunków (urlIBANStatus)");
    static inline const QString ProgressText = QStringLiteral("Pobieranie danych z serwera");
    static constexpr int LogPlace = 1000, LogAction = 301;
    // The length of the status column.
    static constexpr int StatusLength = 255;

    struct TJob {
        int Idn = 0;
        QString KontrGUID;
        QString Number;   // as typed; it is stored and logged as given
    };

    // The status of a service answer: for a JSON object with valid, id and
    // source "OK: IdFM: <id> <source>" when valid is true and "Błąd: IdFM:
    // <id> <source>" otherwise; any other answer as it came. Cut to the
    // column. False (Error says which member) for an object that lacks one.
    static bool StatusFromAnswer(const QByteArray &Body, QString &Status, QString &Error);

    explicit TBankAccountVerifier(QObject *parent = nullptr);
    ~TBankAccountVerifier() override;

    // Milliseconds a request may stay without an answer byte.
    int TimeoutMs = 30'000;

    // Checks the accounts; one result per job, in their order. Never
    // raises for a failed request; a database error of the NIP's read or
    // of storing an answer reaches the caller.
    QList<TBankAccountVerificationRec> Verify(const QList<TJob> &Jobs);

    // Of the last Verify: requests sent, requests that failed, and whether
    // the user cancelled the rest.
    int Sent() const { return m_sent; }
    int Failed() const { return m_failed; }
    bool Cancelled() const { return m_cancelled; }

private:
    void store(const TJob &Job, const TBankAccountVerificationRec &Result);
    void log(const TJob &Job, const QString &Status);

    int m_sent = 0;
    int m_failed = 0;
    bool m_cancelled = false;
};
