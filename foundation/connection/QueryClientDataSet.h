#pragma once
// A client dataset filled from a statement of the work object: the rows of
// the query become its records without change log. It stands in for the
// framework's provider-fed client dataset until that exists; like it, it
// runs the stability check before every open.

#include "ClientDataSet.h"
#include "Params.h"

#include <QPointer>

class TSQLConnection;

class TQueryClientDataSet : public TClientDataSet {
    Q_OBJECT
public:
    explicit TQueryClientDataSet(TComponent *owner = nullptr) : TClientDataSet(owner) {}

    const QString &CommandText() const { return m_commandText; }
    void SetCommandText(const QString &text);
    TParams &Params() { return m_params; }
    TSQLConnection *SQLConnection() const { return m_connection.data(); }
    void SetSQLConnection(TSQLConnection *connection) { m_connection = connection; }

protected:
    void OpenCursor(bool infoQuery = false) override;
    void InternalInitFieldDefs() override;
    void LoadRecords() override;

private:
    QString m_commandText;
    TParams m_params;
    QPointer<TSQLConnection> m_connection;
    class TVqSQLQuery *m_source = nullptr;
};
