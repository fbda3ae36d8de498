#pragma once
// TFDBCRozrachunki: the settlements window ("Teczka rozrachunków", node
// 4000): the receivables and payables list of the logged person's rows
// with its view (all, settled, unsettled, overdue; the same as at a
// chosen date) and the settling of the current row's document (the
// settling dialog); the list refreshes after a settling.

#include "bases/F_DBChild.h"

class QAction;
class QComboBox;
class QDateEdit;
class TDRozrachunki;

class TFDBCRozrachunki : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int PlaceId = 4000;
    static inline const QString Title = QStringLiteral("Teczka rozrachunków");

    // The module is not owned and must outlive the window.
    explicit TFDBCRozrachunki(TDRozrachunki *module, QWidget *owner = nullptr);
    // The window over the module's list (browsing, closed by its button), not shown; the caller owns it.
    static TFDBCRozrachunki *CreateBrowsing(TDRozrachunki *module, QWidget *owner = nullptr);

    TDRozrachunki *Module;
    QComboBox *CBView;
    QDateEdit *EAsOf;
    QAction *ActionRozlicz;
    QAction *ActionRozliczSerwer;
    QAction *ActionNotkaWindykacyjna;
    QAction *ActionKPDoSprzedazy;
    QAction *ActionWystawionoNote;

    // The view of the combo's index (0..7: view modes 0..3, then 4..7 at the date).
    void SetViewIndex(int index);
    // The settling dialog for the current row; the list refreshes after a save.
    void SettleCurrent();
    // The server-side settling dialog for the current row; the list refreshes after OK.
    void SettleCurrentOnServer();
    // The debt-collection note for the checked rows; the list refreshes after a save.
    void DebtNoteForChecked();
    // Flips the current row's interest-note mark and reads the row again.
    void FlipInterestNoteMark();
    void ExecuteEdit() override { SettleCurrent(); }
    void ShellChanged() override;
};
