#include "trade/documents/ContractNumbering.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperKindsSync.h"
#include "trade/documents/tests/SessionAccount.h"

#include "connection/UserStatementsConnection.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/ServerReads.h"
#include "support/WorkFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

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
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TNumDokSupport::ExpandMask(QString::fromUtf8(c.mask), c.counter, c.year, c.month, c.values),
                  QString::fromUtf8(c.text));
    }
}

TEST(NumberMasks, ThePeriodFallsBackWhenUnset)
{
    TNumDokSupport n;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(n.GetYear(), today.year());
    n.SetYear(2024);
    n.SetMonth(3);
    EXPECT_EQ(n.GetYear(), 2024);
    EXPECT_EQ(n.GetMonth(), 3);
    n.SetMonth(0);
    EXPECT_GE(n.GetMonth(), 1) << "the month the program started in";
    QString text;
    n.NumberConflictText(QStringLiteral("{G}"), 1, QStringLiteral("opng"), QStringLiteral("opng.nrdokfin"), true, text);
    EXPECT_TRUE(text.isEmpty());
}

class Numbering : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        ResetOperKinds();
        conn->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = '%NNNNNN/%YYYY', mask_wewn = '%NNNNNN/%YYYY'"));
        SyncOperKinds(work.get(), skfDataModule);
        conn->ExecuteDirect(QStringLiteral("DELETE FROM numdok_taken"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM Magazyny"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO Magazyny (IdnMagazynu, symbol, grupa) VALUES (1, 'M1', 0), "
                                           "(3, 'M3', 0), (4, 'M4', 0), (5, 'M5', 2), (6, 'M6', 2), (7, 'M7', 0)"));
        conn->ExecuteDirect(QStringLiteral("UPDATE operdoc SET wspolna = 0, wspolna_wewn = 0"));
    }
    void TearDown() override
    {
        ResetOperKinds();
        WorkFixture::TearDown();
    }
    // A kind's mask, on the server, which numbers by it, and in the
    // program's kinds, which show it.
    void mask(int kind, const QString &text, bool internal = false)
    {
        (internal ? OperKinds()[kind].mask_wewn : OperKinds()[kind].mask) = text;
        conn->ExecuteDirect(QStringLiteral("UPDATE operdoc SET %1 = %2 WHERE rodzaj = %3")
                                .arg(QLatin1String(internal ? "mask_wewn" : "mask"), conn->QuotedString(text))
                                .arg(kind));
    }
    std::unique_ptr<TSQLConnection> other()
    {
        auto c = std::make_unique<TSQLConnection>();
        c->SetParams(conn->Params());
        c->Open();
        return c;
    }
    static int draw(TSQLConnection &c, int rodzaj = 1, int magazyn = 1)
    {
        return c.ExecuteQuery(QStringLiteral("SELECT numdok_draw('numdok', %1, %2)").arg(rodzaj).arg(magazyn))
            ->Value(0, 0)
            .ToInt();
    }
    // The series' last number given, of any year; empty before its first.
    QString counter(const char *table, int rodzaj, int magazyn)
    {
        return probe(QStringLiteral("SELECT MAX(Nr) FROM numdok_taken WHERE Tabela = '%1' AND Rodzaj = %2 AND "
                                    "Magazyn = %3")
                         .arg(QLatin1String(table))
                         .arg(rodzaj)
                         .arg(magazyn));
    }
    // A header being saved: the row the save holds, with its warehouses and date.
    void document(const char *guid, int rodzaj, int zMagazynu, int doMagazynu = 0, const char *date = "2026-06-01")
    {
        conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, domagazynu, datawystaw, "
                                           "datawplywu, nrdokfin) VALUES ('%1', %2, %3, %4, '%5', '%5', '')")
                                .arg(QLatin1String(guid))
                                .arg(rodzaj)
                                .arg(zMagazynu)
                                .arg(doMagazynu)
                                .arg(QLatin1String(date)));
    }
    // The number the server gives the header (its financial one, or the
    // internal one), as the save draws it.
    QString numbered(const char *guid, int rodzaj, int magazyn, bool internal = false, int target = 0)
    {
        TNumDokSupport n;
        n.SetYear(2026);
        n.SetMonth(6);
        auto h = header(QString::fromLatin1(guid), QString());
        TField *f = h->FieldByName(internal ? QStringLiteral("nrwewn") : QStringLiteral("nrdokfin"));
        const int counter = internal ? n.DrawInternalNumber(f, QStringLiteral("opng"), rodzaj, magazyn, 0, {}, {}, {},
                                                            QStringLiteral("GUID"), true, true)
                                     : n.DrawDocumentNumber(f, QStringLiteral("opng"), rodzaj, magazyn, 0, {},
                                                            QStringLiteral("GUID"), target, {}, true, true, {}, {});
        return QString::number(counter) + u'|' + f->AsString();
    }
    // A header with its key and number fields, as the save holds it.
    static std::unique_ptr<TClientDataSet> header(const QString &guid, const QString &number)
    {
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
    for (int k : {1, 2, 10, 20, 85, 90})
        mask(k, QStringLiteral("N%N"));
    mask(2, QStringLiteral("W%N"), true);
    const struct {
        const char *guid;
        int rodzaj, magazyn;
        bool internal;
        const char *number;
    } cases[] = {
        {"{S1}", 1, 1, false, "1|N1"},
        {"{S2}", 1, 1, false, "2|N2"},
        // Kind 90 is numbered from kind 85's series.
        {"{S3}", 90, 1, false, "1|N1"},
        {"{S4}", 85, 1, false, "2|N2"},
        // Warehouses 5 and 6 of group 2 share one series, 7 has none; the
        // cash kinds are keyed by their cash register.
        {"{S5}", 10, 5, false, "1|N1"},
        {"{S6}", 10, 6, false, "2|N2"},
        {"{S7}", 10, 7, false, "1|N1"},
        {"{S8}", 20, 5, false, "1|N1"},
        // An internal number has its own series.
        {"{S9}", 2, 7, true, "1|W1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guid);
        document(c.guid, c.rodzaj, c.magazyn);
        EXPECT_EQ(numbered(c.guid, c.rodzaj, c.magazyn, c.internal), QString::fromLatin1(c.number));
    }
    EXPECT_EQ(counter("numdok", 85, 1), QStringLiteral("2"));
    EXPECT_EQ(counter("numdok", 10, 2), QStringLiteral("2"));
    EXPECT_EQ(counter("numdok", 20, 5), QStringLiteral("1"));
    EXPECT_EQ(counter("numwewn", 2, 7), QStringLiteral("1"));

    // A kind whose warehouses share (wspolna) counts in series 1.
    conn->ExecuteDirect(QStringLiteral("UPDATE operdoc SET wspolna = 1 WHERE rodzaj = 2"));
    document("{T1}", 2, 5);
    document("{T2}", 2, 7);
    EXPECT_EQ(numbered("{T1}", 2, 5), QStringLiteral("1|N1"));
    EXPECT_EQ(numbered("{T2}", 2, 7), QStringLiteral("2|N2"));
    EXPECT_EQ(counter("numdok", 2, 1), QStringLiteral("2"));

    // The peek reads this year's series and draws nothing; a draw without a
    // document is refused.
    mask(1, QStringLiteral("N%N/%M"));
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    document("{T3}", 1, 3, 0, today.constData());
    document("{T4}", 1, 3, 0, today.constData());
    numbered("{T3}", 1, 3);
    numbered("{T4}", 1, 3);
    EXPECT_EQ(TNumDokSupport::DrawCounter(QStringLiteral("numdok"), 1, 3, false), 2);
    EXPECT_EQ(TNumDokSupport::NextNumber(1, 3, false, false), 2);
    EXPECT_EQ(TNumDokSupport::DrawCounter(QStringLiteral("numdok"), 1, 4, false), 1) << "a peek at no series";
    EXPECT_THROW(TNumDokSupport::NextNumber(1, 1, true, false), EDatabaseError);
    EXPECT_THROW(TNumDokSupport::DrawCounter(QStringLiteral("opng"), 1, 1, false), EDatabaseError);
    EXPECT_THROW(conn->ExecuteQuery(QStringLiteral("SELECT numdok_draw('opng', 1, 1)")), std::exception)
        << "the server draws only from its two counter tables";
}

// The counterparties' contract numbers: the internal series of kind 79,
// laid out by its internal mask, one after another; another kind is refused
// by the server.
TEST_F(Numbering, ContractNumbersComeFromTheContractKindsSeries)
{
    mask(79, QStringLiteral("UM %N/%YYYY"), true);
    const QString year = QString::number(QDate::currentDate().year());
    TContractNumbering contracts;
    QString first, second;
    ASSERT_TRUE(contracts.NextNumber(79, QStringLiteral("kontrah"), QStringLiteral("GUID"), QStringLiteral("{K}"), first));
    ASSERT_TRUE(contracts.NextNumber(79, QStringLiteral("kontrah"), QStringLiteral("GUID"), QStringLiteral("{K}"), second));
    EXPECT_EQ(first, QStringLiteral("UM 1/") + year);
    EXPECT_EQ(second, QStringLiteral("UM 2/") + year);
    QString refused = QStringLiteral("bez zmian");
    EXPECT_THROW(contracts.NextNumber(1, QStringLiteral("opng"), QStringLiteral("GUID"), QStringLiteral("{X}"), refused),
                 std::exception);
    EXPECT_EQ(refused, QStringLiteral("bez zmian"));
}

TEST_F(Numbering, DocumentNumbersAreDrawnWrittenOnceAndReported)
{
    TNumDokSupport n;
    n.SetYear(2025);
    n.SetMonth(6);
    mask(1, QStringLiteral("FV %NNNN/%WW/%YYYY"));
    mask(104, QStringLiteral("%NNN"));
    mask(5, QStringLiteral("%NNN"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                       "('{A}', 1, 1, '2025-06-15', ''), ('{B}', 104, 1, '2025-06-15', ''), "
                                       "('{C}', 1, 1, '2025-06-15', 'FV 0099/06/2025')"));

    auto a = header(QStringLiteral("{A}"), QString());
    TField *nr = a->FieldByName(QStringLiteral("nrdokfin"));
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
    EXPECT_EQ(n.DrawDocumentNumber(nrB, QStringLiteral("opng"), 5, 1, 0, {}, QStringLiteral("GUID"), 0, {}, true, true,
                                   {}, {}),
              -1);
    EXPECT_EQ(n.DrawDocumentNumber(nrB, QStringLiteral("opng"), 104, 0, 0, {}, QStringLiteral("GUID"), 0, {}, true,
                                   true, {}, {}),
              -1)
        << "no warehouse";
    EXPECT_EQ(n.DrawDocumentNumber(nrB, QStringLiteral("opng"), 104, 1, 0, {}, QStringLiteral("GUID"), 0, {}, true,
                                   false, {}, {}),
              1);
    EXPECT_TRUE(nrB->AsString().isEmpty()) << "without assign only the row gets it";
    EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '{B}'")), QStringLiteral("001"));
    EXPECT_EQ(counter("numdok", 1, 1), QStringLiteral("1")) << "nothing else was drawn";

    // A number another station stored is kept; the statement's errors reach the caller.
    EXPECT_EQ(TNumDokSupport::WriteNumberIfEmpty(QStringLiteral("opng"), QStringLiteral("GUID"),
                                                 QStringLiteral("nrdokfin"), QStringLiteral("{C}"),
                                                 QStringLiteral("FV 0002/06/2025")),
              0);
    EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '{C}'")), QStringLiteral("FV 0099/06/2025"));
    EXPECT_THROW(TNumDokSupport::WriteNumberIfEmpty(QStringLiteral("opng"), QStringLiteral("GUID"),
                                                    QStringLiteral("nr_brak"), QStringLiteral("{A}"),
                                                    QStringLiteral("1")),
                 std::exception);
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
    mask(1, QStringLiteral("%NNNNNN/%YYYY"));
    mask(1, QStringLiteral("W/%NN"), true);
    auto h = header(QStringLiteral("{F}"), QString());
    TField *nr = h->FieldByName(QStringLiteral("nrdokfin"));
    EXPECT_EQ(n.FillNumberField(nr, 1, 1, 0, {}, {}, {}, true, 15), 15);
    EXPECT_EQ(nr->AsString(), QStringLiteral("000015/2024"));
    EXPECT_EQ(counter("numdok", 1, 1), QString()) << "a preset draws nothing";
    EXPECT_EQ(h->State(), dsBrowse) << "the record is posted";

    // A number is given to a document being saved only, never to a field.
    TField *wewn = h->FieldByName(QStringLiteral("nrwewn"));
    EXPECT_THROW(n.FillInternalNumberField(wewn, 1, 1, 0, {}, {}, {}, true, 0), EDatabaseError);
    EXPECT_TRUE(wewn->AsString().isEmpty());
    EXPECT_EQ(counter("numwewn", 1, 1), QString());

    OperKinds()[3].mask.clear();
    auto k = header(QStringLiteral("{K}"), QString());
    EXPECT_EQ(n.FillNumberField(k->FieldByName(QStringLiteral("nrdokfin")), 3, 1, 0, {}, {}, {}, true, 0), -1);
    ASSERT_FALSE(services.Screen->Calls.isEmpty());
    EXPECT_TRUE(services.Screen->Calls.last().contains(NoNumberMaskMessage));
    EXPECT_EQ(n.FillNumberField(k->FieldByName(QStringLiteral("nrdokfin")), 9, 1, 0, {}, {}, {}, true, 0), -1)
        << "a transfer is not filled";

    // The cash window's opening balance number: the current counter of kind 22.
    mask(22, QStringLiteral("BO/%NNN"));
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
    conn->ExecuteDirect(QStringLiteral(
        "INSERT INTO oppo (GUIDNg, idntowr, usluga, towrsymb, lp) VALUES "
        "('{N1}', '{T1}', 1, 'AAA', 1), ('{N1}', '{T2}', 0, 'ZZZ', 2), ('{N1}', '{T3}', 0, 'MMM', 3), "
        "('{N1}', '{T1}', 0, 'BBB', 4), ('{N1}', '{BRAK}', 0, 'CCC', 5), ('{N2}', '{T1}', 1, 'AAA', 1)"));
    const auto order = [this] {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(towrsymb ORDER BY lp, idn) FROM oppo WHERE GUIDNg = '{N1}' "
                                    "AND idntowr <> '{BRAK}'"));
    };
    TNumDokSupport n;
    auto &modes = TNumDokSupport::PositionSortModes();
    const auto saved = modes;
    modes[kgST] = 2;
    n.RenumberPositions(QStringLiteral("oppo"), QStringLiteral("GUIDNg"), QStringLiteral("{N1}"), 1);
    EXPECT_EQ(order(), QStringLiteral("BBB,MMM,ZZZ,AAA"));
    EXPECT_EQ(probe(QStringLiteral("SELECT lp FROM oppo WHERE idntowr = '{BRAK}'")), QStringLiteral("5"));
    EXPECT_EQ(probe(QStringLiteral("SELECT lp FROM oppo WHERE GUIDNg = '{N2}'")), QStringLiteral("1"));
    modes[kgST] = 1;
    n.RenumberPositions(QStringLiteral("oppo"), QStringLiteral("GUIDNg"), QStringLiteral("{N1}"), 1);
    EXPECT_EQ(order(), QStringLiteral("MMM,ZZZ,BBB,AAA"));
    modes[kgZT] = 2;
    n.RenumberPositions(QStringLiteral("oppo"), QStringLiteral("GUIDNg"), QStringLiteral("{N1}"), 5);
    EXPECT_EQ(order(), QStringLiteral("MMM,ZZZ,BBB,AAA")) << "kind 5 keeps its order";
    // The same goods twice keep their order (inserted here against it).
    conn->ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUIDNg, idntowr, usluga, towrsymb, lp, ilosc) VALUES "
                                       "('{N3}', '{T1}', 0, 'SAM', 3, 4), ('{N3}', '{T1}', 0, 'SAM', 2, 2)"));
    n.RenumberPositions(QStringLiteral("oppo"), QStringLiteral("GUIDNg"), QStringLiteral("{N3}"), 1);
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(lp, '=', ROUND(ilosc)) ORDER BY lp) FROM oppo WHERE "
                                   "GUIDNg = '{N3}'")),
              QStringLiteral("1=2,2=4"));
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
    mask(3, QStringLiteral("K/%MM/%NN"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, domagazynu, nrdokfin) VALUES "
                                       "('{K3}', 3, 1, 4, '')"));
    auto k = header(QStringLiteral("{K3}"), QString());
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
    std::vector<std::unique_ptr<TSQLConnection>> conns;
    for (int i = 0; i < Stations; ++i)
        conns.push_back(other());
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Stations; ++i) {
        threads.emplace_back([&, i] {
            try {
                for (int d = 0; d < Draws; ++d)
                    got[size_t(i)].push_back(draw(*conns[size_t(i)], 1, 3));
            } catch (...) {
                ++failures;
            }
        });
    }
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
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], int(i) + 1) << "at " << i;
}

// A series that has given a year's numbers: the draw and the peek read the
// series' last entry only, not every number it gave (a read of them all ran
// on every draw while the other stations waited for the series), and the
// draw goes on after the last number.
TEST_F(Numbering, DrawsAndPeeksReadOnlyTheSeriesLastNumber)
{
    constexpr int Given = 20000;
    conn->ExecuteDirect(QStringLiteral("UPDATE operdoc SET mask = 'N%N' WHERE rodzaj = 1"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO numdok_taken (Tabela, Rodzaj, Magazyn, Rok, Nr) SELECT 'numdok', 1, "
                                       "3, 0, seq FROM seq_1_to_%1 UNION ALL SELECT 'numdok', 1, 4, 0, seq FROM "
                                       "seq_1_to_%1")
                            .arg(Given));
    const auto rowsRead = [this](const QString &sql) {
        conn->ExecuteDirect(QStringLiteral("FLUSH STATUS"));
        const QString answer = VarToStr(conn->ExecuteQuery(sql)->Value(0, 0));
        auto status = conn->ExecuteQuery(QStringLiteral(
            "SHOW SESSION STATUS WHERE Variable_name IN ('Handler_read_next', 'Handler_read_prev', 'Handler_read_rnd_next')"));
        int read = 0;
        for (int r = 0; r < status->RowCount(); ++r)
            read += status->Value(r, 1).ToInt();
        return std::make_pair(answer, read);
    };
    const struct {
        const char *name, *sql, *answer;
    } cases[] = {
        {"draw", "SELECT numdok_draw('numdok', 1, 3)", "20001"},
        {"peek", "SELECT numdok_peek('numdok', 1, 4)", "20000"},
        {"draw after the draw", "SELECT numdok_draw('numdok', 1, 3)", "20002"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [answer, read] = rowsRead(QString::fromLatin1(c.sql));
        EXPECT_EQ(answer, QString::fromLatin1(c.answer));
        EXPECT_LT(read, 500) << "rows read of a series of " << Given << " numbers";
    }
}

// A number drawn inside a save that is rolled back is drawn again by the next
// save: a station drawing meanwhile waits for the first save to end.
TEST_F(Numbering, ARolledBackSaveLeavesNoGap)
{
    auto a = other();
    auto b = other();
    EXPECT_EQ(draw(*a, 1, 4), 1);
    a->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(draw(*a, 1, 4), 2);
    std::atomic<int> bGot{0};
    std::atomic<bool> bDone{false};
    std::thread waiting([&] {
        bGot = draw(*b, 1, 4);
        bDone = true;
    });
    // The server shows the second station waiting for the open save's row.
    EXPECT_TRUE(WaitForRowLockWait(*conn, b->ConnectionId(), [&] { return bDone.load(); }))
        << "the series is held by the open save";
    EXPECT_EQ(bGot.load(), 0) << "the series is held by the open save";
    EXPECT_EQ(draw(*a, 1, 5), 1) << "another series is not held up";
    a->ExecuteDirect(QStringLiteral("ROLLBACK"));
    waiting.join();
    EXPECT_EQ(bGot.load(), 2) << "the rolled-back number goes to the next committed document";
    EXPECT_EQ(draw(*a, 1, 4), 3);

    // The save's draw inside the work object's transaction.
    mask(1, QStringLiteral("%N/%YY"));
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    const QString number = QStringLiteral("4/") + QString::number(QDate::currentDate().year() % 100);
    for (int round = 0; round < 2; ++round) {
        work->StartTransaction();
        document("{R}", 1, 4, 0, today.constData());
        EXPECT_EQ(numbered("{R}", 1, 4), QStringLiteral("4|") + number);
        work->EndTransaction(round == 1);
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '{R}'")), number);
}

// A save whose snapshot is older than the numbers given since walks over
// them to its own; the numbers given for good stay free of its locks to its
// commit, so the next draw, walking over the same numbers, is held only by
// the save's own number (an exclusive lock on each number passed held every
// draw back until the save before it had committed).
TEST_F(Numbering, TheNumbersAnOpenSavePassedOverHoldUpNoOtherDraw)
{
    auto a = other();
    auto b = other();
    a->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    a->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM numdok_taken"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(draw(*b, 1, 4), n);
    EXPECT_EQ(draw(*a, 1, 4), 4) << "the open save passes over the numbers given since its snapshot";
    // A shared check of the numbers passed over, as the next draw makes
    // it, is not kept waiting; the save's own number is.
    b->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    const QString year = VarToStr(b->ExecuteQuery(QStringLiteral("SELECT Rok FROM numdok_taken WHERE Tabela = "
                                                                 "'numdok' AND Rodzaj = 1 AND Magazyn = 4 LIMIT 1"))
                                      ->Value(0, 0));
    const auto sharedCheck = [&](int n) {
        try {
            b->ExecuteDirect(QStringLiteral("START TRANSACTION"));
            b->ExecuteQuery(QStringLiteral("SELECT Nr FROM numdok_taken WHERE Tabela = 'numdok' AND Rodzaj = 1 AND "
                                           "Magazyn = 4 AND Rok = %1 AND Nr = %2 LOCK IN SHARE MODE")
                                .arg(year)
                                .arg(n));
            b->ExecuteDirect(QStringLiteral("COMMIT"));
            return true;
        } catch (const std::exception &) {
            b->ExecuteDirect(QStringLiteral("ROLLBACK"));
            return false;
        }
    };
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(sharedCheck(n)) << "number " << n;
    EXPECT_FALSE(sharedCheck(4));
    a->ExecuteDirect(QStringLiteral("COMMIT"));
    EXPECT_EQ(draw(*b, 1, 4), 5);
}

// A session's own account (the program's role, logged on this connection)
// attacks the numbering: no number without a saved document of a kind its
// user may issue in an open period, no series that does not exist, no series
// held by a prepared XA branch or blocked by a number put into a header,
// no number given twice.
class NumberingAttack : public Numbering {
protected:
    void SetUp() override
    {
        Numbering::SetUp();
        account = std::make_unique<TestSessionAccount>(*conn, ConnectionParams(), Db().Name(),
                                                       QStringLiteral("t91num_%1").arg(::getpid()),
                                                       QStringLiteral("Numery.91"));
        auth = account->Auth();
        for (const char *sql : {"DELETE FROM %1.uprawnienia WHERE osobaGUID IN ('{NUM-0}', '{NUM-2}')",
                                "DELETE FROM %1.grupy_osob WHERE osobaGUID IN ('{NUM-0}', '{NUM-2}')",
                                "INSERT INTO %1.grupy_osob VALUES ('{NUM-0}', '{NUM-0}'), ('{NUM-2}', '{NUM-2}')",
                                "INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('opng|rodzaj|ST'), "
                                "('opng|EditPoCzasie')",
                                "INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES "
                                "('{NUM-0}', 'opng|rodzaj|ST', 0), ('{NUM-2}', 'opng|rodzaj|ST', 2)",
                                "DELETE FROM IReg WHERE IdKey IN ('Kontrola daty granicznej dok', 'DataZabrOperSprzedaz')"})
            conn->ExecuteDirect(QString::fromLatin1(sql).replace(QStringLiteral("%1"), auth));
        mask(1, QStringLiteral("FV %N/%YYYY"));
    }
    void TearDown() override
    {
        account.reset();
        Numbering::TearDown();
    }
    // A connection of the session's account, logged on as the person.
    std::unique_ptr<TSQLConnection> session(const char *person) { return account->Connect(person, "num"); }
    // The session's save of a new sale: the header and its number in one
    // transaction; the number, or the server's refusal.
    static QString save(TSQLConnection &c, const char *guid, const char *date = "2026-06-01")
    {
        try {
            c.ExecuteDirect(QStringLiteral("START TRANSACTION"));
            c.ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, datasprzed, "
                                           "nrdokfin) VALUES ('%1', 1, 1, '%2', '%2', '')")
                                .arg(QLatin1String(guid), QLatin1String(date)));
            const QString year = QString::fromLatin1(date).left(4);
            auto r = c.ExecuteQuery(QStringLiteral("CALL opng_number_draw('%1', 'nrdokfin', 'numdok', 1, 1, 'FV %N/%2')")
                                        .arg(QLatin1String(guid), year));
            const QString number = VarToStr(r->Value(0, 1));
            c.ExecuteDirect(QStringLiteral("COMMIT"));
            return number;
        } catch (const std::exception &e) {
            c.ExecuteDirect(QStringLiteral("ROLLBACK"));
            return QStringLiteral("refused: ") + QString::fromUtf8(e.what());
        }
    }
    QString taken() { return probe(QStringLiteral("SELECT COUNT(*) FROM numdok_taken")); }
    std::unique_ptr<TestSessionAccount> account;
    QString auth;
};

TEST_F(NumberingAttack, NoNumberWithoutASavedDocumentTheUserMayIssue)
{
    auto clerk = session("{NUM-2}");
    auto none = session("{NUM-0}");
    auto bare = session(nullptr);
    // The counters and the numbers taken are the server's: no draw, no write.
    for (const char *sql : {"SELECT numdok_draw('numdok', 3, 0)", "SELECT numdok_draw('numdok', -5, 999999)",
                            "SELECT numdok_contract_draw('numdok', 1, 1)",
                            "CALL _numdok_take('numdok', 1, 1, 2026, 1, @n)", "UPDATE numdok SET Nr = 0",
                            "INSERT INTO numdok_taken VALUES ('numdok', 1, 1, 2026, 1)", "SELECT * FROM numdok_taken",
                            "LOCK TABLES numdok WRITE"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(clerk->ExecuteQuery(QString::fromLatin1(sql)), std::exception);
    }
    // Fifty draws by a user with level 0 on the kind, and by a connection
    // with no logged session: each refused, nothing taken.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(save(*none, "{N0}").startsWith(QStringLiteral("refused: Nie masz uprawnień")));
    EXPECT_TRUE(save(*bare, "{N0}").startsWith(QStringLiteral("refused: Brak zalogowanej sesji")));
    EXPECT_EQ(taken(), QStringLiteral("0"));
    // No number without a header, none for a series that does not exist,
    // none twice for one header.
    EXPECT_THROW(clerk->ExecuteQuery(QStringLiteral("CALL opng_number_draw('{NIE-MA}', 'nrdokfin', 'numdok', 1, 1, 'x')")),
                 std::exception);
    clerk->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                        "('{N1}', 1, 1, '2026-06-01', '')"));
    for (const char *sql : {"CALL opng_number_draw('{N1}', 'nrdokfin', 'numdok', -5, 1, 'x')",
                            "CALL opng_number_draw('{N1}', 'nrdokfin', 'numdok', 1, 999999, 'x')",
                            "CALL opng_number_draw('{N1}', 'kontrGUID', 'numdok', 1, 1, 'x')"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(clerk->ExecuteQuery(QString::fromLatin1(sql)), std::exception);
    }
    EXPECT_EQ(taken(), QStringLiteral("0"));
    EXPECT_EQ(VarToStr(clerk->ExecuteQuery(QStringLiteral("CALL opng_number_draw('{N1}', 'nrdokfin', 'numdok', 1, 1, "
                                                          "'FV %N/2026')"))
                           ->Value(0, 1)),
              QStringLiteral("FV 1/2026"));
    for (int i = 0; i < 50; ++i)
        EXPECT_THROW(clerk->ExecuteQuery(QStringLiteral("CALL opng_number_draw('{N1}', 'nrdokfin', 'numdok', 1, 1, 'x')")),
                     std::exception);
    EXPECT_EQ(save(*clerk, "{N2}"), QStringLiteral("FV 2/2026"));
    EXPECT_EQ(taken(), QStringLiteral("2"));
}

// The positions renumbered through a station's own account, in one
// statement, over generated documents: each document's positions get the
// numbers of their order as the server sorts them (service mark, tree node
// in mode 1, symbol, the old number, the key), a position of unknown goods
// keeps its number, another document's positions are not touched.
TEST_F(NumberingAttack, PositionsAreRenumberedInOneStatementThroughAStationsAccount)
{
    conn->ExecuteDirect(QStringLiteral("DELETE FROM oppo"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, treenode) SELECT CONCAT('{R', seq, '}'), "
                                       "ELT(1 + seq % 3, 'A', 'b', 'B ') FROM seq_1_to_6"));
    // Symbols that differ by case, accents and trailing blanks only, the same
    // goods twice, services, unknown goods, numbers out of order and repeated.
    std::mt19937 random(11);
    const QStringList symbols = {u"abc"_s, u"ABC"_s, u"ąbc"_s, u"abc "_s, u"Żuk"_s, u"zuk"_s, u"b"_s, QString()};
    QStringList rows;
    for (int document = 1; document <= 12; ++document)
        for (int i = 0, n = 1 + int(random() % 9); i < n; ++i)
            rows << u"('{RD%1}', '{R%2}', %3, '%4', %5)"_s.arg(document)
                        .arg(1 + random() % 7)
                        .arg(random() % 2)
                        .arg(symbols[int(random() % symbols.size())])
                        .arg(random() % 5);
    conn->ExecuteDirect(u"INSERT INTO oppo (GUIDNg, idntowr, usluga, towrsymb, lp) VALUES "_s + rows.join(u", "));
    const auto lps = [this](int document) {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(idn, ':', lp) ORDER BY idn) FROM oppo WHERE GUIDNg = '{RD%1}'"_s.arg(document));
    };
    auto clerk = session("{NUM-2}");
    work->SetConnectionIfSQL(clerk.get());
    auto back = qScopeGuard([this] { work->SetConnectionIfSQL(conn.get()); });
    auto &modes = TNumDokSupport::PositionSortModes();
    const auto saved = modes;
    auto restore = qScopeGuard([&] { modes = saved; });
    TNumDokSupport numbering;
    for (int mode : {1, 2}) {
        modes[kgST] = mode;
        const QString order = mode == 1 ? u"P.usluga, T.Treenode, P.towrsymb, P.lp, P.idn"_s
                                        : u"P.usluga, P.towrsymb, P.lp, P.idn"_s;
        for (int document = 1; document <= 12; ++document) {
            SCOPED_TRACE(QStringLiteral("mode %1, document %2").arg(mode).arg(document).toStdString());
            // What numbering them one by one in the server's order gives.
            std::map<int64_t, QString> expected;
            auto before = conn->ExecuteQuery(u"SELECT idn, lp FROM oppo WHERE GUIDNg = '{RD%1}'"_s.arg(document));
            for (int r = 0; r < before->RowCount(); ++r)
                expected[before->Value(r, 0).ToInt64()] = VarToStr(before->Value(r, 1));
            auto sorted = conn->ExecuteQuery(u"SELECT P.idn FROM oppo P JOIN TowrNg T ON P.idntowr = T.GUID "
                                             "WHERE P.GUIDNg = '{RD%1}' ORDER BY %2"_s.arg(document).arg(order));
            for (int r = 0; r < sorted->RowCount(); ++r)
                expected[sorted->Value(r, 0).ToInt64()] = QString::number(r + 1);
            QStringList want;
            for (const auto &[idn, lp] : expected)
                want << u"%1:%2"_s.arg(idn).arg(lp);
            const QString other = lps(document == 12 ? 1 : document + 1);
            int statements = 0;
            clerk->TraceCallback = [&](const QString &) { ++statements; };
            numbering.RenumberPositions(u"oppo"_s, u"GUIDNg"_s, u"{RD%1}"_s.arg(document), 1);
            clerk->TraceCallback = nullptr;
            EXPECT_EQ(statements, 1);
            EXPECT_EQ(lps(document), want.join(u','));
            EXPECT_EQ(lps(document == 12 ? 1 : document + 1), other);
        }
    }
}

// A draw that leaves the commit to the save is followed by more of the
// save's work in the same transaction: its checks read no system table,
// whose lock would refuse the save's every later savepoint.
TEST_F(NumberingAttack, ASaveGoesOnWithItsSavepointsAfterItsNumbers)
{
    mask(10, QStringLiteral("WZ %N/%YYYY"));
    auto clerk = session("{NUM-2}");
    clerk->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    clerk->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, datasprzed, nrdokfin, "
                                        "nrdokmag) VALUES ('{SP1}', 1, 1, '2026-06-01', '2026-06-01', '', '')"));
    EXPECT_EQ(VarToStr(clerk->ExecuteQuery(QStringLiteral("CALL opng_number_draw('{SP1}', 'nrdokfin', 'numdok', 1, 1, "
                                                          "'FV %N/2026')"))
                           ->Value(0, 1)),
              QStringLiteral("FV 1/2026"));
    EXPECT_NO_THROW(clerk->ExecuteDirect(QStringLiteral("SAVEPOINT after_number")));
    auto both = clerk->ExecuteQuery(QStringLiteral(
        "CALL opng_numbers_draw('{SP1}', 0, 'nrdokmag', 'numdok', 10, 1, 'WZ %N/2026', NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL)"));
    EXPECT_EQ(VarToStr(both->Value(0, 1)), QStringLiteral("WZ 1/2026"));
    EXPECT_NO_THROW(clerk->ExecuteDirect(QStringLiteral("SAVEPOINT after_numbers")));
    EXPECT_NO_THROW(clerk->ExecuteDirect(QStringLiteral("ROLLBACK TO SAVEPOINT after_numbers")));
    clerk->ExecuteDirect(QStringLiteral("COMMIT"));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nrdokfin, ' | ', nrdokmag) FROM opng WHERE GUID = '{SP1}'")),
              QStringLiteral("FV 1/2026 | WZ 1/2026"));
    EXPECT_EQ(taken(), QStringLiteral("2"));
}

TEST_F(NumberingAttack, SeriesCountPerYearAndClosedPeriodsGiveNoNumber)
{
    auto clerk = session("{NUM-2}");
    EXPECT_EQ(save(*clerk, "{Y1}", "2026-06-01"), QStringLiteral("FV 1/2026"));
    EXPECT_EQ(save(*clerk, "{Y2}", "2027-01-02"), QStringLiteral("FV 1/2027")) << "the year's first number";
    EXPECT_EQ(save(*clerk, "{Y3}", "2026-12-31"), QStringLiteral("FV 2/2026"));
    EXPECT_EQ(save(*clerk, "{Y4}", "2031-03-01"), QStringLiteral("FV 1/2031"));
    // A year no series counts in gives no number and takes none.
    const QString noSeries = save(*clerk, "{Y8}", "3001-03-01");
    EXPECT_TRUE(noSeries.startsWith(QStringLiteral("refused: Nie ma takiej serii numeracji dokumentów.")))
        << noSeries.toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM numdok_taken WHERE Rok = 3001")), QStringLiteral("0"));
    // The sales closing date with its control on: a sale dated on or before it gets no number.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB, ValueD) VALUES "
                                       "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', 'Kontrola daty granicznej dok', 0, 1, NULL), "
                                       "(UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', 'DataZabrOperSprzedaz', 0, NULL, '2025-12-31')"));
    const QString closed = save(*clerk, "{Y5}", "2025-06-01");
    EXPECT_TRUE(closed.startsWith(QStringLiteral("refused: Dokument z zamkniętego okresu"))) << closed.toStdString();
    EXPECT_EQ(save(*clerk, "{Y6}", "2026-01-01"), QStringLiteral("FV 3/2026"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '{Y5}'")), QStringLiteral("0"));
    // A user allowed to edit after the closing date may.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES "
                                       "('{NUM-2}', 'opng|EditPoCzasie', 1)")
                            .arg(auth));
    EXPECT_EQ(save(*clerk, "{Y7}", "2025-06-01"), QStringLiteral("FV 1/2025"));
}

TEST_F(NumberingAttack, NoTransactionHoldsASeriesAndNoNumberIsGivenTwice)
{
    // A snapshot open in another database holds back the server's purge of
    // deleted index entries (for every database of the server): an earlier
    // run's numbers of a year stay in the unique index of the financial
    // numbers, delete-marked, and the branch below writing the number
    // beside one would lock the next number's place in it. Each run numbers
    // a year of its own, as a firm's series only ever meet their own
    // numbers; the snapshot stays open to show the saves do not depend on
    // what else the server runs.
    const QString scratch = QStringLiteral("t91snap_%1").arg(::getpid());
    conn->ExecuteDirect(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(scratch));
    auto dropScratch = qScopeGuard([&] { conn->ExecuteDirect(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(scratch)); });
    auto elsewhere = other();
    elsewhere->ExecuteDirect(QStringLiteral("USE %1").arg(scratch));
    elsewhere->ExecuteDirect(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
    static int runs = 0;
    const QString year = QString::number(2060 + runs++);
    const QByteArray day = (year + QStringLiteral("-06-01")).toLatin1();
    const auto fv = [&](int n) { return QStringLiteral("FV %1/%2").arg(n).arg(year); };
    auto clerk = session("{NUM-2}");
    EXPECT_EQ(save(*clerk, "{X1}", day.constData()), fv(1));
    // A prepared XA branch that took the series' next number, its
    // connection gone: the next saves pass the number over at once.
    // The branch's name is this process's own: a branch of another run of
    // this suite at the same time would otherwise refuse it.
    const QString xid = QStringLiteral("'num91_%1'").arg(QCoreApplication::applicationPid());
    {
        auto xa = session("{NUM-2}");
        xa->ExecuteDirect(QStringLiteral("XA START %1").arg(xid));
        xa->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                         "('{XA}', 1, 1, '%1-06-01', '')").arg(year));
        xa->ExecuteQuery(QStringLiteral("CALL opng_number_draw('{XA}', 'nrdokfin', 'numdok', 1, 1, 'FV %N/%1')").arg(year));
        xa->ExecuteDirect(QStringLiteral("XA END %1").arg(xid));
        xa->ExecuteDirect(QStringLiteral("XA PREPARE %1").arg(xid));
    }
    auto rollBack = qScopeGuard([&] { conn->ExecuteDirect(QStringLiteral("XA ROLLBACK %1").arg(xid)); });
    // A save that did not see the branch had stopped would pass its number
    // over only after waiting out the session's lock wait, set here far
    // beyond the save's own moment of waiting.
    constexpr int LockWaitSeconds = 100;
    clerk->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(LockWaitSeconds));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(save(*clerk, "{X2}", day.constData()), fv(3));
    EXPECT_EQ(save(*clerk, "{X3}", day.constData()), fv(4));
    EXPECT_LT(t.elapsed(), LockWaitSeconds * 1000) << "a moment's wait, never the session's lock wait";
    // A header carrying the series' next number (written by an owner's
    // account, as a load writes it): passed over, no refusal.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                        "('{W1}', 1, 1, '%1', '%2'), ('{W2}', 1, 1, '%1', '%3')")
                                .arg(QLatin1String(day), fv(5), fv(6)));
    EXPECT_EQ(save(*clerk, "{X4}", day.constData()), fv(7));
    // A deleted document's number is not given again.
    clerk->ExecuteDirect(QStringLiteral("UPDATE opng SET deleted = 1 WHERE GUID = '{X4}'"));
    conn->ExecuteDirect(QStringLiteral("DELETE FROM opng WHERE GUID = '{X3}'"));
    EXPECT_EQ(save(*clerk, "{X5}", day.constData()), fv(8));
    rollBack.dismiss();
    conn->ExecuteDirect(QStringLiteral("XA ROLLBACK %1").arg(xid));
    EXPECT_EQ(save(*clerk, "{X6}", day.constData()), fv(9)) << "the number given back is not given again";
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE nrdokfin = '%1'").arg(fv(2))), QStringLiteral("0"));
}

// A transaction left idle counts as stopped (its held numbers passed over at
// once) only when its connection works in this database: another firm's idle
// session on the same server holds none of these numbers and changes no
// save; a station of this database busy in a statement is at work.
TEST_F(NumberingAttack, OnlyThisDatabasesIdleTransactionsCountAsStopped)
{
    const QString scratch = QStringLiteral("t91idle_%1").arg(::getpid());
    conn->ExecuteDirect(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(scratch));
    auto dropScratch = qScopeGuard([&] { conn->ExecuteDirect(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(scratch)); });
    conn->ExecuteDirect(QStringLiteral("CREATE TABLE %1.t (n INT PRIMARY KEY) ENGINE = InnoDB").arg(scratch));
    // Waits for the server's own view of a connection: idle past the two
    // seconds after which a holder counts as stopped, or busy in a statement.
    const auto waitFor = [this](TSQLConnection &c, const char *state) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1 AND %2")
                                .arg(c.ConnectionId())
                                .arg(QLatin1String(state));
        for (int i = 0; i < 300 && probe(sql) != QStringLiteral("1"); ++i)
            QThread::msleep(100);
        EXPECT_EQ(probe(sql), QStringLiteral("1")) << state;
    };
    constexpr const char *Idle = "COMMAND = 'Sleep' AND TIME >= 2";
    auto elsewhere = other();
    elsewhere->ExecuteDirect(QStringLiteral("USE %1").arg(scratch));
    elsewhere->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    elsewhere->ExecuteDirect(QStringLiteral("INSERT INTO t VALUES (1)"));
    waitFor(*elsewhere, Idle);
    // A station of this database with a row written, busy in a statement
    // (held at a named lock this test holds): a holder still at work.
    const QString gate = QStringLiteral("'t91gate_%1'").arg(::getpid());
    conn->ExecuteQuery(QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(gate));
    auto station = other();
    station->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    station->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                          "('{IDLE}', 1, 1, '2026-06-01', '')"));
    std::thread busy([&] { station->ExecuteQuery(QStringLiteral("SELECT GET_LOCK(%1, 300)").arg(gate)); });
    auto release = qScopeGuard([&] {
        conn->ExecuteQuery(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(gate));
        busy.join();
    });
    waitFor(*station, "COMMAND = 'Query' AND STATE = 'User lock'");
    // Other suites' detached XA branches on a shared server count (a branch
    // names no database), for as long as those suites keep them: the answer
    // is read beside whether such a branch stands, and a 1 with none standing
    // means one of the two transactions here was counted.
    const QString stuck = QStringLiteral(
        "SELECT CONCAT(_numdok_stuck(), EXISTS (SELECT 1 FROM information_schema.INNODB_TRX t "
        "LEFT JOIN information_schema.PROCESSLIST p ON p.ID = t.trx_mysql_thread_id "
        "WHERE t.trx_mysql_thread_id <> CONNECTION_ID() AND (t.trx_mysql_thread_id = 0 OR p.ID IS NULL)))");
    bool cleared = false;
    int counted = 0;
    for (int i = 0; i < 300 && !cleared && counted < 3; ++i) {
        const QString answer = probe(stuck);
        cleared = answer.startsWith(u'0');
        counted += answer == QStringLiteral("10");
        if (!cleared)
            QThread::msleep(100);
    }
    EXPECT_LT(counted, 3) << "another database's idle transaction or a busy holder counted as stopped";
    // The station's statement ends and its transaction sits idle.
    release.dismiss();
    conn->ExecuteQuery(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(gate));
    busy.join();
    waitFor(*station, Idle);
    EXPECT_EQ(probe(stuck).left(1), QStringLiteral("1")) << "this database's idle transaction";
    station->ExecuteDirect(QStringLiteral("ROLLBACK"));
    elsewhere->ExecuteDirect(QStringLiteral("ROLLBACK"));
}

// A numbered invoice attacked through a plain clerk's session account and
// through the statements account: no deletion but the register's to the
// bin, no number changed, none carried in by an insert, none taken ahead;
// each refused with its message, and the documents, the positions, the
// stock, the numbers taken and the log as they were. The saves go on after
// it with the series' next number.
TEST_F(NumberingAttack, ANumberedDocumentKeepsItsNumberAndLeavesOnlyByTheBin)
{
    auto clerk = session("{NUM-2}");
    ASSERT_EQ(save(*clerk, "{B0}"), QStringLiteral("FV 1/2026"));
    ASSERT_EQ(save(*clerk, "{B1}"), QStringLiteral("FV 2/2026"));
    conn->ExecuteDirect(QStringLiteral("UPDATE opng SET deleted = 1 WHERE GUID = '{B0}'"));
    // A header stored without its number yet, and the invoice's position and stock.
    clerk->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                        "('{E}', 1, 1, '2026-06-01', '')"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol) VALUES ('{TA}', 'TA')"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUIDNg, idnOperfin, IdnTowr, ilosc, zmagazynu) SELECT GUID, "
                                       "idn, '{TA}', 2, 1 FROM opng WHERE GUID = '{B1}'"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{TA}', 1, 8)"));
    const QString idnE = probe(QStringLiteral("SELECT idn FROM opng WHERE GUID = '{E}'"));
    const QString idnB1 = probe(QStringLiteral("SELECT idn FROM opng WHERE GUID = '{B1}'"));
    auto statements = OpenUserStatementsConnection(clerk.get());
    const auto state = [this] {
        return probe(QStringLiteral(
            "SELECT CONCAT_WS(' | ', (SELECT GROUP_CONCAT(CONCAT(GUID, '=', nrdokfin, '/', rodzaj, '/', deleted) ORDER BY "
            "GUID) FROM opng), (SELECT GROUP_CONCAT(CONCAT(GUIDNg, ':', ilosc)) FROM oppo), (SELECT GROUP_CONCAT(ilosc) "
            "FROM TowrPo), (SELECT GROUP_CONCAT(Nr ORDER BY Nr) FROM numdok_taken), (SELECT COUNT(*) FROM log))"));
    };
    const QString before = state();
    constexpr const char *NoDelete = "Dokumentu nie usuwa się poleceniem DELETE";
    constexpr const char *Kept = "Raz nadanego numeru dokumentu nie można zmienić.";
    constexpr const char *ServersOwn = "Numer dokumentu nadaje serwer przy zapisie";
    const struct {
        const char *name;
        QString sql;
        const char *refused;
    } cases[] = {
        {"deleted by DELETE", QStringLiteral("DELETE FROM opng WHERE GUID = '{B1}'"), NoDelete},
        {"every document deleted", QStringLiteral("DELETE FROM opng"), NoDelete},
        {"taken out of the bin", QStringLiteral("DELETE FROM opng WHERE GUID = '{B0}'"), NoDelete},
        {"renamed", QStringLiteral("UPDATE opng SET nrdokfin = '777777/2026' WHERE GUID = '{B1}'"), Kept},
        {"its number cleared", QStringLiteral("UPDATE opng SET nrdokfin = '' WHERE GUID = '{B1}'"), Kept},
        {"renamed in small letters", QStringLiteral("UPDATE opng SET nrdokfin = 'fv 2/2026 ' WHERE GUID = '{B1}'"), Kept},
        {"renamed in the bin", QStringLiteral("UPDATE opng SET nrdokfin = 'FV 9/2026' WHERE GUID = '{B0}'"), Kept},
        {"made a purchase", QStringLiteral("UPDATE opng SET rodzaj = 5 WHERE GUID = '{B1}'"), Kept},
        {"every number changed", QStringLiteral("UPDATE opng SET nrdokfin = CONCAT(nrdokfin, 'x')"), Kept},
        {"the next number taken ahead", QStringLiteral("UPDATE opng SET nrdokfin = 'FV 3/2026' WHERE GUID = '{E}'"),
         ServersOwn},
        {"taken ahead by an insert's update",
         QStringLiteral("INSERT INTO opng (idn) VALUES (%1) ON DUPLICATE KEY UPDATE nrdokfin = 'FV 3/2026'").arg(idnE),
         ServersOwn},
        {"a new document with the next number",
         QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES ('{N}', 1, 1, "
                        "'2026-06-01', 'FV 3/2026')"),
         ServersOwn},
        {"a new document with the bin's number",
         QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES ('{N}', 1, 1, "
                        "'2026-06-01', 'FV 1/2026')"),
         ServersOwn},
        {"replaced with its own number",
         QStringLiteral("REPLACE INTO opng (idn, GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES (%1, '{B1}', 1, 1, "
                        "'2026-06-01', 'FV 2/2026')")
             .arg(idnB1),
         ServersOwn},
        {"the series written", QStringLiteral("INSERT INTO numdok_taken VALUES ('numdok', 1, 1, 2026, 3)"), "denied"},
    };
    for (const auto &c : cases) {
        for (TSQLConnection *who : {clerk.get(), statements.get()}) {
            SCOPED_TRACE(std::string(c.name) + (who == clerk.get() ? " (clerk)" : " (statements)"));
            QString refused;
            try {
                who->ExecuteDirect(c.sql);
            } catch (const std::exception &e) {
                refused = QString::fromUtf8(e.what());
            }
            if (who == clerk.get())
                EXPECT_TRUE(refused.contains(QString::fromUtf8(c.refused))) << refused.toStdString();
            else
                EXPECT_FALSE(refused.isEmpty());
            EXPECT_EQ(state(), before);
        }
    }
    // The program's road: the stored header gets the series' next number,
    // and so does the next save; nothing was taken by the refused writes.
    EXPECT_EQ(VarToStr(clerk->ExecuteQuery(QStringLiteral("CALL opng_numbers_draw('{E}', 1, 'nrdokfin', 'numdok', 1, 1, "
                                                          "'', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"))
                           ->Value(0, 1)),
              QStringLiteral("FV 3/2026"));
    EXPECT_EQ(save(*clerk, "{B2}"), QStringLiteral("FV 4/2026"));
    // A copy's "*" mark is not a number: it comes in and may be cleared
    // for the server's number.
    clerk->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                        "('{C}', 1, 1, '2026-06-01', '*FV 2/2026')"));
    clerk->ExecuteDirect(QStringLiteral("UPDATE opng SET nrdokfin = '' WHERE GUID = '{C}'"));
    EXPECT_THROW(clerk->ExecuteDirect(QStringLiteral("UPDATE opng SET nrdokfin = 'FV 5/2026' WHERE GUID = '{C}'")),
                 std::exception);
}

// The number is the server's, made of the kind's mask and the document's
// own values, whatever text the station sends with the draw: a constant,
// another year's number, two counters, markup, a line break, 200 signs.
TEST_F(NumberingAttack, TheNumberIsMadeOfTheKindsMaskWhateverTheStationSends)
{
    mask(1, QStringLiteral("[Sprzedaż]FV %NNN/%WW/%YYYY/%A/%U"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko) VALUES ('{NUM-2}', 'Nowak') "
                                       "ON DUPLICATE KEY UPDATE Nazwisko = 'Nowak'"));
    auto clerk = session("{NUM-2}");
    const QString sent[] = {QStringLiteral("STALY"),       QStringLiteral("85/2025"), QStringLiteral("%N%N"),
                            QStringLiteral("<b>%N</b>"),   QStringLiteral("A\r\n%N"), QString(200, u'x'),
                            QStringLiteral("%%N'; --"), QString()};
    int n = 0;
    for (const QString &text : sent) {
        for (const bool together : {true, false}) {
            SCOPED_TRACE(text.toStdString() + (together ? " (numbers' draw)" : " (one number's draw)"));
            const QString guid = QStringLiteral("{T%1}").arg(++n);
            clerk->ExecuteDirect(QStringLiteral("START TRANSACTION"));
            clerk->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                                "('%1', 1, 3, '2026-03-15', '')")
                                     .arg(guid));
            const QString call = together ? QStringLiteral("CALL opng_numbers_draw('%1', 0, 'nrdokfin', 'numdok', 1, 3, %2, "
                                                           "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)")
                                          : QStringLiteral("CALL opng_number_draw('%1', 'nrdokfin', 'numdok', 1, 3, %2)");
            const QString number =
                VarToStr(clerk->ExecuteQuery(call.arg(guid, clerk->QuotedString(text)))->Value(0, 1));
            clerk->ExecuteDirect(QStringLiteral("COMMIT"));
            const QString expected = QStringLiteral("FV %1/03/2026/M3/Nowak").arg(n, 3, 10, QLatin1Char('0'));
            EXPECT_EQ(number, expected);
            EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '%1'").arg(guid)), expected);
        }
    }
}

// Another session holding whatever it can does not make a save wait: the
// names the numbering's locks once had and any other name (taken by the
// clerk's colleague and by the statements account), the rows the numbering
// reads of the warehouses, counters and persons and another document locked
// by a locking read. An abandoned save holding its series in an open
// transaction is waited for a second a save (a killed station has given its
// series back by then), its number passed over once it counts as stopped.
TEST_F(NumberingAttack, NoLockAnotherSessionHoldsMakesASaveWait)
{
    auto clerk = session("{NUM-2}");
    auto holder = session("{NUM-2}");
    auto statements = OpenUserStatementsConnection(holder.get());
    const QString db = Db().Name();
    for (TSQLConnection *c : {holder.get(), statements.get()}) {
        for (const char *series : {"numdok.1.1.2026", "numwewn.1.1.2026", "numdok.10.1.2026", "numdok.1.1.2027"})
            c->ExecuteQuery(QStringLiteral("SELECT GET_LOCK(CONCAT('numdok.', MD5('%1.%2')), 0)").arg(db, QLatin1String(series)));
        c->ExecuteQuery(QStringLiteral("SELECT GET_LOCK('%1.opng', 0)").arg(db));
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT IS_USED_LOCK(CONCAT('numdok.', MD5('%1.numdok.1.1.2026'))) = %2")
                        .arg(db)
                        .arg(holder->ConnectionId())),
              QStringLiteral("1"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                       "('{OTHER}', 1, 1, '2026-05-01', '')"));
    holder->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    const QString other = probe(QStringLiteral("SELECT idn FROM opng WHERE GUID = '{OTHER}'"));
    for (const QString &sql : {QStringLiteral("SELECT * FROM Magazyny FOR UPDATE"), QStringLiteral("SELECT * FROM numdok FOR UPDATE"),
                               QStringLiteral("SELECT * FROM numwewn FOR UPDATE"), QStringLiteral("SELECT * FROM osoby FOR UPDATE"),
                               QStringLiteral("SELECT * FROM opng WHERE idn = %1 FOR UPDATE").arg(other)}) {
        try {
            holder->ExecuteQuery(sql);
        } catch (const std::exception &) {
            // A table the role may only read.
        }
    }
    clerk->ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 30"));
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= 10; ++i)
        ASSERT_EQ(save(*clerk, QStringLiteral("{L%1}").arg(i).toLatin1().constData()), QStringLiteral("FV %1/2026").arg(i));
    EXPECT_LT(t.elapsed(), 5000) << "ten saves while another session holds what it can";
    holder->ExecuteDirect(QStringLiteral("ROLLBACK"));

    // An abandoned save: its header and number in a transaction left open.
    holder->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    holder->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, datawystaw, nrdokfin) VALUES "
                                         "('{AB}', 1, 1, '2026-06-01', '')"));
    holder->ExecuteQuery(QStringLiteral("CALL opng_numbers_draw('{AB}', 0, 'nrdokfin', 'numdok', 1, 1, '', NULL, NULL, "
                                        "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    t.restart();
    EXPECT_EQ(save(*clerk, "{L11}"), QStringLiteral("FV 12/2026"));
    EXPECT_LT(t.elapsed(), 6000) << "the first save waits only until the holder counts as stopped";
    for (int i = 12; i <= 16; ++i) {
        t.restart();
        ASSERT_EQ(save(*clerk, QStringLiteral("{L%1}").arg(i).toLatin1().constData()),
                  QStringLiteral("FV %1/2026").arg(i + 1));
        EXPECT_LT(t.elapsed(), 2500) << "a second's wait before the holder is judged, never the lock wait";
    }
    holder->ExecuteDirect(QStringLiteral("ROLLBACK"));
}

// One mask, one document: the classic save's draw and the edit copy's make
// the same number of it, every text of the mask in place.
TEST_F(NumberingAttack, BothSaveRoadsMakeOneNumberOfAMask)
{
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko) VALUES ('{NUM-2}', 'Nowak') "
                                       "ON DUPLICATE KEY UPDATE Nazwisko = 'Nowak'"));
    LogProgramSession(QStringLiteral("{NUM-2}"), QStringLiteral("num"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{KR}', 'KR', 'Odbiorca')"));
    // The clerk edits his own documents (the copy's fields).
    conn->ExecuteDirect(QStringLiteral("UPDATE %1.uprawnienia SET poziom = 3 WHERE osobaGUID = '{NUM-2}' AND miejsce = "
                                       "'opng|rodzaj|ST'")
                            .arg(auth));
    auto clerk = session("{NUM-2}");
    const char *masks[] = {"FV %NNN/%A/%F/%GG/%MM/%WW/%YY/%O/%U", "[Faktury]%N-%DDD%%-%YYYY", "%N", "K %N/%M %Q %",
                           "%U %O %A %F %NNNNNNNN"};
    int n = 0;
    for (const char *m : masks) {
        SCOPED_TRACE(m);
        mask(1, QString::fromUtf8(m));
        const QString guid = QStringLiteral("{R%1}").arg(++n);
        const QString copyGuid = QStringLiteral("{E%1}").arg(n);
        conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, zmagazynu, domagazynu, datawystaw, "
                                           "RodzajDowodu, nrdokfin) VALUES ('%1', 1, 3, 4, '2026-03-15', 'FA', '')")
                                .arg(guid));
        // The same document as the clerk's edit copy of a new sale.
        clerk->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(copyGuid));
        clerk->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '{KR}', -1, 3, 0, -1, '', '', '', "
                                            "0, '', '', '')")
                                 .arg(copyGuid));
        clerk->ExecuteDirect(QStringLiteral("UPDATE opng_e SET zmagazynu = 3, domagazynu = 4, datawystaw = '2026-03-15', "
                                            "RodzajDowodu = 'FA' WHERE GUID = '%1'")
                                 .arg(copyGuid));
        conn->ExecuteDirect(QStringLiteral("START TRANSACTION"));
        conn->ExecuteDirect(QStringLiteral("CALL _numdok_copy_number('%1', 'nrdokfin', 'numdok', 1, 3, %2, 3, @nr, @text)")
                                .arg(copyGuid, conn->QuotedString(QString::fromUtf8(m))));
        const QString copy = VarToStr(conn->ExecuteQuery(QStringLiteral("SELECT @text"))->Value(0, 0));
        conn->ExecuteDirect(QStringLiteral("ROLLBACK"));
        const QString classic =
            VarToStr(clerk->ExecuteQuery(QStringLiteral("CALL opng_numbers_draw('%1', 1, 'nrdokfin', 'numdok', 1, 3, '', "
                                                        "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)")
                                             .arg(guid))
                         ->Value(0, 1));
        EXPECT_EQ(copy, classic);
        EXPECT_FALSE(classic.isEmpty());
    }
    EXPECT_EQ(probe(QStringLiteral("SELECT nrdokfin FROM opng WHERE GUID = '{R1}'")),
              QStringLiteral("FV 001/M3/M4/04/03/03/26/FA/Nowak"));
}

}   // namespace
