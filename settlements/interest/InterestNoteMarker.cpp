/*
 * Decides by settlement group whether a document can carry the mark, and toggles it in a single
 * UPDATE without reading it first.
 */
#include "settlements/interest/InterestNoteMarker.h"

#include "db/SqlConnection.h"

using namespace Qt::StringLiterals;

bool InterestNoteMarker::AppliesTo(int GrupaRozrach) { return GrupaRozrach == 1 || GrupaRozrach == 2 || GrupaRozrach == 5; }

bool InterestNoteMarker::Flip(TSQLConnection *Connection, const QString &DocGUID)
{
    // The group list repeats the one in AppliesTo; change both together.
    return Connection->ExecuteDirect(u"UPDATE opng SET wystawiono_note_ods = NOT(wystawiono_note_ods) WHERE GUID = %1 "
                                  u"AND deleted = 0 AND gruparozrach IN (1, 2, 5)"_s
                                      .arg(Connection->QuotedString(DocGUID))) > 0;
}
