#pragma once
// The marks of a stored document that the program's own work sets besides
// its windows (opng_status_zmien): the server lets no other statement
// change them, and checks the session's person for each:
//   "EMAIL": the document went by mail (statusEmail 1), a document he sees;
//   "EDI": the series of electronic documents wrote its file (statusEDI 1
//     and the status Value), a document he sees;
//   "ANULUJ": the cancelled flag (status bit 4), a document he may change;
//   "DEKRETACJA": the posted mark made what the document's ledger lines
//     say, by "zapisyfk|poziom" level 2.

#include <QString>

struct TServerMarkAnswer {
    int Result = 0;    // 1 changed, 0 no such document (or hidden), 2 nothing to change, 3 no right
    QString Message;   // the server's text for the user
    bool Changed() const { return Result == 1; }
};

// Throws when there is no connection or the server refuses the call
// (inside an open transaction, no logged session, a document the person
// may not change).
TServerMarkAnswer SetDocumentMarkOnServer(const QString &Action, const QString &Guid, int Value = 1);
