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
//
// Where the positions are kept in the edit tables (UseNewOppoTables for the
// document's correction flag and kind type), the shell reads them from this
// session's edit copy (oppo_e, linked by IdnOper_e): each record action makes
// the copy on the server ('before.handle') unless the session holds it, the
// save writes the rows into the copy and moves them into oppo in its
// transaction, and the copy is dropped when the document is closed. A copy
// held by another station opens the document read-only from oppo.

#include "trade/documents/ShlPo.h"
#include "trade/documents/SubOperPozycje.h"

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

    // Whether the current document's positions are read from the edit copy.
    bool EditTables() const { return m_editTables; }
    // After a committed save: the copy is made again from the saved document
    // (its numbers, order and keys) and the positions are read from it.
    void AfterDocumentSaved();
    // Drops this session's edit copy of the document (the document is closed).
    void ReleaseEditCopy();

    bool NeedsCompletion() override;
    void CompleteRecord() override;
    void InitNewRecord() override;
    void BeforeServerLookup(TField *field, TSetFieldsFromServer *def, bool &proceed, TDataSet *&lookup) override;
    void AfterServerLookup(TField *field, TDataSet *lookup, TDataSet *target) override;
    void DoBeforeRecordAction() override;
    void DoAfterRecordAction() override;
    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;
    void LinkMaster() override;
    // An invoice for warehouse documents read from oppo holds its own
    // positions and those of the warehouse documents it takes over (their
    // idnwz_guid names it); any other document its own.
    void GetMasterCondition(QString &condition) override;
    // The default statement of the positions without the document's
    // condition, with the given one: the rows of another document that an
    // invoice takes over are added by it.
    QString PositionsSQL(const QString &Condition) const;
    // The current position is another document's (a warehouse document's
    // that the invoice takes over): it is shown and linked, never completed
    // from the invoice's header.
    bool IsOtherDocumentsPosition();

private:
    void completeKind(TDataSet *Po, TDataSet *Ng, int HeaderKind);
    // 'before.handle' of the document: the session's copy; false with the
    // server's reason when another station's copy stands in the way.
    bool takeEditCopy(const QString &Guid, QString &Refusal);
    bool m_editTables = false;
    bool m_editTablesRefused = false;
    QString m_copyGuid;   // the document whose copy this session holds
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
