/*
 * Hands out the list print service and supplies a local fallback whose print calls show a message
 * and report that nothing was produced.
 */
#include "services/ListPrintService.h"

#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"

namespace {

class TLocalListPrint final : public IListPrintService {
public:
    // False holds for every mode, so a caller must not expect a file under the name it passed.
    bool PrintList(const TPrnListRec &, TPresentMode, const QString &, QWidget *) override
    {
        ScreenMessage(QStringLiteral("Wydruk listy nie jest dostępny w tej instalacji programu."));
        return false;
    }
    bool PrintDeliveryPositions(TDataSet *, TDataSet *, const QString &, TPresentMode, const QString &,
                                QWidget *) override
    {
        ScreenMessage(QStringLiteral("Wydruk pozycji dostawy nie jest dostępny w tej instalacji programu."));
        return false;
    }
};

}   // namespace

IListPrintService *ListPrintService()
{
    // The lambda gives the registry a way to build the fallback.
    return Services::Get<IListPrintService>([]() -> IListPrintService * { return new TLocalListPrint; });
}
