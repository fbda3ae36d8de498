/*
 * Makes the order editor reachable as the IOrderEditorWindow service through a small stateless
 * adapter that passes each request to ExecuteOrderEditor and returns its result.
 */
#include "orders/editors/windows/OrdersEditorsWindows.h"

#include "orders/editors/windows/E_ZamowieniaE.h"

#include "orders/documents/OrderEditorWindow.h"

#include "services/ServiceRegistry.h"

namespace {
class TOrderEditorWindow final : public IOrderEditorWindow {
public:
    bool EditOrder(const QString &OrderGUID, int KindID, bool ReadOnly) override
    {
        return ExecuteOrderEditor(OrderGUID, KindID, ReadOnly);
    }
};
}   // namespace

void RegisterOrdersEditorsWindows() { Services::Install<IOrderEditorWindow>(std::make_shared<TOrderEditorWindow>()); }
