#pragma once
// The script tokenizer: reads a script token by token, names each token's
// kind, tells queries from commands and cuts a script into statements.
// It also serves the table-name parser (the first table after FROM).
// In the MySQL dialect the script is read as MariaDB reads it (db/SqlLexer.h):
// "#", "-- " and "/* */" are comments, an executable comment's content is
// code (its marks separate tokens like blanks), every server blank ends a
// word; a script is cut at each ";" outside literals, names and comments, as
// the server's command-line client cuts it.

#include <QList>
#include <QString>
#include <cstdint>

enum TScriptTokenKind : int {
    stkNone = 0,   // also the end of a statement at ";"
    stkTableName = 1,
    stkFieldName = 2,
    stkAscending = 3,
    stkDescending = 4,
    stkSelect = 5,
    stkFrom = 6,
    stkWhere = 7,
    stkGroupBy = 8,
    stkHaving = 9,
    stkUnion = 10,
    stkPlan = 11,
    stkOrderBy = 12,
    stkForUpdate = 13,
    stkEnd = 14,
    stkPredicate = 15,
    stkValue = 16,
    stkIsNull = 17,
    stkIsNotNull = 18,
    stkLike = 19,
    stkAnd = 20,
    stkOr = 21,
    stkNumber = 22,
    stkAllFields = 23,
    stkComment = 24,
    stkDistinct = 25,
};

enum TJSQLType : uint8_t { sqlQuery, sqlExecute, sqlMetaQuery, sqlUnknown };

// The program's caption of a kind ("Nazwa tabeli", "Where...", ...).
QString ScriptTokenCaption(int kind);
// Whether the kind is a clause keyword (SELECT .. FOR UPDATE, 5..13).
inline bool IsScriptSection(int kind) { return kind >= stkSelect && kind <= stkForUpdate; }

// Reads the token at pos and moves pos past it. section is the last clause
// kind the caller has seen; statementType is set at every call (sqlUnknown
// unless this token decides the kind); endOfStatement becomes true at a ";".
// Every call but the one answering stkEnd moves pos forward.
TScriptTokenKind NextScriptToken(const QString &text, qsizetype &pos, QString &token, int section, bool &endOfStatement,
                                 TJSQLType &statementType, int dialect, QChar terminator = u';');
// The same with the token emptied first.
TScriptTokenKind GetScriptToken(const QString &text, qsizetype &pos, QString &token, int section, bool &endOfStatement,
                                TJSQLType &statementType, int dialect, QChar terminator = u';');

// A range of a text found by the tokenizer: from Start, Length characters.
struct TScriptToken {
    TScriptTokenKind Kind = stkNone;
    QString Text;
    qsizetype Start = 0;
    qsizetype Length = 0;
};
// All tokens of the text up to its end (stkEnd not included), with the
// section tracked from the clause keywords and reset at each ";".
QList<TScriptToken> ScriptTokens(const QString &text, int dialect);

struct TSQLScriptStatement {
    QString Text;
    TJSQLType Type = sqlUnknown;
};
// The statements of a script, each without its trailing line breaks, blanks
// and ";"; the kind is the first one the tokenizer reports in it. In MySQL
// every trailing blank goes, and a piece of blanks and comments only is no
// statement (the server refuses an empty one).
QList<TSQLScriptStatement> SplitSQLScript(const QString &script, int dialect);

// The first table after FROM; a schema-qualified name stays joined with ".".
// Empty when there is none.
QString GetTableNameFromSQL(const QString &sql, int dialect);
