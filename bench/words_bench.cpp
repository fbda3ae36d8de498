// Amounts in words in a foreign language: 1 000 amounts spelled digit by
// digit and translated word by word through the server's dictionary, with
// the words kept on the client after their first answer, against asking the
// server for every word of every amount (the same statement, bound values).
// Prints the statements each sent. Needs the private server (TARNIK_DB_SOCKET).

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "text/AmountInWords.h"
#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "connection/WordTranslations.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

constexpr int Amounts = 1000;
// Holds the connection service that makeDatabase installs; being global, this reference lasts
// until the process ends.
std::shared_ptr<TSqlWork> g_work;
// Raised by the trace callback set in makeDatabase, and only for statements naming
// zelto_Translate_Word. Both benchmarks set it back to zero at the start of a pass, so it holds
// the count of one pass.
int g_statements = 0;
// Filled by assignment, so each entry shows the last pass rather than the sum of the three.
std::map<std::string, int> g_sent;

// Raw values start at 10000 for i = 0 and go on with 1244567 for i = 1, so the digits vary from
// one amount to the next while both benchmarks get the same series.
Currency amountOf(int i) { return Currency::FromRaw(int64_t(i) * 1234567 + 10000); }

// Every word asked of the server, each time it is met.
QString askEveryWord(const Currency amount)
{
    // Static, so the pattern is built once and its cost is not repeated for every amount.
    static const QRegularExpression blanks(QStringLiteral(" +"));
    QString out;
    for (const QString &word : AmountInWords(QStringLiteral("zł"), -1, amount).split(blanks, Qt::SkipEmptyParts)) {
        TParams p;
        p.CreateParam(ftString, QStringLiteral("word")).SetValue(word);
        p.CreateParam(ftString, QStringLiteral("lang")).SetValue(QStringLiteral("de"));
        QString answer;
        ConnectSupport()->GetString(QStringLiteral("SELECT zelto_Translate_Word(:word, :lang) as wynik"),
                                    QStringLiteral("wynik"), answer, &p);
        // A word without a translation stays in Polish, so the text keeps its word count: "jeden"
        // gives " eins", an unknown word gives itself.
        out += u' ' + (answer.isEmpty() ? word : answer);
    }
    return out;
}

void BM_Cached(benchmark::State &state)
{
    TimedRun(state, "words kept 1000 amounts", [&] {
        // Emptied inside the timed body, so every pass pays for its first answers; otherwise the
        // second and third pass would start with the words of the first.
        WordTranslations().Clear();
        g_statements = 0;
        size_t n = 0;
        for (int i = 0; i < Amounts; ++i)
            n += size_t(AmountInWordsLang(QStringLiteral("zł"), -1, QStringLiteral("de"), amountOf(i)).size());
        // Uses the summed lengths, so the compiler cannot drop the work that made them.
        benchmark::DoNotOptimize(n);
        g_sent["words kept"] = g_statements;
    });
}

void BM_EveryWord(benchmark::State &state)
{
    TimedRun(state, "every word asked 1000", [&] {
        g_statements = 0;
        size_t n = 0;
        for (int i = 0; i < Amounts; ++i)
            n += size_t(askEveryWord(amountOf(i)).size());
        benchmark::DoNotOptimize(n);
        g_sent["every word asked"] = g_statements;
    });
}

BENCHMARK(BM_EveryWord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Cached)->Unit(benchmark::kMillisecond)->Iterations(3);

void makeDatabase()
{
    TBenchDatabase::Create("bench_words");
    TBenchDatabase::RunLoaderFile("db/schema/0011_languages.sql", true);
    TBenchDatabase::RunLoaderFile("db/procedures/languages/zelto_Translate_Word.sql", false);
    TSQLConnection *c = TBenchDatabase::Connection();
    // The ten digits and the currency sign. "null" is the German word for zero and goes in quoted,
    // as text and not as SQL NULL.
    const char *words[][2] = {{"zero", "null"}, {"jeden", "eins"}, {"dwa", "zwei"},   {"trzy", "drei"},
                              {"cztery", "vier"}, {"pięć", "fünf"}, {"sześć", "sechs"}, {"siedem", "sieben"},
                              {"osiem", "acht"},  {"dziewięć", "neun"}, {"zł", "Zloty"}};
    for (const auto &w : words)
        c->ExecuteDirect(QStringLiteral("INSERT INTO lang_translations (from_lang, to_lang, fromstr, tostr)"
                                        " VALUES ('pl', 'de', '%1', '%2')")
                             .arg(QString::fromUtf8(w[0]), QString::fromUtf8(w[1])));
    // Counts what really reaches the connection, so words answered from the client's store add
    // nothing.
    c->TraceCallback = [](const QString &sql) {
        if (sql.contains(QLatin1String("zelto_Translate_Word")))
            ++g_statements;
    };
    g_work = std::make_shared<TSqlWork>();
    g_work->SetConnectionIfSQL(c);
    Services::Install<IConnectSupport>(g_work);
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int result = RunBenchmarks(argc, argv, makeDatabase, "Amounts in words in a foreign language",
                                     {{"words kept 1000 amounts", "every word asked 1000"}});
    for (const auto &[what, count] : g_sent)
        std::printf("%-24s %6d statements sent for %d amounts\n", what.c_str(), count, Amounts);
    // The service is taken out before the database behind its connection is dropped.
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::Drop();
    return result;
}
