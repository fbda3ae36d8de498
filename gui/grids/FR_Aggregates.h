#pragma once
// TFRAggregates: the sums of a register. For every aggregate of the bound
// browse shell (sum, product, average, minimum or maximum of a field) a row
// with the value over all rows and, when the shell has a check field, over
// the checked rows; under them the number of rows and of checked rows. The
// user checks rows, moves through the register, recalculates, copies the
// sums and chooses whether they come from field values or expressions.
// TAggregatesDlg holds the frame; ShowAggregatesWindow shows it as a
// stay-on-top tool window.

#include "dialogs/E_OkCancelDlg.h"
#include "ui/Frame.h"

#include <QPointer>
#include <memory>

class QAction;
class QLabel;
class QTimer;
class TAggConteners;
class TClientDataSet;
class TDataSource;
class TGridList;
class TPersistentDataSetShell;

class TFRAggregates : public TFrame {
    Q_OBJECT
public:
    static constexpr int RefillInterval = 300;   // Timer2
    static constexpr int StatusInterval = 200;   // Timer1

    explicit TFRAggregates(QWidget *parent = nullptr);
    ~TFRAggregates() override;

    // Binds the shell (not owned): one aggregate per entry of its aggregate
    // link list, checked results when it names a check field.
    void SetShell(TPersistentDataSetShell *shell);
    TPersistentDataSetShell *Shell() const { return m_shell; }
    // Rebuilds the summary rows from the aggregates' results.
    void Refresh();
    // The status text ("?" without aggregates).
    const QString &StatusText() const { return m_statusText; }
    // The summary rows (CDSAgg) and its grid.
    TClientDataSet *SummaryDataSet() const { return m_cdsAgg.get(); }
    TGridList *Grid() const { return m_grid; }
    TAggConteners *Container() const { return m_container.get(); }
    QTimer *RefillTimer() const { return m_timer2; }
    // The text of a summary row: "<label>: <value> | zazn.: <checked>".
    QString RowText() const;
    QString AllRowsText() const;

    QAction *ActionRefreshCalc, *ActionCopyToClipboard, *ActionCopyToClipboardOneRow, *ActionShell_Tag,
        *ActionShell_UnTag, *ActionShell_ToggleTag, *ActionShell_TagAll, *ActionShell_UnTagAll, *ActionNext,
        *ActionPrior, *ActionShowInvisibleFields, *ActionSortByNames, *ActionSortByIndex, *ActionCalcByDB,
        *ActionCalcByParser;

private:
    bool hasCheckField() const;
    void ensureActive();
    void showStatus();
    void checkAction(int check);   // 1 check, 0 uncheck, -1 toggle: the current row, then the next
    void checkAllAction(bool check);

    TPersistentDataSetShell *m_shell = nullptr;
    std::unique_ptr<TDataSource> m_ds;
    std::unique_ptr<TAggConteners> m_container;
    std::unique_ptr<TClientDataSet> m_cdsAgg;
    std::unique_ptr<TDataSource> m_dsAgg;
    TGridList *m_grid;
    QLabel *m_labelStatus;
    QTimer *m_timer1;
    QTimer *m_timer2;
    QString m_statusText;
};

class TAggregatesDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TAggregatesDlg(QWidget *owner = nullptr);
    TFRAggregates *Frame() const { return m_frame; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFRAggregates *m_frame;
};

// The dialog for the shell ("Podsumowanie"), or nullptr without a shell;
// the caller owns it.
std::unique_ptr<TAggregatesDlg> CreateAggregatesDialog(TPersistentDataSetShell *shell, QWidget *owner = nullptr);
// The same as a stay-on-top tool window shown without being modal; owned by
// the owner (freed with it), or by the caller without one.
TAggregatesDlg *ShowAggregatesWindow(TPersistentDataSetShell *shell, QWidget *owner = nullptr);
