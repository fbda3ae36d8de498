#pragma once
// Pieces many application modules share: the dataset shell of the tax
// offices dictionary (TShellUS), the switches that tell document editors
// whether positions are edited in the newer edit tables, the routine that
// marks a row reserved, the temporary table that carries a chosen print
// scenario between calls, and today's date.

#include "shells/ClientDataSetBrowseShell.h"
#include "core/DateTime.h"

// The tax offices (table US, with the bank's name BankLK from bankidef).
class TShellUS : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString DefaultSQLText =
        QStringLiteral("SELECT U.*, B.nazwa AS BankLK  FROM US U  LEFT JOIN bankidef B ON U.bank = B.guid ");
    static inline const QString SymbolRequiredText = QStringLiteral("Należy podać symbol urzędu skarbowego !");

    explicit TShellUS(TComponent *owner = nullptr);

    void GetDefaultSQL(QString &sql) override;
    // Posts the record; a record without a symbol is not applied (the
    // message above, answer 1) unless the action in progress is a deletion.
    int ApplyChanges(int maxErrors) override;
    // Bank, symbol, nazwa, miasto, ulica, NrDomu and KontoPDOF of the
    // current record become empty texts.
    static void ClearRecordFields(TDataSet *dataSet);

protected:
    void DataSetNewRecord(TDataSet *dataSet) override;
};

// The switches of the new position edit tables (off at start; the main
// window's menu sets them).
// The switches of the new position edit tables and of the new correction
// tables, set from the main window's menu.
bool NewOppoTables();
void SetNewOppoTables(bool on);
bool NewOppoTablesCorrection();
void SetNewOppoTablesCorrection(bool on);
// Positions go to the new edit tables: with the switch on, or for a
// correction of kind 1 with the correction switch on.
bool UseNewOppoTables(bool correction, int kind);

// Marks the row of the table (a name of the program's own, letters, digits
// and "_") with the key reserved or free; false when the statement failed.
bool SetIsResFlag(const QString &table, const QString &guid, bool flag);

// The connection's table t_RepScenarioConf (scenario, Kopii, Drukarka) with
// one row: no scenario, one copy, no printer. Always true.
bool CreateRepScenarioConf();
bool DropRepScenarioConf();

// Today's date without time, taken when the program starts.
TDateTime SorvanToday();
