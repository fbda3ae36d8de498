#pragma once
// The screen cursor: the wait cursors of the data layer. The foundation's
// default object does nothing (answers the default cursor); the GUI framework
// installs one that shows the cursors. Every push is paired with a pop
// (TScreenCursorPush below).

#include "services/ServiceRegistry.h"
#include <memory>

// Cursor kinds.
enum : int { crkDefault = 0, crkHourGlass = 1, crkSQLWait = 2, crkOther = 3 };

class IDBScreenCursor {
public:
    virtual ~IDBScreenCursor() = default;
    // 0 default, 1 hourglass, 2 SQL wait, 3 any other cursor.
    virtual int GetCursorKind() = 0;
    // Shows the cursor of kind 0, 1 or 2; other kinds are ignored.
    virtual void SetCursorKind(int Kind) = 0;
    // One nesting level up: remembers the current cursor and shows the kind.
    virtual void PushCursor(int Kind) = 0;
    // One level down: the remembered cursor while levels remain, else ResetCursor.
    virtual void PopCursor() = 0;
    // The default cursor, no levels.
    virtual void ResetCursor() = 0;
};

// The do-nothing cursor of the foundation.
class TDBScreenCursorPersist : public IDBScreenCursor {
public:
    int GetCursorKind() override { return crkDefault; }
    void SetCursorKind(int) override {}
    void PushCursor(int) override {}
    void PopCursor() override {}
    void ResetCursor() override {}
};

// Never nil: the installed cursor, or the do-nothing one.
IDBScreenCursor *ScreenCursor();
// nullptr puts the do-nothing cursor back.

// Pushes a cursor kind for its scope (popped on the cursor installed then).
class TScreenCursorPush {
public:
    explicit TScreenCursorPush(int kind = crkSQLWait) { ScreenCursor()->PushCursor(kind); }
    ~TScreenCursorPush() { ScreenCursor()->PopCursor(); }
    TScreenCursorPush(const TScreenCursorPush &) = delete;
    TScreenCursorPush &operator=(const TScreenCursorPush &) = delete;
};
