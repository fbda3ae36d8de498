#pragma once
// The chart of accounts of the active fiscal year as the rest of the
// program reaches it (the chart service of the general dictionaries and the
// accounts place 5600): the browse shell of the year's accounts with each
// one's parent symbol, the look-up of stored to displayed symbols, and the
// display rule of the setting "Konta_pierwsze_znaki_bez_separatora".
// Bookkeeping installs it at start-up; the fiscal-year service reopens it
// when the active year changes.

#include "dictionaries/slowniki/PlanKontServices.h"

#include "shells/ClientDataSetBrowseShell.h"

#include <functional>
#include <memory>

class TJSQLClientDataSet;
class TShlEPlanKont;
class TSQLConnection;

// The browse shell of the active year's chart; the year it last opened for
// is remembered (-1 before the first open, 0 without a fiscal-year service:
// then no rows).
class TShellPlanKont : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    // The shown columns first (the account, its name, "S" synthetic or "A"
    // analytic), then the parent's stored symbol, the row's keys, and the
    // tree's text and picture of the account.
    static inline const QString BrowseStatement = QStringLiteral(
        "Select  PL.symbol_fmt, PL.nazwa, IF(PL.dl_potomka <> 0, 'S', 'A') AS Typ, PL.dl_potomka, PL.dzieci, "
        "PL.pozabilans, PL.rozrach, PL.status, PL.zablokowane, PL.kategoria, "
        "SUBSTRING(PL.Symbol, 1, LENGTH(PL.Symbol) - 1 - LENGTH(SUBSTRING_INDEX(PL.Symbol, '|', -1))) As ParentGUID,  "
        "PL.idn, PL.symbol, PL.Rok, PL.analityka, PL.obcyGUID, PL.Poziom, PL.guid, PL.localtime, PL.ugrpGUID, "
        "CONCAT(IF(PL.Poziom > 1, CONCAT(LEFT(PL.symbol_fmt, CHAR_LENGTH(PL.symbol_fmt) - CHAR_LENGTH(PL.analityka)), "
        "'(', PL.analityka, ') \u2022 '), ''), PL.symbol_fmt, ' - ', PL.nazwa) AS nazwa_drzewo, "
        "IF(PL.dl_potomka = 0, 0, 1) AS ikona FROM plankont PL ");
    explicit TShellPlanKont(TComponent *Owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    int OpenedYear = -1;
};

class TPlanKontChart : public IPlanKont {
public:
    // CharsWithoutSeparator: the display setting, read once.
    TPlanKontChart(TSQLConnection *Connection, int CharsWithoutSeparator);
    ~TPlanKontChart() override;

    TDataSet *LookupDataSet() override;
    QString SymbolGetTextFormatted(const QString &Symbol) override;
    bool ChooseAccount(TField *Field) override;
    int ActiveYear() override;
    TPersistentDataSetBrowseShell *ChartShell() override;
    TPersistentDataSetBrowseShell *EditShell() override;
    // The sub-accounts editor (EditorHook, set by the window layer); then
    // the parent's and its ancestors' counts of sub-accounts are taken anew
    // and the chart's changed rows read again.
    bool ExecuteAccountEditor() override;
    // The count of accounts below each account from the stored symbol up
    // to the root, in the active year.
    void UpdateChildCount(const QString &Symbol);
    std::function<bool(TShlEPlanKont *Shell)> EditorHook;
    // The tree of the active year's accounts (TreeHook, set by the window
    // layer); true with the chosen analytic account's guid.
    bool ChooseAccountInTree(const QString &StartGUID, QString &GUID) override;
    std::function<QString(TDataSet *Accounts, const QString &StartGUID)> TreeHook;

    // Reopens the browse shell when it last opened for another year than
    // the active one (or never).
    void FollowActiveYear();
    // The choice of an analytic account through the accounts place (set by
    // the window layer); true with the chosen account's stored symbol.
    std::function<bool(QString &Symbol)> ChooseHook;
    // The dialog of an object's accounts (ObjectAccountsHook, set by the
    // window layer); true on OK with the chosen account's GUID.
    bool ShowObjectAccounts(const QString &ObjectGUID, int ObjectIdn, const QString &Name, const QString &Analytic,
                            QString &AccountGUID) override;
    std::function<bool(const QString &ObjectGUID, int ObjectIdn, const QString &Name, const QString &Analytic,
                       QString &AccountGUID)>
        ObjectAccountsHook;
    TSQLConnection *Connection() const { return m_conn; }

private:
    TSQLConnection *m_conn;
    int m_chars;
    std::unique_ptr<TJSQLClientDataSet> m_cds;
    std::unique_ptr<TShellPlanKont> m_shell;
    std::unique_ptr<TJSQLClientDataSet> m_ecds;
    std::unique_ptr<TShlEPlanKont> m_edit;
};
