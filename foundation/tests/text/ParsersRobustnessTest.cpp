// Every routine that reads text is fed random texts made of the characters
// its grammar cares about: it may refuse with a program exception, never crash.

#include "dates/DateRoutines.h"
#include "text/NumberText.h"
#include "text/TextSearch.h"
#include "objects/VariantRoutines.h"
#include "text/Wildcard.h"

#include "core/Exceptions.h"
#include "core/Format.h"
#include "core/FormatDateTime.h"
#include "core/FormatFloat.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// Both bounds are inclusive, so the text can be empty, which is a case the parsers must handle.
// The alphabet must not be empty, or the upper bound of pick would be -1.
QString randomText(std::mt19937 &rng, const QString &alphabet, int maxLen)
{
    std::uniform_int_distribution<int> len(0, maxLen), pick(0, int(alphabet.size()) - 1);
    QString s;
    for (int i = len(rng); i > 0; --i)
        s += alphabet[pick(rng)];
    return s;
}

// Swallows the program's own Exception and its subclasses. Another exception type escapes and
// fails the test, and a crash ends the run.
template <class F> void survives(F &&f)
{
    try {
        f();
    } catch (const Exception &) {}
}
}   // namespace

TEST(ParsersRobustness, RandomTextsNeverCrash)
{
    // The fixed seed repeats the same sequence of texts on each run, so a failure can be
    // reproduced. Adding a draw inside the loop changes the texts that follow.
    std::mt19937 rng(20240306);
    const QString numberChars = QStringLiteral("0123456789,.-+eE $%:*#;'\"/ąŁ");
    const QString patternChars = QStringLiteral("%NDMYAnx09*-.:;[]!^?acdfgmnpsuxyhtz'\"/EeAMPM");
    const std::vector<Variant> args{1, -2.5, QStringLiteral("t"), Variant::Null(), int64_t(-1), Currency(3)};
    // The last value contains another letter's token, so random patterns also reach the repeated
    // expansion.
    const std::vector<Variant> values{15, 6, 3, QStringLiteral("2024"), QStringLiteral("A%N")};
    for (int round = 0; round < 3000; ++round) {
        const QString n = randomText(rng, numberChars, 14);
        const QString p = randomText(rng, patternChars, 16);
        // Calls are wrapped separately so that a refusal by one parser does not skip the next.
        survives([&] { StrToFloatAny(n); });
        survives([&] { StrToFloatDefLocale(n, 1); });
        survives([&] { DigitsToFloat(n); });
        survives([&] { StrToDateTimeFlex(n); });
        survives([&] { VarToDateTimeFlex(Variant(n)); });
        survives([&] {
            Variant d;
            TaggedTextToVariant(Variant(n), d);
        });
        survives([&] {
            Variant d;
            VariantToDoubleFlexible(Variant(n), d);
        });
        survives([&] {
            int y, m, d;
            ParseISODate(n, y, m, d);
            LastDayOfMonthISO(n);
        });
        survives([&] { ExpandNumberPattern(p, QStringLiteral("NDMYA"), values); });
        survives([&] { MatchesWildcard(p, n); });
        survives([&] { Format(p, args); });
        survives([&] {
            FormatFloat(p, -1234.5678);
            FormatCurr(p, Currency::FromRaw(-12345678));
        });
        survives([&] { FormatDateTime(p, 45000.5); });
        survives([&] {
            QString piece;
            int a, b;
            // The first two arguments are one character long, or empty when the random text is
            // empty.
            FindDelimited(n.left(1), p.left(1), n + p, piece, a, b);
        });
    }
    // Results are not compared; getting here is the check.
    SUCCEED();
}
