#pragma once
// TBalanceConfirmations: the balance confirmations sent to counterparties:
// every counterparty with ledger accounts (accounts naming it), the
// balance of its accounts from the fiscal year's first day to the
// confirmation date, and the letter of each section. The summary variant
// leaves out balances of 0.009 or less either way and counts off-balance
// lines; the detailed one lists every such counterparty, its accounts one
// by one, off-balance lines never counted. Section A goes to the
// counterparty with the request, B comes back confirmed (addressee and
// sender, WN and MA change places), C is the firm's detailed copy (printed
// only, never in a preview).

#include "core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TSQLConnection;

struct TConfirmationParty {
    QString Guid, Symbol, Name, Street, ZipCode, City, Accounts;
    Currency Balance;   // WN − MA
};

struct TConfirmationLine {
    QString Account, Name;
    Currency WN, MA;
};

struct TConfirmationFirm {
    QString Name, Street, ZipCode, City;
};

// The texts of the letters (settings "Wydruki" with these defaults).
struct TConfirmationTexts {
    QString HeadingAC = QStringLiteral("W E Z W A N I E   D O   U Z G O D N I E N I A   K O N T");
    QString HeadingB = QStringLiteral("W E Z W A N I E   D O   U Z G O D N I E N I A   K O N T");
    QString SignatureAC = QStringLiteral("data, pieczęć i podpis\n(wystawcy wezwania)");
    QString SignatureB = QStringLiteral("data, pieczęć i podpis\n(potwierdzającego)");
    QString Letter = QStringLiteral("Prosimy o potwierdzenie zgodności sald na dzień %s według naszych ksiąg "
                                    "i odesłanie podpisanego odcinka B. W razie niezgodności prosimy o podanie "
                                    "salda według Państwa ksiąg.");
    bool SectionC = false;
};

class TBalanceConfirmations {
public:
    static inline const QString EmptySummary =
        QStringLiteral("Niniejszy dokument nie zawiera pozycji.\r\nOperacja wydruku została anulowana.");
    static inline const QString EmptyDetailed = QStringLiteral("Nie znaleziono niczego dla podanego warunku !");
    // Not owned.
    explicit TBalanceConfirmations(TSQLConnection *Connection) : m_conn(Connection) {}

    // The counterparties of the period, by symbol.
    QList<TConfirmationParty> Parties(const QDate &From, const QDate &To, bool Detailed) const;
    // The accounts of one counterparty with their balance on the heavier side.
    QList<TConfirmationLine> Lines(const QString &Party, const QDate &From, const QDate &To) const;

    // "Saldo: 150,00 MA" (WN for a balance of 0 or more).
    static QString SaldoText(const Currency &Balance);
    // "Słownie: " and the balance's absolute value in words with " zł.".
    static QString WordsText(const Currency &Balance);
    // The sections printed: A and B, C too when asked and not previewing.
    static QString Sections(bool Preview, bool SectionC);
    // The letter of one section as a printable HTML page.
    static QString SectionHtml(QChar Section, const TConfirmationParty &Party, const QList<TConfirmationLine> &Lines,
                               const TConfirmationFirm &Firm, const QDate &Date, const TConfirmationTexts &Texts);

private:
    TSQLConnection *m_conn;
};
