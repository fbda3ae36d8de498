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

#include <QPixmap>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class TField;
class TJSQLClientDataSet;
class TClientDataSet;
class TDescribedShell;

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
    // The error of a rate of 0 (a rate is never stored as 0) and its help page.
    static inline const QString ZeroRateMessage =
        QStringLiteral("Kurs nie może być zerowy! (dla waluty PLN wynosi zawsze 1.0)");
    static inline const QString ZeroRateHelp = QStringLiteral("HELP_KursZero");
    static inline const QString NegativeRateMessage = QStringLiteral("Kurs nie może być ujemny!");
    // The flag bitmap a currency grid draws in the currency's row.
    static constexpr int FlagWidth = 24, FlagHeight = 15;
    // The image list's pictures in order (Flaga 1 is the first): the
    // flags of the countries dictionary; those it has no picture of ("EU",
    // "US", "GB") are drawn here.
    static const QStringList FlagCountries;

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
    // The latest rate day of the current rates: the server's (kursybiez) for
    // the currency and table of cdsKurs's row, else the default rate day.
    TDateTime LatestRateDay() const;
    // The currency list rows of the current currency are shown from: the
    // server's list, or the local list when the server has none.
    TClientDataSet *ShownList() const;

    // The flag of the current row of cdsWaluty (the row a grid draws): for
    // column 1 only, the white 24 x 15 bitmap with the picture Flaga - 1 of
    // the image list at (0, 1); other columns and rows without a flag get
    // a null pixmap.
    void GetFlagGraphic(int Column, QPixmap &Graphic) const;
    // The image list (read from the countries dictionary by AssignDBWaluty).
    const QVector<QPixmap> &IL() const { return m_flags; }

    // Lets the user choose a rate of the currency (ChooseCurrencyRate) from
    // the day, rate and table number the fields hold; when chosen, the
    // fields' datasets go into Edit and take the chosen day, rate and
    // number (numberField may be nullptr). True when chosen.
    bool ChooseKursToFields(int Currency, TField *DayField, TField *NumberField, TField *RateField);

    TJSQLClientDataSet *cdsWaluty() const { return m_waluty.get(); }
    TJSQLClientDataSet *cdsEWaluty() const { return m_ewaluty.get(); }
    TJSQLClientDataSet *cdsKurs() const { return m_kurs.get(); }
    TJSQLClientDataSet *qrSubKursy() const { return m_subKursy.get(); }
    TJSQLClientDataSet *cdsTabeleKursowe() const { return m_tabele.get(); }
    TDescribedShell *ShlWaluty() const { return m_shlWaluty.get(); }
    TDescribedShell *ShlTabelaKursow() const { return m_shlTabele.get(); }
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
    // NewRateDay; true when a rate was saved. The rate editor "Edycja walut"
    // of the currencies' windows by default (CurrencyWindows(); without them
    // no rate is added); not set: the user cannot add one here.
    std::function<bool()> EditNewRate;
    // The folder of "WALUTY.CDS" (the working folder by default).
    QString LocalListFolder;
    // The clock (today's date).
    std::function<TDateTime()> Today;

private:
    void defineRateFields();
    void readFlags();
    void readBaseCurrency();
    void openList();
    std::optional<double> findRate(int Currency, int Table, TDateTime Day);
    // The IDN of the list's current currency; 0 without one.
    int currentCurrency() const;
    int currentTable() const { return CurrentRateTable ? CurrentRateTable() : 0; }

    std::unique_ptr<TJSQLClientDataSet> m_waluty, m_ewaluty, m_kurs, m_subKursy, m_tabele;
    std::unique_ptr<TClientDataSet> m_local;
    std::unique_ptr<TDescribedShell> m_shlWaluty;
    std::unique_ptr<TDescribedShell> m_shlTabele;
    QVector<QPixmap> m_flags;
    mutable QPixmap m_flagBitmap;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDWaluty *DWaluty();
