#pragma once
// TDWaluty: currencies and their exchange rates against the base currency
// (IDN 0, the złoty). Other modules ask it for the rate of a currency in a
// rate table on a day and for currency symbols; it keeps the currency list,
// the rates of the current currency and table, and the rate tables.
//
// A rate is asked for an exact day: a currency without a rate on that day
// has no rate, and the user may complete it. The caller is told so (an
// empty answer), never given 1.0 in its place, so that no foreign amount
// turns into złoty silently.

#include "core/DateTime.h"
#include "ui/DataModule.h"

#include <functional>
#include <memory>
#include <optional>

class TJSQLClientDataSet;
class TClientDataSet;
class TShlWaluty;
class TShlTabelaKursow;

// The base currency's symbol and description ("PLN", "złoty polski" until
// the module reads them from the database).
QString &BaseCurrencySymbol();
QString &BaseCurrencyName();

class IWaluty {
public:
    virtual ~IWaluty() = default;
    // Locates yesterday's rate in the current rates; when there is none,
    // appends a row for yesterday (left for the user to fill) and answers false.
    virtual bool LocateYesterdayRate() = 0;
    // The currency's rate in the table on the day: 1.0 for the base currency;
    // empty when the currency has no rate that day (and the user did not add one).
    virtual std::optional<double> GetKurs(int Currency, int Table, TDateTime Day) = 0;
    // GetKurs for yesterday.
    virtual std::optional<double> GetKursYesterday(int Currency, int Table) = 0;
    // The currency's symbol; empty for an unknown currency.
    virtual void GetSymbol(int Currency, QString &Symbol) = 0;
};

class TDWaluty : public TDataModule, public IWaluty {
    Q_OBJECT
public:
    explicit TDWaluty(TComponent *Owner = nullptr);
    ~TDWaluty() override;

    // Opens the currency list (the local list file "WALUTY.CDS" when the
    // server has no currencies), the rate tables, the history of the current
    // currency and its rates. A failure is shown as "AssignDBWaluty" and
    // start-up goes on without the currency data.
    void AssignDBWaluty();

    bool LocateYesterdayRate() override;
    std::optional<double> GetKurs(int Currency, int Table, TDateTime Day) override;
    std::optional<double> GetKursYesterday(int Currency, int Table) override;
    void GetSymbol(int Currency, QString &Symbol) override;

    // Reopens the rates of the current currency of the list in the current table.
    void OpenRates();
    // Reopens the current currency's rate history (all tables, newest first).
    void OpenHistory();
    // Stores a currency list loaded from the file into the server's empty
    // list; nothing when the server list has rows. Answers the rows stored.
    int StoreLocalList();
    // Recomputes the lowest and highest rate of the current rates.
    void RecomputeRateRange();

    TJSQLClientDataSet *cdsWaluty() const { return m_waluty.get(); }
    TJSQLClientDataSet *cdsEWaluty() const { return m_ewaluty.get(); }
    TJSQLClientDataSet *cdsKurs() const { return m_kurs.get(); }
    TJSQLClientDataSet *qrSubKursy() const { return m_subKursy.get(); }
    TJSQLClientDataSet *cdsTabeleKursowe() const { return m_tabele.get(); }
    TShlWaluty *ShlWaluty() const { return m_shlWaluty.get(); }
    TShlTabelaKursow *ShlTabelaKursow() const { return m_shlTabele.get(); }
    // The list read from the local file (empty when the server has currencies).
    TClientDataSet *LocalList() const { return m_local.get(); }

    // The day given to new rates (today, or the day a missing rate is asked for).
    TDateTime NewRateDay = 0;
    // The default rate day: yesterday.
    TDateTime DefaultRateDay = 0;
    double LowestRate = 1e16, HighestRate = 1.0;
    // The rate table new rates go to and rates are shown in: the rate-tables
    // place's current table (0 without one).
    std::function<int()> CurrentRateTable;
    // Opens the rate editor for a new rate of the current currency on
    // NewRateDay; true when a rate was saved. Not set: the user cannot add
    // one here.
    std::function<bool()> EditNewRate;
    // The folder of "WALUTY.CDS" (the working folder by default).
    QString LocalListFolder;
    // The clock (today's date).
    std::function<TDateTime()> Today;

private:
    void readBaseCurrency();
    void openList();
    std::optional<double> findRate(int Currency, int Table, TDateTime Day);
    // The IDN of the list's current currency; 0 without one.
    int currentCurrency() const;
    int currentTable() const { return CurrentRateTable ? CurrentRateTable() : 0; }

    std::unique_ptr<TJSQLClientDataSet> m_waluty, m_ewaluty, m_kurs, m_subKursy, m_tabele;
    std::unique_ptr<TClientDataSet> m_local;
    std::unique_ptr<TShlWaluty> m_shlWaluty;
    std::unique_ptr<TShlTabelaKursow> m_shlTabele;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDWaluty *DWaluty();
