/*
 * Checks how document numbers are made: the expansion of a number mask into text, the counters
 * behind the series, and the renumbering of a document's positions. The mask and period tests use
 * the numbering class alone, while the others use a fixture that syncs the kinds table and empties
 * both counter tables, so a first draw gives 1. Draws are made both through the client class and
 * straight through the server function numdok_draw, and the stored rows are then read back. The
 * last tests open further connections, because locks, rollbacks and privileges belong to a
 * session.
 */
#include "trade/core/NumDokSupport.h"
#include "trade/core/OperKinds.h"
#include "trade/core/OperKindsSync.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/WorkFixture.h"

#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

// Mask values by position, so a table row names just the ones its mask needs. The numbers default
// to 0 and the texts to empty, and vals(1, "", "", "", 4) sets warehouse 1 and target warehouse 4.
TNumberMaskValues vals(int m = 0, const char *a = "", const char *o = "", const char *v = "", int g = 0,
                       const char *f = "", const char *u = "")
{
    TNumberMaskValues x;
    x.Magazyn = m;
    x.A = QString::fromUtf8(a);
    x.O = QString::fromUtf8(o);
    x.V = QString::fromUtf8(v);
    x.G = g;
    x.F = QString::fromUtf8(f);
    x.U = QString::fromUtf8(u);
    return x;
}

TEST(NumberMasks, ExpandTheirPlaceholders)
{
    // One row holds a mask, the counter, year and month given to it, and the exact text expected.
    struct Case {
        const char *name;
        const char *mask;
        int counter, year, month;
        TNumberMaskValues values;
        const char *text;
    } cases[] = {
        {"the default mask", "%NNNNNN/%YYYY", 7, 2025, 1, vals(), "000007/2025"},
        {"M is the warehouse, W the month", "%YY/%MM/%NNN", 12, 2024, 7, vals(3), "24/03/012"},
        {"the month", "%NNN/%WW/%YYYY", 5, 2026, 11, vals(), "005/11/2026"},
        {"a number longer than its run", "%NNN", 1234567, 2024, 1, vals(), "1234567"},
        {"one letter of the year", "%Y", 1, 2025, 1, vals(), "5"},
        {"a run longer than the year", "%YYYYYY", 1, 2025, 1, vals(), "2025"},
        {"D is zeros", "%DDD-%N", 4, 2025, 1, vals(), "000-4"},
        {"texts whole, whatever their run", "%AA/%O/%VVVV/%F/%U/%N", 9, 2025, 1,
         vals(1, "MG", "WDT", "RS", 0, "GD", "Nowak"), "MG/WDT/RS/GD/Nowak/9"},
        {"G is the target warehouse", "%GG-%N", 2, 2025, 1, vals(1, "", "", "", 4), "04-2"},
        {"no target warehouse prints nothing", "%GG-%N", 2, 2025, 1, vals(), "-2"},
        {"a percent sign of no letter stays", "100% %x %N", 3, 2025, 1, vals(), "100% %x 3"},
        {"an inserted text is not expanded again", "%A-%N", 7, 2025, 1, vals(1, "%NN"), "%NN-7"},
        {"a lower-case letter is text", "%n%N", 8, 2025, 1, vals(), "%n8"},
    };
    for (const Case &c : cases) {
        // Puts the row's name into a failure message, since the rows share one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TNumDokSupport::ExpandMask(QString::fromUtf8(c.mask), c.counter, c.year, c.month, c.values),
                  QString::fromUtf8(c.text));
    }
}

TEST(NumberMasks, ThePeriodFallsBackWhenUnset)
{
    // Runs without the fixture: a fresh object answers with today's year until SetYear gives it
    // one.
    TNumDokSupport n;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(n.GetYear(), today.year());
    n.SetYear(2024);
    n.SetMonth(3);
    EXPECT_EQ(n.GetYear(), 2024);
    EXPECT_EQ(n.GetMonth(), 3);
    // Month 0 counts as unset, so the 3 set before it is dropped. The check accepts any month from
    // 1 up, because the fallback depends on when the program runs.
    n.SetMonth(0);
    EXPECT_GE(n.GetMonth(), 1) << "the month the program started in";
    QString text;
    n.NumberConflictText(QStringLiteral("{G}"), 1, QStringLiteral("opng"), QStringLiteral("opng.nrdokfin"), true, text);
    EXPECT_TRUE(text.isEmpty());
}

// The shared ground of the database tests: kinds freshly synced, no series in numdok or numwewn,
// and no kind sharing its numbers between warehouses.
class Numbering : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, as the lines after it need its connection and work object.
        WorkFixture::SetUp();
        // Tests write masks straight into the table behind OperKinds(), so it is reset and synced
        // again before a test relies on it.
        ResetOperKinds();
        SyncOperKinds(work.get(), skfDataModule);
        conn->ExecuteDirect(QStringLiteral("DELETE FROM numdok"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM numwewn"));
        conn->ExecuteDirect(QStringLiteral("UPDATE operdoc SET wspolna = 0, wspolna_wewn = 0"));
    }
    void TearDown() override
    {
        // Drops the masks a test has set, so they do not reach the next test through the shared
        // table.
        ResetOperKinds();
        WorkFixture::TearDown();
    }
    // A second session with the fixture's own parameters. It stands for another station: a
    // transaction opened on it is separate from those on conn and work.
    std::unique_ptr<TSQLConnection> other()
    {
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams(conn->Params());
        c->Open();
        return c;
    }
    // Calls the server function directly, past the client's choice of series: kind and warehouse
    // are the literal key of the counter row.
    static int draw(TSQLConnection &c, int rodzaj = 1, int magazyn = 1)
    {
        return c.ExecuteQuery(QStringLiteral("SELECT numdok_draw('numdok', %1, %2)").arg(rodzaj).arg(magazyn))
            ->Value(0, 0)
            .ToInt();
    }
    // The stored counter of one series, read without drawing. A series that has no row yet reads
    // as an empty text, which is how tests show that nothing was drawn.
    QString counter(const char *table, int rodzaj, int magazyn)
    {
        return probe(QStringLiteral("SELECT Nr FROM %1 WHERE Rodzaj = %2 AND Magazyn = %3")
                         .arg(QLatin1String(table))
                         .arg(rodzaj)
                         .arg(magazyn));
    }
    // A header with its key and number fields, as the save holds it.
    static std::unique_ptr<TClientDataSet> header(const QString &guid, const QString &number)
    {
        // The record is posted, so a test starts in browse state; nrwewn is left unset for the
        // internal number.
        auto h = std::make_unique<TClientDataSet>();
        h->FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        h->FieldDefs().Add(QStringLiteral("nrdokfin"), ftString, 50);
        h->FieldDefs().Add(QStringLiteral("nrwewn"), ftString, 50);
        h->CreateDataSet();
        h->Append();
        h->FieldByName(QStringLiteral("GUID"))->SetAsString(guid);
        h->FieldByName(QStringLiteral("nrdokfin"))->SetAsString(number);
        h->Post();
        return h;
    }
};

TEST_F(Numbering, SeriesStartAtOneAndFollowTheirKeys)
{
    // The last argument tells a draw from a peek. A peek gives the stored counter, not the one
    // after it: 1 while there is no series, and 2 once two numbers have been drawn.
    EXPECT_EQ(TNumDokSupport::DrawCounter(QStringLiteral("numdok"), 1, 1, false), 1) << "a peek at no series";
    EXPECT_EQ(TNumDokSupport::NextNumber(1, 1, true, false), 1);
    EXPECT_EQ(TNumDokSupport::NextNumber(1, 1, true, false), 2);
    EXPECT_EQ(TNumDokSupport::DrawCounter(QStringLiteral("numdok"), 1, 1, false), 2) << "the peek draws nothing";
    EXPECT_EQ(counter("numdok", 1, 1), QStringLiteral("2"));

    // Kind 90 draws from kind 85's counters and kind 99 from kind 40's.
    EXPECT_EQ(TNumDokSupport::NextNumber(90, 1, true, false), 1);
    // Gives 2 because the draw for kind 90 has already taken 1 from the same row.
    EXPECT_EQ(TNumDokSupport::NextNumber(85, 1, true, false), 2);
    // The last argument picks the internal counters, so the row appears in numwewn, under kind 40
    // and not 99.
    EXPECT_EQ(TNumDokSupport::NextNumber(99, 1, true, true), 1);
    EXPECT_EQ(counter("numwewn", 40, 1), QStringLiteral("1"));

    // Warehouses 5 and 6 of group 2 share one series; the cash kinds keep
    // the cash register as the key.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, symbol, grupa) VALUES (5, 'M5', 2), "
                                       "(6, 'M6', 2), (7, 'M7', 0)"));
    // The group number takes the warehouse's place in the key: 5 and 6 both draw from row (10, 2),
    // giving 1 and then 2, while warehouse 7 with group 0 starts its own row at 1.
    EXPECT_EQ(TNumDokSupport::NextNumber(10, 5, true, false), 1);
    EXPECT_EQ(TNumDokSupport::NextNumber(10, 6, true, false), 2);
    EXPECT_EQ(TNumDokSupport::NextNumber(10, 7, true, false), 1) << "no group: the warehouse's own series";
    EXPECT_EQ(counter("numdok", 10, 2), QStringLiteral("2"));
    // Warehouse 5 is in group 2 here as well, yet the row is stored under 5, so grouping does not
    // apply to this kind.
    EXPECT_EQ(TNumDokSupport::NextNumber(20, 5, true, false), 1);
    EXPECT_EQ(counter("numdok", 20, 5), QStringLiteral("1"));

    // A kind whose warehouses share (wspolna) draws from Magazyn 1.
    conn->ExecuteDirect(QStringLiteral("UPDATE operdoc SET wspolna = 1 WHERE rodzaj = 2"));
    // Sharing comes before grouping: warehouse 5 of group 2 and the ungrouped 7 both draw from row
    // (2, 1).
    EXPECT_EQ(TNumDokSupport::NextNumber(2, 5, true, false), 1);
    EXPECT_EQ(TNumDokSupport::NextNumber(2, 7, true, false), 2);
    EXPECT_EQ(counter("numdok", 2, 1), QStringLiteral("2"));
    // Only wspolna was set, so the internal number of the same kind still has a series for
    // warehouse 7 itself.
    EXPECT_EQ(TNumDokSupport::NextNumber(2, 7, true, true), 1) << "internal numbers share by wspolna_wewn";
    EXPECT_EQ(counter("numwewn", 2, 7), QStringLiteral("1"));

    // The table name is checked twice, by the client before a draw and by the server function
    // itself, so a table that holds no counters is refused on both paths.
    EXPECT_THROW(TNumDokSupport::DrawCounter(QStringLiteral("opng"), 1, 1, true), EDatabaseError);
    EXPECT_THROW(conn->ExecuteQuery(QStringLiteral("SELECT numdok_draw('opng', 1, 1)")), std::exception)
        << "the server draws only from its two counter tables";
}

TEST_F(Numbering, DocumentNumbersAreDrawnWrittenOnceAndReported)
{
    TNumDokSupport n;
    n.SetYear(2025);
    n.SetMonth(6);
    // Masks are set in memory, where the numbering reads them, and not in operdoc.
    OperKinds()[1].mask = QStringLiteral("FV %NNNN/%WW/%YYYY");
    OperKinds()[104].mask = QStringLiteral("%NNN");
    OperKinds()[5].mask = QStringLiteral("%NNN");
    // Rows {A} and {B} wait for a number and {C} has one, which the conditional write further down
    // must leave alone.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin) VALUES ('{A}', 1, ''), "
                                       "('{B}', 104, ''), ('{C}', 1, 'FV 0099/06/2025')"));

    auto a = header(QStringLiteral("{A}"), QString());
    TField *nr = a->FieldByName(QStringLiteral("nrdokfin"));
    // The result is the counter drawn, or -1 when no number was given. Counter 1 in June 2025
    // turns "FV %NNNN/%WW/%YYYY" into "FV 0001/06/2025", and the text must reach both the field
    // and the stored row.
    EXPECT_EQ(n.DrawDocumentNumber(nr, QStringLiteral("opng"), 1, 1, 0, {}, QStringLiteral("GUID"), 0, {}, true, true,
                                   {}, {}),
              1);
    EXPECT_EQ(nr->AsString(), QStringLiteral("FV 0001/06/2025"));
    EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '{A}'")), QStringLiteral("FV 0001/06/2025"));

    // A field that holds a text is not drawn; a purchase is not numbered, kind 104 is.
    EXPECT_EQ(n.DrawDocumentNumber(nr, QStringLiteral("opng"), 1, 1, 0, {}, QStringLiteral("GUID"), 0, {}, true, true,
                                   {}, {}),
              -1);
    auto b = header(QStringLiteral("{B}"), QString());
    TField *nrB = b->FieldByName(QStringLiteral("nrdokfin"));
    // Kind 5 has a mask here, so it is the kind that stops the draw and not a missing mask.
    EXPECT_EQ(n.DrawDocumentNumber(nrB, QStringLiteral("opng"), 5, 1, 0, {}, QStringLiteral("GUID"), 0, {}, true, true,
                                   {}, {}),
              -1);
    EXPECT_EQ(n.DrawDocumentNumber(nrB, QStringLiteral("opng"), 104, 0, 0, {}, QStringLiteral("GUID"), 0, {}, true,
                                   true, {}, {}),
              -1)
        << "no warehouse";
    // The same kind as the refused call before, now with warehouse 1. The second true has become
    // false, so the row is written and the client's field keeps its empty text.
    EXPECT_EQ(n.DrawDocumentNumber(nrB, QStringLiteral("opng"), 104, 1, 0, {}, QStringLiteral("GUID"), 0, {}, true,
                                   false, {}, {}),
              1);
    EXPECT_TRUE(nrB->AsString().isEmpty()) << "without assign only the row gets it";
    EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '{B}'")), QStringLiteral("001"));
    // The refused calls must not use up a counter, or the series would get a gap: after one
    // successful draw for kind 1 the row still reads 1.
    EXPECT_EQ(counter("numdok", 1, 1), QStringLiteral("1")) << "nothing else was drawn";

    // A number another station stored is kept; the statement's errors reach the caller.
    EXPECT_EQ(TNumDokSupport::WriteNumberIfEmpty(QStringLiteral("opng"), QStringLiteral("GUID"),
                                                 QStringLiteral("nrdokfin"), QStringLiteral("{C}"),
                                                 QStringLiteral("FV 0002/06/2025")),
              0);
    EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '{C}'")), QStringLiteral("FV 0099/06/2025"));
    // An unknown column is an error of the statement and must not look like the result 0, which
    // means that no row was changed.
    EXPECT_THROW(TNumDokSupport::WriteNumberIfEmpty(QStringLiteral("opng"), QStringLiteral("GUID"),
                                                    QStringLiteral("nr_brak"), QStringLiteral("{A}"),
                                                    QStringLiteral("1")),
                 std::exception);
    // Table and column names become part of the statement's text, so a name that is more than an
    // identifier is refused with EDatabaseError.
    EXPECT_THROW(TNumDokSupport::WriteNumberIfEmpty(QStringLiteral("opng; DROP TABLE opng"), QStringLiteral("GUID"),
                                                    QStringLiteral("nrdokfin"), QStringLiteral("{A}"),
                                                    QStringLiteral("1")),
                 EDatabaseError);
    // A key with a quote is a value, not SQL.
    EXPECT_EQ(TNumDokSupport::WriteNumberIfEmpty(QStringLiteral("opng"), QStringLiteral("GUID"),
                                                 QStringLiteral("nrdokfin"), QStringLiteral("x' OR '1'='1"),
                                                 QStringLiteral("ZŁY")),
              0);
}

TEST_F(Numbering, FillOperationsFormatAPresetOrDraw)
{
    TNumDokSupport n;
    n.SetYear(2024);
    n.SetMonth(2);
    OperKinds()[1].mask = QStringLiteral("%NNNNNN/%YYYY");
    OperKinds()[1].mask_wewn = QStringLiteral("W/%NN");
    auto h = header(QStringLiteral("{F}"), QString());
    TField *nr = h->FieldByName(QStringLiteral("nrdokfin"));
    // The last argument is a preset counter: 15 is formatted as it is, giving 000015/2024, and
    // comes back as the result.
    EXPECT_EQ(n.FillNumberField(nr, 1, 1, 0, {}, {}, {}, true, 15), 15);
    EXPECT_EQ(nr->AsString(), QStringLiteral("000015/2024"));
    EXPECT_EQ(counter("numdok", 1, 1), QString()) << "a preset draws nothing";
    EXPECT_EQ(h->State(), dsBrowse) << "the record is posted";

    TField *wewn = h->FieldByName(QStringLiteral("nrwewn"));
    // A preset of 0 asks for a draw. The internal variant takes its format from mask_wewn and its
    // counter from numwewn, hence W/01.
    EXPECT_EQ(n.FillInternalNumberField(wewn, 1, 1, 0, {}, {}, {}, true, 0), 1);
    EXPECT_EQ(wewn->AsString(), QStringLiteral("W/01"));

    // Without a mask there is nothing to format, so the call gives -1 and the user sees a message.
    OperKinds()[3].mask.clear();
    auto k = header(QStringLiteral("{K}"), QString());
    EXPECT_EQ(n.FillNumberField(k->FieldByName(QStringLiteral("nrdokfin")), 3, 1, 0, {}, {}, {}, true, 0), -1);
    ASSERT_FALSE(services.Screen->Calls.isEmpty());
    EXPECT_TRUE(services.Screen->Calls.last().contains(NoNumberMaskMessage));
    EXPECT_EQ(n.FillNumberField(k->FieldByName(QStringLiteral("nrdokfin")), 9, 1, 0, {}, {}, {}, true, 0), -1)
        << "a transfer is not filled";

    // The cash window's opening balance number: the current counter of kind 22.
    OperKinds()[22].mask = QStringLiteral("BO/%NNN");
    // Passing -1 makes FormatNumber look up the counter itself. Kind 22 has no series yet, so the
    // text shows 1, and the missing row afterwards proves that formatting drew nothing.
    int current = -1;
    QString text;
    n.FormatNumber(current, 22, 1, 0, 2024, 2, {}, {}, {}, false, false, text);
    EXPECT_EQ(text, QStringLiteral("BO/001"));
    EXPECT_EQ(counter("numdok", 22, 1), QString());
}

// Positions renumbered by the sort mode of their kind's group: mode 2 puts
// goods before services, each by symbol; mode 1 goes by the goods tree node
// before the symbol; a position whose goods are unknown keeps its LP.
TEST_F(Numbering, PositionsAreRenumberedByTheirGroupsSortMode)
{
    conn->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, treenode) VALUES ('{T1}', 'B'), ('{T2}', 'A'), "
                                       "('{T3}', 'A')"));
    // AAA and BBB are the same goods, once as a service and once not, which separates the service
    // rule from the symbol and node rules. {BRAK} has no goods row, and {N2} is another document
    // whose position must not move.
    conn->ExecuteDirect(QStringLiteral(
        "INSERT INTO oppo (GUIDNg, idntowr, usluga, towrsymb, lp) VALUES "
        "('{N1}', '{T1}', 1, 'AAA', 1), ('{N1}', '{T2}', 0, 'ZZZ', 2), ('{N1}', '{T3}', 0, 'MMM', 3), "
        "('{N1}', '{T1}', 0, 'BBB', 4), ('{N1}', '{BRAK}', 0, 'CCC', 5), ('{N2}', '{T1}', 1, 'AAA', 1)"));
    // Lists the symbols by LP with idn deciding between equal ones. The position of unknown goods
    // is left out, as its LP is checked separately.
    const auto order = [this] {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(towrsymb ORDER BY lp, idn) FROM oppo WHERE GUIDNg = '{N1}' "
                                    "AND idntowr <> '{BRAK}'"));
    };
    TNumDokSupport n;
    // The reference reaches the modes shared by the program, so assignments through it take effect
    // at once. The copy below it is written back at the end for the tests that follow.
    auto &modes = TNumDokSupport::PositionSortModes();
    const auto saved = modes;
    modes[kgST] = 2;
    n.RenumberPositions(QStringLiteral("oppo"), QStringLiteral("GUIDNg"), QStringLiteral("{N1}"), 1);
    // Mode 2: the goods BBB, MMM and ZZZ by symbol, then the service AAA, although its symbol
    // comes first.
    EXPECT_EQ(order(), QStringLiteral("BBB,MMM,ZZZ,AAA"));
    EXPECT_EQ(probe(QStringLiteral("SELECT lp FROM oppo WHERE idntowr = '{BRAK}'")), QStringLiteral("5"));
    EXPECT_EQ(probe(QStringLiteral("SELECT lp FROM oppo WHERE GUIDNg = '{N2}'")), QStringLiteral("1"));
    modes[kgST] = 1;
    n.RenumberPositions(QStringLiteral("oppo"), QStringLiteral("GUIDNg"), QStringLiteral("{N1}"), 1);
    // Mode 1: MMM and ZZZ lie in node A and go before BBB in node B. AAA shares BBB's node and has
    // the lower symbol, yet stays behind it as a service.
    EXPECT_EQ(order(), QStringLiteral("MMM,ZZZ,BBB,AAA"));
    // Mode 2 would bring back BBB,MMM,ZZZ,AAA, so the unchanged order shows that kind 5 is not
    // renumbered.
    modes[kgZT] = 2;
    n.RenumberPositions(QStringLiteral("oppo"), QStringLiteral("GUIDNg"), QStringLiteral("{N1}"), 5);
    EXPECT_EQ(order(), QStringLiteral("MMM,ZZZ,BBB,AAA")) << "kind 5 keeps its order";
    n.RenumberPositions(QStringLiteral("oppo"), QStringLiteral("GUIDNg"), QStringLiteral("x' OR '1'='1"), 1);
    EXPECT_EQ(order(), QStringLiteral("MMM,ZZZ,BBB,AAA")) << "a link value is a value";
    EXPECT_THROW(n.RenumberPositions(QStringLiteral("oppo P; DELETE FROM oppo; --"), QStringLiteral("GUIDNg"),
                                     QStringLiteral("{N1}"), 2),
                 EDatabaseError);
    modes = saved;
}

// A sales correction numbers by the target warehouse (the setting's default).
TEST_F(Numbering, ASalesCorrectionNumbersByItsTargetWarehouse)
{
    TNumDokSupport n;
    n.SetYear(2026);
    OperKinds()[3].mask = QStringLiteral("K/%MM/%NN");
    conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin) VALUES ('{K3}', 3, '')"));
    auto k = header(QStringLiteral("{K3}"), QString());
    // The warehouse is 1 and the target 4. The target decides both the text, where %MM gives 04,
    // and the counter row, which is (3, 4).
    EXPECT_EQ(n.DrawDocumentNumber(k->FieldByName(QStringLiteral("nrdokfin")), QStringLiteral("opng"), 3, 1, 0, {},
                                   QStringLiteral("GUID"), 4, {}, true, true, {}, {}),
              1);
    EXPECT_EQ(k->FieldByName(QStringLiteral("nrdokfin"))->AsString(), QStringLiteral("K/04/01"));
    EXPECT_EQ(counter("numdok", 3, 4), QStringLiteral("1"));
}

// Eight stations draw 500 numbers each from one series at once: 4 000
// distinct numbers, 1 to 4 000.
TEST_F(Numbering, ConcurrentDrawsGiveConsecutiveDistinctNumbers)
{
    constexpr int Stations = 8, Draws = 500;
    std::vector<std::vector<int>> got(Stations);
    // The connections are opened before a thread starts, one for each station, so no two threads
    // share a session.
    std::vector<std::unique_ptr<TSQLConnection>> conns;
    for (int i = 0; i < Stations; ++i)
        conns.push_back(other());
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Stations; ++i) {
        // The index is captured by value because the loop changes it while threads run. A thread
        // writes just its own list, so the lists need no lock.
        threads.emplace_back([&, i] {
            try {
                for (int d = 0; d < Draws; ++d)
                    got[size_t(i)].push_back(draw(*conns[size_t(i)], 1, 3));
            } catch (...) {
                // An exception leaving a thread would end the whole program, so it is counted here
                // and checked after the join.
                ++failures;
            }
        });
    }
    // The lists may be read only after their threads have ended.
    for (auto &t : threads)
        t.join();
    ASSERT_EQ(failures.load(), 0);
    std::vector<int> all;
    for (const auto &g : got) {
        EXPECT_TRUE(std::is_sorted(g.begin(), g.end())) << "a station's numbers grow";
        all.insert(all.end(), g.begin(), g.end());
    }
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), size_t(Stations * Draws));
    // In the sorted list, place i must hold i + 1, which shows a gap and a duplicate alike: a
    // second 7 would stand at place 7, where 8 is expected.
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], int(i) + 1) << "at " << i;
}

// A number drawn inside a save that is rolled back is drawn again by the next
// save: a station drawing meanwhile waits for the first save to end.
TEST_F(Numbering, ARolledBackSaveLeavesNoGap)
{
    auto a = other();
    auto b = other();
    // Drawn outside a transaction, so this 1 stays when the later one is rolled back.
    EXPECT_EQ(draw(*a, 1, 4), 1);
    a->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(draw(*a, 1, 4), 2);
    std::atomic<int> bGot{0};
    // The draw blocks inside the server until the first station's transaction ends, so it needs a
    // thread of its own. The result is atomic, as this thread reads it while the other may still
    // be waiting.
    std::thread waiting([&] { bGot = draw(*b, 1, 4); });
    QThread::msleep(300);
    EXPECT_EQ(bGot.load(), 0) << "the series is held by the open save";
    // The lock covers one series and not the counter table, so warehouse 5 can draw while
    // warehouse 4 is held.
    EXPECT_EQ(draw(*a, 1, 5), 1) << "another series is not held up";
    // The rollback takes the 2 back and releases the series; the waiting draw then continues from
    // 1 and gets 2.
    a->ExecuteDirect(QStringLiteral("ROLLBACK"));
    waiting.join();
    EXPECT_EQ(bGot.load(), 2) << "the rolled-back number goes to the next committed document";
    EXPECT_EQ(draw(*a, 1, 4), 3);

    // The client's draw inside the work object's transaction.
    work->StartTransaction();
    // NextNumber takes no connection, yet its draw belongs to the work object's transaction:
    // ending that with false undoes it, and 4 is given again.
    EXPECT_EQ(TNumDokSupport::NextNumber(1, 4, true, false), 4);
    work->EndTransaction(false);
    EXPECT_EQ(TNumDokSupport::NextNumber(1, 4, true, false), 4);
}

// The program's role reads the counters and draws through numdok_draw only.
TEST_F(Numbering, TheProgramRoleDrawsButNeverWritesTheCounters)
{
    // The process id keeps the accounts of test runs on one server apart.
    const QString user = QStringLiteral("t90num_%1").arg(::getpid());
    const QString role = QStringLiteral("`%1_program`").arg(Db().Name());
    conn->ExecuteDirect(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'Numery.90'").arg(user));
    // Declared before the connection p, so p is closed first and the account dropped after it,
    // also when the test leaves early.
    auto dropUser = qScopeGuard(
        [&] { conn->ExecuteDirect(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user)); });
    conn->ExecuteDirect(QStringLiteral("GRANT %1 TO '%2'@'localhost'").arg(role, user));
    // A granted role is not active at login by itself; as the default role it applies as soon as p
    // connects.
    conn->ExecuteDirect(QStringLiteral("SET DEFAULT ROLE %1 FOR '%2'@'localhost'").arg(role, user));
    TSQLConnection p;
    // The fixture's parameters with just the user and password lines replaced, so p reaches the
    // same database under the new account.
    QStringList params = ConnectionParams();
    for (QString &line : params) {
        if (line.startsWith(QStringLiteral("User_Name=")))
            line = QStringLiteral("User_Name=") + user;
        else if (line.startsWith(QStringLiteral("Password=")))
            line = QStringLiteral("Password=Numery.90");
    }
    p.SetParams(params);
    p.Open();
    // The role may run the function although it cannot write the table, as the refused statements
    // below show.
    EXPECT_EQ(draw(p, 7, 1), 1);
    EXPECT_EQ(draw(p, 7, 1), 2);
    EXPECT_THROW(p.ExecuteDirect(QStringLiteral("UPDATE numdok SET Nr = 0")), std::exception);
    EXPECT_THROW(p.ExecuteDirect(QStringLiteral("INSERT INTO numdok (Rodzaj, Magazyn, Nr) VALUES (7, 2, 5)")),
                 std::exception);
    EXPECT_THROW(p.ExecuteDirect(QStringLiteral("DELETE FROM numwewn")), std::exception);
    EXPECT_THROW(p.ExecuteDirect(QStringLiteral("LOCK TABLES numdok WRITE")), std::exception);
    // Still 2 after the refused statements: the counter stands where the two draws left it.
    EXPECT_EQ(p.ExecuteQuery(QStringLiteral("SELECT Nr FROM numdok WHERE Rodzaj = 7"))->Value(0, 0).ToInt(), 2);
    // A temporary table of the counters' name does not stand in for them.
    p.ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE numdok (Nr INT, Rodzaj INT, Magazyn INT, "
                                   "PRIMARY KEY (Rodzaj, Magazyn))"));
    // A temporary table hides a real one of the same name within its session. The draw still gives
    // 3, so it used the real counters, and the temporary table stays empty.
    EXPECT_EQ(draw(p, 7, 1), 3);
    EXPECT_EQ(p.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM numdok"))->Value(0, 0).ToInt(), 0);
}

}   // namespace
