#include "printing/PrintingModules.h"

#include "printing/grids/EngineDBReport.h"

void RegisterPrintingModules()
{
    DBReportFactory() = [] { return std::make_unique<TEngineDBReport>(); };
    ResetDBReportService();
}
