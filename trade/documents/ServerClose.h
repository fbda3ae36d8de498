#pragma once
// The server's close of a stored document (opng_zamknij): status 3 and its
// activity-log row in one transaction, only for a stored document that is
// not closed yet and whose kind's group the session's person may edit. The
// register's closes, the serial print and the serial e-mail all go through
// it, so each close is checked and logged the same way.

#include <QString>

struct TServerCloseAnswer {
    int Result = 0;    // 1 closed, 0 no such document, 2 closed already, 3 no right
    QString Message;   // the server's text for the user (empty after a close)
    QString Guid;      // the document's, also when found by its idn
    bool Closed() const { return Result == 1; }
};

// The document of the GUID, or of the idn when the GUID is empty. A
// non-empty Note names the run in the log row ("Zamknięcie operacji
// (<Note>)"). Throws when there is no connection or the server refuses the
// call (inside an open transaction, no logged session).
TServerCloseAnswer CloseDocumentOnServer(const QString &Guid, int Idn, const QString &Note = QString());
