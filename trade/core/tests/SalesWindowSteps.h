#pragma once
// What a user does in the classic sales window before adding positions,
// shared by the tests that drive the window.

#include "trade/core/E_Sprzedaz.h"

#include "controls/DBKeyCombo.h"

// Picks the counterparty and the payer, then the warehouse, by the texts
// their lists show, as a click in each list does.
inline void PickSalesPartiesAndWarehouse(TESprzedaz *editor, const QString &kontrah, const QString &magazyn)
{
    for (QComboBox *c : {static_cast<QComboBox *>(editor->EKontrahent), static_cast<QComboBox *>(editor->EPlatnik)}) {
        const int i = c->findText(kontrah);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    const int m = editor->EMagazyn->findText(magazyn);
    editor->EMagazyn->setCurrentIndex(m);
    emit editor->EMagazyn->activated(m);
}
