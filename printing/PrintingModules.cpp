/*
 * Installs the printing implementations in the service registry under their interfaces, so that
 * callers reach reports, exports and presenters without knowing the classes behind them.
 */
#include "printing/PrintingModules.h"

#include "printing/grids/DIDBExport.h"
#include "printing/grids/EngineDBReport.h"
#include "printing/lists/DataSetListPrint.h"
#include "printing/presenter/DocumentPresentRep.h"
#include "printing/presenter/KontrahentPresentRep.h"

#include "services/ServiceRegistry.h"

namespace {
class TPresentReps final : public IPresentReps {
public:
    // Each call hands the caller ownership of what MakePresentRep returns; this class keeps no
    // state of its own.
    std::unique_ptr<IPresentRep> Make(const QString &Kind) override { return MakePresentRep(Kind); }
};
}   // namespace

void RegisterPrintingModules()
{
    Services::Install<IDBReportService>(std::make_shared<TEngineDBReport>());
    // One dataset export for the whole run: its last folder is shared.
    static const auto dataExport = std::make_shared<TDIDBExport>();
    Services::Install<IDBExportService>(dataExport);
    Services::Install<IPresentReps>(std::make_shared<TPresentReps>());
    Services::Install<IListPrintService>(std::make_shared<TDataSetListPrint>());
    Services::Install<IKontrahPresenter>(std::make_shared<TKontrahPresenter>());
}
