#pragma once
// Shells of the general dictionaries: warehouses with the user's rights,
// cash desks and interest tables with their rates; and two routines used
// across the program: the in-memory check list and a dated rate table read
// into two arrays.

#include "core/DateTime.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QPointer>
#include <vector>

class TClientDataSet;

// The check list: IDN, Opis (100) and Checked, IDN and Checked hidden.
void CreateCheckListDataSet(TClientDataSet *DataSet);
// Appends and posts IDN = Value, Opis = Text, Checked = 0.
void AddCheckListItem(TClientDataSet *DataSet, int Value, const QString &Text);

// A dated rate table in memory: 1900-01-01/0, the rows in the dataset's
// order, 2100-12-31/0.
struct TDateValueArrays {
    std::vector<double> Dates, Values;
};
// Fills the arrays when the dataset is open and not empty; otherwise leaves
// them as they are.
void DataSetToDateValueArrays(TDataSet *DataSet, const QString &DateField, const QString &ValueField,
                              TDateValueArrays &Arrays);
// The statutory and the commercial interest tables, read by the interest
// calculations of settlements; after ReadLegalInterestTablesAtFirstUse the
// first of the two asked reads both.
TDateValueArrays &StatutoryInterest();
TDateValueArrays &CommercialInterest();
// Reads the two legal tables into their arrays ("{ODSETKI}",
// "{ODSETKI KUPIECKIE}").
void LoadLegalInterestTables();
// The two tables are read when the interest calculations first ask for
// them (the general dictionaries' module asks this at its creation).
void ReadLegalInterestTablesAtFirstUse();

// Bank accounts of counterparties, with the bank's name and town and the
// currency's symbol. With the counterparty filter on and a counterparty
// set, only that counterparty's accounts are read (from the next refresh).
class TShlRachBankowe : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlRachBankowe(TComponent *Owner = nullptr);
    // The shell itself, for chained calls.
    TShlRachBankowe *SetKontrahFilter(bool On);
    void SetKontrGUID(const QString &GUID);
    [[nodiscard]] bool KontrahFilter() const { return m_kontrahFilter; }
    [[nodiscard]] QString KontrGUID() const { return m_kontrGUID; }

    void GetDefaultSQL(QString &sql) override;
    // The counterparty's condition, before the stored filters.
    void Data_PrepareSQLBeforeFilter() override;

protected:
    bool m_kontrahFilter = false;
    QString m_kontrGUID;
};

// The accounts being edited: each row also says whether it is stored
// (tech), how many documents name it (ExistInDoc) and whether it was
// changed here (IsChange, set by the module before a post). A user below
// level 2 of "K_RACHUNKI_BN" edits in the dataset only: after every record
// action the shell's apply is switched off for him, on for the others.
class TShlERachBankowe : public TShlRachBankowe {
    Q_OBJECT
public:
    static inline const QString RightsKeyRachunki = QStringLiteral("K_RACHUNKI_BN");
    // The level from which changes reach the server.
    static constexpr int ApplyLevel = 2;

    explicit TShlERachBankowe(TComponent *Owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    // New account: rodzaj 1, the filtered counterparty, active, IsChange 1,
    // the base currency.
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DoAfterRecordAction() override;
};

// Warehouses: a non-administrator sees those of his user groups. The rights
// columns upr_roz (issue) and upr_prz (receipt) are filled by the
// warehouse place.
class TShlMagazyny : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlMagazyny(TComponent *Owner = nullptr);

    // The numbers joined by ",": mode 0 warehouses with any right, 1 with the
    // issue right, 2 with the receipt right; any other mode gives "". The
    // local filter does not count.
    void GetWarehouseList(int Mode, QString &List);
    // Mode as above for one warehouse; false when it is not listed.
    bool HasWarehouseRight(int Mode, int Warehouse);

    void GetDefaultSQL(QString &sql) override;
    // The table to update is Magazyny whatever the statement joins.
    void GetTableNameOf(const QString &sql, QString &name) const override;
    // A warehouse with movements is not deleted (the user is told why).
    void DataSetBeforeDelete(TDataSet *dataSet) override;
private:
    bool qualifies(int Mode);
    // After a save: refreshes and registers the issue and receipt rights of
    // each warehouse.
    void registerWarehouseRights();
};

class TShlKasy : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlKasy(TComponent *Owner = nullptr);
    void GetDefaultSQL(QString &sql) override;

private:
    // After a save: refreshes and registers the KP and KW rights of each
    // cash desk.
    void registerCashDeskRights();
};

// Kinds of interest tables.
enum TInterestKind : int { ikDelay = 0, ikCredit = 1, ikDepreciation = 2 };

// The list of interest tables, filtered by kind (-1 all, 2 depreciation,
// any other the two interest kinds).
class TShlOdsetkiNg : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlOdsetkiNg(TComponent *Owner = nullptr);
    int KindFilter = -1;
    void GetDefaultSQL(QString &sql) override;
};

// The interest table being edited: of the list's kind.
class TShlEOdsetkiNg : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlEOdsetkiNg(TComponent *Owner = nullptr);
    QPointer<TShlOdsetkiNg> ListShell;
    void DataSetNewRecord(TDataSet *dataSet) override;
};

// The rates of one table; the table and its rates are saved together, and
// every save reloads the program's legal interest tables.
class TShlOdsetki : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShlOdsetki(TComponent *Owner = nullptr);
    ~TShlOdsetki() override;
    QString TableGUID;
    QPointer<TShlEOdsetkiNg> TableShell;
    // The clock of new rates.
    std::function<TDateTime()> Today;

    void Data_PrepareSQLAfterFilter() override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    // A depreciation table needs rates, none of month 0 (nothing is sent
    // and 1 is answered otherwise); its rates go first, then the table. The
    // other kinds: the table, then the rates. The errors are added.
    int ApplyChanges(int maxErrors) override;
    void CancelChanges() override;
};

// Distinguishing marks: the payroll program (its file name starts with "Pl")
// sees its own marks, every other program the rest; a new mark is the
// running program's.
class TShellWyrozniki : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellWyrozniki(TComponent *Owner = nullptr);
    // The running program's file name (the application's by default).
    QString ProgramFileName;
    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;

private:
    [[nodiscard]] QString app() const;
};

// The banks (by account name), the forwarding list (with the forwarder's
// name) and the forwarding row being edited are a statement, an alias and a
// key: described shells (shells/DescribedShell.h) registered under the class
// names TShlBanki, TShlSpedycje and TShlESpedycje.
inline const QString ShlBankiClass = QStringLiteral("TShlBanki");
inline const QString ShlSpedycjeClass = QStringLiteral("TShlSpedycje");
inline const QString ShlESpedycjeClass = QStringLiteral("TShlESpedycje");
// Registers the three descriptions once.
void RegisterGeneralDictionaryShells();

// Feature classes that apply to the tables of a context.
class TShellERP_cechy_def : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellERP_cechy_def(TComponent *Owner = nullptr);
    QString TableContext;
    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    // A class without a name is not sent ("Nie podano nazwy klasy!", 1 error).
    int ApplyChanges(int maxErrors) override;
};

// The features of the definitions shell's current class.
class TShellERP_cechy : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellERP_cechy(TComponent *Owner = nullptr);
    QPointer<TShellERP_cechy_def> Definitions;
    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;

private:
    [[nodiscard]] int classIdn() const;
};
