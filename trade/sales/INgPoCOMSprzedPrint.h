#pragma once
// The print controllers: the header of one document (by PrintGUID) as the
// document controllers show it, with its calculated and label fields, for
// the printouts; they never write. A save returns -1 and changes nothing;
// no edit restriction or message applies; an action without a key opens
// the document of PrintGUID (by the documents controller's statement,
// restricted to that key).

#include "trade/documents/INgPoCOMDokumenty.h"

class TINgPoCOMPrint : public TINgPoCOMDokumenty {
    Q_OBJECT
public:
    explicit TINgPoCOMPrint(TComponent *owner = nullptr);

    // The GUID of the document to print; set before the controller opens.
    QString PrintGUID;

    int ApplyRecord(int maxErrors) override { return -1; }
    int ApplyChanges(int maxErrors) override { return -1; }
    bool CanApplyChanges() override { return false; }
    void DoAfterRecordAction() override;
    bool EditRecordChecked(int ActionCode, const Variant &Key) override;
    void CheckEditAllowed() override {}
};

// The print controller of sales, purchase and warehouse documents.
class TINgPoCOMSprzedPrint : public TINgPoCOMPrint {
    Q_OBJECT
public:
    explicit TINgPoCOMSprzedPrint(TComponent *owner = nullptr);
    // The calculated fields of the print header: the payment and rate
    // captions, then the label captions.
    void CalcPrintFields(TDataSet *Header);
};
