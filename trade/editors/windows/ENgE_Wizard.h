#pragma once
// TENgE_Wizard ("Tworzenie dokumentów"): the window of the new-document
// wizard over TNgEWizard. Its pages are the wizard's (group, kind, type,
// currency, attachment, issuing warehouse, receiving warehouse, cash desk,
// counterparty); which of them it shows and where Finish stands follow the
// server's switches of the kind in the kinds list.

#include "dialogs/E_WizardPersist.h"

#include <array>
#include <memory>

class QCheckBox;
class QRadioButton;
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
    // counterparty lists, with the typed text: the counterparties the
    // server finds like it (erp_search_similar) to choose from, located in
    // the list; a warehouse or cash desk by the incremental search of the
    // list.
    void SearchList(int Page, const QString &Typed);

protected:
    bool NextButtonClick(int index) override;
    void ActivatePage() override;

private:
    void syncPages();
    void kindMoved();
    void finish();
    TNgEWizard &m_wizard;
    std::array<TGridList *, 9> m_grids{};
    std::array<std::unique_ptr<TDataSource>, 9> m_sources;
};
