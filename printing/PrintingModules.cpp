#include "printing/PrintingModules.h"

#include "printing/grids/DIDBExport.h"
#include "printing/grids/EngineDBReport.h"
#include "printing/presenter/DocumentPresentRep.h"

#include "services/ServiceRegistry.h"

void RegisterPrintingModules()
{
    Services::Install<IDBReportService>(std::make_shared<TEngineDBReport>());
    // One dataset export for the whole run: its last folder is shared.
    static TDIDBExport dataExport;
    SetDBExportService(&dataExport);
    SetPresentRepFactory(MakePresentRep);
}
