#pragma once
// The chart of accounts as the general dictionaries use it: the account
// fields (KontoFK) of banks and cash desks are shown through a look-up of
// the account's symbol to its formatted symbol, and choosing a value for
// them opens the choice of an account. The chart belongs to bookkeeping,
// which comes later in the build order and installs its service here at
// start-up; until it does, the local chart answers that there are no
// accounts yet: the look-up finds nothing (the formatted symbol shows
// empty), the symbol is shown as it is stored, and the choice tells the
// user there is nothing to choose and changes nothing.

#include <QString>
#include <memory>

class TDataSet;
class TField;
class TPersistentDataSetBrowseShell;

class IPlanKont {
public:
    virtual ~IPlanKont() = default;
    // The look-up dataset of the accounts of the working year: key field
    // "symbol", result field "symbol_fmt". Owned by the service; it lives
    // as long as the service.
    virtual TDataSet *LookupDataSet() = 0;
    // The display text of an account symbol by the chart's rule.
    virtual QString SymbolGetTextFormatted(const QString &Symbol) = 0;
    // Lets the user choose an account for the field, which gets the
    // chosen account's symbol; false (field unchanged) when none was chosen.
    virtual bool ChooseAccount(TField *Field) = 0;

    // --- What the accounts place (DBPlacesKonta.h) works on. The chart that
    // has no accounts yet answers with its defaults: the calendar year, no
    // shells, and every window says there is no chart and chooses nothing.

    // The fiscal year worked on (the idn of lata_obrachunkowe, by
    // convention the calendar year).
    virtual int ActiveYear();
    // The active year's accounts, a row each with GUID, Symbol (stored),
    // symbol_fmt, Nazwa, dl_potomka (0: analytic) and ObcyGUID; owned by the
    // chart. nullptr: no chart yet.
    virtual TPersistentDataSetBrowseShell *ChartShell() { return nullptr; }
    // The shell the account editor works on (the sub-accounts of the chart
    // shell's current account); nullptr: accounts are not edited here.
    virtual TPersistentDataSetBrowseShell *EditShell() { return nullptr; }
    // The account editor over EditShell for its current record (mode 18);
    // true when something was saved.
    virtual bool ExecuteAccountEditor();
    // The choice "Wybierz zespół rozrachunkowy" among the settlement
    // accounts with sub-accounts; on OK their GUID and stored symbol.
    virtual bool ChooseSettlementGroup(QString &GUID, QString &Symbol);
    // The dialog of an object's accounts; on OK the chosen account's GUID.
    virtual bool ShowObjectAccounts(const QString &ObjectGUID, int ObjectIdn, const QString &Name,
                                    const QString &Analytic, QString &AccountGUID);
    // The tree of the whole chart from the starting account; on OK the
    // chosen account's GUID.
    virtual bool ChooseAccountInTree(const QString &StartGUID, QString &GUID);
};

// No accounts yet: an open, empty look-up dataset; symbols shown as stored;
// the choice shows NoAccountsMessage and answers false.
class TLocalPlanKont : public IPlanKont {
public:
    static inline const QString NoAccountsMessage =
        QStringLiteral("Plan kont nie zawiera jeszcze kont: nie ma z czego wybrać. Konto księgowe można przypisać, "
                       "gdy księgowość założy plan kont.");
    TLocalPlanKont();
    ~TLocalPlanKont() override;
    TDataSet *LookupDataSet() override;
    QString SymbolGetTextFormatted(const QString &Symbol) override { return Symbol; }
    bool ChooseAccount(TField *Field) override;

private:
    std::unique_ptr<TDataSet> m_lookup;
};

// Never nil: the chart installed in the registry (Services::Install<IPlanKont>;
// nullptr puts a new local one back), else the local one.
IPlanKont *PlanKont();
// The dataset's look-up field FieldName shows accounts through the chart's
// look-up dataset, now and after every install of a chart (while the dataset
// lives): the field is pointed at the new chart's dataset before the old
// chart goes, so none is left on a freed dataset.
void BindPlanKontLookup(TDataSet *DataSet, const QString &FieldName);
