#pragma once
// TFDBCTabelaKursow: the window "Definicje tabelek kursowych " over the rate
// tables of the currency module (window key 5615). New adds a rate table
// (through NewTable: by default the rate-tables place, which asks its name)
// and reads the list again; Edit opens the currency rates, where the rates
// of a table are edited; Delete does nothing (a table's rates refer to it).

#include "bases/F_DBChild.h"

#include <functional>

class TDWaluty;

class TFDBCTabelaKursow : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int WindowKey = 5615;

    // Over the module's rate-tables shell (the run's module when none is given).
    explicit TFDBCTabelaKursow(TDWaluty *Module = nullptr, QWidget *owner = nullptr);

    // Adds a rate table; true when one was saved.
    std::function<bool()> NewTable;
    // Opens the currency rates (BrowseCurrencyRates by default).
    std::function<void()> EditRates;

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override {}
    void Activated() override;

private:
    TDWaluty *m_module;
};
