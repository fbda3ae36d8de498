#pragma once
// TEZm_Transze_Wizard "Tworzenie zamówień z transzami": a customer's orders
// for one delivery date split into up to four tranches. The pages: the
// customer, the date, the tranches' settings (active, shipping warehouse,
// sales agent), the quantities of each goods per tranche (with a remark and
// a recipe per cell), and the orders the server wrote. Nothing is written
// before the last page; the settings are stored when their page is left.
// The server steps are TOrderTranches'.

#include "dialogs/E_WizardPersist.h"

#include "orders/tranches/OrderTranches.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolBar;
class TClientDataSet;
class TDataSetChoiceBox;
class TDataSource;
class TGridList;

class TEZm_Transze_Wizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString WizardCaption = QStringLiteral("Tworzenie zamówień z transzami");
    enum TPage : int { PageKontrah, PageTermin, PageTransze, PageEditor, PageZamowienia };

    // KontrGUID: the customer the list starts on (empty: the first).
    explicit TEZm_Transze_Wizard(const QString &KontrGUID, QWidget *owner = nullptr);
    ~TEZm_Transze_Wizard() override;

    // The tranche whose column has the focus (0 while the goods have it).
    [[nodiscard]] int CurrentTranche() const;
    [[nodiscard]] TClientDataSet *Customers() const { return m_customers.get(); }
    [[nodiscard]] TClientDataSet *Settings() const { return m_settings.get(); }
    [[nodiscard]] TClientDataSet *Editor() const { return m_editor.get(); }
    [[nodiscard]] TClientDataSet *Orders() const { return m_orders.get(); }
    [[nodiscard]] const TOrderTranches &Tranches() const { return m_tranches; }

    // The editor's actions (tool bar, popup menu and shortcuts).
    void NewPosition();
    void ChooseTrancheRecipe();
    void DetachTrancheRecipe();
    void EditTrancheConversion();
    void EditTrancheRemark();

    QLineEdit *EFiltr;
    TGridList *GridKontrah, *GridEditor, *GridZamowienia;
    // The delivery date, 'yyyy-mm-dd'.
    QLineEdit *EDataRealizacji;
    std::array<QCheckBox *, TOrderTranches::TrancheCount> CBActive{};
    std::array<TDataSetChoiceBox *, TOrderTranches::TrancheCount> CBMagazyn{}, CBAkwizytor{};
    std::array<QLineEdit *, TOrderTranches::TrancheCount> EUwagi{};
    std::array<QLabel *, TOrderTranches::TrancheCount> LUwagi{};
    QLabel *LBrakPozycji;
    QToolBar *ToolBarEditor;
    QAction *ActionNew, *ActionRcNgChoice, *ActionRcNgOdlacz, *ActionPrzeliczniki, *ActionUwagi;

protected:
    bool InitWizard() override;
    bool NextButtonClick(int index) override;
    void ActivatePage() override;

private:
    void buildPages();
    void loadSettingsPage();
    void storeSettingsPage();
    void showTrancheColumns();
    void showRemarks();
    void buildTrancheOrders();
    QString trancheGoodsName(int Tranche) const;
    // Runs the wizard's own write of the grid's current row with every column writable.
    void writeEditor(const std::function<void()> &Write);

    TOrderTranches m_tranches;
    QString m_startGuid;
    std::unique_ptr<TClientDataSet> m_customers, m_settings, m_editor, m_orders;
    std::unique_ptr<TDataSource> m_customersSource, m_editorSource, m_ordersSource;
    bool m_written = false;
};

// Creates the wizard for the customer, shows it modally and frees it; true
// when it ended with Finish.
bool ShowTranchesWizard(const QString &KontrGUID);
