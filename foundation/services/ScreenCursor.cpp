#include "services/ScreenCursor.h"

IDBScreenCursor *ScreenCursor()
{
    return Services::Get<IDBScreenCursor>([] { return std::make_shared<TDBScreenCursorPersist>(); });
}
