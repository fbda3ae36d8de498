#pragma once
// The orders register's roads that stand without its window: the close of
// an order by a typed or scanned idn (the server checks the order's status
// and the user's right; the idn reaches it bound).

#include <QString>

inline constexpr int OrdersPlaceSysId = 3000;

// Asks "Zamykanie - skaner (IDN)" (starting with the current order's idn)
// and closes that order on the server (status 8). False when cancelled or
// refused (the server's reason is shown).
bool OrdersCloseByScanner(int currentIdn);
// The server's close of the order of the idn: Wynik (1 closed, 0 none,
// 2 closed already, 3 no right) and the text for the user.
struct TOrderCloseAnswer {
    int Result = 0;
    QString Message;
};
TOrderCloseAnswer OrdersServerClose(int idn);
