// The statement text operations (splitting, joining, layout, script
// splitting, the table name, the tokenizer and the clause edits) over long
// runs of awkward tokens: "IS IS NOT ( " and an escaped quote in a WHERE
// clause, 2 000 and 8 000 times. Four times the text should take about four
// times as long; a ratio near sixteen means a pass over the text per token.

#include "sql/FormatSQLText.h"
#include "sql/SQLText.h"
#include "sql/SQLTokenizer.h"
#include "sql/ScriptTokenizer.h"
#include "sql/SelectParts.h"

#include "BenchSupport.h"

namespace {

void exercise(const QString &s)
{
    for (int dialect = 0; dialect <= 6; ++dialect) {
        TSelectParts parts;
        SplitSelect(s, dialect, parts);
        benchmark::DoNotOptimize(JoinSelect(parts));
        benchmark::DoNotOptimize(FormatSQLText(s, dialect, 20));
        benchmark::DoNotOptimize(SplitSQLScript(s, dialect));
        benchmark::DoNotOptimize(GetTableNameFromSQL(s, dialect));
        QStringView v(s);
        while (!GetNextTerm(v, {}, dialect).isEmpty()) {}
    }
    benchmark::DoNotOptimize(AddSQLWhere(s, QStringLiteral("x = 1")));
    benchmark::DoNotOptimize(AddSQLHaving(s, QStringLiteral("y > 0")));
    benchmark::DoNotOptimize(AddSQLOrderBy(s, QStringLiteral("z")));
    benchmark::DoNotOptimize(SetSQLWhere(s, QString()));
    benchmark::DoNotOptimize(GetSQLWhere(s));
}

void awkward(benchmark::State &state, const char *name, int repeats)
{
    const QString keywords = QStringLiteral("SELECT ") + QStringLiteral("IS IS NOT ( ").repeated(repeats);
    const QString quotes = QStringLiteral("UPDATE t SET a = 1 WHERE ") + QStringLiteral("b = 'x\\' AND ").repeated(repeats);
    TimedRun(state, name, [&] {
        exercise(keywords);
        exercise(quotes);
    });
}

void BM_Awkward2000(benchmark::State &state) { awkward(state, "2 000 runs", 2000); }
void BM_Awkward8000(benchmark::State &state) { awkward(state, "8 000 runs", 8000); }

}   // namespace

BENCHMARK(BM_Awkward2000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Awkward8000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, [] {}, "long runs of awkward tokens, four times the text against once",
                         {{"8 000 runs", "2 000 runs"}});
}
