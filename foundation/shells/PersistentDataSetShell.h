#pragma once
// TPersistentDataSetShell: the data object between one dataset and the
// windows, editors and logic that work on it; the base of every register and
// editor shell. It knows the key and the statement, opens and closes the
// dataset, locates records by key, keeps bookmarks and copies records. Every
// operation tests for a dataset first and does nothing without one.
//
// The header has three parts: the published settings; the operations that
// windows and logic call; the virtual operations, grouped by role, each with
// the case in which a subclass overrides it. The defaults are what a shell
// over any dataset does, with no packets, indexes or clones of its own (the
// client-dataset shell fills most of them in).
//
// The virtual operations in their slot order, the numbering the shells of
// every area refer to (below they are declared by role):
//   1 DetachDataSet         13 SetIndexField         25 RefreshWithDetails     37 FindKeyText
//   2 AttachDataSet         14 GetInnerCommandText   26 (reserved, unused)     38 Cancel
//   3 GetSQL                15 SetSkipApply          27 ResyncWithCloneSource  39 Post
//   4 SetSQL                16 EndUpdate             28 GetMasterShell         40 CreateShellFields
//   5 GetCommandText        17 BeginUpdate           29 AddCloneShell          41 GetNextPacket
//   6 SetCommandText        18 CreateCheckedTable    30 GetCloneSource         42 GetTableName
//   7 GetProviderEOF        19 DropCheckedTable      31 RefreshRecord          43 GetTableNameOf
//   8 SetProviderEOF        20 CreateShellExtension  32 RevertRecord           44 SaveIndex
//   9 AfterSetDataSet       21 Open                  33 TryRefreshRecord       45 RestoreIndex
//  10 GetSQLDataSet         22 Close                 34 CalculateFields        46 ServerLookupField
//  11 GetReadOnlyFlag       23 AddRecordsFromSQL     35 SetIndexFieldNames     47 BeforeServerLookup
//  12 GetIndexField         24 OpenSQL               36 FindKey                48 AfterServerLookup
// Every override says `override`; with the build's warnings a drifted
// signature (a lost const, a parameter of another type) does not compile.

#include "db/DBTypes.h"
#include "core/ScopeGuard.h"
#include "core/Variant.h"
#include "objects/VqInterfacedComponent.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class TArrayIN;
class TDBSortAgent;
class TDataSet;
class TField;
class TLocalFilterPersist;
class TLokupFieldsFromServerList;
class TPersistentDataSetShell;
class TSetFieldsFromServer;
class TSQLDataSet;
class TTagShellTool;

// The optional auxiliary object of a shell, made once by its
// CreateShellExtension; it knows the shell it serves.
class TShellExtension {
public:
    virtual ~TShellExtension() = default;
    TPersistentDataSetShell *Shell = nullptr;
};

class TPersistentDataSetShell : public TVqInterfacedComponent {
    Q_OBJECT
public:
    // How the key selects records (KeyKind).
    enum TKeyKind {
        kkPlain = 0,
        kkOrdered = 1,     // key conditions use ">=": the record and the ones after it
        kkGenerated = 2,   // a new key value is made for every inserted record
    };
    Q_ENUM(TKeyKind)
    // The record operations the shell allows (Options).
    enum TShellOption { soEdit = 1, soInsert = 2, soAppendCopy = 4, soDelete = 8 };
    Q_DECLARE_FLAGS(TShellOptions, TShellOption)
    Q_FLAG(TShellOptions)
    // How a row is marked as checked (CheckMode); another value marks nothing.
    enum TCheckMode {
        ckmCheckField = 0,   // the rows' check field, through the tag tool
        ckmKeyValue = 1,     // the key value in CheckedKeys
        ckmBookmark = 2,     // the bookmark text in CheckedKeys
    };
    Q_ENUM(TCheckMode)

private:
    // The settings are published, so object texts and the profiles store
    // reach them by name. Statements, names and what the shell allows never
    // come from a user's profile.
    Q_PROPERTY(QString TableAlias MEMBER TableAlias)
    Q_PROPERTY(QString KeyFieldName MEMBER KeyFieldName)
    Q_PROPERTY(QString DefaultSQL MEMBER DefaultSQL)
    Q_PROPERTY(bool PrepareFieldsOnOpen MEMBER PrepareFieldsOnOpen)
    Q_PROPERTY(TKeyKind KeyKind MEMBER KeyKind)
    Q_PROPERTY(QString CopyFieldNames MEMBER CopyFieldNames)
    Q_PROPERTY(TShellOptions Options READ GetOptions WRITE SetOptions)
    Q_PROPERTY(bool UseSQLDataSet MEMBER UseSQLDataSet)
    Q_PROPERTY(TCheckMode CheckMode MEMBER CheckMode)
    Q_PROPERTY(QString CheckFieldName MEMBER CheckFieldName)
    Q_PROPERTY(bool AllowNavigate MEMBER AllowNavigate)
    Q_PROPERTY(bool AllowRecordActions MEMBER AllowRecordActions)
    Q_PROPERTY(bool AllowPrint MEMBER AllowPrint)
    Q_PROPERTY(QString CheckedTableName MEMBER CheckedTableName)
    Q_PROPERTY(bool SuppressOpenErrors MEMBER SuppressOpenErrors)
    Q_CLASSINFO("Default.PrepareFieldsOnOpen", "True")
    Q_CLASSINFO("Default.KeyKind", "kkPlain")
    Q_CLASSINFO("Default.Options", "[soEdit, soInsert]")
    Q_CLASSINFO("Default.UseSQLDataSet", "True")
    Q_CLASSINFO("Default.CheckMode", "ckmCheckField")
    Q_CLASSINFO("Default.AllowNavigate", "False")
    Q_CLASSINFO("Default.AllowRecordActions", "False")
    Q_CLASSINFO("Default.AllowPrint", "False")
    Q_CLASSINFO("Default.SuppressOpenErrors", "True")
    Q_CLASSINFO("NotFromProfile",
                "TableAlias,KeyFieldName,DefaultSQL,KeyKind,CopyFieldNames,Options,CheckFieldName,CheckedTableName")

public:
    explicit TPersistentDataSetShell(TComponent *owner = nullptr);
    ~TPersistentDataSetShell() override;

    // ------------------------------------------------------------ settings

    // The alias of the main table in the statement ("Z").
    QString TableAlias;
    // The key field, or several separated by ";".
    QString KeyFieldName;
    // What OpenSQL opens when given no text, and what GetTableName parses.
    QString DefaultSQL;
    bool PrepareFieldsOnOpen = true;
    TKeyKind KeyKind = kkPlain;
    // The ";" list of fields AppendCopy copies.
    QString CopyFieldNames;
    TShellOptions Options = {soEdit, soInsert};
    // Through the meta-object (moc reads and writes sets only through functions).
    TShellOptions GetOptions() const { return Options; }
    void SetOptions(TShellOptions options) { Options = options; }
    // While set and GetSQLDataSet answers one, statements go to the inner SQL dataset.
    bool UseSQLDataSet = true;
    TCheckMode CheckMode = ckmCheckField;
    // The numeric check-mark field of the rows (commonly "checked").
    QString CheckFieldName;
    // Editors show their navigator (see IsShellListMode).
    bool AllowNavigate = false;
    // Editors and choice lists offer new, edit and delete (see CanShellDoRecordActions).
    bool AllowRecordActions = false;
    // Choice dialogs show print and preview.
    bool AllowPrint = false;
    // The temporary table of checked keys; CheckedKeysTableName when empty.
    QString CheckedTableName;
    // OpenSQL keeps an error in LastErrorCode/LastErrorMessage instead of raising it.
    bool SuppressOpenErrors = true;
    // The master of a detail or clone shell; nullptr for a top shell (not owned).
    TPersistentDataSetShell *MasterShell = nullptr;

    // The error of the last failed OpenSQL: errno (-1 when 0) and the message.
    int32_t LastErrorCode = 0;
    QString LastErrorMessage;
    // The bookmark kept by SaveBookmark.
    QString SavedBookmark;

    // ------------------------------------------------------------ parts

    // The dataset (not owned; cleared when it is freed). Setting another one
    // calls DetachDataSet for the old one, then AttachDataSet and
    // AfterSetDataSet for the new one.
    TDataSet *GetDataSet() const { return m_dataSet; }
    [[nodiscard]] bool HasDataSet() const { return m_dataSet != nullptr; }
    void SetDataSet(TDataSet *dataSet);
    // The inner SQL dataset that carries the statement (not owned).
    void SetSQLDataSet(TSQLDataSet *dataSet) { m_sqlDataSet = dataSet; }
    [[nodiscard]] bool UsesSQLDataSet() const { return UseSQLDataSet && GetSQLDataSet(); }
    // The editor form bound to the shell (not owned; cleared when it is freed).
    TComponent *Editor() const { return m_editor; }
    void SetEditor(TComponent *editor);

    // Values that mark checked rows in check modes ckmKeyValue and ckmBookmark (owned).
    TArrayIN *CheckedKeys() const { return m_checkedKeys.get(); }
    TTagShellTool *TagTool() const { return m_tagTool.get(); }
    // Sorts the shell's dataset (owned; pointed at the dataset while one is set).
    TDBSortAgent *SortAgent() const { return m_sortAgent.get(); }
    TLokupFieldsFromServerList *ServerLookups() const { return m_serverLookups.get(); }
    // The local filters attached to the shell, in the order they came (not owned).
    const QList<TLocalFilterPersist *> &LocalFilters() const { return m_localFilters; }
    // The auxiliary object (owned); CreateShellExtension is asked once, on
    // first use, since a constructor cannot reach a descendant's override.
    TShellExtension *Extension();

    // ------------------------------------------------------------ state and navigation
    // Without a dataset these do nothing and answer false, nullptr or empty.

    [[nodiscard]] bool IsActive() const;
    void SetActive(bool active);
    [[nodiscard]] bool HasData() const;
    [[nodiscard]] bool IsEmpty() const;
    [[nodiscard]] bool IsEditing() const;
    // True also without a dataset.
    [[nodiscard]] bool Eof() const;
    // The update status of the current record; unmodified without a dataset.
    [[nodiscard]] TUpdateStatus GetUpdateStatus() const;
    void First();
    void Last();
    void Next();
    void Prior();
    // Each only when Options allows it (soEdit; soInsert; soDelete).
    void Edit();
    void Append();
    void Insert();
    bool DeleteRecord();
    void EnsureEdit();
    void PostRecord() { Post(); }
    // Asks (the given question, or "Czy chcesz usunąć tę pozycję?") with Yes
    // as the default answer and deletes on Yes; whether it deleted.
    bool ConfirmDelete(const QString &question = QString());
    [[nodiscard]] bool IsShellListMode() const { return KeyKind != kkGenerated && AllowNavigate; }
    [[nodiscard]] bool CanShellDoRecordActions() const { return KeyKind != kkGenerated && AllowRecordActions; }
    [[nodiscard]] bool SkipApply() const { return m_skipApply; }

    // ------------------------------------------------------------ fields and keys

    [[nodiscard]] TField *FindField(const QString &name) const;
    // Raises for a missing field; nullptr without a dataset.
    TField *FieldByName(const QString &name) const;
    // The key of the current record: one value, an array for several key
    // fields, Null without a key field name.
    [[nodiscard]] Variant GetKeyValue() const;
    [[nodiscard]] Variant GetKeyValueVariant() const { return GetKeyValue(); }
    [[nodiscard]] QString GetKeyValueText() const;
    [[nodiscard]] bool IsSingleKey() const { return !KeyFieldName.contains(u';'); }
    // TableAlias and ".", to qualify field names in conditions.
    [[nodiscard]] QString GetAliasPrefix() const;
    bool Locate(const QString &fields, const Variant &values, TLocateOptions options = 0);
    bool LocateKey(const Variant &value) { return Locate(KeyFieldName, value); }
    // The dataset's locate on the key without testing that it is open.
    bool LocateKeyValue(const Variant &value);
    // LocateKeyValue, fetching further packets while the key is not among
    // the rows fetched; goes to the first record when not found.
    bool LocateKeyFetching(const Variant &value);
    // The condition selecting a key value (the current key when empty);
    // ">=" for kkOrdered keys.
    [[nodiscard]] QString BuildKeyCondition(const Variant &value, QChar quote = u'\'') const;

    // ------------------------------------------------------------ statements

    void SetDefaultSQL(const QString &text) { DefaultSQL = text; }
    // SetSQL with the text, DefaultSQL when it is empty.
    void ApplySQL(const QString &text);
    // Before Open: the inner SQL dataset gets a field for every data field of
    // the dataset (when it has none) and their properties, formats aside.
    void PrepareSQLDataSetFields();

    // ------------------------------------------------------------ bookmarks and batches

    // Every SaveBookmark is paired with RestoreBookmark: the dataset's
    // controls are disabled in between.
    QString SaveBookmark(bool suspendCalc = false);
    // Enables the controls again in every case; goes to the saved bookmark
    // (answers true) or, when that cannot be reached, to the first record.
    bool RestoreBookmark();
    // Runs work between the two, however it ends.
    template <class Work> void KeepingBookmark(Work &&work, bool suspendCalc = false)
    {
        SaveBookmark(suspendCalc);
        const TFinally restore([this] { RestoreBookmark(); });
        work();
    }
    [[nodiscard]] bool IsBookmarkValid(const QString &bookmark) const;
    // AutoCalcFields off until ResumeAutoCalcFields (suspending twice keeps
    // the first saved value).
    void SuspendAutoCalcFields();
    void ResumeAutoCalcFields();
    [[nodiscard]] bool AutoCalcSuspended() const { return m_autoCalcSuspended; }
    [[nodiscard]] bool SavedAutoCalcFields() const { return m_savedAutoCalc; }
    // Inverts Filtered, keeping the current record where it can.
    void ToggleFiltered();

    // ------------------------------------------------------------ checked rows

    // ckmCheckField marks through the check field (the tag tool); the other
    // modes keep the key value or bookmark text in CheckedKeys; a mode
    // outside these marks nothing. The field name is not used: the tag tool
    // knows its field.
    [[nodiscard]] Variant GetCheckValue(TCheckMode mode) const;
    void CheckRow(TCheckMode mode, const QString &fieldName, bool moveNext = false);
    void UncheckRow(TCheckMode mode, const QString &fieldName, bool moveNext = false);
    void ToggleCheckRow(TCheckMode mode, const QString &fieldName, bool moveNext = false);
    void CheckAllRows(TCheckMode mode, const QString &fieldName);
    void UncheckAllRows(TCheckMode mode, const QString &fieldName);
    [[nodiscard]] bool IsRowChecked(TCheckMode mode, const QString &fieldName) const;
    void RecreateCheckedTable();
    // Writes the keys of the rows whose check field is set into the table of
    // checked keys ("Nie zaznaczono pozycji" when there is none).
    void FillCheckedTable();
    // CheckedTableName, else "temp_checked_" and the main table.
    [[nodiscard]] QString CheckedKeysTableName() const;

    // ------------------------------------------------------------ local filters and copies

    // The texts of the filters with AutoApply, each in brackets and joined
    // with " and ", make the dataset's filter.
    void ActivateLocalFilter(TLocalFilterPersist *filter);
    void ApplyLocalFilters();
    // Only with soAppendCopy: copies the listed fields (CopyFieldNames when
    // empty) of the current record into an appended one.
    void AppendCopy(const QString &fieldList = QString());
    // AppendCopy of every field not in the excluded ";" list.
    void AppendCopyExcept(const QString &excluded);

    // ============================================================ virtual operations

    // ---- opening and statements

    // Opens the dataset, preparing the inner SQL dataset's fields first
    // (PrepareFieldsOnOpen). Override: to ask or check before opening.
    virtual void Open();
    // Override: to close what the shell opened besides the dataset.
    virtual void Close();
    // Sets the statement (DefaultSQL when empty) and opens; a failure is kept
    // in LastErrorCode/LastErrorMessage and raised only without
    // SuppressOpenErrors (the dataset has reported it already).
    // Override: to add to the statement before it is opened.
    virtual void OpenSQL(const QString &sql = QString());
    // Rows of another statement: fetched after the open dataset's rows, or
    // the dataset opened with it; answers the number of records.
    virtual int AddRecordsFromSQL(const QString &sql);
    // Re-reads the dataset with its detail datasets closed meanwhile; the
    // details that were open are opened again, however the refresh ends.
    virtual void RefreshWithDetails();
    // The statement, as GetCommandText answers it. Override: seldom; SetSQL
    // and GetCommandText are the usual places.
    virtual void GetSQL(QString &text) const;
    // Passes a changed text to SetCommandText. Override: to also give the
    // statement to another object (the client dataset's command text).
    virtual void SetSQL(const QString &text);
    // The inner SQL dataset's statement (GetInnerCommandText) while
    // UsesSQLDataSet, else empty.
    virtual void GetCommandText(QString &text) const;
    // The inner SQL dataset's statement while UsesSQLDataSet; else the work
    // object gives the dataset itself the statement.
    virtual void SetCommandText(const QString &text);
    // Empty here. Override: when the shell can read its inner dataset's statement.
    virtual void GetInnerCommandText(QString &text) const { text.clear(); }
    virtual TSQLDataSet *GetSQLDataSet() const { return m_sqlDataSet; }
    // The main table of DefaultSQL (the first table after FROM).
    virtual void GetTableName(QString &name) const;
    // The same for a statement (DefaultSQL when it is empty). Override: when
    // the shell knows its table without parsing.
    virtual void GetTableNameOf(const QString &sql, QString &name) const;
    // Whether every row of the statement has been fetched (always, here).
    // Override, with SetProviderEOF and GetNextPacket, in a shell that
    // fetches rows in packets.
    virtual bool GetProviderEOF() const { return true; }
    virtual void SetProviderEOF(bool) {}
    // Fetches the next packet of rows; answers how many came (none here).
    virtual int GetNextPacket() { return 0; }

    // ---- keys, indexes and records

    // The field of the current index at a position (none here). Override,
    // with the rest of this group, in a shell over an indexed client dataset.
    virtual TField *GetIndexField(int) const { return nullptr; }
    virtual void SetIndexField(int, TField *) {}
    virtual void SetIndexFieldNames(const QString &) {}
    virtual void FindKey(const Variant &, int) {}
    // FindKey with one text, then the text of the first index field (the
    // base has no index fields: the text stays as it was).
    virtual void FindKeyText(const QString &text, QString &found);
    // Remember and bring back the index while the dataset is reopened.
    virtual void SaveIndex() {}
    virtual void RestoreIndex() {}
    // Re-reads the current record from the server / drops its pending
    // change. Override: in a shell whose records come from a server.
    virtual void RefreshRecord() {}
    virtual void RevertRecord() {}
    // RefreshRecord; a failure reverts the record and answers false.
    virtual bool TryRefreshRecord();
    // Recomputes the calculated fields of the active record. Override: in a
    // shell over a dataset that computes them.
    virtual void CalculateFields() {}
    // Where a shell adds its calculated and display fields. Override: in a
    // concrete shell with fields of its own.
    virtual void CreateShellFields() {}
    // Clones: shells sharing another shell's cursor (none here). Override:
    // in a shell that can clone its cursor.
    virtual void ResyncWithCloneSource() {}
    virtual TPersistentDataSetShell *GetMasterShell() { return MasterShell ? MasterShell : this; }
    virtual void AddCloneShell(TPersistentDataSetShell *) {}
    virtual TPersistentDataSetShell *GetCloneSource() const { return nullptr; }

    // ---- editing and apply

    // Cancel or post a pending change of the dataset. Override: to take the
    // shell's clones or detail shells along.
    virtual void Cancel();
    virtual void Post();
    // While set, applying sends nothing; answers the shell for chaining.
    // Override: to hold back the shell's own changes as well.
    virtual TPersistentDataSetShell *SetSkipApply(bool flag);
    // Around batches of changes. Override: to disable and enable the
    // dataset's controls.
    virtual void EndUpdate() {}
    virtual void BeginUpdate() {}
    // Writes false; consulted by no operation here.
    virtual void GetReadOnlyFlag(bool &flag, TDataSet *) const { flag = false; }

    // ---- checks and lookups

    // The temporary table of checked keys (CheckedKeysTableName) on the work
    // object's connection. Override: when the shell keeps its checked keys
    // elsewhere.
    virtual void CreateCheckedTable();
    virtual void DropCheckedTable();
    // A watched field changed: with run, its server lookup (when one is
    // defined) fills fields of the current record; the two hooks below run
    // either way.
    virtual void ServerLookupField(TField *field, bool run = true);

protected:
    void Notification(TComponent *component, TOperation operation) override;

    // ---- hooks the shell calls on itself

    // Before the dataset is replaced: the sort agent lets go of it.
    // Override: to unlink what the shell linked to the dataset.
    virtual void DetachDataSet();
    // After a dataset is set: the sort agent is pointed at it.
    // Override: to link the shell's own parts to the dataset.
    virtual void AttachDataSet();
    // After SetDataSet attached a dataset. Override: to find the shell's
    // parts (the inner SQL dataset, packet sizes) or set up fields.
    virtual void AfterSetDataSet() {}
    // Factory of the optional auxiliary object; none here. Override: in a
    // shell that needs one.
    virtual TShellExtension *CreateShellExtension() { return nullptr; }
    // Before a server lookup: a shell may adjust the definition, replace the
    // lookup dataset or clear proceed; definition is nullptr when no lookup
    // runs. Override: to steer or veto lookups.
    virtual void BeforeServerLookup(TField *, TSetFieldsFromServer *, bool &, TDataSet *&) {}
    // After the copy (lookup dataset nullptr when no lookup ran). Override:
    // to react to the new values.
    virtual void AfterServerLookup(TField *, TDataSet *, TDataSet *) {}

private:
    friend class TLocalFilterPersist;
    enum class MarkOp { Check, Uncheck, Toggle };
    void markRow(MarkOp op, TCheckMode mode, bool moveNext);
    void markAllRows(bool check, TCheckMode mode);
    void addLocalFilter(TLocalFilterPersist *filter);
    void removeLocalFilter(TLocalFilterPersist *filter);

    TDataSet *m_dataSet = nullptr;
    std::unique_ptr<TArrayIN> m_checkedKeys;
    std::unique_ptr<TLokupFieldsFromServerList> m_serverLookups;
    std::unique_ptr<TTagShellTool> m_tagTool;
    std::unique_ptr<TDBSortAgent> m_sortAgent;
    QList<TLocalFilterPersist *> m_localFilters;
    std::unique_ptr<TShellExtension> m_extension;
    bool m_extensionAsked = false;
    TComponent *m_editor = nullptr;
    TSQLDataSet *m_sqlDataSet = nullptr;
    bool m_skipApply = false;
    bool m_savedAutoCalc = true;
    bool m_autoCalcSuspended = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TPersistentDataSetShell::TShellOptions)

// A temporary table of the checked records of a shell (its "idn" and "GUID"
// values) for server statements: the given name, else "tb_" and the main
// table cut to 32 characters. With nothing checked it takes every row
// (allWhenNone) or the current one (currentWhenNone). Whether it holds rows.
bool CreateCheckedTempTable(TPersistentDataSetShell *shell, const QString &tableName, bool currentWhenNone,
                            bool allWhenNone);
// Drops that table; an error is logged and not raised.
void DropCheckedTempTable(TPersistentDataSetShell *shell, const QString &tableName);
