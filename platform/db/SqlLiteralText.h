#pragma once
// Literals appended in place to a statement being written. A statement of
// many rows (the resolver's batches) writes thousands of them: a text of its
// own per literal, escaped through the client library and converted to the
// code page and back, cost the program more than the server's work.

#include "core/Variant.h"
#include "db/DBTypes.h"

#include <QString>

class TSQLConnection;

// How the session reads a text literal, asked once per statement.
struct TSqlTextEscapes {
    bool Backslashes = true;   // false: the session has NO_BACKSLASH_ESCAPES
};
TSqlTextEscapes SessionTextEscapes(const TSQLConnection &conn);

// The literal TSQLConnection::SqlLiteral makes of the value, appended to out
// (numbers and texts written straight into it). A text is not checked
// against the code page here: the statement is, when it is sent.
void AppendSqlLiteral(QString &out, const TSQLConnection &conn, const Variant &value, TFieldType dataType,
                      TSqlTextEscapes escapes);
