/*
 * Builds the fiscal-year service on the work connection, starts it and publishes it together with
 * the year choice and the year tasks, which are both given a raw pointer to it. Without a
 * connection none of them is made.
 */
#include "ledger/D_GUI_FK.h"

#include "ledger/chart/M_FK.h"
#include "ledger/chart/PlanKontChart.h"
#include "ledger/chart/windows/EOkresObrachunkowy.h"
#include "ledger/years/windows/FiscalYearTaskCommands.h"

#include "appmodules/ModuleClasses.h"
#include "connection/WorkConnection.h"
#include "services/PlacesActor.h"
#include "settings/RegKelt.h"

#include <QDate>

TDGUI_FK::TDGUI_FK(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DGUI_FK"));
    TSQLConnection *conn = WorkConnection();
    if (!conn)
        return;
    m_fk = std::make_shared<TM_FK>(conn);
    IRegKelt *settings = RegKelt();
    // The current calendar year stands in when there are no settings or no stored value.
    const int taxYear = settings ? settings->ReadInteger(TaxYearSetting, QDate::currentDate().year(), QStringLiteral("FK"))
                                 : QDate::currentDate().year();
    m_fk->Start(taxYear);
    // Set after Start, so the starting year itself does not call it.
    m_fk->NotifyYearChanged = [this] {
        if (auto *chart = dynamic_cast<TPlanKontChart *>(PlanKont()))
            chart->FollowActiveYear();
        BroadcastOnPlacesBus(this, PlacesUpdateOkresObrachunkowy);
    };
    Services::Install<IFiscalYear>(m_fk);
    m_choice = std::make_shared<TFiscalYearChoice>(m_fk.get());
    Services::Install<IFiscalYearChoice>(m_choice);
    m_tasks = std::make_shared<TFiscalYearTaskCommands>(conn, m_fk.get());
    Services::Install<IFiscalYearTasks>(m_tasks);
}

// Each service is withdrawn only if still this module's own. The members then go in reverse order,
// tasks and choice before m_fk.
TDGUI_FK::~TDGUI_FK()
{
    if (m_fk && Services::Get<IFiscalYear>() == m_fk.get())
        Services::Install<IFiscalYear>(nullptr);
    if (m_choice && Services::Get<IFiscalYearChoice>() == m_choice.get())
        Services::Install<IFiscalYearChoice>(nullptr);
    if (m_tasks && Services::Get<IFiscalYearTasks>() == m_tasks.get())
        Services::Install<IFiscalYearTasks>(nullptr);
}

TDGUI_FK *DGUI_FK() { return ModuleReference<TDGUI_FK>(QStringLiteral("DGUI_FK")); }
