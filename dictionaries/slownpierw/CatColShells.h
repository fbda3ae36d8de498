#pragma once
// The category columns: up to five columns of the users' own per record
// type, each with a name (a primary-dictionary definition with IsCatCol = 1)
// and a list of values (table katcols). A record stores per column the
// klucz of the chosen value in katcol<i>.
//
//   TShellCatColPersist  common base over katcols (type, column index)
//   TShellCatCol         master: every value of the valid years
//   TShellECatCol        clone of the master for one type and column
//   TShlKatColsName      the column names
//   TCatColTypeList      the nine editing clones of one type
//   TAllCatCols          the type lists by type, the current type and column
//   TShellCatCol_LK      read-only look-up of the active values of a column
//   TShellCatColTyp_LK   the five look-ups of one type
//   TShellCatCols_LK     the look-ups of types 0..8
//
// Every statement on katcols keeps to rok 0 and the fiscal year of the
// bookkeeping (CatColFiscalYear).

#include "services/ServiceRegistry.h"
#include "shells/DBAppShellModify.h"

#include <QMap>
#include <array>
#include <functional>
#include <memory>

class TFilterConteners;
class TJClientDataSet;
class TJSQLClientDataSet;

// Type numbers with a meaning of their own.
enum TCatColTypeCode : int { cctAll = -1, cctNone = -2 };
// Record types and columns.
inline constexpr int CatColTypeCount = 9;        // types 0..8
inline constexpr int CatColLookupColumns = 5;    // column numbers 1..5
inline constexpr int CatColCloneColumns = 9;     // column indexes 0..8 of a type list
// The types that have value lists for editing.
inline constexpr std::array<int, 7> CatColEditedTypes{0, 1, 4, 5, 6, 7, 8};
inline const QString CatColFolderPrefix = QStringLiteral("KategorieKolumnowe");
inline const QString CatColServerConflictMessage =
    QStringLiteral("Wartości wprowadzone istnieją już na serwerze. Proszę odświeżyć dane (F5)");

// The fiscal year of the bookkeeping module, 0 while it gives none (rows
// of rok 0 are valid in every year). The module sets its provider.
int CatColFiscalYear();
void SetCatColFiscalYearProvider(std::function<int()> provider);

class TShlKatColsName;

class TShellCatColPersist : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShellCatColPersist(TComponent *owner = nullptr);

    // Record type (-1 all, -2 none) and 0-based column index (-1 all); each
    // calls UpdateFilter when it changes.
    void SetTyp(int typ);
    void SetColNr(int index);
    [[nodiscard]] int Typ() const { return m_typ; }
    [[nodiscard]] int ColNr() const { return m_colNr; }

    // Empty here; the editing clone filters the master's rows.
    virtual void UpdateFilter() {}
    void GetDefaultSQL(QString &sql) override;

private:
    int m_typ = cctAll;
    int m_colNr = -1;
};

// The master: every value of the valid years. A TShellECatCol that clones
// it gets its names, field labels and rights.
class TShellCatCol : public TShellCatColPersist {
    Q_OBJECT
public:
    explicit TShellCatCol(TComponent *owner = nullptr);
    // The column names (not owned).
    TShlKatColsName *NamesShell() const { return m_names; }
    void SetNamesShell(TShlKatColsName *names) { m_names = names; }

    void DataSetAfterOpen(TDataSet *dataSet) override;
    // An apply that left exactly one refused row says that the values exist
    // on the server already.
    int ApplyChanges(int maxErrors) override;
    // The refused row is told by the apply's message, not one by one.
    void ReconcileError(TDataSet *dataSet, const EUpdateError &error, int updateKind) override;

private:
    // A new editing clone takes the names, the rights and its filter.
    void setUpEditingClone(TClientDataSetBrowseShell *clone);
    // A rights level a place gives the master reaches every editing clone.
    void passRightsToClones();

    TShlKatColsName *m_names = nullptr;
};

// The master's rows of one type and column, filtered locally.
class TShellECatCol : public TShellCatCol {
    Q_OBJECT
public:
    explicit TShellECatCol(TComponent *owner = nullptr);
    void SetHideInactive(bool hide);
    [[nodiscard]] bool HideInactive() const { return m_hideInactive; }
    // 1: the display texts of the column must be unique.
    int UniqueValue = 0;

    // "(typ = t) and (colnr = index + 1) and (nieaktywna <> 1)", the parts
    // that apply; only with a clone source.
    void UpdateFilter() override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    // Refuses a klucz the column has already (new rows) and, for a unique
    // column, a display text another row of the column has (the row stays
    // in edit); then sets typ and colnr from the clone.
    void DataSetBeforePost(TDataSet *dataSet) override;
    // Refreshes the master, then filters again.
    void RefreshAndRelocate() override;
    // Through the master's provider (CloneApply.h).
    int DoApplyUpdates(int maxErrors) override;

private:
    // Re-cloned with the master: the labels and the filter again.
    void cloneStateChanged(bool active);

    bool m_hideInactive = false;
};

// How a change of the column names is told to the other modules (the
// places' message bus, "CATCOLCHANGED"): the dictionaries' windows install
// it, and while none is installed nobody is told.
class ICatColChanges {
public:
    virtual ~ICatColChanges() = default;
    virtual void ColumnsChanged(QObject *Sender) = 0;
};
inline ICatColChanges *CatColChanges() { return Services::Get<ICatColChanges>(); }

// The column names: definitions with IsCatCol = 1.
class TShlKatColsName : public TShellCatColPersist {
    Q_OBJECT
public:
    explicit TShlKatColsName(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    // Closes and reopens the names, then tells the change (ICatColChanges).
    void RefreshAndNotify();
    // The name of column index (0..4) of the type; empty without a definition.
    [[nodiscard]] QString ColumnName(int typ, int index) const;
    // The definition's uniqueValue; 0 without one.
    [[nodiscard]] int ColumnUnique(int typ, int index) const;
    // Positions the names on the column's definition; false without one.
    bool LocateColumn(int typ, int index);
};

// The nine editing clones of one type (column indexes 0..8), each over a
// client dataset "aCDSECatCol<i>" of its own (all owned).
class TCatColTypeList : public TComponent {
    Q_OBJECT
public:
    explicit TCatColTypeList(int typ, TComponent *owner = nullptr);
    ~TCatColTypeList() override;
    [[nodiscard]] int Typ() const { return m_typ; }
    void SetTyp(int typ);
    // Each clone gets its column index, the master as clone source, the
    // list's type and hide-inactive on.
    void SetMaster(TShellCatCol *master);
    TShellCatCol *Master() const { return m_master; }
    // nullptr outside 0..8.
    TShellECatCol *Shell(int index) const;
    TJClientDataSet *DataSet(int index) const;

private:
    int m_typ;
    TShellCatCol *m_master = nullptr;
    std::array<std::unique_ptr<TJClientDataSet>, CatColCloneColumns> m_dataSets;
    std::array<std::unique_ptr<TShellECatCol>, CatColCloneColumns> m_shells;
};

// nullptr outside 0..8 or without a list.
TClientDataSet *GetCatColDataSet(TCatColTypeList *list, int index);
TShellECatCol *GetCatColShell(TCatColTypeList *list, int index);

// The type lists by type number (not owned), the master and the current
// type and column that editors and dialogs work on.
class TAllCatCols : public TComponent {
    Q_OBJECT
public:
    TAllCatCols(TShellCatCol *master, TDBAppShellModify *definitions, TComponent *owner = nullptr);
    void Register(TCatColTypeList *list);
    // The lists are made by the maker at the first ask for one (the editors
    // and dialogs that use them come long after the start); without a maker
    // only the registered lists are there.
    void SetListMaker(std::function<void()> maker) { m_listMaker = std::move(maker); }
    [[nodiscard]] TCatColTypeList *FindTypeList(int typ) const;
    TClientDataSet *GetColumnDataSet(int typ, int index) const;
    TShellECatCol *GetColumnShell(int typ, int index) const;
    // Sorts the editing datasets of a type (-1 every type) and column index
    // (-1 every column) on valuex (byText) or klucz.
    void SetSortOrder(int typ, int index, bool byText);
    TShellCatCol *Master() const { return m_master; }
    TDBAppShellModify *Definitions() const { return m_definitions; }
    int CurrentTyp = 0;
    int CurrentColumn = -1;
    const int FixedColumn = -1;

private:
    TShellCatCol *m_master;
    TDBAppShellModify *m_definitions;
    QMap<int, TCatColTypeList *> m_lists;
    mutable std::function<void()> m_listMaker;
    // Runs the maker once.
    void makeLists() const;
};

// The active values of one column of one type, read-only; refreshed by
// their change time.
class TShellCatCol_LK : public TDBAppShellModify {
    Q_OBJECT
public:
    TShellCatCol_LK(int typ, int colnr, TComponent *owner = nullptr);
    ~TShellCatCol_LK() override;
    void GetDefaultSQL(QString &sql) override;
    TJClientDataSet *LookupDataSet() const;
    // Opens the values, or merges the rows changed since they were read;
    // an error is logged and the rows stay as they were.
    void RefreshLookup();

protected:
    // The columns as the lists show them (ApplyCatColLookupLabels).
    void DataSetAfterOpen(TDataSet *dataSet) override;

private:
    int m_typ, m_colnr;
    std::unique_ptr<TJSQLClientDataSet> m_dataSet;
};

// The look-ups of column numbers 1..5 of one type (owned), each made when
// first asked for.
class TShellCatColTyp_LK : public TComponent {
    Q_OBJECT
public:
    explicit TShellCatColTyp_LK(int typ, TComponent *owner = nullptr);
    ~TShellCatColTyp_LK() override;
    // colnr 1..5.
    TShellCatCol_LK *Lookup(int colnr) const;

private:
    int m_typ;
    mutable std::array<std::unique_ptr<TShellCatCol_LK>, CatColLookupColumns> m_lookups;
};

// The 45 look-ups of types 0..8, each read at its first use: the program's
// start reads none of them.
class TShellCatCols_LK : public TComponent {
    Q_OBJECT
public:
    explicit TShellCatCols_LK(TComponent *owner = nullptr);
    ~TShellCatCols_LK() override;
    // Refreshes the look-up (type 0..8, column 1..5) and answers its
    // dataset (owned by the look-up); the caller keeps to the ranges.
    TJClientDataSet *GetLookup(int typ, int colnr);

private:
    std::array<std::unique_ptr<TShellCatColTyp_LK>, CatColTypeCount> m_types;
};

// Caption of a register's filter item for a category field: the item named
// fieldName gets the column's name; it is offered only with a name, and an
// item not offered is switched off.
void SetCatColFilterCaption(TShlKatColsName *names, TFilterConteners *filters, int typ, int index,
                            const QString &fieldName);
// katcol0..katcol4 with the type's columns 0..4.
void SetCatColTypeFilterCaptions(TShlKatColsName *names, TFilterConteners *filters, int typ);
// Type 0 to katcol0..4 and type 1 to katcol5..9, or the other way round.
void SetCatColPairFilterCaptions(TShlKatColsName *names, TFilterConteners *filters, bool swapped);
