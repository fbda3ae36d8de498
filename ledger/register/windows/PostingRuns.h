#pragma once
// The posting runs the ledger's entries place and its register start: a
// date range of documents by their templates, one document by its
// template, and the cash reports or bank statements a user ticks. Each
// asks what it needs, shows its progress and ends with the errors; the
// engines (ledger/posting) and the server's posting save do the work.

#include <QString>

class TSQLConnection;

namespace LedgerPostingRuns {

// "Dekretuj automatycznie...": the documents of a date range the user
// gives; false when nothing ran.
bool PostFilteredDocuments(TSQLConnection *Connection, int Year);
// The document's posting by its template; the user is told the result
// (Number names the document in it; its own number when empty). True when it was posted.
bool PostDocument(TSQLConnection *Connection, int Year, const QString &Guid, const QString &Number);
// "Dekretacji ulegną...": bank statements or cash reports of a desk or
// account the user chooses, the ones ticked posted one by one.
void PostCashBank(TSQLConnection *Connection, int Year);

}   // namespace LedgerPostingRuns
