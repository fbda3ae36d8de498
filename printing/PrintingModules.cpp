#include "printing/PrintingModules.h"

#include "printing/grids/EngineDBReport.h"
#include "printing/presenter/DocumentPresentRep.h"

void RegisterPrintingModules()
{
    DBReportFactory() = [] { return std::make_unique<TEngineDBReport>(); };
    ResetDBReportService();
    SetPresentRepFactory(MakePresentRep);
}
