// The stock valuation of documents whose goods repeat, as a logged-on
// station's own account runs it: a stock row moved by several positions is
// walked in the order of lp by one statement for the whole document. Judged
// against the position-by-position road (_oppo_wycena_loop, called by the
// same station on the same rows) over generated documents: sales, issues,
// purchases and transfers both ways, positions in two warehouses, returns
// correcting priced and unpriced positions, services, drafts and deleted
// positions, zero, negative and fractional quantities, stock rows with and
// without valued stock, closed-period documents, documents valued before and
// edited, a key twice and a correction of the document's own position.
// Every field of the positions, the value rows and the stock rows must come
// out the same; a few broken forms of the walk must be caught.

#include "trade/documents/tests/StationDocumentFixture.h"
#include "trade/documents/tests/StoredRows.h"

#include "db/SqlResult.h"

#include <random>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class ValuationOfRepeatedGoods : public StationDocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        logOn("twyc", "Wycena.Powt.1");
        closePeriodsOn("2026-01-31");
        // Goods with a purchase price, a record price only, a price of many
        // decimals and none; a service.
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, usluga, cenazkpnet, cenaewid) VALUES "
             "('{T1}', 'T1', 'Towar 1', 0, 4, 0), ('{T2}', 'T2', 'Towar 2', 0, 0, 3.25), "
             "('{T3}', 'T3', 'Towar 3', 0, 0.333333333333, 0), ('{T4}', 'T4', 'Towar 4', 0, 0, 0), "
             "('{S1}', 'S1', 'Usługa', 1, 0, 0)");
        // Positions of another document a return may correct, priced and not.
        exec("INSERT INTO opng SET GUID = '{P}', rodzaj = 5, domagazynu = 1, datawystaw = '2026-03-01', "
             "datasprzed = '2026-03-01', datawplywu = '2026-03-01'");
        exec("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, domagazynu, wartnet, cenamag, wartmag) VALUES "
             "('{P}-1', '{P}', 1, '{T1}', 3, 1, 11.54, 3.8457, 11.54), ('{P}-2', '{P}', 2, '{T2}', 1, 1, 0, 0, 0)");
    }

    // The stock rows as other documents left them: valued, without value,
    // empty, below zero, or missing.
    void stockRows(std::mt19937 &rnd)
    {
        const double quantities[] = {0, 0.3333, 1, 2.5, 7, 10, 40};
        const double values[] = {0, 0.01, 1.23456789, 10, 33.3333333, 100.125};
        exec("DELETE FROM TowrPo");
        for (const char *g : {"{T1}", "{T2}", "{T3}", "{T4}"})
            for (int w = 1; w <= 2; ++w)
                if (rnd() % 6 != 0)
                    exec(u"INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, wartosc) VALUES ('%1', %2, %3, %4)"_s
                             .arg(QLatin1String(g))
                             .arg(w)
                             .arg(quantities[rnd() % 7] * (rnd() % 7 == 0 ? -1 : 1))
                             .arg(values[rnd() % 6], 0, 'f', 4));
    }

    // A document of up to 14 positions over few goods, so that its stock
    // rows are moved by several positions; each position names its own
    // warehouses (a sale's issue, a receipt, a transfer either way).
    void document(std::mt19937 &rnd, const QString &guid)
    {
        auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
        const QString date = pick(8) == 0 ? u"2026-01-15"_s : u"2026-03-%1"_s.arg(10 + pick(15));
        exec(u"DELETE FROM oppo WHERE GUIDNg = '%1'"_s.arg(guid));
        exec(u"DELETE FROM opng WHERE GUID = '%1'"_s.arg(guid));
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = 1, zmagazynu = 1, datawystaw = '%2', datasprzed = '%2', "
             u"datawplywu = '%2'"_s.arg(guid, date));
        const int goods = 1 + pick(3);   // how many goods the document moves
        const int n = 2 + pick(13);
        struct Sides {
            int from, to;
        };
        // Mostly issues of one warehouse; receipts, transfers and issues of
        // the other mixed in.
        const Sides sides[] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 1}};
        const int kinds = pick(3) == 0 ? 9 : 7;   // a third of them with transfers
        const double quantities[] = {0, 0.0001, 0.5, 1, 1, 1, 2, 3, 7};
        const double amounts[] = {0, 0, 0.01, 0.005, 2.5, 10, 33.3333};
        for (int lp = 1; lp <= n; ++lp) {
            const QString g = pick(12) == 0 ? u"{S1}"_s : u"{T%1}"_s.arg(1 + pick(goods));
            const Sides s = sides[pick(kinds)];
            QString key = u"%1-%2"_s.arg(guid).arg(lp);
            if (lp > 1 && pick(60) == 0)
                key = u"%1-%2"_s.arg(guid).arg(lp - 1);   // a key twice
            QString corrects;
            if (s.from == 0 && pick(3) == 0)
                corrects = lp > 1 && pick(12) == 0 ? u"%1-%2"_s.arg(guid).arg(1 + pick(lp - 1))
                           : pick(2)              ? u"{P}-1"_s
                                                  : u"{P}-2"_s;
            const int flags = pick(14);   // 0: draft, 1: deleted
            const double q = quantities[pick(9)] * (pick(6) == 0 ? -1 : 1);
            exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, usluga, ilosc, wartnet, zmagazynu, domagazynu, "
                 u"GUIDKorPO, tymczasowa, deleted, cenamag, wartmag) VALUES ('%1', '%2', %3, '%4', %5, %6, %7, %8, %9, "
                 u"'%10', %11, %12, %13, %14)"_s.arg(key, guid)
                     .arg(lp)
                     .arg(g)
                     .arg(g == u"{S1}"_s ? 1 : 0)
                     .arg(q)
                     .arg(amounts[pick(7)], 0, 'f', 4)
                     .arg(s.from)
                     .arg(s.to)
                     .arg(corrects)
                     .arg(flags == 0 ? 1 : 0)
                     .arg(flags == 1 ? 1 : 0)
                     .arg(pick(5) == 0 ? 1.5 : 0.0)
                     .arg(pick(5) == 0 ? 4.5 : 0.0));
        }
    }

    // Every row the valuation may touch, as the station's transaction sees
    // them: the value rows in the order written (their keys are drawn anew
    // by each road).
    QStringList stored(const QString &guid)
    {
        const QString g = station->QuotedString(guid);
        return StoredRows(*station, {u"SELECT * FROM oppo WHERE GUIDNg = %1 ORDER BY idn"_s.arg(g),
                                     u"SELECT GUIDNg, GUID, idntowr, magazyn, ilosc, wartosc FROM oppo_wycena "
                                     u"ORDER BY idn"_s,
                                     u"SELECT * FROM TowrPo ORDER BY idn"_s,
                                     u"SELECT * FROM oppo_mag ORDER BY guid, przychod, magazyn"_s});
    }
    quint64 status(const char *name)
    {
        auto r = station->ExecuteQuery(u"SHOW SESSION STATUS LIKE '%1'"_s.arg(QLatin1String(name)));
        return VarToStr(r->Value(0, 1)).toULongLong();
    }
    // Both roads from the same stored state, each in a transaction rolled
    // back (the chosen road's kept where Keep): whether they stored and said
    // the same. Counts the documents the walk valued.
    bool same(const QString &guid, bool keep = false)
    {
        const QString g = station->QuotedString(guid);
        station->ExecuteDirect(u"START TRANSACTION"_s);
        const QString oldRefusal = run(u"CALL _oppo_wycena_loop(%1)"_s.arg(g));
        const QStringList oldRows = stored(guid);
        station->ExecuteDirect(u"ROLLBACK"_s);
        station->ExecuteDirect(u"START TRANSACTION"_s);
        const quint64 inserts = status("Com_insert"), tables = status("Com_create_temporary_table");
        const QString newRefusal = run(u"CALL _oppo_wycena(%1)"_s.arg(g));
        // The walk makes its steps' table and inserts no single row.
        walked += status("Com_insert") == inserts && status("Com_create_temporary_table") > tables;
        const QStringList newRows = stored(guid);
        station->ExecuteDirect(keep && newRefusal.isEmpty() ? u"COMMIT"_s : u"ROLLBACK"_s);
        const bool equal = newRows == oldRows && newRefusal == oldRefusal;
        if (!equal && report) {
            ADD_FAILURE() << guid.toStdString() << ": " << newRefusal.toStdString() << " / " << oldRefusal.toStdString();
            EXPECT_EQ(newRows, oldRows);
        }
        return equal;
    }
    // Generated documents judged; documents valued and kept are edited and
    // judged again. The number of documents where the roads differed.
    int judgeGenerated(unsigned seed, int documents)
    {
        std::mt19937 rnd(seed);
        int differing = 0;
        for (int d = 0; d < documents; ++d) {
            const QString guid = u"{D%1}"_s.arg(d % 9);
            if (d % 9 == 0)
                stockRows(rnd);
            document(rnd, guid);
            const bool keep = rnd() % 2 == 0;
            differing += !same(guid, keep);
            if (keep) {
                // Saved again: quantities and warehouses changed, a
                // position gone, one added.
                exec(u"UPDATE oppo SET ilosc = ilosc * 2 WHERE GUIDNg = '%1' AND lp % 3 = 1"_s.arg(guid));
                exec(u"UPDATE oppo SET zmagazynu = 3 - zmagazynu WHERE GUIDNg = '%1' AND lp % 4 = 2 AND zmagazynu > 0"_s
                         .arg(guid));
                exec(u"DELETE FROM oppo WHERE GUIDNg = '%1' AND lp = 2"_s.arg(guid));
                exec(u"INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, zmagazynu) VALUES ('%1-n', '%1', 0, '{T1}', "
                     u"2, 1)"_s.arg(guid));
                differing += !same(guid);
            }
        }
        return differing;
    }

    int walked = 0;
    bool report = true;
};

}   // namespace

TEST_F(ValuationOfRepeatedGoods, TheWalkStoresWhatThePositionByPositionRoadStored)
{
    EXPECT_EQ(judgeGenerated(1162026, 150), 0);
    EXPECT_GT(walked, 60) << "most generated documents are walked";
    // A station's own session limits and precision: the walk is not cut
    // short, and both roads divide alike.
    station->ExecuteDirect(u"SET SESSION max_recursive_iterations = 1, div_precision_increment = 9, "
                           u"group_concat_max_len = 4"_s);
    const int before = walked;
    EXPECT_EQ(judgeGenerated(20261220, 40), 0);
    EXPECT_GT(walked - before, 10) << "the walk runs whatever the session's limit of iterations";
    // The walk trusts what its caller read: a station cannot call it.
    EXPECT_NE(run(u"CALL _oppo_wycena_chain('[]', '[]', @v)"_s), QString());
}

// A document of 2 400 positions over 400 goods in two warehouses, each
// goods moved by six positions: the walk values it as the position-by-
// position road does.
TEST_F(ValuationOfRepeatedGoods, ALargeDocumentIsWalkedAsThePositionByPositionRoadValuesIt)
{
    exec("INSERT INTO TowrNg (GUID, symbol, nazwa, cenazkpnet) SELECT CONCAT('{G', seq, '}'), CONCAT('G', seq), "
         "CONCAT('Towar ', seq), seq / 7 FROM seq_1_to_400");
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, wartosc) SELECT CONCAT('{G', seq, '}'), 1 + seq % 2, seq % 13, "
         "ROUND(seq * 1.37, 2) FROM seq_1_to_400");
    exec("INSERT INTO opng SET GUID = '{L}', rodzaj = 1, zmagazynu = 1, datawystaw = '2026-03-20', "
         "datasprzed = '2026-03-20', datawplywu = '2026-03-20'");
    exec("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, zmagazynu, domagazynu, wartnet) SELECT CONCAT('{L}-', seq), "
         "'{L}', seq, CONCAT('{G', 1 + seq % 400, '}'), 1 + seq % 3, IF(seq % 5 = 0, 0, 1 + seq % 2), "
         "IF(seq % 5 = 0, 1 + seq % 2, 0), IF(seq % 10 = 0, 7.5, 0) FROM seq_1_to_2400");
    EXPECT_TRUE(same(u"{L}"_s));
    EXPECT_EQ(walked, 1);
}

// Broken forms of the walk, each made in place of the real one for a
// moment: the judge finds every one of them.
TEST_F(ValuationOfRepeatedGoods, BrokenWalksAreCaught)
{
    auto r = conn->ExecuteQuery(u"SHOW CREATE PROCEDURE _oppo_wycena_chain"_s);
    const QString original = VarToStr(r->Value(0, 2));
    ASSERT_TRUE(original.startsWith(u"CREATE "_s));
    const struct {
        const char *what, *from, *to;
    } broken[] = {
        {"walked against the order of lp", "ORDER BY j.lp, j.idn)", "ORDER BY j.lp DESC, j.idn)"},
        {"the issue of all that is left keeps a rest", "E.qty >= w.q", "E.qty > w.q"},
        {"a receipt's own value is not brought into its row", "IFNULL(x.in_value, x.value)),\n", "x.value),\n"},
        {"each position valued from the stock before the document", "x.q + IF(x.z_mag > 0, -x.qty, x.qty),", "x.q,"},
        {"the price not kept at ten decimals", "AS DECIMAL(30,10)), 0), 2)", "AS DECIMAL(30,2)), 0), 2)"},
    };
    report = false;
    for (const auto &b : broken) {
        SCOPED_TRACE(b.what);
        QString text = original;
        ASSERT_TRUE(text.contains(QString::fromLatin1(b.from)));
        text.replace(QString::fromLatin1(b.from), QString::fromLatin1(b.to));
        exec(u"CREATE OR REPLACE "_s + text.mid(7));
        EXPECT_GT(judgeGenerated(1162026, 60), 0);
    }
    exec(u"CREATE OR REPLACE "_s + original.mid(7));
    // The road's choice: a stock row a transfer brings goods into and
    // another position moves is not walked.
    auto c = conn->ExecuteQuery(u"SHOW CREATE PROCEDURE _oppo_wycena"_s);
    const QString chooser = VarToStr(c->Value(0, 2));
    ASSERT_TRUE(chooser.contains(u"AND v_mixed = 0"_s));
    // (Made again, the routine is granted to the program's role again.)
    const QString grant = u"GRANT EXECUTE ON PROCEDURE `%1`._oppo_wycena TO `%1_program`"_s.arg(Db().Name());
    exec(u"CREATE OR REPLACE "_s + QString(chooser).replace(u"AND v_mixed = 0"_s, QString()).mid(7));
    exec(grant);
    EXPECT_GT(judgeGenerated(1162026, 60), 0);
    exec(u"CREATE OR REPLACE "_s + chooser.mid(7));
    exec(grant);
    report = true;
    EXPECT_EQ(judgeGenerated(1162026, 30), 0) << "the real walk is back";
}
