#pragma once
// Transfer forms from orders: for each checked order and each month of a
// period, a payment form to the own company into the customer's individual
// account, titled by the title prefix, a blank and the month ("MM/YYYY").
// The orders are read by their keys in chunks of ChunkSize, bound to the
// statement; the individual account is built by the server from the firm's
// base account and the customer's number.

#include "settlements/statements/TransferForms.h"

#include <QDate>
#include <QStringList>
#include <vector>

class IConnectSupport;

class TOrderTransfers {
public:
    // One order as read: its gross over its positions, the customer.
    struct TOrder {
        int KontrIdn = 0;
        Currency Brutto;
        QString Kontrahent, Adres, Konto;
        QDate DataPlatnosci;
    };

    // "MM<sep>YYYY" from the first date's month to the last date's, in
    // order; empty when the last month precedes the first.
    static QStringList MonthPeriods(const QString &Separator, const QDate &First, const QDate &Last);
    // The orders of the keys (each once, in their order, in chunks; Chunks
    // counts the statements run); a key of no order reads nothing.
    static std::vector<TOrder> ReadOrders(IConnectSupport &Work, const QStringList &GUIDs, const QString &BaseAccount,
                                          int *Chunks = nullptr);
    // One row per order and month, grouped by order.
    static std::vector<TTransferFormRow> TransferRows(const std::vector<TOrder> &Orders, const QStringList &Months,
                                                      const QString &TitlePrefix);
    // The base account's digits (blanks, "." and "-" removed); a base of
    // fewer than 12 digits is none.
    static bool BaseAccountValid(const QString &BaseAccount);

    static constexpr int ChunkSize = 40;
    static inline const QString TitleKey = QStringLiteral("Tresc przelewu z dynamicznym numerem konta");
    static inline const QString TitlePath = QStringLiteral("Przelewy");
    static inline const QString DefaultTitle = QStringLiteral("Opłata za dostęp do internetu mc: ");
    static inline const QString BaseAccountKey = QStringLiteral("Numer konta dla przelewow indywidualnych");
    static inline const QString BaseAccountPath = QStringLiteral("Wydruki");
    static inline const QString NothingCheckedText = QStringLiteral("Nie wybrano żadnej pozycji");
    static inline const QString FromQuestion = QStringLiteral("Od jakiego okresu mam drukować przelewy ?");
    static inline const QString ToQuestion = QStringLiteral("Do jakiego okresu włącznie mam drukować przelewy ?");
    static inline const QString NoBaseAccountText =
        QStringLiteral("Nie zdefiniowano poprawnego numeru rachunku bankowego w rejestrze");
};
