#pragma once
// TEMultiCeny: the multi-price editor, the record editor of the price-list
// rows (cennik) of one goods or of every goods of the goods register's view,
// over the goods module's TShlEECeny (its margin, mark-up, profit, gross and
// coefficient arithmetic). The grid shows every price row with its margins;
// the left panel lists the goods of the loaded rows ("<Wszystkie towary>"
// first) and the kind of prices, and filters the rows by them.
//
// "&Nalicz ceny" (F12, on a purchase row) computes the sale prices of the
// row's goods from the price components in the price classes the user
// ticks (TDCenyRabaty), then reads the rows of that goods again: the whole
// set for one goods, in list mode the goods' sale rows by their keys,
// merged where their copies stand.
// "Przelicznik aktywny" ties the price to the coefficient instead.

#include "bases/EData.h"

#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QTableWidget;
class TFGridList;
class TShlEECeny;

class TEMultiCeny : public TEData {
    Q_OBJECT
public:
    static constexpr int SysId = 5535;
    // The key of the left list's first row (every goods).
    static inline const QString AllGoodsGUID = QStringLiteral("{5DBFF4A0-AE77-11D5-BBF3-00304F0596A6}");
    static inline const QString PricesComputedMessage = QStringLiteral("Ceny Naliczone");
    // The kinds of the left panel's choice.
    enum TPriceKind : int { pkAll = 0, pkPurchase = 1, pkSale = 2 };

    explicit TEMultiCeny(QWidget *owner = nullptr);

    // The shell whose rows the editor shows (not owned); set before Execute.
    TShlEECeny *PriceShell() const { return m_shell; }

    TFGridList *FGL;
    QWidget *PanelLeft;
    QComboBox *CBKind;
    QTableWidget *LVTowary;
    QAction *ActionNaliczCeny, *ActionPrzelicznik, *ActionShowLeftPanel, *ActionSortTree, *ActionSortSymbol,
        *ActionFocusLeft, *ActionFocusGrid, *ActionWybierzKlase;

    // One goods of the left list.
    struct TGoodsRow {
        QString Guid, TreeNode, Symbol, Nazwa;
    };
    [[nodiscard]] const std::vector<TGoodsRow> &Goods() const { return m_goods; }
    // The filter of the price rows for a goods (AllGoodsGUID or empty: every
    // goods) and a kind: "(TowarGUID = '…')" and " (czyzakup = 1)" joined by
    // " and ".
    static QString FilterExpression(const QString &goodsGUID, int kind);
    // Filters the rows by the left panel's current goods and kind.
    void ApplyLeftFilter();
    // Sorts the left list by classification and symbol, or by symbol.
    void SortGoods(bool byTree);
    // The "&Nalicz ceny" command; false when nothing was computed.
    bool NaliczCeny();
    // The choice of the price classes to compute (the prices module's
    // SalePriceClasses); true on OK. Tests replace it.
    std::function<bool()> ChooseClasses;
    // The price-class choice for the current row's class.
    void ChooseKlasa();

protected:
    // The rows' goods into the left list, the filter off, the margin
    // columns shown instead of the stored ones.
    void BindData() override;
    // A new sale price of the one goods shown: a row of its own, whose
    // price class is asked at once (none chosen: no row); in list mode the
    // goods are not known, and nothing is added.
    void ExecuteNew() override;
    void UpdateActions() override;

private:
    void fillGoods();
    void showGoods();
    void updateActions();
    // The goods' sale rows read again by their keys (list mode).
    void rereadSaleRows(const QString &goodsGUID);

    TShlEECeny *m_shell = nullptr;
    std::vector<TGoodsRow> m_goods;
    bool m_sortByTree = true;
};

// Opens the editor over the goods module's price rows: of one goods
// (goodsGUID given) or, in list mode, of the goods under the
// classification node (empty: every goods). Modal; false when the goods
// module is missing.
bool ShowMultiCeny(const QString &goodsGUID, const QString &treeNode = QString());
