#include "services/ScreenCursor.h"

namespace {
std::shared_ptr<IDBScreenCursor> &slot()
{
    static std::shared_ptr<IDBScreenCursor> s = std::make_shared<TDBScreenCursorPersist>();
    return s;
}
}   // namespace

IDBScreenCursor *ScreenCursor() { return slot().get(); }

void SetScreenCursor(std::shared_ptr<IDBScreenCursor> cursor)
{
    slot() = cursor ? std::move(cursor) : std::make_shared<TDBScreenCursorPersist>();
}
