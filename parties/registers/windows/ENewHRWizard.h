#pragma once
// TENewHRWizard, "Kreator osoby": makes the card of a new person. Its pages
// ask the status (employee modes only), the names and identification, the
// addresses (employee mode only); before the card is saved the persons of
// the same surname or PESEL are searched, and when some are found the user
// takes one of them ("Wybieram osobę z listy") or confirms a new person
// ("Nie jest to żadna osoba z listy").
//
// Modes: 0 a person of a counterparty (the persons place's), 1 an
// employee, 2 a hidden person, 3 a hidden person with its own residence
// address; modes 2 and 3 save the person invisible in HR. The wizard works
// on a private row of its own person shell: cancelling saves nothing.
// Taking a found person without a counterparty in mode 0 binds that person
// to the wizard's counterparty; a person bound to another counterparty
// cannot be taken in modes 0, 2 and 3.

#include "dialogs/E_WizardPersist.h"

#include <memory>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class TClientDataSet;
class TFRAdres;
class TFRDaneHR;
class TFRKontrGUID;
class TJSQLClientDataSet;
class TShellEHR;

class TENewHRWizard : public TEWizardPersist {
    Q_OBJECT
public:
    enum TMode : int { nhmKontrah = 0, nhmEmployee = 1, nhmHidden = 2, nhmHiddenWithAddress = 3 };
    enum TPage : int { pgType = 0, pgHR = 1, pgAdresy = 2, pgDuplicate = 3, pgFinish = 4 };

    static inline const QString WizardCaption = QStringLiteral("Kreator osoby");
    static inline const QString EmptySurnameMessage =
        QStringLiteral("Błąd edycji\rPole \"Nazwisko\" nie może być puste!");
    static inline const QString OtherKontrahMessage =
        QStringLiteral("Osoba jest już przypisana do innego kontrahenta i nie zostanie ponownie przypisana!");
    static inline const QString EmployeeRight = QStringLiteral("PL_KD_PRACOW_fVisbPracownikow");
    static inline const QString ContractorRight = QStringLiteral("PL_KD_PRACOW_fVisbZlecBiorca");
    // The counterparty argument that means none.
    static inline const QString NoKontrah = QStringLiteral("_");

    // Runs a wizard; true and the person's GUID in ResultGUID when it
    // finished with a saved or chosen person. The wizard is freed in any case.
    static bool RunWizard(int Mode, const QString &KontrGUID, const QString &Surname, const QString &FatherName,
                          const QString &MotherName, QString &ResultGUID);

    explicit TENewHRWizard(QWidget *owner = nullptr);
    ~TENewHRWizard() override;

    // The arguments of a run (before Execute or Prepare).
    void SetArguments(int Mode, const QString &KontrGUID, const QString &Surname, const QString &FatherName,
                      const QString &MotherName);

    // --- The steps of a run, also driven by tests without the dialog.
    // InitWizard: the pages by mode, the new row, the rights.
    bool Prepare();
    // Leaving the data page forward: the row posted, the surname required,
    // the duplicate search when the addresses page is skipped. False keeps
    // the page (the user was told).
    bool LeaveDataPage();
    // The duplicate search over the row's surname and PESEL; true when
    // persons were found (the duplicates page is enabled then).
    bool SearchDuplicates();
    // The found person's row is taken (true) or a new person is made.
    void SetChooseFound(bool Choose);
    // The found person of the list's row i becomes current.
    void ChooseFoundRow(int Row);
    // Leaving the duplicates page forward: false (with OtherKontrahMessage)
    // for a person of another counterparty in modes 0, 2 and 3.
    bool LeaveDuplicatePage();
    // FinishWizard: binds or saves; the result in ResultGUID().
    bool Finish();

    [[nodiscard]] const QString &ResultGUID() const { return m_resultGUID; }
    [[nodiscard]] bool DuplicatesFound() const { return m_found; }
    [[nodiscard]] TClientDataSet *Duplicates() const { return m_duplicates.get(); }
    [[nodiscard]] TShellEHR *PersonShell() const { return m_shell; }
    [[nodiscard]] TJSQLClientDataSet *PersonRow() const { return m_row; }
    [[nodiscard]] QString OwnFirmKontrGUID() const { return m_ownFirm; }

    TFRDaneHR *FRDaneHR;
    TFRKontrGUID *FRKontrGUID;
    TFRAdres *FFRAdresMEL, *FFRAdresZAM;
    QCheckBox *CBToPracownik, *CBToZleceniobiorca, *CBPracownik;
    QRadioButton *RBChoose, *RBNew;
    QTableWidget *GridFound;
    QLabel *LFound, *LDuplicateSubtitle, *LSummary;

protected:
    bool InitWizard() override { return Prepare(); }
    bool FinishWizard() override { return Finish(); }
    bool NextButtonClick(int index) override;
    void ActivatePage() override;

private:
    QWidget *makePage(const QString &subtitle, QLabel **subtitleLabel = nullptr);
    void peselChanged();
    void fillFoundList();
    void fillSummary();
    void enterDataPage();

    int m_mode = nhmKontrah;
    QString m_kontrGUID, m_surname, m_father, m_mother, m_ownFirm, m_resultGUID;
    bool m_found = false;
    bool m_inPesel = false;
    // The shell outlives its dataset: the dataset is freed first.
    std::unique_ptr<TShellEHR> m_shellOwned;
    std::unique_ptr<TJSQLClientDataSet> m_rowOwned;
    TJSQLClientDataSet *m_row;
    TShellEHR *m_shell;
    std::unique_ptr<TClientDataSet> m_duplicates;
};
