#pragma once
// TEOppoZmpo: the classic positions editor of one document. Every position
// of the document's controller is edited in one grid (goods by typed
// symbol or from the goods register, quantity, price, discount, VAT rate,
// remarks...); a position posted is valued again by the position
// calculator. Around the grid: the counterparty strip, the totals, the
// calculation mode of the current position, the commands on tagged
// positions ("Dla zaznacz."), the set-wide commands (delete zero, tagged or
// untagged positions, renumber, split, separate, imports from a CSV file
// and from the terminal) and a bottom panel with the stock of the current
// goods per warehouse and its price-list prices (F11).
//
// The editor only posts: the document's editor saves the document with its
// positions. A document invoiced from warehouse documents (fvrudowz) keeps
// its goods and quantities: no new or deleted positions, those columns
// read-only. Closing asks whether to delete positions whose quantity is 0
// while a quantity was ordered (not for stock-taking kinds 67 and 68,
// which show the book and counted stock instead).

#include "trade/documents/PositionCalculator.h"

#include "bases/EData.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class QAbstractItemDelegate;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class TClientDataSet;
class TDBKeyCombo;
class TField;
class TFGLTowrCennik;
class TFGLTowrPo;
class TGridList;
class TINgPoCOM;
class TPersistLayout;
class TPositionCommands;

class TEOppoZmpo : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Pozycje dokumentu");
    static inline const QString StockTakingCaption = QStringLiteral("Inwentaryzacja");
    static inline const QString ZeroQuestion =
        QStringLiteral("W zestawie są pozycje z zerową ilością (%1)\rCzy usunąć je ?");
    static inline const QString InvoicedWzText = QStringLiteral("Pozycji dok. mag. zafakturowanej nie można edytować");
    static inline const QString GoodsNotFoundText = QStringLiteral("Nie znaleziono towaru o symbolu \"%1\".");
    static inline const QString NoGoodsRegisterText =
        QStringLiteral("Kartoteka towarów nie jest dostępna w tym programie.");
    static inline const QString RenumberQuestion =
        QStringLiteral("Czy na pewno chcesz ustawienie kolejności pozycji według aktualnego stanu ?");
    static inline const QString PackagesPrompt = QStringLiteral("Ile opakowań?");
    static inline const QString AuxQuantityPrompt = QStringLiteral("Ilość w j.pom.");
    static inline const QString InstanceNotFoundText = QStringLiteral("Błąd przy wyszukiwaniu egzemplarza. ");
    static inline const QString BarcodeNotFoundText = QStringLiteral("Brak podanego kodu w bazie.");
    static inline const QString NoCategoryValuesText =
        QStringLiteral("Ta kategoria kolumnowa nie ma wartości do wyboru.");
    // The eight calculation modes of a position, by their number.
    static const QStringList &CalcModeTexts();

    // Settings: how the document's editor values its positions.
    TEOppoZmpo(TINgPoCOM *Controller, const TCalcSettings &Settings, QWidget *owner = nullptr);
    ~TEOppoZmpo() override;

    TINgPoCOM *Controller() const { return m_ctrl; }
    TPositionCommands &Commands() const { return *m_commands; }
    // Whether the document is an invoice of warehouse documents.
    bool InvoicedFromWarehouse() const;
    // A document opened read-only (closing dates, another station's edit,
    // its status): the positions are shown, nothing changes them.
    bool ReadOnlyDocument() const;
    bool StockTaking() const { return m_stockTaking; }

    QLabel *LKontrahent, *LSumy;
    TDBKeyCombo *CBRodzaj_Przeliczenia;
    // "Kod kreskowy instancji": a scanned code ("#" before it) names an
    // instance, chosen among several when they share the code's beginning.
    QCheckBox *CBFindInstancje;
    TGridList *GL;
    QToolBar *ToolBarEdit;
    QToolButton *BtnDlaZaznaczonych;
    QWidget *FRDP1;   // the bottom panel: stock and prices of the goods
    // "Panel zamówień pozwiązanych": the order lines the positions realise
    // (their GUIDzm), shown when there are any.
    QWidget *FRDP_GLZmPoSynch1;
    TGridList *GLZmPoSynch;
    QAction *ActionShowZmPoSynch;
    TFGLTowrPo *FGLTowrPo;
    TFGLTowrCennik *FGLTowrCennikPoz;
    TGridList *GLStan, *GLCeny;   // the frames' grids
    QMenu *MenuZaznaczanie, *MenuPozycje;

    // The bulk commands, set-wide and per-position commands.
    QAction *ActionZaznacz, *ActionZaznaczWszystkie, *ActionOdznaczWszystkie;
    QAction *ActionZmianaSymbolu;
    // "Ustaw kategorię kolumnową": kat0..kat4 from the columns 1..5 of the
    // counterparties' categories, kat5..kat9 from those of the goods.
    QMenu *MenuKategorie;
    // A category cell (kat0..kat9) drops down the column's values as it is
    // edited and stores the chosen key; the values active in the fiscal
    // year (a value of the year before one of every year), by name.
    struct TCategoryValue {
        QString Key, Name, Description;
    };
    static QList<TCategoryValue> CategoryValues(int Index);
    QAction *ActionSetVatForTag, *ActionSetRabatForTag, *ActionZwiekszRabatO, *ActionZwiekszRabatRazy,
        *ActionZmianaRabatOdCenyZRabat, *ActionSetKlaseCenowaForTag, *ActionStawkaCelna, *ActionRodzajPrzeliczeniaTagged,
        *ActionRodzajPrzeliczeniaAll;
    QAction *ActionDeleteAllZeroIlosci, *ActionDeleteTagged, *ActionDeleteUnTagged, *ActionPrzesorujLP,
        *ActionRozbijNaPozycje, *ActionWydzielPozycje, *ActionImportCsv, *ActionImportTerminal;
    QAction *ActionCalcRabatWstecz, *ActionChoiceTowar, *ActionAddUwagi, *ActionNrSeryjny, *ActionEdittowrnazwa2,
        *ActionOdepnijPozODZamZlec, *ActionPrzelicznik, *ActionCheckDeficit, *ActionShowStanTowarow, *ActionShowPodsumowanie;
    // The grid's columns as the user arranges them, kept in his profile per
    // kind of document ("TEOppoZmpo_rodzaj_<kind>").
    QAction *ActionColumnEditor, *ActionDSLayout;
    TPersistLayout *Layout() const { return m_layout.get(); }
    // The commands that open the document editors' dialogs (hidden without them).
    QAction *ActionSrchKodPartii, *ActionWpiszIloscPierwotnaZeZlecenia, *ActionHistCenZakupOfert,
        *ActionWizardWyborDostaw;
    // What "Kreator wyboru dostaw" does for a document kind.
    enum TDeliveriesWizardUse { dwNothing, dwGoodsList, dwWizard };
    static TDeliveriesWizardUse DeliveriesWizardUse(int Kind);

    // The first step of closing: positions of zero quantity with an ordered
    // quantity, counted and offered for deletion.
    void AskDeleteZeroPozycje();
    // The goods of a typed symbol into the current position (its data and
    // price-list price); a text that is no goods' symbol goes to the goods
    // register's search (said when the program has no register). Whether
    // written.
    bool LookupGoodsBySymbol(const QString &Symbol);
    // A scanned code ("#" and the code, at most 255 characters): the goods
    // of the instance of that code, else (not by instance) the goods of
    // that barcode, into the current position. Whether written; a code
    // nothing holds is told.
    bool FindInstanceByBarcode(const QString &Text);
    // The goods register's choice for the current position.
    void ChooseGoods();
    // The totals of the positions under the grid.
    void UpdateSumy();
    // The order lines the positions realise, read again; the panel shown
    // when there are any.
    void RefreshLinkedOrders();
    // The bottom panel's stock and prices of the current position's goods.
    void RefreshPanels();
    // The packages typed for the current position (IleOpakowan): a text
    // that is no whole number counts as 1.
    void SetPackages(const QString &Text);
    // The quantity typed in the goods' secondary unit (IloscJednPom): a
    // text that is no number counts as 0 (one unit). The position's own
    // factor converts it; without one the goods' auxiliary unit does.
    void SetAuxQuantity(const QString &Text);
    // The current cell moved as Tab (Back: Shift+Tab) moves it: to the next
    // shown column that may hold it, at the row's end to the next position's
    // first, past the last position to a new one. Whether it moved.
    bool MoveToNextCell(bool Back);
    void CSVImport(const QString &FileName);
    void TerminalImport();

    void UpdatePresentAction(QAction *Action, QObject *Sender, TGUIPresentType Type, bool Execute) override;
    void ExecuteNew() override;
    void ExecuteDelete() override;
    bool ApplyUpdates() override;
    void CancelUpdates() override;
    void CloseQueryData(bool &CloseAllowed) override;

protected:
    void AfterShowData() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeActions();
    bool appendAfterLastCell();
    void applyColumnRestrictions();
    void refreshKontrahInfo();
    void toggleTag(int Mode);   // 0 current, 1 all, 2 none
    // A number asked with the caption; false on Cancel.
    bool askNumber(const QString &Caption, double &Value);
    // A category column's value chosen for the tagged positions (0..9).
    void setCategory(int Index);
    // The caption of category column 0..9: the firm's name of the
    // counterparties' column 1..5 (0..4) or the goods' (5..9), else
    // "Kategoria kontrahenta N" / "Kategoria towaru N".
    static QString CategoryCaption(int Index);
    // Makes the category columns' cells, wherever the grid shows them, choose
    // among the column's values (run again whenever the columns change).
    void installCategoryEditors();
    // The names of the category values the positions' kat0..kat9 may hold
    // (per column, by key; a value of the fiscal year before one of every
    // year), read again after a category is set.
    void readCategoryNames();
    // The discount commands' value ("Wartość rabatu:"); false on Cancel.
    bool askRabat(const QString &Caption, double &Value);
    // The per-position commands' states for the current position.
    void updatePositionActions();
    void runGuarded(const std::function<void()> &Work);
    // The grid shows the positions' visible fields in their order; the
    // layout from the profile, and kept there.
    void showFieldColumns();
    void loadLayout();
    void saveLayout();
    TINgPoCOM *m_ctrl;
    std::unique_ptr<TPositionCommands> m_commands;
    bool m_stockTaking = false;
    bool m_summing = false;   // the totals' own walk tells the grid nothing
    QString m_panelGoods;
    std::unique_ptr<TClientDataSet> m_stock, m_prices, m_orders;
    TDataSource *m_stockSource, *m_priceSource, *m_ordersSource;
    // The positions' own text handlers, given back when the editor closes.
    std::function<void(TField *, QString &, bool)> m_previousVatText;
    std::function<void(TField *, const QString &)> m_previousSymbolText;
    std::function<void(TField *, QString &, bool)> m_previousCategoryText[10];
    QHash<QString, QString> m_categoryNames[10];
    QAbstractItemDelegate *m_categoryDelegate = nullptr;   // owned by GL
    QList<int> m_categoryColumns;                           // the grid's columns it edits
    // The positions' fields as the document's window had them (the dataset
    // is the controller's): visibility, order, caption and width.
    struct TFieldState {
        TField *Field;
        bool Visible;
        QString Label;
        int Width;
    };
    QList<TFieldState> m_fieldStates;
    std::unique_ptr<TPersistLayout> m_layout;
};

// The positions editor over the controller's positions, modal; the
// document's editor saves what it changed.
void ExecuteOppoZmpo(TINgPoCOM *Controller, const TCalcSettings &Settings);
