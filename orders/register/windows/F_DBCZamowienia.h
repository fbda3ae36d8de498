#pragma once
// TFDBCZamowienia: the orders register ("Zamówienia", node 3000, Ctrl+3):
// the orders to suppliers, from customers, internal orders and offers of
// the orders data module's list, in one of its twelve views chosen in the
// tool bar's drop-down (CBView) or in the left panel's list (LBView), both
// showing the same view. The dock below shows the current order's
// positions and the documents that realise the current position.
// New and existing orders open in the order editor (EditOrderInEditor);
// deletion keeps to the register's rules; realising one order checks the
// order and its rows, through a warehouse transfer reviews them first;
// orders and offers are closed by the server. Every action ends with the
// list reading its changed rows again.

#include "bases/F_DBChild.h"
#include "orders/register/OrderPrints.h"

#include <QList>
#include <functional>

class QAction;
class QComboBox;
class QListWidget;
class QTimer;
class TDataSet;
class TDZamowienia;
class TFGridList;
class TFLP_Default;
class TFLP_Filters;
class TFRDP;
class TSlideCollection;
struct TStandingOrder;

class TFDBCZamowienia : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int PlaceId = 3000;
    static inline const QString Title = QStringLiteral("Zamówienia");
    static inline const QString HintText =
        QStringLiteral("Kartoteka zawierająca operacje zamówień zarówno do dostawcy jak i od odbiorcy.");

    // The module is not owned and must outlive the window.
    explicit TFDBCZamowienia(TDZamowienia *Module, QWidget *owner = nullptr);
    ~TFDBCZamowienia() override;

    TDZamowienia *Module() const { return m_module; }

    QComboBox *CBView;
    QListWidget *LBView;
    TFRDP *FFRDPZamowienia1;
    TFGridList *FGLDPPozycje, *FGLDPOpNgForZmPo;
    QAction *ActionRealizujZm, *ActionRealizujPrzezMM, *ActionShowPozycje, *ActionShowOpNgForZmPo,
        *ActionZamknijZamowienia, *ActionZamknijDlaZaznaczonych, *ActionZamknijOferty, *ActionZamknijZamowienieIdn,
        *ActionShowUwagi, *ActionUnlockRecord, *ActionTymczasoweNaNormalne, *ActionShowLOGFrokKey,
        *ActionSetStatus, *ActionSetStatusForChecked, *ActionRealizujZmPermanentne,
        *ActionZerujMagazynPrzychodowy, *ActionPrzejdzDoKontrah, *ActionDepozyt,
        *ActionKoszeWydaniaZwroty, *ActionKoszeBO;
    // The copy commands (F_DBCZamowieniaCopy.cpp).
    QAction *ActionKopiowanieZM, *ActionKlonujDoRodzaju, *ActionKlonujZMOOjakoZMZP, *ActionKlonujZMOOjakoZMDD,
        *ActionKlonujZMOOjakoZMIM, *ActionKlonujZMOF, *ActionKlonujZSelekcja, *ActionPrzepnijPozycje,
        *ActionKreujZamZOferty, *ActionZmienOferteNaZamDD;
    // The collective document of a day's orders (MMZbiorcza.h) and the
    // simple correction of the current order's texts (E_ZmngSimpleEditDlg.h).
    QAction *ActionMMZbiorcza, *ActionKorektaUproszczona, *ActionSprawdzRealizowalnosc;
    // The tranches wizard for the current order's customer (E_Zm_Transze_Wizard.h).
    QAction *ActionZm_Transze;
    // The production order's preview for the current order
    // (E_PlanToZlecenieWizard.h); the production order is not made yet.
    QAction *ActionBudujZlecenieProd;
    static inline const QString ProdOrderMissingMessage = QStringLiteral(
        "Przygotowano pozycji zlecenia produkcyjnego: %1 (termin realizacji %2).\nZapisywanie zleceń produkcyjnych nie "
        "jest jeszcze dostępne w tej wersji programu: zlecenie nie zostało utworzone.");
    // The partial realisation of the current order (RealizujZamowienie.h).
    QAction *ActionRealizujaCzesciowaPozycjiZamowienia;
    // The collective realisation and the collective edit of order lines
    // (RealizujZamowienie.h).
    QAction *ActionRealizacjaZbiorczaZM, *ActionEdycjaZbiorczaZM;
    // The pending documents of the checked customers' orders (E_CreateDokOczekZamDlg.h).
    QAction *ActionCreateDokOczekZam;
    // The dispatcher's planning wizards (F_DBCZamowieniaPlanning.cpp, menu
    // "Dane/Dyspozytor").
    QAction *ActionDyspozytorPlanowanie, *ActionDyspozytorZalegliPlanowanie, *ActionDyspozytorPrzeterminowani,
        *ActionDyspozytorWyjazdy;

    // The view of both selectors and the list.
    void ChangeView(int Index);
    // The current order's realisation: the order's checks, its rows for the
    // kind's side, their check; then the document is issued (IssueDocument).
    void RealiseCurrent();
    // The current order through a warehouse transfer: checks, the rows'
    // review window, their check; then the transfer (IssueTransfer).
    void RealiseCurrentThroughTransfer();
    // Closing the current order (asked first), the checked orders, the
    // checked open offers; each through the server.
    void CloseCurrent();
    void CloseChecked();
    void CloseCheckedOffers();
    // The status of the current order, or of the checked ones other than
    // the status chosen ("Zmień status dokumentu"), set by the server.
    void SetStatus(bool Checked);
    // The standing orders to realise: under "ZM_REALIZUJ_ZM_PERMANENTNE",
    // the completion dates asked (a month back to today), the orders of
    // the range chosen ("Pozycje zamówień do realizacji"), each checked one
    // realised by RealiseStanding.
    void RealisePermanent();
    // "Stwórz depozyt": the realised order copied by the server into the
    // off-balance warehouse chosen, due on the day asked.
    void CreateDeposit();
    // The returnable baskets' documents of the current order's day,
    // tranche, representative and counterparty (issue and return), or the
    // counterparty's opening balance of baskets: opened when stored.
    void OpenBasketDocuments(bool OpeningBalance);
    // The chosen standing orders realised on the server
    // (RealizujPermanentne); true when any document was made.
    static std::function<bool(const QList<TStandingOrder> &Orders)> &RealiseStanding();
    // A temporary order made normal in the dispatch warehouse the user
    // chooses ("Wybierz magazyn wysyłkowy", the current one first).
    void ConvertTemporaryToNormal();
    // The footer's sums of the list (the module's, read from the server).
    void UpdateFooter();
    // Reads the current order's positions and the current position's documents.
    void RefreshDetails() override;

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    void Activated() override;
    void ShellChanged() override;
    void LoadSettings() override;
    void SaveSettings() override;

    // Issuing the document that realises the order from its checked rows
    // (side as the rows) on the trade documents' edit copy (replaceable for
    // tests). True when issued.
    static std::function<bool(const QString &OrderGUID, int Side)> &IssueDocument();
    // The transfer and its document from the reviewed pack list (not
    // owned); CarryNotes when the review's notes go into their remarks.
    static std::function<bool(const QString &OrderGUID, TDataSet *PackList, bool CarryNotes)> &IssueTransfer();
    // The partial realisation of the order (replaceable for tests). True
    // when its document was saved.
    static std::function<bool(const QString &OrderGUID)> &IssuePartial();

    // The register's print entries (F_DBCZamowieniaPrints.cpp): the place's
    // prints of sys_menu chosen in the print menu and printed for the
    // current order; the transfer forms of the checked orders.
    static inline const QString PlaceGUID = QStringLiteral("{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3000}");
    static constexpr int PlacePrintsReport = 3001;
    static constexpr int TransfersReport = 3010;
    // The order's own printouts through the orders' presenter.
    static constexpr int OrderDocumentReport = 3100;
    static constexpr int OrderSerialReport = 3122;
    static constexpr int OrderFaxReport = 3103;
    static constexpr int OrderPackagesReport = 3200;
    static constexpr int OrderProformaReport = 3112;
    static constexpr int OrderPrintReport = 3114;
    static constexpr int OrderScenarioSerialReport = 3270;
    void InitChild() override;
    void ExecuteReportById(int id, int kind, const Variant &params) override;
    // The print menu of the place's sys_menu rows, the chosen entry's
    // scenario printed for the current order; false on no entry or a cancel.
    bool PrintFromPlaceMenu(int kind);
    // The transfer forms of the checked orders for the months asked, handed
    // to the forms-printing program; false when nothing was written.
    bool PrintOrderTransfers();
    // The current order printed, previewed or mailed (kind) by the scenario;
    // an offer's "Dokument" only with "Drukuj ZM w FR3"; the packages list
    // sets status 32 once printed. False when nothing went out.
    bool PrintOrder(int id, const QString &Scenario, int kind);
    // The checked orders, each its own request of the order's printout.
    bool PrintCheckedOrders(int kind);
    // The exports of the current order: the server's text of it, and the
    // goods and whole quantities for the Pardex ordering system.
    bool ExportToTextFile();
    bool ExportPardex();
    QAction *ActionExportToTxtFile = nullptr, *ActionEksportPardex = nullptr;

private:
    void buildPanels();
    void buildCopyCommands();
    void buildPlanningCommands();
    void buildPrintCommands();
    bool prepareOrderMail(const TOrderPrints::THeader &Header);
    bool writeTextFile(const QString &FileName, const QString &Text);
    // A warehouse asked (the order's first); 0 on cancel.
    int chooseWarehouse(const QString &Caption);
    [[nodiscard]] QString currentGuid() const;
    [[nodiscard]] QStringList checkedGuids();
    void refreshChanged(const QString &Locate = QString());
    void updateActions();
    // The edit road of an order: the editor window, then the list refreshed.
    bool runEditor(const QString &Guid, int Kind);

    TDZamowienia *m_module;
    TSlideCollection *m_slides = nullptr;
    TFLP_Filters *m_pageWidoki = nullptr;
    TFLP_Default *m_pageZadania = nullptr;
    QTimer *m_idle = nullptr;
    bool m_viewChanging = false;
    QString m_positionsOf;
    int m_documentsOf = -1;
};

// The window of place 3000 over the run's orders module (nullptr without it).
TFormMerge *MakeOrdersRegister(QWidget *Owner);
// Registers the window of place 3000 with the main window's dispatcher.
void RegisterOrdersRegisterWindows();
