#pragma once
// TEKompens3_Wizard ("Trzecia kompensata"), the register's "Nowa
// kompensata": corrections that give customers back what they returned,
// set off against their earlier sales. Page 1 takes the returns period and
// the sales period (the previous month and the two months before this one
// at the start); Next gives them to the server and lists the counterparties
// with returns still to give back. Page 2 is that list with check marks
// ("Zaznacz" Ctrl+T, "Odznacz" Ctrl+U, "Zaznacz wszystkie" Ctrl+Shift+T,
// "Odznacz wszystkie" Ctrl+Shift+U, the space bar toggles and moves on).
// Entering page 3 makes the corrections of every checked counterparty
// (Kompensata3) under a progress window and writes a line for each into
// the page's report; a server refusal stops the run with its message, what
// was made stays.

#include "trade/registers/Kompensata3.h"

#include "dialogs/E_WizardPersist.h"

#include <memory>

class QDateEdit;
class QTextEdit;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEKompens3_Wizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Trzecia kompensata");
    enum TPage : int { JvWPTermin = 0, JvWPKontrah = 1, JvWPTworzenieZwrotu = 2 };

    explicit TEKompens3_Wizard(QWidget *owner = nullptr);
    ~TEKompens3_Wizard() override;

    // The periods on the first page.
    Kompensata3::TPeriods Periods() const;
    void SetPeriods(const Kompensata3::TPeriods &Periods);
    // The counterparties' list (nullptr before page 2).
    TClientDataSet *Counterparties() const { return m_counterparties.get(); }
    // Sets `checked` of the current row, or of every row (then back to the first).
    void CheckCurrent(bool On);
    void CheckAll(bool On);

    QDateEdit *EZwrotyOd, *EZwrotyDo, *ESprzedazOd, *ESprzedazDo;
    TGridList *GridKontrahenci;
    QTextEdit *Raport;

protected:
    bool NextButtonClick(int index) override;
    void ActivatePage() override;

private:
    bool openCounterparties();
    void runCreation();
    void report(const QString &Line);

    std::unique_ptr<TClientDataSet> m_counterparties;
    std::unique_ptr<TDataSource> m_source;
    bool m_created = false;
};

// The wizard made, run and freed; its answer.
bool ExecuteKompens3Wizard();
