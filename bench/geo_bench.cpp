// The address register's searches per keystroke, over a generated register
// of 100 000 localities and 300 000 streets and 100 000 counterparties. For
// the prefixes of a set of typed words, in rounds with the contenders
// alternating (median and minimum of the ratios, next to the goal):
//  - a keystroke as the search box makes it: the procedure's rows into the
//    box's own list on the program's connection, the typed text matched in
//    the list and the edit completed;
//  - its search alone: the rows into the own list, nothing matched;
//  - the same over a list of the caller's, which each keystroke closes and
//    opens again (the way every keystroke went before the own list kept its
//    fields);
//  - the procedure's CALL through the program's connection, its rows read
//    and converted into no dataset;
//  - the procedure's CALL through the raw client library (the server's part
//    of a keystroke);
// each against the raw indexed SELECT of the same prefixes (the raw client
// library, the first 50 rows in the index's order).

#include "BenchDatabase.h"
#include "BenchSupport.h"

#include "connection/ConnectSupport.h"
#include "core/Cp1250.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/SqlConnection.h"
#include "db/SqlCursor.h"
#include "search/JcxLookupComboBox.h"

#include <QApplication>
#include <QProcess>
#include <chrono>
#include <thread>
#include <mysql.h>
#include <unistd.h>

namespace {

TSQLConnection *connection() { return TBenchDatabase::Connection(); }

MYSQL *rawConnect() { return TBenchDatabase::RawConnectOrFail(CLIENT_MULTI_RESULTS); }

// Every result of the statement read and freed.
void rawRun(MYSQL *m, const QByteArray &sql)
{
    if (mysql_real_query(m, sql.constData(), (unsigned long)sql.size()) != 0)
        qFatal("%s: %s", sql.constData(), mysql_error(m));
    do {
        if (MYSQL_RES *res = mysql_store_result(m)) {
            while (mysql_fetch_row(res)) {
            }
            mysql_free_result(res);
        }
    } while (mysql_next_result(m) == 0);
}

// The prefixes a user types: from the minimum length to the whole word.
QStringList keystrokes(const QStringList &words, int from)
{
    QStringList out;
    for (const QString &w : words)
        for (qsizetype n = from; n <= w.size(); ++n)
            out << w.left(n);
    return out;
}

const QStringList kLocalityWords = {"Kowalin", "Nocho Wielki", "Stawice", "Grzyno", "Łabrzeg", "Żylin", "Mawice",
                                    "Śliwowo"};
const QStringList kStreetWords = {"Kościuszki", "Mickiewicza", "Polna", "Grunwaldzka", "Łąkowa", "Żeromskiego",
                                  "Słoneczna", "Piastowska"};
const QStringList kNameWords = {"Kowalski Handel", "Nowak", "Żak i syn", "Łukaszewicz", "Dąbrowski", "Zieliński"};

// The raw connection speaks cp1250, as the program's does: the typed text
// goes in those bytes, so that both search the same prefixes.
QByteArray sqlOf(const QString &text) { return Cp1250Encode(text); }

constexpr int Rounds = 31;

double seconds(const std::chrono::steady_clock::time_point &from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Paced keystrokes come one by one, each after the client and the server
// have idled for a millisecond (as between a user's keystrokes, which the
// box's pause alone keeps 300 ms apart): on a virtual machine an idle
// server wakes up slower than one fed statements back to back, and the
// tight loop favours the baseline, which does nothing between statements.
void idle() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// A search as the three contenders make it, each a callable timing one pass
// over the typed prefixes.
struct Search {
    const char *name;
    QString raw, call, key, list;
    QStringList typed;
};

// Keystrokes of the search box: the statement with the typed text, its rows
// into the box's list and, when completing, the typed text matched in the
// list and the edit completed (the box not shown: no drop-down painted).
// With a list of the caller's, each keystroke closes and opens it again.
class BoxKeystrokes {
public:
    BoxKeystrokes(const Search &s, bool ownList, bool complete, bool paced = false) : m_typed(s.typed), m_paced(paced)
    {
        if (!ownList)
            m_given.SetSQLConnection(ConnectSupport()->GetConnection());
        m_box.SetSimilarSource(s.key, s.list, s.call + u';', ownList ? nullptr : &m_given);
        m_box.BindList();
        m_box.Params()->MinLength = 1;
        // Without the pause the search only fills the list.
        m_box.Params()->Pause = complete;
    }
    double operator()()
    {
        double total = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (const QString &t : m_typed) {
            if (m_paced) {
                idle();
                t0 = std::chrono::steady_clock::now();
            }
            // Without the pause the text searches at once; with it, at the
            // pause's end.
            m_box.Params()->SetSearchText(t);
            if (m_box.Params()->Pause)
                m_box.Params()->SearchNow();
            benchmark::DoNotOptimize(m_box.currentIndex());
            if (m_paced)
                total += seconds(t0);
        }
        return m_paced ? total : seconds(t0);
    }

private:
    QStringList m_typed;
    bool m_paced;
    TJSQLClientDataSet m_given;
    TJcxLookupComboBox m_box;
};

// The statements through the raw client library, every row read.
class RawKeystrokes {
public:
    RawKeystrokes(const QString &format, const QStringList &typed, bool paced = false)
        : m_m(rawConnect()), m_paced(paced)
    {
        for (const QString &t : typed)
            m_sql << sqlOf(QString(format).replace(QStringLiteral("%s"),
                                                   TSearchSimilarIncrementalParams::EscapeSearchText(t)));
    }
    ~RawKeystrokes() { mysql_close(m_m); }
    double operator()()
    {
        double total = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (const QByteArray &sql : m_sql) {
            if (m_paced) {
                idle();
                t0 = std::chrono::steady_clock::now();
            }
            rawRun(m_m, sql);
            if (m_paced)
                total += seconds(t0);
        }
        return m_paced ? total : seconds(t0);
    }

private:
    MYSQL *m_m;
    bool m_paced;
    QList<QByteArray> m_sql;
};

// The statements through the program's connection, every row read and
// converted, into no dataset.
class CursorKeystrokes {
public:
    CursorKeystrokes(const QString &format, const QStringList &typed)
    {
        for (const QString &t : typed)
            m_sql << QString(format).replace(QStringLiteral("%s"), TSearchSimilarIncrementalParams::EscapeSearchText(t));
    }
    double operator()()
    {
        const auto t0 = std::chrono::steady_clock::now();
        for (const QString &sql : m_sql) {
            std::unique_ptr<TSQLCursor> c = connection()->ExecuteCursor(sql, true);
            while (c->Next())
                for (int i = 0; i < c->ColumnCount(); ++i)
                    benchmark::DoNotOptimize(c->Value(i));
        }
        return seconds(t0);
    }

private:
    QStringList m_sql;
};

const Search kSearches[] = {
    {"locality",
     "SELECT ID, Nazwa FROM geo_kelt_miejsca WHERE IDCountry = 'PL' AND Nazwa LIKE '%s%' ORDER BY Nazwa LIMIT 50",
     "CALL Search_Miejsca('', '%s', '', '', '', '', 'PL', '')", "ID", "Info;Nazwa", keystrokes(kLocalityWords, 4)},
    {"street", "SELECT ID, Nazwa_1 FROM geo_kelt_adresy WHERE Nazwa_1 LIKE '%s%' ORDER BY Nazwa_1 LIMIT 50",
     "CALL Search_Ulice('search', '%s', '', '', '', '')", "ID_Adresu", "DisplayValue;Info",
     keystrokes(kStreetWords, 3)},
    {"counterparty",
     "SELECT GUID, nazwa FROM kontrah WHERE deleted = 0 AND nazwa LIKE '%s%' ORDER BY nazwa LIMIT 50",
     "CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '%s', '', '', '', '')", "KontrGUID", "Kontrahent;AdrSearch",
     keystrokes(kNameWords, 3)},
};

// Per search: the box's keystroke, the box over a list it reopens and the
// procedure's CALL alone, each against the raw SELECT in its rounds.
struct SearchRounds {
    TRatioRounds keystroke, search, reopened, cursor, call, paced;
};
std::vector<SearchRounds> g_rounds;

void searchRounds(benchmark::State &state)
{
    for (auto _ : state) {
        g_rounds.clear();
        for (const Search &s : kSearches) {
            BoxKeystrokes keystroke(s, true, true), search(s, true, false), reopened(s, false, false);
            RawKeystrokes raw(s.raw, s.typed), call(s.call, s.typed);
            CursorKeystrokes cursor(s.call, s.typed);
            // A pass of each first: the server's buffers and caches warm.
            keystroke();
            search();
            reopened();
            cursor();
            raw();
            call();
            SearchRounds r;
            r.keystroke = RatioRounds(Rounds, keystroke, raw);
            r.search = RatioRounds(Rounds, search, raw);
            r.reopened = RatioRounds(Rounds, reopened, raw);
            r.cursor = RatioRounds(Rounds, cursor, raw);
            r.call = RatioRounds(Rounds, call, raw);
            BoxKeystrokes pacedKeystroke(s, true, true, true);
            RawKeystrokes pacedRaw(s.raw, s.typed, true);
            pacedKeystroke();
            pacedRaw();
            r.paced = RatioRounds(Rounds, pacedKeystroke, pacedRaw);
            g_rounds.push_back(std::move(r));
        }
    }
}
BENCHMARK(searchRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

// Names made of Polish syllables, many sharing their beginnings.
const char *const kFirst = "'Ko','No','Wi','Gr','Bo','Sta','Pr','Dą','Ła','Ży','Śl','Ch','Ma','Ra','Be','Ka','Ol',"
                           "'Ze','Ja','Ro','Mi','Tu','Lu','Pa'";
const char *const kSecond = "'wal','cho','rzy','bie','lin','ków','ęcin','owo','ewo','nik','dło','wice','sko','tek',"
                            "'rów','szyn','mierz','gard','brzeg','sz'";
const char *const kThird = "'', 'ek', ' Wielki', ' Mały', 'ów', 'ka', ' Górny', ' Dolny', 'ice', 'no', 'in', 'sk'";

void generate()
{
    TSQLConnection *c = connection();
    const QString name = QStringLiteral("CONCAT(ELT(1 + seq %% 24, %1), ELT(1 + (seq DIV 24) %% 20, %2), "
                                        "ELT(1 + (seq DIV 480) %% 12, %3), IF(seq %% 7 = 0, CONCAT(' ', seq DIV 5760), ''))")
                             .arg(QString::fromUtf8(kFirst), QString::fromUtf8(kSecond), QString::fromUtf8(kThird))
                             .replace(QStringLiteral("%%"), QStringLiteral("%"));
    c->ExecuteDirect(QStringLiteral("INSERT INTO geo_kelt_pow (ID, Nazwa) SELECT CONCAT('P', seq), "
                                    "CONCAT('powiat ', seq) FROM seq_0_to_379"));
    c->ExecuteDirect(QStringLiteral("INSERT INTO geo_kelt_gmi (ID, ID_POW, Nazwa) SELECT CONCAT('G', seq), "
                                    "CONCAT('P', seq %% 380), CONCAT('Gmina ', seq) FROM seq_1_to_2500")
                         .replace(QStringLiteral("%%"), QStringLiteral("%")));
    c->ExecuteDirect(QStringLiteral("INSERT INTO geo_kelt_miejsca (ID, ParentID, ParentIDMiasto, Nazwa, ID_GMI, ID_POW, Ranga) "
                                    "SELECT CONCAT('M', seq), CONCAT('M', seq), CONCAT('M', seq), %1, "
                                    "CONCAT('G', 1 + seq % 2500), CONCAT('P', (1 + seq % 2500) % 380), seq % 3 "
                                    "FROM seq_1_to_100000")
                         .arg(name));
    c->ExecuteDirect(QStringLiteral("INSERT INTO geo_kelt_adresy (ID, ID_Miejsca, Cecha, Nazwa_1) "
                                    "SELECT CONCAT('U', seq), CONCAT('M', 1 + seq % 100000), 'ul.', "
                                    "CONCAT(ELT(1 + seq % 16, 'Kości', 'Mickie', 'Pol', 'Grun', 'Łąk', 'Żerom', "
                                    "'Słon', 'Piast', 'Szkol', 'Leś', 'Ogro', 'Kwiat', 'Lipo', 'Kolej', 'Mor', 'Dług'), "
                                    "ELT(1 + (seq DIV 16) % 12, 'uszki', 'wicza', 'na', 'waldzka', 'owa', 'skiego', "
                                    "'eczna', 'owska', 'na', 'na', 'dowa', 'owa'), IF(seq % 5 = 0, CONCAT(' ', seq DIV 80), '')) "
                                    "FROM seq_1_to_300000"));
    c->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, nip) SELECT CONCAT('{K', seq, '}'), "
                                    "CONCAT('K', seq), CONCAT(ELT(1 + seq % 12, 'Kowalski', 'Nowak', 'Żak', 'Łukaszewicz', "
                                    "'Dąbrowski', 'Zieliński', 'Wiśniewski', 'Wójcik', 'Kamiński', 'Lewandowski', "
                                    "'Szymański', 'Woźniak'), ' ', ELT(1 + (seq DIV 12) % 8, 'Handel', 'i syn', 'Usługi', "
                                    "'Transport', 'Budownictwo', 'Serwis', 'Trade', 'sp. j.'), ' ', seq), "
                                    "LPAD(seq * 9973 % 10000000000, 10, '0') FROM seq_1_to_100000"));
    c->ExecuteDirect(QStringLiteral("ANALYZE TABLE geo_kelt_miejsca, geo_kelt_adresy, kontrah"));
}

}   // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchDatabase::CreateWithLoader("bench_geo", {QStringLiteral("--fresh")});
    generate();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(connection());
    Services::Install<IConnectSupport>(work);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nA keystroke against the raw indexed SELECT of its prefix (%d rounds):\n", Rounds);
    for (size_t i = 0; i < g_rounds.size(); ++i) {
        const std::string name = kSearches[i].name;
        PrintRatioRounds((name + " keystroke").c_str(), g_rounds[i].keystroke, 3.0);
        PrintRatioRounds((name + " keystroke, paced").c_str(), g_rounds[i].paced, 3.0);
        PrintRatioRounds((name + " search into the list").c_str(), g_rounds[i].search, 3.0);
        PrintRatioRounds((name + " search, list reopened").c_str(), g_rounds[i].reopened, 0);
        PrintRatioRounds((name + " CALL, program's cursor").c_str(), g_rounds[i].cursor, 0);
        PrintRatioRounds((name + " CALL, raw library").c_str(), g_rounds[i].call, 0);
    }
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::DropWithLoader();
    benchmark::Shutdown();
    return 0;
}
