// The stock valuation the copy's apply runs (_oppo_wycena), where a lookup
// finds nothing: a returned position whose corrected position is not there
// takes the goods' purchase price, and the issue after it the average of
// the stock with that return in it.

#include "EditCopyServerFixture.h"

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

}   // namespace
