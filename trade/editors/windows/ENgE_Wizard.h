#pragma once
// TENgE_Wizard ("Tworzenie dokumentów"): the window of the new-document
// wizard over TNgEWizard. Its pages are the wizard's (group, kind, type,
// currency, attachment, issuing warehouse, receiving warehouse, cash desk,
// counterparty); which of them it shows and where Finish stands follow the
// server's switches of the kind in the kinds list.

#include "dialogs/E_WizardPersist.h"

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QRadioButton;
class TButton;
class TDataSource;
class TGridList;
class TNgEWizard;

class TENgE_Wizard : public TEWizardPersist {
    Q_OBJECT
public:
    explicit TENgE_Wizard(TNgEWizard &Wizard, QWidget *owner = nullptr);
    ~TENgE_Wizard() override;

    TGridList *Grid(int Page) const { return m_grids[size_t(Page)]; }
    QCheckBox *Tymczasowa;
    QRadioButton *PlnOnly, *Foreign, *OwnPositions, *FromWarehouseDocs;

    // Shows the wizard; true when it ended with OK.
    static bool Show(TNgEWizard &Wizard);

    // The search a printable key opens in the warehouse, cash-desk and
    // counterparty lists, with the typed text: the records the server finds
    // like it (erp_search_similar) to choose from, the chosen one located
    // in the list.
    void SearchList(int Page, const QString &Typed);

    // The counterparty page's actions through the counterparties register:
    // "Nowy kontrahent" (F3) adds one and the list stands on it;
    // "Kartoteka kontrahenta" (Ctrl+K) chooses one in the register (with
    // the modal choice the choice ends the wizard); a double click in the
    // list edits its counterparty.
    QAction *ActionNewKontrah, *ActionKartotekaKontrah;
    TButton *ButtonNewKontrah, *ButtonKartoteka;
    QLabel *KontrahLabel;
    void NewKontrah();
    void KartotekaKontrah();
    void EditKontrah();

protected:
    bool NextButtonClick(int index) override;
    void ActivatePage() override;
    // Enter in a page's list moves on as "Następny >" does ("Zakończ" on
    // the last page).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncPages();
    void kindMoved();
    void finish();
    void advance(int page);
    void enterKontrahModal();
    TNgEWizard &m_wizard;
    QWidget *m_kontrahButtons = nullptr;
    std::array<TGridList *, 9> m_grids{};
    std::array<std::unique_ptr<TDataSource>, 9> m_sources;
};
