#pragma once
// TShlPo: the shell over the positions of one document (oppo) or order. It
// is its header controller's first detail shell: it copies the header key
// into every position (the link field, GUIDNg for documents), gives new
// positions their defaults from the header, completes positions before they
// are posted (the header's category columns other than -1, a returnable
// packaging without price), sets the display precision of prices and
// answers the positions warnings (TShlOperacje::CheckPozycjeWarnings).

#include "trade/documents/ShlOperacje.h"

#include <QPointer>

#include <functional>

class TINgPoCOM;
class TField;
class TShellVatTable;

class TShlPo : public TShlOperacje {
    Q_OBJECT
public:
    explicit TShlPo(TComponent *owner = nullptr);

    // The VAT id of new positions (23 % unless the application sets another).
    static int &DefaultIdnVat();

    TINgPoCOM *Master() const { return m_master; }
    bool HasMaster() const { return m_master != nullptr; }
    // Makes the controller the parent shell; the shell becomes its positions shell.
    void SetMaster(TINgPoCOM *Controller);
    bool InitGuard = false;   // true while InitNewRecord fills a new position

    virtual bool IsPozycjeOK() { return true; }
    // The header key into the current position; positions of an invoice
    // issued for warehouse documents keep the link they have.
    virtual void LinkMaster();
    void CopyKatColsFromHeader(bool Enabled);
    // The symbol and name of the position's goods by its symbol type and the
    // header's payer (change handler of the symbol type).
    void RefreshTowarSymbol(TField *Field);
    static bool IsZeroSumBrt(TPersistentDataSetShell *Shell);
    // The display precision of the position's prices: the header currency's.
    void SetPricePrecision();

    // The document's VAT table (not owned), told of every posted and deleted
    // position and of every reopening, so it keeps its sums in step.
    QPointer<TShellVatTable> VatTable;

    void InitNewRecord() override;
    void CompleteRecord() override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetBeforePost(TDataSet *dataSet) override;
    void DataSetAfterPost(TDataSet *dataSet) override;
    void DataSetBeforeDelete(TDataSet *dataSet) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
    void DataSetAfterClose(TDataSet *dataSet) override;
    void OpenData() override;
    void CreateShellFields() override;
    void DoAfterRecordAction() override;

private:
    TINgPoCOM *m_master = nullptr;
};
