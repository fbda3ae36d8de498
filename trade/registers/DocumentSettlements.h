#pragma once
// The documents one document is settled with (rozrach, its near side), as
// the registers list them under their grids: the partner's kind and name,
// its number as its kind is numbered (the internal number of kinds 5-8 and
// 23-26, the cash report's of 20 and 21, the statement's and its position
// of 36 and 37, else the financial one), its issue date, the settled
// amounts and interest, and the names of its five categories; in the order
// the document was settled.

#include <QString>

class TDocumentSettlements {
public:
    // The statement, with the document's GUID as the parameter :g.
    static QString Statement();
};
