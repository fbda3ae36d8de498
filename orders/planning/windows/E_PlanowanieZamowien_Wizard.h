#pragma once
// TEplanowanieZamowienWizard "Planowanie zleceń": the order planning of one
// delivery date by districts (TOrderPlanning): the date page (the date, the
// customers' range "Klienci:", "Pokaż wszystkie trasy"), the districts
// ("Trasa"), their customers ("Kontrahenci", sorted by their place on the
// route), the planner of the proposed lines ("Planer zamówień": the mark,
// the quantity and the notes edited, the weight sum kept) and the build
// ("Budowanie zamówień"): on the server when the setting
// "2.0.planowanie.zamowien.Build.ZM" is on, else on the client (one order
// per customer and date holding its marked rows), one result line per
// order or row (red for a failure). Each Next first writes the
// page's edits back and then has the server prepare the next page.
// Space, a click on the mark cell and the popup entries "Zaznacz"
// (Ctrl+T), "Odznacz" (Ctrl+U), "Zaznacz wszystkie" (Ctrl+Shift+T) and
// "Odznacz wszystkie" (Ctrl+Shift+U) mark the rows of the page shown.
// With a mode ("Maruderzy", "Przeterminowani") only the unserved
// customers' pages show: the unserved (or overdue) customers the server
// lists, by route place, their planned next sale date ("Planowana
// sprzed.") edited and stored on Next, the list printed by "Drukuj".

#include "orders/planning/OrderPlanning.h"

#include "dialogs/E_WizardPersist.h"

#include <memory>

class QAction;
class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEplanowanieZamowienWizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString WizardCaption = QStringLiteral("Planowanie zleceń");
    static inline const QString UnservedMode = QStringLiteral("Maruderzy");
    static inline const QString OverdueMode = QStringLiteral("Przeterminowani");

    enum TPage : int { JvWP_Termin, JvWP_Rewir, JvWP_Kontrah, JvWP_PlanerZam, JvWP_BudowanieZamowien, JvWP_Maruderzy,
                       JvWP_FinishMaruderzy };

    explicit TEplanowanieZamowienWizard(QWidget *owner = nullptr);
    ~TEplanowanieZamowienWizard() override;

    // The mode: empty for planning; the unserved pages for a mode.
    void SetPlanningMode(const QString &Mode);
    const QString &PlanningMode() const { return m_mode; }

    // The mark of the current row of the grid's dataset turned over (0 to
    // 1, anything else to 0).
    void TogglePlanningMark(TGridList *Grid);
    // The mark of the current row (All: of every row, back to the first)
    // of the districts on the districts page, of the customers otherwise.
    void SetPlanningMark(int Value, bool All);

    // The build page's lines as they were added (also its rich text).
    const QList<TOrderPlanning::TBuildLine> &BuildLines() const { return m_lines; }

    TOrderPlanning Planning;
    QDateEdit *DateEdit;
    QRadioButton *RBLong, *RBShort;
    QCheckBox *CBAllRoutes;
    TGridList *GridRewir, *GridKontrah, *GridPlaner;
    QTextEdit *CreateInfo;
    TGridList *GridMaruderzy;
    QPushButton *PrintBtn;
    QAction *ActionZaznacz, *ActionOdznacz, *ActionZaznaczWszystkie, *ActionOdznaczWszystkie;

    TClientDataSet *Districts() const { return m_districts.get(); }
    TClientDataSet *Customers() const { return m_customers.get(); }
    TClientDataSet *Planner() const { return m_planner.get(); }
    TClientDataSet *Unserved() const { return m_unserved.get(); }
    // "Drukuj": the list as its grid shows it, in the print preview.
    void PrintBtnClick();

protected:
    bool InitWizard() override { return true; }
    bool FinishWizard() override { return true; }
    bool NextButtonClick(int index) override;
    void ActivatePage() override;

private:
    void addBuildLine(const TOrderPlanning::TBuildLine &Line);
    void buildOrders();
    void showDistricts();
    void showCustomers();
    void showPlanner();
    void loadUnservedCustomers();

    QString m_mode;
    bool m_built = false;
    QList<TOrderPlanning::TBuildLine> m_lines;
    std::unique_ptr<TClientDataSet> m_districts, m_customers, m_planner, m_unserved;
    std::unique_ptr<TDataSource> m_districtsSource, m_customersSource, m_plannerSource, m_unservedSource;
};

// Creates the wizard for the mode, runs it and frees it; Execute's answer.
bool ShowOrderPlanningWizard(const QString &Mode);
