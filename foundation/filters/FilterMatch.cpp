/*
 * Turns filter items into a tree of conditions once, then evaluates that tree against the
 * dataset's current record. The constructors call compile, which stores comparisons as leaves and
 * links them to groups by index; compile and compileGroup call each other for nested items. Bounds
 * and list values are read back from their SQL text, so the comparison starts from what the
 * condition writes. A leaf reads its field only when Matches runs, so the caller moves the dataset
 * to a row before asking. Results stay three-valued until Matches, which accepts only true.
 */
#include "filters/FilterMatch.h"

#include "filters/FilterItem.h"

#include "core/Decimal.h"
#include "db/Collation.h"
#include "db/ColumnKinds.h"
#include "db/DataSet.h"
#include "db/ServerValues.h"
#include "sql/SQLText.h"

#include <QHash>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Unknown has to stay apart from False: a negation turns False into True but leaves Unknown as it
// is.
enum class TTruth : int8_t { False, True, Unknown };

TTruth notOf(TTruth t) { return t == TTruth::Unknown ? t : (t == TTruth::True ? TTruth::False : TTruth::True); }

// How a field's cell is read and what the server makes of it.
enum class TCell : uint8_t { Text, Int32, Int64, Boolean, Amount, Decimal, Double, Single, Date, DateTime, Time, Other };

// The result selects the branch taken in serverText, compare and truth, so a new kind of cell
// needs a case in all three. Whatever is not told apart here ends as Other and is handled through
// AsString.
TCell cellOf(const TField &field)
{
    // The store's kind of the field's values, told apart further where the
    // server compares or writes them differently.
    switch (StoreKindOf(field)) {
    case TColumnKind::String: return TCell::Text;
    case TColumnKind::Int32: return TCell::Int32;
    case TColumnKind::Int64: return TCell::Int64;
    case TColumnKind::Boolean: return TCell::Boolean;
    case TColumnKind::Currency: return TCell::Amount;
    case TColumnKind::Double: {
        if (field.DataType() == ftSingle)
            return TCell::Single;
        // A FLOAT column (seven digits) is compared as the float it holds.
        const auto *f = qobject_cast<const TFloatField *>(&field);
        // A precision of 1 to 7 gives Single; 0, or 8 and more, gives Double, as does a field that
        // is no TFloatField.
        return f && f->Precision() > 0 && f->Precision() <= 7 ? TCell::Single : TCell::Double;
    }
    case TColumnKind::DateTime:
        return field.DataType() == ftDate ? TCell::Date : field.DataType() == ftTime ? TCell::Time : TCell::DateTime;
    case TColumnKind::Variant: {
        if (field.DataType() != ftFMTBcd)
            return TCell::Other;
        const auto *f = qobject_cast<const TFMTBCDField *>(&field);
        return f && f->HoldsDecimals() ? TCell::Decimal : TCell::Amount;
    }
    case TColumnKind::Bytes: break;
    }
    return TCell::Other;
}

// A value as the condition writes it.
struct TLiteral {
    // compare picks the member to read by this kind: text for a text against a text, exact for an
    // exact cell against an exact literal, and number for the other numeric comparisons. That is
    // why number is filled for all three kinds.
    enum class Kind : uint8_t { Text, Exact, Approx } kind = Kind::Text;
    QString text;            // Text
    TExactNumber exact;      // Exact
    double number = 0;       // Exact and Approx as a double; Text read as a number
    bool isDate = false;     // Text that reads as a date
    double dateOrder = 0;    // its ServerDateOrder
};

// The text inside a literal the SQL text routines wrote ('...' with the
// MySQL escapes).
QString unquote(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    // Starting at 1 and stopping before the last character drops the enclosing quotes, so '' gives
    // an empty text.
    for (qsizetype i = 1; i + 1 < sql.size(); ++i) {
        QChar c = sql[i];
        // A backslash is an escape only when something other than the closing quote follows it.
        // 'a\nb' becomes a, line feed, b; an escaped quote or backslash takes the default case and
        // keeps just the second character.
        if (c == u'\\' && i + 2 < sql.size()) {
            c = sql[++i];
            switch (c.unicode()) {
            case '0': c = QChar(0); break;
            case 'n': c = u'\n'; break;
            case 'r': c = u'\r'; break;
            case 'Z': c = QChar(26); break;
            default: break;
            }
        }
        out += c;
    }
    return out;
}

// A leading quote decides that the literal is text. Its readings as a number and as a date are
// worked out here, once, so that no row has to parse the literal again.
TLiteral literalOf(const QString &sql)
{
    TLiteral l;
    if (sql.startsWith(u'\'')) {
        l.kind = TLiteral::Kind::Text;
        l.text = unquote(sql);
        l.number = ServerTextToDouble(l.text);
        TDateTime d;
        if (ServerTextToDate(l.text, d)) {
            l.isDate = true;
            l.dateOrder = ServerDateOrder(d, false);
        }
        return l;
    }
    // TRUE and FALSE as a list writes a Boolean value.
    if (sql.compare(u"True", Qt::CaseInsensitive) == 0 || sql.compare(u"False", Qt::CaseInsensitive) == 0) {
        // Both words contain an "e", so they must be taken before the exponent test below, which
        // would send them to Approx.
        l.kind = TLiteral::Kind::Exact;
        l.exact = TExactNumber::FromInt(sql.compare(u"True", Qt::CaseInsensitive) == 0 ? 1 : 0);
        l.number = l.exact.ToDouble();
        return l;
    }
    // 12.50 stays exact, while 1.25e1 is compared as a double because of its exponent. A text that
    // TryParse rejects also ends as Approx.
    if (!sql.contains(u'e', Qt::CaseInsensitive) && TExactNumber::TryParse(sql, l.exact)) {
        l.kind = TLiteral::Kind::Exact;
        l.number = l.exact.ToDouble();
        return l;
    }
    l.kind = TLiteral::Kind::Approx;
    l.number = ServerTextToDouble(sql);
    return l;
}

template <typename T> int order(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// A date as the number the server makes of it (yyyymmdd[hhmmss]).
double dateAsNumber(TDateTime v, bool withTime)
{
    if (IsServerZeroDate(v))
        return 0;
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(v, y, mo, d, h, mi, s, ms);
    // 2024-04-30 13:05:09 gives 20240430 as a day and 20240430130509 with the time; a double holds
    // these 14 digits exactly.
    const double day = y * 10000.0 + mo * 100 + d;
    return withTime ? day * 1000000.0 + h * 10000.0 + mi * 100 + s : day;
}

// One comparison, ffIN list, pattern or flag over one field.
struct TLeaf {
    // Not owned. It reads whichever record is current in the dataset, so the leaf itself keeps no
    // row data.
    const TField *field = nullptr;
    TCell cell = TCell::Other;
    int places = 0;   // of an amount's text
    TFilterFlag flag = ffEqu;
    bool neg = false;
    bool caseInsensitive = true;
    TLiteral low, high;
    std::vector<TLiteral> list;
    QHash<QByteArray, bool> textKeys;   // a long ffIN list of texts, case-insensitive
    // Set for ffLike and ffLikeBegin; evaluate dereferences it without a test for these two flags.
    std::optional<TLikePattern> like;
    std::vector<TLikePattern> pieces;   // ffAND

    TExactNumber decimal() const
    {
        // An unscaled 150 with 2 places is 1.50, so the value gets into the exact number without
        // passing through a double.
        const Variant v = field->Value();
        return TExactNumber::FromUnscaled(v.DecimalUnscaled(), v.DecimalPlaces());
    }

    // The cell's text as the server gives it to LIKE and CONCAT.
    QString serverText() const
    {
        switch (cell) {
        case TCell::Text: return field->AsStringView().toString();
        case TCell::Int32: return QString::number(field->AsInteger());
        case TCell::Int64: return QString::number(field->AsLargeInt());
        case TCell::Boolean: return field->AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
        case TCell::Amount: return ServerCurrencyText(field->AsCurrency(), places);
        case TCell::Decimal: {
            const Variant v = field->Value();
            return DecimalToText(v.DecimalUnscaled(), v.DecimalPlaces(), u'.', true);
        }
        case TCell::Double: return ServerDoubleText(field->AsFloat());
        case TCell::Single: return ServerFloatText(field->AsFloat());
        case TCell::Date: return ServerDateText(field->AsDateTime(), false, true);
        case TCell::DateTime: return ServerDateText(field->AsDateTime(), true, true);
        case TCell::Time: {
            // The server's "hh:mm:ss" of a time of day.
            const QString t = ServerDateText(field->AsDateTime(), true, false);
            // Cuts off the ten characters of the date and the space after them: "2024-04-30
            // 13:05:09" leaves "13:05:09".
            return t.mid(11);
        }
        case TCell::Other: break;
        }
        return field->AsString();
    }

    // The order of the cell against a literal, as the server compares them.
    int compare(const TLiteral &l) const
    {
        switch (cell) {
        case TCell::Text:
        case TCell::Other: {
            // The view below needs storage that outlives it, so the text of an Other cell is held
            // in this local until the comparison is done.
            const QString other = cell == TCell::Other ? field->AsString() : QString();
            const QStringView text = cell == TCell::Other ? QStringView(other) : field->AsStringView();
            if (l.kind == TLiteral::Kind::Text)
                return PolishCompare(text, l.text, caseInsensitive);
            return order(ServerTextToDouble(text), l.number);
        }
        case TCell::Int32:
        case TCell::Int64:
        case TCell::Boolean:
        case TCell::Amount:
        case TCell::Decimal: {
            const TExactNumber v = cell == TCell::Decimal ? decimal()
                : cell == TCell::Amount                  ? TExactNumber::FromCurrency(field->AsCurrency())
                : cell == TCell::Int32                   ? TExactNumber::FromInt(field->AsInteger())
                : cell == TCell::Int64                   ? TExactNumber::FromInt(field->AsLargeInt())
                                                         : TExactNumber::FromInt(field->AsBoolean() ? 1 : 0);
            // Two exact numbers are compared without rounding, so an Int64 above 2^53 still
            // differs from its neighbour. Against a text or an approximate literal the cell goes
            // through a double and can lose that difference.
            if (l.kind == TLiteral::Kind::Exact)
                return v.Compare(l.exact);
            return order(v.ToDouble(), l.number);
        }
        case TCell::Double: return order(field->AsFloat(), l.number);
        // The cell is narrowed to a float while the literal stays a double. A stored 0.1 becomes
        // about 0.1000000015, so it is greater than the literal 0.1 and not equal to it.
        case TCell::Single: return order(double(float(field->AsFloat())), l.number);
        case TCell::Date:
        case TCell::DateTime:
        case TCell::Time: {
            const TDateTime v = field->AsDateTime();
            // A text that is no date is the zero date to the server.
            if (l.kind == TLiteral::Kind::Text)
                return order(ServerDateOrder(v, cell != TCell::Time), l.isDate ? l.dateOrder : ServerDateOrder(0, true));
            // Against the literal 20240430 a Date cell of that day is equal, while a DateTime cell
            // of the same day is at least 20240430000000 and so greater.
            return order(dateAsNumber(v, cell != TCell::Date), l.number);
        }
        }
        return 0;
    }

    bool equals(const TLiteral &l) const
    {
        if (cell == TCell::Text && l.kind == TLiteral::Kind::Text)
            return PolishEquals(field->AsStringView(), l.text, caseInsensitive);
        return compare(l) == 0;
    }

    // Whether the value is true as a condition of its own.
    bool truth() const
    {
        // Amounts and decimals are tested on their underlying integer, so a small value such as
        // 0.01 is true without any rounding. A date is true unless it is the zero date.
        switch (cell) {
        case TCell::Text:
        case TCell::Other: return ServerTextToDouble(serverText()) != 0;
        case TCell::Int32: return field->AsInteger() != 0;
        case TCell::Int64: return field->AsLargeInt() != 0;
        case TCell::Boolean: return field->AsBoolean();
        case TCell::Amount: return field->AsCurrency().Raw() != 0;
        case TCell::Decimal: return field->Value().DecimalUnscaled() != 0;
        case TCell::Double:
        case TCell::Single: return field->AsFloat() != 0;
        case TCell::Date:
        case TCell::DateTime:
        case TCell::Time: return !IsServerZeroDate(field->AsDateTime());
        }
        return false;
    }

    TTruth evaluate() const
    {
        // Null is answered before the flag is looked at and before neg is applied, so a negated
        // item does not accept a Null value either.
        if (field->IsNull())
            return TTruth::Unknown;
        bool r = false;
        switch (flag) {
        case ffEqu: r = equals(low); break;
        // ffLess and ffGreater include the bound itself: with a bound of 5, the value 5 passes
        // both.
        case ffLess: r = compare(low) <= 0; break;
        case ffGreater: r = compare(low) >= 0; break;
        // With bounds 10 and 20, both 10 and 20 pass and 21 fails. If the low bound lies above the
        // high one, no value passes.
        case ffBetween: r = compare(low) >= 0 && compare(high) <= 0; break;
        case ffIN:
            if (!textKeys.isEmpty()) {
                // The key replaces the case-insensitive PolishEquals used for short lists, so both
                // must treat the same texts as equal. Otherwise the length of the list would
                // change which rows match.
                r = textKeys.contains(PolishKey(field->AsStringView()));
            } else {
                for (const TLiteral &l : list)
                    if (equals(l)) {
                        r = true;
                        break;
                    }
            }
            break;
        case ffAND: {
            // The added separators make only whole entries match: "1;12" becomes ";1;12;", which
            // contains ";12;" but not ";2;". All pieces have to be found, in any order.
            const QString text = u';' + serverText() + u';';
            r = true;
            for (const TLikePattern &p : pieces)
                if (!p.Match(text, caseInsensitive)) {
                    r = false;
                    break;
                }
            break;
        }
        case ffLike:
        case ffLikeBegin:
            if (cell == TCell::Text)
                r = like->Match(field->AsStringView(), caseInsensitive);
            else
                r = like->Match(serverText(), caseInsensitive);
            break;
        case ffLogic: r = truth(); break;
        // compile makes no leaf for this flag.
        case ffLogicSQL: break;
        }
        return r != neg ? TTruth::True : TTruth::False;
    }
};

struct TNode {
    int leaf = -1;   // a leaf, or a group of children
    // Indexes into Impl::nodes rather than pointers, because that vector grows while the tree is
    // being built.
    std::vector<int> children;
    bool orJoin = false;
    bool neg = false;
};

}   // namespace

struct TFilterMatch::Impl {
    const TDataSet *dataSet = nullptr;
    std::vector<TLeaf> leaves;
    std::vector<TNode> nodes;
    std::vector<int> top;   // joined with AND

    TTruth evaluate(int n) const
    {
        const TNode &node = nodes[size_t(n)];
        if (node.leaf >= 0)
            return leaves[size_t(node.leaf)].evaluate();
        // The start value is the result of a join in which no child objects. One True settles an
        // OR and one False settles an AND; failing that, a single Unknown remains. Unknown OR
        // False is Unknown, but Unknown OR True is True. The group's neg is applied only after the
        // join.
        TTruth result = node.orJoin ? TTruth::False : TTruth::True;
        for (int c : node.children) {
            const TTruth t = evaluate(c);
            if (node.orJoin ? t == TTruth::True : t == TTruth::False) {
                result = t;
                break;
            }
            if (t == TTruth::Unknown)
                result = TTruth::Unknown;
        }
        return node.neg ? notOf(result) : result;
    }

    // The node of an item, or -1 when it makes no condition.
    int compile(const TFilterItem &item);
    int compileGroup(const TFilterCollection &items, bool orJoin, bool neg);
};

int TFilterMatch::Impl::compileGroup(const TFilterCollection &items, bool orJoin, bool neg)
{
    // Built as a local and appended after its children, since the recursion adds to the same
    // vector and could move its elements. Children therefore have lower indexes than their group.
    TNode group;
    group.orJoin = orJoin;
    group.neg = neg;
    for (int i = 0; i < items.Count(); ++i) {
        const TFilterItem *item = items.Item(i);
        // A group counts when one of its items is active, whatever its own flag.
        if (!item->Active() && !item->HasNestedFilters())
            continue;
        const int n = compile(*item);
        if (n >= 0)
            group.children.push_back(n);
    }
    // An empty group must disappear instead of becoming a node: an empty OR would evaluate to
    // false, as would a negated empty AND, and either would reject rows where no condition was
    // meant.
    if (group.children.empty())
        return -1;
    nodes.push_back(std::move(group));
    return int(nodes.size() - 1);
}

int TFilterMatch::Impl::compile(const TFilterItem &item)
{
    if (item.KindFilter() == kfSQL || item.KindFilter() == kfParam)
        return -1;
    if (item.HasNestedFilters()) {
        if (!item.LookUpSQL().isEmpty())
            return -1;   // the nested condition inside a statement of its own
        return compileGroup(*item.NestedFilters(), item.NestedOrAnd() == oaOR, item.Neg());
    }
    const TFilterFlag flag = item.Flag();
    // These tests come before FieldByName, so an item that makes no condition cannot raise an
    // error over its field name.
    if (flag == ffLogicSQL || (flag == ffIN && item.ValueArrayIN()->Count() == 0) ||
        (flag == ffIN && !item.SubSelectSQL().isEmpty()) || (flag == ffAND && item.andValues().isEmpty()))
        return -1;

    TLeaf leaf;
    leaf.field = dataSet->FieldByName(item.FieldName());
    leaf.cell = cellOf(*leaf.field);
    leaf.flag = flag;
    leaf.neg = item.Neg();
    leaf.caseInsensitive = !item.CaseSensitive();
    // An amount's text has the column's places; without them, its own.
    if (leaf.cell == TCell::Amount)
        leaf.places = leaf.field->Size() > 0 ? leaf.field->Size() : -1;
    switch (flag) {
    case ffEqu:
    case ffLess:
    case ffGreater: leaf.low = literalOf(item.GetValueDownSQL()); break;
    case ffBetween:
        leaf.low = literalOf(item.GetValueDownSQL());
        leaf.high = literalOf(item.GetValueUpSQL());
        break;
    case ffIN: {
        const TArrayIN &values = *item.ValueArrayIN();
        // Lookup by key is possible only while the comparison ignores case and all values are
        // texts. One numeric literal rules it out, because it has to be compared as a number.
        bool allTexts = leaf.cell == TCell::Text && leaf.caseInsensitive;
        for (int i = 0; i < values.Count(); ++i) {
            const Variant v = values.GetValue(i);
            if (!v.HasValue())
                continue;
            leaf.list.push_back(literalOf(VariantToSQLLiteral(v, u'\'')));
            allTexts = allTexts && leaf.list.back().kind == TLiteral::Kind::Text;
        }
        // A long list of texts is looked up by the collation's key.
        constexpr int hashedFrom = 8;
        // The size is taken after Null entries were dropped: eight remaining texts use the keys,
        // seven are compared one by one.
        if (allTexts && leaf.list.size() >= size_t(hashedFrom))
            for (const TLiteral &l : leaf.list)
                leaf.textKeys.insert(PolishKey(l.text), true);
        break;
    }
    case ffAND:
        for (const QString &v : item.andValues())
            leaf.pieces.push_back(TLikePattern::Containing(QString(u';' + v + u';')));
        break;
    case ffLike: {
        // The pattern the condition gives the server: "%" and "_" of the
        // value are wildcards, "\" escapes.
        const QString v = item.likeText();
        const bool pattern = v.contains(u'%') || v.contains(u'_');
        // "abc" becomes "%abc%" and is found anywhere in the text, while "a%c" is used as it
        // stands.
        leaf.like.emplace(pattern ? v : QString(u'%' + v + u'%'));
        break;
    }
    // "ab" becomes "ab%". The wildcard is added even when the value has wildcards of its own.
    case ffLikeBegin: leaf.like.emplace(QString(item.likeText() + u'%')); break;
    case ffLogic:
    case ffLogicSQL: break;
    }
    leaves.push_back(std::move(leaf));
    // A leaf gets a node of its own, so that children and top can hold leaves and groups through
    // the same kind of index.
    TNode node;
    node.leaf = int(leaves.size() - 1);
    nodes.push_back(std::move(node));
    return int(nodes.size() - 1);
}

TFilterMatch::TFilterMatch(const TFilterCollection &filters, const TDataSet &dataSet) : d(std::make_unique<Impl>())
{
    // Must be set before compile runs, which looks up the fields through it.
    d->dataSet = &dataSet;
    for (int i = 0; i < filters.Count(); ++i) {
        const TFilterItem *item = filters.Item(i);
        if (!item->Active() && !item->HasNestedFilters())
            continue;
        const int n = d->compile(*item);
        if (n >= 0)
            d->top.push_back(n);
    }
}

TFilterMatch::TFilterMatch(const TFilterItem &item, const TDataSet &dataSet) : d(std::make_unique<Impl>())
{
    d->dataSet = &dataSet;
    // The item's own Active flag is not asked here, but compileGroup still skips inactive items
    // nested inside it.
    const int n = d->compile(item);
    if (n >= 0)
        d->top.push_back(n);
}

// Defined here, where Impl is a complete type; the unique_ptr could not delete it from the header.
TFilterMatch::~TFilterMatch() = default;

bool TFilterMatch::Matches() const
{
    // Unknown rejects the row just as False does. When nothing was compiled into a condition, the
    // loop is empty and the row passes.
    for (int n : d->top)
        if (d->evaluate(n) != TTruth::True)
            return false;
    return true;
}
