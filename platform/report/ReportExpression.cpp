/*
 * Turns template texts into expression trees and works out their values while a report is laid
 * out. A text is first cut at its square brackets, and each bracketed piece goes through a
 * recursive descent parser that builds shared nodes. Evaluation then walks those nodes, asking the
 * caller's scope for names and for functions the engine does not know. Aggregates keep running
 * totals inside their own nodes: AddRow feeds them one row at a time, Evaluate only reads them,
 * and ResetAggregates must run before another group is totalled. Faults found while parsing or
 * calculating are raised as ERepTemplateError.
 */
#include "report/ReportExpression.h"

#include "core/FormatDateTime.h"
#include "core/FormatFloat.h"

#include <cmath>

// One node of a parsed expression. Kind decides which of the other fields carry meaning; it starts
// as Constant, so the parser sets only Value for numbers and quoted texts.
struct TReportExpression::TNode {
    // Chain: Args[0] Ops[0] Args[1] Ops[1] ... taken from the left, so a
    // long sum is one node and not a tree as deep as it is long.
    enum TKind { Constant, Name, Negate, Binary, Chain, Call, Aggregate, UserCall } Kind = Constant;
    Variant Value;       // constants
    QString Text;        // names, operators, function names
    // Operands in written order: IIF holds condition, value if true, value if false; FORMAT holds
    // the pattern, then the value; COUNT holds none. A chain has one more operand than it has
    // operators.
    std::vector<std::shared_ptr<TNode>> Args;
    std::vector<QString> Ops;   // chains' operators
    // Aggregates' running state.
    mutable double Sum = 0;
    // For COUNT every row added; for the other aggregates only rows whose argument had a value,
    // which makes it the divisor of AVG.
    mutable long long Count = 0;
    // The smallest or largest value so far for MIN and MAX, kept as a Variant so dates and texts
    // work too. It has no value until the first row that has one.
    mutable Variant Extreme;
};

namespace {

using TNode = TReportExpression::TNode;

// How deep parentheses, calls and signs may nest: the parser and the
// evaluation recurse once a level, and a template is the users' text.
constexpr int MaxExpressionDepth = 200;

// Long expressions are cut to 200 characters to keep the message readable. Both placeholders are
// filled by a single arg() call, so a "%2" typed in the template is shown as text and not replaced
// by the reason.
[[noreturn]] void exprError(const QString &text, const QString &reason)
{
    const QString shown = text.size() > 200 ? text.left(200) + QStringLiteral("…") : text;
    throw ERepTemplateError(QStringLiteral("Błędne wyrażenie w szablonie wydruku \"%1\": %2").arg(shown, reason));
}

// The dot belongs to the name, so "Zestaw.Pole" is read as one name and split, if at all, by the
// scope. Digits are accepted too, but factor() tests for a number first, so a name cannot start
// with one.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'#'; }

// Precedence comes from the call order: comparison() calls additive(), which calls term(), which
// calls factor(), so the later ones bind tighter. The text and the aggregate list are held by
// reference and must outlive the parser.
class TParser {
public:
    TParser(const QString &text, std::vector<TNode *> &aggregates) : m_text(text), m_aggregates(aggregates) {}

    std::shared_ptr<TNode> parse()
    {
        auto n = comparison();
        skip();
        // Anything left over is an error and is not dropped. This also refuses chained
        // comparisons: in "a < b < c" the second "<" is still unread here.
        if (m_pos < m_text.size())
            exprError(m_text, QStringLiteral("nieoczekiwany znak \"%1\"").arg(m_text.mid(m_pos, 1)));
        return n;
    }

private:
    void skip()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    // Skips blanks even when the operator does not follow, and moves past the operator only on a
    // match. It matches a prefix, so callers must try longer operators before shorter ones.
    bool take(QStringView op)
    {
        skip();
        if (QStringView(m_text).mid(m_pos).startsWith(op)) {
            m_pos += op.size();
            return true;
        }
        return false;
    }
    static std::shared_ptr<TNode> binary(const QString &op, std::shared_ptr<TNode> l, std::shared_ptr<TNode> r)
    {
        auto n = std::make_shared<TNode>();
        n->Kind = TNode::Binary;
        n->Text = op;
        n->Args = {std::move(l), std::move(r)};
        return n;
    }
    // One level deeper; refused past MaxExpressionDepth.
    struct TLevel {
        explicit TLevel(TParser &p) : P(p)
        {
            // The outermost comparison() already takes one level, so 199 nested parentheses still
            // parse and the 200th is refused.
            if (++P.m_depth > MaxExpressionDepth)
                exprError(P.m_text, QStringLiteral("zbyt głęboko zagnieżdżone (ponad %1 poziomów nawiasów, wywołań "
                                                   "i znaków)").arg(MaxExpressionDepth));
        }
        ~TLevel() { --P.m_depth; }
        TParser &P;
    };
    // Operands parted by the operators Ops, as one chain node (or the
    // operand alone).
    template <typename Operand>
    std::shared_ptr<TNode> chain(std::initializer_list<const char16_t *> Ops, Operand operand)
    {
        auto first = (this->*operand)();
        std::shared_ptr<TNode> n;
        for (;;) {
            const char16_t *found = nullptr;
            for (const char16_t *op : Ops)
                if (take(op)) {
                    found = op;
                    break;
                }
            if (!found)
                return n ? n : first;
            // The node is made only at the first operator, so a lone operand is returned without a
            // wrapper. After this the first operand has been moved away, and only n may be
            // returned.
            if (!n) {
                n = std::make_shared<TNode>();
                n->Kind = TNode::Chain;
                n->Args.push_back(std::move(first));
            }
            n->Ops.push_back(QString::fromUtf16(found));
            n->Args.push_back((this->*operand)());
        }
    }
    std::shared_ptr<TNode> comparison()
    {
        const TLevel level(*this);
        auto l = additive();
        // Two-character operators come first: with "<" ahead of "<=", the text "a <= b" would
        // match "<" and leave "=" where an operand is expected.
        for (const char16_t *op : {u"<>", u"<=", u">=", u"=", u"<", u">"})
            if (take(op))
                return binary(QString::fromUtf16(op), l, additive());
        return l;
    }
    std::shared_ptr<TNode> additive() { return chain({u"+", u"-"}, &TParser::term); }
    std::shared_ptr<TNode> term() { return chain({u"*", u"/"}, &TParser::factor); }
    std::shared_ptr<TNode> factor()
    {
        skip();
        if (m_pos >= m_text.size())
            exprError(m_text, QStringLiteral("wyrażenie urywa się"));
        auto n = std::make_shared<TNode>();
        const QChar c = m_text[m_pos];
        // The sign takes just the next factor, so "-2 * 3" is (-2) * 3 and "2 - -3" gives 5. It
        // counts as a level because a row of signs recurses without passing through comparison().
        if (take(u"-")) {
            const TLevel level(*this);
            n->Kind = TNode::Negate;
            n->Args = {factor()};
            return n;
        }
        if (take(u"(")) {
            auto inner = comparison();
            if (!take(u")"))
                exprError(m_text, QStringLiteral("brak nawiasu zamykającego"));
            return inner;
        }
        if (c == u'\'' || c == u'"') {
            // The text runs to the next quote of the same kind and has no escapes. A text that
            // contains one kind of quote has to be written in the other kind.
            const int end = m_text.indexOf(c, m_pos + 1);
            if (end < 0)
                exprError(m_text, QStringLiteral("tekst bez cudzysłowu zamykającego"));
            n->Value = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return n;
        }
        if (c.isDigit()) {
            int end = m_pos;
            while (end < m_text.size() && (m_text[end].isDigit() || m_text[end] == u'.'))
                ++end;
            bool ok = false;
            const double v = m_text.mid(m_pos, end - m_pos).toDouble(&ok);
            if (!ok)
                exprError(m_text, QStringLiteral("błędna liczba"));
            n->Value = v;
            m_pos = end;
            return n;
        }
        if (!isNameChar(c))
            exprError(m_text, QStringLiteral("nieoczekiwany znak \"%1\"").arg(c));
        int end = m_pos;
        while (end < m_text.size() && isNameChar(m_text[end]))
            ++end;
        // A dataset's field named in quotes: Zestaw."Pole".
        if (end > m_pos && m_text[end - 1] == u'.' && end < m_text.size() && m_text[end] == u'"') {
            const int close = int(m_text.indexOf(u'"', end + 1));
            if (close < 0)
                exprError(m_text, QStringLiteral("tekst bez cudzysłowu zamykającego"));
            end = close + 1;
        }
        // For a quoted field the quotes stay in the name, so the scope receives Zestaw."Pole"
        // exactly as written. Quoting lets a field name hold characters isNameChar() refuses, such
        // as spaces.
        n->Text = m_text.mid(m_pos, end - m_pos);
        m_pos = end;
        // Only the parenthesis makes a name a call, so a field called "Sum" can still be used as a
        // plain name. Blanks before it are allowed.
        if (!take(u"(")) {
            n->Kind = TNode::Name;
            return n;
        }
        const QString fn = n->Text.toUpper();
        n->Text = fn;
        if (!take(u")")) {
            do
                n->Args.push_back(comparison());
            while (take(u","));
            if (!take(u")"))
                exprError(m_text, QStringLiteral("brak nawiasu zamykającego wywołania %1").arg(fn));
        }
        const bool aggregate = fn == u"SUM" || fn == u"COUNT" || fn == u"AVG" || fn == u"MIN" || fn == u"MAX";
        // The number of arguments a built-in function needs, with size_t(-1) marking a name that
        // is not built in. COUNT takes none, so COUNT(x) is refused.
        const size_t want = fn == u"COUNT" ? 0 : aggregate ? 1 : fn == u"IIF" ? 3 : fn == u"FORMAT" ? 2 : size_t(-1);
        if (want == size_t(-1)) {
            // A function the program supplies; the report answers it while it prepares.
            n->Kind = TNode::UserCall;
            return n;
        }
        if (n->Args.size() != want)
            exprError(m_text, QStringLiteral("funkcja %1 przyjmuje %2 argument(y)").arg(fn).arg(want));
        n->Kind = aggregate ? TNode::Aggregate : TNode::Call;
        if (aggregate)
            m_aggregates.push_back(n.get());
        return n;
    }

    const QString &m_text;
    std::vector<TNode *> &m_aggregates;
    int m_pos = 0;
    int m_depth = 0;
};

// No value counts as 0. A text is read with either a comma or a dot before the decimals, so "1,5"
// gives 1.5, while "1 234,50" is refused because of the blank inside. The op argument serves only
// the message.
double numberOf(const Variant &v, const QString &op)
{
    if (!v.HasValue())
        return 0;
    if (v.IsNumeric() || v.Type() == varDate)
        return v.ToDouble();
    bool ok = false;
    const double d = v.ToString().trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        throw ERepTemplateError(
            QStringLiteral("Wartość \"%1\" nie jest liczbą (działanie %2 w szablonie wydruku)").arg(v.ToString(), op));
    return d;
}

// Numbers and dates compare with each other by their numeric value. As soon as one side is
// something else, both are compared as texts in the locale's order, where "10" comes before "9".
int compareValues(const Variant &a, const Variant &b)
{
    if ((a.IsNumeric() || a.Type() == varDate) && (b.IsNumeric() || b.Type() == varDate)) {
        const double x = a.ToDouble(), y = b.ToDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return QString::localeAwareCompare(VarToStr(a), VarToStr(b));
}

Variant binaryValue(const QString &op, const Variant &l, const Variant &r)
{
    // Joining must be tried before numberOf(), which would raise on ordinary text. Comparisons
    // also return before that conversion, so texts can be compared.
    if (op == u"+" && (l.IsText() || r.IsText()))
        return VarToStr(l) + VarToStr(r);
    if (op == u"=")
        return compareValues(l, r) == 0;
    if (op == u"<>")
        return compareValues(l, r) != 0;
    if (op == u"<")
        return compareValues(l, r) < 0;
    if (op == u">")
        return compareValues(l, r) > 0;
    if (op == u"<=")
        return compareValues(l, r) <= 0;
    if (op == u">=")
        return compareValues(l, r) >= 0;
    const double x = numberOf(l, op), y = numberOf(r, op);
    if (op == u"+")
        return x + y;
    if (op == u"-")
        return x - y;
    if (op == u"*")
        return x * y;
    // Only "/" is left at this point. A divisor without a value has become 0 and raises as well.
    if (y == 0)
        throw ERepTemplateError(QStringLiteral("Dzielenie przez zero w wyrażeniu szablonu wydruku"));
    return x / y;
}

// Recursion goes no deeper than the nesting the parser allowed. Nothing here changes the
// aggregates, so the same expression can be evaluated repeatedly between rows.
Variant eval(const TNode &n, IReportScope &scope)
{
    switch (n.Kind) {
    case TNode::Constant:
        return n.Value;
    case TNode::Name:
        return scope.Identifier(n.Text);
    case TNode::Negate:
        return -numberOf(eval(*n.Args[0], scope), QStringLiteral("-"));
    case TNode::Binary:
        return binaryValue(n.Text, eval(*n.Args[0], scope), eval(*n.Args[1], scope));
    case TNode::Chain: {
        Variant v = eval(*n.Args[0], scope);
        // Works from the left: 10 - 4 - 3 gives 6, then 3. The order also shows when texts are
        // joined: 1 + 2 + 'a' adds first, while 'a' + 1 + 2 joins each number to the text.
        for (size_t i = 0; i < n.Ops.size(); ++i)
            v = binaryValue(n.Ops[i], v, eval(*n.Args[i + 1], scope));
        return v;
    }
    case TNode::Call:
        if (n.Text == u"IIF") {
            const Variant c = eval(*n.Args[0], scope);
            const bool yes = c.IsNumeric() ? c.ToDouble() != 0 : !VarToStr(c).isEmpty();
            // Only the chosen branch is evaluated, so IIF(x = 0, 0, 5 / x) does not raise when x
            // is 0.
            return eval(*n.Args[yes ? 1 : 2], scope);
        }
        return ReportValueText(eval(*n.Args[1], scope), VarToStr(eval(*n.Args[0], scope)));
    case TNode::UserCall: {
        std::vector<Variant> args;
        args.reserve(n.Args.size());
        for (const auto &a : n.Args)
            args.push_back(eval(*a, scope));
        Variant result;
        if (!scope.CallFunction(n.Text, args, result))
            throw ERepTemplateError(QStringLiteral("Nieznana funkcja w szablonie wydruku: %1").arg(n.Text));
        return result;
    }
    case TNode::Aggregate:
        if (n.Text == u"SUM")
            return n.Sum;
        if (n.Text == u"COUNT")
            return int(n.Count);
        if (n.Text == u"AVG")
            return n.Count ? n.Sum / double(n.Count) : 0.0;
        // MIN and MAX. With no values seen they give 0, as SUM and AVG do.
        return n.Extreme.HasValue() ? n.Extreme : Variant(0);
    }
    return Variant();
}

}   // namespace

TReportExpression TReportExpression::Parse(const QString &Text)
{
    TReportExpression e;
    // Also reached for "[]" or "[ ]" in a template text, which therefore raises and is not printed
    // as it stands.
    if (Text.trimmed().isEmpty())
        exprError(Text, QStringLiteral("puste wyrażenie"));
    e.m_root = TParser(Text, e.m_aggregates).parse();
    return e;
}

Variant TReportExpression::Evaluate(IReportScope &Scope) const { return m_root ? eval(*m_root, Scope) : Variant(); }

// Call once per row, while the scope still answers for that row. Rows without a value are left out
// of everything but COUNT: for 10, Null and 20, COUNT() gives 3, SUM 30 and AVG 15.
void TReportExpression::AddRow(IReportScope &Scope) const
{
    for (TNode *a : m_aggregates) {
        if (a->Text == u"COUNT") {
            ++a->Count;
            continue;
        }
        const Variant v = eval(*a->Args[0], Scope);
        if (!v.HasValue())
            continue;
        ++a->Count;
        if (a->Text == u"MIN" || a->Text == u"MAX") {
            // The first value is taken without comparing; later ones replace it only when strictly
            // smaller or larger, so among equals the earliest stays.
            const int c = a->Extreme.HasValue() ? compareValues(v, a->Extreme) : 0;
            if (!a->Extreme.HasValue() || (a->Text == u"MIN" ? c < 0 : c > 0))
                a->Extreme = v;
        } else {
            a->Sum += numberOf(v, a->Text);
        }
    }
}

void TReportExpression::ResetAggregates() const
{
    for (TNode *a : m_aggregates) {
        a->Sum = 0;
        a->Count = 0;
        a->Extreme = Variant();
    }
}

// Gives literals and expressions in their written order: "Strona [Page#] z [TotalPages#]" becomes
// four parts. Empty literals are not stored, so an empty text has no parts and counts as constant.
TReportText TReportText::Parse(const QString &Text)
{
    TReportText t;
    int pos = 0;
    QString literal;
    while (pos < Text.size()) {
        const int open = Text.indexOf(u'[', pos);
        if (open < 0)
            break;
        // The closing bracket of this one, counting nested ones; brackets in
        // quoted texts are text.
        int depth = 0, close = -1;
        // Null while outside quotes, otherwise the quote character being waited for. This way the
        // bracket in [IIF(a = ']', 1, 2)] does not end the expression.
        QChar quote;
        for (int i = open; i < Text.size(); ++i) {
            const QChar c = Text[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (depth > 0 && (c == u'\'' || c == u'"')) {
                quote = c;
            } else if (c == u'[') {
                ++depth;
            } else if (c == u']' && --depth == 0) {
                close = i;
                break;
            }
        }
        // Without a closing bracket, everything from pos on is kept as literal text by the code
        // after the loop.
        if (close < 0)
            break;
        literal += Text.mid(pos, open - pos);
        if (!literal.isEmpty())
            t.m_parts.push_back({literal, {}});
        literal.clear();
        t.m_parts.push_back({QString(), TReportExpression::Parse(Text.mid(open + 1, close - open - 1))});
        pos = close + 1;
    }
    literal += Text.mid(pos);
    if (!literal.isEmpty())
        t.m_parts.push_back({literal, {}});
    return t;
}

bool TReportText::IsConstant() const
{
    for (const TPart &p : m_parts)
        if (!p.Expr.IsEmpty())
            return false;
    return true;
}

void TReportText::AddRow(IReportScope &Scope) const
{
    for (const TPart &p : m_parts)
        if (p.Expr.HasAggregates())
            p.Expr.AddRow(Scope);
}

void TReportText::ResetAggregates() const
{
    for (const TPart &p : m_parts)
        p.Expr.ResetAggregates();
}

bool TReportText::HasAggregates() const
{
    for (const TPart &p : m_parts)
        if (p.Expr.HasAggregates())
            return true;
    return false;
}

// The pattern is applied to dates and numbers only; texts and booleans ignore it. A missing value
// gives an empty text whatever the pattern.
QString ReportValueText(const Variant &Value, const QString &DisplayFormat)
{
    if (!Value.HasValue())
        return QString();
    if (Value.Type() == varDate) {
        if (!DisplayFormat.isEmpty())
            return FormatDateTime(DisplayFormat, Value.ToDateTime());
        const double d = Value.ToDateTime();
        // The fraction of a date value is its time of day, so a whole number prints the date
        // alone, while one ending in .25 adds 06:00.
        return FormatDateTime(d == std::floor(d) ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("yyyy-mm-dd hh:nn"), d);
    }
    if (Value.IsNumeric() && Value.Type() != varBoolean && !DisplayFormat.isEmpty()) {
        // Currency goes through its own formatter, so the amount is not turned into a double on
        // the way.
        if (Value.Type() == varCurrency)
            return FormatCurr(DisplayFormat, Value.ToCurrency());
        return FormatFloat(DisplayFormat, Value.ToDouble());
    }
    return Value.ToString();
}
