#pragma once
// The read-only SQL datasets: a statement run on an SQL connection whose
// whole result is fetched into the dataset's records at open, so that the
// connection is free for other statements while the dataset stays open.
// With ParamCheck the ":name" markers of the statement become Params, bound
// by name as escaped literals.

#include "db/DataSet.h"
#include "db/Params.h"
#include "db/SqlConnection.h"

#include <QPointer>
#include <memory>

// The precision of the float field of a FLOAT column: such a field is
// compared as the single-precision value the column holds.
constexpr int FloatColumnPrecision = 7;

// The field definitions of a result's columns; with required, a column the
// server needs a value for is a required field. A DECIMAL's definition has
// its places as size and its digits as precision; a FLOAT's, the precision
// FloatColumnPrecision.
void DefineResultFields(TFieldDefs &defs, const std::vector<TSQLColumn> &columns, bool required);

class TCustomSQLDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TCustomSQLDataSet(TComponent *owner = nullptr);
    ~TCustomSQLDataSet() override;

    TSQLConnection *SQLConnection() const { return m_connection.data(); }
    void SetSQLConnection(TSQLConnection *connection);
    TParams &Params() { return m_params; }
    const TParams &Params() const { return m_params; }
    TParam &ParamByName(const QString &name) { return m_params.ParamByName(name); }
    bool ParamCheck() const { return m_paramCheck; }
    void SetParamCheck(bool on) { m_paramCheck = on; }

    // Runs the statement as a command; rows affected. ExecDirect sends the
    // text as it stands (no markers, no parameters).
    int ExecSQL(bool ExecDirect = false);
    // Rows affected by the last ExecSQL.
    int RowsAffected() const { return m_rowsAffected; }

    // Provider support: the statement text, and a statement run as it stands
    // on the dataset's connection (its own statement is left as it was).
    bool PSIsSQLBased() const override { return true; }
    void PSSetCommandText(const QString &text) override { SetStatementText(text); }
    int PSExecuteStatement(const QString &sql, const TParams *params = nullptr) override;

protected:
    const QString &StatementText() const { return m_commandText; }
    void SetStatementText(const QString &text);

    // Runs the statement on the connection; the first result set when asked.
    // The framework's query classes route failures through here.
    virtual std::unique_ptr<TSQLResult> RunStatement(bool direct, bool wantResult, int64_t *rowsAffected);
    // Opening: the statement runs once in OpenCursor; the field definitions
    // and the records come from its result.
    void OpenCursor(bool infoQuery = false) override;
    void InternalInitFieldDefs() override;
    void LoadRecords() override;
    void InternalClose() override;
    // The open ended without a result (the query classes' quiet failure).
    void SetNoResult() { m_noResult = true; }

private:
    QPointer<TSQLConnection> m_connection;
    TParams m_params;
    QString m_commandText;
    bool m_paramCheck = true;
    bool m_noResult = false;
    int m_rowsAffected = 0;
    std::unique_ptr<TSQLResult> m_result;
};

class TSQLDataSet : public TCustomSQLDataSet {
    Q_OBJECT
public:
    explicit TSQLDataSet(TComponent *owner = nullptr) : TCustomSQLDataSet(owner) {}
    const QString &CommandText() const { return StatementText(); }
    void SetCommandText(const QString &text) { SetStatementText(text); }
};

class TSQLQuery : public TCustomSQLDataSet {
    Q_OBJECT
public:
    explicit TSQLQuery(TComponent *owner = nullptr) : TCustomSQLDataSet(owner) {}
    // The statement text (lines joined by line breaks).
    const QString &SQL() const { return StatementText(); }
    void SetSQL(const QString &text) { SetStatementText(text); }
};
