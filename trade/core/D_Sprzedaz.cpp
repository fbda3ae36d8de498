#include "trade/core/D_Sprzedaz.h"

#include "trade/core/DocumentDataSets.h"
#include "trade/core/INgPoCOMSprzed.h"
#include "trade/core/ShlEOpPo.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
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
    // The header's counterparty, however it is written (the window's list,
    // a new document's parameters), goes through the controller, which
    // copies the counterparty's card into the header: its payer among them.
    TDataSetNotifyEvent previous = m_header->AfterOpen;
    m_header->AfterOpen = [this, previous](TDataSet *header) {
        if (previous)
            previous(header);
        if (TField *kontr = header->FindField(QStringLiteral("kontrGUID")))
            kontr->OnChange = [this, header](TField *field) {
                if (!m_controller)
                    return;
                m_controller->KontrGUIDChange(field, header, true);
                // A card that names no payer pays for itself.
                TField *payer = header->FindField(QStringLiteral("platnikGUID"));
                if (payer && payer->AsString().isEmpty() && !field->AsString().isEmpty() &&
                    (header->State() == dsEdit || header->State() == dsInsert))
                    payer->SetAsString(field->AsString());
            };
    };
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
