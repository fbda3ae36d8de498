#pragma once
// TESkladniki_cen: the price components editor ("Składniki cenowe"), the
// record editor of the components (skladniki_cen) from which the prices
// module builds sale prices: those of one goods, or of a node of the goods
// classification and every node above it. Opened without a goods and a
// node it asks for a node first ("Odśwież", which stays enabled to choose
// another node; with a goods it is disabled). The goods' symbol and name of
// the current row show above the grid; a component's value shows as an
// amount for an added-value component (type 2) and as a percent otherwise.

#include "bases/EData.h"

#include <QHash>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class TDBEdit;
class TDBKeyCombo;
class TFGridList;
class TJSQLClientDataSet;
class TShlSkladniki_cen;

class TESkladniki_cen : public TEData {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5535;
    static inline const QString RefreshRefused =
        QStringLiteral("Zanim odświeżysz zestaw (pobieżesz nowe dane)\nmusi najpierw potwierdzić lub anulować dokonane "
                       "zmiany na serwerze!");
    // The sort orders of "&Sortuj według..." and their index fields.
    static inline const QStringList SortCaptions = {QStringLiteral("Klasyfikacji-klasy cenowej-kolejności"),
                                                    QStringLiteral("Towarów-klasy cenowej-kolejności"),
                                                    QStringLiteral("klasy cenowej-Klasyfikacji-kolejności")};
    static inline const QStringList SortFields = {QStringLiteral("treenode;klasa;lp"), QStringLiteral("guid;klasa;lp"),
                                                  QStringLiteral("klasa;treenode;lp")};

    explicit TESkladniki_cen(QWidget *owner = nullptr);
    ~TESkladniki_cen() override;

    // Stores the goods and the node; opens their rows, or asks for a node
    // when neither is given (Cancelled() when the user gave none).
    void Init(const QString &GoodsGUID, const QString &TreeNode);
    void OpenComponents();
    // "Odśwież": refused while changes are pending; else a node is chosen
    // and its rows are read.
    void RefreshNode();
    [[nodiscard]] bool Cancelled() const { return m_cancelled; }
    // The display text of a component's value: "5.00" for type 2, "5.00 %"
    // for the others.
    static QString ValueText(double Value, int Type);

    // The node choice (true and the path on OK); tests replace it.
    std::function<bool(QString &Path)> ChooseNode;

    TShlSkladniki_cen *ComponentsShell;        // owned by the window's components
    TJSQLClientDataSet *cdsSkladniki_cen;      // owned by the window's components
    TFGridList *FGL;
    QLabel *LSymbol, *LNazwa;
    QComboBox *CBGroup;
    QPushButton *Button1, *BChoiceKlasa;
    TDBKeyCombo *CBKlasa, *CBSkladnik;
    TDBEdit *EWartosc, *ELp, *EWaluta;
    QAction *ActionRefresh, *ChoiceKlasaCenowa;

protected:
    void BindData() override;

private:
    void loadNames();
    void showGoods();
    void sortBy(int index);

    QString m_goods, m_node, m_shownGoods;
    bool m_cancelled = false;
    int m_sort = 0;
    QHash<int, QString> m_classes, m_components;
    QHash<int, int> m_componentTypes;
};

// The editor for the goods or the node, modally: its modal result, or −1
// when no node was chosen.
int ShowPriceComponents(const QString &GoodsGUID, const QString &TreeNode);
