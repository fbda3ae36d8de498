#include "services/ScreenCursor.h"

namespace {
std::shared_ptr<IDBScreenCursor> &screenCursorSlot()
{
    static std::shared_ptr<IDBScreenCursor> s = std::make_shared<TDBScreenCursorPersist>();
    return s;
}
}   // namespace

IDBScreenCursor *ScreenCursor() { return screenCursorSlot().get(); }

void SetScreenCursor(std::shared_ptr<IDBScreenCursor> cursor)
{
    screenCursorSlot() = cursor ? std::move(cursor) : std::make_shared<TDBScreenCursorPersist>();
}
