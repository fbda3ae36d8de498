#pragma once
// TContractNumbering: the counterparties' contract numbers (operation kind
// 79, "Numeracja umów") drawn from the internal series of the kind on the
// server, the number laid out by the kind's internal mask. Installed for
// the counterparty shells at start-up (RegisterTradeCoreModules).

#include "parties/kontrah/KontrahServices.h"

class TContractNumbering : public IKindNumbering {
public:
    // The next number of the kind's internal series, today's year and
    // month in the mask; false (Number unchanged) when the mask gives no
    // text. Raises the server's refusal for a kind outside the contracts.
    bool NextNumber(int Kind, const QString &Table, const QString &KeyField, const QString &Key,
                    QString &Number) override;
};
