#pragma once
// TDKontrahent: the data module of counterparties. The application makes it at start-up
// (ModuleClasses registers it under its name) and keeps it under "DKontrahent".
//
// It holds the branches of trade of counterparties, each dataset owned by the module with
// its shell:
//   cdsKontrahBranze   ShlKontrahBranze   the branches of one counterparty with the node's
//                                         description; key "idn", alias "B"; the footer's
//                                         ProcentS is the sum of their shares
//   cdsEKontrahBranze  ShlEKontrahBranze  the edited branches; its master is the browse shell
//   cdsTreeDictEx      ShlTreeDictEx      the branch tree (tree dictionary 600), edited by
//                                         parent key
// Without a database connection the datasets stay closed.

#include "ui/DataModule.h"

class TJSQLClientDataSet;
class TShlEKontrahBranze;
class TShlKontrahBranze;
class TShlTreeDictEx;

class TDKontrahent : public TDataModule {
public:
    // The footer's aggregate of the branches' shares.
    static inline const QString ProcentSumField = QStringLiteral("ProcentS");

    explicit TDKontrahent(TComponent *Owner = nullptr);

    TJSQLClientDataSet *cdsKontrahBranze, *cdsEKontrahBranze, *cdsTreeDictEx;
    TShlKontrahBranze *ShlKontrahBranze;
    TShlEKontrahBranze *ShlEKontrahBranze;
    TShlTreeDictEx *ShlTreeDictEx;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDKontrahent *DKontrahent();
