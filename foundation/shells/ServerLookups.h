#pragma once
// Server lookups of a shell: when a watched field changes, fields of the
// shell's current record are filled from a row read from the server (the
// goods key of a document position brings the goods' own fields).

#include "core/Variant.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class TClientDataSet;
class TDataSet;
class TPersistentDataSetShell;

// One lookup definition.
class TSetFieldsFromServer {
public:
    TSetFieldsFromServer() = default;
    ~TSetFieldsFromServer();
    TSetFieldsFromServer(const TSetFieldsFromServer &) = delete;
    TSetFieldsFromServer &operator=(const TSetFieldsFromServer &) = delete;

    // Made through the connection work object on first need.
    std::unique_ptr<TClientDataSet> OwnDataSet;
    // Read from for the current run (not owned); OwnDataSet when nullptr.
    TDataSet *LookupDataSet = nullptr;
    QString TableAlias;
    QString KeyFieldName;
    // The statement; generated from TableName and the key when empty.
    QString SQL;
    QString SourceFields;   // ";" list read from the looked-up row
    QString TargetFields;   // ";" list written, in the same order
    Variant KeyValue;
    QString TableName;
    // Written into (not owned); the shell's dataset when nullptr.
    TDataSet *TargetDataSet = nullptr;
    TPersistentDataSetShell *Shell = nullptr;

    // SQL, or "SELECT * FROM <table> " restricted to the key value.
    QString BuildSQL() const;
    TDataSet *GetLookupDataSet();
    TDataSet *GetTargetDataSet() const;
    void Run(TDataSet *lookupDataSet, TDataSet *targetDataSet, const Variant &keyValue);
    void Execute();
    // Opens the statement; whether the row of the key is current.
    bool FetchLookupRecord();
    // Copies the looked-up values; whether there was a target.
    bool CopyToTarget();
};

// The shell's definitions, keyed by the watched field's name (matched
// without regard to case); owns them.
class TLokupFieldsFromServerList {
public:
    explicit TLokupFieldsFromServerList(TPersistentDataSetShell *shell = nullptr) { SetShell(shell); }

    TPersistentDataSetShell *Shell() const { return m_shell; }
    void SetShell(TPersistentDataSetShell *shell);
    int Count() const { return int(m_items.size()); }
    bool HasLookup(const QString &fieldName) const { return FindLookup(fieldName) != nullptr; }
    TSetFieldsFromServer *FindLookup(const QString &fieldName) const;
    TSetFieldsFromServer *GetOrAddLookup(const QString &fieldName);
    TSetFieldsFromServer *SetLookupDef(const QString &fieldName, const QString &sql, const QString &sourceFields,
                                       const QString &targetFields, const QString &keyFieldName);

private:
    TPersistentDataSetShell *m_shell = nullptr;
    std::vector<std::pair<QString, std::unique_ptr<TSetFieldsFromServer>>> m_items;
};
