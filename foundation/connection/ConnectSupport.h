#pragma once
// The connection work object's interface: every one-shot statement, call and
// scalar read of the program goes through the one global object. Typed reads
// answer false instead of raising (the error is logged). The caller owns
// every dataset it gets: the ...Owned forms hand it over in a
// std::unique_ptr, the given names as a raw pointer the caller frees.

#include "services/ServiceRegistry.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "core/Variant.h"

#include <QStringList>
#include <memory>

class TCustomConnection;
class TSQLConnection;
class TDataSet;
class TClientDataSet;
class TVqSQLQuery;
class TConnectSupportPersist;

class IConnectSupport {
public:
    virtual ~IConnectSupport() = default;
    [[nodiscard]] virtual bool IsVersionAbove5() const = 0;
    virtual void GetServerVersion(QString &Value) const = 0;
    virtual void SetupSession() = 0;
    virtual void EndTransaction(bool Commit) = 0;
    virtual void StartTransaction() = 0;
    virtual TConnectSupportPersist *GetImplementor() = 0;
    virtual int ExecSQL(const QString &SQL, bool ExecDirect = false) = 0;
    virtual void SetConnectionIfSQL(TCustomConnection *Connection) = 0;
    [[nodiscard]] virtual TSQLConnection *GetConnection() const = 0;
    virtual void FreeDataSet(TDataSet *&DataSet) = 0;
    // A query and a client dataset on the connection, not opened.
    [[nodiscard]] virtual TVqSQLQuery *NewQuery() = 0;
    [[nodiscard]] virtual TClientDataSet *NewClientDataSet() = 0;
    // The same, opened with the statement (raises when it fails).
    [[nodiscard]] virtual TVqSQLQuery *OpenSQLQuery(const QString &SQL, const TParams *Params = nullptr) = 0;
    [[nodiscard]] virtual TClientDataSet *OpenQuery(const QString &SQL, const TParams *Params = nullptr) = 0;
    // The four above, owned by the caller's pointer.
    [[nodiscard]] std::unique_ptr<TVqSQLQuery> NewQueryOwned();
    [[nodiscard]] std::unique_ptr<TClientDataSet> NewClientDataSetOwned();
    [[nodiscard]] std::unique_ptr<TVqSQLQuery> OpenSQLQueryOwned(const QString &SQL, const TParams *Params = nullptr);
    [[nodiscard]] std::unique_ptr<TClientDataSet> OpenQueryOwned(const QString &SQL, const TParams *Params = nullptr);
    virtual int ExecSQLText(const QString &SQL) = 0;
    virtual void GetFieldValue(const QString &SQL, const QString &FieldName, Variant &Value,
                               const TParams *Params = nullptr) = 0;
    virtual int ExecuteWithParams(const QString &SQL, const TParams *Params,
                                  std::unique_ptr<TSQLResult> *ResultSet = nullptr) = 0;
    virtual int GetDataPacket(const QString &SQL, Variant &DataPacket) = 0;
    virtual int GetXMLText(const QString &SQL, QString &XML) = 0;
    virtual bool GetRowValues(const QString &SQL, Variant &Values, const TParams *Params = nullptr) = 0;
    virtual bool GetValue(const QString &SQL, const QString &FieldName, Variant &Value,
                          const TParams *Params = nullptr) = 0;
    virtual bool GetString(const QString &SQL, const QString &FieldName, QString &Value,
                           const TParams *Params = nullptr) = 0;
    virtual bool GetFloat(const QString &SQL, const QString &FieldName, double &Value,
                          const TParams *Params = nullptr) = 0;
    virtual bool GetCurrency(const QString &SQL, const QString &FieldName, Currency &Value,
                             const TParams *Params = nullptr) = 0;
    virtual bool GetInteger(const QString &SQL, const QString &FieldName, int &Value,
                            const TParams *Params = nullptr) = 0;
    virtual bool GetDateTime(const QString &SQL, const QString &FieldName, TDateTime &Value,
                             const TParams *Params = nullptr) = 0;
    virtual void GetFieldNames(const QString &TableName, QStringList &List) = 0;
    virtual void GetTableNames(QStringList &List, bool SystemTables) = 0;
    virtual int UnlockRow(const QString &Table, const QString &KeyField, const QString &MarkField,
                          const Variant &KeyValue) = 0;
    virtual int LockRow(const QString &Table, const QString &KeyField, const QString &MarkField,
                        const Variant &KeyValue) = 0;
    virtual bool IsRowLocked(const QString &Table, const QString &KeyField, const QString &MarkField,
                             const Variant &KeyValue) = 0;
    virtual bool TryLockRow(const QString &Table, const QString &KeyField, const QString &MarkField,
                            const Variant &KeyValue) = 0;
    virtual int ClearStaleRowLocks(const QString &Table, const Variant &AgeLimit, const QString &MarkField) = 0;
    virtual void SetCommandText(TDataSet *DataSet, const QString &SQL) = 0;
    virtual QStringList &GetSessionVariables() = 0;
    [[nodiscard]] virtual double GetConnectionId() const = 0;
    virtual void CheckStability() = 0;
    virtual void HandleLostConnection() = 0;
};

// The global work object (made on first use, before any connection is
// handed over); installing another replaces it, nullptr makes it again.
IConnectSupport *ConnectSupport();

// A text as a complete single-quoted literal, escaped by the work object's
// connection (by the same MySQL rules when no connection is set yet): the one
// way a key or value taken from data reaches a statement of the framework.
QString ConnectionQuotedText(const QString &text);
