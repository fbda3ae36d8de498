#pragma once
// TFDBCStan: the browse window of a stock statement (all stock, the stock
// list of chosen warehouses, negative stock): the statement's grid with the
// footer sums its shell links, and for negative stock only the days whose
// running stock is below zero. ShowStockStatement runs the statement's
// refresh (its questions) and shows the window modally when it opened.

#include "bases/F_DBChild.h"

#include <functional>

class TClientDataSetBrowseShell;

class TFDBCStan : public TFDBChild {
    Q_OBJECT
public:
    // With onlyFiltered the dataset's own filter (the negative days) is on.
    explicit TFDBCStan(bool onlyFiltered, QWidget *owner = nullptr);
    void Activated() override;
    // The footer follows the shell's sums.
    void ShellChanged() override;

private:
    bool m_onlyFiltered;
};

// Refreshes the shell (closed first, so that its questions are asked; with
// askFilters its filter dialog first) and shows it modally in the window
// the factory makes; false when the refresh was stopped.
bool ShowStatementWindow(TClientDataSetBrowseShell *shell, int sysId, const QString &caption, bool askFilters,
                         const std::function<TFDBChild *()> &window);
// The same in a TFDBCStan (place 2060).
bool ShowStockStatement(TClientDataSetBrowseShell *shell, const QString &caption, bool onlyFiltered,
                        bool askFilters = false);
