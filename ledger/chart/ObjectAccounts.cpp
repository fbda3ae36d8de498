/*
 * Lists the accounts of the active fiscal year that carry one object's GUID and changes that link
 * directly in the chart's table. Each write is followed by a Reload, so the list shows what the
 * server holds rather than an assumed result.
 */
#include "ledger/chart/ObjectAccounts.h"

#include "datasets/FieldCaptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "sorvan/FiscalYear.h"

TShellObcyGUIDKonta::TShellObcyGUIDKonta(TSQLConnection *Connection, const QString &ObjectGUID)
    : m_conn(Connection), m_object(ObjectGUID), m_cds(std::make_unique<TJSQLClientDataSet>())
{
    setObjectName(QStringLiteral("ShellObcyGUIDKonta"));
    m_cds->SetName(QStringLiteral("cdsObcyGUIDKonta"));
    m_cds->SetSQLConnection(Connection);
    Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(), QStringLiteral("GUID"));
    SetFieldCaptionsOnOpen(m_cds.get(), {{"GUID", nullptr, 0, false}, {"symbol_fmt", "Konto", 15}, {"nazwa", "Nazwa konta", 40}});
}

// Closes while the dataset still exists; members are destroyed before the base class, so leaving
// this to the base would be too late.
TShellObcyGUIDKonta::~TShellObcyGUIDKonta() { Close(); }

void TShellObcyGUIDKonta::GetDefaultSQL(QString &sql)
{
    const IFiscalYear *years = Services::Get<IFiscalYear>();
    const int year = years ? years->GetActiveYear() : 0;
    // Without an active year the condition 0=1 yields no rows but still the columns.
    sql = QStringLiteral("SELECT GUID, symbol_fmt, nazwa FROM plankont WHERE ObcyGUID = %1 AND %2 ORDER BY symbol_fmt ")
              .arg(m_conn->QuotedString(m_object),
                   year > 0 ? QStringLiteral("Rok = %1").arg(year) : QStringLiteral("0=1"));
    SQLStage = ssNone;
}

void TShellObcyGUIDKonta::LinkAccount(const QString &AccountGUID)
{
    // Both values go into one arg call, so a "%2" inside the first is not replaced.
    m_conn->ExecuteDirect(QStringLiteral("UPDATE plankont SET ObcyGUID = %1 WHERE GUID = %2")
                              .arg(m_conn->QuotedString(m_object), m_conn->QuotedString(AccountGUID)));
    Reload();
}

void TShellObcyGUIDKonta::UnlinkAccount(const QString &AccountGUID)
{
    m_conn->ExecuteDirect(
        QStringLiteral("UPDATE plankont SET ObcyGUID = '' WHERE GUID = %1").arg(m_conn->QuotedString(AccountGUID)));
    Reload();
}

void TShellObcyGUIDKonta::Reload(const QString &SymbolFmt)
{
    Close();
    OpenIfClosed(false);
    if (!SymbolFmt.isEmpty() && m_cds->Active())
        m_cds->Locate(QStringLiteral("symbol_fmt"), Variant(SymbolFmt));
}
