#include "sql/SQLText.h"

#include "core/Conversions.h"
#include "sql/MySQLEscape.h"
#include "base/NumberText.h"
#include "base/TextRoutines.h"
#include "sql/ScriptTokenizer.h"
#include "sql/SelectParts.h"

#include <algorithm>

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
    static const TFormatSettings fs = [] {
        TFormatSettings s = PolishFormatSettings();
        s.DecimalSeparator = u'.';
        s.ThousandSeparator = QChar();
        return s;
    }();
    return fs;
}

QString quoted(const QString &text, QChar quote) { return quote.isNull() ? text : quote + text + quote; }

}   // namespace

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
    return QString::asprintf("%04d-%02d-%02d", y, m, d);
}

QString DateToSQLQuoted(TDateTime date) { return u'\'' + DateToSQL(date) + u'\''; }

QString DateTimeToSQL(TDateTime dateTime)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(dateTime, y, mo, d, h, mi, s, ms);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", y, mo, d, h, mi);
}

QString DateTimeToSQLQuoted(TDateTime dateTime) { return u'\'' + DateTimeToSQL(dateTime) + u'\''; }

QString VariantToSQLLiteral(const Variant &value, QChar quote)
{
    switch (value.Type()) {
    case varEmpty:
    case varNull: return QString();
    case varString:
    case varOleStr:
    case varUString: return quoted(EscapeMySQLString(value.ToString()), quote);
    case varSingle:
    case varDouble: return FloatToSQLText(value.ToDouble());
    case varCurrency: return CurrToStr(value.ToCurrency(), dotSettings());
    case varDate: {
        const TDateTime dt = value.ToDateTime();
        int y, mo, d, h, mi, s, ms;
        DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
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
    const QString f = VarToStr(field);
    if (value.HasValue())
        return f + op + VariantToSQLLiteral(value, quote);
    if (op == u"=")
        return f + QStringLiteral(" IS ") + QStringLiteral(" NULL ");
    return QString();
}

QString MakeSQLListCondition(const QString &fields, const Variant &values, const QString &op, QChar quote,
                             const QString &fieldPrefix, TOrAnd join)
{
    if (!fields.contains(u';'))
        return MakeSQLCondition(fieldPrefix + fields, values, op, quote);
    const QStringList names = fields.split(u';');
    QString result;
    for (int i = 0; i < names.size(); ++i) {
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
    for (int i = first; i <= last; ++i)
        result = JoinWithWord(result, MakeSQLCondition(fields[i], values[i], op, u'\''), join);
    return result;
}

QString JoinValuesText(const Variant &values, int first, int last, const QString &separator)
{
    QString result;
    for (int i = first; i <= last; ++i) {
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
    for (int m : members)
        if (m >= 0 && m < 256)
            s.set(size_t(m));
    return s;
}

namespace {

QList<int> setMembers(int first, int last, const TSmallIntSet &set)
{
    QList<int> members;
    for (int i = std::max(first, 0); i <= std::min(last, 255); ++i)
        if (set.test(size_t(i)))
            members.append(i);
    return members;
}

}   // namespace

QString MakeSQLInSet(int first, int last, const TSmallIntSet &set, const QString &field)
{
    const QList<int> members = setMembers(first, last, set);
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
    return u'(' + texts.join(QStringLiteral(" or ")) + u')';
}

QString IntListCondition(const QList<int> &list, const QString &field, const QString &op, const QString &joinText)
{
    if (list.isEmpty())
        return QString();
    QStringList conditions;
    for (int v : list)
        conditions.append(MakeSQLCondition(field, v, op, u'\''));
    return u'(' + conditions.join(joinText) + u')';
}

QString IntListCondition(const TIntList &list, const QString &field, const QString &op, const QString &joinText)
{
    return IntListCondition(list.Values(), field, op, joinText);
}

// --- Clause operations ----------------------------------------------------

QString SQLClauseKeywordText(int clause)
{
    switch (clause) {
    case stkWhere: return QStringLiteral("\r\nWHERE \r\n");
    case stkGroupBy: return QStringLiteral("\r\nGROUP BY \r\n");
    case stkHaving: return QStringLiteral("\r\nHAVING \r\n");
    case stkOrderBy: return QStringLiteral("\r\nORDER BY \r\n");
    default: return QString();
    }
}

namespace {

bool isSelect(const QString &sql)
{
    QStringView t(sql);
    qsizetype i = 0;
    while (i < t.size() && t[i].isSpace())
        ++i;
    return t.mid(i).startsWith(u"SELECT", Qt::CaseInsensitive);
}

QString *partOf(TSelectParts &parts, int clause)
{
    switch (clause) {
    case stkWhere: return &parts.WherePart;
    case stkGroupBy: return &parts.GroupByPart;
    case stkHaving: return &parts.HavingPart;
    case stkOrderBy: return &parts.OrderByPart;
    default: return nullptr;
    }
}

// The clauses that follow a clause of the given code.
bool follows(int clause, int kind)
{
    switch (clause) {
    case stkWhere: return kind == stkGroupBy || kind == stkHaving || kind == stkOrderBy;
    case stkGroupBy: return kind == stkHaving || kind == stkOrderBy;
    case stkHaving: return kind == stkOrderBy;
    default: return false;
    }
}

// The tokens of a statement outside brackets, up to its first ";" (the
// terminator itself included, so that a new clause goes before it). A
// clause of a subquery is never taken for the statement's own.
QList<TScriptToken> topLevelTokens(const QString &sql)
{
    const QList<TScriptToken> all = ScriptTokens(sql, SQLTextDialect);
    QList<TScriptToken> result;
    int depth = 0;
    qsizetype scanned = 0;
    auto count = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (sql[i] == u'(')
                ++depth;
            else if (sql[i] == u')' && depth > 0)
                --depth;
        }
    };
    for (const TScriptToken &t : all) {
        count(scanned, t.Start);
        scanned = t.Start + t.Length;
        if (t.Kind == stkNone) {
            if (depth == 0) {
                result.append(t);
                break;
            }
            continue;
        }
        const bool opaque = t.Kind == stkComment || (t.Length > 0 && QStringView(u"'\"`").contains(sql[t.Start])) ||
            (t.Length > 1 && sql[t.Start] == u'.' && QStringView(u"'\"`").contains(sql[t.Start + 1]));
        if (depth == 0)
            result.append(t);
        if (!opaque)
            count(t.Start, scanned);
    }
    return result;
}

QString addToOtherStatement(const QString &sql, const QString &condition, int clause, TOrAnd join)
{
    const QList<TScriptToken> tokens = topLevelTokens(sql);
    qsizetype found = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].Kind == clause) {
            found = i;
            break;
        }
    QString result = sql;
    if (found >= 0) {
        const TScriptToken &keyword = tokens[found];
        bool bodyEmpty = true;
        for (qsizetype i = found + 1; i < tokens.size(); ++i) {
            if (IsScriptSection(tokens[i].Kind) || tokens[i].Kind == stkNone)
                break;
            if (tokens[i].Kind != stkComment)
                bodyEmpty = false;
        }
        qsizetype at = keyword.Start + keyword.Length;
        if (bodyEmpty) {
            // The keyword stands without a body: the condition becomes it.
            result.insert(at, u' ' + condition + u' ');
            return result;
        }
        if (at < sql.size() && (sql[at] == u' ' || sql[at] == u'\t'))
            ++at;
        result.insert(at, u' ' + condition + SQLClauseWord(join) + u' ');
        return result;
    }
    qsizetype at = sql.size();
    for (const TScriptToken &t : tokens)
        if (follows(clause, t.Kind) || t.Kind == stkNone) {
            at = t.Start;
            break;
        }
    result.insert(at, SQLClauseKeywordText(clause) + u' ' + condition + u' ');
    return result;
}

}   // namespace

QString AddSQLClause(const QString &sql, const QString &condition, int clause, TOrAnd join)
{
    if (condition.isEmpty())
        return sql;
    if (!isSelect(sql))
        return addToOtherStatement(sql, condition, clause, join);
    TSelectParts parts;
    SplitSelect(sql, SQLTextDialect, parts);
    QString *part = partOf(parts, clause);
    if (!part)
        return sql;
    // A line break between two terms stands for a blank; removing it would
    // glue them together ("1\r\nAND" to "1AND").
    part->replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (!part->isEmpty()) {
        *part += u' ' + SQLClauseWord(join) + condition + u' ';
    } else {
        *part = condition + u' ';
        if (clause == stkHaving)
            *part = SQLClauseKeywordText(stkHaving) + u' ' + *part;
    }
    return JoinSelect(parts);
}

QString AddSQLWhere(const QString &sql, const QString &condition, TOrAnd join)
{
    return AddSQLClause(sql, condition, stkWhere, join);
}

QString AddSQLHaving(const QString &sql, const QString &condition, TOrAnd join)
{
    return AddSQLClause(sql, condition, stkHaving, join);
}

QString AddSQLGroupBy(const QString &sql, const QString &columns)
{
    return AddSQLClause(sql, columns, stkGroupBy, oaDelimiter);
}

QString AddSQLOrderBy(const QString &sql, const QString &columns)
{
    return AddSQLClause(sql, columns, stkOrderBy, oaDelimiter);
}

QString SetSQLWhere(const QString &sql, const QString &condition)
{
    TSelectParts parts;
    SplitSelect(sql, SQLTextDialect, parts);
    parts.WherePart = condition.isEmpty() ? QString() : condition + u' ';
    return JoinSelect(parts);
}

QString GetSQLWhere(const QString &sql)
{
    TSelectParts parts;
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
    if (!from.contains(u' ' + bare))
        from += u' ' + bare;
    const QString list = countOnly ? QStringLiteral("COUNT(*) AS COUNT_VALUE") : PrefixFieldList(fieldList, alias);
    if (list.isEmpty())
        return QString();
    return AddSQLWhere(QStringLiteral("SELECT %1 FROM %2 ").arg(list, from), condition, oaAND);
}

QString AliasPrefix(const QString &alias)
{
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
    return fields.join(u',');
}

void SplitFieldList(const QString &list, QStringList &fields)
{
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
QString SQLMonthKey(const QString &year, const QString &month) { return QStringLiteral("%1*12 + %2").arg(year, month); }
QString SQLQuarterKey(const QString &year, const QString &quarter)
{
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

QString SQLPeriodLabel(int kind, const QString &expr)
{
    if (kind < 0 || kind > 4)
        return QString();
    auto dateFormat = [&](const char16_t *pattern) {
        return QStringLiteral("DATE_FORMAT(%1, '%2')").arg(expr, QString::fromUtf16(pattern));
    };
    static const char16_t *const words[] = {u" tydz. ", u" m-c ", u" kwar. ", u"r.", u""};
    const QString yearPart = kind == 4 ? expr : dateFormat(u"%Y");
    QString second;
    switch (kind) {
    case 0: second = dateFormat(u"%u"); break;
    case 1: second = dateFormat(u"%m"); break;
    case 2: second = SQLQuarter(expr); break;
    default: second = QStringLiteral("' '"); break;
    }
    return QStringLiteral("Concat(%1, '%2', %3)").arg(yearPart, QString::fromUtf16(words[kind]), second);
}
