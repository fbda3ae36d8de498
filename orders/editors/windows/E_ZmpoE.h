#pragma once
// TEZmpoE ("Pozycje dokumentu"): the positions editor of an order's edit
// copy. The grid (TFRGV_zmpo_e) edits the copy's positions in place: each
// posted row reaches the server after a short pause, which counts it and
// the order again; typing into the goods symbol starts the goods search
// (erp_search_similar_) and the server prices the chosen goods; the bottom
// panel shows the goods' stock in the warehouses the user sees and its
// price-list prices. "Dla zaznacz." runs the bulk actions on the ticked
// positions on the server. Closing it in any way drops the positions that
// have no goods.

#include "ui/Form.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSplitter;
class QTimer;
class QToolButton;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TDZmngE;
class TFRGV_zmpo_e;
class TGridList;
class TZmpoEActions;

class TEZmpoE : public TDialogForm {
    Q_OBJECT
public:
    // NewOrder: a new order's copy without positions opens with one.
    explicit TEZmpoE(TDZmngE *Module, bool NewOrder, QWidget *owner = nullptr);
    ~TEZmpoE() override;

    TFRGV_zmpo_e *Frame;
    TGridList *GridStan, *GridCeny;
    QWidget *PanelDolny;
    QToolButton *BtnDlaZaznaczonych;
    QMenu *MenuDlaZaznaczonych;
    QAction *ActionNowa, *ActionUsun, *ActionChoiceTowar, *ActionCheck, *ActionUnCheck, *ActionCheckAll, *ActionUnCheckAll,
        *ActionPrzesorujLP, *ActionRozbijNaPozycje, *ActionShowStanTowarow, *ActionAddUwagi, *ActionEdittowrnazwa2,
        *ActionCalcRabatWstecz, *ActionShowObrotyForTowar, *ActionObrotyTowarKontrah, *ActionShowZamowienia,
        *ActionShowZamNieZreal;
    // "Dodaj opakowania zwrotne" (Alt+3): the returnable packaging goods the
    // order has no position of, each added at quantity 0 by the server.
    QAction *ActionOpakowaniaZwrotne;
    // "Drukuj zamówienie" (Ctrl+P), "Podgląd wydruku" (Ctrl+Shift+P): the
    // order as stored, through the orders' presenter (a new order not saved
    // yet is refused).
    QAction *ActionDrukuj, *ActionPodglad;
    bool PrintOrder(bool Preview);
    // The bulk actions by their server keys ("SetRabatForTag", ...;
    // "rodzaj_przeliczenia.all" for every position).
    QAction *BulkAction(const QString &Name) const;
    TZmpoEActions &Actions() { return *m_actions; }
    [[nodiscard]] TDataSet *Positions() const;

    // What the editor asks of the user; a test puts its own answers here.
    std::function<bool(const QString &Text, QString &Goods)> ChooseGoodsFor;
    std::function<bool(const QString &Caption, double &Value)> AskNumber;
    std::function<bool(const QString &Caption, const QStringList &Items, int &Index)> ChooseItem;
    std::function<bool(const QString &Caption, QDate &Value)> AskDate;
    std::function<bool(int &Count)> AskCount;
    // A row of a list (the dataset then stands on it); true when chosen.
    std::function<bool(const QString &Caption, TDataSet *Rows)> ChooseRecord;
    // A text in a memo dialog (caption); false when cancelled.
    std::function<bool(const QString &Caption, QString &Text)> AskText;
    // The discount from a price after it (the discount in and out).
    std::function<bool(double &Rabat, const QString &Waluta, double Cena, double Kurs, double CenaPoRabacie)>
        BackCalculate;
    // "Dodaj uwagę": the position's remark (one trailing line break cut with
    // "Edycja uwag do pozycji bez entera", on by default), sent.
    void AddUwagi();
    // "Przelicz rabat wstecz...": the discount that gives the typed price
    // after it, sent to the server, which counts the position again.
    void CalcRabatWstecz();

    void ExecuteNew();
    void ExecuteDelete();
    // The goods from a typed text into the current position (a new one in
    // an empty list), priced by the server; true when the key is used.
    bool ChooseGoods(const QString &Text);
    // The goods or only the price list of the current position changed:
    // the row sent, its prices counted by the server (GoodsChanged false:
    // the goods' data kept), sent again.
    void PositionPriceChanged(bool GoodsChanged);
    void RunBulk(const QString &Name);
    void RenumberByView();
    // Sends the posted rows when they wait for the server.
    void SendPending();
    void RefreshPanels();

public slots:
    // Every way out: the row sent, the positions without goods dropped.
    void done(int result) override;

private:
    void buildActions();
    void buildBulkMenu();
    void guarded(const std::function<void()> &Work);
    TDZmngE *m_module;
    std::unique_ptr<TZmpoEActions> m_actions;
    std::unique_ptr<TDataSource> m_stockSource, m_priceSource;
    std::unique_ptr<TClientDataSet> m_stock, m_prices;
    QString m_panelGoods;
    QTimer *m_postTimer = nullptr;
    QHash<QString, QAction *> m_bulk;
    bool m_dropped = false;
    bool m_newOrder = false;
    // The dataset's own hook, put back when the editor goes.
    std::function<void(TDataSet *)> m_afterOpen;
};
