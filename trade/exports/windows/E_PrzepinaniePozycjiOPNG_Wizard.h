#pragma once
// TEPrzepinaniePozycjiOpng_Wizard "Przepinianie pozycji do innego
// dokumentu": the positions of a goods receipt note (checked with Space,
// Ctrl+T / Ctrl+U, Ctrl+Shift+T / Ctrl+Shift+U), then the document they go
// to; Finish has the server move the checked positions (TMovePositions).
// Cancel moves nothing.

#include "dialogs/E_WizardPersist.h"

#include <memory>

class QAction;
class QLabel;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEPrzepinaniePozycjiOpng_Wizard : public TEWizardPersist {
    Q_OBJECT
public:
    TEPrzepinaniePozycjiOpng_Wizard(const QString &SourceGuid, const QString &CalcVer, QWidget *owner = nullptr);
    ~TEPrzepinaniePozycjiOpng_Wizard() override;

    static constexpr int PageOppo = 0, PageOpng = 1;
    TGridList *GridOppo;
    TGridList *GridOpng;
    QLabel *LBrakPozycji;
    QAction *ActionZaznacz, *ActionOdznacz, *ActionZaznaczWszystkie, *ActionOdznaczWszystkie;

    // The positions (the server's INIT). Raises the database layer's error.
    void Prepare();
    [[nodiscard]] TClientDataSet *Positions() const { return m_oppo.get(); }
    [[nodiscard]] TClientDataSet *Targets() const { return m_opng.get(); }
    // The current position's check set (1) or cleared (0); all rows with All.
    void SetChecked(bool Checked, bool All);
    // Space: the current position's check turned over, then the next row.
    void ToggleChecked();

protected:
    bool NextButtonClick(int index) override;
    void ActivatePage() override;
    bool FinishWizard() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_source, m_calcVer;
    std::unique_ptr<TClientDataSet> m_oppo, m_opng;
    std::unique_ptr<TDataSource> m_oppoSource, m_opngSource;
};

// Creates, prepares and runs the wizard; its result (true when finished).
bool ExecuteMovePositionsWizard(const QString &SourceGuid, const QString &CalcVer);
