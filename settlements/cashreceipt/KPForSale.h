#pragma once
// A cash receipt for a sale found by its number (idn): the document, its
// counterparty's credit situation and what is left to pay. The sale must be
// of the sales group of kinds and not settled yet; the receipt itself is
// made by the cash module (its creation hook); until that module is in the
// program the hook is empty and the caller says so.

#include "trade/documents/KontrahLimits.h"

#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>

class TSQLConnection;

struct TKPForSaleDoc {
    bool Found = false;
    QString Refusal;   // why it cannot be paid here; empty when it can
    int Idn = 0;
    int Rodzaj = -1;
    QString GUID, KontrGUID;
    QString DocCaption, KontrCaption;
    Currency Remaining;
    TKontrahLimity Limits;
    QStringList Warnings;   // the counterparty's limits passed
};

class TKPForSale {
public:
    static inline const QString NoSuchText = QStringLiteral("Dokument o takim identifikatorze nie istnieje.");
    static inline const QString NotSaleText = QStringLiteral("Dokument ten nie jest dokumentem sprzedaży.");
    static inline const QString SettledText = QStringLiteral("Dokument ten jest już rozliczony.");

    // The number typed ("abc" and an empty text are 0).
    static int IdnOf(const QString &Text);
    // The document of the number the person sees (not deleted), with its
    // remainder and its counterparty's limits.
    static TKPForSaleDoc Find(TSQLConnection *Connection, const QString &IdnText);
    // The limit warnings of the situation.
    static QStringList WarningsOf(const TKontrahLimity &Limits);

    // Makes the receipt: the paid document's GUID, the amount, whether it is
    // saved at once (the cash editor opens for a partial payment anyway).
    // Installed by the cash module; empty without it.
    using TCreateReceipt = std::function<bool(const QString &DocGUID, Currency Amount, bool SaveAtOnce)>;
    static TCreateReceipt &CreateReceipt();
    static inline const QString NoCashModuleText = QStringLiteral(
        "Dokument KP tworzy moduł kasy, którego nie ma jeszcze w programie: zapłaty nie zapisano.");
};
