#pragma once
// TPersistentDataSetShell: the data object between one dataset and the
// windows, editors and logic that work on it; the base of every register and
// editor shell. It knows the key and the statement, opens and closes the
// dataset, locates records by key, keeps bookmarks and copies records. Most
// virtual operations are hooks that the client-dataset shell fills in; the
// defaults here are what a shell that overrides nothing does. Every
// operation tests for a dataset first and does nothing without one.

#include "db/DBTypes.h"
#include "core/Variant.h"
#include "base/VqInterfacedComponent.h"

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
    // Record operations allowed by Options.
    enum : uint8_t { soEdit = 1, soInsert = 2, soAppendCopy = 4, soDelete = 8 };

    explicit TPersistentDataSetShell(TComponent *owner = nullptr);
    ~TPersistentDataSetShell() override;

    // The dataset (not owned; cleared when it is freed).
    TDataSet *GetDataSet() const { return m_dataSet; }
    bool HasDataSet() const { return m_dataSet != nullptr; }
    void SetDataSet(TDataSet *dataSet);

    // Settings.
    QString TableAlias;
    QString KeyFieldName;
    QString DefaultSQL;
    QString CopyFieldNames;
    uint8_t KeyKind = 0;   // 0 plain, 1 ordered (">="), 2 generated
    uint8_t Options = soEdit | soInsert;
    bool PrepareFieldsOnOpen = true;
    bool UseSQLDataSet = true;
    bool SuppressOpenErrors = true;
    bool AllowNavigate = false;
    bool AllowRecordActions = false;
    bool AllowPrint = false;
    int32_t LastErrorCode = 0;
    QString LastErrorMessage;
    QString SavedBookmark;
    TPersistentDataSetShell *MasterShell = nullptr;
    // Checked rows: 0 through the check field, 1 by key value, 2 by bookmark.
    uint8_t CheckMode = 0;
    QString CheckFieldName;
    QString CheckedTableName;

    // Values that mark checked rows in check modes 1 and 2 (owned).
    TArrayIN *CheckedKeys() const { return m_checkedKeys.get(); }
    TTagShellTool *TagTool() const { return m_tagTool.get(); }
    // Sorts the shell's dataset (owned; pointed at the dataset while one is set).
    TDBSortAgent *SortAgent() const { return m_sortAgent.get(); }
    TLokupFieldsFromServerList *ServerLookups() const { return m_serverLookups.get(); }
    // The local filters attached to the shell, in the order they came.
    const QList<TLocalFilterPersist *> &LocalFilters() const { return m_localFilters; }
    // The auxiliary object; CreateShellExtension is asked once, on first use,
    // since a constructor cannot reach a descendant's override.
    TShellExtension *Extension();

    // The editor form bound to the shell (not owned; cleared when it is freed).
    TComponent *Editor() const { return m_editor; }
    void SetEditor(TComponent *editor);

    QString GetAliasPrefix() const;
    bool IsShellListMode() const { return KeyKind != 2 && AllowNavigate; }
    bool CanShellDoRecordActions() const { return KeyKind != 2 && AllowRecordActions; }
    bool SkipApply() const { return m_skipApply; }
    void SetSQLDataSet(TSQLDataSet *dataSet) { m_sqlDataSet = dataSet; }
    bool UsesSQLDataSet() const { return UseSQLDataSet && GetSQLDataSet(); }

    // Virtual operations, in slot order. A shell overrides what its dataset
    // kind does differently; the defaults are those of a shell over any
    // dataset, with no packets, indexes or clones of its own.

    // Before the dataset is replaced: the sort agent lets go of it.
    virtual void DetachDataSet();
    // After a dataset is set: the sort agent is pointed at it.
    virtual void AttachDataSet();
    // The statement: GetCommandText; SetSQL passes a changed text on.
    virtual void GetSQL(QString &text);
    virtual void SetSQL(const QString &text);
    // The inner SQL dataset's statement while UsesSQLDataSet; without it the
    // work object gives the dataset itself the statement.
    virtual void GetCommandText(QString &text);
    virtual void SetCommandText(const QString &text);
    // Whether every row of the statement has been fetched (always, here).
    virtual bool GetProviderEOF() { return true; }
    virtual void SetProviderEOF(bool) {}
    // After SetDataSet attached a dataset: where a shell finds its parts.
    virtual void AfterSetDataSet() {}
    virtual TSQLDataSet *GetSQLDataSet() const { return m_sqlDataSet; }
    virtual void GetReadOnlyFlag(bool &flag, TDataSet *) { flag = false; }
    // The field of the current index at a position (none here).
    virtual TField *GetIndexField(int) { return nullptr; }
    virtual void SetIndexField(int, TField *) {}
    virtual void GetInnerCommandText(QString &text) { text.clear(); }
    // While set, applying sends nothing; answers the shell for chaining.
    virtual TPersistentDataSetShell *SetSkipApply(bool flag);
    // Around batches of changes (the client-dataset shell disables controls).
    virtual void EndUpdate() {}
    virtual void BeginUpdate() {}
    // The temporary table of checked keys (CheckedTableName, else
    // "temp_checked_" and the main table) on the work object's connection.
    virtual void CreateCheckedTable();
    virtual void DropCheckedTable();
    // Factory of the optional auxiliary object; none here.
    virtual TShellExtension *CreateShellExtension() { return nullptr; }
    // Opens the dataset, preparing the inner SQL dataset's fields first
    // (PrepareFieldsOnOpen).
    virtual void Open();
    virtual void Close();
    // Rows of another statement: fetched after the open dataset's rows, or
    // the dataset opened with it; answers the number of records.
    virtual int AddRecordsFromSQL(const QString &sql);
    // Sets the statement (DefaultSQL when empty) and opens; a failure is kept
    // in LastErrorCode/LastErrorMessage and raised only without
    // SuppressOpenErrors (the dataset has reported it already).
    virtual void OpenSQL(const QString &sql = QString());
    // Re-reads the dataset with its detail datasets closed meanwhile; the
    // details that were open are opened again.
    virtual void RefreshWithDetails();
    // Clones: shells sharing another shell's cursor (none here).
    virtual void ResyncWithCloneSource() {}
    virtual TPersistentDataSetShell *GetMasterShell() { return MasterShell ? MasterShell : this; }
    virtual void AddCloneShell(TPersistentDataSetShell *) {}
    virtual TPersistentDataSetShell *GetCloneSource() { return nullptr; }
    // Re-reads the current record from the server / drops its pending change.
    virtual void RefreshRecord() {}
    virtual void RevertRecord() {}
    // RefreshRecord; a failure reverts the record and answers false.
    virtual bool TryRefreshRecord();
    virtual void CalculateFields() {}
    virtual void SetIndexFieldNames(const QString &) {}
    virtual void FindKey(const Variant &, int) {}
    // FindKey with one text, then the text of the first index field (the
    // base has no index fields: the text stays as it was).
    virtual void FindKeyText(const QString &text, QString &found);
    // Cancel or post a pending change of the dataset.
    virtual void Cancel();
    virtual void Post();
    // Where a shell adds its calculated and display fields.
    virtual void CreateShellFields() {}
    // Fetches the next packet of rows; answers how many came (none here).
    virtual int GetNextPacket() { return 0; }
    // The main table of DefaultSQL (the first table after FROM).
    virtual void GetTableName(QString &name);
    // The same for a statement (DefaultSQL when it is empty).
    virtual void GetTableNameOf(const QString &sql, QString &name);
    // Remember and bring back the index while the dataset is reopened.
    virtual void SaveIndex() {}
    virtual void RestoreIndex() {}
    // A watched field changed: with run, its server lookup (when one is
    // defined) fills fields of the current record; the hooks run either way.
    virtual void ServerLookupField(TField *field, bool run = true);
    // A shell may adjust the definition, replace the lookup dataset or clear
    // proceed; definition is nullptr when no lookup runs.
    virtual void BeforeServerLookup(TField *, TSetFieldsFromServer *, bool &, TDataSet *&) {}
    // After the copy (lookup dataset nullptr when no lookup ran).
    virtual void AfterServerLookup(TField *, TDataSet *, TDataSet *) {}

    // State and navigation.
    bool IsActive() const;
    void SetActive(bool active);
    bool HasData() const;
    bool IsEmpty() const;
    bool IsEditing() const;
    bool Eof() const;
    void First();
    void Last();
    void Next();
    void Prior();
    void Edit();
    void Append();
    void Insert();
    bool DeleteRecord();
    void EnsureEdit();
    void PostRecord() { Post(); }
    // Asks (the given question, or "Czy chcesz usunąć tę pozycję?") with Yes
    // as the default answer and deletes on Yes; whether it deleted.
    bool ConfirmDelete(const QString &question = QString());
    // The update status of the current record; unmodified without a dataset.
    TUpdateStatus GetUpdateStatus() const;

    // Fields and keys.
    TField *FindField(const QString &name) const;
    // Raises for a missing field; nullptr without a dataset.
    TField *FieldByName(const QString &name) const;
    // The key of the current record: one value, an array for several key
    // fields, Null without a key field name.
    Variant GetKeyValue() const;
    Variant GetKeyValueVariant() const { return GetKeyValue(); }
    QString GetKeyValueText() const;
    bool IsSingleKey() const { return !KeyFieldName.contains(u';'); }
    bool Locate(const QString &fields, const Variant &values, uint8_t options = 0);
    bool LocateKey(const Variant &value) { return Locate(KeyFieldName, value); }
    // The dataset's locate on the key without testing that it is open.
    bool LocateKeyValue(const Variant &value);
    // LocateKeyValue, fetching further packets while the key is not among
    // the rows fetched; goes to the first record when not found.
    bool LocateKeyFetching(const Variant &value);
    // The condition selecting a key value (the current key when empty).
    QString BuildKeyCondition(const Variant &value, QChar quote = u'\'') const;

    // Before Open: the inner SQL dataset gets a field for every data field of
    // the dataset (when it has none) and their properties, formats aside.
    void PrepareSQLDataSetFields();

    void SetDefaultSQL(const QString &text) { DefaultSQL = text; }
    void ApplySQL(const QString &text);

    // Bookmarks: every SaveBookmark is paired with RestoreBookmark.
    QString SaveBookmark(bool suspendCalc = false);
    bool RestoreBookmark();
    // Runs work between the two, however it ends.
    template <class Work> void KeepingBookmark(Work &&work, bool suspendCalc = false)
    {
        SaveBookmark(suspendCalc);
        try {
            work();
        } catch (...) {
            RestoreBookmark();
            throw;
        }
        RestoreBookmark();
    }
    bool IsBookmarkValid(const QString &bookmark) const;
    // AutoCalcFields off until ResumeAutoCalcFields (suspending twice keeps
    // the first saved value).
    void SuspendAutoCalcFields();
    void ResumeAutoCalcFields();
    bool AutoCalcSuspended() const { return m_autoCalcSuspended; }
    bool SavedAutoCalcFields() const { return m_savedAutoCalc; }
    // Inverts Filtered, keeping the current record where it can.
    void ToggleFiltered();

    // Checked rows. Mode 0 marks through the check field (the tag tool),
    // 1 keeps the key value and 2 the bookmark text in CheckedKeys; other
    // modes mark nothing.
    Variant GetCheckValue(uint8_t mode) const;
    void CheckRow(uint8_t mode, const QString &fieldName, bool moveNext = false);
    void UncheckRow(uint8_t mode, const QString &fieldName, bool moveNext = false);
    void ToggleCheckRow(uint8_t mode, const QString &fieldName, bool moveNext = false);
    void CheckAllRows(uint8_t mode, const QString &fieldName);
    void UncheckAllRows(uint8_t mode, const QString &fieldName);
    bool IsRowChecked(uint8_t mode, const QString &fieldName) const;
    void RecreateCheckedTable();
    // Writes the keys of the rows whose check field is set into the table of
    // checked keys ("Nie zaznaczono pozycji" when there is none).
    void FillCheckedTable();
    // The name of the table of checked keys.
    QString CheckedKeysTableName();

    // Local filters: the texts of those with AutoApply, each in brackets and
    // joined with " and ", make the dataset's filter.
    void ActivateLocalFilter(TLocalFilterPersist *filter);
    void ApplyLocalFilters();

    // Copies the listed fields (CopyFieldNames when empty) into an appended record.
    void AppendCopy(const QString &fieldList = QString());
    // AppendCopy of every field not in the excluded ";" list.
    void AppendCopyExcept(const QString &excluded);

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    friend class TLocalFilterPersist;
    enum class MarkOp { Check, Uncheck, Toggle };
    void markRow(MarkOp op, uint8_t mode, bool moveNext);
    void markAllRows(bool check, uint8_t mode);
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

// A temporary table of the checked records of a shell (its "idn" and "GUID"
// values) for server statements: the given name, else "tb_" and the main
// table cut to 32 characters. With nothing checked it takes every row
// (allWhenNone) or the current one (currentWhenNone). Whether it holds rows.
bool CreateCheckedTempTable(TPersistentDataSetShell *shell, const QString &tableName, bool currentWhenNone,
                            bool allWhenNone);
// Drops that table; errors are ignored.
void DropCheckedTempTable(TPersistentDataSetShell *shell, const QString &tableName);
