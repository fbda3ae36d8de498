#include "ledger/D_PlanKont.h"

#include "ledger/chart/AccountSymbols.h"
#include "ledger/chart/PlanKontChart.h"

#include "appmodules/ModuleClasses.h"
#include "connection/WorkConnection.h"
#include "settings/RegKelt.h"

TDPlanKont::TDPlanKont(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DPlanKont"));
    TSQLConnection *conn = WorkConnection();
    if (!conn)
        return;
    IRegKelt *settings = RegKelt();
    const int chars = settings ? settings->ReadInteger(TPlanKontSymbols::CharsWithoutSeparatorSetting,
                                                       TPlanKontSymbols::DefaultCharsWithoutSeparator, QStringLiteral("FK"))
                               : TPlanKontSymbols::DefaultCharsWithoutSeparator;
    m_chart = std::make_shared<TPlanKontChart>(conn, chars);
    Services::Install<IPlanKont>(m_chart);
}

TDPlanKont::~TDPlanKont()
{
    if (m_chart && Services::Get<IPlanKont>() == m_chart.get())
        Services::Install<IPlanKont>(nullptr);
}

TDPlanKont *DPlanKont() { return ModuleReference<TDPlanKont>(QStringLiteral("DPlanKont")); }
