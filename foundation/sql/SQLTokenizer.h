#pragma once
// The small text tokenizer under the statement splitter, the layout of a
// statement and the expression parser. The text is a view that the routines
// consume from the front; none of them raises or loops on malformed text.

#include <QString>
#include <QStringView>
#include <cstdint>

// SQL dialects by number: 0 MySQL, 1 PostgreSQL, 2 InterBase, 3 MS SQL,
// 4 Oracle, 5 IBM DB2, 6 unknown. The dialect decides which comments the
// splitter skips. MySQL text is read as MariaDB reads it (db/SqlLexer.h):
// "#", "-- " and "/* */" are comments, "/*! */" and "/*M! */" code, and
// back-quoted names are one token.
enum : uint8_t {
    sqldMySQL = 0,
    sqldPostgres = 1,
    sqldInterbase = 2,
    sqldMSSQL = 3,
    sqldOracle = 4,
    sqldDB2 = 5,
    sqldUnknown = 6,
};

// The dialect in force ("MYSQL" from start-up; nothing changes it later).
uint8_t SQLParserDialect();
void SetSQLParserDialect(uint8_t dialect);
// "MYSQL", "POSTGRES SQL", ..., "Nieznany" for 6 and anything out of range.
QString SQLDialectName(int dialect);

// Kinds answered by GetNextToken.
enum TTextTokenKind : int {
    ttkNone = 0,   // nothing left
    ttkDelimiter = 1,
    ttkNumber = 2,
    ttkWord = 3,
    ttkQuoted = 4,
};

// Whether c is one of the characters that GetNextToken returns alone.
bool IsSQLDelimiter(QChar c);

// One token from the front of the text; leading blanks and tabs are dropped.
// A quoted text runs to the same quote; a backslash inside it escapes the
// character after it (so 'a\\' ends at the last quote).
int GetNextToken(QStringView &text, QString &token);
// GetNextToken repeated while the token is a line break.
int GetNextTokenSkipLines(QStringView &text, QString &token);
// Puts a non-empty token back in front of the text.
void PushBackToken(QString &text, const QString &token);
// A token beginning with a quote loses it, and the same quote at its end.
QString UnquoteToken(const QString &token);

void SkipBlanks(QStringView &text);   // blanks and tabs
void SkipBlanksAndLineBreaks(QStringView &text);
void SkipLine(QStringView &text);   // through the first LF, else CR, else all
void SkipPast(QStringView &text, QStringView terminator);
// Blanks, tabs and the dialect's comments, repeated while a comment went (a
// line comment with its line break).
void SkipBlanksAndComments(QStringView &text, int dialect);

// One term: a token, or a whole bracketed group "( ... )" / "[ ... ]" with
// its nested brackets. Inside a group, a token preceded by blanks or tabs
// gets one blank before it. Empty when the text (after the skipping, when
// skipFirst) is used up or begins with stop. In MySQL a term is one MariaDB
// lexeme (a literal, a back-quoted name or a comment whole, byte for byte)
// or a group; without skipFirst a comment is a term of its own.
QString GetNextTerm(QStringView &text, QStringView stop, int dialect, bool skipFirst = true);
