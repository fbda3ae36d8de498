#include "sorvan/C_Sorvan.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "sql/MySQLEscape.h"

#include <QRegularExpression>

namespace {
bool newOppoTables = false;
bool newOppoTablesCorrection = false;
}   // namespace

bool NewOppoTables() { return newOppoTables; }

void SetNewOppoTables(bool on) { newOppoTables = on; }

bool NewOppoTablesCorrection() { return newOppoTablesCorrection; }

void SetNewOppoTablesCorrection(bool on) { newOppoTablesCorrection = on; }

TShellUS::TShellUS(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    TableAlias = QStringLiteral("U");
    KeyFieldName = QStringLiteral("GUID");
    setProperty("DisplayFieldName", QStringLiteral("nazwa"));
}

void TShellUS::GetDefaultSQL(QString &sql) { sql = DefaultSQLText; }

int TShellUS::ApplyChanges(int maxErrors)
{
    Post();
    const TField *symbol = FindField(QStringLiteral("symbol"));
    if (symbol && symbol->AsString().isEmpty() && CurrentAction != saDelete && !IsEmpty()) {
        ApplySucceeded = false;
        LastApplyResult = 1;
        ScreenMessage(SymbolRequiredText);
        return 1;
    }
    return TClientDataSetBrowseShell::ApplyChanges(maxErrors);
}

void TShellUS::ClearRecordFields(TDataSet *dataSet)
{
    for (const char *name : {"Bank", "symbol", "nazwa", "miasto", "ulica", "NrDomu", "KontoPDOF"})
        if (TField *field = dataSet->FindField(QString::fromLatin1(name)))
            field->SetAsString(QString());
}

void TShellUS::DataSetNewRecord(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetNewRecord(dataSet);
    ClearRecordFields(dataSet);
}

bool UseNewOppoTables(bool correction, int kind)
{
    return newOppoTables || (correction && newOppoTablesCorrection && kind == 1);
}

bool SetIsResFlag(const QString &table, const QString &guid, bool flag)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_]+$"));
    IConnectSupport *connect = ConnectSupport();
    if (!connect || !identifier.match(table).hasMatch())
        return false;
    try {
        connect->ExecSQLText(QStringLiteral(" UPDATE `%1` SET isRes = %2 WHERE GUID = '%3' ")
                                 .arg(table)
                                 .arg(flag ? 1 : 0)
                                 .arg(EscapeMySQLString(guid)));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool CreateRepScenarioConf()
{
    IConnectSupport *connect = ConnectSupport();
    if (!connect)
        return true;
    // Made with its own columns (the types of kontrah's GUID and nazwa), so
    // it has its row even while kontrah is empty.
    connect->ExecSQLText(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS t_RepScenarioConf"));
    connect->ExecSQLText(QStringLiteral(
        "CREATE TEMPORARY TABLE t_RepScenarioConf (scenario VARCHAR(38) NOT NULL DEFAULT '', "
        "Kopii INT NOT NULL DEFAULT 1, Drukarka VARCHAR(250) NOT NULL DEFAULT '')"));
    connect->ExecSQLText(
        QStringLiteral("INSERT INTO t_RepScenarioConf (scenario, Kopii, Drukarka) VALUES ('', 1, '')"));
    return true;
}

bool DropRepScenarioConf()
{
    if (IConnectSupport *connect = ConnectSupport())
        connect->ExecSQLText(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS t_RepScenarioConf"));
    return true;
}

TDateTime SorvanToday()
{
    static const TDateTime today = Date();
    return today;
}

