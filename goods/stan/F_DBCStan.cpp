/*
 * Refreshes a stock statement and shows it in a modal browse window. ShowStockStatement opens the
 * window only once the refresh has left the dataset active, and the window then takes its footer
 * sums from the shell when it is activated and again whenever its shell changes.
 */
#include "goods/stan/F_DBCStan.h"

#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "shells/ClientDataSetBrowseShell.h"

#include "db/DataSet.h"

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
    if (auto *shell = dynamic_cast<TClientDataSetBrowseShell *>(Shell())) {
        GL->SetAggLinkFields(shell->AggLinks());
        if (m_onlyFiltered && shell->GetDataSet())
            shell->GetDataSet()->SetFiltered(true);
    }
}

bool ShowStockStatement(TClientDataSetBrowseShell *shell, const QString &caption, bool onlyFiltered)
{
    if (!shell)
        return false;
    shell->Close();
    shell->RefreshCycle(false);
    // The dataset must be there and active as well as the refresh not aborted, since the window is
    // built on it.
    if (shell->Aborted || !shell->GetDataSet() || !shell->GetDataSet()->Active())
        return false;
    ShowBrowseWindowModal(
        StockStatementSysId, shell->GetDataSet(), [onlyFiltered] { return new TFDBCStan(onlyFiltered); },
        TFDBChild::bmClose, false, shell, caption);
    return true;
}

void TFDBCStan::ShellChanged()
{
    TFDBChild::ShellChanged();
    if (auto *shell = dynamic_cast<TClientDataSetBrowseShell *>(Shell()))
        GL->SetAggLinkFields(shell->AggLinks());
}
