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
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TGridList;
class TGUI_EOppoZmpo;
class TOppoEActions;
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
    TGridList *GridPozycje, *GridEgzemplarze, *GridStan, *GLZmPoSynch;
    QLabel *LabelRazem, *LabelWalidacja;
    // The orders the positions realise, shown above them only when there
    // are some.
    QWidget *PanelGLZmPoSynch;
    QToolButton *BtnDlaZaznaczonych, *BtnZaznaczanie;
    QMenu *MenuDlaZaznaczonych, *MenuKategorie, *MenuZaznaczanie;
    QAction *ActionNowa, *ActionUsun, *ActionChoiceTowar, *ActionCheck, *ActionUnCheck, *ActionCheckAll,
        *ActionUnCheckAll, *ActionGetInstancje, *ActionPrzesortujLP, *ActionEdittowrnazwa2, *ActionOdepnij,
        *ActionRozbijNaPozycje, *ActionAddUwagi, *ActionCalcRabatWstecz, *ActionPokazDolnyPanel,
        *ActionShowObrotyForTowar, *ActionObrotyTowarKontrah, *ActionChoiceKontrahent;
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

    // The commands of the form.
    void ExecuteNew();
    void ExecuteDelete();
    // The goods choice from a typed text; true when the key is used.
    bool ChooseGoods(const QString &Text);
    void AddInstance();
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
    // Runs the work; a server refusal is shown, not thrown.
    void guarded(const std::function<void()> &Work);

    QString m_guid;
    TShellOpngE *m_header = nullptr;
    TShlPoE *m_positions = nullptr;
    TShlPoEgE *m_instances = nullptr;
    std::unique_ptr<TOppoEActions> m_actions;
    std::unique_ptr<TDataSource> m_source, m_instancesSource, m_stockSource, m_ordersSource;
    std::unique_ptr<TClientDataSet> m_stock;
    QString m_stockGoods;
    QTimer *m_postTimer = nullptr;
    QHash<QString, QAction *> m_bulk;
    bool m_dropped = false;
    QString m_currency, m_positionsIndex;
    double m_kurs = 1.0;
    TGUI_EOppoZmpo *m_gui = nullptr;
    // The datasets' own hooks, put back when the form goes: the form shows
    // its columns again after each read.
    std::function<void(TDataSet *)> m_positionsAfterOpen, m_instancesAfterOpen;
};
