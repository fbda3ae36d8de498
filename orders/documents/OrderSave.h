#pragma once
// The context of an order's save (TINgPoCOMZamowienia) and the order kind's
// steps over it (defined in OrderSave.cpp). A kind close to the order copies
// TINgPoCOMZamowienia::OrderKind().Steps, changes steps by name and gives the
// list to its controller with SetSaveSteps.

#include "orders/documents/INgPoCOMZamowienia.h"

#include "trade/documents/DocumentKind.h"

struct TINgPoCOMZamowienia::TSave {
    explicit TSave(TINgPoCOMZamowienia &controller, int maxErrors = -1) : C(controller), MaxErrors(maxErrors) {}

    TINgPoCOMZamowienia &C;
    int MaxErrors;
    TDataSet *Header = nullptr;
    int Kind = 0;
    QString Guid;
    // A check that lets the later checks speak still refuses the save.
    bool Refused = false;
    QStringList Errors;   // the list of "Znaleziono następujące błędy:"
    // The number the server gave (empty when the order had one).
    QString Number;

    // Checks
    static TStepResult orderRead(TSave &s);
    static TStepResult dueDate(TSave &s);
    // Preparation
    static TStepResult closingDate(TSave &s);
    static TStepResult totals(TSave &s);
    // Writes
    static TStepResult header(TSave &s);
    static TStepResult positions(TSave &s);
    static TStepResult number(TSave &s);
    static TStepResult serverAfterApply(TSave &s);
    // AfterCommit
    static TStepResult orderReadAgain(TSave &s);
};
