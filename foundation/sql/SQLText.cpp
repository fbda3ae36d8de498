/*
 * Writes values and conditions as SQL text and puts further conditions into existing statements.
 * Condition makers take their values through VariantToSQLLiteral, which escapes text and writes
 * numbers with a point. The clause operations read a statement by terms and take one of three
 * ways: into the first bracketed query, through the parts of a SELECT, or by insertion at a
 * position in any other statement. Added text is joined with AppendSqlText, so a line comment at
 * the end of one piece does not swallow the next. The last functions build expressions for
 * grouping and labelling by date.
 */
#include "sql/SQLText.h"
#include "core/Decimal.h"

#include "core/Conversions.h"
#include "sql/MySQLEscape.h"
#include "text/NumberText.h"
#include "text/TextRoutines.h"
#include "sql/SQLTerms_p.h"
#include "sql/ScriptTokenizer.h"
#include "sql/SelectParts.h"

#include <algorithm>
#include <functional>

// Differs from SQLListWord only in the delimiter: the blank stands before the comma here, and the
// clause operations add what they need after it.
QString SQLClauseWord(TOrAnd join)
{
    switch (join) {
    case oaOR: return QStringLiteral(" OR ");
    case oaAND: return QStringLiteral(" AND ");
    case oaDelimiter: return QStringLiteral(" ,");
    }
    return QString();
}

QString SQLListWord(TOrAnd join)
{
    switch (join) {
    case oaOR: return QStringLiteral(" OR ");
    case oaAND: return QStringLiteral(" AND ");
    case oaDelimiter: return QStringLiteral(", ");
    }
    return QString();
}

// --- Values in SQL notation ---------------------------------------------

namespace {

const TFormatSettings &dotSettings()
{
    // Built on the first call and kept. An amount written with a decimal comma would be read by
    // the server as two values, so the Polish separators are replaced.
    static const TFormatSettings fs = [] {
        TFormatSettings s = PolishFormatSettings();
        s.DecimalSeparator = u'.';
        s.ThousandSeparator = QChar();
        return s;
    }();
    return fs;
}

// A null quote character leaves the text bare. Nothing is escaped here, so free text has to be
// escaped before it comes in.
QString quoted(const QString &text, QChar quote) { return quote.isNull() ? text : quote + text + quote; }

}   // namespace

// The result is padded on the left to 18 characters: 1.5 gives ten blanks and then 1.500000.
// Digits past the sixth decimal are rounded away.
QString FloatToSQL(double value)
{
    // asprintf does not follow any locale: the separator is always ".".
    return QString::asprintf("%18.6f", value);
}

QString FloatToSQLText(double value) { return FloatToStrDot(value); }

QString DateToSQL(TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    // The zero fill keeps the width fixed: 5 March 2024 gives 2024-03-05, and texts of this form
    // sort in date order.
    return QString::asprintf("%04d-%02d-%02d", y, m, d);
}

QString DateToSQLQuoted(TDateTime date) { return u'\'' + DateToSQL(date) + u'\''; }

QString DateTimeToSQL(TDateTime dateTime)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(dateTime, y, mo, d, h, mi, s, ms);
    // The text stops at the minutes, so 14:07:59 gives 14:07; VariantToSQLLiteral is the one that
    // writes seconds.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", y, mo, d, h, mi);
}

QString DateTimeToSQLQuoted(TDateTime dateTime) { return u'\'' + DateTimeToSQL(dateTime) + u'\''; }

// Null and empty variants give an empty text, not the word NULL, so a caller has to test for them
// first, as MakeSQLCondition does.
QString VariantToSQLLiteral(const Variant &value, QChar quote)
{
    switch (value.Type()) {
    case varEmpty:
    case varNull: return QString();
    case varString:
    case varOleStr:
    // Escaping comes before quoting; in the other order the enclosing quotes would be escaped too
    // and the literal would never open.
    case varUString: return quoted(EscapeMySQLString(value.ToString()), quote);
    case varSingle:
    // Numbers ignore the quote character, here and in the other numeric cases.
    case varDouble: return FloatToSQLText(value.ToDouble());
    case varCurrency: return CurrToStr(value.ToCurrency(), dotSettings());
    case varFMTBcd: return DecimalToText(value.DecimalUnscaled(), value.DecimalPlaces(), u'.', true);
    case varDate: {
        const TDateTime dt = value.ToDateTime();
        int y, mo, d, h, mi, s, ms;
        DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
        // A value at exact midnight is written as a bare date. Milliseconds count in this test but
        // are not written: half a second past midnight gives the long form ending in 00:00:00.
        const QString text = (h == 0 && mi == 0 && s == 0 && ms == 0)
            ? QString::asprintf("%04d-%02d-%02d", y, mo, d)
            : QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
        return quoted(text, quote);
    }
    default:
        // Integers and booleans have no separators; arrays raise.
        return value.ToString();
    }
}

QString EscapeQuotes(const QString &text) { return EscapeMySQLString(text); }

// --- Conditions -----------------------------------------------------------

QString MakeSQLCondition(const Variant &field, const Variant &value, const QString &op, QChar quote)
{
    // Field, operator and value are joined with no blanks between them, so an operator that is a
    // word, such as LIKE, has to bring its own.
    const QString f = VarToStr(field);
    if (value.HasValue())
        return f + op + VariantToSQLLiteral(value, quote);
    // A null value has a condition only for equality. With any other operator, "<>" included, the
    // result is empty, and MakeSQLListCondition leaves such a field out.
    if (op == u"=")
        return f + QStringLiteral(" IS ") + QStringLiteral(" NULL ");
    return QString();
}

QString MakeSQLListCondition(const QString &fields, const Variant &values, const QString &op, QChar quote,
                             const QString &fieldPrefix, TOrAnd join)
{
    // A single field takes values as a whole and gets no brackets; with a ";" in the list, values
    // must be an array with an element for each name.
    if (!fields.contains(u';'))
        return MakeSQLCondition(fieldPrefix + fields, values, op, quote);
    const QStringList names = fields.split(u';');
    QString result;
    for (int i = 0; i < names.size(); ++i) {
        // The index runs over the split names, empty ones included, so for "a;;b" the field b
        // takes the third element of the array and not the second.
        const QString name = names[i].trimmed();
        if (name.isEmpty())
            continue;   // "a;b;" names two fields
        // A missing element raises rather than silently dropping a condition.
        const Variant &v = values[values.ArrayLow() + i];
        const QString c = MakeSQLCondition(fieldPrefix + name, v, op, quote);
        if (c.isEmpty())
            continue;
        const QString bracketed = u'(' + c + u')';
        result = result.isEmpty() ? bracketed : result + SQLClauseWord(join) + bracketed;
    }
    return result;
}

QString JoinConditions(const Variant &fields, const Variant &values, const QString &op, TOrAnd join, int first,
                       int last)
{
    QString result;
    // Both ends of the range are included, and last below first gives an empty text. The indexes
    // are used as given, whereas MakeSQLListCondition adds the array's low bound.
    for (int i = first; i <= last; ++i)
        result = JoinWithWord(result, MakeSQLCondition(fields[i], values[i], op, u'\''), join);
    return result;
}

QString JoinValuesText(const Variant &values, int first, int last, const QString &separator)
{
    QString result;
    for (int i = first; i <= last; ++i) {
        // The separator depends on the position and not on the text, so an empty value keeps its
        // place: 1, an empty text and 3 joined with ";" give "1;;3".
        if (i > first)
            result += separator;
        result += VarToStr(values[i]);
    }
    return result;
}

QString JoinWithWord(const QString &text1, const QString &text2, TOrAnd join)
{
    return JoinNonEmpty(text1, text2, SQLListWord(join));
}

TSmallIntSet SmallIntSet(std::initializer_list<int> members)
{
    TSmallIntSet s;
    // A member outside 0 to 255 is left out without an error.
    for (int m : members)
        if (m >= 0 && m < 256)
            s.set(size_t(m));
    return s;
}

namespace {

QList<int> setMembers(int first, int last, const TSmallIntSet &set)
{
    QList<int> members;
    // The range is cut to 0 to 255 before the set is asked: first -5 and last 3 test only 0, 1, 2
    // and 3. Members come out in rising order.
    for (int i = std::max(first, 0); i <= std::min(last, 255); ++i)
        if (set.test(size_t(i)))
            members.append(i);
    return members;
}

}   // namespace

QString MakeSQLInSet(int first, int last, const TSmallIntSet &set, const QString &field)
{
    const QList<int> members = setMembers(first, last, set);
    // No members give an empty text, which reads as no condition and not as one that matches
    // nothing. A caller that means "no rows" has to handle this case itself.
    if (members.isEmpty())
        return QString();
    QStringList texts;
    for (int m : members)
        texts.append(QString::number(m));
    return QStringLiteral("%1 in (%2)").arg(field, texts.join(u','));
}

QString MakeSQLOrSet(int first, int last, const TSmallIntSet &set, const QString &field)
{
    const QList<int> members = setMembers(first, last, set);
    if (members.isEmpty())
        return QString();
    QStringList texts;
    for (int m : members)
        texts.append(QStringLiteral("(%1 = %2)").arg(field, QString::number(m)));
    // The outer brackets let the result stand beside an AND. Without them, in "a = 1 AND (k = 1)
    // or (k = 3)" the last test would hold without the first.
    return u'(' + texts.join(QStringLiteral(" or ")) + u')';
}

QString IntListCondition(const QList<int> &list, const QString &field, const QString &op, const QString &joinText)
{
    if (list.isEmpty())
        return QString();
    QStringList conditions;
    for (int v : list)
        conditions.append(MakeSQLCondition(field, v, op, u'\''));
    // joinText goes in as it is and has to bring its own blanks: 4 and 7 with the field k, "<>"
    // and " AND " give (k<>4 AND k<>7).
    return u'(' + conditions.join(joinText) + u')';
}

QString IntListCondition(const TIntList &list, const QString &field, const QString &op, const QString &joinText)
{
    return IntListCondition(list.Values(), field, op, joinText);
}

// --- Clause operations ----------------------------------------------------

static_assert(int(scWhere) == int(stkWhere) && int(scGroupBy) == int(stkGroupBy) && int(scHaving) == int(stkHaving) &&
              int(scOrderBy) == int(stkOrderBy));

QString SQLClauseKeywordText(TSQLClause clause)
{
    switch (clause) {
    case scWhere: return QStringLiteral("\r\nWHERE \r\n");
    case scGroupBy: return QStringLiteral("\r\nGROUP BY \r\n");
    case scHaving: return QStringLiteral("\r\nHAVING \r\n");
    case scOrderBy: return QStringLiteral("\r\nORDER BY \r\n");
    }
    return QString();
}

namespace {

// A SELECT begins with SELECT, or WITH for common table expressions, after
// blanks and comments.
bool isSelect(const QString &sql)
{
    TSqlLexer lexer(sql);
    TSqlLexeme l = lexer.Next();
    while (l.Kind != TSqlLexemeKind::End && !l.IsCode())
        l = lexer.Next();
    // For text without any code the lexeme is the end marker, and the kind test below makes the
    // answer false. A query in brackets starts with a symbol and is not a SELECT here either.
    const QStringView word = lexer.TextOf(l);
    return l.Kind == TSqlLexemeKind::Word &&
        (word.compare(u"SELECT", Qt::CaseInsensitive) == 0 || word.compare(u"WITH", Qt::CaseInsensitive) == 0);
}

QString *partOf(TSelectParts &parts, TSQLClause clause)
{
    switch (clause) {
    case scWhere: return &parts.WherePart;
    case scGroupBy: return &parts.GroupByPart;
    case scHaving: return &parts.HavingPart;
    case scOrderBy: return &parts.OrderByPart;
    }
    return nullptr;
}

// The order in which the clauses of a statement stand; 0 for words that are
// no clause of their own here.
int clauseRank(TSqlKeyword k)
{
    switch (k) {
    case TSqlKeyword::Where: return 1;
    case TSqlKeyword::GroupBy: return 2;
    case TSqlKeyword::Having: return 3;
    case TSqlKeyword::Window: return 4;
    case TSqlKeyword::OrderBy: return 5;
    case TSqlKeyword::Limit: return 6;
    case TSqlKeyword::Locking: return 7;
    case TSqlKeyword::SetOperator: return 8;
    case TSqlKeyword::OnDuplicateKeyUpdate:
    case TSqlKeyword::Returning: return 9;
    // Rank 0 is what the loops over a clause body run through: they stop at the first term with a
    // rank above it.
    default: return 0;
    }
}

TSqlKeyword keywordOf(TSQLClause clause)
{
    switch (clause) {
    case scWhere: return TSqlKeyword::Where;
    case scGroupBy: return TSqlKeyword::GroupBy;
    case scHaving: return TSqlKeyword::Having;
    case scOrderBy: return TSqlKeyword::OrderBy;
    }
    return TSqlKeyword::None;
}

// The pieces inserted into the statement at the position, each joined as
// the server reads it apart (AppendSqlText): the condition's own trailing
// comment or "--" does not swallow what follows it.
QString insertSql(const QString &sql, qsizetype at, std::initializer_list<QString> pieces)
{
    QString result = sql.left(at);
    for (const QString &piece : pieces)
        AppendSqlText(result, piece);
    AppendSqlText(result, QStringView(sql).mid(at));
    return result;
}

// UPDATE, DELETE, INSERT ... SELECT and the like: the clause is found among
// the statement's own terms (a subquery is one bracketed term).
QString addToOtherStatement(const QString &sql, const QString &condition, TSQLClause clause, TOrAnd join)
{
    const QList<TSqlTerm> terms = ReadSqlTerms(sql);
    qsizetype end = 0;   // the statement's ";", or the count
    // Only the first statement of the text is changed. A ";" inside a literal or a bracketed group
    // is part of that term and does not end the search.
    while (end < terms.size() && !terms[end].IsSymbol(u';'))
        ++end;
    const int rank = clauseRank(keywordOf(clause));
    qsizetype found = 0;   // the clause, or the first clause that follows it
    // In DELETE FROM t ORDER BY a LIMIT 1 the search for WHERE, rank 1, stops at ORDER BY, rank 5,
    // and the new clause goes in before it.
    while (found < end && clauseRank(terms[found].Keyword) < rank)
        ++found;
    if (found < end && terms[found].Keyword == keywordOf(clause)) {
        const qsizetype last = found + terms[found].Span - 1;
        bool bodyEmpty = true;
        // Comments and line breaks alone do not make a body. If they did, the condition would be
        // followed by an AND with nothing after it.
        for (qsizetype i = last + 1; i < end && clauseRank(terms[i].Keyword) == 0; ++i)
            if (terms[i].IsCode())
                bodyEmpty = false;
        qsizetype at = terms[last].End;
        if (bodyEmpty) {
            // The keyword stands without a body: the condition becomes it.
            return insertSql(sql, at, {u' ' + condition, QStringLiteral(" ")});
        }
        if (at < sql.size() && (sql[at] == u' ' || sql[at] == u'\t'))
            ++at;
        // The new condition goes in front of the old body, so the end of that body need not be
        // known: "WHERE a=1" with b=2 and AND gives "WHERE  b=2 AND  a=1".
        return insertSql(sql, at, {u' ' + condition, SQLClauseWord(join) + u' '});
    }
    // The new clause starts where the next clause or the ";" starts, or at the end of the text
    // when there is neither.
    const qsizetype at = found < terms.size() ? terms[found].Start : sql.size();
    return insertSql(sql, at, {SQLClauseKeywordText(clause) + u' ' + condition, QStringLiteral(" ")});
}

// The HAVING clause of a SELECT with a UNION is the first branch's: the part
// holds it (or nothing) before the union's keyword, then the other branches.
qsizetype setOperatorStart(const QString &havingPart)
{
    for (const TSqlTerm &t : ReadSqlTerms(havingPart))
        if (t.Keyword == TSqlKeyword::SetOperator)
            return t.BlankStart;
    // Without a union the whole part belongs to the first branch: the caller's left() then takes
    // all of it and its mid() gives nothing.
    return havingPart.size();
}

void addToPart(QString &part, const QString &condition, TSQLClause clause, TOrAnd join)
{
    // A line break between two terms stands for a blank; removing it would
    // glue them together ("1\r\nAND" to "1AND").
    part = SqlLineBreaksToBlanks(part);
    // The new condition goes behind the old ones here, while addToOtherStatement puts it in front:
    // "a=1" with b=2 and AND gives "a=1  AND b=2 ".
    if (!part.isEmpty()) {
        AppendSqlText(part, QString(u' ' + SQLClauseWord(join)));
    } else if (clause == scHaving) {
        // The HAVING part carries its own keyword, unlike the other parts, which hold the body
        // alone. The first condition therefore has to write it.
        part = SQLClauseKeywordText(scHaving) + u' ';
    }
    AppendSqlText(part, condition);
    AppendSqlText(part, u" ");
}

// Whether the statement's first code is an opening bracket (cheap: most
// statements are not bracketed queries).
bool opensWithBracket(const QString &sql)
{
    TSqlLexer lexer(sql);
    TSqlLexeme l = lexer.Next();
    while (l.Kind != TSqlLexemeKind::End && !l.IsCode())
        l = lexer.Next();
    return l.Kind == TSqlLexemeKind::Symbol && sql.at(l.Start) == u'(';
}

// A query in brackets, alone or joined with others by UNION, INTERSECT or
// EXCEPT, with what belongs to the whole after them: "(SELECT ...) UNION
// (SELECT ...) ORDER BY 1 LIMIT 5". The index of the term of the first
// bracketed query, -1 for any other statement.
qsizetype firstBracketedQuery(const QString &sql, const QList<TSqlTerm> &terms)
{
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const TSqlTerm &t = terms[i];
        if (!t.IsCode())
            continue;
        // The term must open and close with round brackets, because changeInBracket cuts one
        // character off each end, and a group left open at the end of the text may lack the
        // closing one.
        if (!t.Group || sql.at(t.Start) != u'(' || t.End - t.Start < 2 || sql.at(t.End - 1) != u')')
            return -1;
        const QString inner = sql.mid(t.Start + 1, t.End - t.Start - 2);
        // Nested brackets are followed inward: ((SELECT 1)) is accepted because its inner text is
        // itself a bracketed query, while (1 + 2) is refused.
        return isSelect(inner) || (opensWithBracket(inner) && firstBracketedQuery(inner, ReadSqlTerms(inner)) >= 0)
            ? i
            : -1;
    }
    return -1;
}

// The text inside the bracket of the term, changed by the operation.
QString changeInBracket(const QString &sql, const TSqlTerm &bracket, const std::function<QString(const QString &)> &op)
{
    // The inner text is cut from the source by offsets, since the term's Text has its blanks
    // shortened. For "(SELECT 1)" at 0 the inner part starts at 1 and is 10 - 0 - 2 = 8 characters
    // long.
    const qsizetype innerStart = bracket.Start + 1;
    const qsizetype innerLength = bracket.End - bracket.Start - 2;
    return sql.left(innerStart) + op(sql.mid(innerStart, innerLength)) + sql.mid(innerStart + innerLength);
}

// ORDER BY of a bracketed query belongs to the whole, after the brackets:
// added to the list there, or made before LIMIT, INTO, a lock or the end.
QString orderBracketedQuery(const QString &sql, const QList<TSqlTerm> &terms, qsizetype first,
                            const QString &columns)
{
    qsizetype end = first;   // the statement's ";", or the count
    while (end < terms.size() && !terms[end].IsSymbol(u';'))
        ++end;
    // The search starts behind the first bracketed query. An ORDER BY inside any of the brackets
    // is hidden in its group and is not taken for the one of the whole.
    for (qsizetype i = first + 1; i < end; ++i) {
        const TSqlKeyword k = terms[i].Keyword;
        if (k == TSqlKeyword::OrderBy) {
            // Moves on to the end of the last code term, so the new column lands before a comment
            // that trails the list. With b added, "ORDER BY a LIMIT 5" becomes "ORDER BY a  ,b
            // LIMIT 5".
            qsizetype bodyEnd = terms[i + terms[i].Span - 1].End;
            for (qsizetype j = i + terms[i].Span; j < end && clauseRank(terms[j].Keyword) == 0; ++j)
                if (terms[j].IsCode())
                    bodyEnd = terms[j].End;
            return insertSql(sql, bodyEnd, {u' ' + SQLClauseWord(oaDelimiter) + columns, QStringLiteral(" ")});
        }
        if (k == TSqlKeyword::Limit || k == TSqlKeyword::Into || k == TSqlKeyword::Locking)
            return insertSql(sql, terms[i].Start, {SQLClauseKeywordText(scOrderBy) + u' ' + columns, QStringLiteral(" ")});
    }
    const qsizetype at = end < terms.size() ? terms[end].Start : sql.size();
    return insertSql(sql, at, {SQLClauseKeywordText(scOrderBy) + u' ' + columns, QStringLiteral(" ")});
}

}   // namespace

QString AddSQLClause(const QString &sql, const QString &condition, TSQLClause clause, TOrAnd join)
{
    // Nothing to add leaves the statement untouched, so a caller can pass an optional condition
    // without testing it.
    if (condition.isEmpty())
        return sql;
    // A bracketed query takes the condition in its first branch, as a union
    // does; its ORDER BY stands after the brackets.
    const QList<TSqlTerm> terms = opensWithBracket(sql) ? ReadSqlTerms(sql) : QList<TSqlTerm>();
    // Terms are read only for text that opens with a bracket. For all other text the list is
    // empty, the answer is -1 and the statement goes on to the code below.
    const qsizetype bracket = firstBracketedQuery(sql, terms);
    if (bracket >= 0) {
        if (clause == scOrderBy)
            return orderBracketedQuery(sql, terms, bracket, condition);
        // The inner text goes through this same function, which peels nested brackets one level at
        // a time. Only the first branch gets the condition; the other branches stay as they are.
        return changeInBracket(sql, terms[bracket],
                               [&](const QString &inner) { return AddSQLClause(inner, condition, clause, join); });
    }
    TSelectParts parts;
    // An INSERT with a SELECT in it fails the first test, as its first word is INSERT, and gets
    // its clause by position instead.
    if (!isSelect(sql) || !SplitSelect(sql, SQLTextDialect, parts))
        return addToOtherStatement(sql, condition, clause, join);
    QString *part = partOf(parts, clause);
    if (!part)
        return sql;
    if (clause == scHaving) {
        // The part is cut at the union's keyword, the condition goes to the end of the first
        // piece, and the rest is put back. Without the cut it would land behind the last branch.
        const qsizetype union_ = setOperatorStart(*part);
        QString having = part->left(union_);
        addToPart(having, condition, clause, join);
        *part = having + part->mid(union_);
    } else {
        addToPart(*part, condition, clause, join);
    }
    return JoinSelect(parts);
}

QString AddSQLWhere(const QString &sql, const QString &condition, TOrAnd join)
{
    return AddSQLClause(sql, condition, scWhere, join);
}

QString AddSQLHaving(const QString &sql, const QString &condition, TOrAnd join)
{
    return AddSQLClause(sql, condition, scHaving, join);
}

QString AddSQLGroupBy(const QString &sql, const QString &columns)
{
    // The delimiter makes an added column extend the list; joined with AND, the old and the new
    // column would become one expression.
    return AddSQLClause(sql, columns, scGroupBy, oaDelimiter);
}

QString AddSQLOrderBy(const QString &sql, const QString &columns)
{
    return AddSQLClause(sql, columns, scOrderBy, oaDelimiter);
}

QString SetSQLWhere(const QString &sql, const QString &condition)
{
    const QList<TSqlTerm> terms = opensWithBracket(sql) ? ReadSqlTerms(sql) : QList<TSqlTerm>();
    const qsizetype bracket = firstBracketedQuery(sql, terms);
    if (bracket >= 0)
        return changeInBracket(sql, terms[bracket], [&](const QString &inner) { return SetSQLWhere(inner, condition); });
    TSelectParts parts;
    SplitSelect(sql, SQLTextDialect, parts);
    // The old conditions go in any case, so an empty condition is the way to remove them.
    parts.WherePart.clear();
    if (!condition.isEmpty()) {
        AppendSqlText(parts.WherePart, condition);
        AppendSqlText(parts.WherePart, u" ");
    }
    return JoinSelect(parts);
}

QString GetSQLWhere(const QString &sql)
{
    const QList<TSqlTerm> terms = opensWithBracket(sql) ? ReadSqlTerms(sql) : QList<TSqlTerm>();
    const qsizetype bracket = firstBracketedQuery(sql, terms);
    // Reads from the first bracketed query, the same place that AddSQLWhere and SetSQLWhere
    // change.
    if (bracket >= 0)
        return GetSQLWhere(sql.mid(terms[bracket].Start + 1, terms[bracket].End - terms[bracket].Start - 2));
    TSelectParts parts;
    // An empty result stands both for text that could not be split and for a SELECT without
    // conditions; a caller cannot tell the two apart.
    if (!SplitSelect(sql, SQLTextDialect, parts))
        return QString();
    return parts.WherePart;
}

QString BuildSelectFromTable(const QString &table, const QString &fieldList, const QString &alias,
                             const QString &condition, bool countOnly)
{
    if (table.isEmpty())
        return QString();
    // The alias may come as its prefix ("k."): the table takes it without the dot.
    QString bare = alias;
    if (bare.endsWith(u'.'))
        bare.chop(1);
    QString from = table;
    // A table that already brings its alias, as "orders k" does for k, does not get it a second
    // time.
    if (!from.contains(u' ' + bare))
        from += u' ' + bare;
    const QString list = countOnly ? QStringLiteral("COUNT(*) AS COUNT_VALUE") : PrefixFieldList(fieldList, alias);
    // Only a plain SELECT can fail here: the counting form has its own list and needs no fields.
    if (list.isEmpty())
        return QString();
    // The table orders with the alias "k." and the fields "id;name" gives "SELECT k.id,k.name FROM
    // orders k ", and the condition is then added as to any other SELECT.
    return AddSQLWhere(QStringLiteral("SELECT %1 FROM %2 ").arg(list, from), condition, oaAND);
}

QString AliasPrefix(const QString &alias)
{
    // An alias with a dot in it counts as a finished prefix, so "k" and "k." both give "k." and a
    // second call changes nothing.
    if (alias.isEmpty() || alias.contains(u'.'))
        return alias;
    return alias + u'.';
}

QString PrefixFieldList(const QString &fieldList, const QString &alias)
{
    QStringList fields;
    SplitFieldList(fieldList, fields);
    const QString prefix = AliasPrefix(alias);
    for (QString &f : fields)
        f.prepend(prefix);
    // The names come in separated by ";" and go out separated by ",", as a select list needs them.
    return fields.join(u',');
}

void SplitFieldList(const QString &list, QStringList &fields)
{
    // Names are added behind what the list already holds, so a caller that wants only these passes
    // an empty one.
    for (const QString &f : list.split(u';')) {
        const QString name = f.trimmed();
        if (!name.isEmpty())
            fields.append(name);
    }
}

QString CutAtSemicolon(const QString &text)
{
    const qsizetype i = text.indexOf(u';');
    return i < 0 ? text : text.left(i);
}

// --- Date groupings -------------------------------------------------------

QString SQLYear(const QString &e) { return QStringLiteral("Year(%1)").arg(e); }
// With one argument Week() numbers the weeks by the server's default_week_format setting.
QString SQLWeek(const QString &e) { return QStringLiteral("Week(%1)").arg(e); }
QString SQLQuarter(const QString &e) { return QStringLiteral("Quarter(%1)").arg(e); }
QString SQLMonth(const QString &e) { return QStringLiteral("Month(%1)").arg(e); }

QString SQLQuarterRoman(const QString &e)
{
    return QStringLiteral("ELT(%1, %2)").arg(SQLQuarter(e), QStringLiteral("'I', 'II', 'III', 'IV'"));
}

QString SQLMonthName(const QString &e)
{
    return QStringLiteral("ELT(%1, %2)")
        .arg(SQLMonth(e),
             QStringLiteral("'Sty', 'Lut', 'Mar', 'Kwi', 'Maj', 'Czer', 'Lip', 'Sier', "
                            "'Wrze', 'Paź', 'List', 'Grud'"));
}

QString SQLWeekKey(const QString &year, const QString &week) { return QStringLiteral("%1*52 + %2").arg(year, week); }
// The keys rise by one across the turn of the year: December 2023 is 2023*12 + 12 = 24288 and
// January 2024 is 2024*12 + 1 = 24289. The year goes in without brackets, so it has to be a name
// or a call and not a sum.
QString SQLMonthKey(const QString &year, const QString &month) { return QStringLiteral("%1*12 + %2").arg(year, month); }
QString SQLQuarterKey(const QString &year, const QString &quarter)
{
    // Keys keep the order of the quarters but leave gaps between years: 2023 quarter 4 gives 24280
    // and 2024 quarter 1 gives 24289.
    return QStringLiteral("%1*12 + %2").arg(year, quarter);
}

namespace {
const QString labelPad = QString(26, u' ');
}

QString SQLWeekLabel(const QString &week, const QString &year)
{
    return QStringLiteral("Concat(%1, ' tydz. - ',%2,'%3'").arg(week, year, labelPad);
}

QString SQLQuarterLabel(const QString &quarterRoman, const QString &year)
{
    return QStringLiteral("Concat(%1, ' - ',%2,'%3'").arg(quarterRoman, year, labelPad);
}

QString SQLMonthLabel(const QString &monthName, const QString &year)
{
    return QStringLiteral("Concat(%1 , ' - ',%2,'%3'").arg(monthName, year, labelPad);
}

QString SQLPeriodLabel(TSQLPeriodKind kind, const QString &expr)
{
    // The kind is used as an array index below, so a value outside the range has to leave before
    // that.
    if (kind < spWeek || kind > spExpression)
        return QString();
    auto dateFormat = [&](const char16_t *pattern) {
        return QStringLiteral("DATE_FORMAT(%1, '%2')").arg(expr, QString::fromUtf16(pattern));
    };
    // The entries stand in the order of the period kinds, because the kind is the index; a new
    // kind needs its word at the matching place.
    static const char16_t *const words[] = {u" tydz. ", u" m-c ", u" kwar. ", u"r.", u""};
    // For spExpression the caller's text goes in as it is, with no date format around it.
    const QString yearPart = kind == spExpression ? expr : dateFormat(u"%Y");
    QString second;
    switch (kind) {
    case spWeek: second = dateFormat(u"%u"); break;
    case spMonth: second = dateFormat(u"%m"); break;
    case spQuarter: second = SQLQuarter(expr); break;
    // Kinds without a second number get a blank literal, which keeps Concat at three arguments.
    default: second = QStringLiteral("' '"); break;
    }
    // For spMonth and a column d this gives Concat(DATE_FORMAT(d, '%Y'), ' m-c ', DATE_FORMAT(d,
    // '%m')), which the server turns into "2024 m-c 05" for a day in May 2024.
    return QStringLiteral("Concat(%1, '%2', %3)").arg(yearPart, QString::fromUtf16(words[kind]), second);
}
