/*
 * Links a stock statement's grid to its shell and holds the common way to open such a statement:
 * close, refresh, check, show modally. The caller's factory decides the window class, so other
 * statements reuse the sequence with their own windows. Footer sums are taken from the shell both
 * on activation and on each shell change.
 */
#include "goods/stan/windows/F_DBCStan.h"

#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "shells/ClientDataSetBrowseShell.h"

#include "db/DataSet.h"
#include "services/FiltersEditor.h"

namespace {
constexpr int StockStatementSysId = 2060;
}

TFDBCStan::TFDBCStan(bool onlyFiltered, QWidget *owner) : TFDBChild(owner), m_onlyFiltered(onlyFiltered)
{
    setObjectName(QStringLiteral("FDBCStan"));
}

void TFDBCStan::Activated()
{
    TFDBChild::Activated();
    // A shell of another kind gives null here, and the grid and the dataset's filter are then left
    // alone.
    if (auto *shell = dynamic_cast<TClientDataSetBrowseShell *>(Shell())) {
        GL->SetAggLinkFields(shell->AggLinks());
        if (m_onlyFiltered && shell->GetDataSet())
            shell->GetDataSet()->SetFiltered(true);
    }
}

bool ShowStatementWindow(TClientDataSetBrowseShell *shell, int sysId, const QString &caption, bool askFilters,
                         const std::function<TFDBChild *()> &window)
{
    if (!shell)
        return false;
    shell->Close();
    // Without a filter dialog in the program the filters stand as they are.
    shell->RefreshCycle(askFilters && GlobalFiltersEditor());
    // A stopped refresh or a dataset that did not open ends here, before the factory is passed on.
    if (shell->Aborted || !shell->GetDataSet() || !shell->GetDataSet()->Active())
        return false;
    ShowBrowseWindowModal(sysId, shell->GetDataSet(), window, TFDBChild::bmClose, false, shell, caption);
    return true;
}

bool ShowStockStatement(TClientDataSetBrowseShell *shell, const QString &caption, bool onlyFiltered, bool askFilters)
{
    return ShowStatementWindow(shell, StockStatementSysId, caption, askFilters,
                               [onlyFiltered] { return new TFDBCStan(onlyFiltered); });
}

void TFDBCStan::ShellChanged()
{
    TFDBChild::ShellChanged();
    if (auto *shell = dynamic_cast<TClientDataSetBrowseShell *>(Shell()))
        GL->SetAggLinkFields(shell->AggLinks());
}
