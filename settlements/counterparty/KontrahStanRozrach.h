#pragma once
// The settlement state of one counterparty as the server answers it: the
// open documents of its payer and a few summary lines (receivables,
// payables, balance, overdue, the longest delay). Both come from the
// settlement tools routine; this only names the calls.

#include <QString>

class TSQLConnection;

namespace KontrahStanRozrach {

// "CALL zelto_rozrach_tools('SELECT_NIEROZLICZONE_DOC', <guid>, ...)".
QString DocumentsSQL(TSQLConnection *Connection, const QString &KontrGUID);
// "CALL zelto_rozrach_tools('SELECT_SHORT_INFO', <guid>, ...)".
QString SummarySQL(TSQLConnection *Connection, const QString &KontrGUID);

}   // namespace KontrahStanRozrach
