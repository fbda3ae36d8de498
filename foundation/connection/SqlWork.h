#pragma once
// The connection work object: runs the program's one-shot statements on the
// main connection that the shell hands over after the logon, keeps the
// session's variables set and watches the server's connection id.

#include "connection/ConnectSupportPersist.h"
#include "connection/StabilityCheck.h"
#include "db/SqlConnection.h"

#include <QPointer>

class TVqSQLDataSetQuery;

// The call that marks the current session alive on the server connection
// of the id (and takes the session over there after a reconnect): it names
// the session by its handle and proves the secret for this connection.
QString StabilityCallSQL(uint64_t ConnectionId);


class TSqlWork : public TConnectSupportPersist {
public:
    TSqlWork();
    ~TSqlWork() override;

    bool IsVersionAbove5() const override { return VersionAbove5; }
    void GetServerVersion(QString &Value) const override { Value = ServerVersion; }
    void SetupSession() override;
    void EndTransaction(bool Commit) override;
    void StartTransaction() override;
    TConnectSupportPersist *GetImplementor() override { return this; }
    int ExecSQL(const QString &SQL, bool ExecDirect = false) override;
    void SetConnectionIfSQL(TCustomConnection *Connection) override;
    TSQLConnection *GetConnection() const override { return Connection.data(); }
    void FreeDataSet(TDataSet *&DataSet) override;
    TVqSQLQuery *NewQuery() override;
    TClientDataSet *NewClientDataSet() override;
    TVqSQLQuery *OpenSQLQuery(const QString &SQL, const TParams *Params = nullptr) override;
    TClientDataSet *OpenQuery(const QString &SQL, const TParams *Params = nullptr) override;
    int ExecSQLText(const QString &SQL) override;
    void GetFieldValue(const QString &SQL, const QString &FieldName, Variant &Value,
                       const TParams *Params = nullptr) override;
    int ExecuteWithParams(const QString &SQL, const TParams *Params,
                          std::unique_ptr<TSQLResult> *ResultSet = nullptr) override;
    int GetDataPacket(const QString &SQL, Variant &DataPacket) override;
    int GetXMLText(const QString &SQL, QString &XML) override;
    bool GetRowValues(const QString &SQL, Variant &Values, const TParams *Params = nullptr) override;
    void GetFieldNames(const QString &TableName, QStringList &List) override;
    void GetTableNames(QStringList &List, bool SystemTables) override;
    void SetCommandText(TDataSet *DataSet, const QString &SQL) override;
    QStringList &GetSessionVariables() override { return SessionVariables; }
    double GetConnectionId() const override { return ConnectionId; }
    void CheckStability() override;
    void HandleLostConnection() override;

    void SetConnection(TSQLConnection *Value);

    QPointer<TSQLConnection> Connection;
    std::unique_ptr<TVqSQLDataSetQuery> WorkQuery;
    bool VersionAbove5 = false;
    QString ServerVersion;
    QStringList SessionVariables;
    double ConnectionId = 0;

protected:
    QString ValueLiteral(const Variant &Value) override;

private:
    bool connected() const { return Connection && Connection->Connected(); }
    bool m_workQueryBusy = false;
};
