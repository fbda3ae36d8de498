#pragma once
// TEPlanToZlecenieWizard "Budowanie zlecenia produkcyjnego ...": prepares a
// production order from a goods (mode 0), a customer's order (1) or a
// production plan (2): the builder explodes the recipes into issue and
// receipt rows, the preview shows them with the stock of their warehouses,
// and the last page takes the due date and whether an open internal order
// is completed instead of a new one. It saves nothing: its callers take the
// builder's rows and the target (TargetOrderGUID, the builder's DueDate).
// Pages by mode: the distinguisher (plan with two or more), the stock
// warehouse (plan), the data (goods and plan), the raw-materials warehouse
// (never), the preview and the target (always).

#include "dialogs/E_WizardPersist.h"

#include "orders/prodplan/ProdOrderBuilder.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEPlanToZlecenieWizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString WizardCaption = QStringLiteral("Budowanie zlecenia produkcyjnego ...");
    static inline const QString NoPositions = QStringLiteral("Brak pozycji do realizacji");
    static inline const QString FillDueDate = QStringLiteral("Uzupełnij Termin realizacji!");
    enum TMode : int { pmGoods = 0, pmOrder = 1, pmPlan = 2 };
    enum TPage : int { PageWyroznik, PageStanMag, PageZestawDanych, PageMagSurowcow, PageTestZlecenia, PagePodlaczDo };

    // The builder is not owned and must outlive the wizard. Silent sets
    // the Finish caption "OK" ("Buduj zlec." otherwise).
    TEPlanToZlecenieWizard(TProdOrderBuilder *Builder, TMode Mode, bool Silent, QWidget *owner = nullptr);
    ~TEPlanToZlecenieWizard() override;

    QString PlanGUID, GoodsGUID, OrderGUID;
    // The production order to complete (in: the one offered; out: chosen).
    QString TargetOrderGUID;
    double Quantity = 0;
    // The warehouses remembered by the running program between uses.
    static int &StockWarehouse();
    static int &RawWarehouse();

    [[nodiscard]] TMode Mode() const { return m_mode; }
    [[nodiscard]] int DistinguisherCount() const { return m_distinguisherCount; }
    [[nodiscard]] TClientDataSet *Distinguishers() const { return m_distinguishers.get(); }
    [[nodiscard]] TClientDataSet *PlanRows() const { return m_planRows.get(); }
    [[nodiscard]] TClientDataSet *Preview() const { return m_preview.get(); }
    [[nodiscard]] TClientDataSet *OpenOrders() const { return m_openOrders.get(); }

    // The builder cleared and filled by the mode, its zero rows dropped, the
    // preview made of its rows.
    void BuildProdOrderPreview();
    // The plan's distinguishers (mode 2) and its rows for the order.
    void LoadPlanDistinguishers();
    void LoadPlanRowsForOrder();
    // "Przepisz ...": the difference (or the plan's quantity) into the
    // current row's quantity; for every row with All.
    void CopyPlanQuantity(bool All);

    TGridList *GridWyroznik, *GridMagazyny, *GridPlanRows, *GridPreview, *GridOpenOrders;
    QRadioButton *RBRoznica, *RBPlan;
    QDoubleSpinBox *EIlosc;
    QLabel *LIlosc, *LLiczba, *LSubtitle;
    QComboBox *CBFiltr;
    QCheckBox *CBTymczasowe, *CBDodajDoZlecenia;
    QLineEdit *ETerminRealizacji;

protected:
    bool InitWizard() override;
    bool FinishWizard() override;
    void ActivatePage() override;
    bool NextButtonClick(int index) override;

private:
    void buildPages();
    void applyFilter();
    [[nodiscard]] bool dueDateGiven() const;

    TProdOrderBuilder *m_builder;
    TMode m_mode;
    int m_distinguisherCount = 0;
    std::unique_ptr<TClientDataSet> m_distinguishers, m_warehouses, m_planRows, m_preview, m_openOrders;
    std::unique_ptr<TDataSource> m_distinguishersSource, m_warehousesSource, m_planRowsSource, m_previewSource,
        m_openOrdersSource;
};

// The entries: each answers whether the builder holds rows after the wizard
// (false when it was cancelled). From a production plan (the raw-materials
// warehouse handed back), a goods and its quantity, a customer's order (the
// production order to complete in and out; Silent builds at once without
// showing the wizard).
bool BuildProdOrderFromPlan(TProdOrderBuilder &Builder, const QString &PlanGUID, bool OkCaption, int &RawWarehouse);
bool BuildProdOrderFromGoods(TProdOrderBuilder &Builder, const QString &GoodsGUID, double Quantity, bool OkCaption,
                             QString &TargetOrderGUID);
bool BuildProdOrderFromOrder(TProdOrderBuilder &Builder, const QString &OrderGUID, QString &TargetOrderGUID,
                             bool Silent);
