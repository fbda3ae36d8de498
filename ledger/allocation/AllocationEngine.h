#pragma once
// The computation of an allocation ("Automatyczne przeksięgowanie"): for
// every row of the balance set A, every combination of a row of B and a
// row of C linked to it gets the share A×B/C (rounded to 2 decimals, halves
// away from zero), posted as a line on the target account X and one on the
// counter account Y on the other side; the rounding remainder of an A row
// goes to the accounts of its largest share when the keys of B and C add up
// for A's kind. Equal lines (account, side, category values) are merged.
//
// B and C rows are reached through an index by their link values (the
// segments and category columns A shares with them), so a large key set
// costs one pass, not one scan per A row.

#include "core/Currency.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The amount kinds of a set: 0 period WN, 1 period MA, 2 cumulative WN,
// 3 cumulative MA, 4 balance WN, 5 balance MA.
QStringList AllocationAmountKinds();
inline constexpr int CategoryNone = -1, CategoryAny = -2, CategoryGroup = -3;

// One allocation template (a row of wzordekr_alokacje).
struct TAllocationTemplate {
    QString Guid, Symbol, Opis;
    int TypFormuly = 0;
    QString Konto[5];           // A, B, C, X, Y patterns ("4-%-*", "Brak" ends A..C)
    int Kwota[3] = {1, 1, 1};   // fixed amounts of A, B, C; 0 takes the balance
    int Rodzaj[3] = {0, 0, 0};  // amount kinds of A, B, C
    std::array<std::array<int, 5>, 5> K{};   // category selectors of A, B, C, X, Y by column 0..4
    TAllocationTemplate();
};
enum TAllocationSet { asA = 0, asB = 1, asC = 2, asX = 3, asY = 4 };

// One row of a balance set: the grouped segments S1..S8 and category values
// s10..s14 it was grouped by (empty otherwise) and its four turnovers.
struct TBalanceRow {
    std::array<QString, 9> S;     // S[1]..S[8]
    std::array<QString, 5> Kat;   // s10..s14
    Currency ObrWnMc, ObrMaMc, ObrWnRok, ObrMaRok;
};
struct TBalanceSet {
    bool Open = false;   // a set with no pattern is closed
    std::vector<TBalanceRow> Rows;
};

// One line of the posting.
struct TAllocationLine {
    QString Konto;   // stored form
    int StronaWN = 1;
    Currency Kwota;
    int RodzajFk = 3;   // 3 NOR, 4 SNOR by the sign of the first amount
    std::array<int, 5> Kat{};
    int Lp = 0;
};

struct TAllocationResult {
    std::vector<TAllocationLine> Lines;
    QStringList Messages;   // "Nie obsługujemy takiej formuły"
    long long Shares = 0;   // combinations evaluated
};

// The posting of a template and month: idnoper (the template's GUID without
// "-{}" and the month, year - 2000, fiscal year - 2000) and numer_dok ("A3KOSZTY").
QString AllocationPostingKey(const QString &TemplateGuid, int Month, int Year, int FiscalYear);
QString AllocationDocumentNumber(int Month, const QString &Symbol);

// The segment and category conditions of a balance set pattern: the literal
// segments (S<n> = value), the grouped ones ("%" tokens) and the category
// selectors; "Brak" ends the pattern, "*" sums.
struct TBalanceQuery {
    QList<std::pair<int, QString>> Equal;   // segment n (1..8) equals the text
    QList<int> Grouped;                     // segments grouped by
    QList<int> GroupedKat;                  // category columns 0..4 grouped by
    QList<std::pair<int, int>> KatEqual;    // category column equals the value
};
TBalanceQuery BalanceQueryOf(const QString &Pattern, const std::array<int, 5> &Selectors);

// The amount of a row by the kind and the fixed amount (the fixed amount
// when it is not 0).
Currency AllocationAmount(const TBalanceRow &Row, int Kind, int Fixed);

TAllocationResult GenerateAllocation(const TAllocationTemplate &T, const TBalanceSet &A, const TBalanceSet &B,
                                     const TBalanceSet &C);
