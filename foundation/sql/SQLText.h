#pragma once
// The routines with which the program writes SQL text: values as literals,
// dates and floats in the server's notation (independent of the locale),
// conditions, IN and OR lists, the date groupings of the analyses, and the
// operations that add a condition to a clause of an existing statement.

#include "core/DateTime.h"
#include "core/Variant.h"
#include "objects/JContnrs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <bitset>

// How conditions are joined.
enum TOrAnd { oaOR, oaAND, oaDelimiter };

// Words used when a condition is added to a clause or a field list is
// joined: " OR ", " AND ", " ,".
QString SQLClauseWord(TOrAnd join);
// Words used by the value and condition joins: " OR ", " AND ", ", ".
QString SQLListWord(TOrAnd join);

// The dialect every split of this unit passes (MySQL).
constexpr int SQLTextDialect = 0;

// --- Values in SQL notation ---------------------------------------------

// "%18.6f" with "." as decimal separator: padded on the left to 18 characters.
QString FloatToSQL(double value);
// The shortest float text with "." as decimal separator.
QString FloatToSQLText(double value);
QString DateToSQL(TDateTime date);                 // yyyy-mm-dd
QString DateToSQLQuoted(TDateTime date);           // 'yyyy-mm-dd'
QString DateTimeToSQL(TDateTime dateTime);         // yyyy-mm-dd hh:nn
QString DateTimeToSQLQuoted(TDateTime dateTime);   // 'yyyy-mm-dd hh:nn'

// A text value escaped for MySQL and, unless quote is NUL, enclosed in the
// quote. Numbers are written with "." whatever the locale; dates and
// date-times as texts in the quote ('yyyy-mm-dd', 'yyyy-mm-dd hh:nn:ss').
// Empty and Null give the empty text.
QString VariantToSQLLiteral(const Variant &value, QChar quote = u'\'');
// The text for use between single quotes: every ' as \' and, so that a
// final backslash cannot end the literal, the other MySQL escapes too.
QString EscapeQuotes(const QString &text);

// --- Conditions -----------------------------------------------------------

// field + op + literal; an empty value with "=" gives "field IS  NULL ", with
// any other operator the empty text (no condition).
QString MakeSQLCondition(const Variant &field, const Variant &value, const QString &op, QChar quote = u'\'');
// Over a ";"-separated field list with a value array indexed like it: each
// condition in brackets, empty ones left out, joined with the clause word.
// A single field gives MakeSQLCondition of prefix + field.
QString MakeSQLListCondition(const QString &fields, const Variant &values, const QString &op, QChar quote,
                             const QString &fieldPrefix, TOrAnd join);
// The conditions of the pairs first..last of two arrays (quote '), joined
// with the list word.
QString JoinConditions(const Variant &fields, const Variant &values, const QString &op, TOrAnd join, int first,
                       int last);
QString JoinValuesText(const Variant &values, int first, int last, const QString &separator);
// Both joined with the list word; one alone when the other is empty.
QString JoinWithWord(const QString &text1, const QString &text2, TOrAnd join);

// A set of small integers (0..255).
using TSmallIntSet = std::bitset<256>;
TSmallIntSet SmallIntSet(std::initializer_list<int> members);
// "field in (1,3)" with the members between first and last; empty when none.
QString MakeSQLInSet(int first, int last, const TSmallIntSet &set, const QString &field);
// "((field = 1) or (field = 3))"; empty when none.
QString MakeSQLOrSet(int first, int last, const TSmallIntSet &set, const QString &field);
// "(" + the conditions of the field and each integer joined with joinText + ")".
QString IntListCondition(const QList<int> &list, const QString &field, const QString &op, const QString &joinText);
QString IntListCondition(const TIntList &list, const QString &field, const QString &op, const QString &joinText);

// A list of distinct integers that can be written as a condition.
class TIntListSQL : public TIntList {
public:
    QString GetSQLCondition(const QString &field, const QString &op, const QString &joinText) const
    {
        return IntListCondition(Values(), field, op, joinText);
    }
};

// --- Clause operations ----------------------------------------------------
//
// Statements are read as MariaDB reads them (db/SqlLexer.h): keywords, quotes
// and ";" inside literals, back-quoted names and comments are never taken for
// code, and literals, names and comments come out byte for byte. Blanks
// between the other terms of a rebuilt SELECT are reduced to one.

// The clauses a condition is added to, by the statement parser's codes of
// their keywords (stkWhere, stkGroupBy, stkHaving, stkOrderBy).
enum TSQLClause : int { scWhere = 7, scGroupBy = 8, scHaving = 9, scOrderBy = 12 };

// The keyword texts ("\r\nWHERE \r\n", "\r\nGROUP BY \r\n", ...).
QString SQLClauseKeywordText(TSQLClause clause);
// Adds a condition (or a column list) to the clause. A SELECT (one that
// begins with SELECT or WITH, after blanks and comments) is split and joined
// again, the condition appended to the clause; a UNION is filtered in its
// first branch (its HAVING too) and ordered as a whole. In any other
// statement (UPDATE, DELETE, INSERT ... SELECT) the condition goes first,
// right after the keyword, or the clause is created before the clause that
// follows it (ORDER BY, LIMIT, a UNION, ON DUPLICATE KEY UPDATE, RETURNING,
// ...) or at the end of the statement, before its ";". Conditions are not
// bracketed: callers bracket an OR condition themselves.
QString AddSQLClause(const QString &sql, const QString &condition, TSQLClause clause, TOrAnd join);
QString AddSQLWhere(const QString &sql, const QString &condition, TOrAnd join = oaAND);
QString AddSQLHaving(const QString &sql, const QString &condition, TOrAnd join = oaAND);
QString AddSQLGroupBy(const QString &sql, const QString &columns);
QString AddSQLOrderBy(const QString &sql, const QString &columns);
// Replaces the WHERE clause of a SELECT; an empty condition removes it.
QString SetSQLWhere(const QString &sql, const QString &condition);
// The WHERE part of a SELECT without the keyword; empty for other statements.
QString GetSQLWhere(const QString &sql);

// "SELECT list FROM table alias " with the condition as WHERE; the list is
// "COUNT(*) AS COUNT_VALUE" when countOnly. Empty for an empty table or list.
QString BuildSelectFromTable(const QString &table, const QString &fieldList, const QString &alias,
                             const QString &condition, bool countOnly);
QString AliasPrefix(const QString &alias);
// Each ";"-separated field, trimmed and prefixed with the alias, joined by ",".
QString PrefixFieldList(const QString &fieldList, const QString &alias);
void SplitFieldList(const QString &list, QStringList &fields);
QString CutAtSemicolon(const QString &text);

// --- Date groupings (MySQL functions) ------------------------------------

QString SQLYear(const QString &expr);
QString SQLWeek(const QString &expr);
QString SQLQuarter(const QString &expr);
QString SQLMonth(const QString &expr);
QString SQLQuarterRoman(const QString &expr);
QString SQLMonthName(const QString &expr);
QString SQLWeekKey(const QString &year, const QString &week);
QString SQLMonthKey(const QString &year, const QString &month);
QString SQLQuarterKey(const QString &year, const QString &quarter);
// Labels: the Concat is left open; the analyses close it with SUBSTRING.
QString SQLWeekLabel(const QString &week, const QString &year);
QString SQLQuarterLabel(const QString &quarterRoman, const QString &year);
QString SQLMonthLabel(const QString &monthName, const QString &year);
// Period kinds of SQLPeriodLabel.
enum TSQLPeriodKind : int { spWeek = 0, spMonth = 1, spQuarter = 2, spYear = 3, spExpression = 4 };
// The empty text for a kind out of range.
QString SQLPeriodLabel(TSQLPeriodKind kind, const QString &expr);
