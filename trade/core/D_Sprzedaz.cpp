#include "trade/core/D_Sprzedaz.h"

#include "trade/core/DocumentDataSets.h"
#include "trade/core/INgPoCOMSprzed.h"
#include "trade/core/ShlEOpPo.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlConnection.h"

TDSprzedaz::TDSprzedaz(TComponent *Owner) : TDataModule(Owner) { setObjectName(QStringLiteral("DSprzedaz")); }

TDSprzedaz::~TDSprzedaz()
{
    // The shells go before the datasets they are bound to.
    m_pozycje.reset();
    m_controller.reset();
}

TINgPoCOMSprzed *TDSprzedaz::Controller()
{
    if (m_controller)
        return m_controller.get();
    TSQLConnection *c = ConnectSupport() ? ConnectSupport()->GetConnection() : nullptr;
    m_header = std::make_unique<TJSQLClientDataSet>();
    m_positions = std::make_unique<TJSQLClientDataSet>();
    m_controller = std::make_unique<TINgPoCOMSprzed>();
    m_pozycje = std::make_unique<TShlEOpPo>();
    BindDocumentDataSets(c, *m_header, *m_positions, *m_controller, *m_pozycje);
    return m_controller.get();
}

TShlEOpPo *TDSprzedaz::PozycjeShell()
{
    Controller();
    return m_pozycje.get();
}

void TDSprzedaz::ResetController()
{
    if (m_controller)
        m_controller->ResetInitialState();
    // The document is closed: an edit copy of its positions is not kept.
    if (m_pozycje)
        m_pozycje->ReleaseEditCopy();
}

TDSprzedaz *DSprzedaz() { return ModuleReference<TDSprzedaz>(QStringLiteral("DSprzedaz")); }
