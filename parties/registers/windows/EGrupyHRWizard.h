#pragma once
// TEGrupyHRWizard "Grupy HR": adds many persons to a group's member list at
// once: the persons of chosen counterparties ("&1 Wybór kontrahenta"), the
// persons or counterparties listed in a text file ("&2 Z pliku": a
// tab-separated file with a header row, persons by an "osobaGUID" column,
// else counterparties by "kontrGUID" or the first column), or persons
// picked in the person chooser ("&3 Wybór osób"). The keys go to the
// connection's temporary lists on the server in batches, and the persons
// chosen are appended to the member list (not yet saved) when the wizard
// finishes; persons already in the group are not added twice. A file with
// a malformed line is refused whole, naming the line.

#include "dialogs/E_WizardPersist.h"

#include <memory>

class QAction;
class QCheckBox;
class QRadioButton;
class TClientDataSet;
class TDataSource;
class TEChoiceOsoby;
class TChoiceOsoby;
class TGridList;
class TGroupEdit;
class TGroupTempLists;
struct TGroupWizardFile;

class TEGrupyHRWizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Grupy HR");
    enum TPageIndex : int { pgMode = 0, pgOsobyZListy = 1, pgKontrahent = 2, pgOperacje = 3, pgOsoby = 4 };
    enum TMode : int { wmKontrahent = 0, wmPlik = 1, wmOsoby = 2 };

    // The group being edited (not owned; it outlives the wizard).
    explicit TEGrupyHRWizard(TGroupEdit &Group, QWidget *owner = nullptr);
    ~TEGrupyHRWizard() override;

    [[nodiscard]] int Mode() const;
    void SetMode(int Mode);
    // Leaves the first page in the chosen mode (the file read in mode 1,
    // the file dialog asked unless a path is given); false keeps the wizard
    // there (a cancelled dialog, a refused file, a failed read).
    bool LeaveModePage(const QString &FilePath = QString());
    // Reads the persons of the checked counterparties.
    bool LeaveKontrahentPage();
    // The switches of the offered persons: the rows passing them checked,
    // the others unchecked; no switch checks every row.
    void ApplyPersonSwitches();
    // "Odśwież": reads the current source again: in mode 0 the register,
    // in mode 1 the file (the file dialog asked again unless a path is
    // given); false when nothing was read (the lists shown stay then).
    bool RefreshSource(const QString &FilePath = QString());
    // The persons finishing would add (checked offered persons, or the
    // chooser's drawer in mode 2).
    [[nodiscard]] QStringList ChosenPersons() const;

    QRadioButton *RadioMode[3];
    // "Wybierz osoby..." embedded in the page "Wybór osób z listy": one
    // drawer, level 3, "Wybór osób".
    TEChoiceOsoby *Chooser;
    TGridList *GridKontrahenci, *GridOsoby;
    QCheckBox *CheckKorespondencja, *CheckPriorytet;
    // "Odśwież" on the counterparty and person pages (not in mode 2).
    QAction *ActionRefresh;
    [[nodiscard]] TClientDataSet *Kontrahenci() const { return m_kontrahenci.get(); }
    [[nodiscard]] TClientDataSet *Osoby() const { return m_osoby.get(); }
    [[nodiscard]] TGroupTempLists &Lists() const { return *m_lists; }
    // The department the offered persons are limited to (-1: none).
    int Department = -1;

protected:
    bool NextButtonClick(int index) override;
    bool FinishWizard() override;

private:
    void showKontrahenci(std::unique_ptr<TClientDataSet> rows);
    void showOsoby(std::unique_ptr<TClientDataSet> rows);
    bool readPersonsOfKontrahenci();
    // The register's rows (those the user's groups may see) as a checkable list.
    std::unique_ptr<TClientDataSet> registerRows(bool Reread = false);
    bool readFile(const QString &FilePath);
    TGroupEdit &m_group;
    std::unique_ptr<TGroupTempLists> m_lists;
    std::unique_ptr<TClientDataSet> m_kontrahenci, m_osoby;
    std::unique_ptr<TChoiceOsoby> m_choice;
    std::unique_ptr<TDataSource> m_kontrahSource, m_osobySource;
};

// Runs the wizard on the group's member list; true when persons were added.
bool RunGroupsWizard(TGroupEdit &Group, QWidget *Owner = nullptr);
