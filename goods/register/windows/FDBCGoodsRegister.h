#pragma once
// TFDBCGoodsRegister: the browse window of the goods node (1100) until the
// goods register window comes: the dictionaries' register window over the
// goods register's shell, with the commands on the current goods of the
// goods data module under "Dane" and the grid's menu: its sales prices net
// and gross, the multi-price editor of the goods or of the view, its
// hierarchical discounts and price components, the stock per
// warehouse, the shortage list of a warehouse, substitutes (listed with
// stock, edited, added by choosing the other goods), unit converters,
// instances and their notes, the stock per warehouse over a period,
// cloning (once or many times), the server's card calculation and the
// exchange with the outside warehouse system; the turnover of the current
// goods and the stock statements computed from the warehouse movements
// (all stock, chosen warehouses, negative stock on days).
//
// It is the goods register of the program (place 1100): New and Edit open
// the goods card through the place; Delete needs level 5 of
// "towrng|poziom" and refuses goods in stock in any warehouse ("Towar jest
// na stanie!"), then marks the checked rows (or the current one) deleted.
// The view list chooses the goods view; rows are drawn in their status's
// colour and style. The bulk assignments to the goods of the view (discount
// class, classification, supplier, status, category columns, minimum stock
// of a warehouse) need "Oper_masowe_na_kart_towar" and run as one
// statement on the server. "Edycja stanów minimalnych" (Ctrl+M), "Pokaż
// zdjęcie ..." and "Klonuj towar i go otwórz" (Ctrl+Shift+F8) act on the
// current goods.
//
// The left panel holds four slides: the classification tree ("Filtry
// wewnętrzne"), the saved filter views, the statements of the current goods
// and the tasks ("Zadania i szczegóły", shown first). The bottom dock
// ("FRDP1") shows the stock per warehouse and the prices of the current
// goods, read again when the current goods changes while it is seen.
// Commands whose areas are not in the program yet (recipes, production
// orders, attached documents, cash-register and terminal exports, turnover
// by periods, OLAP sets) stay in the menus and say so when chosen.

#include "places/FDBCRegister.h"

#include <functional>

class QComboBox;
class QTimer;
class TDTowary;
class TDataSource;
class TFGridList;
class TFLP_Default;
class TFLP_Filters;
class TFLP_Zestawienia;
class TFRDP;
class TSlideCollection;

class TFDBCGoodsRegister : public TFDBCRegister {
    Q_OBJECT
public:
    explicit TFDBCGoodsRegister(IDBPlacesPersistant *place, QWidget *owner = nullptr);

    // The current row's key and symbol; empty without one.
    [[nodiscard]] QString CurrentKey() const;
    [[nodiscard]] QString CurrentSymbol() const;

    QAction *ActionCennik, *ActionEECeny, *ActionCenyWidoku, *ActionRabaty, *ActionSkladoweCen, *ActionStany, *ActionBraki, *ActionZamienniki, *ActionDodajZamiennik,
        *ActionPrzeliczniki, *ActionInstancje, *ActionUwagiTerminala, *ActionStanWOkresie, *ActionKlonuj,
        *ActionKlonujWiele, *ActionKalkulacja, *ActionEksportSilosy, *ActionImportSilosy, *ActionObroty, *ActionZysk,
        *ActionStanWszystkich, *ActionStanyMagazynow, *ActionStanyUjemne;
    // The current stock and price-list statements.
    QAction *ActionAktualnyStan, *ActionAktualnyStanWgDrzewa, *ActionZestawienieCennikow;
    // "Oferty cenowe towaru...": the offers of the current goods (TEOfertyDlg).
    QAction *ActionOferty;
    // The register's own commands.
    QAction *ActionStanyMin, *ActionZdjecie, *ActionKlonujIOtworz, *ActionPrzypiszKlase, *ActionPrzypiszKlasyfikacje,
        *ActionPrzypiszDostawce, *ActionPrzypiszStatus, *ActionPrzypiszKatcol, *ActionUstawStanMin;
    // The commands of the panels and menus added with them.
    QAction *ActionDostawca, *ActionTabelaRabatow, *ActionRaport, *ActionZamowienia, *ActionTygodniowe,
        *ActionMiesieczne, *ActionKwartalne, *ActionRoczne, *ActionReceptury, *ActionAktualizujReceptury,
        *ActionZlecenie, *ActionDokumenty, *ActionSzukajWzorca, *ActionSzukajPodobnych, *ActionNumerSeryjny,
        *ActionZamiennik, *ActionPKWiU, *ActionEksportCech, *ActionKasa, *ActionKasaWybrane, *ActionTerminal;
    // "Widok towarów".
    QComboBox *ComboWidok;
    // The left panel's slides and pages (owned by the panel).
    TSlideCollection *Slides = nullptr;
    QWidget *PageDrzewo = nullptr;
    TFLP_Filters *PageWidoki = nullptr;
    TFLP_Zestawienia *PageZestawienia = nullptr;
    TFLP_Default *PageZadania = nullptr;
    // The bottom dock: stock per warehouse and prices of the current goods.
    TFRDP *FRDP1 = nullptr;
    TFGridList *FGLTowrPo = nullptr, *FGLTowrCennik = nullptr;
    // The key whose stock and prices the dock shows.
    [[nodiscard]] QString DetailKey() const { return m_detailKey; }
    // Reads the dock's lists for the current goods when it changed and the
    // dock is seen, unless the stock list's updates are paused.
    void RefreshDetails() override;
    // The tool bar's button that pauses the stock list's updates (checked:
    // the dock keeps what it shows while the user moves through the goods;
    // unchecked again, it reads the current goods).
    QAction *ActionWstrzymajStany;
    [[nodiscard]] bool DetailsPaused() const;

    // The window's settings ("FDBCTowary"): the chosen goods view, the
    // bottom dock's height and the widths of its two lists, besides the
    // grids' own layouts ("GLTowrPo", "GLTowrCennik").
    void LoadSettings() override;
    void SaveSettings() override;
    static inline const QString SettingsKey = QStringLiteral("FDBCTowary");

    // "Przypisz PKWiU zaznaczonym": the number for the checked goods after
    // the questions; the number of goods changed (-1: none checked or
    // stopped).
    int AssignPKWiU();
    // "Eksportuj cechy": the features of the checked goods (the current one
    // when none is checked) into a file the user names ("CechyEksport.csv").
    void ExportFeatures();
    // "Szukaj wg wzorca" (Ctrl+Shift+F) and "Szukaj podobnych" (Ctrl+Shift+A,
    // the current goods' name as the pattern): the chosen goods located in
    // the register, else "Nie ma tej pozycji w aktualnym widoku".
    bool SearchByPattern(bool similar);
    // "Wyszukaj po numerze seryjnym" (Ctrl+J): the goods of the typed serial
    // number located in the register, or a warning that it is filtered out
    // or unknown.
    bool SearchBySerialNumber();
    // The message of a command whose area is not in the program yet.
    static QString NotYetText(const QString &what);
    // The classification tree of the left panel ("Filtry wewnętrzne"): a
    // node lists the cards under it, the root every card.
    class TDictTreeView *TreeKlasyfikacji;
    static inline const QString TreeRoot = QStringLiteral("Wszystkie");
    // Reads the goods tree again (the node chosen stays chosen).
    void LoadTree();

    // The bulk assignments: a column of the fixed list and its value, or
    // the minimum stock of a warehouse, for the goods of the view after the
    // questions; the number changed (-1 when the user stopped first).
    int MassAssign(const QString &column, const QString &value);
    int MassMinStock(int magazyn, double value);
    // The keys a delete would mark: the checked rows, or the current one.
    [[nodiscard]] QStringList KeysToDelete() const;
    void CloneAndOpen();

    void ExecuteDelete() override;
    // The register is read when it shows unread (the node opens it filled),
    // and the dock reads the current goods again.
    void Activated() override;
    // The report entries: "Raport towarów" (0, the grid's report), the
    // detailed report with stock (21), the inventory sheet (22) and the
    // labels of the current goods or of the checked ones (25, 26).
    void InitChild() override;
    void ExecuteReportById(int id, int kind, const Variant &params) override;

    // The commands, callable without the menus (tests and other windows).
    void ShowCennik();
    // The multi-price editor of the current goods, and of the goods of the
    // view (those under the register's classification node).
    void EditCennik();
    void ShowCenyWidoku();
    // The discounts editor of the current goods; its price components.
    void ShowRabaty();
    void ShowSkladoweCen();
    void ShowStany();
    void ShowBraki();
    // "Zamienniki towaru...": the substitutes' editor of the current goods
    // through the substitutes place; "Przeliczniki jednostek towaru...": the
    // converters' editor of the current goods into its unit through the
    // converters place. Without the place a message says so.
    void EditZamienniki();
    void AddZamiennik();
    void EditPrzeliczniki();
    void ShowInstancje();
    // Asks for the period and warehouses, then the goods item's stock per
    // warehouse in its window (Shift+F7).
    void ShowStanWOkresie();
    void Clone(int copies);
    void RunKalkulacja();
    // The stock statements computed from the warehouse movements.
    void ShowStanWszystkich();
    void ShowStanyMagazynow();
    void ShowStanyUjemne();
    void ShowAktualnyStan();
    void ShowAktualnyStanWgDrzewa();
    // Needs the right "ZS_CENNIK".
    void ShowZestawienieCennikow();

protected:
    void ShellChanged() override;

private:
    void buildPanels();
    void notYet(const QString &what);
    void goToSupplier();
    void goToSubstitute();
    void editStanyMin();
    void showZdjecie();
    // The right and the first question of a bulk assignment.
    bool massAllowed();
    // The second question and the call; the number changed.
    int massRun(const std::function<int(bool checkedOnly)> &run);
    void chooseAndAssign(int kind);
    QAction *addRowAction(const QString &text, void (TFDBCGoodsRegister::*run)(), bool needsRow = true);
    // The register read again and placed on the key.
    void refreshOn(const QString &key);
    QString caption(const QString &what) const;

    TDataSource *m_detailSource = nullptr;
    QTimer *m_detailTimer = nullptr;
    QString m_detailKey;
};
