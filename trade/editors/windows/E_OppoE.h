#pragma once
// TEOppoE ("Pozycje dokumentu"): the positions form of a document's edit
// copy. The grid edits the copy's positions in place (each posted row
// reaches the server after a short pause, which recalculates it and the
// totals); typing into the goods symbol starts the goods choice; the check
// actions tick positions and the bulk actions of "Dla zaznacz." act on the
// ticked ones on the server. The instances page lists the serial items of
// the positions, where "Dodaj instancje" adds one of the position's goods.
// Closing the form in any way drops the positions that have no goods.

#include "ui/Form.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>

class ICollectorDevice;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QWidget;
class QToolButton;
class TClientDataSet;
class TDataSet;
class TFRGV_po_grup_e;
class TDataSource;
class TFGLTowrCennik;
class TFGLTowrPo;
class TGridList;
class TGUI_EOppoZmpo;
class TOppoEActions;
class TOppoELayout;
class TUpodobania;
class TShellOpngE;
class TShlPoE;
class TShlPoEgE;

class TEOppoE : public TDialogForm {
    Q_OBJECT
public:
    // The copy of the document Guid through the edit-copy module's shells;
    // NewDocument: a new document's copy without positions gets its first
    // (unless it takes over warehouse documents).
    explicit TEOppoE(const QString &Guid, bool NewDocument = false, QWidget *owner = nullptr);
    ~TEOppoE() override;

    QTabWidget *Pages;
    TGridList *GridPozycje, *GridEgzemplarze, *GLZmPoSynch;
    // The bottom panel ("Stan w magazynach"): the stock and price frames of
    // the current goods; GridStan is the stock frame's grid.
    QWidget *FRDP1 = nullptr;
    TFGLTowrPo *FGLTowrPo = nullptr;
    TFGLTowrCennik *FGLTowrCennikPoz = nullptr;
    TGridList *GridStan = nullptr;
    QLabel *LabelRazem, *LabelWalidacja;
    // The orders the positions realise, shown above them only when there
    // are some.
    QWidget *PanelGLZmPoSynch;
    // The page "&3 Grupowane" and its frame, only where the document's kind
    // allows grouping its positions (the state row's ZezwalajNaGrupowaniePozycji).
    QWidget *PanelGrupowanie = nullptr;
    TFRGV_po_grup_e *FRGV_po_grup_e = nullptr;
    QToolButton *BtnDlaZaznaczonych, *BtnZaznaczanie;
    QMenu *MenuDlaZaznaczonych, *MenuKategorie, *MenuZaznaczanie;
    QAction *ActionNowa, *ActionUsun, *ActionChoiceTowar, *ActionCheck, *ActionUnCheck, *ActionCheckAll,
        *ActionUnCheckAll, *ActionGetInstancje, *ActionPrzesortujLP, *ActionEdittowrnazwa2, *ActionOdepnij,
        *ActionRozbijNaPozycje, *ActionAddUwagi, *ActionCalcRabatWstecz, *ActionPokazDolnyPanel,
        *ActionShowObrotyForTowar, *ActionObrotyTowarKontrah, *ActionChoiceKontrahent, *ActionChoiceTowrFromServer,
        *ActionCheckNurkowanie, *ActionDSLayout, *ActionDSLayoutWriteAs, *ActionDSLayoutChoiceWzorzec,
        *ActionEditorColumns, *ActionInsertInstancjeFromCollector;
    QToolButton *BtnWidok;
    QMenu *MenuWidok;
    // The bulk actions by their server action names ("SetRabatForTag", ...;
    // "rodzaj_przeliczenia.all" for every position).
    QAction *BulkAction(const QString &Name) const;

    TOppoEActions &Actions() { return *m_actions; }
    [[nodiscard]] TDataSet *Positions() const;

    // What the form asks of the user; a test puts its own answers here.
    // A row of a list (the dataset then stands on it); true when chosen.
    std::function<bool(const QString &Caption, TDataSet *Rows)> ChooseRecord;
    // The goods for a typed text; true and the card when chosen.
    std::function<bool(const QString &Text, QString &Goods)> ChooseGoodsFor;
    // "Szukaj na serwerze": the goods searched by a pattern on the server
    // with their stock in the warehouse (0: every warehouse the user may
    // use); true and the card when chosen.
    std::function<bool(int Warehouse, QString &Goods)> FindGoodsOnServer;
    // A number for a bulk action (the dialog's caption, the value offered
    // in, the typed one out); false when cancelled.
    std::function<bool(const QString &Caption, double &Value)> AskNumber;
    // The discount back-calculation (discount in and out, currency symbol,
    // price, rate, price after discount); true after OK.
    std::function<bool(double &Rabat, const QString &Waluta, double Cena, double Kurs, double CenaPoRabacie)>
        BackCalculate;
    // The counterparty chosen for the document (its GUID in and out); true
    // when chosen.
    std::function<bool(QString &KontrGuid)> ChooseKontrahentFor;
    // The instance chooser (row GUID and goods out).
    std::function<bool(QString &RowGuid, QString &GoodsOut, const QString &Goods, int Warehouse,
                       const QString &KontrGuid)>
        ChooseInstance;

    // The data collector "Wstaw egzemplarze z kolektora danych" reads; not
    // owned (the program's file device unless a test puts its own).
    ICollectorDevice *CollectorDevice = nullptr;

    // The commands of the form.
    void ExecuteNew();
    void ExecuteDelete();
    // The goods choice from a typed text; true when the key is used.
    bool ChooseGoods(const QString &Text);
    // "Szukaj na serwerze": the goods found by a pattern with their stock in
    // the document's warehouse go into the current position.
    void ChooseGoodsFromServer();
    // "Sprawdź czy ceny są wyższe od cen zakupu": every position's price
    // after discount against the goods' purchase and minimum prices; the
    // first one below stays current, with the warning.
    void CheckAllPricesBelowCost();
    // The grid's columns as the user arranged them, kept in his profile
    // per kind of document.
    [[nodiscard]] TOppoELayout *Layout() const { return m_layout.get(); }
    void LoadLayout();
    void SaveLayout();
    void AddInstance();
    // "Wstaw egzemplarze z kolektora danych": each code the data collector
    // read becomes a new position: an instance's code its goods with that
    // instance (one piece), a goods' barcode those goods in the quantity
    // read. Codes found nowhere, or refused by the copy, are named at the
    // end with the number of positions added.
    void InsertFromCollector();
    void RunBulk(const QString &Name);
    void SetCategory(int Column);
    void RenumberByView();
    // "Wybierz kontrahenta": the document's counterparty changed on the
    // copy (unless the server stops it), the prices counted for it again
    // when the user says so.
    void ChooseKontrahent();
    // Alt+Down on the quantity or the net price: the value asked in the
    // goods' auxiliary unit and written in its base unit; true when the key
    // is the form's (a quantity or price column of a row).
    bool AuxUnitInput();
    // "Przelicz rabat wstecz...": the discount from the price after it.
    void CalcRabatWstecz();
    // Sends the posted rows to the server when the positions wait for it.
    void SendPending();
    // The stock of the current position's goods in the warehouses the user
    // sees, while the bottom panel shows.
    void RefreshStock();
    // The copy's totals as the server keeps them.
    void ReloadTotals();
    // Drops the positions without goods, once per close.
    void DropEmptyPositions();

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildActions();
    void buildBulkMenu();
    void setupPositionColumns();
    void setupInstanceColumns();
    void rowChanged();
    void showValidation();
    bool typedIntoGoods(int key, const QString &text);
    // The chosen goods into the current position (a new one in an empty
    // list), refused as the copy's rules say.
    void putGoods(const QString &goods);
    // The positions whose price, discount, goods or price list changed wait
    // for the below-cost check until they reach the server.
    void checkChangedPrices();
    void buildLayoutActions();
    // Runs the work; a server refusal is shown, not thrown.
    void guarded(const std::function<void()> &Work);

    QString m_guid;
    TShellOpngE *m_header = nullptr;
    TShlPoE *m_positions = nullptr;
    TShlPoEgE *m_instances = nullptr;
    std::unique_ptr<TOppoEActions> m_actions;
    std::unique_ptr<TDataSource> m_source, m_instancesSource, m_ordersSource;
    std::unique_ptr<TClientDataSet> m_stock, m_prices;
    QString m_stockGoods;
    QTimer *m_postTimer = nullptr;
    QHash<QString, QAction *> m_bulk;
    bool m_dropped = false;
    bool m_groupingShown = false;
    QSet<QString> m_priceChecks;
    std::unique_ptr<TOppoELayout> m_layout;
    std::unique_ptr<TUpodobania> m_preferences;
    bool m_layoutLoaded = false;
    // Kept once when the form closes.
    bool m_layoutSaved = false;
    QString m_currency, m_positionsIndex;
    double m_kurs = 1.0;
    TGUI_EOppoZmpo *m_gui = nullptr;
    // The datasets' own hooks, put back when the form goes: the form shows
    // its columns again after each read.
    std::function<void(TDataSet *)> m_positionsAfterOpen, m_instancesAfterOpen;
};
