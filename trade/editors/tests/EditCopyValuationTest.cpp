// The stock valuation the copy's apply runs (_oppo_wycena), where a lookup
// finds nothing: a returned position whose corrected position is not there
// takes the goods' purchase price, and the issue after it the average of
// the stock with that return in it.

#include "EditCopyServerFixture.h"

#include <random>

namespace {

TEST_F(EditCopyServerSuite, AValuationLookupFindingNothingValuesTheRestOfTheDocument)
{
    auto admin = AdminConnection();
    const QString doc = NewGuid(), goods = NewGuid();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat, cenazkpnet) VALUES ('%1', 'WYC', "
                                        "'Wycena', 15, 4)")
                             .arg(goods));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 10)").arg(goods));
    // A return of goods whose corrected position is not there, then an issue.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, lp, IdnTowr, zmagazynu, domagazynu, ilosc, wartnet, "
                                        "GUIDKorPO) VALUES ('%1', '%2', 1, '%3', 0, 1, 1, 0, '%4'), ('%5', '%2', 2, '%3', 1, "
                                        "0, 2, 0, '')")
                             .arg(NewGuid(), doc, goods, NewGuid(), NewGuid()));
    admin->ExecuteDirect(QStringLiteral("CALL _oppo_wycena('%1')").arg(doc));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(lp, ':', CAST(wartmag AS DECIMAL(19,2))) ORDER BY lp) "
                                           "FROM oppo WHERE GUIDNg = '%1'")
                                .arg(doc)),
              QStringLiteral("1:4.00,2:0.67"));
}

// Generated sales of quantities with four decimals saved through the copy:
// the stock row keeps the positions' fixed point, so it is its opening
// stock less what the stored positions and their movement rows say, to the
// last decimal (2.125 was stored as 2.13, 0.0040 not at all).
TEST_F(EditCopyServerSuite, TheCopysSalesMoveTheStockByTheirFourDecimals)
{
    auto admin = AdminConnection();
    const QString goods = NewGuid(), buyer = NewGuid();
    admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'DZIESIETNY', 'Nabywca')")
                             .arg(buyer));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'SYP', 'Sypki', 15)")
                             .arg(goods));
    admin->ExecuteDirect(QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 100)").arg(goods));
    Station st = LoggedOn(QStringLiteral("{00000000-0000-0000-0000-0000000D0E01}"), QStringLiteral("dec"));
    std::vector<int64_t> sales{21250, 40, 3330}; // ten-thousandths
    std::mt19937 rng(163);
    for (int i = 0; i < 6; ++i)
        sales.push_back(std::uniform_int_distribution<int64_t>(1, 30000)(rng));
    int64_t sold = 0;
    for (const int64_t q : sales) {
        SCOPED_TRACE(q);
        const QString g = NewGuid();
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, '', '', '', "
                                         "0, '', '', '')")
                              .arg(g, buyer));
        st->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
        const QString pos = Value(*st, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', '0', "
                                                      "'', '', '', '')")
                                           .arg(g, goods));
        st->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = %1, cenanet = 1 WHERE GUID = '%2'")
                              .arg(QString::number(double(q) / 1e4, 'f', 4), pos));
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('PO.AfterPost', '%1', '', '')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Apply', '%1', '', '1')").arg(g));
        st->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '1')").arg(g));
        sold += q;
        EXPECT_EQ(Value(*admin, QStringLiteral("SELECT CONCAT(CAST(t.ilosc AS DECIMAL(19,4)), '/', "
                                               "(SELECT CAST(100 - SUM(o.ilosc) AS DECIMAL(19,4)) FROM oppo o "
                                               "WHERE o.IdnTowr = t.IdnTowr), '/', "
                                               "(SELECT CAST(100 + SUM(m.ilosc) AS DECIMAL(19,4)) FROM oppo_mag m "
                                               "WHERE m.idntowr = t.IdnTowr AND m.magazyn = 1)) "
                                               "FROM TowrPo t WHERE t.IdnTowr = '%1' AND t.Magazyn = 1")
                                    .arg(goods)),
                  QStringLiteral("%1/%1/%1").arg(double(1000000 - sold) / 1e4, 0, 'f', 4));
    }
}

}   // namespace
