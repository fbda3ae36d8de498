#include "connection/SqlWork.h"
#include "services/ShellServices.h"
#include "connection/SqlConnectionMy.h"
#include "connection/SqlErrorLog.h"
#include "connection/StatementRouting.h"

#include <QRegularExpression>

bool StabilityCheckDue = false;

namespace {
bool stabilityCheckRunning = false;

struct Holder {
    bool made = false;
    std::shared_ptr<IConnectSupport> support;
};

Holder &holder()
{
    static Holder h;
    return h;
}

[[noreturn]] void notAvailable()
{
    throw EDatabaseError(QStringLiteral("Zbiory danych klienta nie są jeszcze dostępne"));
}
}

IConnectSupport *ConnectSupport()
{
    Holder &h = holder();
    if (!h.made) {
        h.made = true;
        h.support = std::make_shared<TSqlWork>();
    }
    return h.support.get();
}

void SetConnectSupport(std::shared_ptr<IConnectSupport> support)
{
    Holder &h = holder();
    h.made = true;
    h.support = std::move(support);
}

TSqlWork::TSqlWork() = default;
TSqlWork::~TSqlWork() = default;

void TSqlWork::SetConnection(TSQLConnection *Value)
{
    if (Connection.data() == Value)
        return;
    Connection = Value;
}

void TSqlWork::SetConnectionIfSQL(TCustomConnection *Connection)
{
    if (auto *sql = qobject_cast<TSQLConnection *>(Connection))
        SetConnection(sql);
}

QString TSqlWork::ValueLiteral(const Variant &Value)
{
    if (Connection && Value.HasValue() && Value.IsText())
        return Connection->QuotedString(Value.ToString());
    return TConnectSupportPersist::ValueLiteral(Value);
}

void TSqlWork::SetupSession()
{
    VersionAbove5 = false;
    double version = 0;
    if (GetFloat(QStringLiteral("SELECT LEFT(version(),3)+ 0.1 AS verNo "), QStringLiteral("verNo"), version))
        VersionAbove5 = version > 5.0;
    GetString(QStringLiteral("select @@version as Version"), QStringLiteral("Version"), ServerVersion);
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString &line : SessionVariables) {
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (!name.match(key).hasMatch()) {
            qWarning("Pominięto zmienną sesji o niepoprawnej nazwie");
            continue;
        }
        const QString escaped = Connection ? Connection->EscapeString(value) : SqlQuotedText(value).mid(1).chopped(1);
        ExecSQL(QStringLiteral(" set @session.%1 = '%2' ").arg(key, escaped), false);
    }
}

void TSqlWork::StartTransaction()
{
    if (!Connection)
        return;
    TTransactionDesc td;
    td.TransactionID = 1;
    td.IsolationLevel = xilREADCOMMITTED;
    Connection->StartTransaction(td);
}

void TSqlWork::EndTransaction(bool Commit)
{
    if (!Connection)
        return;
    TTransactionDesc td;
    td.TransactionID = 1;
    td.IsolationLevel = xilREADCOMMITTED;
    if (Commit)
        Connection->Commit(td);
    else
        Connection->Rollback(td);
}

std::unique_ptr<TSQLResult> TSqlWork::runQuery(const QString &SQL, const TParams *Params, int64_t *RowsAffected)
{
    QStringList names;
    const QString parsed = ParseSQLParams(SQL, &names);
    TParams bound;
    for (const QString &n : names) {
        const TParam *given = Params ? Params->FindParam(n) : nullptr;
        if (!given || given->Value().IsEmpty())
            throw EDatabaseError(QStringLiteral("Brak wartości parametru '%1'").arg(n));
        bound.AddParam(*given);
    }
    std::unique_ptr<TSQLResult> result;
    int64_t affected = 0;
    RunLoggedStatement(SQL, QString(), [&] {
        if (!Connection || !Connection->Connected())
            throw EDatabaseError(QStringLiteral("Brak połączenia z bazą danych"));
        affected = Connection->Execute(parsed, &bound, &result);
    });
    if (RowsAffected)
        *RowsAffected = affected;
    return result;
}

int TSqlWork::ExecSQL(const QString &SQL, bool ExecDirect)
{
    if (SQL.trimmed().isEmpty() || !connected())
        return -1;
    if (ExecDirect) {
        int64_t affected = 0;
        RunLoggedStatement(SQL, QString(), [&] { affected = Connection->ExecuteDirect(SQL); });
        return int(affected);
    }
    int64_t affected = 0;
    runQuery(SQL, nullptr, &affected);
    return int(affected);
}

int TSqlWork::ExecSQLText(const QString &SQL)
{
    return ExecSQL(SQL, false);
}

void TSqlWork::GetFieldValue(const QString &SQL, const QString &FieldName, Variant &Value, const TParams *Params)
{
    std::unique_ptr<TSQLResult> r = runQuery(SQL, Params, nullptr);
    const int index = r ? r->IndexOf(FieldName) : -1;
    if (index < 0)
        Value = Variant();
    else if (r->RowCount() == 0)
        Value = Variant::Null();
    else
        Value = r->Value(0, index);
}

bool TSqlWork::GetRowValues(const QString &SQL, Variant &Values, const TParams *Params)
{
    std::unique_ptr<TSQLResult> r = runQuery(SQL, Params, nullptr);
    if (!r || r->RowCount() == 0)
        return false;
    std::vector<Variant> values;
    values.reserve(size_t(r->ColumnCount()));
    for (int i = 0; i < r->ColumnCount(); ++i)
        values.push_back(r->Value(0, i));
    Values = Variant::FromArray(std::move(values), 0);
    return true;
}

int TSqlWork::ExecuteWithParams(const QString &SQL, const TParams *Params, std::unique_ptr<TSQLResult> *ResultSet)
{
    if (!Connection)
        return -1;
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

void TSqlWork::FreeDataSet(TDataSet *&DataSet)
{
    if (DataSet)
        notAvailable();
}

TVqSQLQuery *TSqlWork::NewQuery() { notAvailable(); }
TClientDataSet *TSqlWork::NewClientDataSet() { notAvailable(); }
TVqSQLQuery *TSqlWork::OpenSQLQuery(const QString &, const TParams *) { notAvailable(); }
TClientDataSet *TSqlWork::OpenQuery(const QString &, const TParams *) { notAvailable(); }
int TSqlWork::GetDataPacket(const QString &, Variant &) { notAvailable(); }
int TSqlWork::GetXMLText(const QString &, QString &) { notAvailable(); }
void TSqlWork::SetCommandText(TDataSet *, const QString &) { notAvailable(); }

void TSqlWork::CheckStability()
{
    if (!Connection || !StabilityCheckDue)
        return;
    StabilityCheckDue = false;
    if (stabilityCheckRunning)
        return;
    stabilityCheckRunning = true;
    try {
        double id = 0;
        if (GetFloat(QStringLiteral("Select Connection_Id() As Connection_Id"), QStringLiteral("Connection_Id"), id)
            && id != ConnectionId) {
            // A new server session: after a reconnect, or the first check.
            ConnectionId = id;
            SetupSession();
        }
    } catch (...) {
    }
    try {
        if (StabilityCallPending && !SessionKey().isEmpty()) {
            StabilityCallPending = false;
            ExecSQLText(QStringLiteral("CALL _sys_db_logons_Tools('CHECK.stability', %1, 0, 'select', '', '', '', '', '', '');")
                            .arg(SqlQuotedText(SessionKey())));
        }
    } catch (...) {
    }
    stabilityCheckRunning = false;
}

void TSqlWork::HandleLostConnection()
{
    if (!Connection || LostConnectionHandling)
        return;
    HandleLostConnectionOf(Connection.data());
    // The new session gets its variables before the failed statement runs again.
    if (connected()) {
        StabilityCheckDue = true;
        CheckStability();
    }
}
