#include "ledger/chart/PlanKontChart.h"

#include "ledger/chart/AccountSymbols.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "sorvan/FiscalYear.h"

TShellPlanKont::TShellPlanKont(TComponent *Owner) : TClientDataSetBrowseShell(Owner)
{
    setObjectName(QStringLiteral("ShellPlanKont"));
}

void TShellPlanKont::GetDefaultSQL(QString &sql)
{
    const IFiscalYear *years = Services::Get<IFiscalYear>();
    OpenedYear = years ? years->GetActiveYear() : 0;
    sql = BrowseStatement + (OpenedYear > 0 ? QStringLiteral("WHERE PL.Rok = %1 ").arg(OpenedYear) : QStringLiteral("WHERE 0=1 "))
          + QStringLiteral("ORDER BY PL.symbol_fmt");
    SQLStage = ssNone;
}

TPlanKontChart::TPlanKontChart(TSQLConnection *Connection, int CharsWithoutSeparator)
    : m_conn(Connection), m_chars(CharsWithoutSeparator), m_cds(std::make_unique<TJSQLClientDataSet>()),
      m_shell(std::make_unique<TShellPlanKont>())
{
    m_cds->SetName(QStringLiteral("cdsPlanKont"));
    m_cds->SetSQLConnection(Connection);
    m_shell->Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("PL"),
                   QStringLiteral("guid"));
    m_shell->PlaceNumber = 5600;
}

TPlanKontChart::~TPlanKontChart() = default;

TDataSet *TPlanKontChart::LookupDataSet()
{
    m_shell->OpenIfClosed(false);
    return m_cds.get();
}

QString TPlanKontChart::SymbolGetTextFormatted(const QString &Symbol) { return TPlanKontSymbols::FormatSymbol(Symbol, m_chars); }

bool TPlanKontChart::ChooseAccount(TField *Field)
{
    QString symbol;
    if (!Field || !ChooseHook || !ChooseHook(symbol))
        return false;
    if (TDataSet *ds = Field->DataSet(); ds && ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    Field->SetAsString(symbol);
    return true;
}

int TPlanKontChart::ActiveYear() { return ActiveFiscalYear(); }

TPersistentDataSetBrowseShell *TPlanKontChart::ChartShell() { return m_shell.get(); }

void TPlanKontChart::FollowActiveYear()
{
    const IFiscalYear *years = Services::Get<IFiscalYear>();
    const int year = years ? years->GetActiveYear() : 0;
    if (m_shell->OpenedYear == year && m_cds->Active())
        return;
    if (m_cds->Active())
        m_cds->Close();
    m_shell->OpenIfClosed(false);
}

