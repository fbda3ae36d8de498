#pragma once
// TAsortymentFill: writes document positions from checked deliveries of one
// goods item, as the assortment-from-deliveries wizard finishes. One
// position per checked delivery (in the deliveries' order), each linked to
// its delivery (Guid_Dostawy) and taking what the delivery still has
// (dostepne + dostepne_do_zwrotu) until the needed quantity is covered; the
// first may fill the current position instead of a new one. For a
// correction kind the positions are only linked: their quantities stay.
// Fields a dataset lacks are left out. A position that cannot be posted
// raises and stops the filling; positions posted before stay.

#include "core/Currency.h"

#include <QString>

#include <functional>

class TDataSet;

struct TAsortymentFill {
    QString GoodsGUID;
    // The quantity needed (its absolute value for a correction).
    Currency Needed;
    int Rodzaj = 0;
    bool Correction = false;
    // The first delivery fills the current position (the editor's current
    // row) instead of a new one; "EDIT" mode does the same.
    bool FillCurrent = false;
    QString Mode = QStringLiteral("INSERT");
    // "PrzepiszTerminWaznosciZDostaw": the delivery's expiry date is copied.
    bool CopyExpiry = false;
    // How a new position is added, standing on it afterwards (the edit
    // copy's server adds its rows itself); without it the positions are
    // appended to the dataset.
    std::function<void()> AppendPosition;

    // The positions written (edited or appended); the deliveries' and the
    // positions' rows return to where they stood.
    int Fill(TDataSet *Header, TDataSet *Positions, TDataSet *Deliveries);
};
