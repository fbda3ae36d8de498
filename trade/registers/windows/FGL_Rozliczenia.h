#pragma once
// TFGLRozliczenia ("Rozliczenia"): the documents the current document of a
// register is settled with, read for it by ShowDocument when the register
// is idle and the dock is seen (TDocumentSettlements' rows): the partner's
// kind, number, issue date, the settled amount, interest and currency
// amount, and the five document categories; the other columns stay for
// the layout editor.

#include "grids/F_GridList.h"

#include <functional>
#include <memory>

class TClientDataSet;

class TFGLRozliczenia : public TFGridList {
    Q_OBJECT
public:
    explicit TFGLRozliczenia(QWidget *parent = nullptr);
    ~TFGLRozliczenia() override;

    // Reads the settlements of the document (none for an empty GUID); a
    // document already shown is read again only when Force.
    void ShowDocument(const QString &Guid, bool Force = false);
    [[nodiscard]] QString DocumentGuid() const { return m_guid; }
    [[nodiscard]] TClientDataSet *Rows() const { return m_rows.get(); }
    // Called when the frame is shown (the register reads the rows then).
    std::function<void()> OnShown;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_guid;
    std::unique_ptr<TClientDataSet> m_rows;
};
