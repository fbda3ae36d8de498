#pragma once
// The currencies place (5610) and the rate-tables place (5615).
//
// The currencies place browses the currency rates window for yesterday and
// lets a caller choose a currency from the currency list; through
// IDBPlacesWaluty other modules ask it for rates and symbols without
// knowing the currency module.
//
// The rate-tables place browses and chooses the rate tables and adds a
// table by its name. While its window is open, its current table is the
// table in which the currency module shows and adds rates
// (TDWaluty::CurrentRateTable): the rates opened from a table are that
// table's.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "core/DateTime.h"

#include <optional>

class TDWaluty;

class IDBPlacesWaluty {
public:
    virtual ~IDBPlacesWaluty() = default;
    // GUI_Choice on the currency's IDN; the chosen IDN when one was chosen.
    virtual bool GUI_ChoiceIdn(int &Idn, const QString &Caption) = 0;
    // Goes to yesterday's rate of the current currency; when there is none,
    // a row for it is added for the user to fill and false answered.
    virtual bool EnsureTodayRate() = 0;
    // The rate of the currency in the table on the day; empty when there is none.
    virtual std::optional<double> GetRate(int Currency, int Table, TDateTime Day) = 0;
    // The same for yesterday, the day a rate is quoted for.
    virtual std::optional<double> GetRateToday(int Currency, int Table) = 0;
    // The currency's symbol; empty for an unknown currency.
    virtual QString GetSymbol(int Currency) = 0;
    // The display format of amounts in a currency.
    virtual QString GetDisplayFormat() = 0;
};

class TDBPlacesWaluty : public TDBPlacesSlowniki, public IDBPlacesWaluty {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5610;
    static inline const QString AmountFormat = QStringLiteral("###,###,##0.00 LIT;-###,###,##0.00 LIT;\"\"");
    static constexpr int ChoiceWidth = 500, ChoiceHeight = 300;

    explicit TDBPlacesWaluty(TDWaluty *Module);

    bool GUI_Browse() override;
    // The currency list (opened when closed) on the key's IDN; on OK the key
    // becomes the chosen IDN. Any error answers false.
    bool GUI_Choice(Variant &Key, const QString &Caption) override;

    bool GUI_ChoiceIdn(int &Idn, const QString &Caption) override;
    bool EnsureTodayRate() override;
    std::optional<double> GetRate(int Currency, int Table, TDateTime Day) override;
    std::optional<double> GetRateToday(int Currency, int Table) override;
    QString GetSymbol(int Currency) override;
    QString GetDisplayFormat() override { return AmountFormat; }
    void *GetExtraInterface() override { return static_cast<IDBPlacesWaluty *>(this); }

private:
    TDWaluty *m_module;
};

class TDBPlacesTabelaKursow : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5615;
    static inline const QString Caption = QStringLiteral("Definicje tabelek kursowych ");
    static inline const QString NewTableCaption = QStringLiteral("Wprwadzenie nowej tabeli kursowej ");
    static inline const QString NewTablePrompt = QStringLiteral("Podaj nazwe tabeli: ");

    explicit TDBPlacesTabelaKursow(TDWaluty *Module);

    bool GUI_Browse() override;
    bool GUI_Choice(Variant &Key, const QString &Caption) override;
    // Asks the new table's name and stores it; false on cancel or an empty name.
    // A new table's row was appended by OpenEditShell; an edited one keeps
    // its row, and its name is offered.
    bool GUI_ExecuteEditor() override;
    bool CanDelete() override { return false; }
    // The place answers nothing through its extra interface.
    void *GetExtraInterface() override { return nullptr; }
    // nazwa of the current rate table; empty without one.
    QString GetTableName();
    // The IDN of the current rate table; 0 without one.
    int CurrentTable();

private:
    int showWindow(int Mode, const QString &Caption);

    TDWaluty *m_module;
};

// The places of the run (nullptr when the currency module is not there).
IDBPlacesWaluty *PlaceWaluty();
TDBPlacesTabelaKursow *PlaceTabelaKursow();
