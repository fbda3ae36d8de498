/*
 * Compiles the text of a formula into a program in postfix order and evaluates it on a stack.
 * TCompiler puts operands before their operator or function, so 1 + 2 * 3 becomes 1 2 3 * +, and
 * Run walks the items once, pushing operands and replacing them by results. Names met while
 * compiling become variables of the parser, whose values can be set before the program runs. Items
 * refer to variables and functions by index, so a program belongs to the parser that compiled it.
 * A zero divisor is not reported as an error but turns the whole result into the text "-".
 */
#include "calc/JParser.h"

#include "text/NumberText.h"
#include "objects/VariantRoutines.h"
#include "text/Wildcard.h"
#include "sql/SQLTokenizer.h"

#include "core/DateTime.h"
#include "core/FormatDateTime.h"

#include <cmath>
#include <limits>

namespace {

const QString msgSyntax = QStringLiteral("Błąd składni");
const QString msgVariableIndex = QStringLiteral("Błędny indeks zmiennej");
const QString msgTypeMismatch = QStringLiteral("Przestawienie typów");
const QString msgBadOperation = QStringLiteral("Błędna operacja");
const QString msgBadEvaluation = QStringLiteral("Błędne oszacowanie");
const QString msgStackFull = QStringLiteral("Przepełniony stos");
const QString msgStackEmpty = QStringLiteral("Pusty stos");

// Marked noreturn so that functions with a result can end on it without a return statement.
[[noreturn]] void fail(const QString &message) { throw EParseException(message); }

// Nested groups, calls and operators compile recursively (about two levels
// for each nested group); deeper nesting is refused before the machine's
// stack could run out.
constexpr int MaxNesting = 1000;

// Kept as one byte in TItem, so Run switches on a number instead of comparing operator texts.
// ocNeg is what a leading minus compiles to, which keeps it apart from the two-operand ocSub.
enum TOperatorCode : uint8_t {
    ocOther,
    ocAdd,
    ocSub,
    ocMul,
    ocDiv,
    ocMod,
    ocEq,
    ocLt,
    ocGt,
    ocGe,
    ocLe,
    ocNe,
    ocAnd,
    ocOr,
    ocXor,
    ocNot,
    ocLike,
    ocPow,
    ocNeg,
};

// Expects word operators in upper case, as next() delivers them. An unlisted sign gives ocOther,
// which Run refuses with msgBadOperation.
TOperatorCode operatorCode(const QString &op)
{
    static const QHash<QString, TOperatorCode> codes = {
        {QStringLiteral("+"), ocAdd},     {QStringLiteral("-"), ocSub},   {QStringLiteral("*"), ocMul},
        {QStringLiteral("/"), ocDiv},     {QStringLiteral("%"), ocMod},   {QStringLiteral("="), ocEq},
        {QStringLiteral("<"), ocLt},      {QStringLiteral(">"), ocGt},    {QStringLiteral(">="), ocGe},
        {QStringLiteral("<="), ocLe},     {QStringLiteral("<>"), ocNe},   {QStringLiteral("AND"), ocAnd},
        {QStringLiteral("OR"), ocOr},     {QStringLiteral("XOR"), ocXor}, {QStringLiteral("NOT"), ocNot},
        {QStringLiteral("LIKE"), ocLike}, {QStringLiteral("^"), ocPow},   {QStringLiteral("~"), ocNeg},
    };
    return codes.value(op, ocOther);
}

// A higher number binds tighter. LIKE ranks with + and -, so A LIKE B + C groups as (A LIKE B) +
// C, and a pattern built with + needs parentheses.
int priority(const QString &op)
{
    switch (operatorCode(op)) {
    case ocAnd:
    case ocOr:
    case ocXor: return 1;
    case ocNot: return 2;
    case ocEq:
    case ocLt:
    case ocGt:
    case ocGe:
    case ocLe:
    case ocNe: return 3;
    case ocAdd:
    case ocSub:
    case ocLike: return 4;
    case ocMul:
    case ocDiv:
    case ocMod: return 5;
    case ocPow:
    case ocNeg: return 6;
    default: return 7;
    }
}

// The text "-" has priority 4 as a subtraction. A sign needs more than the 5 of "*", otherwise 2 *
// -3 would end the level before its operand was read.
constexpr int UnaryPriority = 6;

// --- Values --------------------------------------------------------------------

Variant integerValue(int64_t v)
{
    // Keeps results in the narrow type while they fit, so 2147483647 stays an int and 2147483648
    // becomes a 64-bit value.
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return Variant(int(v));
    return Variant(v);
}

// Booleans are kept out on purpose: they have their own rules as left operands in compare and
// logical, and are refused as left operands in arithmetic.
bool isInteger(const Variant &v) { return v.IsOrdinal() && v.Type() != varBoolean; }
bool isFloat(const Variant &v) { return v.Type() == varDouble; }
bool isNumber(const Variant &v) { return isInteger(v) || isFloat(v); }
bool isBoolean(const Variant &v) { return v.Type() == varBoolean; }

// A text read as a number, "," or "." as the decimal point.
bool textNumber(const QString &s, double &value)
{
    // NaN as the default marks unreadable text, so a real 0 can be told from a failure. The
    // conversions through StrToFloatAny make no such difference.
    value = StrToFloatDefLocale(s.trimmed(), std::numeric_limits<double>::quiet_NaN());
    return !std::isnan(value);
}

// The right operand taken to a numeric left operand: texts become floats
// (0 when they are no number), booleans integers, numbers stay.
Variant toNumber(const Variant &v)
{
    if (isNumber(v))
        return v;
    if (v.IsText())
        return Variant(StrToFloatAny(v.ToString().trimmed()));
    if (isBoolean(v))
        return Variant(v.ToInt());
    fail(msgTypeMismatch);
}

bool toBoolean(const Variant &v)
{
    if (isBoolean(v))
        return v.ToBool();
    if (isInteger(v))
        return v.ToInt64() != 0;
    if (isFloat(v))
        return v.ToDouble() != 0;
    if (v.IsText())
        return StrToFloatAny(v.ToString().trimmed()) != 0;
    fail(msgTypeMismatch);
}

double toFloat(const Variant &v)
{
    if (v.IsText())
        return StrToFloatAny(v.ToString().trimmed());
    if (isNumber(v) || isBoolean(v))
        return v.ToDouble();
    fail(msgTypeMismatch);
}

QString toText(const Variant &v)
{
    if (v.IsText() || isNumber(v) || isBoolean(v))
        return v.ToString();
    fail(msgTypeMismatch);
}

int64_t toInteger(const Variant &v)
{
    if (isInteger(v))
        return v.ToInt64();
    const double d = toFloat(v);
    // Written as a negated "less than" so that NaN is refused too. The bound lies just under 2^63
    // (about 9.223e18), beyond which llrint has no defined result.
    if (!(std::fabs(d) < 9.2e18))
        fail(msgTypeMismatch);
    // Rounds instead of truncating, in the default rounding mode with ties to even: 7.5 gives 8
    // and 2.5 gives 2.
    return std::llrint(d);
}

// The evaluation ends at once with the text "-".
struct TDivisionByZero {};

Variant floatArithmetic(TOperatorCode op, double a, double b)
{
    switch (op) {
    case ocAdd: return Variant(a + b);
    case ocSub: return Variant(a - b);
    case ocMul: return Variant(a * b);
    case ocDiv:
        // Tested before dividing, because a floating division by zero would quietly give infinity
        // or NaN.
        if (b == 0)
            throw TDivisionByZero();
        return Variant(a / b);
    default: fail(msgBadOperation);
    }
}

// Sums, differences and products that leave the 64-bit range are computed again in floating point,
// trading exactness for range instead of wrapping around.
Variant integerArithmetic(TOperatorCode op, int64_t a, int64_t b)
{
    int64_t r = 0;
    switch (op) {
    case ocAdd:
        if (__builtin_add_overflow(a, b, &r))
            return Variant(double(a) + double(b));
        return integerValue(r);
    case ocSub:
        if (__builtin_sub_overflow(a, b, &r))
            return Variant(double(a) - double(b));
        return integerValue(r);
    case ocMul:
        if (__builtin_mul_overflow(a, b, &r))
            return Variant(double(a) * double(b));
        return integerValue(r);
    case ocDiv:
        if (b == 0)
            throw TDivisionByZero();
        // Division gives a float even when it comes out even: 7 / 2 is 3.5 and 6 / 2 is a float 3.
        return Variant(double(a) / double(b));
    case ocMod:
        if (b == 0)
            throw TDivisionByZero();
        // The smallest 64-bit integer % -1 overflows in C++, while the remainder by -1 is 0 for
        // every integer.
        if (b == -1)
            return Variant(0);
        return integerValue(a % b);
    default: fail(msgBadOperation);
    }
}

// The left operand decides the kind of the operation: "5" + 3 joins the texts to "53", while 3 +
// "5" adds to 8. A right-hand text that is no number counts as 0 after a number, but is a type
// mismatch after a text, except with +.
Variant arithmetic(TOperatorCode op, const Variant &left, const Variant &right)
{
    // A short cut for two floats. "%" must not take it, since floatArithmetic has no remainder.
    if (op != ocMod && left.Type() == varDouble && right.Type() == varDouble)
        return floatArithmetic(op, left.ToDouble(), right.ToDouble());
    if (left.IsText()) {
        const QString r = toText(right);
        if (op == ocAdd)
            return Variant(left.ToString() + r);
        double a, b;
        if (!textNumber(left.ToString(), a) || !textNumber(r, b))
            fail(msgTypeMismatch);
        if (op == ocMod)
            return integerArithmetic(op, toInteger(Variant(a)), toInteger(Variant(b)));
        return floatArithmetic(op, a, b);
    }
    if (!isNumber(left))
        fail(msgTypeMismatch);
    const Variant r = toNumber(right);
    if (isInteger(left) && isInteger(r))
        return integerArithmetic(op, left.ToInt64(), r.ToInt64());
    // Float operands are rounded to integers first: 7.5 % 2 is computed as 8 % 2 and gives 0. A
    // divisor such as 0.4 rounds to 0 and so ends the evaluation as a division by zero.
    if (op == ocMod)
        return integerArithmetic(op, toInteger(left), toInteger(r));
    return floatArithmetic(op, left.ToDouble(), r.ToDouble());
}

// -1, 0 or 1 after the right operand took the left one's kind.
int compare(const Variant &left, const Variant &right)
{
    if (isNumber(left)) {
        const Variant r = toNumber(right);
        // Integers are compared as integers because doubles lose precision above 2^53:
        // 9007199254740993 and 9007199254740992 would come out equal.
        if (isInteger(left) && isInteger(r)) {
            const int64_t a = left.ToInt64(), b = r.ToInt64();
            return a < b ? -1 : (a > b ? 1 : 0);
        }
        const double a = left.ToDouble(), b = r.ToDouble();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    if (left.IsText())
        return CompareVariants(left, Variant(toText(right)), true);
    if (isBoolean(left)) {
        const int a = left.ToBool() ? 1 : 0, b = toBoolean(right) ? 1 : 0;
        return a - b;
    }
    fail(msgTypeMismatch);
}

// The left operand selects the meaning: a boolean gives a logical result, an integer works bit by
// bit, so 6 AND 3 is 2 and 6 XOR 3 is 5. Floats and texts on the left are refused. Both operands
// have been evaluated by the time this runs, so a false left side does not spare the right one.
Variant logical(TOperatorCode op, const Variant &left, const Variant &right)
{
    if (isBoolean(left)) {
        const bool a = left.ToBool(), b = toBoolean(right);
        return Variant(op == ocAnd ? (a && b) : op == ocOr ? (a || b) : (a != b));
    }
    if (isInteger(left)) {
        const int64_t a = left.ToInt64(), b = toInteger(right);
        return integerValue(op == ocAnd ? (a & b) : op == ocOr ? (a | b) : ((~a & b) | (a & ~b)));
    }
    fail(msgTypeMismatch);
}

Variant power(const Variant &left, const Variant &right)
{
    const double a = toFloat(left), b = toFloat(right);
    // Works on the absolute base and sets the sign afterwards, because std::pow gives NaN for a
    // negative base with a fractional exponent. The truncated exponent decides the sign: (-2)^3 is
    // -8, while (-8)^(1/3) has the exponent 0 after truncation and gives +2.
    double r = std::pow(std::fabs(a), b);
    if (a < 0 && std::fmod(std::trunc(b), 2.0) != 0)
        r = -r;
    return Variant(r);
}

Variant negate(const Variant &v)
{
    if (isInteger(v)) {
        const int64_t i = v.ToInt64();
        // The smallest 64-bit integer has no positive counterpart in that type, so its negation
        // becomes a float.
        if (i == std::numeric_limits<int64_t>::min())
            return Variant(-double(i));
        return integerValue(-i);
    }
    if (isFloat(v))
        return Variant(-v.ToDouble());
    double d;
    if (v.IsText() && textNumber(v.ToString(), d))
        return Variant(-d);
    fail(msgTypeMismatch);
}

}   // namespace

// --- Compiling ---------------------------------------------------------------------

struct TJParser::TCompiler {
    // Compiling writes to the parser as well: unknown names are added to its variables, and they
    // stay there even when the formula later fails to compile.
    TJParser &parser;
    TProgram &program;
    // The text still to be read, a view into the caller's string, which must outlive the compiler.
    // Going back is just restoring an earlier copy of the view.
    QStringView rest;
    // Not restored when fail() throws, so a compiler that has failed cannot be used again.
    int depth = 0;

    enum TTokenKind { tkEnd, tkOperator, tkName, tkText, tkInteger, tkFloat, tkBoolean, tkOpen, tkClose, tkComma };
    // Literals carry their result in value, names and operators their spelling in text; the other
    // kinds need no more than kind.
    struct TToken {
        TTokenKind kind = tkEnd;
        QString text;
        Variant value;
    };

    TToken next()
    {
        TToken t;
        QString token;
        const int kind = GetNextTokenSkipLines(rest, token);
        switch (kind) {
        case ttkNone: return t;
        case ttkQuoted:
            t.kind = tkText;
            t.value = Variant(UnquoteToken(token));
            return t;
        case ttkNumber: return number(token);
        case ttkWord: {
            const QString upper = token.toUpper();
            // Word operators and TRUE/FALSE are recognised in any letter case. In square brackets
            // the same words are plain names, because that branch does not come through here.
            if (upper == u"AND" || upper == u"NOT" || upper == u"OR" || upper == u"XOR" || upper == u"LIKE") {
                t.kind = tkOperator;
                t.text = upper;
            } else if (upper == u"TRUE" || upper == u"FALSE") {
                t.kind = tkBoolean;
                t.value = Variant(upper == u"TRUE");
            } else {
                t.kind = tkName;
                t.text = token;
            }
            return t;
        }
        default: break;
        }
        // A delimiter.
        const QChar c = token[0];
        if (c == u'(')
            t.kind = tkOpen;
        else if (c == u')')
            t.kind = tkClose;
        else if (c == u',')
            t.kind = tkComma;
        else if (c == u'[') {
            // A bracketed name runs to the next "]" and is taken as it stands, so it may hold
            // spaces and operator signs but no "]". Without a closing bracket the formula is
            // refused.
            const qsizetype end = rest.indexOf(u']');
            if (end < 0)
                fail(msgSyntax);
            t.kind = tkName;
            t.text = rest.left(end).toString();
            rest = rest.mid(end + 1);
        } else {
            t.kind = tkOperator;
            t.text = c;
            // Joins >=, <= and <> only when the characters touch. In "A > = B" the "=" arrives
            // where an operand is due and is a syntax error.
            if (!rest.isEmpty() &&
                ((c == u'>' && rest[0] == u'=') || (c == u'<' && (rest[0] == u'=' || rest[0] == u'>')))) {
                t.text += rest[0];
                rest = rest.mid(1);
            }
        }
        return t;
    }

    TToken number(const QString &digits)
    {
        TToken t;
        bool ok = false;
        // The point alone marks a fraction here. A comma is left as a token of its own, so
        // MAX(1,5) has two arguments.
        if (!rest.isEmpty() && rest[0] == u'.') {
            qsizetype n = 1;
            while (n < rest.size() && rest[n].isDigit() && rest[n].unicode() < 128)
                ++n;
            const QString text = digits + rest.left(n).toString();
            rest = rest.mid(n);
            t.kind = tkFloat;
            t.value = Variant(text.toDouble(&ok));
        } else {
            t.kind = tkInteger;
            const qlonglong v = digits.toLongLong(&ok);
            if (ok) {
                t.value = integerValue(v);
            } else {
                // Too long for an integer: a float of the same digits.
                t.kind = tkFloat;
                t.value = Variant(digits.toDouble(&ok));
            }
        }
        if (!ok)
            fail(msgSyntax);
        return t;
    }

    TToken peek()
    {
        // The token is fully decoded and then given back, so a malformed token already raises its
        // error from here.
        const QStringView saved = rest;
        TToken t = next();
        rest = saved;
        return t;
    }

    void put(TParserItemKind kind, const Variant &value, uint8_t op = 0, int ref = -1)
    {
        program.push_back(TItem{kind, op, ref, value});
    }

    void putOperator(const QString &op) { put(pikOperator, Variant(op), operatorCode(op)); }

    // Compiles operands and operators whose priority is above minPriority;
    // answers the priority of the operator that ended the level (0 at the
    // end of the text, a ")" or a ",", which are left in place).
    int level(int minPriority)
    {
        // level and call share this counter, so groups, operators and function calls together stay
        // under one limit.
        if (++depth > MaxNesting)
            fail(msgStackFull);
        // Tells a sign from a subtraction and catches two operands in a row: "2 3" and "2 (3)" are
        // syntax errors.
        bool afterOperand = false;
        for (;;) {
            const QStringView before = rest;
            TToken t = next();
            switch (t.kind) {
            case tkEnd: --depth; return 0;
            case tkClose:
            case tkComma:
                // The closing sign is handed back because the caller must judge it: a group
                // accepts ")" alone, a call takes both, and Compile refuses either one when it is
                // left over.
                rest = before;
                --depth;
                return 0;
            case tkOpen:
                if (afterOperand)
                    fail(msgSyntax);
                // Parentheses leave no item of their own; the order of the items already expresses
                // the grouping, so (X) compiles exactly like X.
                operand(0);
                if (next().kind != tkClose)
                    fail(msgSyntax);
                afterOperand = true;
                break;
            case tkOperator: {
                const bool unary = !afterOperand;
                const TOperatorCode code = operatorCode(t.text);
                if (unary && code != ocNot && code != ocAdd && code != ocSub)
                    fail(msgSyntax);
                if (!unary && code == ocNot)
                    fail(msgSyntax);
                // Signs bind as tightly as ^ and are applied first: -2^2 compiles to 2 ~ 2 ^ and
                // gives 4.
                const int p = unary && code != ocNot ? UnaryPriority : priority(t.text);
                // Ending on an equal priority makes operators group from the left: in 8 - 3 - 2
                // the right side of the first minus stops at the second, giving 8 3 - 2 - and the
                // result 3. NOT is excepted so that NOT NOT A can nest.
                const bool ends = code == ocNot ? p < minPriority : p <= minPriority;
                if (ends) {
                    rest = before;
                    --depth;
                    return p;
                }
                // The right side must be emitted before the operator, since Run expects both
                // operands on the stack by then. A plus sign emits nothing afterwards.
                rightSide(p);
                if (unary && code == ocSub)
                    putOperator(QStringLiteral("~"));
                else if (!(unary && code == ocAdd))
                    putOperator(t.text);
                afterOperand = true;
                break;
            }
            default:
                if (afterOperand)
                    fail(msgSyntax);
                literalOrName(t);
                afterOperand = true;
                break;
            }
        }
    }

    // A group or an argument: one level of priority 0 that must give items.
    void operand(int minPriority)
    {
        // A level that meets its end at once adds no items, so comparing sizes catches "()" and
        // the missing argument in "F(1,)".
        const size_t count = program.size();
        level(minPriority);
        if (program.size() == count)
            fail(msgSyntax);
    }

    // The right-hand side of an operator: repeated levels of its priority
    // until the text ends, reaches ")" or a level ends on an operator that
    // binds no tighter.
    void rightSide(int p)
    {
        const size_t count = program.size();
        for (;;) {
            const QStringView before = rest;
            const int answered = level(p);
            const TTokenKind following = peek().kind;
            if (following == tkEnd || following == tkClose || following == tkComma || answered <= p ||
                rest.data() == before.data())
                break;
        }
        if (program.size() == count)
            fail(msgSyntax);
    }

    void literalOrName(const TToken &t)
    {
        switch (t.kind) {
        case tkText: put(pikText, t.value); return;
        case tkInteger: put(pikInteger, t.value); return;
        case tkFloat: put(pikFloat, t.value); return;
        case tkBoolean: put(pikBoolean, t.value); return;
        case tkName: break;
        default: fail(msgSyntax);
        }
        const QString name = t.text.toUpper();
        // A name is a function only when "(" follows, so the same name can serve as both a
        // variable and a function.
        if (peek().kind == tkOpen) {
            next();
            call(name);
            return;
        }
        // Null creates a missing variable with the value 0 and leaves an existing one untouched.
        // When the variable table is full nothing is added, the index stays -1, and Run reports
        // the name as not found.
        parser.SetVariable(name, Variant::Null());
        put(pikVariable, Variant(name), 0, parser.IndexOfVariable(name));
    }

    void call(const QString &name)
    {
        if (++depth > MaxNesting)
            fail(msgStackFull);
        int count = 0;
        // An empty argument list is handled here because operand() would refuse it.
        if (peek().kind == tkClose) {
            next();
        } else {
            for (;;) {
                operand(0);
                ++count;
                const TTokenKind k = next().kind;
                if (k == tkClose)
                    break;
                if (k != tkComma)
                    fail(msgSyntax);
            }
        }
        --depth;
        // The count goes on the stack above the arguments, so MAX(4, 7) compiles to 4 7 2 MAX. An
        // operation therefore has to take the count off first, with PopArgumentCount.
        put(pikInteger, Variant(count));
        // A function not yet registered gets the index -1 and is looked up again by name when the
        // program runs.
        put(pikFunction, Variant(name), 0, parser.findFunction(name));
    }
};

// --- The parser ------------------------------------------------------------------------

TJParser::TJParser(TComponent *owner) : TComponent(owner)
{
    m_stack.reserve(MaxStack);
    registerBuiltIns();
}

void TJParser::SetEquation(const QString &equation)
{
    // Cleared first, so that after a failed compilation Evaluate reports an empty stack rather
    // than giving the result of the previous equation.
    m_program.clear();
    m_equation = equation;
    m_program = Compile(equation);
}

Variant TJParser::Evaluate() { return Run(m_program); }

TJParser::TProgram TJParser::Compile(const QString &equation)
{
    TProgram program;
    TCompiler compiler{*this, program, QStringView(equation)};
    compiler.level(0);
    // A level of priority 0 stops before a stray ")" or ",", so anything left over has to be
    // caught here. An empty text passes and compiles to an empty program, which fails in Run.
    if (compiler.next().kind != TCompiler::tkEnd)
        fail(msgSyntax);
    return program;
}

Variant TJParser::Run(const TProgram &program)
{
    // Removes what an evaluation that threw may have left. As the parser has one stack, an
    // operation must not start another Run on it: that would wipe the operands of the outer one.
    m_stack.clear();
    try {
        for (const TItem &item : program) {
            switch (item.Kind) {
            case pikVariable: {
                // Variables are never removed, so an index found while
                // compiling stays valid.
                const int i = item.Ref >= 0 ? item.Ref : IndexOfVariable(item.Value.ToString());
                if (i < 0)
                    throw EParseException(QStringLiteral("Nie znaleziono zmiennej \"%1\"").arg(item.Value.ToString()));
                Push(m_variables[size_t(i)].second);
                break;
            }
            case pikFunction: {
                const int i = item.Ref >= 0 ? item.Ref : findFunction(item.Value.ToString());
                if (i < 0 || !m_functions[size_t(i)].Operation)
                    throw EParseException(QStringLiteral("Nie znaleziono funkcji \"%1\"").arg(item.Value.ToString()));
                // The operation must take its count and arguments and leave exactly one result. A
                // missing or surplus value shows up later, as an empty stack or in the check at
                // the end of Run.
                m_functions[size_t(i)].Operation(*this);
                break;
            }
            case pikOperator: {
                const auto op = TOperatorCode(item.Op);
                if (op == ocNot || op == ocNeg) {
                    const Variant v = Pop();
                    Push(op == ocNot ? Variant(!toBoolean(v)) : negate(v));
                    break;
                }
                // The left operand was pushed first and so comes off last; swapping these lines
                // would reverse "-", "/" and the comparisons.
                const Variant right = Pop();
                const Variant left = Pop();
                switch (op) {
                case ocAdd:
                case ocSub:
                case ocMul:
                case ocDiv:
                case ocMod: Push(arithmetic(op, left, right)); break;
                case ocEq: Push(Variant(compare(left, right) == 0)); break;
                case ocNe: Push(Variant(compare(left, right) != 0)); break;
                case ocLt: Push(Variant(compare(left, right) < 0)); break;
                case ocGt: Push(Variant(compare(left, right) > 0)); break;
                case ocLe: Push(Variant(compare(left, right) <= 0)); break;
                case ocGe: Push(Variant(compare(left, right) >= 0)); break;
                case ocAnd:
                case ocOr:
                case ocXor: Push(logical(op, left, right)); break;
                case ocPow: Push(power(left, right)); break;
                case ocLike: Push(Variant(MatchesWildcard(toText(right), toText(left)))); break;
                default: fail(msgBadOperation);
                }
                break;
            }
            default: Push(item.Value); break;
            }
        }
    } catch (const TDivisionByZero &) {
        m_stack.clear();
        return Variant(QStringLiteral("-"));
    }
    Variant result = Pop();
    // A value left under the result means that some item took too few operands.
    if (!m_stack.empty())
        fail(msgBadEvaluation);
    return result;
}

QString TJParser::GetVariableName(int index) const
{
    if (index < 0 || index >= VariableCount())
        fail(msgVariableIndex);
    return m_variables[size_t(index)].first;
}

Variant TJParser::Normalize(const Variant &value)
{
    const VarType kind = value.Type();
    // Variables hold no Null: it is stored as 0, so a name that was never given a value counts as
    // zero.
    if (kind == varNull)
        return Variant(0);
    if (kind == varBoolean)
        return Variant(value.ToBool());
    // Unsigned 64-bit values may exceed the signed range, so they become doubles at the price of
    // exact low digits. Storing every float as a double also lets isFloat test for that single
    // type.
    if (kind == varUInt64 || value.IsFloat())
        return Variant(value.ToDouble());
    if (value.IsOrdinal())
        return integerValue(value.ToInt64());
    if (kind == varDate || value.IsText())
        return Variant(value.ToString());
    fail(msgTypeMismatch);
}

void TJParser::SetVariable(const QString &name, const Variant &value)
{
    const QString upper = name.toUpper();
    const int i = IndexOfVariable(upper);
    if (i >= 0) {
        if (!value.IsNull())
            m_variables[size_t(i)].second = Normalize(value);
        return;
    }
    // At the limit a new name is dropped without an error.
    if (VariableCount() >= MaxVariables)
        return;
    m_variables.emplace_back(upper, Normalize(value));
    // Inserted after the value is appended, so the index is that of the last element. The list and
    // the index must grow together, and positions must not move, since compiled items hold them.
    m_variableIndex.insert(upper, VariableCount() - 1);
}

void TJParser::SetVariableAt(int index, const Variant &value)
{
    if (index < 0 || index >= VariableCount())
        fail(msgVariableIndex);
    if (!value.IsNull())
        m_variables[size_t(index)].second = Normalize(value);
}

Variant TJParser::GetVariable(const QString &name) const
{
    const int i = IndexOfVariable(name);
    // Null here means an unknown name and cannot be mistaken for a stored value.
    return i < 0 ? Variant::Null() : m_variables[size_t(i)].second;
}

int TJParser::IndexOfVariable(const QString &name) const { return m_variableIndex.value(name.toUpper(), -1); }

// Compares exactly, so the caller has to pass the name in upper case.
int TJParser::findFunction(const QString &upperName) const
{
    for (size_t i = 0; i < m_functions.size(); ++i)
        if (m_functions[i].Name == upperName)
            return int(i);
    return -1;
}

void TJParser::RegisterFunction(const QString &name, const TParserOperation &operation)
{
    const QString upper = name.toUpper();
    const int i = findFunction(upper);
    // A replacement keeps its position, so programs already compiled use the new operation. It
    // loses the Identity mark because it may change its single argument. An empty operation does
    // not remove the registered one.
    if (i >= 0) {
        if (operation) {
            m_functions[size_t(i)].Operation = operation;
            m_functions[size_t(i)].Identity = false;
        }
        return;
    }
    if (int(m_functions.size()) < MaxFunctions)
        m_functions.push_back({upper, operation});
}

// Gives the index of the variable whose value is the program's result unchanged, or -1. This
// covers "X" and one-argument calls such as SUM(X), whose items are X, the count 1 and the
// function.
int TJParser::DirectVariable(const TProgram &program) const
{
    if (program.empty() || program[0].Kind != pikVariable || program[0].Ref < 0)
        return -1;
    if (program.size() == 1)
        return program[0].Ref;
    if (program.size() != 3 || program[1].Kind != pikInteger || program[1].Value.ToInt() != 1 ||
        program[2].Kind != pikFunction)
        return -1;
    return IsIdentityCall(program[2]) ? program[0].Ref : -1;
}

// Judges the function alone; that it has a single argument is for the caller to check.
bool TJParser::IsIdentityCall(const TItem &function) const
{
    if (function.Kind != pikFunction)
        return false;
    const int f = function.Ref >= 0 ? function.Ref : findFunction(function.Value.ToString());
    return f >= 0 && m_functions[size_t(f)].Identity;
}

TParserOperation TJParser::FindFunction(const QString &name) const
{
    const int i = findFunction(name.toUpper());
    return i < 0 ? TParserOperation() : m_functions[size_t(i)].Operation;
}

void TJParser::Push(const Variant &value)
{
    // Argument counts take a place too, so a call with n arguments needs n + 1 free places.
    if (int(m_stack.size()) >= MaxStack)
        fail(msgStackFull);
    m_stack.push_back(value);
}

Variant TJParser::Pop()
{
    if (m_stack.empty())
        fail(msgStackEmpty);
    Variant v = std::move(m_stack.back());
    m_stack.pop_back();
    return v;
}

// Leaves the arguments on the stack for the operation to pop. A negative max means no upper limit.
int TJParser::PopArgumentCount(const QString &name, int min, int max)
{
    const Variant v = Pop();
    // A top value that is not an integer becomes -1, which any min of 0 or more refuses.
    const int count = isInteger(v) ? v.ToInt() : -1;
    if (count < min || (max >= 0 && count > max) || count > int(m_stack.size()))
        throw EParseException(QStringLiteral("Błędne argumenty funkcji \"%1\"").arg(name));
    return count;
}

namespace {

// The n arguments of a call, in their order.
std::vector<Variant> popArguments(TJParser &p, int n)
{
    std::vector<Variant> args(static_cast<size_t>(n));
    // The last argument lies on top, so the list is filled from its end.
    for (int i = n - 1; i >= 0; --i)
        args[size_t(i)] = p.Pop();
    return args;
}

}   // namespace

void TJParser::registerBuiltIns()
{
    RegisterFunction(QStringLiteral("NOW"), [](TJParser &p) {
        p.PopArgumentCount(QStringLiteral("NOW"), 0, 0);
        p.Push(Variant(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), Now())));
    });
    auto extreme = [](const QString &name, bool largest) {
        return [name, largest](TJParser &p) {
            const int n = p.PopArgumentCount(name, 1, -1);
            if (n == 1)
                return;   // the one argument is the result
            const std::vector<Variant> args = popArguments(p, n);
            Variant best = args[0];
            for (int i = 1; i < n; ++i) {
                // The candidate stands on the left and its kind decides the comparison: MAX("9",
                // 10) compares numbers, MAX(10, "9") texts. Among equals the earlier argument
                // stays.
                const int c = compare(args[size_t(i)], best);
                if (largest ? c > 0 : c < 0)
                    best = args[size_t(i)];
            }
            p.Push(best);
        };
    };
    RegisterFunction(QStringLiteral("MAX"), extreme(QStringLiteral("MAX"), true));
    RegisterFunction(QStringLiteral("MIN"), extreme(QStringLiteral("MIN"), false));
    RegisterFunction(QStringLiteral("IIF"), [](TJParser &p) {
        p.PopArgumentCount(QStringLiteral("IIF"), 3, 3);
        const Variant third = p.Pop();
        const Variant second = p.Pop();
        const Variant first = p.Pop();
        // Both branches were evaluated before the call, so IIF(B = 0, 0, A / B) still gives "-"
        // when B is 0.
        p.Push(toBoolean(first) ? second : third);
    });
    // AVG is the same operation as SUM: a stored formula "AVG(2, 4)" gives 6.
    auto sum = [](const QString &name) {
        return [name](TJParser &p) {
            const int n = p.PopArgumentCount(name, 1, -1);
            if (n == 1)
                return;   // the one argument is the result
            const std::vector<Variant> args = popArguments(p, n);
            // The running total is the left operand, so the first argument sets the kind: SUM(1,
            // "2") is 3, but SUM("1", 2) is the text "12".
            Variant total = args[0];
            for (int i = 1; i < n; ++i)
                total = arithmetic(ocAdd, total, args[size_t(i)]);
            p.Push(total);
        };
    };
    RegisterFunction(QStringLiteral("SUM"), sum(QStringLiteral("SUM")));
    RegisterFunction(QStringLiteral("AVG"), sum(QStringLiteral("AVG")));
    // Must follow the registrations, since the names are looked up without a check for -1. The
    // mark relies on the early return for n == 1 in both operations above.
    for (const char *name : {"MAX", "MIN", "SUM", "AVG"})
        m_functions[size_t(findFunction(QString::fromLatin1(name)))].Identity = true;
    auto math = [](const QString &name, double (*f)(double)) {
        return [name, f](TJParser &p) {
            p.PopArgumentCount(name, 1, 1);
            const double r = f(toFloat(p.Pop()));
            // Refuses results such as LN(0), SQRT(-1) and EXP(1000), which would otherwise carry
            // infinity or NaN into the rest of the formula.
            if (!std::isfinite(r))
                throw EParseException(QStringLiteral("Błędne argumenty funkcji \"%1\"").arg(name));
            p.Push(Variant(r));
        };
    };
    // The trigonometric functions take radians. All functions of this group give floats, so
    // ABS(-3) is a float 3.
    RegisterFunction(QStringLiteral("SIN"), math(QStringLiteral("SIN"), [](double x) { return std::sin(x); }));
    RegisterFunction(QStringLiteral("COS"), math(QStringLiteral("COS"), [](double x) { return std::cos(x); }));
    RegisterFunction(QStringLiteral("TAN"), math(QStringLiteral("TAN"), [](double x) { return std::tan(x); }));
    RegisterFunction(QStringLiteral("EXP"), math(QStringLiteral("EXP"), [](double x) { return std::exp(x); }));
    RegisterFunction(QStringLiteral("LN"), math(QStringLiteral("LN"), [](double x) { return std::log(x); }));
    RegisterFunction(QStringLiteral("ABS"), math(QStringLiteral("ABS"), [](double x) { return std::fabs(x); }));
    RegisterFunction(QStringLiteral("SQRT"), math(QStringLiteral("SQRT"), [](double x) { return std::sqrt(x); }));
}
