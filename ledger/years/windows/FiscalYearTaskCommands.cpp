/*
 * Turns a mode number from 1 to 4 into a modal wizard page and returns Changed(), not exec's
 * result, since the page closes through reject even after success.
 */
#include "ledger/years/windows/FiscalYearTaskCommands.h"

#include "ledger/chart/M_FK.h"
#include "ledger/years/windows/EOkresObrachunkowyZadania.h"

bool TFiscalYearTaskCommands::RunYearTask(QWidget *Parent, int Mode)
{
    if (!m_conn || Mode < TEOkresObrachunkowyZadania::ymModify || Mode > TEOkresObrachunkowyZadania::ymCopyTemplates)
        return false;
    TEOkresObrachunkowyZadania page(m_conn, TEOkresObrachunkowyZadania::TMode(Mode), Parent);
    page.exec();
    if (page.Changed() && m_fk)
        m_fk->ReloadYears();
    return page.Changed();
}
