/*
 * Runs formulas through the parser and checks their values, error messages, variables, functions
 * and limits. Tables of cases go through eval, which compiles and runs a formula in a new parser,
 * or through errorOf, which turns the parser's exception into its text. Tests about state keep one
 * parser, where variables and registered functions outlast a change of formula. The last tests
 * strain the stack with deep nesting and run thousands of generated formulas, half of them
 * damaged.
 */
#include "calc/JParser.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// A new parser for each formula keeps variables and functions of one case out of the next. Errors
// of compiling and of running both leave as exceptions.
Variant eval(const QString &formula)
{
    TJParser p;
    p.SetEquation(formula);
    return p.Evaluate();
}

// The message of the parser's error, or "" when none is raised.
QString errorOf(const QString &formula)
{
    // Catches only the parser's own exception; any other kind passes through and fails the test
    // that called.
    try {
        eval(formula);
    } catch (const EParseException &e) {
        return e.Message();
    }
    return QString();
}

}   // namespace

// The kinds of the operands matter as much as the order. The left operand of + decides: '5' + 1
// joins to the text "51", while 1 + '5' adds to 6, and a text that is no number adds 0. AND, OR
// and XOR work bit by bit on integers: 6 AND 3 is 2.
TEST(JParser, OperatorsPrecedenceAndKinds)
{
    struct Case {
        const char *formula;
        Variant expected;
    };
    // Equal operators group from the left, powers too: 2 ^ 3 ^ 2 is 8 ^ 2 = 64, not 2 ^ 9. A
    // leading minus binds before the power, so -2 ^ 2 is 4. Dividing by zero gives the text "-",
    // which then stands for the whole result. An integer sum that leaves the 64-bit range goes on
    // as a float.
    const Case cases[] = {
        {"1 - 2 - 3", Variant(-4)},
        {"2 ^ 3 ^ 2", Variant(64.0)},
        {"-2 ^ 2", Variant(4.0)},
        {"(-2) ^ 3", Variant(-8.0)},
        {"1 + 2 * 3", Variant(7)},
        {"(1 + 2) * 3", Variant(9)},
        {"8 / 2 / 2", Variant(2.0)},
        {"10 / 4", Variant(2.5)},
        {"7 % 3", Variant(1)},
        {"-7 % 3", Variant(-1)},
        {"1 + 2.5", Variant(3.5)},
        {"2.5 * 2", Variant(5.0)},
        {"10 / 0", Variant(QStringLiteral("-"))},
        {"1 + 10 % 0 * 3", Variant(QStringLiteral("-"))},
        {"'5' + 1", Variant(QStringLiteral("51"))},
        {"1 + '5'", Variant(6.0)},
        {"1 + '2,5'", Variant(3.5)},
        {"1 + 'abc'", Variant(1.0)},
        {"'a' + 1.5", Variant(QStringLiteral("a1,5"))},
        {"'10' - '4.5'", Variant(5.5)},
        {"\"x\" + 'y'", Variant(QStringLiteral("xy"))},
        {"3 > 2 AND 1 < 2", Variant(true)},
        {"1 >= 1 AND 1 <= 0", Variant(false)},
        {"1 <> 2", Variant(true)},
        {"NOT 1 = 2", Variant(true)},
        {"NOT 1 = 1 OR TRUE", Variant(true)},
        {"2 = '2'", Variant(true)},
        {"'b' > 'a'", Variant(true)},
        {"TRUE = 1", Variant(true)},
        {"6 AND 3", Variant(2)},
        {"6 OR 3", Variant(7)},
        {"6 XOR 3", Variant(5)},
        {"TRUE XOR FALSE", Variant(true)},
        {"'Faktura' like 'f*'", Variant(true)},
        {"'Faktura' LIKE 'fak?ura'", Variant(true)},
        {"'Faktura' LIKE 'k*'", Variant(false)},
        {"IIF(2 > 1, 'x', 'y')", Variant(QStringLiteral("x"))},
        {"IIF(0, 'x', 'y')", Variant(QStringLiteral("y"))},
        {"AVG(2, 4)", Variant(6)},
        {"Sum(1, 2, 3)", Variant(6)},
        {"MAX(3, 7, 5)", Variant(7)},
        {"MIN(3, 7, 5)", Variant(3)},
        {"sqrt(16) + abs(-3)", Variant(7.0)},
        {"EXP(0) + LN(1) + SIN(0) + COS(0) + TAN(0)", Variant(2.0)},
        {"9223372036854775807 + 1", Variant(9223372036854775808.0)},
        {"99999999999999999999", Variant(1e20)},
        {"1 +\r\n 2", Variant(3)},
        {"- (-3)", Variant(3)},
        {"+3", Variant(3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        Variant result;
        ASSERT_NO_THROW(result = eval(QString::fromUtf8(c.formula)));
        EXPECT_EQ(result, c.expected);
        // Tells a text from a number even if the two would compare as equal, such as "51" and 51.
        EXPECT_EQ(result.IsText(), c.expected.IsText());
    }
}

TEST(JParser, ErrorsCarryTheirMessages)
{
    struct Case {
        const char *formula;
        const char *message;
    };
    // Close neighbours get different messages: MAX(1, ) breaks the syntax, while MAX() is well
    // formed but has too few arguments. The second minus of - - 3 is refused, though - (-3) in the
    // table above gives 3.
    const Case cases[] = {
        {"a b", "Błąd składni"},
        {"1 2", "Błąd składni"},
        {"1 +", "Błąd składni"},
        {"* 2", "Błąd składni"},
        {"(1 + 2", "Błąd składni"},
        {"1 + 2)", "Błąd składni"},
        {"()", "Błąd składni"},
        {"1, 2", "Błąd składni"},
        {"MAX(1, )", "Błąd składni"},
        {"MAX(1 2)", "Błąd składni"},
        {"[Wartość netto", "Błąd składni"},
        {"1 NOT 2", "Błąd składni"},
        {"- - 3", "Błąd składni"},
        {"2 ^ -1", "Błąd składni"},
        {"1 = NOT 2", "Błąd składni"},
        {"12abc", "Błąd składni"},
        {"FOO(1)", "Nie znaleziono funkcji \"FOO\""},
        {"IIF(1, 2)", "Błędne argumenty funkcji \"IIF\""},
        {"NOW(1)", "Błędne argumenty funkcji \"NOW\""},
        {"MAX()", "Błędne argumenty funkcji \"MAX\""},
        {"LN(0)", "Błędne argumenty funkcji \"LN\""},
        {"1 . 2", "Błędna operacja"},
        {"1 & 2", "Błędna operacja"},
        {"TRUE + 1", "Przestawienie typów"},
        {"'a' - 1", "Przestawienie typów"},
        {"-'a'", "Przestawienie typów"},
        {"'x' AND 1", "Przestawienie typów"},
        {"", "Pusty stos"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(errorOf(QString::fromUtf8(c.formula)), QString::fromUtf8(c.message));
    }
}

// Brackets allow names with spaces. Names are stored in upper case, Polish letters included, and
// numbered in the order they first appear.
TEST(JParser, VariablesAreNamedInUpperCaseAndKeptAcrossFormulas)
{
    TJParser p;
    p.SetEquation(QStringLiteral("[Wartość netto] * 2 + ilosc"));
    ASSERT_EQ(p.VariableCount(), 2);
    EXPECT_EQ(p.GetVariableName(0), QStringLiteral("WARTOŚĆ NETTO"));
    EXPECT_EQ(p.GetVariableName(1), QStringLiteral("ILOSC"));
    EXPECT_EQ(p.GetVariable(QStringLiteral("ilosc")), Variant(0));   // registered with Null: 0
    // An amount is kept as a double, as the type check below shows. The formula then gives 10.5 *
    // 2 + 3 = 24.
    p.SetVariable(QStringLiteral("wartość netto"), Variant(Currency::FromDouble(10.5)));
    p.SetVariable(QStringLiteral("Ilosc"), Variant(3));
    EXPECT_EQ(p.Evaluate(), Variant(24.0));
    p.SetVariable(QStringLiteral("ILOSC"), Variant::Null());   // Null leaves the value
    EXPECT_EQ(p.GetVariable(QStringLiteral("ILOSC")), Variant(3));
    EXPECT_TRUE(p.GetVariable(QStringLiteral("brak")).IsNull());
    EXPECT_EQ(p.GetVariable(QStringLiteral("WARTOŚĆ NETTO")).Type(), varDouble);
    // Setting a name that no formula has used registers it as the third variable, and a date is
    // kept as text.
    p.SetVariable(QStringLiteral("data"), Variant::FromDateTime(EncodeDate(2024, 3, 1)));
    EXPECT_TRUE(p.GetVariable(QStringLiteral("DATA")).IsText());

    // A later formula keeps the variables of the earlier ones.
    p.SetEquation(QStringLiteral("ilosc + nowa"));
    // The four are wartość netto, ilosc, data and nowa. The new one starts as 0, so the sum is the
    // 3 set earlier. Valid indexes are 0 to 3, which makes GetVariableName(4) an error.
    EXPECT_EQ(p.VariableCount(), 4);
    EXPECT_EQ(p.Evaluate(), Variant(3));
    EXPECT_THROW(p.GetVariableName(4), EParseException);
    EXPECT_THROW(p.SetVariable(QStringLiteral("x"), Variant::FromArray({Variant(1)})), EParseException);
}

TEST(JParser, SixtyVariablesAtMost)
{
    TJParser p;
    QStringList names;
    for (int i = 0; i < 61; ++i)
        names << QStringLiteral("v%1").arg(i);
    // Compiling 61 names raises no error; the one without a place, v60, is reported only when the
    // formula runs.
    p.SetEquation(names.join(QStringLiteral(" + ")));
    EXPECT_EQ(p.VariableCount(), TJParser::MaxVariables);
    try {
        p.Evaluate();
        ADD_FAILURE() << "the 61st variable was found";
    } catch (const EParseException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono zmiennej \"V60\""));
    }
    p.SetEquation(QStringLiteral("v0 + v59"));   // those that fit still work
    // v0 was never set and counts as 0, so the sum is 2.
    p.SetVariable(QStringLiteral("v59"), Variant(2));
    EXPECT_EQ(p.Evaluate(), Variant(2));
}

TEST(JParser, FunctionsCanBeRegisteredAndReplaced)
{
    TJParser p;
    EXPECT_TRUE(p.FindFunction(QStringLiteral("iif")));
    EXPECT_FALSE(p.FindFunction(QStringLiteral("double")));
    // The argument count lies on top of the arguments, so a function has to take it off first;
    // here exactly one argument is accepted. It then pops its arguments and pushes one result.
    p.RegisterFunction(QStringLiteral("Double"), [](TJParser &q) {
        q.PopArgumentCount(QStringLiteral("DOUBLE"), 1, 1);
        q.Push(Variant(q.Pop().ToInt() * 2));
    });
    p.SetEquation(QStringLiteral("double(21)"));
    EXPECT_EQ(p.Evaluate(), Variant(42));
    // A formula compiled before its function exists finds it when run.
    p.SetEquation(QStringLiteral("later()"));
    // The unknown name is an error of running, not of compiling, so the same compiled formula
    // works below once the function is registered, without another SetEquation.
    EXPECT_THROW(p.Evaluate(), EParseException);
    p.RegisterFunction(QStringLiteral("LATER"), [](TJParser &q) {
        q.PopArgumentCount(QStringLiteral("LATER"), 0, 0);
        q.Push(Variant(7));
    });
    EXPECT_EQ(p.Evaluate(), Variant(7));
    // Replacing keeps the slot; an empty operation changes nothing.
    p.RegisterFunction(QStringLiteral("later"), TParserOperation());
    EXPECT_EQ(p.Evaluate(), Variant(7));
    // 13 built-ins and 2 own: 5 more fit, the sixth is ignored.
    for (int i = 0; i < 6; ++i)
        p.RegisterFunction(QStringLiteral("F%1").arg(i), [](TJParser &q) { q.Push(Variant(0)); });
    // 13 + 2 + 5 fills 20 places. F5 is dropped without an exception, so FindFunction is the way
    // to learn whether a registration took effect.
    EXPECT_TRUE(p.FindFunction(QStringLiteral("F4")));
    EXPECT_FALSE(p.FindFunction(QStringLiteral("F5")));
}

TEST(JParser, NowIsTheCurrentDateAndTimeAsText)
{
    // The clock differs on every run, so only the form is checked, as in 2024-03-01 12:30:00.
    const Variant v = eval(QStringLiteral("NOW()"));
    ASSERT_TRUE(v.IsText());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(v.ToString())
                    .hasMatch())
        << v.ToString().toStdString();
}

TEST(JParser, DeepOrLongFormulasNeitherCrashNorOverflow)
{
    // Nesting deeper than the stack could hold is refused while compiling.
    const QString deep = QString(5000, u'(') + QStringLiteral("1") + QString(5000, u')');
    EXPECT_EQ(errorOf(deep), QStringLiteral("Przepełniony stos"));
    // Repeated NOT nests without any parentheses and has to meet the same limit.
    EXPECT_EQ(errorOf(QStringLiteral("NOT ").repeated(5000) + QStringLiteral("1")),
              QStringLiteral("Przepełniony stos"));
    // A long left-grouped chain needs two stack places only.
    QStringList ones(5000, QStringLiteral("1"));
    EXPECT_EQ(eval(ones.join(u'+')), Variant(5000));
    // Right-grouped operands pile up on the stack.
    QString nested = QStringLiteral("1");
    // Every level leaves its 1 waiting until the parentheses after it are done: 250 waiting ones
    // and the innermost make 251. This depth must still fit.
    for (int i = 0; i < 250; ++i)
        nested = QStringLiteral("1+(%1)").arg(nested);
    EXPECT_EQ(eval(nested), Variant(251));
}

// Random formulas from a grammar of nested +, -, *, /, ^, parentheses,
// numbers and texts, and damaged copies of them: each one compiles and runs,
// or raises the parser's own error (a formula that never ends is stopped by
// the test run's time limit).
TEST(JParser, RandomFormulasNeverCrashOrHang)
{
    // The fixed seed repeats the formulas on the next run, so a failing one, shown by the trace,
    // can be studied again.
    QRandomGenerator rng(20240611);
    // Builds a formula by calling itself, hence std::function. Beyond depth 6 only picks 0 to 2
    // remain, a number or a text, so the recursion ends at depth 7 at the latest.
    std::function<QString(int)> gen = [&](int depth) -> QString {
        const int pick = int(rng.bounded(depth > 6 ? 3 : 9));
        switch (pick) {
        case 0: return QString::number(rng.bounded(1000));
        case 1: return QStringLiteral("%1.%2").arg(rng.bounded(100)).arg(rng.bounded(100));
        case 2: {
            static const char *texts[] = {"'5'", "'abc'", "'2,5'", "''", "\"7\""};
            return QString::fromUtf8(texts[rng.bounded(5)]);
        }
        case 3: return QStringLiteral("(%1)").arg(gen(depth + 1));
        // A negated part is put in parentheses, because 2 ^ -1 is a syntax error and whole
        // formulas must not contain one.
        case 4: return QStringLiteral("(-%1)").arg(gen(depth + 1));
        default: {
            static const char *ops[] = {"+", "-", "*", "/", "^"};
            return gen(depth + 1) + QLatin1Char(' ') + QString::fromUtf8(ops[rng.bounded(5)]) + QLatin1Char(' ') +
                gen(depth + 1);
        }
        }
    };
    const QStringList ownErrors = {QStringLiteral("Błąd składni"),      QStringLiteral("Przestawienie typów"),
                                   QStringLiteral("Błędna operacja"),   QStringLiteral("Błędne oszacowanie"),
                                   QStringLiteral("Przepełniony stos"), QStringLiteral("Pusty stos")};
    const QString junk = QStringLiteral("()+-*/^'\",.[] a1");
    int wellFormedFailures = 0;
    for (int i = 0; i < 3000; ++i) {
        QString formula = gen(0);
        // Odd rounds are damaged: one to three times a character is removed or a junk one
        // inserted, stopping early if nothing is left.
        const bool damaged = i % 2 == 1;
        if (damaged) {
            for (int k = 0, n = 1 + int(rng.bounded(3)); k < n && !formula.isEmpty(); ++k) {
                const int at = int(rng.bounded(formula.size()));
                if (rng.bounded(2))
                    formula.remove(at, 1);
                else
                    formula.insert(at, junk[int(rng.bounded(junk.size()))]);
            }
        }
        SCOPED_TRACE(formula.toStdString());
        try {
            TJParser p;
            p.SetEquation(formula);
            (void)VarToStr(p.Evaluate());
        } catch (const EParseException &e) {
            const bool known =
                ownErrors.contains(e.Message()) || e.Message().startsWith(QStringLiteral("Nie znaleziono "));
            EXPECT_TRUE(known) << e.Message().toStdString();
            // A whole formula may fail only because of its kinds, as 'abc' - 1 does. Any other
            // error there means the parser refused something the grammar allows, and the count
            // must end at 0.
            if (!damaged && e.Message() != QStringLiteral("Przestawienie typów"))
                ++wellFormedFailures;
        } catch (const std::exception &e) {
            // Any exception that is not the parser's own fails the test, even for a damaged
            // formula.
            ADD_FAILURE() << "foreign error: " << e.what();
        }
    }
    EXPECT_EQ(wellFormedFailures, 0);
}
