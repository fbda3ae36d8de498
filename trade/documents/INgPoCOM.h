#pragma once
// TINgPoCOM: the controller of one trade document (or order) being created,
// edited, checked and saved. It is the shell over the header dataset and owns
// the positions shell (TShlPo) as its first detail shell. It adds:
//  - the parameters of the next new document (TNgTransact) and the defaults
//    of a new header;
//  - the save road: the closing-date check before it, the positions then
//    the header, the server's after-save procedure (always, even after a
//    failed save) and the header's category columns copied into the stored
//    positions;
//  - the edit permission check after every record action (closing dates,
//    attached warehouse documents, status), which opens a locked document
//    read-only or, with the right "opng|EditPoCzasie", warns once;
//  - the positions' maintenance routines and the routines that start an
//    action on a document;
//  - the counterparty change, handed to the counterparty sub-object.
// Questions and messages go through the screen service, so the controller
// runs without a screen with a scripted one. Call AfterConstruction after
// the constructor.

#include "trade/documents/ShlOperacje.h"

#include "core/DateTime.h"
#include "goods/prices/PositionPrices.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class TClientDataSet;
class TPositionPricing;
class TShlPo;

// The working date of the session (today without one).
TDateTime DocumentWorkingDate();

// The parameters of the next new document; the kind choice edits a copy.
struct TNgTransact {
    int SourceMode = 0;    // 0 a plain new document
    bool AskKind = true;   // the kind is to be chosen in the kind dialog
    int Rodzaj = 0;
    int RodzajTyp = 0;
    QString WzorDekr;       // posting template
    QString RodzajDowodu;   // proof kind
    QString KontrGUID;
    int Waluta = 0;    // 0 domestic
    double Kurs = 0;   // 0 means 1.0
    int NrKasy = 0;    // cash desk or bank account
    int ZMagazynu = 0;
    int DoMagazynu = 0;
    int FvRuDoWz = 0;   // 1 issued on the basis of warehouse documents
    int Tymczasowa = 0;
    bool TakeDefaultTymczasowa = true;
    TDataSet *SourceHeader = nullptr;     // the record the new document is made from
    TDataSet *SourceDocument = nullptr;   // the document being realised or corrected
    TDateTime Data = 0;
};

class TINgPoCOM : public TCustomIngPoCom {
    Q_OBJECT
public:
    using TActionEvent = std::function<void(TINgPoCOM *, int ActionCode, const Variant &Key)>;
    using TResetEvent = std::function<void(TINgPoCOM *, int Value)>;

    // The messages of the closing-date checks ("%1" the date as yyyy-mm-dd).
    static inline const QString LockedText =
        QStringLiteral("Nie można edytować dokumentów o dacie wpływu mniejszej lub równej : %1 \rMożesz wyłącznie "
                       "przeglądać wprowadzone wcześniej dane");
    static inline const QString WarnText = QStringLiteral(
        "Uwaga! Edytujesz dokument o dacie wpływu mniejszej lub równej ustawionej dacie granicznej : %1 ");
    static inline const QString PurchaseLockedText =
        QStringLiteral("Nie można edytować dokumentów zakupowych o dacie wpływu mniejszej lub równej : %1 \rMożesz "
                       "wyłącznie przeglądać wprowadzone wcześniej dane");
    static inline const QString PurchaseWarnText =
        QStringLiteral("Uwaga! Edytujesz dokument zakupowy o dacie wpływu "
                       "mniejszej lub równej ustawionej dacie granicznej : %1 ");
    static inline const QString SalesLockedText =
        QStringLiteral("Nie można edytować dokumentów sprzedażowych o dacie wystawienia lub sprzedaży mniejszej lub "
                       "równej : %1 \rMożesz wyłącznie przeglądać wprowadzone wcześniej dane");
    static inline const QString SalesWarnText =
        QStringLiteral("Uwaga! Edytujesz dokument sprzedażowy o dacie wystawienia lub sprzedaży mniejszej lub równej "
                       "ustawionej dacie granicznej : %1 ");
    static inline const QString AttachedText = QStringLiteral(
        "UWAGA!\r\nNie można edytować dokumentów (WZ/PZ) których pozycje są już podczepione do dokumentu finansowego!");
    static inline const QString StatusText =
        QStringLiteral("UWAGA\rTen dokument ma już status uniemożliwiający edycję");
    static inline const QString NoGoodsText =
        QStringLiteral("Pozycja musi posiadać identyfikator towaru (usługi)!\rOperacja będzie anulowana");
    static inline const QString ExistsText = QStringLiteral(
        "Dokument o takim identyfikatorze już istnieje.\rIstnieje możliwość, że takie zamówienie będzie realizowane "
        "powtórnie!");
    // The right that lets a user edit documents on or before a closing date.
    static inline const QString EditAfterClosingRight = QStringLiteral("opng|EditPoCzasie");

    // Whether the status of a document lets it be edited (production orders
    // kind 73, orders group 7, other documents); the status places install
    // it. Without one every status may be edited.
    using TStatusEditable = std::function<bool(int Rodzaj, int Status)>;
    static TStatusEditable &StatusEditable();

    explicit TINgPoCOM(TComponent *owner = nullptr);
    ~TINgPoCOM() override;

    // ---- header cache and settings
    QString FromWarehouseField, ToWarehouseField;
    int FromWarehouse = 0, ToWarehouse = 0;
    QString FromWarehouseText, ToWarehouseText;
    TDataSet *WarehousesLookup = nullptr;   // IdnMagazynu and Opis (not owned)
    QString RoleCaption, MovementCaption, MovementShort;
    int KorektaIdn = -1;
    int Waluta = 0;
    double Kurs = 1.0;
    bool Niekrajowa = false;
    int TypSymbolow = 0;
    QString UgrpGUID;
    QString RodzajDowodu;
    bool RecalcGuard = false;
    bool RateChangeGuard = false;
    bool ShowSaveProgress = true;
    bool SaveProgressOwned = false;
    bool ClosingDateWarned = false;
    bool AskPriceMode = true;
    bool KeepCopiedPrices = false;
    bool AskRecalcPrices = true;
    bool Quiet = false;
    bool Background = false;
    int AutoCreation = 0;
    TNgTransact NewParams;
    TDataSet *SourcePositions = nullptr;   // positions to copy or realise (not owned)
    // The pending action's request mode and the shell that asked for it.
    int RequestMode = 0;
    QPointer<QObject> RequestSource;
    TActionEvent OnAfterAction;
    TResetEvent OnReset;

    // ---- the virtual operations
    virtual void CheckEditAllowed();
    virtual TDataSet *GetNgDataSet() const { return m_header; }
    virtual TDataSet *GetPoDataSet() const { return m_positions; }
    virtual QString GetPozycjeFieldList() { return QString(); }
    virtual void AfterApplyRecord() {}
    virtual bool PostedDocumentChanged();
    virtual void RepostAllPozycje();
    virtual void RefreshSubObjects();
    virtual bool CheckStock() { return true; }
    virtual void InitNewNg(TNgTransact &Params);
    virtual int InitNewPo();
    virtual int CompleteNg();
    virtual int CompletePo();
    virtual void CompleteAllPo(TDataSet *Positions);
    virtual void UpdateLabelInfo();
    virtual void CalcNgTotals() {}
    virtual void UpdatePozycjeCount();
    virtual void GetPozycjeCount(TDataSet *DataSet, const QString &Key, int &Count, int &Realised);
    virtual void BeforeApplyNg(TDataSet *) {}
    virtual void ApplyRodzajSettings();
    virtual void PrepareNewDocument() {}
    virtual void PrepareEditDocument() {}
    virtual void DeleteZeroPozycje();
    virtual bool KontrGUIDChange(TField *Sender, TDataSet *Header, bool WriteHeader);
    virtual bool CheckPozycjaTowar();
    virtual void PozycjaDataChanged() {}
    virtual void CopyPozycja(TDataSet *Source, TDataSet *Target, bool KeepGUID, bool MergeByGoods);
    virtual void CopyPozycje(TDataSet *Source, TDataSet *Target, bool KeepGUID, bool MergeByGoods);
    virtual bool RecordExists(const QString &Field, const QString &Table, const QString &KeyField, const QString &Value,
                              bool Warn);

    // ---- further operations
    int IsFvRuDoWz();
    void ReadHeaderState();
    int GetRodzajNg();
    QString GetNgGUID();
    int PozycjaMagazyn(TDataSet *Position);
    int NgMagazyn();
    void DeletePozycjaSilently();
    void DeleteEmptyPozycje();
    static int CountPozycjeUsluga(TDataSet *DataSet, int Value);
    static int CountUnrealisedZeroPozycje(TDataSet *DataSet);
    static void FillEmptyGUIDs(TDataSet *DataSet);
    // Prepares the parameters of a plain new document, from the source
    // browse shell's record when UseShell; whether that shell has data.
    bool PrepareNewParams(TNgTransact &Params, bool UseShell);
    void InitNewParams(TNgTransact &Params, TDataSet *DataSet);
    void SetNewParams(int Mode, QObject *Source, int SourceMode, TDataSet *SourceDocument,
                      TDataSet *SourcePositionsDataSet, bool AskKind);
    static void InitTymczasowa(TNgTransact &Params, int Kind);
    static int GetDefaultTymczasowa(int Kind);
    // Runs a record action (17 insert, 18 edit, 19 delete) on the document;
    // whether it went through (Refused tells the opposite).
    bool ExecuteAction(int ActionCode, const Variant &Key, bool InBackground);
    static bool CreateDocumentFromShell(TINgPoCOM *Controller, int Mode, QObject *Source, bool CheckLimits,
                                        bool RefuseOnLimit, bool AskPrices, int AutoCreationValue, int Temporary,
                                        bool InBackground);
    void WarehouseDescriptions(TDataSet *Lookup, int From, int To);
    void CheckPozycjaStock(TDataSet *Position);
    // The closing-date check of the save; false refuses it.
    bool BeforeApplyCheck();
    void RunAfterApplyProcedure(const QString &GUID);
    bool IsAttachedWarehouseDocument();
    void SetTypSymbolow(int Value) { TypSymbolow = Value; }
    static bool TemporaryChoiceEnabled() { return true; }
    int KlasaRabatowa();
    // The discount class of the header's counterparty, read from its card,
    // into the counterparty sub-object (a document opened for editing
    // prices its new positions by it).
    void RefreshKlasaRabatowa();

    // ---- the record-action queries of the request source
    enum class TRecordQuery { Before, After, During };
    // The edit mode of an action code (17 insert 3, 18 edit 2, 19 delete 1; 0 for another).
    static int EditModeOfAction(int ActionCode);
    // Asks the request source, when it answers IRecordActionQuery, the
    // query with the edit mode; true without such a source.
    bool QueryRequestSource(TRecordQuery Query, int EditMode);

    // ---- the price calculator (owned; made with the controller)
    // The road of the position prices: the server's (TCenyObj) or the
    // client's, chosen by PriceFlags().NewPriceFetching at every call.
    TPositionPricing &PriceCalculator() { return *m_pricing; }
    // What the price roads take of the header's counterparty: kontrrabat,
    // the discount class, kontrklasacenowa, AkwizytorGUID, kontrGUID.
    TPriceCounterparty PriceCounterparty();
    // Prices the current position (of the positions dataset when none is
    // given) after its goods changed; the position is left in edit for the
    // caller to post. Nothing for a correction, a delivery-difference kind,
    // a position without goods, or while KeepCopiedPrices holds prices
    // copied from an order. True when a price was set.
    bool PricePozycja(TDataSet *Positions = nullptr, bool KeepDiscount = false);
    // Every position again after the counterparty was set or changed. The
    // price road asks first; with AskRecalcPrices off (the setting "Czy
    // pytać o przeliczenie cen i rabatów" 0) it recomputes without asking.
    // Nothing while RecalcGuard is set or for a printed receipt.
    void RecalcPozycjePrices();

    // ---- currency, rates and VAT-rate rules (INgPoCOMCurrency.cpp)
    // The document's currency becomes NewWaluta. Rate above 0,00001 is the
    // new rate (written into the header's kurs and kurs_rozliczen), else the
    // new currency's last rate before the issue date (the header's kurs is
    // left as it is). Every position takes the new rate and its net price
    // converted by old rate / new rate, rounded to the price decimals of the
    // new currency (CenyPrecisionWalutowe for a foreign one, else
    // CenyPrecision). Both rates are read before anything changes: a rate the
    // database lacks raises ERateMissing and leaves the document as it was.
    // Nothing happens while RateChangeGuard is set or when the header or the
    // positions lack kurs.
    void ChangeCurrency(int NewWaluta, double Rate);
    // The header's kurs into every position (not while RateChangeGuard is set).
    void ApplyRateToPozycje();
    QString WalutaSymbol();
    // The change handler of a header's currency field: kurs, tabela_kursow,
    // datawaluty and kurs_rozliczen from the currency's last rate before the
    // issue date.
    void OnWalutaChange(TField *Field);
    // The settlement currency and its rate (and, with the second, the
    // document's currency and rate too).
    void SetSettlementCurrency(int NewWaluta);
    void SetCurrencyAndSettlementCurrency(int NewWaluta);
    // The change handler of a position's customs fields: WartClo :=
    // RoundTo2(stawkacla % of RoundTo2(Kurs x WartNetWal)).
    void CalcWartClo(TField *Field);
    // The VAT rate a position of this kind must carry (export kinds, 10 with
    // an export Rodzaj2, 5 in register 2028, 62, 80, 81, 6); only with the
    // setting "ZmienianaIdnVatNaZeroDlaFvWalutowych" (default on).
    void ForceVatOfPozycja(TDataSet *Position);
    // Every position at 0 % for an export document (or kind 10 with an export Rodzaj2).
    void ForceZeroVatForExport(TDataSet *Positions);
    void SetVatOfAllPozycje(TDataSet *Positions, int IdnVat);
    // The VAT ids of the rates the rules name: "Stawka 0%" and "Nie podlega opodat.".
    static int ZeroRateIdnVat();
    static int NotSubjectIdnVat();

    // ---- order positions into document positions (INgPoCOMOrders.cpp)
    // The price modes of a realisation.
    enum TOrderPriceMode : int { opmOrderPriceAndRate = 0, opmOrderPriceTodaysRate = 1, opmNewPrice = 2 };
    static inline const QString PriceModeTitle = QStringLiteral("Wybierz sposoby przepisywania cen z zamówień:");
    static const QStringList &PriceModeTexts();
    // Asks the price mode (AskPriceMode and "Pokaz_wybor_przepisywania_cen"),
    // copies the source's positions, posts the header and shows the
    // positions warnings. Any error ends the work silently (logged).
    void RealiseOrdersIntoPozycje(TDataSet *Source);
    // One document position for every source position still to be realised.
    // SourceKind tells an order (27, 28, 52, 73, 74, 91) from a document.
    // An error stops the walk (logged); what was appended stays.
    void CopyOrderPositions(int SourceKind, TDataSet *Source, bool KeepWarehouses, int PriceMode);
    static bool IsOrderSourceKind(int Kind);
    // "%w" the month's name, "%WW" the month, "%RRRR" and "%RR" the year,
    // each replaced once.
    static QString ExpandMonthPlaceholders(const QString &Text, TDateTime Date);
    static void ReplaceFirst(const QString &Placeholder, const QString &Value, QString &Text);

    // ---- overrides
    TPersistentDataSetShell *SetSkipApply(bool flag) override;
    void SetDataSets(TDataSet *Header, TDataSet *Positions) override;
    int ApplyRecord(int maxErrors) override;
    bool CanApplyChanges() override;
    int ApplyChanges(int maxErrors) override;
    void DoBeforeRecordAction() override;
    void DoAfterRecordAction() override;
    void ResetInitialState() override;
    void BeforeResetInitialState() override;
    int GetRodzaj() override;
    void CompleteRecord() override;
    void InitNewRecord() override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetBeforePost(TDataSet *dataSet) override;

    TShlPo *Positions() const;

    // A command the controller hands to the editor that shows its document
    // (set by a frame or window of that editor; nothing without one).
    // Whether it was done.
    std::function<bool(const QString &Command)> EditorCommand;
    // The editor shows the VAT settlement date and puts the focus on it.
    static inline const QString SetFocusDataVatCommand = QStringLiteral("SetFocus_DataVat");

    // The rights message: the inherited refresh, then the positions
    // sub-object reads the discount rights again.
    void UpdateRights() override;

protected:
    std::unique_ptr<TSubOper_Kontrah> CreateSubKontrah() override;
    std::unique_ptr<TSubOper_Towary> CreateSubTowary() override;
    // The user group of new headers: the logged user's.
    virtual QString CurrentUserGroupGUID() const;
    // The header's row written by the shell alone, without this controller's
    // check before and its after-apply work: a kind whose save steps do that
    // work themselves writes its header with it.
    int WriteHeaderRecord(int maxErrors) { return TCustomIngPoCom::ApplyRecord(maxErrors); }

private:
    void resetHeaderCache();
    // Read-only with the message, or (with the right) the warning once.
    bool lockedByDate(const QString &LockedMessage, const QString &WarnMessage, TDateTime Closing);
    TDataSet *m_header = nullptr;
    TDataSet *m_positions = nullptr;
    bool m_newRecordGuard = false;
    std::unique_ptr<TPositionPricing> m_pricing;
};
