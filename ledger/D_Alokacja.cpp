/*
 * Publishes the allocation commands as a service when there is a connection, and gives the entries
 * register a callback that opens the templates' place. The destructor takes both back.
 */
#include "ledger/D_Alokacja.h"

#include "ledger/D_GUI_FK.h"
#include "ledger/allocation/windows/AllocationCommands.h"
#include "ledger/register/windows/FDBCZapisyKsiegowe.h"

#include "dictionaries/slowniki/windows/DBPlacesWzorceDekAlokacji.h"

#include "appmodules/ModuleClasses.h"
#include "connection/WorkConnection.h"
#include "services/ServiceRegistry.h"

TDAlokacja::TDAlokacja(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DAlokacja"));
    if (TSQLConnection *conn = WorkConnection()) {
        // The fiscal year is looked up at each call instead of being stored, and is nullptr while
        // DGUI_FK has no module.
        m_commands = std::make_shared<TAllocationCommands>(conn, [] { return DGUI_FK() ? DGUI_FK()->FK() : nullptr; });
        Services::Install<IAllocationCommands>(m_commands);
    }
    // The entries register reaches the templates' register and its runs.
    TFDBCZapisyKsiegowe::AllocationTemplates = [](QWidget *) {
        if (TDBPlacesSlowniki *place = PlaceSlowniki(TDBPlacesWzorceDek_Alokacji::PlaceId))
            place->GUI_Browse();
    };
}

TDAlokacja::~TDAlokacja()
{
    // Withdraws the service only if it is still this module's own, so one installed later by other
    // code stays.
    if (m_commands && Services::Get<IAllocationCommands>() == m_commands.get())
        Services::Install<IAllocationCommands>(nullptr);
    TFDBCZapisyKsiegowe::AllocationTemplates = nullptr;
}

TDAlokacja *DAlokacja() { return ModuleReference<TDAlokacja>(QStringLiteral("DAlokacja")); }
