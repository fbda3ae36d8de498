#pragma once
// TEplanowanieWyjazdowWizard "Planowanie wyjazdu": one delivery trip
// (TTripPlanning): the date, one district of the day ("Trasa do
// wyjazdów"), the lines of its customers' orders marked for the trip
// ("Planer wyjazdów": each mark sent to the server at once, with the
// summary of the marked goods below and the district's recent trips
// beside), the trip's record ("Tworzenie wyjazdu"), saved with Next and
// given the marked orders, and the end page. Space and "Zaznacz" (Ctrl+T),
// "Odznacz" (Ctrl+U), "Zaznacz wszystkie" (Ctrl+Shift+T), "Odznacz
// wszystkie" (Ctrl+Shift+U) mark the planner's lines. A start date changed
// by the user away from the chosen day warns that the orders' dates follow.

#include "orders/planning/TripPlanning.h"

#include "dialogs/E_WizardPersist.h"

#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class TClientDataSet;
class TDataSource;
class TDataSetChoiceBox;
class TGridList;

class TEplanowanieWyjazdowWizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString WizardCaption = QStringLiteral("Planowanie wyjazdu");
    enum TPage : int { JvWP_Termin, JvWP_Rewir, JvWP_PlanerZam, JvWP_Wyjazdy, JvWP_BudowanieWyjazdu };

    explicit TEplanowanieWyjazdowWizard(QWidget *owner = nullptr);
    ~TEplanowanieWyjazdowWizard() override;

    // The current line's mark (All: every line's, back to the first) set
    // and sent; Toggle turns the current one over.
    void SetTripMark(int Value, bool All);
    void ToggleTripMark();
    // How many marks were sent and summaries read (each mark reloads it).
    int MarksSent() const { return m_marksSent; }
    int SummaryLoads() const { return m_summaryLoads; }
    const QString &SavedTrip() const { return m_savedTrip; }

    TTripPlanning Planning;
    QDateEdit *DateEdit, *EStartTime;
    TGridList *GridRewir, *GridPlaner, *GridSummary, *GridHistory;
    QLineEdit *ENrWewn, *ETemat, *EKasa;
    TDataSetChoiceBox *CBTrasa, *CBKierowca, *CBSamochod;
    QLabel *LWynik;
    QAction *ActionZaznacz, *ActionOdznacz, *ActionZaznaczWszystkie, *ActionOdznaczWszystkie;

    TClientDataSet *Districts() const { return m_districts.get(); }
    TClientDataSet *Planner() const { return m_planner.get(); }

protected:
    bool NextButtonClick(int index) override;
    void ActivatePage() override;

private:
    void markRow(int Value);
    void reloadSummary();
    void openTripPage();

    bool m_warnArmed = false;
    int m_marksSent = 0, m_summaryLoads = 0;
    QString m_savedTrip;
    std::unique_ptr<TClientDataSet> m_districts, m_planner, m_summary, m_history;
    std::unique_ptr<TDataSource> m_districtsSource, m_plannerSource, m_summarySource, m_historySource;
};

// Creates the wizard with the text as its first call argument, runs it and
// frees it; Execute's answer.
bool ShowTripPlanningWizard(const QString &Text);
