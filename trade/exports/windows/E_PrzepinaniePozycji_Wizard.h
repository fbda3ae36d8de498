#pragma once
// TEPrzepinaniePozycji_Wizard: the two-page wizard that moves checked
// positions of a document to another one. The first page lists the
// positions (checked with Space, Ctrl+T / Ctrl+U, Ctrl+Shift+T /
// Ctrl+Shift+U), the second the documents they may go to; Finish has the
// server move the checked positions (TPositionsMove) and Run tells what the
// server says it moved. Cancel moves nothing. A TPrzepinaniePozycjiKind
// gives the texts, the columns and the server's steps of one kind of move.

#include "dialogs/E_WizardPersist.h"

#include <QList>

#include <memory>

class QAction;
class QLabel;
class TClientDataSet;
class TDataSource;
class TGridList;
class TPositionsMove;

struct TMoveColumn {
    QString Name, Label;
    int Width;
};

struct TPrzepinaniePozycjiKind {
    QString ObjectName, Caption;
    // The first page: its prompt, title, grid's name and shown columns.
    QString PositionsPrompt, PositionsTitle, PositionsGrid;
    QList<TMoveColumn> PositionsColumns;
    // The second page likewise.
    QString TargetsPrompt, TargetsTitle, TargetsGrid;
    QList<TMoveColumn> TargetsColumns;
    // The captions of the current row's check actions.
    QString CheckCaption, UncheckCaption;
    const TPositionsMove *Steps = nullptr;
    // A wizard left without finishing has the server drop its rows.
    bool EndWhenLeft = false;
};

class TEPrzepinaniePozycji_Wizard : public TEWizardPersist {
    Q_OBJECT
public:
    TEPrzepinaniePozycji_Wizard(const TPrzepinaniePozycjiKind &Kind, const QString &SourceGuid, const QString &CalcVer,
                                QWidget *owner = nullptr);
    ~TEPrzepinaniePozycji_Wizard() override;

    static constexpr int PagePositions = 0, PageTargets = 1;
    TGridList *GridPositions;
    TGridList *GridTargets;
    QLabel *LBrakPozycji;
    QAction *ActionZaznacz, *ActionOdznacz, *ActionZaznaczWszystkie, *ActionOdznaczWszystkie;

    // The positions (the server's first step). Raises the database layer's error.
    void Prepare();
    [[nodiscard]] TClientDataSet *Positions() const { return m_positions.get(); }
    [[nodiscard]] TClientDataSet *Targets() const { return m_targets.get(); }
    // The current position's check set (1) or cleared (0); all rows with All.
    void SetChecked(bool Checked, bool All);
    // Space: the current position's check turned over, then the next row.
    void ToggleChecked();
    // The server's answer of the move (empty before it or when it answers none).
    [[nodiscard]] const QString &Moved() const { return m_moved; }
    // Prepares and runs the wizard, then shows the server's answer; true
    // when it finished.
    bool Run();

protected:
    bool NextButtonClick(int index) override;
    void ActivatePage() override;
    bool FinishWizard() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TPrzepinaniePozycjiKind &m_kind;
    QString m_source, m_calcVer, m_moved;
    bool m_finished = false;
    std::unique_ptr<TClientDataSet> m_positions, m_targets;
    std::unique_ptr<TDataSource> m_positionsSource, m_targetsSource;
};
