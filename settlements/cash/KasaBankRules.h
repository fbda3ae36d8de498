#pragma once
// The rules of a cash document or bank statement line that hold before it
// reaches the server (which completes and judges it again on every road):
// the kinds, the amount entered on the debit (Wn) or credit (Ma) side and
// the kind that follows from it, the sign of the stored amount, the
// settlement mark an FK account gives, the checks of a statement's lines,
// and the running balances of a report.

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace KasaBankKinds {
constexpr int KP = 20, KW = 21, KSBO = 22;
constexpr int BNWN = 36, BNMA = 37, BNBO = 38, BNBM = 63;
constexpr int GroupCash = 6, GroupBank = 9;
// Whether the kind is a cash kind (20-22) or a bank kind (36-38, 63).
bool IsCash(int Rodzaj);
bool IsBank(int Rodzaj);
// Opening balances (22, 38, 63): entered as one signed amount.
bool IsOpeningBalance(int Rodzaj);
// The kind's symbol as the registers show it ("KP", "KW", "BO", "WN", "MA", "BM").
QString Symbol(int Rodzaj);
}   // namespace KasaBankKinds

// One cash document or statement line as the program edits it.
struct TKasaBankLine {
    QString GUID;       // empty for a line not yet saved
    int Idn = 0;
    int Rodzaj = KasaBankKinds::KP;
    int NrKasy = 1;     // the cash desk (kasy.idn) or bank account (banki.Idn)
    QString NrRaportu, NrDokKas;
    TDateTime DataWystaw = 0;
    Currency Zaplacono; // signed: money in positive, money out negative
    Currency Kurs = Currency(1);
    QString KontoFK, KontrGUID, KontrNazwa, KontrSymbol, Opis, Uwagi;
    // The second FK account (a KW's or a bank payment's) and the values of
    // the five category columns (katcols keys, 0 none).
    QString KontoFK2;
    int KatCol[5] = {0, 0, 0, 0, 0};
    bool Rozrachunek = false;
    bool Tymczasowa = false;
    bool Deleted = false;
    int PozycjaWyciagu = 0;
    int Podpozycja = 1;
    int Status = 0;
    // Posted to the ledger (zaksiegowana; read only).
    int Zaksiegowana = 0;
    // Left out of the currency FIFO's exchange differences (blokada_fifo).
    bool BlokadaFifo = false;
    // The key the line had in an imported statement package (empty for one typed).
    QString ZewnRef;
    // The debit and credit amounts as entered (TempWN, TempMa).
    [[nodiscard]] Currency Wn() const;
    [[nodiscard]] Currency Ma() const;
};

class TKasaBankRules {
public:
    // A debit amount typed: a non-zero one makes the line a receipt of its
    // family (KW -> KP, BN MA -> BN WN, BN BM -> BN BO) and the amount
    // positive; zero only clears the amount and keeps the kind.
    static void SetWn(TKasaBankLine &Line, Currency Value);
    // A credit amount typed: KP -> KW, BN WN -> BN MA, BN BO -> BN BM, the
    // amount negative; zero as for SetWn.
    static void SetMa(TKasaBankLine &Line, Currency Value);
    // The stored sign of the amount by the kind (KW and BN MA negative, KP
    // and BN WN positive; an opening balance keeps its sign).
    static void CompleteRecord(TKasaBankLine &Line);
    // Whether a document on the FK account is subject to settlement: an
    // account of two characters or fewer is; a longer one when, with '*'
    // and '|' removed, it begins with one of the non-empty prefixes.
    static bool RozrachunekByAccount(const QString &KontoFK, const QStringList &Prefixes);
    static inline const QStringList DefaultPrefixes = {QStringLiteral("2"), QStringLiteral("234"),
                                                       QStringLiteral("3")};
    // The first refusal of a statement's lines, empty when they may be
    // saved: a bank line needs its statement number and, unless deleted,
    // an amount.
    static QString CheckLines(const std::vector<TKasaBankLine> &Lines);

    static inline const QString EmptyStatementNumber = QStringLiteral("Pole \"Numer Wyciągu\" musi być wypełnione! ");
    static inline const QString ZeroBankAmount =
        QStringLiteral("Pole \"WN\" lub \"MA\" wyciągu musi być różne od zera! ");
    static inline const QString NegativeCashBalance =
        QStringLiteral("Saldo kasy jest mniejsze od 0! Proszę skorygować dokument.");
    static inline const QString ZeroCashAmount = QStringLiteral("Uwaga! Zapisujesz dokument z zerową kwotą.");
};

// A sum rounded to two decimals, half away from zero.
Currency RoundTo2(Currency Value);
// An amount as the windows show it: two decimals, a decimal comma.
QString MoneyText(Currency Value);
// A typed amount (decimal comma or point, blanks ignored; empty is 0);
// false when it is not a number.
bool ParseMoney(const QString &Text, Currency &Out);

// The balances of a report or statement as the collective editor shows
// them: the Wn and Ma sums of its lines (deleted ones left out), each
// rounded to two decimals, the closing balance r(r(Wn) + BO - r(Ma)) and
// the difference r(r(Wn) - r(Ma)).
struct TReportTotals {
    Currency SumWn, SumMa, Opening, Closing, Difference;
    static TReportTotals Of(Currency Opening, const std::vector<TKasaBankLine> &Lines);
};
