/*
 * Holds the one process-wide hook set, built on first call.
 */
#include "trade/documents/DocumentWindowHooks.h"

TDocumentWindowHooks &DocumentWindowHooks()
{
    static TDocumentWindowHooks hooks;
    return hooks;
}
