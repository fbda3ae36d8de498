#pragma once
// The mark that an interest note was issued for a document
// (opng.wystawiono_note_ods): the settlements window flips it by hand for a
// receivable or payable; the interest notes leave out a marked document.

#include <QString>

class TSQLConnection;

namespace InterestNoteMarker {

inline const QString ActionCaption = QStringLiteral("Zmień wartość znacznika \"wystawiono notę odsetkową\"");

// Whether the mark is offered for a row of the settlement group (1, 2 or 5).
bool AppliesTo(int GrupaRozrach);
// Flips the document's mark; false when there is no such live document.
bool Flip(TSQLConnection *Connection, const QString &DocGUID);

}   // namespace InterestNoteMarker
