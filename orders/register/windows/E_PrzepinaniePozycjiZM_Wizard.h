#pragma once
// TEPrzepinaniePozycjiZM_Wizard "Przepinianie niezrealizowanych pozycji w
// zamówieniach": the positions of an order that nothing realised yet,
// grouped by their order (ticked with Space, Ctrl+T / Ctrl+U, Ctrl+Shift+T
// / Ctrl+Shift+U), then the open order of the counterparty they go to;
// Finish has the server move the ticked positions (TOrdersMove) and tells
// what it moved. Cancel moves nothing; the server's rows are dropped
// whichever way the wizard ends.

#include "dialogs/E_WizardPersist.h"

#include <memory>

class QAction;
class QLabel;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEPrzepinaniePozycjiZM_Wizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString WizardCaption = QStringLiteral("Przepinianie niezrealizowanych pozycji w zamówieniach");
    explicit TEPrzepinaniePozycjiZM_Wizard(const QString &OrderGUID, QWidget *owner = nullptr);
    ~TEPrzepinaniePozycjiZM_Wizard() override;

    static constexpr int PageZmPo = 0, PageZmNg = 1;
    TGridList *GridZmPo;
    TGridList *GridZmNg;
    QLabel *LBrakPozycji;
    QAction *ActionZaznacz, *ActionOdznacz, *ActionZaznaczWszystkie, *ActionOdznaczWszystkie;

    // The positions (the server's 'init'). Raises the database layer's error.
    void Prepare();
    [[nodiscard]] TClientDataSet *Positions() const { return m_zmpo.get(); }
    [[nodiscard]] TClientDataSet *Destinations() const { return m_zmng.get(); }
    // The current position's tick set or cleared; all rows with All.
    void SetChecked(bool Checked, bool All);
    // Space: the current position's tick turned over, then the next row.
    void ToggleChecked();
    // The server's answer of the move (empty before it).
    [[nodiscard]] const QString &Moved() const { return m_moved; }

protected:
    bool NextButtonClick(int index) override;
    void ActivatePage() override;
    bool FinishWizard() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_order, m_moved;
    bool m_finished = false;
    std::unique_ptr<TClientDataSet> m_zmpo, m_zmng;
    std::unique_ptr<TDataSource> m_zmpoSource, m_zmngSource;
};

// Creates, prepares and runs the wizard; true when it finished.
bool ExecutePrzepinaniePozycjiZM(const QString &OrderGUID);
