#pragma once
// TZmpoToOsoba: the positions of one goods item split by the counterparty's
// people: each person with a quantity has its own position of the goods
// (osobaGUID). ApplyPersonQuantities turns the persons' list (GUID,
// Checked "0"/"1", ilosc) into the positions, in the list's order: a
// person's own position takes its quantity; else a position of the goods
// without a person is taken over; else a ticked person gets a new position.
// Afterwards every position of the goods with no quantity above 0 has
// quantity 0 and no person. The positions' filter and place are restored,
// also on error.

#include <QString>

#include <functional>

class TDataSet;

struct TZmpoToOsoba {
    QString GoodsGUID;
    // How a new position is added, standing on it (the positions' owner may
    // add rows itself); without it the positions dataset appends.
    std::function<void()> AppendPosition;

    // The persons' quantities and ticks from the positions of the goods.
    void LoadQuantities(TDataSet *Persons, TDataSet *Positions) const;
    void ApplyPersonQuantities(TDataSet *Persons, TDataSet *Positions) const;
};
