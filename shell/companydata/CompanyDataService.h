#pragma once
// TCompanyDataService: the program's one client of the company-data web
// service (firm data, VAT-payer status, the EU VAT register, full data for
// the database and the status of a bank account, looked up by a tax
// number). The counterparty card's operations, the bank-account check and
// the start-up request all build and send their requests here.
//
// Addresses: each mode has its setting (year 0, no sub-path) holding a URL
// pattern whose "%s" are filled in order with the mode's query values, each
// percent-encoded. There is no built-in service address: an empty setting,
// or one that is no https address (plain http only to this station, where a
// local relay or a test stub answers), sends nothing.
//
// What leaves the station: the tax number (and for IBANStatus the cleaned
// account number and today's date), the owner of the installation
// (`_db_globals` 'Owner') and the installation's opaque identifier
// (`_db_globals` 'InstallationId', a random UUID made by the database's
// seed). The user's session is never named.
//
// TLS: TLS 1.2 or newer, peers verified against the system's certificate
// authorities; a failed verification fails the request. Redirects are
// followed, never from https to http.

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;

enum class TCompanyDataMode { KontrahInfo, NipStatus, VIESData, KontrahInfoFullToDB, IBANStatus };

// The headers a caller sends: the counterparty card and the bank-account
// check send the card's form (text/plain, utf-8), the document header, the
// sales register and the start-up request the page form (text/html).
enum class TCompanyDataHeaders { Card, Page };

class TCompanyDataService {
public:
    static inline const QString KeyKontrahInfo = QStringLiteral("urlRuvex");
    static inline const QString KeyNipStatus = QStringLiteral("urlRuvex_NipStatus");
    static inline const QString KeyVIESData = QStringLiteral("urlRuvex_VIESData");
    static inline const QString KeyFullInfo = QStringLiteral("urlRuvexFullInfo");
    static inline const QString KeyIBANStatus = QStringLiteral("urlIBANStatus");
    static inline const QString DefaultOwner = QStringLiteral("ALL");
    static inline const QString ErrorPrefix = QStringLiteral("Błąd:");
    static constexpr int DefaultTimeoutMs = 30'000;

    struct TAnswer {
        bool Sent = false;      // false: no address, nothing was sent
        QByteArray Body;        // the answer's bytes when the request succeeded
        QString Error;          // the failure's text (empty on success)
        bool Ok() const { return Sent && Error.isEmpty(); }
    };

    static QString SettingKey(TCompanyDataMode Mode);
    // The mode's pattern from the settings store ("" when there is none).
    static QString AddressPattern(TCompanyDataMode Mode);
    // The pattern with its "%s" filled in order by the percent-encoded
    // values; empty when the pattern is empty, not a URL with a host, or
    // neither https nor http to this station.
    static QString RequestAddress(const QString &Pattern, const QStringList &Values);
    // The address of one request of the mode: the query values in the
    // order of the mode's keys (nip, OwnerApp, installation id; for
    // IBANStatus nip, OwnerApp, iban, date, installation id).
    static QString Address(TCompanyDataMode Mode, const QString &Nip, const QString &Iban = QString(),
                           const QString &Date = QString());

    // 'Owner' of `_db_globals` as the logon read it ("ALL" before that).
    static QString OwnerApp();
    // 'InstallationId' of `_db_globals`; read once per run on the caller's
    // connection (call it on the main thread first); "" when it is missing.
    static QString InstallationId();
    // For tests and the start-up: sets the identifier without reading it.
    static void SetInstallationId(const QString &Id);

    // A POST request for the address with the headers of the kind; the TLS
    // configuration verifies peers.
    static QNetworkRequest NewRequest(const QString &Address, TCompanyDataHeaders Headers,
                                      bool FullData = false, int TimeoutMs = DefaultTimeoutMs);
    // Sends one POST with an empty body and waits for its answer on the
    // calling thread (its events keep running). An empty address sends
    // nothing (Sent false). Never raises.
    static TAnswer Post(const QString &Address, TCompanyDataHeaders Headers, bool FullData = false,
                        int TimeoutMs = DefaultTimeoutMs);

    // --- answers
    // True when the body is an error text for the user (it begins with
    // "Błąd:" in Windows-1250 or UTF-8); Text gets it.
    static bool IsErrorAnswer(const QByteArray &Body, QString &Text);
    // &quot; &apos; &lt; &gt; &amp; replaced, in this order.
    static QString DecodeEntities(QString Text);
    // Without the name filter's characters (" and ').
    static QString WithoutNameFilter(const QString &Text);
    // Without the symbol and account filter's characters: space ! " # $ & '
    // * , - . / ? @ and backslash.
    static QString WithoutSymbolFilter(const QString &Text);
    // The tax number as the VAT-status requests send it; NipStatus when it
    // begins with a digit or with "PL", else VIESData.
    static TCompanyDataMode VatMode(const QString &Nip);
};
