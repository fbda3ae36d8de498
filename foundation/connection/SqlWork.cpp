/*
 * Runs the program's one-shot statements, queries and single transaction on a connection that is
 * handed in and not owned here. ExecSQL reuses one work query, while the methods that open data
 * make a query or client dataset per call and either give it to the caller or copy the values out.
 * When a check is due, CheckStability compares the server's connection id with the last one seen
 * and lets SetupSession prepare a new session. HandleLostConnection forces such a check once a
 * reconnect has succeeded.
 */
#include "connection/SqlWork.h"
#include "connection/WorkConnection.h"
#include "connection/ConnectionLogging_p.h"
#include "services/SessionProof.h"
#include "services/ShellServices.h"
#include "connection/SqlConnectionMy.h"
#include "connection/SqlErrorLog.h"
#include "connection/StatementRouting_p.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "connection/VqSQLQuery.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

namespace {
// Set while CheckStability runs its own statements, so that a nested call, for instance by way of
// HandleLostConnection, returns without starting a second check.
bool stabilityCheckRunning = false;

}   // namespace

IConnectSupport *ConnectSupport()
{
    return Services::Get<IConnectSupport>([] { return std::make_shared<TSqlWork>(); });
}

TSQLConnection *WorkConnection()
{
    IConnectSupport *support = ConnectSupport();
    return support ? support->GetConnection() : nullptr;
}

// The Owned variants wrap the raw pointer of the matching virtual method, so the caller's scope
// deletes the object even when an exception passes through.
std::unique_ptr<TVqSQLQuery> IConnectSupport::NewQueryOwned() { return std::unique_ptr<TVqSQLQuery>(NewQuery()); }

std::unique_ptr<TClientDataSet> IConnectSupport::NewClientDataSetOwned()
{
    return std::unique_ptr<TClientDataSet>(NewClientDataSet());
}

std::unique_ptr<TVqSQLQuery> IConnectSupport::OpenSQLQueryOwned(const QString &SQL, const TParams *Params)
{
    return std::unique_ptr<TVqSQLQuery>(OpenSQLQuery(SQL, Params));
}

std::unique_ptr<TClientDataSet> IConnectSupport::OpenQueryOwned(const QString &SQL, const TParams *Params)
{
    return std::unique_ptr<TClientDataSet>(OpenQuery(SQL, Params));
}

TSqlWork::TSqlWork() : WorkQuery(std::make_unique<TVqSQLDataSetQuery>()) {}
TSqlWork::~TSqlWork() = default;

QString StabilityCallSQL(uint64_t ConnectionId)
{
    // The action goes into the call and into the proof, and the two must agree. One arg call
    // replaces the markers in a single pass, so a percent sign inside a value is not taken for a
    // marker.
    const QString action = QStringLiteral("CHECK.stability");
    return QStringLiteral("CALL _sys_db_logons_Tools('%1', '%2', 0, 'select', '%3', '', '', '', '', '');")
        .arg(action, SessionHandle(SessionKey()), SessionProof(SessionKey(), action, ConnectionId, QString()));
}

void TSqlWork::SetConnection(TSQLConnection *Value)
{
    if (Connection.data() == Value)
        return;
    // Held through a QPointer: once the owner destroys the connection this reads as null, and the
    // methods that test it do nothing. Session variables are not sent here but by SetupSession.
    Connection = Value;
    WorkQuery->SetSQLConnection(Value);
}

void TSqlWork::SetConnectionIfSQL(TCustomConnection *connection)
{
    // Null or a connection of another class leaves the present one in place; dropping it takes
    // SetConnection(nullptr).
    if (auto *sql = qobject_cast<TSQLConnection *>(connection))
        SetConnection(sql);
}

QString TSqlWork::ValueLiteral(const Variant &Value)
{
    // Quoting text needs the live connection's own rules. Other values, and text while there is no
    // connection, take the base class's form.
    if (Connection && Value.HasValue() && Value.IsText())
        return Connection->QuotedString(Value.ToString());
    return TConnectSupportPersist::ValueLiteral(Value);
}

void TSqlWork::SetupSession()
{
    if (!Connection)
        return;
    // Reset first, so that a failed read does not leave the answer of an earlier server.
    VersionAbove5 = false;
    double version = 0;
    // Three characters plus 0.1 are compared with 5.0: "5.0" gives 5.1 and "5.7" gives 5.8, both
    // true, while "4.1" gives 4.2, false. "10." still reads as 10 and gives 10.1.
    if (GetFloat(QStringLiteral("SELECT LEFT(version(),3)+ 0.1 AS verNo "), QStringLiteral("verNo"), version))
        VersionAbove5 = version > 5.0;
    GetString(QStringLiteral("select @@version as Version"), QStringLiteral("Version"), ServerVersion);
    // A variable name stands unquoted in the statement, so it is checked against an identifier
    // pattern. A rejected entry is logged without its text and the loop goes on.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString &line : SessionVariables) {
        // Split at the first equals sign: "a=b=c" sets a to "b=c", and an entry without the sign
        // sets its name to empty text.
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (!name.match(key).hasMatch()) {
            qCWarning(lcConnection) << "Pominięto zmienną sesji o niepoprawnej nazwie";
            continue;
        }
        const QString escaped = Connection->EscapeString(value);
        ExecSQL(QStringLiteral(" set @session.%1 = '%2' ").arg(key, escaped), false);
    }
}

namespace {
// The one transaction of the work object.
TTransactionDesc workTransaction()
{
    // Starting and ending build the same descriptor, so nothing has to be remembered in between.
    TTransactionDesc td;
    td.TransactionID = 1;
    td.IsolationLevel = xilREADCOMMITTED;
    return td;
}
}   // namespace

void TSqlWork::StartTransaction()
{
    if (Connection)
        Connection->StartTransaction(workTransaction());
}

void TSqlWork::EndTransaction(bool Commit)
{
    if (!Connection)
        return;
    const TTransactionDesc td = workTransaction();
    if (Commit)
        Connection->Commit(td);
    else
        Connection->Rollback(td);
}

int TSqlWork::ExecSQL(const QString &SQL, bool ExecDirect)
{
    // Blank text or a closed connection gives -1 and raises nothing.
    if (SQL.trimmed().isEmpty() || !connected())
        return -1;
    // A statement run while the work query is busy (the error report of its
    // own failure) gets a query of its own.
    std::unique_ptr<TVqSQLDataSetQuery> own;
    TVqSQLDataSetQuery *q = WorkQuery.get();
    if (m_workQueryBusy) {
        own = std::make_unique<TVqSQLDataSetQuery>();
        own->SetSQLConnection(Connection.data());
        q = own.get();
    }
    // The earlier value comes back on leaving, by exception too, so a nested call leaves the flag
    // set until the outer statement has ended.
    const QScopedValueRollback busy(m_workQueryBusy, true);
    q->SetCommandText(SQL);
    return q->ExecSQL(ExecDirect);
}

int TSqlWork::ExecSQLText(const QString &SQL)
{
    // Unlike ExecSQL, this takes a new query each time and tests neither the text nor the
    // connection beforehand.
    const auto q = NewQueryOwned();
    q->SetSQL(SQL);
    return q->ExecSQL(false);
}

TVqSQLQuery *TSqlWork::NewQuery()
{
    auto *q = new TVqSQLQuery();
    q->SetSQLConnection(Connection.data());
    return q;
}

TVqSQLQuery *TSqlWork::OpenSQLQuery(const QString &SQL, const TParams *Params)
{
    // Held by a unique_ptr until Open has succeeded, so a failing statement frees the query;
    // release then makes the caller its owner.
    auto q = NewQueryOwned();
    q->SetSQL(SQL);
    if (Params)
        q->Params().AssignValues(*Params);
    q->Open();
    return q.release();
}

TClientDataSet *TSqlWork::NewClientDataSet()
{
    auto *cds = new TTervoSQLClientDataSet();
    // poAllowCommandText lets OpenQuery give the dataset its statement, and poRetainServerOrder
    // keeps the records in the order of the statement's ORDER BY.
    cds->SetOptions(poAllowCommandText | poRetainServerOrder);
    cds->SetSQLConnection(Connection.data());
    return cds;
}

TClientDataSet *TSqlWork::OpenQuery(const QString &SQL, const TParams *Params)
{
    auto cds = NewClientDataSetOwned();
    cds->SetCommandText(SQL);
    if (Params)
        cds->Params().Assign(*Params);
    cds->Open();
    return cds.release();
}

void TSqlWork::FreeDataSet(TDataSet *&DataSet)
{
    delete DataSet;
    DataSet = nullptr;
}

void TSqlWork::GetFieldValue(const QString &SQL, const QString &FieldName, Variant &Value, const TParams *Params)
{
    // Three outcomes: an unknown field gives an empty Variant, a known field without a row gives
    // Null, and otherwise the first row's value is copied before the query goes.
    const auto q = OpenSQLQueryOwned(SQL, Params);
    TField *f = q->FindField(FieldName);
    if (!f)
        Value = Variant();
    else if (q->IsEmpty())
        Value = Variant::Null();
    else
        Value = f->Value();
}

bool TSqlWork::GetRowValues(const QString &SQL, Variant &Values, const TParams *Params)
{
    const auto q = OpenSQLQueryOwned(SQL, Params);
    // Without a row Values stays as the caller had it; otherwise it becomes an array of the first
    // row in field order.
    if (q->IsEmpty())
        return false;
    std::vector<Variant> values;
    for (TField *f : q->Fields())
        values.push_back(f->Value());
    Values = Variant::FromArray(std::move(values), 0);
    return true;
}

void TSqlWork::SetCommandText(TDataSet *DataSet, const QString &SQL)
{
    if (auto *ds = qobject_cast<TSQLDataSet *>(DataSet))
        ds->SetCommandText(SQL);
    else if (auto *client = qobject_cast<TClientDataSet *>(DataSet))
        client->SetCommandText(SQL);
    else if (auto *q = qobject_cast<TSQLQuery *>(DataSet))
        q->SetSQL(SQL);
    else
        TConnectSupportPersist::SetCommandText(DataSet, SQL);
}

int TSqlWork::GetDataPacket(const QString &SQL, Variant &DataPacket)
{
    const auto cds = OpenQueryOwned(SQL);
    DataPacket = cds->Data();
    return cds->RecordCount();
}

int TSqlWork::GetXMLText(const QString &SQL, QString &XMLText)
{
    const auto cds = OpenQueryOwned(SQL);
    XMLText = cds->XMLData();
    return cds->RecordCount();
}

int TSqlWork::ExecuteWithParams(const QString &SQL, const TParams *Params, std::unique_ptr<TSQLResult> *ResultSet)
{
    if (!Connection)
        return -1;
    // Goes straight to the connection, so the logging and single retry in the query classes'
    // RunStatement do not apply here.
    return int(Connection->Execute(SQL, Params, ResultSet));
}

void TSqlWork::GetFieldNames(const QString &TableName, QStringList &List)
{
    if (Connection)
        Connection->GetFieldNames(TableName, List);
}

void TSqlWork::GetTableNames(QStringList &List, bool SystemTables)
{
    if (Connection)
        Connection->GetTableNames(List, SystemTables);
}

void TSqlWork::CheckStability()
{
    if (!Connection || !TStabilityCheck::Due())
        return;
    // Cleared before anything is sent, so a failing check waits for the next MarkDue instead of
    // being repeated at once.
    TStabilityCheck::ClearDue();
    if (stabilityCheckRunning)
        return;
    stabilityCheckRunning = true;
    try {
        double id = 0;
        // ConnectionId starts at 0, so the first check counts as a new session. Later, a change
        // from 41 to 57 means a reconnect, whereas a repeated 57 leaves the session alone.
        if (GetFloat(QStringLiteral("Select Connection_Id() As Connection_Id"), QStringLiteral("Connection_Id"), id) &&
            id != ConnectionId) {
            // A new server session: after a reconnect, or the first check.
            ConnectionId = id;
            SetupSession();
        }
    } catch (...) {
        LogIgnoredError(lcConnection(), QStringLiteral("Sprawdzenie sesji serwera"));
    }
    try {
        // A separate try block, so a failed id check does not hold this call back. Without a
        // session key the request stays pending; with one it is cleared before sending, so a
        // failure is not retried by itself.
        if (TStabilityCheck::CallPending() && !SessionKey().isEmpty()) {
            TStabilityCheck::ClearCall();
            ExecSQLText(StabilityCallSQL(Connection->ConnectionId()));
        }
    } catch (...) {
        LogIgnoredError(lcConnection(), QStringLiteral("Potwierdzenie sesji na serwerze"));
    }
    // Reached after a failed statement too, because both blocks catch what their statements raise.
    stabilityCheckRunning = false;
}

void TSqlWork::HandleLostConnection()
{
    // While a reconnect is already being handled, a nested loss must not start another.
    if (!Connection || LostConnectionHandling())
        return;
    HandleLostConnectionOf(Connection.data());
    // The new session gets its variables before the failed statement runs again.
    if (connected()) {
        // CheckStability returns at once unless a check is due, so the mark has to come first.
        TStabilityCheck::MarkDue();
        CheckStability();
    }
}
