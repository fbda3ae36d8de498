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
//   cdsTreeDict                           the hierarchical categories (tree dictionary 400)
//   cdsht_kontrah_info                    a counterparty's order statistics (zelto_kontrah_info)
//   cdsRewir                              the routes ("rewir") the register's filter chooses from
//                      ShlKontrahMailing  the e-mail addresses of the register's filtered rows
// The register's columns show their codes and flags in words (ApplyRegisterDisplayTexts).
// Without a database connection the datasets stay closed.

#include "ui/DataModule.h"

#include <functional>

class TClientDataSet;
class TClientDataSetBrowseShell;
class TDataSet;
class TFilterConteners;
class TJSQLClientDataSet;
class TShlEKontrah;
class TShlEKontrahBranze;
class TShlKontrah;
class TShlKontrahBranze;
class TShlKontrahDisct;
class TShlKontrahMailing;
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

    static inline const QString MailingCaption = QStringLiteral("Wybierz adresy");
    static inline const QString CallContactCaption = QStringLiteral("Kontakty");
    static inline const QString KUWHScenario = QStringLiteral("KontrahPresent_KUWH");
    static constexpr int TreeDictCategories = 400;
    // The routes: the area nodes of kind "REW" (as v_rewiry lists them),
    // by symbol; read when the filter "rewir" first asks.
    static const QString RewirSQL;
    // The trade documents' view period when "ViewLastDni" is not set.
    static constexpr int DefaultViewLastDays = 31;
    // The telephone numbers of a counterparty per person, for a call.
    static QString CallContactSQL(const QString &KontrGUID);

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
    // The display texts of the register's columns (legal form, payment
    // method, yes/no flags, tax rate, source of acquisition) on a dataset
    // with the register's columns; the register applies them when it opens.
    void ApplyRegisterDisplayTexts(TDataSet *ds) const;
    // The edited counterparty's texts: a new one without a name reads
    // "(nowy kontrahent)", the invoice copies 0 "Domyślna" and -1 "Nie
    // drukuj", the two printed flags "True"/"false" (typing "True" stores 1,
    // anything else 0); a branch's share is shown with " %".
    static void ApplyEditDisplayTexts(TDataSet *ds);
    static void ApplyBranchShareText(TDataSet *ds);

    // The mailing list refreshed and shown for ticking ("Wybierz adresy");
    // true on OK, the ticked rows checked in ShlKontrahMailing.
    bool ChooseMailingAddresses();
    // The counterparty's telephone numbers per person in the list
    // "Kontakty"; the chosen row's number (its telephone, else its mobile)
    // dialled for the person. False when there is nothing to show, the list
    // was cancelled or the call failed.
    bool CallContact(const QString &KontrGUID);
    // The counterparty's presentation "KontrahPresent_KUWH" in the output
    // mode, handed to the printing subsystem; false (the subsystem shows it).
    bool PrintKontrahKUWH(const QString &KontrGUID, int Mode);
    // The goods turnover of the counterparty (empty: the register's current one).
    void ShowGoodsTurnover(const QString &KontrGUID = QString());
    // The persons register (place 1010) filtered to the counterparty (empty:
    // the register's current one); false when that register is missing.
    bool ShowPersons(const QString &KontrGUID = QString());
    // What the filter set needs after its stored items were read (a profile
    // or the initial state): every date item from today minus "ViewLastDni"
    // days to today, the category columns' captions of the counterparties'
    // type, "GUID_Kat" and "KTGPath" hidden, "data_waznosci_umowy_do" shown
    // only with "Kontrah_nr_umowy_widoczny".
    void FiltersRestored();

    // cdsRewir, read when first asked for.
    TClientDataSet *RewirList();

    // cdsht_kontrah_info read for the counterparty.
    void OpenKontrahInfo(const QString &KontrGUID);
    // The register's current key; empty without a current row.
    [[nodiscard]] QString CurrentKey() const;

    // The dialler CallContact runs (number, person); DialNumber unless replaced (tests).
    std::function<long(const QString &, const QString &)> Dialler;

    TJSQLClientDataSet *cdsKontrah, *cdsEEKontrah, *cdsKontrahDisct, *cds_Dostawcy, *cds_Spedytorzy, *cds_Akwizytorzy,
        *cdsGrupyKontrah, *cdsKontrahBranze, *cdsEKontrahBranze, *cdsTreeDictEx, *cdsFormaPrawna, *cdsZrodlaPozyskania,
        *cdsKontaktyDetal, *cdsTreeDict, *cdsht_kontrah_info, *cdsRewir;
    TFilterConteners *FC;
    TShlKontrah *ShlKontrah;
    TShlEKontrah *ShlEEKontrah, *ShlEKontrahSet;
    TShlKontrahDisct *ShlKontrahDisct;
    TClientDataSetBrowseShell *ShlKontrahDostawcy, *ShlKontrahSpedytorzy, *ShlKontrahAkwizytorzy,
        *ShlKontrahGrupyKontrah;
    TShlKontrahBranze *ShlKontrahBranze;
    TShlEKontrahBranze *ShlEKontrahBranze;
    TShlTreeDictEx *ShlTreeDictEx;
    TClientDataSetBrowseShell *ShlZrodlaPozyskania;
    TShlKontrahMailing *ShlKontrahMailing;

    // The register's filter set "FC" over the dataset, with the lists its
    // items choose their values from (the register of the counterparty
    // place has one of its own; both keep their views under one name).
    static TFilterConteners *MakeRegisterFilters(TComponent *Owner, TDataSet *DataSet);

private:
    void createFilters();
    // The lists the filter items choose their values from.
    static void attachFilterLookUps(TFilterConteners *FC);
    void openList(TJSQLClientDataSet *ds, const QString &sql);
};

// The persons register (place 1010) filtered to the counterparty, through
// the registers' windows (KontrahWindows()); false when that register is not
// in the run.
bool ShowKontrahPersons(const QString &KontrGUID);

// The module of the run; nullptr until it is made or when its creation failed.
TDKontrahent *DKontrahent();
