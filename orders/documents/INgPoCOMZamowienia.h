#pragma once
// TINgPoCOMZamowienia: the controller of one order (customer and supplier
// orders, offers, internal and production orders, demands): the header
// shell over zmng with the positions shell TShlEZmPo over zmpo as its first
// detail. It fills a new order from the new-document parameters, totals it,
// copies and clones orders, renews permanent ones, and saves an order as the
// order kind's steps (OrderSave.cpp, OrderKind()): the checks, the header
// and then its positions in one transaction, the number the server gives,
// the server's figures, VAT table and stock booking of the order, and the
// stored order read back. Questions and messages go through the screen
// service. Call AfterConstruction after the constructor.

#include "trade/documents/DocumentKind.h"
#include "trade/documents/INgPoCOM.h"

#include <memory>

class TShlEZmPo;
class TSubOper_PozycjeZM;

// The request modes of an order.
enum TOrderRequestMode : int { ormCopy = 16, ormFromFile = 64, ormClone = 128 };

class TINgPoCOMZamowienia : public TINgPoCOM {
    Q_OBJECT
public:
    struct TSave;
    static inline const QString NoDueDateText = QStringLiteral("Nie nadano pola: Termin realizacji");
    static inline const QString ErrorsTitle = QStringLiteral("Znaleziono następujące błędy:");
    static inline const QString CopyExistsText = QStringLiteral(
        "Zamówienie o takim identyfikatorze już istnieje.\rIstnieje możliwość, że takie zamówienie będzie realizowane "
        "powtórnie!");
    static inline const QString OfferReferenceText = QStringLiteral("Dotyczy oferty nr:");

    explicit TINgPoCOMZamowienia(TComponent *owner = nullptr);
    ~TINgPoCOMZamowienia() override;

    // ---- the order kinds' rules
    // The kind a copy or a clone of an order of the kind becomes: 28 for 28
    // and 74, its own for 27, 52, 87, 91 and 108, 73 for any other.
    static int CopyTargetKind(int SourceKind);
    // The due date of a permanent order renewed: the months of its cycle
    // added, the day kept and cut to the month's length.
    static TDateTime RenewedDueDate(TDateTime Due, int CycleMonths);
    // The header's warehouse of a new order from the parameters (issuing for
    // 27, 52, 73, 87, 91, 108; receiving for 28 and 74; -1 unchanged).
    static int NewOrderWarehouse(int Kind, const TNgTransact &Params);

    // ---- the save (the order kind's description and steps)
    static const TDocumentKind<TSave> &OrderKind();
    // A kind of its own gives its steps here (nullptr: OrderKind()'s).
    void SetSaveSteps(std::shared_ptr<const TSaveSteps<TSave>> Steps) { m_steps = std::move(Steps); }
    const TSaveSteps<TSave> &SaveSteps() const;
    // Why the last save failed (empty after a save that went through).
    QString FailureText;
    // A clone that keeps its source's number: the source order and the
    // number's prefix, given to the server's number at the save.
    QString NumberSourceGuid, NumberPrefix;

    // ---- own operations
    // The weight of the order's current positions (the controller's key
    // without a GUID); 0 when the dataset given has no field Waga.
    double GetOrderWeight(const QString &Guid, TDataSet *DataSet);
    // The header's due date into every position (with the setting
    // "Przepisywac_Terminrealizacji_Z_Naglowka_Pytanie").
    void CopyTerminToPozycje();
    // Every position posted again (their recalculation runs).
    void RepostPozycje();
    // A permanent order's due date moved by its cycle (asked with Ask), the
    // VAT rates of the positions checked for it, the order saved. Whether
    // it was saved.
    bool RenewPermanentOrder(bool Ask);
    // A clone of the source order (see the implementation); Key receives
    // the new order's GUID (empty when it was not saved). Kind -1: the same
    // kind, or with OfferConversion an offer.
    bool CloneOrder(TDataSet *SourceHeader, TDataSet *SourcePositions, const QString &KontrGuid, int Kind,
                    bool OfferConversion, const QString &Guid, QString &Key, TDateTime DueDate, double NewKurs,
                    int NewWaluta, bool FromNextOrderQuantity);
    // The copy of another controller's order (mode 16, the source's GUID
    // kept); 0 when such an order exists already or the copy was not saved.
    int CreateFromOther(int Kind, TINgPoCOM *Other);
    // The VAT rate a position of the goods takes on the date (the server's).
    static int CheckedVatRate(const QString &Goods, TDateTime Date, int Current);
    // The setting that copies the header's due date into the positions.
    bool CopyTerminSetting();
    // The positions shell (TShlEZmPo) and sub-object.
    TShlEZmPo *OrderPositions() const;
    TSubOper_PozycjeZM *OrderPozycje() const;

    // ---- overrides of the controller
    void InitNewNg(TNgTransact &Params) override;
    void CalcNgTotals() override;
    void GetPozycjeCount(TDataSet *DataSet, const QString &Key, int &Count, int &Realised) override;
    QString GetPozycjeFieldList() override;
    void PrepareNewDocument() override;
    void PrepareEditDocument() override;
    void CopyPozycja(TDataSet *Source, TDataSet *Target, bool KeepGUID, bool MergeByGoods) override;
    void DeleteZeroPozycje() override;
    bool CanApplyChanges() override;
    int ApplyRecord(int maxErrors) override;
    // The logged user's own order: its idnuser is his login or empty.
    bool IsRecordOwner() override;
    // A copy (mode 16) keeps its source's GUID; else a new one.
    void NewKeyValue(Variant &value) override;

protected:
    std::unique_ptr<TSubOper_Kontrah> CreateSubKontrah() override;
    std::unique_ptr<TSubOper_Operacje> CreateSubPozycje() override;

private:
    std::shared_ptr<const TSaveSteps<TSave>> m_steps;
    TDateTime m_cloneDueDate = 0;
    bool m_cloneFromNextOrder = false;
    bool m_newGuid = false;
};

// How an orders data module wires the controller: the header dataset over
// zmng and the positions over zmpo on the connection, the positions shell
// following the controller. Nothing is owned (see BindDocumentDataSets).
class TJSQLClientDataSet;
void BindOrderDataSets(TSQLConnection *connection, TJSQLClientDataSet &header, TJSQLClientDataSet &positions,
                       TINgPoCOMZamowienia &controller, TShlEZmPo &positionsShell);
