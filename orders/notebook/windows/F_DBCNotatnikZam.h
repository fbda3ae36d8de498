#pragma once
// TFDBCNotatnikZam ("Notatnik zamówień do dostawców", node 3002): the goods
// grid of the supplier order notebook with the quantities to order, the
// current item's stock per warehouse below, and the actions that open the
// notebook for a kind and its filters, compute the proposals ("Nalicz"),
// save and load a notebook file, build the supplier orders (one per
// supplier and realisation date, each registered by the order save road)
// and the production order list.

#include "orders/notebook/Notebook.h"
#include "orders/notebook/NotebookDetails.h"
#include "orders/notebook/NotebookOrders.h"

#include "bases/F_Child.h"

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QToolBar;
class TNotebookModel;
class TNotebookStockModel;
class TNotebookOrdersModel;
class TDictTreeView;
class QGroupBox;

// The notebook's opening: its kind, warehouse, currency and filters.
class TENotatnikZamowienWizard : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Notatnik zamówień - rodzaj i filtry");
    TENotatnikZamowienWizard(const TNotebookFilter &Filter, const QList<TNotebookChoice> &Warehouses,
                             const QList<TNotebookChoice> &Currencies, const QList<TNotebookChoice> &InternalOrders,
                             QWidget *parent = nullptr);
    [[nodiscard]] TNotebookFilter Filter() const;

    QComboBox *CBKind, *CBWarehouse, *CBCurrency, *CBOrder;
    QCheckBox *CHDay;
    QDateEdit *EDay;
    QLineEdit *ETree;

private:
    void kindChanged();
};

class TFDBCNotatnikZam : public TFChild {
    Q_OBJECT
public:
    static constexpr int PlaceId = 3002;
    static inline const QString Title = QStringLiteral("Notatnik zamówień do dostawców");
    static inline const QString NoWarehouseText = QStringLiteral("Brak magzynu dla zamówienia.");
    static inline const QString NoProductionText = QStringLiteral(
        "Budowanie zleceń produkcyjnych nie jest jeszcze dostępne w tej wersji programu.");
    static inline const QString NoNonZeroText = QStringLiteral("Brak niezerowych pozycji");
    static inline const QString SaveQuestion = QStringLiteral("Zachować bieżący notatnik przed otwarciem nowego?");
    static inline const QString DeleteQuestion = QStringLiteral("Czy usunąć pozycje specjalne z wartością zero?");
    static inline const QString NothingToDeleteText = QStringLiteral("Brak pozycji spełniających kryteria!");
    static inline const QString NotInGoodsText = QStringLiteral("Nie ma tej pozycji w aktualnym widoku towarów");
    static inline const QString NoCheckedText =
        QStringLiteral("Zaznacz pozycje (pole przy symbolu towaru), którym chcesz zmienić dostawcę.");
    static inline const QString PeriodsNotYetText = QStringLiteral(
        "Obroty towaru w okresach (tygodniowe, miesięczne, kwartalne, roczne) nie są jeszcze dostępne w tej wersji "
        "programu.");
    // The setting of the rounding threshold of the proposals.
    static inline const QString ThresholdKey = QStringLiteral("NotatnikZapotrzebowanProgPU");
    static inline const QString TreeRoot = QStringLiteral("Wszystkie");

    explicit TFDBCNotatnikZam(QWidget *owner = nullptr);

    TNotebook Notebook;
    double Threshold = 0.3;
    bool SinglePackage = false;

    QToolBar *ToolBarZam;
    QTableView *GridTowary, *DBGStan;
    QLabel *LSuma;
    QAction *XEditRefreshF51, *ActionLoadTemp, *ActionSaveTemp, *ActionNaliczIle, *ActionBuildZamowienieDD,
        *ActionBuildZlecenieProd, *ActionPokazNiezerowe, *ActionGoToNextNoneZeroPos, *ActionInsZamowicDoIle,
        *ActionClonowaniePoz, *ActionDeleteZeroAndStatusPos, *ActionHistCenZakupOfert, *ActionBezWycofanych,
        *ActionDostawcaChange, *ActionShowZamowienia, *ActionObrotyTygodniowe1, *ActionObrowyMiesieczne1,
        *ActionObrowyKwartalne1, *ActionObrowyRoczne1, *ActionGoToTowary, *ActionRefreshTree, *ActionGoToOrder;
    // The left panel: the classification tree and the current item's
    // sales sums; the open supplier orders of the item below the stock.
    TDictTreeView *TreeKlasyfikacji;
    QGroupBox *LHPSzczegoly, *FRDP1;
    QLabel *LSprzedaz[5];
    QTableView *FGLZamowienia1;
    QString TreePath;   // the tree branch shown ("" every branch)

    // Opens the notebook afresh (the wizard asks kind and filters); false when cancelled.
    // The first activation opens the default filter without asking.
    bool RefreshNotebook();
    // Opens the notebook for the filter without asking.
    bool OpenNotebook(const TNotebookFilter &Filter);
    void CalculateProposals();
    bool SaveNotebook(const QString &Path);
    bool LoadNotebook(const QString &Path);
    // The would-be supplier orders; the marking form chooses which to
    // register; each chosen one goes through the order save. The count registered.
    int BuildSupplierOrders();
    // The rows shown now (the non-zero filter applied).
    QList<int> VisibleRows() const;
    void BuildProductionOrder();
    void GoToNextNonZero();
    void ShowNonZeroOnly(bool On);
    void CloneCurrentRow();
    void CopyShortageToIle();
    // "Usuń pozycje z ilością zero i statusem" among the rows shown; the count removed.
    int DeleteZeroAndStatusRows();
    // "Historia cen z zakupow i ofert": the chosen supplier and price into the row.
    void PriceHistory();
    void ShowWithoutWithdrawn(bool On);
    // The supplier chosen (ChooseSupplier) for the marked rows shown; the count changed.
    int ChangeSupplierOfChecked();
    void ShowOrderTurnover();
    void GoToGoods();
    // "Przejdź to tego zamówienia": the dock's current order in its editor.
    void GoToOrder();
    void LoadTree();
    void SetTreeFilter(const QString &Path);
    // Reads the current item's open supplier orders and sales sums again.
    void RefreshDetails();
    // Applies the tree branch and the local filters to the rows shown.
    void ApplyFilters();
    int CurrentRow() const;

    // Replaceable by tests: the wizard, the warehouse choice of an
    // all-warehouses notebook, the marking of the would-be orders.
    std::function<bool(TNotebookFilter &)> AskFilter;
    std::function<bool(int &)> AskWarehouse;
    std::function<QList<int>(const QList<TNotebookSupplierOrder> &)> MarkOrders;
    // The supplier choice (GUID in and out) and the price history's choice.
    std::function<bool(QString &)> ChooseSupplier;
    std::function<bool(const QString &Goods, QString &Kontr, double &Price)> ChoosePrice;
    // The current item's details as last read.
    QList<TNotebookOpenOrder> OpenOrders;
    TNotebookSales Sales;
    // Registered orders' numbers of the last build.
    QStringList Registered;

    void Activated() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitColumns();
    void notebookChanged();
    void currentChanged();
    TNotebookModel *m_model;
    TNotebookStockModel *m_stock;
    TNotebookOrdersModel *m_orders;
    QString m_detailsFor;
    QString m_fileName;
    bool m_asked = false;
};

TFormMerge *MakeNotebookWindow(QWidget *Owner);
void RegisterOrdersNotebookWindows();
