#pragma once
// The goods place's searches that the goods register and the document
// windows call: the pattern search over the goods' symbols, names,
// supplier's symbols, catalogue numbers and notes with their stock in the
// chosen warehouses, the search for goods like the current one, and the
// search by a serial number the document positions carry. Typed texts reach
// the server escaped (the pattern's words taken literally) or bound.

#include <QString>

class TClientDataSet;

struct TGoodsPatternQuery {
    QString Pattern;
    // The warehouses whose stock rows are shown (numbers joined by ", ").
    QString Warehouses;
    // Only goods in stock (and services) in those warehouses.
    bool OnlyInStock = false;
    // Stock rows of other warehouses too, where the goods is in stock.
    bool OtherWarehouses = false;
    // The price class whose price is shown (0: none).
    int PriceClass = 0;
    // The goods rights' person (empty: every card).
    QString RightsPerson;
};

// The statement of the pattern search, at most Limit + 1 rows.
QString GoodsPatternStatement(const TGoodsPatternQuery &query, int limit);
inline constexpr int GoodsPatternRowLimit = 1000;

// The pattern search: asks for the pattern (offered again next time) when
// ask is set, the view and the warehouses as the settings say, lists the
// goods with their stock in the warehouse (0: every warehouse the user may
// use) and answers the chosen goods' GUID; false when nothing was found
// (" Brak pozycji ") or the user cancelled.
bool GoodsFindByPattern(QString &GUID, int warehouse, bool ask);
// The pattern search for goods named like the current one (its name becomes
// the pattern, offered to change).
bool GoodsFindSimilar(QString &GUID, int warehouse, const QString &currentName);
// The last pattern of the run.
QString &GoodsLastPattern();

// The goods of a serial number: the position with exactly that number, else
// the goods whose positions' numbers contain it (one goods: taken; several:
// chosen in a list "Wybierz towar: "). False when none was found or the
// choice was cancelled.
bool GoodsFindBySerialNumber(const QString &serial, QString &GUID);
