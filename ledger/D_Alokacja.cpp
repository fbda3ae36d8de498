#include "ledger/D_Alokacja.h"

#include "ledger/D_GUI_FK.h"
#include "ledger/allocation/windows/AllocationCommands.h"

#include "appmodules/ModuleClasses.h"
#include "connection/WorkConnection.h"
#include "services/ServiceRegistry.h"

TDAlokacja::TDAlokacja(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DAlokacja"));
    if (TSQLConnection *conn = WorkConnection()) {
        m_commands = std::make_shared<TAllocationCommands>(conn, [] { return DGUI_FK() ? DGUI_FK()->FK() : nullptr; });
        Services::Install<IAllocationCommands>(m_commands);
    }
}

TDAlokacja::~TDAlokacja()
{
    if (m_commands && Services::Get<IAllocationCommands>() == m_commands.get())
        Services::Install<IAllocationCommands>(nullptr);
}

TDAlokacja *DAlokacja() { return ModuleReference<TDAlokacja>(QStringLiteral("DAlokacja")); }
