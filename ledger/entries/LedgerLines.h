#pragma once
// The rules of ledger lines (zapisy) the windows and shells share: the
// entry kinds and states with their texts, the kind that follows an
// amount's sign, amounts rounded to 2 decimals half away from zero, the
// balance of a posting, the shares of a split line and the posting
// editor's evidence numbers. The server keeps the same rules
// (_fk_dekret_roznica, the lines' guard); these answer the window at once.

#include "core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// Entry kinds (rodzaj_fk).
enum TEntryKind : int { ekNone = 0, ekBO = 1, ekSBO = 2, ekNOR = 3, ekSNOR = 4 };
// Line states (status).
enum TEntryStatus : int { esTemporary = 0, esPosted = 1, esClosed = 2 };

struct TEntryKindRow {
    int Kind;
    const char *Symbol;
    const char *Opis;
};

// One line as the balance sees it.
struct TBalanceLine {
    int Kind = ekNOR;
    bool SideWN = true;
    Currency Amount;
    bool OffBalance = false;
};

struct TPostingBalance {
    Currency WN, MA, BOWN, BOMA;
    // WN = MA or |WN − MA| < 0.001.
    [[nodiscard]] bool Balanced() const;
    // The opening-balance lines differ (a warning only).
    [[nodiscard]] bool OpeningUnbalanced() const { return BOWN != BOMA; }
};

class TLedgerLines {
public:
    static inline const QString UnbalancedMessage = QStringLiteral("Błąd edycji!\r\rDane muszą się bilansować");
    static inline const QString OpeningUnbalancedMessage =
        QStringLiteral("OSTRZEŻENIE!\rZapisy bilansu otwarcia nie bilansują się");
    static inline const QString RightKey = QStringLiteral("zapisyfk|poziom");
    static inline const QString CorrectionRightKey = QStringLiteral("ZapisyFK|korektazapisu");
    // The posting editor's counter of evidence numbers.
    static constexpr int PostingCounter = 104;
    // The kind of a posting without a source document.
    static constexpr int ManualSourceKind = 33;

    // The kinds dictionary in its order (kind 0 first; the choice hides it).
    static const QList<TEntryKindRow> &Kinds();
    static QString KindSymbol(int Kind);
    // "Tymczasowy", "Zaksięgowana", "Zamknięta"; "-" for any other value.
    static QString EntryStatusText(int Status);
    // Kind 1 or 3 with a negative amount becomes 2 or 4, 2 or 4 with a
    // non-negative one 1 or 3; kind 0 never changes.
    static int KindForAmount(int Kind, const Currency &Amount);
    static bool IsStorno(int Kind) { return Kind == ekSBO || Kind == ekSNOR; }
    static bool IsOpening(int Kind) { return Kind == ekBO || Kind == ekSBO; }
    // Rounded to 2 decimals, half away from zero.
    static Currency Round2(const Currency &Value);
    // The running sums over lines that are not off-balance: kinds 1 and 2
    // into BO, the others (0 too) into WN and MA, each sum rounded to 2
    // decimals after every line.
    static TPostingBalance ComputeBalance(const QList<TBalanceLine> &Lines);
    // The amount a new line takes when the posting is to be completed
    // (SumWN − SumMA = t): MA t when |SumWN| ≥ |SumMA|, else WN −t.
    static void CompletingAmount(const Currency &SumWN, const Currency &SumMA, Currency &WN, Currency &MA);
    // The share of each of the Parts − 1 copies of a split line: Amount /
    // Parts rounded to whole units half away from zero; the line keeps the
    // rest (Amount − (Parts − 1) × share).
    static Currency SplitShare(const Currency &Amount, int Parts);
    static Currency SplitRest(const Currency &Amount, int Parts);
    // 75 % of the amount rounded to 2 decimals (the part that moves to a copy).
    static Currency Share75(const Currency &Amount);
    // "yyyy/mm/nnnn" of the counter's number for the posting's date.
    static QString PostingNumber(const QDate &Date, int Counter);
    // "AND <prefix>Rok = <year> ": what every statement over the year's lines appends.
    static QString FiscalYearCondition(const QString &Prefix, int Year);
};
