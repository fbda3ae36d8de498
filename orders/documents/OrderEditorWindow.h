#pragma once
// The order editors' window as the register and the other orders windows
// reach it: the editors' window library installs it at start-up
// (Services::Install<IOrderEditorWindow>); until it is installed the user is
// told the editor is not in this version.

#include <QString>

class IOrderEditorWindow {
public:
    virtual ~IOrderEditorWindow() = default;
    // Opens the editor of the order with OrderGUID, or a new order of the
    // kind (an order kind's KindID) when OrderGUID is empty; ReadOnly shows
    // it without saving. True when the order was saved.
    virtual bool EditOrder(const QString &OrderGUID, int KindID, bool ReadOnly) = 0;
};

// Through the installed window; false (and the user told) without one.
bool EditOrderInEditor(const QString &OrderGUID, int KindID, bool ReadOnly = false);

inline const QString OrderEditorMissingMessage =
    QStringLiteral("Edytor zamówień nie jest dostępny w tej wersji programu.");
