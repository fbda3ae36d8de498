#pragma once
// The amount of a document template line: from the document's header row
// (HeaderAmount) or from one of its position groups (GroupAmount), by the
// line's amount kind, then filtered by the line's period rule. Money has 4
// decimals; the shares (75 %, 20 %, ...) are rounded to 2, halves away from
// zero. A column the row does not hold reads 0 (a header read without the
// excise column gives kind 24 the amount 0, not a failure).

#include "core/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

// One row of the header or of a position group: its money columns by name
// (case does not matter) and the few other values the kinds read.
struct TAmountRow {
    void Set(const QString &Column, Currency Value) { m_values.insert(Column.toLower(), Value); }
    void Set(const QString &Column, double Value) { Set(Column, Currency::FromDouble(Value)); }
    Currency Get(const QString &Column) const { return m_values.value(Column.toLower()); }

    int Cwn = 0;            // the settlement side: 0 debit, 1 credit
    int OdliczenieVAT = 0;  // of a position group: 0 full, 1 75 %, 2 none
    int IdnVat = 0;         // of a position group: its VAT rate id
    QDate DataWystaw, DataVat;
    QString NrDokMag;
    // The VAT share of the settled documents or of the document (kinds 85 and 86).
    Currency VatShare;

private:
    QHash<QString, Currency> m_values;
};

// The VAT rate id of each VAT bucket 1..12 of the header (a group's
// VAT-rate kinds count only when its rate is the bucket's).
struct TVatBuckets {
    int IdnVat[13] = {};
};

struct TAmount {
    Currency Value;
    QString Error;   // set for kind 19 with no stock value: the line fails
};

TAmount HeaderAmount(int Kind, const TAmountRow &Header);
TAmount GroupAmount(int Kind, const TAmountRow &Group, const TVatBuckets &Buckets);

// The line's period rule: 1 keeps the amount only when the VAT date falls
// in the month of the evidence date, 2 only when it does not, others keep it.
Currency PeriodFiltered(int Okres, Currency Amount, const QDate &DataVat, const QDate &DataEwidencji);

// The VAT bucket 1..12 of a VAT-rate kind and which of its columns (0 netto,
// 1 brutto, 2 VAT) it takes; 0 when the kind is not one of them.
int VatBucketOfKind(int Kind, int *Column = nullptr);
