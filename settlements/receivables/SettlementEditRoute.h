#pragma once
// Which editor a settlements row's document opens in. Cash, bank and
// settlement documents (groups 6, 9, 11) go to their own place's editor
// unless they were made on the server's edit copy (Calc_Ver 1); any other
// document goes to the edit copy when it was made there (Calc_Ver 1 or
// from 3 on) and to its place's editor otherwise (0 and 2). The edit copy
// of a trade document is refused when the copy's shell says so.

#include <QString>

class TSQLConnection;

enum class TSettlementEditRoute { None, Place, ServerCopy, ServerCopyChecked };

struct TSettlementEditTarget {
    bool Found = false;
    int Rodzaj = -1;
    int Grupa = -1;
    int CalcVer = 0;
    TSettlementEditRoute Route = TSettlementEditRoute::None;
};

namespace SettlementEditRoute {
TSettlementEditRoute Of(int Grupa, int CalcVer);
// The stored document (not deleted) by its key, with its road.
TSettlementEditTarget ForDocument(TSQLConnection *Connection, const QString &GUID);
}   // namespace SettlementEditRoute
