#pragma once
// TINgPoCOMSprzed: the controller of sales, purchase and warehouse documents
// (header opng, positions oppo). Over the documents controller it adds the
// rules that turn a request of a given mode (a correction, a return, an
// invoice for a WZ, a realised order, a document taken over) into new-
// document parameters and a filled header, the stock check before a save,
// and the classic save of a document.
//
// The save (ApplyChanges) runs in two phases:
//  - the checks, with every question and dialog, before anything is held:
//    zero prices, typed duplicate numbers, the closing date, the deposits,
//    the split-payment warning, the positions completed and the stock
//    shortage check with its dialogs (TDOperDelta::CheckDocument without
//    saving);
//  - the writes, in one transaction of the work connection: the registry
//    office's register number, the positions with the stock rows and order
//    lines (TDOperDelta::WriteBack), the header, the VAT table on the
//    server, the positions' order, the header again, the server's
//    after-apply procedures (which give the positions the header's dates,
//    kind, counterparty and categories) and, last before the commit, the
//    automatic numbers (drawn from the server's counters, which hold a
//    series for other stations from the draw to the commit). The
//    first failure ends the save: the transaction is rolled back (no header,
//    position, stock change or number stays), the header and positions
//    datasets return to what the user had entered, and the failure is shown
//    once the transaction has ended (FailureText tells it).
// Messages are shown through the screen service; questions are asked only
// in the first phase. The save is the kind's ordered steps, all of them in
// SalesSave.cpp over the context of SalesSave.h (TSave). Call AfterConstruction after the constructor.

#include "trade/documents/DocumentKind.h"
#include "trade/documents/INgPoCOMDokumenty.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class IRequestOBJ;
class TShellVatTable;
class TTransactionGuard;
class TReconnectSuspended;
class TClientDataSet;

class TINgPoCOMSprzed : public TINgPoCOMDokumenty {
    Q_OBJECT
public:
    // The request modes of a new document.
    enum TRequestMode : int {
        rmKorekta = 2,           // correction of the source header
        rmFvZWz = 3,             // sales invoice (kind 1) for a WZ
        rmParagonZWz = 4,        // receipt (kind 0) for a WZ
        rmExportZWz = 5,         // export invoice (kind 50) for a WZ
        rmWdtZWz = 6,            // intra-EU delivery (kind 80) for a WZ
        rmRW = 7,                // new internal issue (kind 11)
        rmRealizacja = 8,        // realisation of an order
        rmPW = 9,                // new internal receipt (kind 13)
        rmPrzejecie = 16,        // taken over from another controller
        rmWZ = 17,               // new WZ (kind 10)
        rmZwrot = 18,            // return: correction numbered "ZWROT"
        rmKorektaZNumerem = 19,  // correction keeping the source's number
    };

    // The texts of the save and of the preparation.
    static inline const QString NoKontrahentText = QStringLiteral("Kontrahent lub płatnik nie został wybrany");
    static inline const QString NoWzorDekrText = QStringLiteral("Brak wzoru dekretacji");
    static inline const QString NoNrDokFinText = QStringLiteral("Brak numeru dokumentu finansowego");
    static inline const QString SplitPaymentText =
        QStringLiteral("Uwaga wystawiasz dokument o wartości równej/wyższej niż 15 000 zł bez ustawionego znacznika "
                       "split payment.");
    static inline const QString NoPositionsText =
        QStringLiteral("Nie można zapisywać dokumentu sprzedaży nie posiadającego pozycji!");
    static inline const QString RegisterDuplicateText =
        QStringLiteral("Zdublowany numer w polu \"Lp. w książce podawczej\".\rProszę poprawić.");
    static inline const QString ZlecenieText = QStringLiteral("Należy wypełnić pole \"Zlecenie\" !");
    static inline const QString NumberExistsText = QStringLiteral("Dokument %1 o numerze \"%2\" już istnieje");
    static inline const QString NumberExistsAskText =
        QStringLiteral("Dokument %1 o numerze \"%2\" już istnieje. Czy na pewno zapisać dokument ?");
    static inline const QString MagNumberExistsAskText =
        QStringLiteral("Dokument magazynowy o numerze \"%1\" już istnieje. Czy napewno zapisać dokument ?");
    static inline const QString DuplicateAcceptedLogText =
        QStringLiteral("Zapisanie dokumentu ze zdublowanym numerem (po akceptacji użytkownika)");
    static inline const QString NoCorrectionText =
        QStringLiteral("Ten dokument nie może być korygowany\rżadnym innym dokumentem!");
    static inline const QString NotWzText =
        QStringLiteral("Ten dokument nie może być połączony z WZ\rżadnym innym dokumentem!");
    static inline const QString NoWarehousesText = QStringLiteral("Magazyny nie zostały zdeklarowane!");
    static inline const QString KaucjeQuestion =
        QStringLiteral("Czy automatycznie przypisać kaucje do towarów w zestawie sprzedaży?");
    static inline const QString SaveFailedText =
        QStringLiteral("Dokument nie został zapisany. Żadna jego zmiana nie trafiła do bazy danych.\r%1");
    // Split payment applies from this gross value (money × 10 000).
    static constexpr qint64 SplitPaymentThreshold = 150000000;

    // Set by the owning data module from "Akceptuj ceny zerowe dok.zakupu"
    // and "Akceptuj ceny zerowe dok.sprzed" (OPNGINFOPATH\Ceny_i_Rabaty).
    static bool &AcceptZeroPricesPurchase();
    static bool &AcceptZeroPricesSales();

    explicit TINgPoCOMSprzed(TComponent *owner = nullptr);
    ~TINgPoCOMSprzed() override;

    TClientDataSet *DeliveryDiffPoDataSet = nullptr;   // not owned
    int KorektyPozycjiCount = -1;
    int RokKorekty = 0;
    bool PrepareFlag = true;
    TDataSet *VatTableDataSet = nullptr;   // not owned
    // The request guard of the place whose action runs (not owned): when
    // set, it prepares a new document before the insert and finishes the
    // new or edited document after it, instead of the controller's own
    // PrepareNewDocument and PrepareEditDocument.
    IRequestOBJ *Request = nullptr;
    // Wizards creating documents in a batch: nothing is asked.
    bool Unattended = false;
    // After a save's commit and its steps after the commit (the document is
    // on the server, numbered and read back): its follow-ups (printing).
    std::function<void(TINgPoCOMSprzed *)> OnSaveCommitted;
    // The next save of a new sale asks the server for its cash receipt (KP),
    // made in the save's transaction when the sale gets its number; cleared
    // by the save.
    bool CashReceiptAtSave = false;
    // Whether the last save may close the editor (the save was applied).
    bool MayClose = false;
    // The failure that ended the last save's writes (empty when none).
    QString FailureText;
    // The VAT table shell of the document (owned by the controller).
    TShellVatTable *VatTable() const { return m_vatTable; }

    // ---- the save's checks and numbers
    // False when the document must carry a counterparty and a payer
    // (rozrachunek 1 or more, kinds 10 and 12) and one of them is missing.
    bool HasRequiredKontrahent();
    // The financial number's duplicate check by the kind's group and the
    // setting "Ostrzeganie o powtorzeniu numeru dokfin".
    bool CheckNrDokFinUnique();
    // Undeleted documents of the kind issued in the year with the number
    // (blanks ignored), the document itself left out; true for an empty
    // number, "LOCKED" or an unreadable count. The number is bound.
    bool CheckNumberUniqueInYear(const QString &Table, const QString &Field, int Year, const QString &GUID, int Kind,
                                 const QString &Number);
    // The same among one counterparty's documents; a duplicate is asked about.
    bool CheckNumberUniqueForKontrahent(const QString &Table, const QString &Field, const QString &KontrGUID,
                                        int Year, const QString &GUID, int Kind, const QString &Number);
    // The warehouse number compared exactly, any year; a duplicate is asked about.
    bool CheckNrDokMagUnique(const QString &Table, const QString &Field, const QString &GUID, int Kind,
                             const QString &Number);
    // Deposit positions for the goods that carry a deposit (kind group 0 and
    // kind 10, not corrections); asked before the save's writes.
    void AssignKaucje();
    // The WZ positions attached to the invoice are released.
    void ReleaseWzPozycje(const QString &InvoiceGUID);
    // An invoice whose positions were corrected (KorektyPozycjiCount).
    bool HasKorekty();
    // The VAT table counted again from the positions into the header: from
    // the sums the table keeps in step with the posted positions, or with
    // Full (the save) from every position read again.
    void RecalcVatTable(bool Full = false);

    // ---- header services for the editor (SalesHeaderServices.cpp)
    // The correction rows (j_ is, b_ was) of a correction edited in the
    // correction table (not owned; set by the data module).
    TDataSet *CorrPozycjeDataSet = nullptr;
    // The header's Netto, Vat, Brutto, nettowal and BruttoWal (when the
    // header has it), summed in fixed point with four decimals: from the VAT
    // table's rows (FromVatTable; nothing without VatTableDataSet; its rows
    // give no currency gross, so BruttoWal is 0), from the correction rows as
    // is minus was (a correction of kind type 1 with the correction table in
    // use and CorrPozycjeDataSet open), else from the positions. The
    // current row of the summed dataset stays.
    void RecalcNgTotals(bool FromVatTable);
    // Offers a date to the header's data_vat after a document date changed:
    // nothing for a kind without VAT; sales (group 0): a correction's
    // korekta_data_potw, any other document's datawplywu (asked for kinds 50
    // and 80), or datasprzed without asking with "DataVAT_inicjuj_z_datasprzed";
    // other groups datawplywu, asked for purchases (groups 1, 4) with
    // "PytacOPrzepisanieDatyWplywuDoDatyVAT" (default on) and for kinds 5,
    // 24, 62, 81. Nothing with "NiePrzepisujDatyWplywuDoDatyVAT" or when
    // data_vat holds the date already; a No to DataVatQuestion leaves it
    // and asks the editor to put the focus on the VAT date
    // (SetFocusDataVatCommand through EditorCommand; the VAT frame
    // of the document window answers it).
    void SyncDataVat();
    static inline const QString DataVatQuestion =
        QStringLiteral("Czy przepisać wartość \"%1\" do pola <Data rozliczeń VAT>?");
    // The header's PlatneDo and KursDnia captions (in edit or insert only):
    // "płatne do <day> <month in the genitive> <year>" (an export kind the
    // date alone) and "Kurs <currency> z dnia <rate date>: <rate>".
    static void FillPaymentLabels(TDataSet *Header);
    void UpdatePaymentLabels(TDataSet *Header);
    // The two captions' texts of the header's current record, in any state
    // (the document window shows them beside the payment date and the
    // rate); the first is empty without a payment date.
    static QString PaymentDueCaption(TDataSet *Header);
    static QString ExchangeRateCaption(TDataSet *Header);
    // The document's weight from the server: the positions pointing to an
    // invoice issued for WZ documents (fvrudowz 1, by idnoperfin), else the
    // document's own positions; 0 when the header has no Waga field. An
    // empty Key takes the controller's current key.
    double GetPozycjeWaga(TDataSet *Header, const QString &Key);
    // The issuing (Issuing) or receiving warehouse of the whole document:
    // the user picks it (ChooseWarehouse) when the header names one; the
    // header and every position then take it. Failures are logged.
    void ChangeMagazyn(bool Issuing);
    // The warehouse choice of ChangeMagazyn ("Wybierz magazyn "): the
    // warehouse chosen into Warehouse, false when cancelled. By default the
    // list of Magazyny through the dialogs service.
    static std::function<bool(int &Warehouse)> &ChooseWarehouse();

    // ---- overrides
    void NewKeyValue(Variant &value) override;
    bool CheckMagazynyAsk(bool Ask);
    void CheckMagazyny() override { CheckMagazynyAsk(true); }
    QString GetPozycjeFieldList() override;
    TDataSet *GetPoDataSet() const override;
    void AfterApplyRecord() override;
    bool CheckStock() override;
    void ApplyRodzajSettings() override;
    void PrepareNewDocument() override;
    void PrepareEditDocument() override;
    int ApplyChanges(int maxErrors) override;
    bool CanApplyChanges() override;
    int ApplyRecord(int maxErrors) override;
    void CancelRecord() override;
    void DoBeforeRecordAction() override;
    void DoAfterRecordAction() override;

protected:
    std::unique_ptr<TSubOper_Operacje> CreateSubPozycje() override;
    std::unique_ptr<TSubOper_VAT_> CreateSubVAT() override;

public:
    // The save's context (trade/sales/SalesSave.h) and the sales kind: its
    // description and ordered steps. A kind close to the sale copies
    // SalesKind().Steps, changes steps by name and gives the list to its
    // controller with SetSaveSteps; it does not subclass the controller.
    struct TSave;
    static const TDocumentKind<TSave> &SalesKind();
    void SetSaveSteps(TSaveSteps<TSave> Steps);
    // The steps this controller's saves run: the kind's set, else the sales kind's.
    [[nodiscard]] const TSaveSteps<TSave> &SaveSteps() const;

private:
    // The closing-date check of the save by the kind's group.
    void checkClosingDate();
    // The stock check without saving, its dialogs and corrections; false
    // when the save must stop.
    bool checkStockBeforeSave();
    // Draws an automatic number into the field; a number the server already
    // holds (a typed one) is skipped for the next of the series.
    void drawNumber(const QString &Field, int NumberingKind, bool Internal, const QString &Surname,
                    const QString &VatSymbol);
    // The header's write; a refused row gives its reason as the failure.
    int writeHeader(int maxErrors);
    // A failure of the writes: remembered, the save stops.
    int fail(const QString &Text);
    // Whether a saved position may realise an order line (GUIDzm), so the
    // orders are looked up after the save.
    bool realisesOrders();
    // After a committed save: the header and the positions read again as
    // the server left them (numbers, sums, what its after-apply work wrote),
    // so that a window kept open saves the same document again over what
    // its rows hold. The document is saved whatever happens here.
    void rereadSavedDocument();
    void snapshotDataSets();
    void restoreDataSets();
    TDataSet *sourceHeader() const;

    TShellVatTable *m_vatTable = nullptr;
    std::unique_ptr<TTransactionGuard> m_transaction;
    std::shared_ptr<TSave> m_save;   // the running save's context, from ApplyRecord to its end
    std::shared_ptr<const TSaveSteps<TSave>> m_steps;   // a kind's own steps (SetSaveSteps)
    std::unique_ptr<TReconnectSuspended> m_noReconnect;
    bool m_stockChecked = false;
    QStringList m_realisedOrders;   // the orders the saved document realises
    bool m_writing = false;
    // While ApplyChanges runs: the kind's template and proof kind as operdoc
    // gave them (ApplyRodzajSettings), asked once for the save.
    bool m_saving = false;
    std::optional<std::pair<int, Variant>> m_kindRow;
    QHash<int, QString> m_warehouseSymbols;   // by IdnMagazynu, for the save's numbers
    struct TSnapshot;
    std::unique_ptr<TSnapshot> m_snapshot;
};
