/*
 * Turns the text of a filter or aggregate expression into a tree and computes it for rows of data.
 * Parse runs the Lexer and then the Parser, which appends nodes to one vector where children are
 * known by index. Bind looks up the field names in an IExprData, and only then can Evaluate or
 * Test run an Evaluator over the tree; an empty expression needs no Bind. Comparisons and
 * arithmetic follow the database server's rules for nulls, dates and mixed types. Copies of a
 * TExpression share one Impl until one of them is changed.
 */
#include "db/Expression.h"

#include "db/Collation.h"
#include "db/ServerValues.h"
#include "core/Conversions.h"
#include "core/Decimal.h"

#include <algorithm>
#include <cmath>

namespace {

// Keywords have no kind of their own: AND, LIKE, NULL and function names all arrive as Name, and
// the parser tells them apart by their text and place.
enum class Tok : uint8_t {
    End,
    Number,
    Text,
    Name,
    LParen,
    RParen,
    Comma,
    Star,
    Plus,
    Minus,
    Slash,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge
};

struct Token {
    Tok kind = Tok::End;
    int pos = 0;    // 0-based offset in the text
    QString text;   // name, literal text or number digits
    // Set for a name written in square brackets. Such a name is never read as a keyword, literal
    // or function, so [AND] or [Sum] can be a field.
    bool bracketed = false;
};

enum class Op : uint8_t {
    Const,
    Field,
    Not,
    And,
    Or,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    IsNull,
    IsNotNull,
    Like,
    NotLike,
    Add,
    Sub,
    Mul,
    Div,
    Neg,
    Sum,
    Min,
    Max,
    Count,
    // COUNT(*) is apart from Count because it has no argument node and also counts rows whose
    // values are null.
    CountAll,
    Avg
};

// Lists the operators that Evaluator::test works out itself. TExpression::Test uses it to choose
// between test and truth for the root, so a new logical operator belongs both here and in that
// switch.
bool isLogical(Op op)
{
    switch (op) {
    case Op::Not:
    case Op::And:
    case Op::Or:
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Gt:
    case Op::Le:
    case Op::Ge:
    case Op::IsNull:
    case Op::IsNotNull:
    case Op::Like:
    case Op::NotLike: return true;
    default: return false;
    }
}

struct Node {
    Op op = Op::Const;
    // Operands are indices into Impl::nodes, with -1 for none. Unlike pointers, they stay right
    // when the vector grows and when a whole Impl is copied.
    int a = -1;
    int b = -1;
    int pos = 0;   // 1-based, for messages
    // Stays -1 until Bind stores the index that the data source gives for name.
    int field = -1;
    TExprFieldInfo info;                  // what the field holds
    Variant value;                        // constant
    QString name;                         // field name
    // Built once by the parser and shared by copies of the node, so a constant pattern is not
    // prepared again for each row. It is null when the pattern is computed or is NULL.
    std::shared_ptr<TLikePattern> like;   // constant LIKE pattern
};

QString errorText(const QString &text, int position, const QString &detail)
{
    return QStringLiteral("Błąd w wyrażeniu \"%1\" na pozycji %2: %3").arg(text).arg(position).arg(detail);
}

}   // namespace

struct TExpression::Impl {
    QString text;
    TExprUse use = TExprUse::Filter;
    std::vector<Node> nodes;
    // The index of the top node; -1 marks an empty expression.
    int root = -1;
    bool caseInsensitive = false;
    bool bound = false;
};

// ---------------------------------------------------------------- tokenizer

namespace {

class Lexer {
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    // The result ends with exactly one End token, even for blank text. The parser relies on it:
    // cur() and peek() need no bounds test beyond stopping at that last token.
    std::vector<Token> run()
    {
        std::vector<Token> out;
        const qsizetype n = m_text.size();
        qsizetype i = 0;
        while (true) {
            while (i < n && m_text[i].isSpace())
                ++i;
            Token t;
            // Taken after the spaces are skipped, so messages point at the token itself.
            t.pos = int(i);
            if (i >= n) {
                t.kind = Tok::End;
                out.push_back(t);
                return out;
            }
            const QChar c = m_text[i];
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const QChar q = c;
                QString s;
                qsizetype j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (m_text[j] == q) {
                        // A doubled quote inside a text stands for one quote: 'a''b' gives a'b.
                        // The other kind of quote needs no doubling, so "a'b" gives the same text.
                        if (j + 1 < n && m_text[j + 1] == q) {
                            s += q;
                            j += 2;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    s += m_text[j++];
                }
                if (!closed)
                    fail(int(i), QStringLiteral("niezamknięty tekst w cudzysłowie"));
                t.kind = Tok::Text;
                t.text = s;
                i = j + 1;
            } else if (c == QLatin1Char('[')) {
                // The name runs to the first closing bracket, with no way to escape one, and may
                // hold spaces inside. Spaces at its ends are trimmed.
                const qsizetype j = m_text.indexOf(QLatin1Char(']'), i + 1);
                if (j < 0)
                    fail(int(i), QStringLiteral("niezamknięta nazwa pola w nawiasach kwadratowych"));
                t.kind = Tok::Name;
                t.bracketed = true;
                t.text = m_text.mid(i + 1, j - i - 1).trimmed();
                if (t.text.isEmpty())
                    fail(int(i), QStringLiteral("pusta nazwa pola"));
                i = j + 1;
            } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && m_text[i + 1].isDigit())) {
                // A number is digits, an optional fraction and an optional exponent; .5 and 5. are
                // both accepted. A sign is never part of it, since minus is a token of its own.
                qsizetype j = i;
                while (j < n && m_text[j].isDigit())
                    ++j;
                if (j < n && m_text[j] == QLatin1Char('.')) {
                    ++j;
                    while (j < n && m_text[j].isDigit())
                        ++j;
                }
                if (j < n && (m_text[j] == QLatin1Char('e') || m_text[j] == QLatin1Char('E'))) {
                    // Looks ahead with k and moves j only if a digit follows. For 2e+5 all four
                    // characters are taken; for 2e the j stays on the e, and the letter test below
                    // then rejects the number.
                    qsizetype k = j + 1;
                    if (k < n && (m_text[k] == QLatin1Char('+') || m_text[k] == QLatin1Char('-')))
                        ++k;
                    if (k < n && m_text[k].isDigit()) {
                        while (k < n && m_text[k].isDigit())
                            ++k;
                        j = k;
                    }
                }
                // A letter directly after a number is an error rather than the start of a new
                // name: 12abc is reported as '12a'.
                if (j < n && (m_text[j].isLetter() || m_text[j] == QLatin1Char('_')))
                    fail(int(i), QStringLiteral("niepoprawna liczba '%1'").arg(m_text.mid(i, j - i + 1)));
                t.kind = Tok::Number;
                t.text = m_text.mid(i, j - i);
                i = j;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                qsizetype j = i;
                // isLetterOrNumber covers Unicode, so names with Polish letters need no brackets.
                while (j < n && (m_text[j].isLetterOrNumber() || m_text[j] == QLatin1Char('_')))
                    ++j;
                t.kind = Tok::Name;
                t.text = m_text.mid(i, j - i);
                i = j;
            } else {
                // i now points past the first character, so the tests of m_text[i] below look at
                // the second one, and a two-character operator steps over it too.
                ++i;
                switch (c.unicode()) {
                case '(': t.kind = Tok::LParen; break;
                case ')': t.kind = Tok::RParen; break;
                case ',': t.kind = Tok::Comma; break;
                case '*': t.kind = Tok::Star; break;
                case '+': t.kind = Tok::Plus; break;
                case '-': t.kind = Tok::Minus; break;
                case '/': t.kind = Tok::Slash; break;
                case '=': t.kind = Tok::Eq; break;
                case '<':
                    if (i < n && m_text[i] == QLatin1Char('>')) {
                        t.kind = Tok::Ne;
                        ++i;
                    } else if (i < n && m_text[i] == QLatin1Char('=')) {
                        t.kind = Tok::Le;
                        ++i;
                    } else
                        t.kind = Tok::Lt;
                    break;
                case '>':
                    if (i < n && m_text[i] == QLatin1Char('=')) {
                        t.kind = Tok::Ge;
                        ++i;
                    } else
                        t.kind = Tok::Gt;
                    break;
                // Only != is known. A lone ! goes on to the error below.
                case '!':
                    if (i < n && m_text[i] == QLatin1Char('=')) {
                        t.kind = Tok::Ne;
                        ++i;
                        break;
                    }
                    [[fallthrough]];
                default: fail(t.pos, QStringLiteral("nieoczekiwany znak '%1'").arg(c));
                }
            }
            out.push_back(t);
        }
    }

    // Offsets count from 0 inside the lexer, but both the message and the exception carry
    // positions from 1.
    [[noreturn]] void fail(int offset, const QString &detail) const
    {
        throw EExpressionError(errorText(m_text, offset + 1, detail), offset + 1);
    }

private:
    const QString &m_text;
};

// ------------------------------------------------------------------ parser

class Parser {
public:
    Parser(TExpression::Impl &impl, std::vector<Token> tokens) : m(impl), m_tok(std::move(tokens)) {}

    void run()
    {
        // parseOr stops at the first token it can't use, so anything but End here is an error. In
        // "a = 1 )" the bracket is left over.
        m.root = parseOr();
        if (cur().kind != Tok::End) {
            if (cur().kind == Tok::RParen)
                fail(cur(), QStringLiteral("nadmiarowy nawias zamykający ')'"));
            fail(cur(), QStringLiteral("nadmiarowy tekst '%1'").arg(tokenText(cur())));
        }
    }

private:
    const Token &cur() const { return m_tok[m_i]; }
    const Token &peek(int k = 1) const { return m_tok[std::min(m_i + size_t(k), m_tok.size() - 1)]; }
    // Never steps past the End token, so cur() stays valid however often this is called.
    void next()
    {
        if (m_i + 1 < m_tok.size())
            ++m_i;
    }

    bool isWord(const Token &t, const char *w) const
    {
        return t.kind == Tok::Name && !t.bracketed && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    QString tokenText(const Token &t) const
    {
        if (t.kind == Tok::End)
            return QString();
        const Token &n = peek();
        const int end = (&t == &cur() && n.pos > t.pos) ? n.pos : int(m.text.size());
        return m.text.mid(t.pos, end - t.pos).trimmed();
    }

    [[noreturn]] void fail(const Token &t, const QString &detail) const
    {
        throw EExpressionError(errorText(m.text, t.pos + 1, detail), t.pos + 1);
    }

    // Operands are parsed before their operator is added, so children come before their parent in
    // the vector. The call may reallocate the vector, so callers keep indices and not Node
    // references across it. The position becomes 1-based here.
    int add(Op op, int pos, int a = -1, int b = -1)
    {
        Node n;
        n.op = op;
        n.pos = pos + 1;
        n.a = a;
        n.b = b;
        m.nodes.push_back(std::move(n));
        return int(m.nodes.size() - 1);
    }

    // The parse methods call each other from the loosest operator to the tightest: OR, AND, NOT,
    // comparison, plus and minus, times and divide, sign, primary. The loops put the tree so far
    // on the left, so a - b - c is (a - b) - c.
    int parseOr()
    {
        int left = parseAnd();
        while (isWord(cur(), "OR")) {
            const int pos = cur().pos;
            next();
            left = add(Op::Or, pos, left, parseAnd());
        }
        return left;
    }

    int parseAnd()
    {
        int left = parseNot();
        while (isWord(cur(), "AND")) {
            const int pos = cur().pos;
            next();
            left = add(Op::And, pos, left, parseNot());
        }
        return left;
    }

    // NOT is looser than a comparison, so NOT a = 1 means NOT (a = 1). The recursion allows NOT
    // NOT a.
    int parseNot()
    {
        if (isWord(cur(), "NOT")) {
            const int pos = cur().pos;
            next();
            return add(Op::Not, pos, parseNot());
        }
        return parseComparison();
    }

    // Takes at most one comparison and does not loop: in a = b = c the second = is left for the
    // caller, which reports it. Without an operator the operand is returned as it is.
    int parseComparison()
    {
        const int left = parseAdditive();
        // The reference stays on this token after next(), because the token list never changes
        // while parsing.
        const Token &t = cur();
        Op op;
        switch (t.kind) {
        case Tok::Eq: op = Op::Eq; break;
        case Tok::Ne: op = Op::Ne; break;
        case Tok::Lt: op = Op::Lt; break;
        case Tok::Gt: op = Op::Gt; break;
        case Tok::Le: op = Op::Le; break;
        case Tok::Ge: op = Op::Ge; break;
        default:
            if (isWord(t, "IS")) {
                const int pos = t.pos;
                next();
                bool negated = false;
                if (isWord(cur(), "NOT")) {
                    negated = true;
                    next();
                }
                if (!isWord(cur(), "NULL"))
                    fail(cur(), QStringLiteral("po IS oczekiwano NULL lub NOT NULL"));
                next();
                return add(negated ? Op::IsNotNull : Op::IsNull, pos, left);
            }
            // NOT after an operand is taken only when LIKE follows, which is why this looks one
            // token ahead. Otherwise the operand ends here.
            if (isWord(t, "LIKE") || (isWord(t, "NOT") && isWord(peek(), "LIKE"))) {
                const int pos = t.pos;
                const bool negated = isWord(t, "NOT");
                next();
                if (negated)
                    next();
                const int right = parseAdditive();
                const int n = add(negated ? Op::NotLike : Op::Like, pos, left, right);
                // A constant pattern is prepared now, and a number is accepted through its text. A
                // NULL constant gets no pattern, so the evaluator takes the path that computes it
                // and finds it null.
                if (m.nodes[size_t(right)].op == Op::Const && m.nodes[size_t(right)].value.HasValue())
                    m.nodes[size_t(n)].like = std::make_shared<TLikePattern>(m.nodes[size_t(right)].value.ToString());
                return n;
            }
            return left;
        }
        const int pos = t.pos;
        next();
        return add(op, pos, left, parseAdditive());
    }

    int parseAdditive()
    {
        int left = parseTerm();
        while (cur().kind == Tok::Plus || cur().kind == Tok::Minus) {
            const Op op = cur().kind == Tok::Plus ? Op::Add : Op::Sub;
            const int pos = cur().pos;
            next();
            left = add(op, pos, left, parseTerm());
        }
        return left;
    }

    int parseTerm()
    {
        int left = parseUnary();
        while (cur().kind == Tok::Star || cur().kind == Tok::Slash) {
            const Op op = cur().kind == Tok::Star ? Op::Mul : Op::Div;
            const int pos = cur().pos;
            next();
            left = add(op, pos, left, parseUnary());
        }
        return left;
    }

    // A sign binds tighter than times and divide, so -a * b is (-a) * b. A plus sign leaves no
    // node.
    int parseUnary()
    {
        if (cur().kind == Tok::Minus) {
            const int pos = cur().pos;
            next();
            return add(Op::Neg, pos, parseUnary());
        }
        if (cur().kind == Tok::Plus) {
            next();
            return parseUnary();
        }
        return parsePrimary();
    }

    int constant(const Token &t, Variant v)
    {
        const int n = add(Op::Const, t.pos);
        m.nodes[size_t(n)].value = std::move(v);
        return n;
    }

    int parsePrimary()
    {
        // A copy, since next() moves on while the token's text and position are still needed.
        const Token t = cur();
        switch (t.kind) {
        case Tok::Number: {
            next();
            bool ok = false;
            // Whole numbers stay integers as long as they fit: 7 becomes an int, 3000000000 an
            // int64. One too long for 64 bits makes toLongLong fail and goes on to double, as do
            // numbers with a point or an exponent.
            if (!t.text.contains(QLatin1Char('.')) && !t.text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
                const qlonglong v = t.text.toLongLong(&ok);
                if (ok)
                    return constant(t, v >= INT32_MIN && v <= INT32_MAX ? Variant(int(v)) : Variant(int64_t(v)));
            }
            const double d = t.text.toDouble(&ok);
            // Rejects a number beyond the range of double, such as 1e999, so no constant is
            // infinite.
            if (!ok || !std::isfinite(d))
                fail(t, QStringLiteral("niepoprawna liczba '%1'").arg(t.text));
            return constant(t, d);
        }
        case Tok::Text: next(); return constant(t, Variant(t.text));
        case Tok::LParen: {
            next();
            // Starts again at the loosest level. Brackets add no node; they only shape the tree.
            const int inner = parseOr();
            if (cur().kind != Tok::RParen)
                fail(cur(),
                     cur().kind == Tok::End ? QStringLiteral("brak nawiasu zamykającego ')'")
                                            : QStringLiteral("oczekiwano nawiasu zamykającego ')'"));
            next();
            return inner;
        }
        case Tok::Name: return parseName(t);
        case Tok::End: fail(t, QStringLiteral("nieoczekiwany koniec wyrażenia"));
        default: fail(t, QStringLiteral("oczekiwano wartości, nazwy pola lub nawiasu, a jest '%1'").arg(tokenText(t)));
        }
    }

    // The order matters: literals first, then reserved words, then functions, and what remains is
    // a field. A field called Null can therefore be reached only as [Null]. Whether a field exists
    // is not known until Bind.
    int parseName(const Token &t)
    {
        next();
        if (!t.bracketed) {
            if (t.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                return constant(t, Variant::Null());
            if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                return constant(t, Variant(true));
            if (t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
                return constant(t, Variant(false));
            static const char *const reserved[] = {"AND", "OR", "NOT", "IS", "LIKE"};
            for (const char *w : reserved)
                if (t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
                    fail(t, QStringLiteral("oczekiwano wartości, a jest słowo %1").arg(t.text.toUpper()));
            // A plain name followed by a bracket is always a function call, with or without a
            // space between, and an unknown one is an error.
            if (cur().kind == Tok::LParen)
                return parseFunction(t);
        }
        const int n = add(Op::Field, t.pos);
        m.nodes[size_t(n)].name = t.text;
        return n;
    }

    int parseFunction(const Token &t)
    {
        const QString f = t.text.toUpper();
        Op op;
        if (f == QLatin1String("SUM"))
            op = Op::Sum;
        else if (f == QLatin1String("MIN"))
            op = Op::Min;
        else if (f == QLatin1String("MAX"))
            op = Op::Max;
        else if (f == QLatin1String("COUNT"))
            op = Op::Count;
        else if (f == QLatin1String("AVG"))
            op = Op::Avg;
        else
            fail(t, QStringLiteral("nieznana funkcja \"%1\"").arg(t.text));
        // A filter works on one row at a time, so aggregates are refused unless the text was
        // parsed for TExprUse::Aggregate.
        if (m.use != TExprUse::Aggregate)
            fail(t, QStringLiteral("funkcja agregująca %1 jest tu niedozwolona").arg(f));
        if (m_inAggregate)
            fail(t, QStringLiteral("funkcja agregująca %1 wewnątrz innej funkcji agregującej").arg(f));
        next();   // (
        int arg = -1;
        // The star is accepted only for COUNT. In SUM(*) it goes to parseOr, which fails as it
        // finds no value.
        if (op == Op::Count && cur().kind == Tok::Star) {
            op = Op::CountAll;
            next();
        } else {
            if (cur().kind == Tok::RParen)
                fail(cur(), QStringLiteral("funkcja %1 wymaga argumentu").arg(f));
            // Set only while the argument is parsed. It stops SUM(MAX(a)) but allows SUM(a) /
            // COUNT(*), where the calls stand side by side.
            m_inAggregate = true;
            arg = parseOr();
            m_inAggregate = false;
        }
        if (cur().kind != Tok::RParen)
            fail(cur(),
                 cur().kind == Tok::End ? QStringLiteral("brak nawiasu zamykającego ')'")
                                        : QStringLiteral("oczekiwano nawiasu zamykającego ')'"));
        next();
        return add(op, t.pos, arg);
    }

    TExpression::Impl &m;
    std::vector<Token> m_tok;
    size_t m_i = 0;
    bool m_inAggregate = false;
};

// -------------------------------------------------------------- evaluation

enum class Cmp { Less, Equal, Greater, Unordered };

bool isDateKind(const Variant &v) { return v.Type() == varDate; }

// With a NaN both tests are false and the answer would be Equal, so compareValues looks for NaN
// before it orders two numbers.
template <typename T> Cmp order(T a, T b) { return a < b ? Cmp::Less : (b < a ? Cmp::Greater : Cmp::Equal); }

Cmp compareTexts(const QString &a, const QString &b, bool ci, bool equality)
{
    // With equality set, Less means no more than "not equal" and says nothing of order. Only = and
    // <> may ask this way; sorting and <, > must pass false.
    if (equality)
        return PolishEquals(a, b, ci) ? Cmp::Equal : Cmp::Less;
    const int r = PolishCompare(a, b, ci);
    return r < 0 ? Cmp::Less : (r > 0 ? Cmp::Greater : Cmp::Equal);
}

// A date-time as the server orders dates (the zero date first).
double dateOrder(const Variant &v) { return ServerDateOrder(v.ToDateTime(), true); }

// A value as the number the server makes of it next to a number.
double numberOf(const Variant &v)
{
    if (v.Type() == varBoolean)
        return v.ToBool() ? 1 : 0;
    if (!isDateKind(v))
        return v.ToDouble();
    const TDateTime d = v.ToDateTime();
    if (IsServerZeroDate(d))
        return 0;
    int y, mo, day, h, mi, sec, ms;
    DecodeDateTime(d, y, mo, day, h, mi, sec, ms);
    // For example 2024-03-05 gives 20240305, and with the time 14:30:00 it gives 20240305143000.
    // Milliseconds are left out, so a time below one second counts as no time.
    const double date = y * 10000.0 + mo * 100 + day;
    return h == 0 && mi == 0 && sec == 0 ? date : date * 1000000.0 + h * 10000.0 + mi * 100 + sec;
}

Cmp compareValues(const Variant &a, const Variant &b, bool ci, bool equality)
{
    // A null on either side is Unordered, which the evaluator turns into false for every
    // comparison operator, <> included.
    if (!a.HasValue() || !b.HasValue())
        return Cmp::Unordered;
    if (a.IsText() && b.IsText())
        return compareTexts(a.ToString(), b.ToString(), ci, equality);
    const bool na = a.IsNumeric() || isDateKind(a), nb = b.IsNumeric() || isDateKind(b);
    if (na && nb) {
        if (isDateKind(a) && isDateKind(b))
            return order(dateOrder(a), dateOrder(b));
        // A date against a number is the server's number of the date
        // (yyyymmdd, with hhmmss when it has a time), TRUE against a number 1.
        if (isDateKind(a) != isDateKind(b) || (a.Type() == varBoolean) != (b.Type() == varBoolean)) {
            const double x = numberOf(a), y = numberOf(b);
            if (std::isnan(x) || std::isnan(y))
                return Cmp::Unordered;
            return order(x, y);
        }
        if (a.Type() == varBoolean && b.Type() == varBoolean)
            return order(int(a.ToBool()), int(b.ToBool()));
        // Integers are compared as integers because a double can't tell large neighbours apart:
        // 9007199254740993 and 9007199254740992 would be equal as doubles.
        if (a.IsOrdinal() && b.IsOrdinal() && a.Type() != varBoolean && b.Type() != varBoolean)
            return order(a.ToInt64(), b.ToInt64());
        // Amounts compare by their scaled integers, so no binary rounding gets in.
        if (a.Type() == varCurrency && b.Type() == varCurrency)
            return order(a.ToCurrency().Raw(), b.ToCurrency().Raw());
        if (a.Type() == varFMTBcd && b.Type() == varFMTBcd) {
            const int c = DecimalCompare(a.DecimalUnscaled(), a.DecimalPlaces(), b.DecimalUnscaled(), b.DecimalPlaces());
            return c < 0 ? Cmp::Less : (c > 0 ? Cmp::Greater : Cmp::Equal);
        }
        // What is left are mixed kinds, such as an integer against a float or an amount against a
        // decimal. They meet as doubles.
        const double x = a.ToDouble(), y = b.ToDouble();
        if (std::isnan(x) || std::isnan(y))
            return Cmp::Unordered;
        return order(x, y);
    }
    // A text against a number or a date, as the server's WHERE has them
    // meet: a date text against a date, the number at the text's start
    // against a number (TRUE is 1).
    if ((na && b.IsText()) || (nb && a.IsText())) {
        // num is the side that is not text, whichever side it stands on. The results below are
        // turned round when it was b: for '12' against 5, x is 5 and y is 12, so order(y, x) gives
        // Greater, as a against b should.
        const Variant &num = na ? a : b;
        const QString s = (na ? b : a).ToString();
        if (isDateKind(num)) {
            // A text that is no date is the zero date to the server.
            TDateTime dt = 0;
            const double x = dateOrder(num);
            // The server's own date form is tried first and TryStrToDateTime only if that fails.
            // The condition is complete before either branch runs, so dt already holds the parsed
            // date when it is read.
            const double y =
                ServerTextToDate(s, dt) || TryStrToDateTime(s, dt) ? ServerDateOrder(dt, false) : ServerDateOrder(0, true);
            return na ? order(x, y) : order(y, x);
        }
        const double x = num.Type() == varBoolean ? (num.ToBool() ? 1.0 : 0.0) : num.ToDouble();
        const double y = ServerTextToDouble(s);
        return na ? order(x, y) : order(y, x);
    }
    return compareTexts(a.ToString(), b.ToString(), ci, equality);
}

// The text the server gives LIKE for a value: a non-text field's value in
// SQL notation (a DECIMAL with its places, dates yyyy-mm-dd).
QString likeTextOf(const Variant &v, const TExprFieldInfo &info)
{
    TFieldType type = info.Type;
    // Without a known field type the value's own type decides the notation. A date with no
    // fraction of a day is written without a time.
    if (type == ftUnknown) {
        switch (v.Type()) {
        case varCurrency: type = ftBCD; break;
        case varFMTBcd: type = ftFMTBcd; break;
        case varSingle:
        case varDouble: type = ftFloat; break;
        case varDate: type = v.ToDateTime() == std::trunc(v.ToDateTime()) ? ftDate : ftDateTime; break;
        case varBoolean: type = ftBoolean; break;
        default: type = v.IsOrdinal() ? ftLargeint : ftString; break;
        }
    }
    switch (type) {
    case ftBCD:
    case ftFMTBcd:
        // A decimal that brings its own number of places keeps them; any other value is written as
        // an amount with the places of the column.
        if (v.Type() == varFMTBcd)
            return DecimalToText(v.DecimalUnscaled(), v.DecimalPlaces(), u'.', true);
        return ServerCurrencyText(v.ToCurrency(), info.Places);
    case ftFloat:
    case ftSingle:
    case ftExtended:
    case ftCurrency: return info.Single ? ServerFloatText(v.ToDouble()) : ServerDoubleText(v.ToDouble());
    case ftDate: return ServerDateText(v.ToDateTime(), false, true);
    case ftDateTime:
    case ftTimeStamp: return ServerDateText(v.ToDateTime(), true, true);
    // Cuts off the date and the space after it, eleven characters, so 14:30:00 is left.
    case ftTime: return ServerDateText(v.ToDateTime(), true, false).mid(11);
    case ftBoolean: return v.ToBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftShortint:
    case ftByte:
    case ftLargeint:
    case ftLongWord: return v.IsOrdinal() ? QString::number(v.ToInt64()) : v.ToString();
    default: return v.ToString();
    }
}

// Decides whether a value used as a condition holds. Null is false, a number is true unless it is
// 0, and a text must read as a boolean that is true. Any other kind with a value counts as true.
bool truth(const Variant &v)
{
    if (!v.HasValue())
        return false;
    if (v.Type() == varBoolean)
        return v.ToBool();
    if (v.IsNumeric())
        return v.ToDouble() != 0;
    if (v.IsText()) {
        bool b = false;
        return TryStrToBool(v.ToString(), b) && b;
    }
    return true;
}

enum class NumKind { Int, Curr, Dbl };

// Chooses the arithmetic for an operand. Booleans are kept out of Int, and what is neither an
// integer nor a Currency is handled as double.
NumKind numKind(const Variant &v)
{
    if (v.IsOrdinal() && v.Type() != varBoolean)
        return NumKind::Int;
    if (v.Type() == varCurrency)
        return NumKind::Curr;
    return NumKind::Dbl;
}

// Whether an integer or amount operand has a Currency value (a 64-bit
// integer may be beyond the amount range).
bool fitsCurrency(const Variant &v)
{
    if (numKind(v) != NumKind::Int)
        return true;
    const int64_t i = v.ToInt64();
    // An unsigned value above INT64_MAX looks negative as int64, so it is compared as unsigned.
    // The limit is divided by the scale instead of multiplying the value, as the product itself
    // could overflow.
    if (v.Type() == varUInt64)
        return uint64_t(i) <= uint64_t(INT64_MAX / Currency::Scale);
    return i <= INT64_MAX / Currency::Scale && i >= INT64_MIN / Currency::Scale;
}

Variant arithmetic(Op op, const Variant &a, const Variant &b)
{
    // Null in, null out, for every operator, ahead of any conversion.
    if (!a.HasValue() || !b.HasValue())
        return Variant::Null();
    // Only plus joins texts, and only when both sides are texts: '12' + '3' is '123'. Any other
    // mix with a text goes down to the doubles at the end.
    if (op == Op::Add && a.IsText() && b.IsText())
        return Variant(a.ToString() + b.ToString());
    // A date plus or minus days stays a date; a date minus a date is days.
    if (isDateKind(a) && !isDateKind(b) && (op == Op::Add || op == Op::Sub))
        return Variant::FromDateTime(op == Op::Add ? a.ToDouble() + b.ToDouble() : a.ToDouble() - b.ToDouble());
    // Days plus a date is a date too. Minus is left out, so a number minus a date ends as a plain
    // number.
    if (isDateKind(b) && !isDateKind(a) && op == Op::Add)
        return Variant::FromDateTime(a.ToDouble() + b.ToDouble());
    const NumKind ka = numKind(a), kb = numKind(b);
    // Division is left out so that 7 / 2 gives 3.5 and not 3.
    if (op != Op::Div && ka == NumKind::Int && kb == NumKind::Int && !a.IsText() && !b.IsText()) {
        const int64_t x = a.ToInt64(), y = b.ToInt64();
        int64_t r = 0;
        // The last branch of each choice stands for Mul, the only operator left here. 2000000000 +
        // 2000000000 doesn't fit an int and comes back as the int64 4000000000; past 64 bits the
        // result is worked out again as a double.
        const bool overflow = op == Op::Add ? __builtin_add_overflow(x, y, &r)
            : op == Op::Sub                 ? __builtin_sub_overflow(x, y, &r)
                                            : __builtin_mul_overflow(x, y, &r);
        if (!overflow)
            return (r >= INT32_MIN && r <= INT32_MAX) ? Variant(int(r)) : Variant(int64_t(r));
        return Variant(op == Op::Add       ? double(x) + double(y)
                           : op == Op::Sub ? double(x) - double(y)
                                           : double(x) * double(y));
    }
    // Needs an amount on at least one side and an amount or integer on the other. Times and divide
    // never come here, so a product of two amounts is a double.
    if ((op == Op::Add || op == Op::Sub) && ka != NumKind::Dbl && kb != NumKind::Dbl &&
        (ka == NumKind::Curr || kb == NumKind::Curr) && !a.IsText() && !b.IsText() && fitsCurrency(a) &&
        fitsCurrency(b)) {
        const Currency x = a.ToCurrency(), y = b.ToCurrency();
        int64_t r = 0;
        const bool overflow =
            op == Op::Add ? __builtin_add_overflow(x.Raw(), y.Raw(), &r) : __builtin_sub_overflow(x.Raw(), y.Raw(), &r);
        if (!overflow)
            return Variant(Currency::FromRaw(r));
        // Past the amount range the result is a float, as with integers.
    }
    const double x = a.ToDouble(), y = b.ToDouble();
    switch (op) {
    case Op::Add: return Variant(x + y);
    case Op::Sub: return Variant(x - y);
    case Op::Mul: return Variant(x * y);
    default:
        if (y == 0)
            return Variant::Null();   // no row stops a filter on a division by zero
        return Variant(x / y);
    }
}

class Evaluator {
public:
    // Keeps references only, so the expression and the data must outlive the evaluator.
    Evaluator(const TExpression::Impl &impl, const IExprData &source) : m(impl), data(source) {}

    Variant value(int n, int row) const
    {
        const Node &node = m.nodes[size_t(n)];
        switch (node.op) {
        case Op::Const: return node.value;
        case Op::Field: {
            // Narrowing to float and back gives the number the column really holds: 0.1 becomes
            // 0.10000000149011612. The test Field = 0.1 is then false, while Field = 0.5 can be
            // true, as 0.5 is exact in both.
            if (!node.info.Single)
                return data.ExprFieldValue(row, node.field);
            // A FLOAT column holds a float: its value is that float's.
            const Variant v = data.ExprFieldValue(row, node.field);
            return v.HasValue() && !v.IsText() ? Variant(double(float(v.ToDouble()))) : v;
        }
        case Op::Add:
        case Op::Sub:
        case Op::Mul:
        case Op::Div: return arithmetic(node.op, value(node.a, row), value(node.b, row));
        case Op::Neg: {
            const Variant v = value(node.a, row);
            if (!v.HasValue())
                return Variant::Null();
            if (isDateKind(v))
                return Variant::FromDateTime(-v.ToDouble());
            // The lowest 64-bit value has no positive counterpart, so here and in the integer case
            // it goes to the double at the end.
            if (v.Type() == varCurrency && v.ToCurrency().Raw() != INT64_MIN)
                return Variant(-v.ToCurrency());
            if (numKind(v) == NumKind::Int && !v.IsText() && v.ToInt64() != INT64_MIN) {
                const int64_t r = -v.ToInt64();
                // Returns to int when it can: the literal 2147483648 is an int64, but its
                // negative, -2147483648, fits an int again.
                return (r >= INT32_MIN && r <= INT32_MAX) ? Variant(int(r)) : Variant(int64_t(r));
            }
            return Variant(-v.ToDouble());
        }
        case Op::Sum:
        case Op::Min:
        case Op::Max:
        case Op::Count:
        case Op::CountAll:
        // An aggregate ignores row and runs over all rows on every call, so evaluating it once per
        // row costs a full pass each time.
        case Op::Avg: return aggregate(node);
        // value and test hand each other the operators they don't handle. Each Op must be in just
        // one of the two switches; one that is in neither would make them call each other without
        // end.
        default: return Variant(test(n, row));
        }
    }

    // Logic here has two values, not SQL's three: a comparison with null is false, and NOT turns
    // that into true. For a null a, a <> 1 is false but NOT (a = 1) is true.
    bool test(int n, int row) const
    {
        const Node &node = m.nodes[size_t(n)];
        switch (node.op) {
        // The right side runs only if the left leaves the result open; OR works the same way.
        case Op::And: return test(node.a, row) && test(node.b, row);
        case Op::Or: return test(node.a, row) || test(node.b, row);
        case Op::Not: return !test(node.a, row);
        case Op::IsNull: return !value(node.a, row).HasValue();
        case Op::IsNotNull: return value(node.a, row).HasValue();
        case Op::Eq:
        case Op::Ne: {
            // A text field against a text constant: compared in place.
            const Node &l = m.nodes[size_t(node.a)], &r = m.nodes[size_t(node.b)];
            if (l.op == Op::Field && r.op == Op::Const && r.value.IsText()) {
                QStringView text;
                // ExprFieldText saves building a Variant for each row. Zero ends the test as
                // false, as null does; a positive result means text is filled; a negative one
                // leaves the work to the general path below. It serves only a field on the left
                // and a constant on the right.
                const int k = data.ExprFieldText(row, l.field, text);
                if (k == 0)
                    return false;
                // Comparing with (op == Eq) turns the answer round for <>.
                if (k > 0)
                    return PolishEquals(text, r.value.ToString(), m.caseInsensitive) == (node.op == Op::Eq);
            }
            const Cmp c = compareValues(value(node.a, row), value(node.b, row), m.caseInsensitive, true);
            if (c == Cmp::Unordered)
                return false;
            return (c == Cmp::Equal) == (node.op == Op::Eq);
        }
        case Op::Lt:
        case Op::Gt:
        case Op::Le:
        case Op::Ge: {
            const Cmp c = compareValues(value(node.a, row), value(node.b, row), m.caseInsensitive, false);
            // Each operator names the outcomes it accepts, so Unordered fails all four, >= and <=
            // included.
            switch (node.op) {
            case Op::Lt: return c == Cmp::Less;
            case Op::Gt: return c == Cmp::Greater;
            case Op::Le: return c == Cmp::Less || c == Cmp::Equal;
            default: return c == Cmp::Greater || c == Cmp::Equal;
            }
        }
        case Op::Like:
        case Op::NotLike: {
            const Node &l = m.nodes[size_t(node.a)];
            // The same short cut as for =, here for a field against a prepared pattern.
            if (node.like && l.op == Op::Field) {
                QStringView text;
                const int k = data.ExprFieldText(row, l.field, text);
                if (k == 0)
                    return false;
                if (k > 0)
                    return node.like->Match(text, m.caseInsensitive) == (node.op == Op::Like);
            }
            const Variant v = value(node.a, row);
            if (!v.HasValue())
                return false;
            // Only a field brings column facts such as the number of places; any other operand
            // gets a default info.
            const QString s = v.IsText() ? v.ToString() : likeTextOf(v, l.op == Op::Field ? l.info : TExprFieldInfo());
            bool r;
            if (node.like) {
                r = node.like->Match(s, m.caseInsensitive);
            } else {
                // The pattern is computed or NULL, so it is worked out for each row. A null
                // pattern gives false for NOT LIKE as well as for LIKE.
                const Variant p = value(node.b, row);
                if (!p.HasValue())
                    return false;
                r = PolishLike(s, p.IsText() ? p.ToString() : likeTextOf(p, TExprFieldInfo()), m.caseInsensitive);
            }
            return r == (node.op == Op::Like);
        }
        default: return truth(value(n, row));
        }
    }

    // SUM and AVG keep an integer, an amount and a double total side by side, because the type of
    // the result is known only after the last row. For the rows 1, 2.50 as Currency and null,
    // count is 2, kind goes from Int to Curr, SUM returns the amount 3.50 and AVG 3.5 / 2 = 1.75.
    Variant aggregate(const Node &node) const
    {
        const int rows = data.ExprRowCount();
        if (node.op == Op::CountAll)
            return Variant(rows);
        int64_t count = 0;
        int64_t isum = 0;
        Currency csum;
        double dsum = 0;
        NumKind kind = NumKind::Int;
        bool overflow = false;
        bool currencyOverflow = false;   // the amount sum left the range: the float sum stands
        Variant best;
        for (int r = 0; r < rows; ++r) {
            Variant v = value(node.a, r);
            // Nulls take no part, neither in the total nor in the count that AVG divides by. A
            // comparison always gives true or false, so COUNT(a > 5) counts every row.
            if (!v.HasValue())
                continue;
            ++count;
            switch (node.op) {
            case Op::Sum:
            case Op::Avg: {
                // True counts as 1, so SUM(a > 5) is the number of rows where the condition holds.
                if (v.Type() == varBoolean)
                    v = Variant(v.ToBool() ? 1 : 0);
                const NumKind k = v.IsText() ? NumKind::Dbl : numKind(v);
                const double d = v.ToDouble();
                dsum += d;
                if (k == NumKind::Dbl || isDateKind(v))
                    kind = NumKind::Dbl;
                // Once one double has been seen, kind stays Dbl and the exact totals are no longer
                // kept, as only dsum will be read.
                if (kind != NumKind::Dbl) {
                    int64_t raw = 0;
                    // Integers go into the amount total as well, so it is complete if the first
                    // amount comes only in a later row.
                    if (!currencyOverflow &&
                        (!fitsCurrency(v) || __builtin_add_overflow(csum.Raw(), v.ToCurrency().Raw(), &raw)))
                        currencyOverflow = true;
                    if (!currencyOverflow)
                        csum = Currency::FromRaw(raw);
                    if (k == NumKind::Curr)
                        kind = kind == NumKind::Int ? NumKind::Curr : kind;
                    // After an overflow isum holds a wrapped value. The flag stays set, so the
                    // result comes from dsum instead.
                    if (k == NumKind::Int && !overflow && __builtin_add_overflow(isum, v.ToInt64(), &isum))
                        overflow = true;
                }
                break;
            }
            case Op::Min:
            case Op::Max: {
                if (best.HasValue()) {
                    const Cmp c = compareValues(v, best, m.caseInsensitive, false);
                    // The strict test keeps the first of equal values: with case ignored, MIN over
                    // 'ab' and 'AB' returns whichever row comes first.
                    if ((node.op == Op::Min && c == Cmp::Less) || (node.op == Op::Max && c == Cmp::Greater))
                        best = v;
                } else {
                    best = v;
                }
                break;
            }
            default: break;
            }
        }
        switch (node.op) {
        case Op::Count: return count <= INT32_MAX ? Variant(int(count)) : Variant(int64_t(count));
        case Op::Min:
        case Op::Max: return best.HasValue() ? best : Variant::Null();
        case Op::Sum:
            // A sum or average over no values is null, not 0, while COUNT gives 0.
            if (count == 0)
                return Variant::Null();
            if (kind == NumKind::Int && !overflow)
                return (isum >= INT32_MIN && isum <= INT32_MAX) ? Variant(int(isum)) : Variant(int64_t(isum));
            if (kind == NumKind::Curr && !currencyOverflow)
                return Variant(csum);
            // Reached for doubles and for exact totals that overflowed; dsum has been kept for
            // every row.
            return Variant(dsum);
        default:   // AVG
            if (count == 0)
                return Variant::Null();
            return Variant(dsum / double(count));
        }
    }

private:
    const TExpression::Impl &m;
    const IExprData &data;
};

}   // namespace

// --------------------------------------------------------------- the class

TExpression::TExpression() : d(std::make_shared<Impl>()) {}
TExpression::~TExpression() = default;
// A copy shares the Impl, so it costs no more than a pointer. detach separates the two before a
// change.
TExpression::TExpression(const TExpression &) = default;
TExpression &TExpression::operator=(const TExpression &) = default;
// Moving leaves d null in the source object, which is why the methods below test d before using
// it.
TExpression::TExpression(TExpression &&) noexcept = default;
TExpression &TExpression::operator=(TExpression &&) noexcept = default;

// Must come before any write to *d, or the change would show in every copy that shares it. The new
// Impl has its own nodes but shares the prepared LIKE patterns.
void TExpression::detach()
{
    if (!d)
        d = std::make_shared<Impl>();
    else if (d.use_count() > 1)
        d = std::make_shared<Impl>(*d);
}

TExpression TExpression::Parse(const QString &text, TExprUse use)
{
    TExpression e;
    e.d->text = text;
    e.d->use = use;
    if (text.trimmed().isEmpty()) {
        // There are no fields to look up, so an empty expression counts as bound from the start.
        e.d->bound = true;
        return e;
    }
    Lexer lexer(text);
    // The parser writes straight into e, which nobody else shares yet. A syntax error throws
    // EExpressionError, so no half-built expression is returned.
    Parser parser(*e.d, lexer.run());
    parser.run();
    return e;
}

void TExpression::Bind(const IExprData &data)
{
    // Lets copies of one parsed expression be bound to different data without disturbing each
    // other.
    detach();
    for (Node &n : d->nodes) {
        if (n.op != Op::Field)
            continue;
        // The evaluator uses only the stored index and info, never the name, so Bind must run
        // again if the fields of the data change.
        n.field = data.ExprFieldIndex(n.name);
        if (n.field < 0)
            throw EExpressionError(errorText(d->text, n.pos, QStringLiteral("nieznane pole \"%1\"").arg(n.name)),
                                   n.pos);
        n.info = data.ExprFieldInfo(n.field);
    }
    d->bound = true;
}

bool TExpression::IsEmpty() const { return !d || d->root < 0; }
bool TExpression::IsBound() const { return d && d->bound; }

const QString &TExpression::Text() const
{
    // The method returns a reference, so the empty text must outlive the call.
    static const QString empty;
    return d ? d->text : empty;
}

QStringList TExpression::FieldNames() const
{
    QStringList out;
    if (!d)
        return out;
    std::vector<const Node *> fields;
    for (const Node &n : d->nodes)
        if (n.op == Op::Field)
            fields.push_back(&n);
    std::sort(fields.begin(), fields.end(), [](const Node *a, const Node *b) { return a->pos < b->pos; });
    // Each field is listed once, in the spelling of its first use: Cena + CENA gives only Cena.
    for (const Node *n : fields)
        if (!out.contains(n->name, Qt::CaseInsensitive))
            out << n->name;
    return out;
}

void TExpression::SetCaseInsensitive(bool value)
{
    // Leaving early keeps an unchanged expression sharing its Impl.
    if (CaseInsensitive() == value)
        return;
    detach();
    d->caseInsensitive = value;
}

bool TExpression::CaseInsensitive() const { return d && d->caseInsensitive; }

Variant TExpression::Evaluate(const IExprData &data, int row) const
{
    // An empty expression has no value here but passes every row in Test, so an empty filter hides
    // nothing.
    if (IsEmpty())
        return Variant::Null();
    if (!d->bound)
        throw EDatabaseError(QStringLiteral("Wyrażenie \"%1\" nie zostało powiązane z polami").arg(d->text));
    return Evaluator(*d, data).value(d->root, row);
}

bool TExpression::Test(const IExprData &data, int row) const
{
    if (IsEmpty())
        return true;
    if (!d->bound)
        throw EDatabaseError(QStringLiteral("Wyrażenie \"%1\" nie zostało powiązane z polami").arg(d->text));
    const Evaluator ev(*d, data);
    // A root that is no condition is judged by its value, so a filter made of just one numeric
    // field passes the rows where it is not 0.
    return isLogical(d->nodes[size_t(d->root)].op) ? ev.test(d->root, row) : truth(ev.value(d->root, row));
}

int ExprCompare(const Variant &a, const Variant &b, bool caseInsensitive)
{
    // Unlike in conditions, nulls have a place here: null against 5 gives 0 - 1 = -1, so nulls
    // come first, and two nulls are equal.
    if (!a.HasValue() || !b.HasValue())
        return int(a.HasValue()) - int(b.HasValue());
    switch (compareValues(a, b, caseInsensitive, false)) {
    case Cmp::Less: return -1;
    case Cmp::Greater: return 1;
    // Equal values end here, and so does a NaN, which compareValues reports as Unordered.
    default: return 0;
    }
}
