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

#include "trade/core/ShlOperacje.h"

#include "core/DateTime.h"

#include <QPointer>
#include <functional>

class TClientDataSet;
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
    void InitTymczasowa(TNgTransact &Params, int Kind);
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

protected:
    std::unique_ptr<TSubOper_Kontrah> CreateSubKontrah() override;
    std::unique_ptr<TSubOper_Towary> CreateSubTowary() override;
    // The user group of new headers: the logged user's.
    virtual QString CurrentUserGroupGUID() const;

private:
    void resetHeaderCache();
    // Read-only with the message, or (with the right) the warning once.
    bool lockedByDate(const QString &LockedMessage, const QString &WarnMessage, TDateTime Closing);
    TDataSet *m_header = nullptr;
    TDataSet *m_positions = nullptr;
    bool m_newRecordGuard = false;
};
