// The address register's searches per keystroke, over a generated register
// of 100 000 localities and 300 000 streets and 100 000 counterparties:
//  - a keystroke as the search box makes it (the procedure's rows into the
//    box's client dataset on the program's connection), for each prefix of
//    a set of typed words, against
//  - the raw indexed SELECT of the same prefixes (the raw client library,
//    the first 50 rows in the index's order), and the procedure's CALL
//    through the raw client library (the server's part of a keystroke).
// Prints the ratios at the end.

#include "BenchSupport.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/SqlConnection.h"
#include "search/JcxLookupComboBox.h"

#include <QApplication>
#include <QProcess>
#include <mysql.h>
#include <unistd.h>

namespace {

QString g_name;

TSQLConnection *connection()
{
    static TSQLConnection *c = [] {
        auto *conn = new TSQLConnection();
        conn->SetParams({QStringLiteral("User_Name=root"), QStringLiteral("Database=") + g_name,
                         QStringLiteral("Socket=") + QString::fromLocal8Bit(qgetenv("TARNIK_DB_SOCKET"))});
        conn->Open();
        return conn;
    }();
    return c;
}

MYSQL *rawConnect()
{
    MYSQL *m = mysql_init(nullptr);
    const QByteArray socket = qgetenv("TARNIK_DB_SOCKET");
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "cp1250");
    if (!mysql_real_connect(m, nullptr, "root", "", g_name.toUtf8().constData(), 0, socket.constData(),
                            CLIENT_MULTI_RESULTS))
        qFatal("%s", mysql_error(m));
    return m;
}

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

QByteArray sqlOf(const QString &text) { return text.toUtf8(); }

// A keystroke of the search box: the statement with the typed text into the
// box's own client dataset.
void boxKeystrokes(benchmark::State &state, const char *name, const QString &format, const QString &key,
                   const QString &list, const QStringList &typed)
{
    TJcxLookupComboBox box;
    box.SetSimilarSource(key, list, format, nullptr);
    box.BindList();
    box.Params()->Pause = false;
    box.Params()->MinLength = 1;
    TimedRun(state, name, [&] {
        for (const QString &t : typed) {
            box.Params()->SetSearchText(t);
            benchmark::DoNotOptimize(box.Params()->GetSimilarDataSet()->RecordCount());
        }
    });
}

void rawKeystrokes(benchmark::State &state, const char *name, const QString &format, const QStringList &typed)
{
    MYSQL *m = rawConnect();
    TimedRun(state, name, [&] {
        for (const QString &t : typed)
            rawRun(m, sqlOf(QString(format).replace(QStringLiteral("%s"),
                                                    TSearchSimilarIncrementalParams::EscapeSearchText(t))));
    });
    mysql_close(m);
}

void BM_LocalityRaw(benchmark::State &state)
{
    rawKeystrokes(state, "locality raw SELECT",
                  "SELECT ID, Nazwa FROM geo_kelt_miejsca WHERE IDCountry = 'PL' AND Nazwa LIKE '%s%' "
                  "ORDER BY Nazwa LIMIT 50",
                  keystrokes(kLocalityWords, 4));
}
void BM_LocalityCall(benchmark::State &state)
{
    rawKeystrokes(state, "locality CALL", "CALL Search_Miejsca('', '%s', '', '', '', '', 'PL', '')",
                  keystrokes(kLocalityWords, 4));
}
void BM_LocalityBox(benchmark::State &state)
{
    boxKeystrokes(state, "locality keystroke", QStringLiteral("CALL Search_Miejsca('', '%s', '', '', '', '', 'PL', '');"),
                  QStringLiteral("ID"), QStringLiteral("Info;Nazwa"), keystrokes(kLocalityWords, 4));
}
void BM_StreetRaw(benchmark::State &state)
{
    rawKeystrokes(state, "street raw SELECT",
                  "SELECT ID, Nazwa_1 FROM geo_kelt_adresy WHERE Nazwa_1 LIKE '%s%' ORDER BY Nazwa_1 LIMIT 50",
                  keystrokes(kStreetWords, 3));
}
void BM_StreetCall(benchmark::State &state)
{
    rawKeystrokes(state, "street CALL", "CALL Search_Ulice('search', '%s', '', '', '', '')",
                  keystrokes(kStreetWords, 3));
}
void BM_StreetBox(benchmark::State &state)
{
    boxKeystrokes(state, "street keystroke", QStringLiteral("CALL Search_Ulice('search', '%s', '', '', '', '');"),
                  QStringLiteral("ID_Adresu"), QStringLiteral("DisplayValue;Info"), keystrokes(kStreetWords, 3));
}
void BM_KontrahRaw(benchmark::State &state)
{
    rawKeystrokes(state, "kontrah raw SELECT",
                  "SELECT GUID, nazwa FROM kontrah WHERE deleted = 0 AND nazwa LIKE '%s%' ORDER BY nazwa LIMIT 50",
                  keystrokes(kNameWords, 3));
}
void BM_KontrahCall(benchmark::State &state)
{
    rawKeystrokes(state, "kontrah CALL", "CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '%s', '', '', '', '')",
                  keystrokes(kNameWords, 3));
}
void BM_KontrahBox(benchmark::State &state)
{
    boxKeystrokes(state, "kontrah keystroke",
                  QStringLiteral("CALL erp_search_similar('SEARCH_KONTRAH_LIKE', '%s', '', '', '', '');"),
                  QStringLiteral("KontrGUID"), QStringLiteral("Kontrahent;AdrSearch"), keystrokes(kNameWords, 3));
}

BENCHMARK(BM_LocalityRaw)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LocalityCall)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LocalityBox)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StreetRaw)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StreetCall)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StreetBox)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KontrahRaw)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KontrahCall)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KontrahBox)->Unit(benchmark::kMillisecond)->Iterations(20);

void loader(const QStringList &extra)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TARNIK_SOURCE_DIR "/scripts/db-create"), QStringList{g_name} + extra);
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        qFatal("db-create: %s", p.readAll().constData());
}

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
    c->ExecuteDirect(QStringLiteral("INSERT INTO geo_kelt_gmi (ID, ID_POW, Nazwa) SELECT CONCAT('G', seq), "
                                    "CONCAT('P', seq %% 380), CONCAT('Gmina ', seq) FROM seq_1_to_2500")
                         .replace(QStringLiteral("%%"), QStringLiteral("%")));
    c->ExecuteDirect(QStringLiteral("INSERT INTO geo_kelt_miejsca (ID, ParentID, ParentIDMiasto, Nazwa, ID_GMI, Ranga) "
                                    "SELECT CONCAT('M', seq), CONCAT('M', seq), CONCAT('M', seq), %1, "
                                    "CONCAT('G', 1 + seq % 2500), seq % 3 FROM seq_1_to_100000")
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
    g_name = QStringLiteral("bench_geo_%1").arg(getpid());
    loader({QStringLiteral("--fresh")});
    generate();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(connection());
    SetConnectSupport(work);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    PrintRatio("locality keystroke", "locality raw SELECT");
    PrintRatio("locality CALL", "locality raw SELECT");
    PrintRatio("street keystroke", "street raw SELECT");
    PrintRatio("street CALL", "street raw SELECT");
    PrintRatio("kontrah keystroke", "kontrah raw SELECT");
    PrintRatio("kontrah CALL", "kontrah raw SELECT");
    SetConnectSupport(nullptr);
    loader({QStringLiteral("--drop")});
    benchmark::Shutdown();
    return 0;
}
