#pragma once
// TFDBCStan: the browse window of a stock statement (all stock, the stock
// list of chosen warehouses, negative stock): the statement's grid with the
// footer sums its shell links, and for negative stock only the days whose
// running stock is below zero. ShowStockStatement runs the statement's
// refresh (its questions) and shows the window modally when it opened.

#include "bases/F_DBChild.h"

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

// Refreshes the shell (closed first, so that its questions are asked) and
// shows it in a TFDBCStan; false when the refresh was stopped.
bool ShowStockStatement(TClientDataSetBrowseShell *shell, const QString &caption, bool onlyFiltered);
