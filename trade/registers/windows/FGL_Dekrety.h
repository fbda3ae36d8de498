#pragma once
// TFGLDekrety ("Dekrety"): the ledger lines (postings) of the document
// current in a register, read for it by ShowDocument when the register is
// idle and the dock is seen. The server's view gives only the lines of
// accounts the session's person may see, at most 100 of one document; a
// line whose account is missing from the chart of its year is not listed.
// Shown at first: the account's displayed symbol, the debit and credit
// amounts (blank when zero), the description and the five category values
// of the counterparty side named as the category columns are; the other
// columns stay for the layout editor. The status shows its text.

#include "grids/F_GridList.h"

#include <functional>
#include <memory>

class TClientDataSet;

class TFGLDekrety : public TFGridList {
    Q_OBJECT
public:
    explicit TFGLDekrety(QWidget *parent = nullptr);
    ~TFGLDekrety() override;

    // The most lines of one document the grid reads.
    static constexpr int LineLimit = 100;

    // Reads the lines of the document (none for an empty GUID); a document
    // already shown is read again only when Force.
    void ShowDocument(const QString &Guid, bool Force = false);
    [[nodiscard]] QString DocumentGuid() const { return m_guid; }
    [[nodiscard]] TClientDataSet *Lines() const { return m_lines.get(); }
    // The text of a line's status: "Tymczasowy", "Zaksięgowana",
    // "Zamknięta"; "-" for any other value.
    static QString EntryStatusText(int Status);
    // The labels of katLK0..katLK9 from the category columns' names (kind 4
    // for the first five, kind 6 for the others); nothing without them.
    void RefreshCategoryLabels();
    // Called when the frame is shown (the register reads the lines then).
    std::function<void()> OnShown;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_guid;
    std::unique_ptr<TClientDataSet> m_lines;
};
