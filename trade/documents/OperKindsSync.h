#pragma once
// The synchronisation of the built-in kinds table (OperKinds) with the
// server's table operdoc, run once when the trade module starts (and by the
// operation-kinds data module): for every kind the table holds as valid, the
// user's columns of its operdoc row replace the built-in ones; a kind without
// a row gets one, with both masks "%NNNNNN/%YYYY".
//
// The two callers differ a little, and the form says which one runs:
//  - skfDataModule: a leading label in square brackets is stripped from both
//    masks, KPR is not carried, a new row gets DocFinPrintDupl and
//    DocMagPrintDupl 1, and a row the server refuses is logged and skipped;
//  - skfTradeModule: KPR is carried both ways, a new row gets Wspolna 0, and
//    an error reading operdoc or adding a row raises.
// Values reach the server as bound parameters.

#include <QString>

class IConnectSupport;

enum TKindsSyncForm { skfDataModule, skfTradeModule };

// Runs the synchronisation on the work connection; the number of rows added.
int SyncOperKinds(IConnectSupport *Work, TKindsSyncForm Form);
// A mask without its leading "[label]": a text that begins with "[" loses
// everything up to and including the first "]"; any other text stays whole.
QString StripMaskLabel(const QString &Mask);
