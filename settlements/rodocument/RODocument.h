#pragma once
// A settlement document (RO: receivables and payables typed by hand, their
// corrections, interest notes and repayments, kinds 43, 44, 45, 48, 49, 55,
// 56, 88, 89) as its editor edits it: read by its key, saved by the server
// (rozrach_dokument_zapisz) in one unit. The server turns the side by the
// amount's sign, refuses what the rights, closed periods and posted marks
// forbid, and dates an unposted document's posting by its issue date.

#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class TSQLConnection;

struct TRODocumentData {
    QString GUID;   // empty for a new document
    int Rodzaj = 43;
    QString KontrGUID, KontrNazwa;
    // The amount of the kind's own field (RODocument::AmountField); a
    // negative one turns a receivable or payable into its correction.
    Currency Kwota;
    double Kurs = 1.0;
    QDate DataWystaw, DataPlatnosci, DataOczekiwana;
    QString NrDokFin, Opis, Uwagi, KontoFK;
    int GrupaWymus = 0;
    bool Rozrachunek = true, SplitPayment = false;
    // Read only: what the server keeps.
    bool Zaksiegowana = false;
    Currency CRozliczone;
    QDate DataDekretacji;
};

struct TROParty {
    QString GUID, Symbol, Name, KontoFK;
};

namespace RODocument {
inline const QString NotForSettledCurrency = QStringLiteral("Nie można zmieniać waluty dla dokumentu rozliczonego ");

bool IsROKind(int Rodzaj);
// The kind the amount's sign gives: 43 with a negative amount is 48, 48
// with a positive one 43; 44 and 49 the same; other kinds stay.
int KindForAmount(int Rodzaj, const Currency &Amount);
// The column the amount is edited in: zaplacono for the repayments (55,
// 56), nettowal for a foreign-currency rate, brutto otherwise.
QString AmountField(int Rodzaj, double Kurs);
// "RO WN", "RO-MA", ... of the kind.
QString KindName(int Rodzaj);
// Whether "Podlega rozliczeniom" and the settlement group are offered (the repayments).
bool IsRepayment(int Rodzaj);
// A new document of the kind dated today, due in 14 days.
TRODocumentData New(int Rodzaj);
// The stored, undeleted document of an RO kind; none otherwise.
std::optional<TRODocumentData> Load(TSQLConnection *Connection, const QString &GUID);
// The save on the server; answers the document as stored (key, kind,
// number). The server's refusal is raised with its text.
TRODocumentData Save(TSQLConnection *Connection, const TRODocumentData &Data);
// The counterparties to choose from, by symbol.
std::vector<TROParty> Counterparties(TSQLConnection *Connection);
}   // namespace RODocument
