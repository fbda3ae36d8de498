#pragma once
// TEKlonowaniePozycjiZMDlg "Klonowanie wybranych pozycji zamówienia": the
// positions of an order's current version as the server prepared them
// (TOrdersCopy::PrepareSelection), ticked with Space or the header box
// (cbHeader; a row of checked 2 is not available and stays as it is), their
// date and quantity editable while ticked; "Klonuj pozycje" asks the new
// order's kind and has the server copy the ticked rows (its message shown).
// Cancelling the dialog or the kind choice has the server drop the rows;
// every opening ends with exactly one of the two calls.

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class QCheckBox;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEKlonowaniePozycjiZMDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString DialogCaption = QStringLiteral("Klonowanie wybranych pozycji zamówienia");
    static constexpr int NotAvailable = 2;

    TEKlonowaniePozycjiZMDlg(const QString &OrderGUID, int Kind, QWidget *owner = nullptr);
    ~TEKlonowaniePozycjiZMDlg() override;

    // The server's PREPARE and the rows read. Raises the database layer's error.
    void Prepare();
    [[nodiscard]] TClientDataSet *Rows() const { return m_rows.get(); }
    // Space: the current row's tick turned over (not on a row of checked
    // 2), then the next row.
    void ToggleCurrent();
    // The header box: every available row ticked or not.
    void CheckAll(bool Checked);
    // The kind the dialog holds (the order's own until one is chosen).
    [[nodiscard]] int Kind() const { return m_kind; }
    // Whether the last run ended with a copy asked of the server.
    [[nodiscard]] bool Applied() const { return m_applied; }

    TGridList *GridZamPoz;
    QCheckBox *cbHeader;

protected:
    void AfterShowModal() override;
    bool ApplyResult() override;
    bool CancelResult() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateEditable();
    void finish(bool Confirmed);

    QString m_order;
    int m_kind;
    bool m_applied = false, m_finished = false;
    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

// Creates, prepares and runs the dialog for the order; true when the user
// confirmed it with "Klonuj pozycje" (also when the kind was then not chosen).
bool ExecuteCloneSelectedPositions(const QString &OrderGUID, int Kind);
