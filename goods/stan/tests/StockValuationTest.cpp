// The warehouse value of stock movements on the real server: each document
// saved as the saves write it (the stock rows' quantities first, then the
// positions, then the server's after-save routine) gets its issues valued
// at the stock row's average price and its receipts at their value, and the
// stock rows' value stays the receipts' warehouse value less the issues'.

#include "support/WorkFixture.h"

#include "db/SqlConnection.h"

#include <QRandomGenerator>
#include <QSet>

namespace {

struct Line {
    const char *goods;
    double quantity;
    int from, to;        // warehouses: issue side, receipt side (0: none)
    double net = 0;      // the position's net value in PLN
    const char *corrects = "";
    int service = 0;
};

class StockValuation : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"oppo", "opng", "oppo_mag", "oppo_wycena", "TowrPo"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("DELETE FROM TowrNg WHERE GUID IN ('{A}', '{B}')");
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa, cenazkpnet, cenaewid) VALUES ('{A}', 'A', 'A', 2.5, 2), "
             "('{B}', 'B', 'B', 0, 7)");
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }

    // Saves the document's lines (replacing what it held) as a save does:
    // the stock moved by the difference, the positions written, then the
    // after-save routine.
    void save(const QString &doc, const std::vector<Line> &lines, int draft = 0, int deleted = 0)
    {
        if (probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(doc)) == QStringLiteral("0"))
            exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj) VALUES ('%1', 1)").arg(doc));
        exec(QStringLiteral("UPDATE opng SET tymczasowa = %2, deleted = %3 WHERE GUID = '%1'")
                 .arg(doc)
                 .arg(draft)
                 .arg(deleted));
        // What the document held is taken back from the stock, the new lines put in.
        exec(QStringLiteral("UPDATE TowrPo s JOIN (SELECT IdnTowr, w, SUM(q) AS q FROM (SELECT IdnTowr, zmagazynu AS w, "
                            "ABS(ilosc) AS q FROM oppo WHERE GUIDNg = '%1' AND zmagazynu > 0 AND usluga = 0 AND "
                            "tymczasowa = 0 AND deleted = 0 UNION ALL SELECT IdnTowr, domagazynu, -ABS(ilosc) FROM oppo "
                            "WHERE GUIDNg = '%1' AND domagazynu > 0 AND usluga = 0 AND tymczasowa = 0 AND deleted = 0) m "
                            "GROUP BY IdnTowr, w) d ON d.IdnTowr = s.IdnTowr AND d.w = s.Magazyn SET s.ilosc = s.ilosc + d.q")
                 .arg(doc));
        exec(QStringLiteral("DELETE FROM oppo WHERE GUIDNg = '%1'").arg(doc));
        int lp = 0;
        for (const Line &l : lines) {
            ++lp;
            const QString guid = QStringLiteral("%1-%2").arg(doc).arg(lp);
            exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, zmagazynu, domagazynu, wartnet, "
                                "GUIDKorPO, usluga, tymczasowa, deleted) VALUES ('%1', '%2', %3, '%4', %5, %6, %7, %8, "
                                "'%9', %10, %11, %12)")
                     .arg(guid, doc)
                     .arg(lp)
                     .arg(QString::fromLatin1(l.goods))
                     .arg(l.quantity)
                     .arg(l.from)
                     .arg(l.to)
                     .arg(l.net)
                     .arg(QString::fromLatin1(l.corrects))
                     .arg(l.service)
                     .arg(draft)
                     .arg(deleted));
            if (l.service || draft || deleted)
                continue;
            for (const auto &[w, q] : {std::pair{l.from, -l.quantity}, std::pair{l.to, l.quantity}})
                if (w > 0)
                    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', %2, %3) ON "
                                        "DUPLICATE KEY UPDATE ilosc = ilosc + %3")
                             .arg(QString::fromLatin1(l.goods))
                             .arg(w)
                             .arg(q));
        }
        exec(QStringLiteral("CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', '%1', '', '', '')").arg(doc));
    }
    // Each stock row as "goods/warehouse=quantity:value".
    QString stock()
    {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(IdnTowr, '/', Magazyn, '=', CAST(ilosc AS DECIMAL(19, 2)), "
                                    "':', CAST(wartosc AS DECIMAL(19, 2))) ORDER BY IdnTowr, Magazyn) FROM TowrPo"));
    }
    // Each position of the document as "price:value".
    QString valued(const QString &doc)
    {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ROUND(cenamag, 4), ':', ROUND(wartmag, 2)) ORDER BY lp) "
                                    "FROM oppo WHERE GUIDNg = '%1'")
                         .arg(doc));
    }
    // Stock rows whose value is not their receipts' warehouse value less
    // their issues'.
    QString disagreeing()
    {
        return probe(QStringLiteral(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT(s.IdnTowr, '/', s.Magazyn, ' ', s.wartosc, '<>', IFNULL(m.v, 0))), '') "
            "FROM TowrPo s LEFT JOIN (SELECT IdnTowr, w, SUM(v) AS v FROM (SELECT IdnTowr, domagazynu AS w, wartmag AS v "
            "FROM oppo WHERE domagazynu > 0 UNION ALL SELECT IdnTowr, zmagazynu, -wartmag FROM oppo WHERE zmagazynu > 0) "
            "x GROUP BY IdnTowr, w) m ON m.IdnTowr = s.IdnTowr AND m.w = s.Magazyn WHERE ABS(s.wartosc - IFNULL(m.v, "
            "0)) >= 0.005"));
    }
};

}   // namespace

// A firm's month: two purchases, a sale at the average price, a transfer,
// the sale of all that is left, a correction bringing goods back, a sale
// changed and saved again, a draft and a service, a deleted document, and
// an issue from a warehouse without valued stock.
TEST_F(StockValuation, IssuesTakeTheAveragePriceAndReceiptsTheirValue)
{
    save("{Z1}", {{"{A}", 10, 0, 1, 30}});
    save("{Z2}", {{"{A}", 10, 0, 1, 50}});
    EXPECT_EQ(valued("{Z2}"), "5.0000:50.00");
    EXPECT_EQ(stock(), "{A}/1=20.00:80.00");

    save("{S1}", {{"{A}", 5, 1, 0}, {"{A}", 1, 1, 0, 0, "", 1}});
    EXPECT_EQ(valued("{S1}"), "4.0000:20.00,0.0000:0.00") << "a service moves no value";
    save("{M1}", {{"{A}", 5, 1, 2}});
    EXPECT_EQ(valued("{M1}"), "4.0000:20.00");
    EXPECT_EQ(stock(), "{A}/1=10.00:40.00,{A}/2=5.00:20.00");

    // Nothing is lost to rounding: the issue of all that is left takes all its value.
    save("{Z3}", {{"{A}", 3, 0, 1, 10}});
    save("{S2}", {{"{A}", 7, 1, 0}});
    EXPECT_EQ(valued("{S2}"), "3.8457:26.92");
    save("{S3}", {{"{A}", 6, 1, 0}});
    EXPECT_EQ(valued("{S3}"), "3.8467:23.08");
    EXPECT_EQ(stock(), "{A}/1=0.00:0.00,{A}/2=5.00:20.00");

    // Goods brought back by a correction return at the corrected price.
    save("{K1}", {{"{A}", 2, 0, 1, 0, "{S2}-1"}});
    EXPECT_EQ(valued("{K1}"), "3.8450:7.69");

    // Saved again with another quantity, a sale takes its first part back.
    save("{S4}", {{"{A}", 4, 2, 0}});
    save("{S4}", {{"{A}", 1, 2, 0}});
    EXPECT_EQ(valued("{S4}"), "4.0000:4.00");
    EXPECT_EQ(stock(), "{A}/1=2.00:7.69,{A}/2=4.00:16.00");

    // A draft moves nothing; a deleted sale gives its value back.
    save("{D1}", {{"{A}", 1, 2, 0}}, 1);
    EXPECT_EQ(valued("{D1}"), "0.0000:0.00");
    save("{S4}", {{"{A}", 1, 2, 0}}, 0, 1);
    EXPECT_EQ(stock(), "{A}/1=2.00:7.69,{A}/2=5.00:20.00");

    // Without valued stock: the last purchase price, else the evidence price.
    save("{S5}", {{"{A}", 1, 3, 0}, {"{B}", 2, 3, 0}});
    EXPECT_EQ(valued("{S5}"), "2.5000:2.50,7.0000:14.00");
    EXPECT_EQ(disagreeing(), QString());
}

// Generated documents saved, saved again and deleted in any order: every
// stock row's value stays what its receipts brought less what its issues
// took, and no issue is valued below zero.
TEST_F(StockValuation, GeneratedDocumentsKeepTheStockValueTheReceiptsLessTheIssues)
{
    QRandomGenerator random(143);
    const char *goods[] = {"{A}", "{B}"};
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const QString doc = QStringLiteral("{G%1}").arg(random.bounded(12));
        std::vector<Line> lines;
        const int count = 1 + random.bounded(3);
        for (int i = 0; i < count; ++i) {
            const int kind = random.bounded(3);
            const double q = 1 + random.bounded(9);
            const int w = 1 + random.bounded(2);
            lines.push_back(kind == 0   ? Line{goods[random.bounded(2)], q, 0, w, q * (1 + random.bounded(700) / 100.0)}
                            : kind == 1 ? Line{goods[random.bounded(2)], q, w, 0}
                                        : Line{goods[random.bounded(2)], q, w, 3 - w});
        }
        save(doc, lines, 0, random.bounded(8) == 0 ? 1 : 0);
        ASSERT_EQ(disagreeing(), QString());
    }
    EXPECT_EQ(probe("SELECT COUNT(*) FROM oppo WHERE wartmag < 0"), "0");
    EXPECT_NE(probe("SELECT COUNT(*) FROM oppo WHERE wartmag > 0"), "0");
}

// Generated documents valued twice on the same rows, each time rolled back:
// position by position, and by the server's own choice of road (the whole
// document at once where no position depends on another, a walk of each
// stock row that several positions move). Every row of
// every table the valuation writes is the same, decimal for decimal:
// stock rows with and without valued stock (none, zero, below zero, part
// of a receipt left), receipts with and without a value, issues of all
// that is left and of more, transfers, corrections of priced and unpriced
// positions of another document and of this one, zero and fractional
// quantities, services, drafts and deleted positions, one goods twice, a
// stock row moved by two positions, a position key given twice, goods
// without a card, documents saved again.
TEST_F(StockValuation, TheWholeDocumentRoadValuesAsThePositionByPosition)
{
    QRandomGenerator random(116);
    const QStringList goods = {QStringLiteral("{A}"), QStringLiteral("{B}"), QStringLiteral("{C}"),
                               QStringLiteral("{D}"), QStringLiteral("{E}"), QStringLiteral("{F}"),
                               QStringLiteral("{X}")};   // {X} has no card
    exec("DELETE FROM TowrNg WHERE GUID IN ('{C}', '{D}', '{E}', '{F}')");
    exec("INSERT INTO TowrNg (GUID, symbol, nazwa, cenazkpnet, cenaewid) VALUES ('{C}', 'C', 'C', 0.333333333333, 0), "
         "('{D}', 'D', 'D', 0, 0), ('{E}', 'E', 'E', 12.3456789, 1), ('{F}', 'F', 'F', 0, 0.00005)");
    // Positions of another document a correction may take its price from.
    exec("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, domagazynu, cenamag) VALUES ('{P}-1', '{P}', 1, '{A}', 3, "
         "1, 3.8457), ('{P}-2', '{P}', 2, '{B}', 1, 1, 0)");
    conn->ExecuteDirect(QStringLiteral("SET SESSION group_concat_max_len = 4000000"));
    const auto read = [&](const char *sql) { return conn->ExecuteQuery(QString::fromUtf8(sql))->Value(0, 0).ToString(); };
    // What the valuation writes: every position's price and value, every
    // row of oppo_wycena in the order written, every stock row.
    const auto state = [&] {
        return read("SELECT CONCAT_WS(' / ', (SELECT GROUP_CONCAT(CONCAT_WS(':', GUID, cenamag, wartmag) ORDER BY idn) "
                    "FROM oppo), (SELECT GROUP_CONCAT(CONCAT_WS(':', GUIDNg, GUID, idntowr, magazyn, ilosc, wartosc) "
                    "ORDER BY idn) FROM oppo_wycena), (SELECT GROUP_CONCAT(CONCAT_WS(':', IdnTowr, Magazyn, ilosc, "
                    "wartosc) ORDER BY IdnTowr, Magazyn) FROM TowrPo))");
    };
    const double quantities[] = {0, 0.0001, 0.3333, 1, 1.0005, 2.5, 3, 7, 10};
    const double amounts[] = {0, 0.01, 0.005, 1.23456789, 10, 33.3333333, 100.125};
    int independent = 0, dependent = 0;
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        const QString doc = QStringLiteral("{D%1}").arg(random.bounded(3));
        // The stock rows as other documents left them.
        exec("DELETE FROM TowrPo");
        for (const QString &g : goods)
            for (int w = 1; w <= 2; ++w)
                if (random.bounded(5) != 0)
                    exec(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, wartosc) VALUES ('%1', %2, %3, %4)")
                             .arg(g)
                             .arg(w)
                             .arg(quantities[random.bounded(9)] * (random.bounded(6) == 0 ? -1 : 1))
                             .arg(amounts[random.bounded(7)], 0, 'g', 12));
        exec(QStringLiteral("DELETE FROM oppo WHERE GUIDNg = '%1'").arg(doc));
        // Half the documents move each stock row once.
        const bool distinct = random.bounded(2) == 0;
        QSet<QString> sides;
        bool moved_twice = false, own = false, key_twice = false;
        const int count = 1 + random.bounded(6);
        for (int lp = 1; lp <= count; ++lp) {
            QString g = goods[random.bounded(goods.size())];
            int from = 0, to = 0;
            const int kind = random.bounded(4);
            const int w = 1 + random.bounded(2);
            if (kind == 0)
                from = w;   // an issue
            else if (kind == 2)
                from = w, to = 3 - w;   // a transfer
            else
                to = w;   // a receipt, or a correction bringing goods back
            const auto side = [&](int m) { return g.toUpper() + u'/' + QString::number(m); };
            if (distinct)
                for (int tries = 0; tries < 20 && ((from && sides.contains(side(from))) || (to && sides.contains(side(to))));
                     ++tries)
                    g = goods[random.bounded(goods.size())];
            const int flags = random.bounded(12);   // 0: service, 1: draft, 2: deleted
            QString corrects;
            if (kind == 3)
                corrects = random.bounded(4) == 0 && lp > 1 ? QStringLiteral("%1-%2").arg(doc).arg(random.bounded(lp - 1) + 1)
                           : random.bounded(2)            ? QStringLiteral("{P}-1")
                                                          : QStringLiteral("{P}-2");
            QString key = QStringLiteral("%1-%2").arg(doc).arg(lp);
            if (lp > 1 && random.bounded(15) == 0)
                key = QStringLiteral("%1-%2").arg(doc).arg(lp - 1), key_twice = true;
            const double q = quantities[random.bounded(9)] * (random.bounded(8) == 0 ? -1 : 1);
            exec(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, zmagazynu, domagazynu, wartnet, "
                                "GUIDKorPO, usluga, tymczasowa, deleted) VALUES ('%1', '%2', %3, '%4', %5, %6, %7, %8, "
                                "'%9', %10, %11, %12)")
                     .arg(key, doc)
                     .arg(lp)
                     .arg(g)
                     .arg(q)
                     .arg(from)
                     .arg(to)
                     .arg(random.bounded(3) == 0 ? 0.0 : amounts[random.bounded(7)], 0, 'f', 4)
                     .arg(corrects)
                     .arg(flags == 0)
                     .arg(flags == 1)
                     .arg(flags == 2));
            if (flags <= 2)
                continue;
            for (int m : {from, to})
                if (m > 0) {
                    moved_twice |= sides.contains(side(m));
                    sides.insert(side(m));
                }
            own |= corrects.startsWith(doc);
        }
        (moved_twice || own || key_twice ? dependent : independent) += 1;
        exec("START TRANSACTION");
        exec(QStringLiteral("CALL _oppo_wycena_loop('%1')").arg(doc));
        const QString byPosition = state();
        exec("ROLLBACK");
        exec("START TRANSACTION");
        exec(QStringLiteral("CALL _oppo_wycena('%1')").arg(doc));
        const QString chosen = state();
        // Every other document stays valued, to be valued again later.
        exec(random.bounded(2) ? "COMMIT" : "ROLLBACK");
        ASSERT_EQ(chosen, byPosition);
    }
    EXPECT_GE(independent, 30);
    EXPECT_GE(dependent, 20);
}

// The valuation reads the goods' cards and the corrected positions of other
// documents without locking them: another station changes them while this
// document's save is open.
TEST_F(StockValuation, TheValuationLocksNoGoodsCardNorAnotherDocumentsPosition)
{
    exec("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, domagazynu, cenamag) VALUES ('{P}-1', '{P}', 1, '{B}', 3, "
         "2, 3.8457)");
    exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc, wartosc) VALUES ('{A}', 1, 8, 40), ('{B}', 2, 2, 5)");
    exec("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, ilosc, zmagazynu, domagazynu, GUIDKorPO) VALUES "
         "('{S}-1', '{S}', 1, '{A}', 2, 1, 0, ''), ('{S}-2', '{S}', 2, '{B}', 1, 0, 2, '{P}-1')");
    TSQLConnection other;
    other.SetParams(conn->Params());
    other.Open();
    other.ExecuteDirect(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    exec("START TRANSACTION");
    exec("CALL _oppo_wycena('{S}')");
    for (const char *sql : {"UPDATE TowrNg SET cenazkpnet = 3 WHERE GUID IN ('{A}', '{B}')",
                            "UPDATE oppo SET cenamag = 4 WHERE GUID = '{P}-1'"}) {
        SCOPED_TRACE(sql);
        try {
            other.ExecuteDirect(QString::fromUtf8(sql));
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
    exec("COMMIT");
    EXPECT_EQ(valued("{S}"), "4.0000:8.00,3.8500:3.85");
}
