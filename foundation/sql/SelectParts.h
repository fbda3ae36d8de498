#pragma once
// The clause splitter and joiner of a SELECT. Splitting and joining keeps
// every term in order, reduces each run of blanks and tabs to one blank
// (line breaks stay) and drops the comments of the dialect.

#include <QString>
#include <QStringView>

struct TSelectParts {
    QString Prefix;   // what precedes the SELECT
    QString SelectList;
    QString FromPart;
    QString WherePart;
    QString GroupByPart;
    QString OrderByPart;
    QString HavingPart;   // begins with HAVING, UNION, INTERSECT or EXCEPT itself
    QString LimitPart;    // begins with LIMIT or PROCEDURE itself
    QString Tail;         // from the first ";" after the SELECT on

    void Clear() { *this = TSelectParts(); }
};

// Reads terms up to the SELECT that starts a statement and leaves t just past
// it; the terms before it go to prefix (when given), each followed by one
// blank when blanks follow it in the text. False when the text ends first.
bool ReadToStatementSelect(QStringView &t, int dialect, QString *prefix);

// False, with the whole text in Prefix, when no SELECT starts a statement.
bool SplitSelect(const QString &text, int dialect, TSelectParts &parts);
QString JoinSelect(const TSelectParts &parts);
