// The conditions of filter items and collections, and the phrase search.

#include "filters/FilterItem.h"

#include "dates/DateRoutines.h"
#include "text/TextRoutines.h"
#include "core/Conversions.h"
#include "db/ServerValues.h"
#include "sql/MySQLEscape.h"
#include "sql/SQLText.h"

#include <QRegularExpression>

namespace {

// How the bounds of an item's field type are written.
enum class TBoundKind { Text, Date, DateTime, Integer, Number, Boolean };

// Both effectiveBound and boundToSQL choose by this result, so a type moved to another kind
// changes how its bound is converted and how it is written.
TBoundKind boundKindOf(TFieldType type)
{
    switch (type) {
    case ftDate: return TBoundKind::Date;
    case ftDateTime: return TBoundKind::DateTime;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte: return TBoundKind::Integer;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle: return TBoundKind::Number;
    case ftBoolean: return TBoundKind::Boolean;
    // Texts, times and every other type go in as escaped text literals.
    default: return TBoundKind::Text;
    }
}

[[noreturn]] void notANumber(const QString &item, const Variant &bound, bool integer)
{
    throw EConvertError(QStringLiteral("Wartość \"%1\" filtra \"%2\" nie jest liczbą%3")
                            .arg(VarToStr(bound), item, integer ? QStringLiteral(" całkowitą") : QString()));
}

// The bound as a number: numbers as they are, texts only when the whole
// text is one (with "," or "." as the decimal separator).
Variant numberBound(const QString &item, const Variant &bound, bool integer)
{
    // Callers reject an empty bound first. The integer flag restricts texts: "2.5" is refused for
    // an integer field, while a bound already held as a float is returned unchanged.
    if (bound.Type() == varBoolean)
        return Variant(bound.ToBool() ? 1 : 0);
    if (bound.IsOrdinal() || bound.IsFloat())
        return bound;
    if (!bound.IsText())
        notANumber(item, bound, integer);
    const QString text = bound.ToString().trimmed();
    int64_t i = 0;
    // Whole numbers are tried before floats so that long ones keep all their digits:
    // 9007199254740993 would be rounded if it went through a double.
    if (TryStrToInt64(text, i))
        return Variant(i);
    double d = 0;
    TFormatSettings dot = FormatSettings();
    dot.DecimalSeparator = u'.';
    // The current settings are tried first and the dot second, so where the comma is the decimal
    // separator both "2,5" and "2.5" give 2.5.
    if (!integer && (TryStrToFloat(text, d) || TryStrToFloat(text, d, dot)))
        return Variant(d);
    notANumber(item, bound, integer);
}

Variant booleanBound(const QString &item, const Variant &bound)
{
    if (bound.Type() == varBoolean)
        return bound;
    if (bound.IsText()) {
        const QString text = bound.ToString().trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0)
            return Variant(true);
        if (text.compare(u"False", Qt::CaseInsensitive) == 0)
            return Variant(false);
    }
    // Anything else must be a whole number when it is text: "0" gives false, "2" gives true, and
    // "yes" raises the conversion error.
    return Variant(numberBound(item, bound, true).ToInt64() != 0);
}

}   // namespace

// --- Bounds -----------------------------------------------------------------------

Variant TFilterItem::effectiveBound(const Variant &bound) const
{
    // Brings a bound to the value that the condition compares with. An empty bound means today for
    // dates, an error for numbers and booleans, and an empty text for the rest.
    switch (boundKindOf(m_fieldType)) {
    case TBoundKind::Date:
    case TBoundKind::DateTime: {
        TDateTime d = 0;
        if (!bound.HasValue())
            d = Date();
        else if (bound.Type() == varDate)
            d = bound.ToDateTime();
        else if (bound.IsText())
            d = bound.ToString().size() < 7 ? Date() : StrToDateTimeFlex(bound.ToString());
        // What the condition writes: the day, or the minute.
        int y, mo, day, h, mi, sec, ms;
        // Seconds are dropped, and for ftDate the time as well: 14:35:59 becomes 14:35:00 in a
        // date and time field and 00:00:00 in a date field.
        DecodeDateTime(d, y, mo, day, h, mi, sec, ms);
        if (m_fieldType == ftDate)
            h = mi = 0;
        return Variant::FromDateTime(EncodeDateTime(y, mo, day, h, mi, 0, 0));
    }
    case TBoundKind::Integer:
    case TBoundKind::Number:
        if (!bound.HasValue())
            throw EConvertError(QStringLiteral("Filtr \"%1\" nie ma wartości").arg(m_name));
        return numberBound(m_name, bound, boundKindOf(m_fieldType) == TBoundKind::Integer);
    case TBoundKind::Boolean:
        if (!bound.HasValue())
            throw EConvertError(QStringLiteral("Filtr \"%1\" nie ma wartości").arg(m_name));
        return booleanBound(m_name, bound);
    case TBoundKind::Text: break;
    }
    return bound.HasValue() ? bound : Variant(QString());
}

QString TFilterItem::boundToSQL(const Variant &bound) const
{
    const Variant v = effectiveBound(bound);
    switch (boundKindOf(m_fieldType)) {
    case TBoundKind::Date: return DateToSQLQuoted(v.ToDateTime());
    case TBoundKind::DateTime: return DateTimeToSQLQuoted(v.ToDateTime());
    case TBoundKind::Boolean: return v.ToBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TBoundKind::Integer:
    case TBoundKind::Number:
        // A float in the digits that read back as it, so the server compares
        // the value the client compares.
        if (v.Type() == varDouble || v.Type() == varSingle)
            return ServerDoubleText(v.ToDouble());
        return VariantToSQLLiteral(v, u'\'');
    default: return VariantToSQLLiteral(v, u'\'');
    }
}

QString TFilterItem::likeText() const
{
    // The null quote character is passed because the LIKE branches put their own quotes around the
    // pattern. They also do the escaping, so this text must not go into SQL directly.
    return m_valueDown.IsText() ? m_valueDown.ToString() : VariantToSQLLiteral(m_valueDown, QChar());
}

QString TFilterItem::GetValueDownSQL() const { return boundToSQL(m_valueDown); }

QString TFilterItem::GetValueUpSQL() const { return boundToSQL(m_valueUp); }

// The filled-in text has priority over the raw value, so after FillValueTexts this returns words
// from the lookup list while GetValueDownSQL still works from the key.
QString TFilterItem::GetValueDownText() const { return ValueDownText.isEmpty() ? VarToStr(m_valueDown) : ValueDownText; }

QString TFilterItem::GetValueUpText() const { return ValueUpText.isEmpty() ? VarToStr(m_valueUp) : ValueUpText; }

QStringList TFilterItem::andValues() const
{
    // "a;b" followed by a line break and "c" gives three values. Empty parts are dropped, but
    // blanks around a value are kept and take part in the comparison.
    static const QRegularExpression separators(QStringLiteral(";|\r\n|\n|\r"));
    return GetValueDownText().split(separators, Qt::SkipEmptyParts);
}

QString TFilterItem::GetQualifiedFieldName() const
{
    if (m_aliasName.isEmpty())
        return m_fieldName;
    // An alias with a dot after its first character must bring its own final separator: "t" gives
    // "t.id", and "db.t." gives "db.t.id".
    if (m_aliasName.indexOf(u'.', 1) < 0)
        return m_aliasName + u'.' + m_fieldName;
    return m_aliasName + m_fieldName;
}

// --- Conditions ---------------------------------------------------------------------

QString TFilterItem::flagCondition(const QString &f)
{
    switch (m_flag) {
    case ffEqu: return u'(' + f + QStringLiteral(" = ") + GetValueDownSQL() + u')';
    case ffLess: return u'(' + f + QStringLiteral(" <= ") + GetValueDownSQL() + u')';
    case ffGreater: return u'(' + f + QStringLiteral(" >= ") + GetValueDownSQL() + u')';
    case ffBetween:
        return QStringLiteral("((") + f + QStringLiteral(" >= ") + GetValueDownSQL() + QStringLiteral(") and (") + f +
            QStringLiteral(" <= ") + GetValueUpSQL() + QStringLiteral("))");
    case ffIN: {
        // An empty list gives no condition, so BuildSQL leaves the item's text empty and the item
        // does not restrict the result.
        if (m_valueArrayIN->Count() == 0)
            return QString();
        QString c = u'(' + f + QStringLiteral(" in (") + m_valueArrayIN->GetText() + QStringLiteral("))");
        if (!m_subSelectSQL.isEmpty()) {
            QString wrapped = m_subSelectSQL;
            // The finished IN condition is placed inside the wrapping statement. The second
            // placeholder takes the field name of the enclosing item, which BuildSQL stores in
            // ParentFieldName before it builds the nested items.
            wrapped.replace(QStringLiteral("#FilterItem#"), c);
            const TFilterCollection *coll = FilterCollection();
            wrapped.replace(QStringLiteral("#objGUID#"), coll ? coll->ParentFieldName : QString());
            c = wrapped;
        }
        return c;
    }
    case ffAND: {
        QString c;
        // Both sides are wrapped in semicolons so that whole entries are compared: looking for "b"
        // in "a;ab" searches for ";b;" in ";a;ab;" and finds nothing. Every value has to be
        // present, as the parts are joined with AND.
        for (const QString &line : andValues())
            c = JoinNonEmpty(c,
                             QStringLiteral("(Locate(';") + EscapeMySQLString(line) + QStringLiteral(";', CONCAT(';', ") +
                                 f + QStringLiteral(", ';')) > 0)"),
                             QStringLiteral(" AND "));
        return c.isEmpty() ? c : u'(' + c + u')';
    }
    case ffLike: {
        const QString l = EscapeMySQLString(likeText());
        // A text that already holds a wildcard is used as the user's own pattern: "ab%" finds
        // values starting with ab, while plain "ab" is wrapped to "%ab%" and is found anywhere.
        if (l.contains(u'%') || l.contains(u'_'))
            return u'(' + f + QStringLiteral(" LIKE '") + l + QStringLiteral("')");
        return u'(' + f + QStringLiteral(" LIKE '%") + l + QStringLiteral("%')");
    }
    case ffLikeBegin:
        return u'(' + f + QStringLiteral(" LIKE '") + EscapeMySQLString(likeText()) +
            QStringLiteral("%')");
    // Here the field name is itself the logical expression, so no bound is read.
    case ffLogic: return u'(' + f + u')';
    case ffLogicSQL: return LookUpSQL();
    }
    return QString();
}

void TFilterItem::BuildSQL()
{
    // Cleared first, so each early return below leaves an empty text and not the condition of an
    // earlier build. Local and parameter items end here with no SQL.
    m_sqlText.clear();
    if (m_kindFilter == kfLocal || m_kindFilter == kfParam)
        return;
    const QString f = GetQualifiedFieldName();
    if (HasNestedFilters()) {
        // The nested items are built first: a nested group is active only
        // once it has counted its own items (a group holding only groups
        // was left out before).
        m_nestedFilters->ParentFieldName = f;
        // This call has to come before the count, because it builds the nested items and so
        // updates the active flags of the groups among them.
        const QString nested = m_nestedFilters->GetSQLWhere(m_nestedOrAnd);
        const int active = m_nestedFilters->CountItems(kfBoth, fcmActive);
        m_active = active > 0;
        if (!m_active)
            return;
        QString sql = LookUpSQL();
        // The statement can ask for the number of active nested items: with three active, each
        // "%d" becomes 3. The search starts at the second character.
        if (sql.indexOf(QStringLiteral("%d"), 1) > 0)
            sql.replace(QStringLiteral("%d"), QString::number(active));
        // Without a statement the nested conditions stand alone; otherwise they are added to its
        // WHERE part with AND.
        m_sqlText = sql.isEmpty() ? nested : AddSQLWhere(sql, nested, oaAND);
        if (m_neg && !m_sqlText.isEmpty())
            m_sqlText = QStringLiteral("not (") + m_sqlText + u')';
        return;
    }
    QString c = flagCondition(f);
    if (c.isEmpty())
        return;
    // Negation comes before the extra statement is added, so that statement is not negated: x = 5
    // with extra y = 1 gives "(y = 1 AND not (x = 5))".
    if (m_neg)
        c = QStringLiteral("not ") + c;
    if (!m_extraAndStatement.isEmpty())
        c = u'(' + m_extraAndStatement + QStringLiteral(" AND ") + c + u')';
    // The handler runs last and sees the condition with negation and extra statement in place.
    // Nested groups and empty conditions return earlier and do not reach it.
    OnCustomSQLStatement(this, m_fieldName, c);
    m_sqlText = c;
}

const QString &TFilterItem::GetSQLText()
{
    BuildSQL();
    return m_sqlText;
}

const QString &TFilterItem::GetCachedSQLText()
{
    // An empty text counts as not built, so an item without a condition is built again on each
    // call, and its custom statement handler can run again when there is a condition to pass.
    if (m_sqlText.isEmpty())
        BuildSQL();
    return m_sqlText;
}

QString TFilterCollection::GetSQLWhere(TOrAnd orAnd)
{
    QString joined;
    for (int i = 0; i < Count(); ++i) {
        TFilterItem *item = Item(i);
        // Building comes before the Active test because BuildSQL sets the flag of an item with
        // nested filters; testing first would use the state of the previous build.
        item->BuildSQL();
        if (!item->Active() || item->KindFilter() == kfLocal)
            continue;
        joined = JoinNonEmpty(joined, item->SQLText(), SQLListWord(orAnd));
    }
    // The outer parentheses keep an OR list together when the caller adds it to other conditions.
    // An empty list stays empty, without "()".
    return joined.isEmpty() ? joined : u'(' + joined + u')';
}

// --- Phrase search -------------------------------------------------------------------

QString BuildLikeSearchSQL(const QString &fields, const QString &phrase)
{
    QStringList columns;
    for (const QString &f : fields.split(u';')) {
        const QString name = f.trimmed();
        if (!name.isEmpty())
            columns.append(name);
    }
    QStringList words;
    QString join = QStringLiteral(" AND ");
    // A "|" decides before "&" is looked at, so "a|b&c" searches for "a" or the literal "b&c".
    // With either sign blanks stay inside a word: "red car|bike" has two words.
    if (phrase.contains(u'|')) {
        words = phrase.split(u'|');
        join = QStringLiteral(" OR ");
    } else if (phrase.contains(u'&')) {
        words = phrase.split(u'&');
    } else {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        words = phrase.split(blanks);
    }
    QString condition;
    for (const QString &w : words) {
        const QString word = w.trimmed();
        if (word.isEmpty() || columns.isEmpty())
            continue;
        const QString escaped = EscapeMySQLString(word);
        QString group;
        // Each word may be in any of the columns. Fields "a;b" with phrase "x y" need x in a or b,
        // and y in a or b.
        for (const QString &column : columns)
            group = JoinNonEmpty(group, u'(' + column + QStringLiteral(" like '%") + escaped + QStringLiteral("%')"),
                                 QStringLiteral(" OR "));
        condition = JoinNonEmpty(condition, u'(' + group + u')', join);
    }
    // Empty when there are no columns or no words. There are no parentheses around the whole, so a
    // caller joining an OR search with other conditions has to add them.
    return condition;
}
