/*
 * The window is looked up at each call, so false can mean either no window installed or an order
 * not saved.
 */
#include "orders/documents/OrderEditorWindow.h"

#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"

bool EditOrderInEditor(const QString &OrderGUID, int KindID, bool ReadOnly)
{
    IOrderEditorWindow *window = Services::Get<IOrderEditorWindow>();
    if (!window) {
        ScreenMessage(OrderEditorMissingMessage);
        return false;
    }
    return window->EditOrder(OrderGUID, KindID, ReadOnly);
}
