#pragma once
// The context of a save of TINgPoCOMSprzed and the sales kind's steps over it
// (defined in SalesSave.cpp): what the steps of one run share, the
// controller and what the first steps found for the later ones. A kind close
// to the sale copies TINgPoCOMSprzed::SalesKind().Steps, replaces, inserts or
// removes steps by name (its own steps read this context and call the
// controller's public members, or reuse the sales steps below) and gives the
// list to its controller with SetSaveSteps.

#include "trade/sales/INgPoCOMSprzed.h"

#include "trade/documents/DocumentKind.h"

#include <QString>

class TDataSet;
class TShlPo;

struct TINgPoCOMSprzed::TSave {
    explicit TSave(TINgPoCOMSprzed &controller, int maxErrors = -1) : C(controller), MaxErrors(maxErrors) {}

    TINgPoCOMSprzed &C;
    int MaxErrors;
    TDataSet *Header = nullptr;
    int Kind = 0;
    int Group = -1;
    bool Interactive = false;
    // A check that lets the later checks speak still refuses the save.
    bool Refused = false;
    QString Surname;   // the user's, for the number masks
    TShlPo *PoShell = nullptr;
    TDataSet *Po = nullptr;
    bool WithPositions = false;
    bool EditTables = false;   // the positions are kept in the server's edit copy
    // Settings the writes follow, read before the transaction: a setting
    // read for the first time stores its default, which must not wait in it.
    bool NoNumbersForDrafts = false;
    bool UniqueRegisterNumber = false;
    bool GtuFromPositions = false;
    QString Guid;
    QString VatSymbol;
    // The header's VAT count is left to the server's after-apply call, which
    // writes the header once (the step vat).
    bool VatInAfterApply = false;
    // The header's GTU codes from its positions' goods are counted by that
    // call too (the step jpkGtu).
    bool GtuInAfterApply = false;

    static const TDocumentKind<TSave> &SalesKind();

    // Checks
    static TStepResult documentRead(TSave &s);
    static TStepResult zeroPrices(TSave &s);
    static TStepResult spreadCosts(TSave &s);
    static TStepResult typedNumbers(TSave &s);
    static TStepResult productionOrder(TSave &s);
    static TStepResult closingDate(TSave &s);
    // Preparation
    static TStepResult documentPosted(TSave &s);
    static TStepResult requiredFields(TSave &s);
    static TStepResult positionsCompleted(TSave &s);
    static TStepResult splitPayment(TSave &s);
    static TStepResult positionsPresent(TSave &s);
    static TStepResult stockCheck(TSave &s);
    static TStepResult writeSettings(TSave &s);
    // Writes
    static TStepResult registerNumber(TSave &s);
    static TStepResult warehouseDocumentsHeld(TSave &s);
    static TStepResult positions(TSave &s);
    static TStepResult editCopyPositions(TSave &s);
    static TStepResult headerAmounts(TSave &s);
    static TStepResult header(TSave &s);
    static TStepResult warehouseDocumentsLinked(TSave &s);
    static TStepResult vat(TSave &s);
    static TStepResult settlementSummary(TSave &s);
    static TStepResult positionsOrder(TSave &s);
    static TStepResult jpkGtu(TSave &s);
    static TStepResult headerAgain(TSave &s);
    static TStepResult serverAfterApply(TSave &s);
    static TStepResult realisedOrders(TSave &s);
    static TStepResult cashReceipt(TSave &s);
    // LastWrites
    static TStepResult numbers(TSave &s);
    // AfterCommit
    static TStepResult stockAfterCommit(TSave &s);
    static TStepResult ordersRefreshed(TSave &s);
    static TStepResult documentReadAgain(TSave &s);
};

