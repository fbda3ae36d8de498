#include "trade/core/D_Sprzedaz.h"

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
    m_header->SetSQLConnection(c);
    m_positions->SetSQLConnection(c);
    m_controller = std::make_unique<TINgPoCOMSprzed>();
    m_pozycje = std::make_unique<TShlEOpPo>();
    m_controller->AfterConstruction();
    m_pozycje->AfterConstruction();
    m_controller->BaseSQL = QStringLiteral("select N.* from opng N");
    m_controller->Setup(m_header.get(), m_header->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                        QStringLiteral("N"), QStringLiteral("GUID"));
    m_pozycje->BaseSQL = QStringLiteral("select P.* from oppo P");
    m_pozycje->Setup(m_positions.get(), m_positions->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                     QStringLiteral("P"), QStringLiteral("GUID"));
    m_pozycje->SetMaster(m_controller.get());
    m_controller->SetDataSets(m_header.get(), m_positions.get());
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
