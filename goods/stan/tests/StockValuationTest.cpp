// The warehouse value of stock movements on the real server: each document
// saved as the saves write it (the stock rows' quantities first, then the
// positions, then the server's after-save routine) gets its issues valued
// at the stock row's average price and its receipts at their value, and the
// stock rows' value stays the receipts' warehouse value less the issues'.

#include "support/WorkFixture.h"

#include "db/SqlConnection.h"

#include <QRandomGenerator>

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
