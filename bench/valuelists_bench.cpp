// Value lists on the server (the tables as db/schema makes them):
//  - renaming a tree node with 1 000 descendants through the tree shell (the
//    subtree renamed in one pass, the rows written by their keys in one
//    transaction) against one raw UPDATE of the same rows;
//  - the category-column look-ups of 5 record types (25 look-ups) opened as
//    at start against the same 25 SELECTs through the raw client library.
// Medians of rounds in alternating order; ratios are printed, nothing fails.

#include "BenchDatabase.h"

#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/treedict/TreeDictShells.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "services/ShellServices.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Times two jobs on value lists, each done once through the dictionary shells and once as plain
// SQL on a raw client connection, and prints the medians with their ratios. main creates the
// database, installs the work object as the connect service, fills the tables and then runs the
// rounds. Both renames act on the same stored rows, so in each round one side takes W|A to W|B and
// the other takes it back; a round that ended at W|B would leave the next one nothing to rename.
// The look-ups only read, so they carry no state between rounds.
constexpr int Descendants = 1000;
// An odd count makes the median a true middle value: of 7 sorted times it is the fourth.
constexpr int Rounds = 7;
// Types 0 to 4 are looked up; the seed fills types 0 to 8, so a count above 9 would time look-ups
// that find no rows.
constexpr int LookupTypes = 5;

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Sorts its own copy, so the caller's times keep their round order. The vector must not be empty;
// for an even count the upper of the two middle values is returned.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void exec(const QString &sql) { TBenchDatabase::Connection()->ExecuteDirect(sql); }

// Needs the database created first, since exec goes through its connection, and runs once per
// database because the CREATE statements do not allow for existing tables. In TreeDict only the
// path in Symbol describes the tree: parentGUID stays at its empty default.
void makeTables()
{
    // The session confirmation every apply sends, as a procedure that does
    // nothing (the benchmark's database has no sessions).
    exec(QStringLiteral("CREATE PROCEDURE _sys_db_logons_Tools(a TEXT, b TEXT, c INT, d TEXT, e TEXT, f TEXT, g TEXT, "
                        "h TEXT, i TEXT, j TEXT) BEGIN END"));
    exec(QStringLiteral("CREATE TABLE TreeDict (idn INT NOT NULL AUTO_INCREMENT, GUID VARCHAR(38) NOT NULL, "
                        "Id INT NOT NULL DEFAULT 0, Symbol VARCHAR(150) NOT NULL DEFAULT '', subsymbol VARCHAR(40) "
                        "NOT NULL DEFAULT '', parentGUID VARCHAR(38) NOT NULL DEFAULT '', sort TEXT NULL, Status INT "
                        "NOT NULL DEFAULT 0, Opis VARCHAR(255) NOT NULL DEFAULT '', PRIMARY KEY (idn), UNIQUE KEY "
                        "(GUID), KEY (Id, Symbol), KEY (Id, parentGUID)) ENGINE=InnoDB DEFAULT CHARSET=cp1250 "
                        "COLLATE=cp1250_polish_ci"));
    // The root, node A with 10 children of 99 grandchildren each, and a
    // sibling subtree the renames must leave alone.
    exec(QStringLiteral("INSERT INTO TreeDict (GUID, Id, Symbol) VALUES ('root', 300, 'W'), ('a', 300, 'W|A'), "
                        "('ab', 300, 'W|AB')"));
    exec(QStringLiteral("INSERT INTO TreeDict (GUID, Id, Symbol) SELECT CONCAT('c', seq), 300, CONCAT('W|A|C', seq) "
                        "FROM seq_1_to_10"));
    // 10 x 99 = 990 grandchildren and the 10 children give the 1 000 of Descendants. Changing
    // either number means changing that constant, because shellRename compares its row count with
    // it.
    exec(QStringLiteral("INSERT INTO TreeDict (GUID, Id, Symbol) SELECT CONCAT('g', c.seq, '_', g.seq), 300, "
                        "CONCAT('W|A|C', c.seq, '|G', g.seq) FROM seq_1_to_10 c, seq_1_to_99 g"));
    // These 500 paths also start with the characters W|A, so a rename that matched the prefix
    // without the following separator would wrongly take them in.
    exec(QStringLiteral("INSERT INTO TreeDict (GUID, Id, Symbol) SELECT CONCAT('x', seq), 300, CONCAT('W|AB|X', seq) "
                        "FROM seq_1_to_500"));
    exec(QStringLiteral("CREATE TABLE katcols (typ INT NOT NULL, colnr INT NOT NULL, klucz INT NOT NULL, valuex "
                        "VARCHAR(50) NOT NULL DEFAULT '', descr VARCHAR(255) NOT NULL DEFAULT '', nieaktywna INT NOT "
                        "NULL DEFAULT 0, rok INT NOT NULL DEFAULT 0, kontofk VARCHAR(38) NOT NULL DEFAULT '', "
                        "alocaltime TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP, guidlink "
                        "VARCHAR(38) NOT NULL DEFAULT '', PRIMARY KEY (typ, colnr, klucz, rok), KEY (typ, colnr, "
                        "nieaktywna, rok, valuex), KEY (alocaltime)) ENGINE=InnoDB"));
    // 9 types x 5 columns x 200 keys make 9 000 rows. nieaktywna and rok keep their default 0,
    // which the look-up filter asks for, so one type and column yields 200 rows.
    exec(QStringLiteral("INSERT INTO katcols (typ, colnr, klucz, valuex) SELECT t.seq, c.seq, k.seq, "
                        "CONCAT('Wartość ', k.seq) FROM seq_0_to_8 t, seq_1_to_5 c, seq_1_to_200 k"));
}

// The statements the last apply of a rename sent.
int renameStatements = 0;

// The shell's rename of A to B (or back) with its apply.
double shellRename(bool forth)
{
    // A fresh data set and shell are built for every call, so no rows kept in memory from before
    // the raw UPDATE of the other side are reused.
    TJSQLClientDataSet cds;
    cds.SetName(QStringLiteral("cdsTreeDict"));
    cds.SetSQLConnection(TBenchDatabase::Connection());
    TShlTreeDict shell;
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                QStringLiteral("GUID"));
    // Must equal the Id given to the seeded TreeDict rows, as in the WHERE of rawRename.
    shell.DictId = 300;
    shell.RefreshCycle(false);
    // The clock starts after the refresh, so the measured time covers the rename and its apply but
    // not the preparation of the shell.
    const auto t0 = std::chrono::steady_clock::now();
    const int changed = shell.RenamePath(forth ? QStringLiteral("W|A") : QStringLiteral("W|B"),
                                         forth ? QStringLiteral("W|B") : QStringLiteral("W|A"));
    int sent = 0;
    // Set only after RenamePath, so just the statements of the apply are counted. The callback
    // refers to the local counter and has to be removed before this function returns.
    TBenchDatabase::Connection()->TraceCallback = [&sent](const QString &) { ++sent; };
    shell.ApplyChanges(0);
    TBenchDatabase::Connection()->TraceCallback = nullptr;
    const double t = seconds(t0);
    renameStatements = sent;
    // The renamed node counts as well, so 1 001 rows are expected. A mismatch is reported on
    // stderr, but the time is still returned and enters the median.
    if (changed != Descendants + 1 || !shell.ApplySucceeded)
        std::fprintf(stderr, "rename changed %d rows, applied %d\n", changed, int(shell.ApplySucceeded));
    return t;
}

// Does the same rename as shellRename in one statement; forth has the same meaning in both.
double rawRename(MYSQL *m, bool forth)
{
    const QByteArray from = forth ? "W|A" : "W|B", to = forth ? "W|B" : "W|A";
    // W|A is 3 characters long, so SUBSTRING from 4 keeps what follows it: W|A|C1|G2 gives |C1|G2
    // and becomes W|B|C1|G2, while W|A itself gives an empty rest and becomes W|B. The separator
    // before the percent sign keeps W|AB and its subtree out. Another node name of a different
    // length would need another start position.
    const QByteArray sql = "UPDATE TreeDict SET Symbol = CONCAT('" + to + "', SUBSTRING(Symbol, 4)) WHERE Id = 300 "
                           "AND (Symbol = '" + from + "' OR Symbol LIKE '" + from + "|%')";
    const auto t0 = std::chrono::steady_clock::now();
    mysql_real_query(m, sql.constData(), (unsigned long)sql.size());
    return seconds(t0);
}

// Creating the shells is part of the measured time; destroying them is not, because the return
// value is computed before the vector goes out of scope.
double shellLookups()
{
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<TShellCatColTyp_LK>> types;
    for (int t = 0; t < LookupTypes; ++t) {
        types.push_back(std::make_unique<TShellCatColTyp_LK>(t));
        for (int c = 1; c <= CatColLookupColumns; ++c)
            types.back()->Lookup(c)->RefreshLookup();
    }
    return seconds(t0);
}

double rawLookups(MYSQL *m)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int t = 0; t < LookupTypes; ++t)
        for (int c = 1; c <= CatColLookupColumns; ++c) {
            // The filter must select the rows the shells' look-ups read, or the ratio compares
            // different work. The text is built inside the timed part too.
            const QByteArray sql = QStringLiteral("SELECT K.*  FROM katcols K WHERE K.typ = %1 and K.colnr = %2 and "
                                                  "K.nieaktywna = 0 and K.rok IN(0,0)ORDER BY K.valuex ")
                                       .arg(t)
                                       .arg(c)
                                       .toLatin1();
            (void)TBenchDatabase::RawRead(m, sql);
        }
    return seconds(t0);
}

}   // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchDatabase::Create("bench_valuelists");
    // No session here: the stability calls of the work object stay off.
    TStabilityCheck::ClearDue();
    TStabilityCheck::ClearCall();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(TBenchDatabase::Connection());
    // Installed before any shell is made, so that the connect service is there when the rounds
    // begin.
    Services::Install<IConnectSupport>(work);
    makeTables();
    QByteArray error;
    MYSQL *raw = TBenchDatabase::RawConnect(error);
    if (!raw) {
        std::fprintf(stderr, "%s\n", error.constData());
        return 1;
    }
    std::vector<double> shellTimes, rawTimes, lookupTimes, rawLookupTimes;
    // Stays true throughout: the second rename of each round gets the negated value, which brings
    // the node back to W|A.
    bool forth = true;
    for (int r = 0; r < Rounds; ++r) {
        // The shell and the raw statement take turns going first.
        if (r % 2 == 0) {
            shellTimes.push_back(shellRename(forth));
            rawTimes.push_back(rawRename(raw, !forth));
        } else {
            rawTimes.push_back(rawRename(raw, forth));
            shellTimes.push_back(shellRename(!forth));
        }
        if (r % 2 == 0) {
            lookupTimes.push_back(shellLookups());
            rawLookupTimes.push_back(rawLookups(raw));
        } else {
            rawLookupTimes.push_back(rawLookups(raw));
            lookupTimes.push_back(shellLookups());
        }
    }
    // Times are kept in seconds and multiplied by 1e3 for display. The statement count is that of
    // the last round, not a median.
    std::printf("rename of a node with %d descendants: shell %.2f ms (%d statements), one raw UPDATE %.2f ms, "
                "ratio %.1f\n",
                Descendants, median(shellTimes) * 1e3, renameStatements, median(rawTimes) * 1e3,
                median(shellTimes) / median(rawTimes));
    std::printf("category-column look-ups of %d types (%d statements): shells %.2f ms, raw SELECTs %.2f ms, "
                "ratio %.1f\n",
                LookupTypes, LookupTypes * CatColLookupColumns, median(lookupTimes) * 1e3,
                median(rawLookupTimes) * 1e3, median(lookupTimes) / median(rawLookupTimes));
    mysql_close(raw);
    // The service is withdrawn before the database it works on is dropped.
    Services::Install<IConnectSupport>(nullptr);
    TBenchDatabase::Drop();
    return 0;
}
