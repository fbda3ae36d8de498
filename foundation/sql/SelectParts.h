#pragma once
// The clause splitter and joiner of a SELECT. Splitting and joining keeps
// every term in order and reduces each run of blanks and tabs to one blank
// (line breaks stay). In the MySQL dialect the statement is read as MariaDB
// reads it (db/SqlLexer.h): literals, back-quoted names and comments are kept
// byte for byte, and the clauses are those of MariaDB's SELECT. The other
// dialects drop the comments they know.

#include <QString>
#include <QStringView>

struct TSelectParts {
    // Set by a split that found a SELECT: the join writes it and its clauses
    // even when its select list is empty.
    bool HasSelect = false;
    QString Prefix;   // what precedes the SELECT
    QString SelectList;
    QString FromPart;
    QString WherePart;
    QString GroupByPart;
    QString OrderByPart;
    QString HavingPart;   // begins with HAVING, UNION, INTERSECT or EXCEPT itself
    // Begins with WINDOW itself (MySQL dialect); a union after it follows it
    // here rather than in HavingPart.
    QString WindowPart;
    // Begins with LIMIT or PROCEDURE itself; in the MySQL dialect also with
    // OFFSET ... ROWS, FETCH, INTO (after FROM), FOR UPDATE or LOCK IN SHARE MODE.
    QString LimitPart;
    QString Tail;   // from the first ";" after the SELECT on

    void Clear() { *this = TSelectParts(); }
};

// Reads terms up to the SELECT that starts a statement and leaves t just past
// it; the terms before it go to prefix (when given), each followed by one
// blank when blanks follow it in the text. False when the text ends first.
bool ReadToStatementSelect(QStringView &t, int dialect, QString *prefix);

// False, with the whole text in Prefix, when no SELECT starts a statement.
// In the MySQL dialect a SELECT after comments starts its statement too, and
// so does the SELECT after the common table expressions of a WITH; after a
// UNION, INTERSECT or EXCEPT the clause words no longer count, except ORDER
// BY and those of LimitPart, which belong to the whole union; Tail keeps the
// text from the ";" on as it stands.
bool SplitSelect(const QString &text, int dialect, TSelectParts &parts);
// The statement of the parts; each joint is made so that the server reads
// every part as it stands (a part ending in a line comment or in "--" does
// not swallow what follows; AppendSqlText).
QString JoinSelect(const TSelectParts &parts);
