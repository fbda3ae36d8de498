#pragma once
// TDKontrahent: the data module of the counterparty folder ("Teczka kontrahentów"). The
// application makes it at start-up (ModuleClasses registers it under its name) and keeps it
// under "DKontrahent". Every dataset is owned by the module, each with its shell:
//   cdsKontrah         ShlKontrah         the register, with the filter set FC; key "GUID"
//   cdsEEKontrah       ShlEEKontrah       one counterparty edited (defaults of a new one, the
//                                         payer, the duplicate checks); its master is the register
//                      ShlEKontrahSet     the set editor over the same dataset: from the row
//                                         100 rows before the register's current one onwards
//   cdsKontrahDisct    ShlKontrahDisct    all counterparties, checkable; and the role lists
//   cds_Dostawcy ..    ShlKontrahDostawcy, ShlKontrahSpedytorzy, ShlKontrahAkwizytorzy,
//                      ShlKontrahGrupyKontrah (suppliers, forwarders, agents, groups)
//   cdsKontrahBranze   ShlKontrahBranze   the branches of one counterparty with the node's
//                                         description; key "idn", alias "B"; the footer's
//                                         ProcentS is the sum of their shares
//   cdsEKontrahBranze  ShlEKontrahBranze  the edited branches (their shares at most 100 in all)
//   cdsTreeDictEx      ShlTreeDictEx      the branch tree (tree dictionary 600)
//   cdsFormaPrawna, cdsZrodlaPozyskania   legal forms and sources of acquisition
//   cdsKontaktyDetal                      the contacts of the register's current row per person
// Without a database connection the datasets stay closed.

#include "ui/DataModule.h"

class TClientDataSetBrowseShell;
class TFilterConteners;
class TJSQLClientDataSet;
class TShlEKontrah;
class TShlEKontrahBranze;
class TShlKontrah;
class TShlKontrahBranze;
class TShlKontrahDisct;
class TShlTreeDictEx;

class TDKontrahent : public TDataModule {
public:
    // The footer's aggregate of the branches' shares.
    static inline const QString ProcentSumField = QStringLiteral("ProcentS");
    // The set editor reads from the row this many rows before the current one.
    static constexpr int SetEditBackRows = 100;
    static inline const QString EditSQLText = QStringLiteral("SELECT K.* FROM kontrah K ");
    // The contacts of a counterparty per person ("GUID" its key), as the register's detail shows them.
    static const QString KontaktyDetalSQL;

    explicit TDKontrahent(TComponent *Owner = nullptr);

    // The register opened (refreshed) when it is closed.
    void OpenKontrah();
    // Each closed role list opened; the groups list refreshed always.
    void OpenRoleShells();
    // The changed rows of every role list read again.
    void RefreshRoleShells();
    // The set editor's statement: the edit statement from the register's
    // row SetEditBackRows before the current one onwards (on its sort column).
    void PrepareSetEditSQL();
    // The description of the legal form (cdsFormaPrawna) of a value: "???"
    // for a number not in the list, empty for no number or a closed list.
    QString FormaPrawnaText(const QString &value) const;

    TJSQLClientDataSet *cdsKontrah, *cdsEEKontrah, *cdsKontrahDisct, *cds_Dostawcy, *cds_Spedytorzy, *cds_Akwizytorzy,
        *cdsGrupyKontrah, *cdsKontrahBranze, *cdsEKontrahBranze, *cdsTreeDictEx, *cdsFormaPrawna, *cdsZrodlaPozyskania,
        *cdsKontaktyDetal;
    TFilterConteners *FC;
    TShlKontrah *ShlKontrah;
    TShlEKontrah *ShlEEKontrah, *ShlEKontrahSet;
    TShlKontrahDisct *ShlKontrahDisct;
    TClientDataSetBrowseShell *ShlKontrahDostawcy, *ShlKontrahSpedytorzy, *ShlKontrahAkwizytorzy,
        *ShlKontrahGrupyKontrah;
    TShlKontrahBranze *ShlKontrahBranze;
    TShlEKontrahBranze *ShlEKontrahBranze;
    TShlTreeDictEx *ShlTreeDictEx;

private:
    void createFilters();
    void openList(TJSQLClientDataSet *ds, const QString &sql);
};

// The module of the run; nullptr until it is made or when its creation failed.
TDKontrahent *DKontrahent();
