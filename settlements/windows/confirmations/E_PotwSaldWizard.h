#pragma once
// TEPotwSaldWizard: the balance confirmations' wizard of the settlements
// window. Its pages: the print variant (the four-page form only), the
// settlement currency ("Wszystkie waluty" in the four-page form), the date
// with "Drukuj salda zerowe" and the language, and "Wybór pozycji", the
// server's payers as at the date, Space ticking a payer. Finishing prints
// one confirmation per ticked payer (the payer under the cursor when none
// is ticked) through BalanceConfirmations.

#include "settlements/prints/BalanceConfirmations.h"

#include "dialogs/E_WizardPersist.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEPotwSaldWizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Potwierdzenie sald");

    // NewForm: the four pages with the variants and every currency; Keyed:
    // the list takes the documents stored as keys (the settlements list's
    // selection).
    TEPotwSaldWizard(bool NewForm, bool Keyed, TPresentMode Mode, QWidget *owner = nullptr);
    ~TEPotwSaldWizard() override;

    // The choice the pages hold.
    TPotwSaldChoice Choice() const;
    // Reads the payers for the choice (leaving the date page does so).
    bool LoadPayers();
    // Ticks or unticks the current payer.
    void TogglePayer();
    TClientDataSet *Payers() const { return m_payers.get(); }

    QButtonGroup *Variant;
    TGridList *GridWaluty;
    QCheckBox *ChkWszystkieWaluty;
    QDateEdit *EData;
    QCheckBox *ChkSaldaZerowe;
    QComboBox *CBJezyk;
    TGridList *GridPozycje;
    int DatePage = -1, PayersPage = -1;

protected:
    bool NextButtonClick(int index) override;
    bool FinishWizard() override;
    void ActivatePage() override;

private:
    bool m_new, m_keyed;
    TPresentMode m_mode;
    std::unique_ptr<TClientDataSet> m_currencies, m_payers;
    TDataSource *m_currencySource, *m_payerSource;
};

// The wizard of a request of the settlements window (BalanceConfirmations'
// numbers); true when it was finished.
bool ExecutePotwSald(int Request, TPresentMode Mode, QWidget *owner = nullptr);
