#pragma once
// A debt-collection note for the documents marked in the settlements list:
// what the marked rows add up to (count, remaining amount, the least and
// the most days overdue), and the note's save, which the server makes in
// one unit (an activity-log entry for each document and its expected
// payment date).

#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class TDataSet;
class TSQLConnection;

struct TDebtNoteRow {
    QString GUID;
    int Dni = 0;
    Currency CPozostalo;
};

struct TDebtNoteSummary {
    int Count = 0;
    Currency Remaining;
    int MinDays = 0, MaxDays = 0;
};

class TDebtCollectionNote {
public:
    static inline const QString TemplateSetting = QStringLiteral("SzablonNotatkiWindykacyjnej");
    static inline const QString DefaultTemplate = QStringLiteral("Wprowadź informacje o zaległościach");

    // The rows whose check field is set, read without moving the dataset's current row.
    static std::vector<TDebtNoteRow> MarkedRows(TDataSet *DataSet, const QString &CheckField);
    static TDebtNoteSummary Summarize(const std::vector<TDebtNoteRow> &Rows);
    // The note on the server; the documents noted (the server's refusal is raised).
    static int Save(TSQLConnection *Connection, const std::vector<TDebtNoteRow> &Rows, const QDate &Expected,
                    const QString &Text);
};

// The planned payment date of the documents marked in the settlements list
// (or of the current one when none is marked): the server sets each
// document's expected payment date and logs it, in one unit.
class TPlannedPaymentDate {
public:
    static inline const QString Caption = QStringLiteral("Ustaw planowany termin zapłaty dla zaznaczonych");
    static inline const QString DateQuestion = QStringLiteral("Wybierz datę planowanego terminu zapłaty");
    static inline const QString DoneText = QStringLiteral("Opcja zakończona.");

    // The marked rows' GUIDs, else the current row's (none of an empty list).
    static QStringList Documents(TDataSet *DataSet, const QString &CheckField);
    // The documents changed (the server's refusal is raised).
    static int Save(TSQLConnection *Connection, const QStringList &Guids, const QDate &Date);
};
