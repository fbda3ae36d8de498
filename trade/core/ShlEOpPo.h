#pragma once
// The positions of a sales, purchase or warehouse document under its
// controller TINgPoCOMSprzed:
//  - TShlEOpPo, the positions shell: the goods row a position takes when its
//    goods change (zelto_po_tools), the completion of a position before it
//    is posted (its kind from the header's and the sign of its quantity,
//    its warehouses straight or crossed, the header's dates and temporary
//    mark, counterparty and rate), the defaults of a new position, the
//    stock-taking quantities and the JPK GTU codes of the header;
//  - TSubOper_PozycjeSprzedaz, the positions sub-object, which refuses to
//    delete a warehouse position attached to an invoice.
// The positions reach the server through the controller's save (the stock
// check's write-back), not through this shell's own apply.

#include "trade/core/ShlPo.h"
#include "trade/core/SubOperPozycje.h"

class TINgPoCOMSprzed;

class TShlEOpPo : public TShlPo {
    Q_OBJECT
public:
    static inline const QString CompletionErrorText = QStringLiteral("Zgłasza: Shared_CdsOpPoBeforePost");
    static inline const QString SellerRemarksTitle = QStringLiteral("Uwagi dla sprzedającego");

    explicit TShlEOpPo(TComponent *owner = nullptr);

    TINgPoCOMSprzed *Controller() const;
    // The header's GTU codes from its positions' goods (setting
    // "Ustaw_jpkgtu_na_podstawie_pozycji": replaced, else the missing ones
    // appended); the header is posted.
    void SetJpkGtu();
    // The same with the setting read by the caller (the save reads it before
    // its transaction).
    void SetJpkGtu(bool ReplaceFromPositions);
    // A stock-taking position (kinds 67 and 68): the counted quantity gives
    // the difference, or the difference the counted quantity; Iloscdo the book.
    void StockTakingQuantityChanged(TField *Changed);
    // The goods row the position takes for a goods key (the lookup's statement).
    static QString GoodsLookupSQL(const QString &GoodsGUID, TDateTime SaleDate);

    bool NeedsCompletion() override;
    void CompleteRecord() override;
    void InitNewRecord() override;
    void BeforeServerLookup(TField *field, TSetFieldsFromServer *def, bool &proceed, TDataSet *&lookup) override;
    void AfterServerLookup(TField *field, TDataSet *lookup, TDataSet *target) override;
    void DoAfterRecordAction() override;

private:
    void completeKind(TDataSet *Po, TDataSet *Ng, int HeaderKind);
    bool m_stockTakingBusy = false;
};

class TSubOper_PozycjeSprzedaz : public TSubOper_Pozycje {
public:
    static inline const QString AttachedPositionText =
        QStringLiteral("Pozycji dok. mag. zafakturowanej nie można usuwać!");
    explicit TSubOper_PozycjeSprzedaz(TINgPoCOMSprzed *Controller) : m_controller(Controller) {}
    // A WZ position attached to an invoice (IdnWZ not empty) is not deleted:
    // warned, and false. Otherwise whether the controller has a positions shell.
    bool CanDeletePozycja() override;

    // The goods last looked up (the price checks of a position).
    QString TowarGUID;
    double NarzutMin = 0;
    double CenaZakupuNetto = 0;

private:
    TINgPoCOMSprzed *m_controller = nullptr;
};
