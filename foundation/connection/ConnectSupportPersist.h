#pragma once
// The abstract connection work object: the typed reads and the row marks,
// the same for every implementation, built on the statement hooks that a
// descendant gives.

#include "connection/ConnectSupport.h"

class TConnectSupportPersist : public IConnectSupport {
public:
    // Marks (set) or clears a row's mark field; rows affected. A mark is the
    // time it was set, so that stale marks can be told by their age.
    virtual int LockRowStatement(const QString &Table, const QString &KeyField, const QString &MarkField, bool Set,
                                 const Variant &KeyValue);
    int ExecSQLText(const QString &) override { return 0; }
    void GetFieldValue(const QString &, const QString &, Variant &Value, const TParams * = nullptr) override
    {
        Value = Variant();
    }
    bool GetRowValues(const QString &, Variant &, const TParams * = nullptr) override { return true; }
    bool GetValue(const QString &SQL, const QString &FieldName, Variant &Value,
                  const TParams *Params = nullptr) override;
    bool GetString(const QString &SQL, const QString &FieldName, QString &Value,
                   const TParams *Params = nullptr) override;
    bool GetFloat(const QString &SQL, const QString &FieldName, double &Value,
                  const TParams *Params = nullptr) override;
    bool GetCurrency(const QString &SQL, const QString &FieldName, Currency &Value,
                     const TParams *Params = nullptr) override;
    bool GetInteger(const QString &SQL, const QString &FieldName, int &Value, const TParams *Params = nullptr) override;
    bool GetDateTime(const QString &SQL, const QString &FieldName, TDateTime &Value,
                     const TParams *Params = nullptr) override;
    // Clears the marks set more than AgeLimit seconds ago; rows affected.
    int ClearStaleRowLocks(const QString &Table, const Variant &AgeLimit, const QString &MarkField) override;
    int UnlockRow(const QString &Table, const QString &KeyField, const QString &MarkField,
                  const Variant &KeyValue) override;
    int LockRow(const QString &Table, const QString &KeyField, const QString &MarkField,
                const Variant &KeyValue) override;
    bool IsRowLocked(const QString &Table, const QString &KeyField, const QString &MarkField,
                     const Variant &KeyValue) override;
    bool TryLockRow(const QString &Table, const QString &KeyField, const QString &MarkField,
                    const Variant &KeyValue) override;
    void SetCommandText(TDataSet *DataSet, const QString &SQL) override;

protected:
    // The literal of a value for the statements built here.
    virtual QString ValueLiteral(const Variant &Value);
};

// Raises EDatabaseError unless the text is a plain (optionally qualified)
// identifier: table and field names are never taken as they come.
const QString &CheckSqlIdentifier(const QString &Name);
