#pragma once
// TDBScreenCursor: the screen cursor of the window framework, installed by
// InitGuiServices in place of the foundation's quiet one. It shows the wait
// cursors as the application's override cursor, so every window shows them
// while a statement runs: the hourglass as Qt::WaitCursor and the SQL wait
// as Qt::BusyCursor (the arrow with the wait sign), the default kind as the
// arrow over whatever the widgets show.
//
// Pushes nest: each pop shows what the matching push covered, and the last
// pop takes the cursor off altogether. The object keeps one entry of its
// own on Qt's override-cursor stack and changes it in place, so an override
// cursor set by other code around a statement is left as it was. Calls from
// a thread other than the application's do nothing (a worker's statement
// shows no cursor), paired pushes and pops included.

#include "services/ScreenCursor.h"

#include <vector>

class TDBScreenCursor : public IDBScreenCursor {
public:
    TDBScreenCursor() = default;
    // Takes its cursor off the screen.
    ~TDBScreenCursor() override;
    TDBScreenCursor(const TDBScreenCursor &) = delete;
    TDBScreenCursor &operator=(const TDBScreenCursor &) = delete;

    // The kind of the application's override cursor: 0 none or the arrow,
    // 1 the hourglass, 2 the SQL wait, 3 any other shape.
    int GetCursorKind() override;
    // Shows the kind (0 the default: at no push level no override at all).
    void SetCursorKind(int kind) override;
    void PushCursor(int kind) override;
    void PopCursor() override;
    void ResetCursor() override;

    // The push levels now.
    [[nodiscard]] int Depth() const { return int(m_covered.size()); }

private:
    void show(int kind);
    void takeOff();

    // The kind each push covered, innermost last.
    std::vector<int> m_covered;
    // The kind shown now and whether our override entry is on Qt's stack.
    int m_kind = crkDefault;
    bool m_overriding = false;
};
