#include "trade/documents/windows/TradeDocumentsWindows.h"

#include "trade/documents/DocumentWindowHooks.h"

#include "bases/Places.h"

void RegisterTradeDocumentsWindows()
{
    TDocumentWindowHooks &hooks = DocumentWindowHooks();
    hooks.AddActor = [](QObject *actor) { Places().AddActor(actor); };
    hooks.RemoveActor = [](QObject *actor) { Places().RemoveActor(actor); };
}
