#pragma once
// What a user does in the classic sales window before adding positions,
// shared by the tests that drive the window.

#include "trade/sales/windows/E_Sprzedaz.h"

#include "controls/DBKeyCombo.h"

#include "support/ModalDriver.h"

#include <functional>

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

// The next modal window (other than Other) taken as the sales window, the
// demo firm's counterparty "ODB Odbiorca" and warehouse "MG Główny" picked,
// then the user's Steps there.
inline void WhenSalesWindowShown(std::function<void(TESprzedaz *)> Steps, QWidget *Other = nullptr)
{
    WhenModalShown(
        [Steps = std::move(Steps)](QWidget *e) {
            auto *editor = qobject_cast<TESprzedaz *>(e);
            ASSERT_NE(editor, nullptr);
            PickSalesPartiesAndWarehouse(editor, QStringLiteral("ODB Odbiorca"), QStringLiteral("MG Główny"));
            Steps(editor);
        },
        Other);
}
