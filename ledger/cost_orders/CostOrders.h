#pragma once
// The server's side of the cost orders and contracts (zlec): their lists,
// one row read and written, deleted, and the texts their editors show (a
// contract's number from the view kontrakty, a counterparty's name, the
// year's accounts and posting templates). The server judges every write
// (zlec's triggers: the rights key, the number, the closing date, a row in
// use); a refusal raises with the server's Polish text. Every value is
// sent quoted, column names come from TZlecRecord's list only.

#include "ledger/cost_orders/ZlecRecord.h"

#include <QList>
#include <QPair>
#include <QString>

class TSQLConnection;

class TCostOrders {
public:
    static constexpr int PlaceZlec = 5090;
    static constexpr int PlaceKontrakty = 5095;
    static inline const QString RightsKey = QStringLiteral("slow_zlecenie|poziom");
    static inline const QString ClosingDateKey = QStringLiteral("EdycjaDatyZamkZlecenia");
    // Levels of RightsKey.
    enum TLevel : int { lvEnter = 2, lvChange = 4, lvDelete = 5 };
    // Views of the cost orders' list.
    enum TView : int { vwAll = 0, vwActive = 1 };

    static inline const QString InUseText = QStringLiteral("Nie można usunąć tej pozycji gdyż jest używana.");
    static inline const QString NumberMissingText = QStringLiteral("Należy podać numer zlecenia!");

    // The cost orders (not contracts) with the counterparty's name and the
    // contract's number; the active view keeps orders without a closing
    // date or closing later than now, and not inactive.
    static QString ZlecListSQL(int View);
    // The contracts with the counterparty's name and the remarks' first 250
    // characters as UwagiStr.
    static QString KontraktyListSQL();

    // False when there is no such row.
    static bool Load(TSQLConnection *Connection, const QString &Guid, TZlecRecord &Record);
    // Inserts (an empty GUID: a new key written back) or updates the row;
    // the server fills an empty number of a cost order. Raises on a refusal.
    static void Save(TSQLConnection *Connection, TZlecRecord &Record);
    static void Delete(TSQLConnection *Connection, const QString &Guid);
    // Documents (deleted ones too) charged to the cost order.
    static int DocumentCount(TSQLConnection *Connection, const QString &Guid);

    // The number of a contract key, empty for an empty key or none.
    static QString ContractNumber(TSQLConnection *Connection, const QString &Guid);
    static QString CounterpartyName(TSQLConnection *Connection, const QString &Guid);
    // (symbol, "symbol_fmt  nazwa") of the year's accounts, by symbol.
    static QList<QPair<QString, QString>> Accounts(TSQLConnection *Connection, int Year);
    // (symbol, "symbol  nazwa") of the year's posting templates.
    static QList<QPair<QString, QString>> PostingTemplates(TSQLConnection *Connection, int Year);
    // (key, "Nr: number  -  remarks") of the contracts, by number.
    static QList<QPair<QString, QString>> Contracts(TSQLConnection *Connection);
    // (code, name) of the countries.
    static QList<QPair<QString, QString>> Countries(TSQLConnection *Connection);
};
