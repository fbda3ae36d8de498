#pragma once
// TPersistentDataSetShell: the data object between one dataset and the
// windows, editors and logic that work on it; the base of every register and
// editor shell. It knows the key and the statement, opens and closes the
// dataset, locates records by key, keeps bookmarks and copies records. Most
// virtual operations are hooks that the client-dataset shell fills in; the
// defaults here are what a shell that overrides nothing does. Every
// operation tests for a dataset first and does nothing without one.

#include "Variant.h"
#include "base/VqInterfacedComponent.h"

#include <QString>
#include <cstdint>

class TDataSet;
class TField;
class TSQLDataSet;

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
    uint8_t KeyKind = 0;       // 0 plain, 1 ordered (">="), 2 generated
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

    QString GetAliasPrefix() const;
    bool IsShellListMode() const { return KeyKind != 2 && AllowNavigate; }
    bool CanShellDoRecordActions() const { return KeyKind != 2 && AllowRecordActions; }
    bool SkipApply() const { return m_skipApply; }
    void SetSQLDataSet(TSQLDataSet *dataSet) { m_sqlDataSet = dataSet; }
    bool UsesSQLDataSet() const { return UseSQLDataSet && GetSQLDataSet(); }

    // Virtual operations, in slot order.
    virtual void DetachDataSet() {}
    virtual void AttachDataSet() {}
    virtual void GetSQL(QString &text);
    virtual void SetSQL(const QString &text);
    virtual void GetCommandText(QString &text);
    virtual void SetCommandText(const QString &text);
    virtual bool GetProviderEOF() { return true; }
    virtual void SetProviderEOF(bool) {}
    virtual void AfterSetDataSet() {}
    virtual TSQLDataSet *GetSQLDataSet() const { return m_sqlDataSet; }
    virtual void GetReadOnlyFlag(bool &flag, TDataSet *) { flag = false; }
    virtual TField *GetIndexField(int) { return nullptr; }
    virtual void SetIndexField(int, TField *) {}
    virtual void GetInnerCommandText(QString &text) { text.clear(); }
    virtual TPersistentDataSetShell *SetSkipApply(bool flag);
    virtual void EndUpdate() {}
    virtual void BeginUpdate() {}
    virtual void CreateCheckedTable() {}
    virtual void DropCheckedTable() {}
    // Factory of the optional auxiliary object; none here.
    virtual TComponent *CreateShellExtension() { return nullptr; }
    virtual void Open();
    virtual void Close();
    virtual int AddRecordsFromSQL(const QString &sql);
    virtual void OpenSQL(const QString &sql = QString());
    virtual void RefreshWithDetails();
    virtual void ResyncWithCloneSource() {}
    virtual TPersistentDataSetShell *GetMasterShell() { return MasterShell ? MasterShell : this; }
    virtual void AddCloneShell(TPersistentDataSetShell *) {}
    virtual TPersistentDataSetShell *GetCloneSource() { return nullptr; }
    virtual void RefreshRecord() {}
    virtual void RevertRecord() {}
    virtual bool TryRefreshRecord();
    virtual void CalculateFields() {}
    virtual void SetIndexFieldNames(const QString &) {}
    virtual void FindKey(const Variant &, int) {}
    // FindKey with one text, then the text of the first index field (the
    // base has no index fields: the text stays as it was).
    virtual void FindKeyText(const QString &text, QString &found);
    virtual void Cancel();
    virtual void Post();
    virtual void CreateShellFields() {}
    virtual int GetNextPacket() { return 0; }
    // The main table of DefaultSQL (the first table after FROM).
    virtual void GetTableName(QString &name);
    // The same for a statement (DefaultSQL when it is empty).
    virtual void GetTableNameOf(const QString &sql, QString &name);
    virtual void SaveIndex() {}
    virtual void RestoreIndex() {}

    // State and navigation.
    bool IsActive() const;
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

    // Fields and keys.
    TField *FindField(const QString &name) const;
    // The key of the current record: one value, an array for several key
    // fields, Null without a key field name.
    Variant GetKeyValue() const;
    QString GetKeyValueText() const;
    bool IsSingleKey() const { return !KeyFieldName.contains(u';'); }
    bool Locate(const QString &fields, const Variant &values, uint8_t options = 0);
    bool LocateKey(const Variant &value) { return Locate(KeyFieldName, value); }
    // The condition selecting a key value (the current key when empty).
    QString BuildKeyCondition(const Variant &value, QChar quote = u'\'') const;

    void SetDefaultSQL(const QString &text) { DefaultSQL = text; }
    void ApplySQL(const QString &text);

    // Bookmarks: every SaveBookmark is paired with RestoreBookmark.
    QString SaveBookmark(bool suspendCalc = false);
    bool RestoreBookmark();

    // Copies the listed fields (CopyFieldNames when empty) into an appended record.
    void AppendCopy(const QString &fieldList = QString());
    // AppendCopy of every field not in the excluded ";" list.
    void AppendCopyExcept(const QString &excluded);

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    TDataSet *m_dataSet = nullptr;
    TSQLDataSet *m_sqlDataSet = nullptr;
    bool m_skipApply = false;
    bool m_savedAutoCalc = true;
    bool m_autoCalcSuspended = false;
};
