// The edit copy's positions priced again from the price lists, and the
// copy's stock check on the document's day, on the real server.

#include "EditCopyServerFixture.h"

namespace {

const QString PricesEwa = QStringLiteral("{00000000-0000-0000-0000-0000000000B1}");
const QString PricesKontrah = QStringLiteral("{00000000-0000-0000-0000-0000000000BC}");
const QString PricesGoods = QStringLiteral("{00000000-0000-0000-0000-0000000000BF}");
const QString PricesOther = QStringLiteral("{00000000-0000-0000-0000-0000000000B0}");

// Catalogue rows are inserted once for the suite and stay between tests, while documents belong to
// the test that made them and are cleared at its end. Both tests rely on the coffee's stock of 5
// in warehouse 1 and on its two class prices.
class EditCopyPrices : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        EditCopyServerSuite::SetUpTestSuite();
        auto admin = AdminConnection();
        // The vat value 15 is a key, not a percentage: the totals expected below work out at 23
        // percent, as 25.00 net gives 30.75 gross. The goods must be in place before a position
        // can name them.
        for (const QString &sql : {
                 QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa, klasacenowa) VALUES ('%1', 'ODB', 'Odbiorca', 1)")
                     .arg(PricesKontrah),
                 QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'KAWA', 'Kawa', 15), "
                                "('%2', 'HERBATA', 'Herbata', 15)")
                     .arg(PricesGoods, PricesOther),
                 // Two sale price classes of the coffee; the tea has none.
                 QStringLiteral("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena) VALUES ('%1', 0, 1, 0, 12.5), "
                                "('%1', 0, 2, 0, 11)")
                     .arg(PricesGoods),
                 QStringLiteral("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('%1', 1, 5)").arg(PricesGoods),
             })
            admin->ExecuteDirect(sql);
    }
    // Each test logs on over a connection of its own, so session variables and check results left
    // by one test cannot reach the next.
    void SetUp() override { ewa = LoggedOn(PricesEwa, QStringLiteral("ewa")); }

    // A new invoice of the counterparty from warehouse 1; answers its GUID.
    QString newInvoice()
    {
        const QString g = NewGuid();
        ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init('INSERT', '%1', '', '', '')").arg(g));
        // Fills the copy that the init call above opened under the same GUID, so the two calls
        // have to keep this order and this connection.
        ewa->ExecuteDirect(QStringLiteral("CALL Opng_E_init_set('', '%1', 1, -1, '', 4, '%2', -1, 1, 0, -1, 'x', '', '', "
                                          "0, '', '', '')")
                               .arg(g, PricesKontrah));
        // Class 1 is what selects the 12.50 price later. The fixed date matters to the stock test,
        // which places a receipt five days after it.
        ewa->ExecuteDirect(QStringLiteral("UPDATE opng_e SET kontrklasacenowa = 1, datasprzed = '2026-06-05', "
                                          "datawplywu = '2026-06-05' WHERE GUID = '%1'")
                               .arg(g));
        return g;
    }
    QString insert(const QString &doc, const QString &goods)
    {
        // A session variable outlives the call that used it. Without this reset the second insert
        // of a test would start from whatever the first one left in it.
        ewa->ExecuteDirect(QStringLiteral("SET @GUID = ''"));
        // The position starts with quantity 1 and price 0. The first cell of the result is the new
        // position's GUID, which the tests use to address the row.
        return Value(*ewa, QStringLiteral("CALL oppo_E_Let_Insert('IdnTowr.E', @GUID, '%1', '%2', '1', '0', '', '', '', '')")
                               .arg(doc, goods));
    }
    QString position(const QString &pos)
    {
        // The joined text keeps its two decimals, as in "12.50", because the fixture trims zeros
        // only from a cell that is a decimal as a whole. CONCAT_WS skips NULL columns, so a NULL
        // shows up as a missing part and not as an empty result.
        return Value(*ewa, QStringLiteral("SELECT CONCAT_WS('|', towrsymb, CAST(cenanet AS DECIMAL(9,2)), idncennik, "
                                          "CAST(wartnet AS DECIMAL(9,2)), CAST(wartbrt AS DECIMAL(9,2))) FROM oppo_e "
                                          "WHERE GUID = '%1'")
                                .arg(pos));
    }
    void reprice(const QString &pos, bool priceListOnly)
    {
        // With an empty first argument the GUID names one position; with 'dla.IdnOper', as used
        // further down, it names a document and its positions are repriced together.
        ewa->ExecuteDirect(QStringLiteral("CALL _pozycje_cenyrabat_oppo_e('', '%1', false, %2, '', '')")
                               .arg(pos, priceListOnly ? QStringLiteral("true") : QStringLiteral("false")));
    }
    QString dayMessage(const QString &doc)
    {
        // Only this call receives the document. The one that fetches the message names none, so it
        // depends on what the check left in the session: same connection, this order.
        ewa->ExecuteDirect(
            QStringLiteral("CALL oper_Delta_Tools('OP.Check.`oppo_e`.`oppo`.Before.Apply', '%1', '', '', '', '', '')").arg(doc));
        // Read as the program reads it (the connection's code page).
        auto r = ewa->ExecuteQuery(QStringLiteral("CALL oper_Delta_Tools('OP.delta.Check.SELECT.Braki.Na.Dzien', '', "
                                                  "'Get.Msg', '', '', '', '')"));
        return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)) : QString();
    }
    Station ewa;
};

// Goods changed: the goods' data and the price of the counterparty's class;
// a price class chosen: that class's price; goods without a price keep theirs.
TEST_F(EditCopyPrices, APositionTakesThePriceListsPrice)
{
    const QString doc = newInvoice();
    const QString pos = insert(doc, PricesGoods);
    // Spoils the price and the symbol on purpose, so the repricing has to restore both. Expected:
    // 2 x 12.50 = 25.00 net, and 25.00 x 1.23 = 30.75 gross.
    ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = 2, cenanet = 1, towrsymb = '' WHERE GUID = '%1'").arg(pos));
    reprice(pos, false);
    EXPECT_EQ(position(pos), QStringLiteral("KAWA|12.50|1|25.00|30.75"));

    // Picks class 2 although the counterparty has class 1: 2 x 11.00 = 22.00 net, 27.06 gross.
    ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET idncennik = 2 WHERE GUID = '%1'").arg(pos));
    reprice(pos, true);
    EXPECT_EQ(position(pos), QStringLiteral("KAWA|11.00|2|22.00|27.06"));
    // The header total has followed the repricing without a separate call. It equals the
    // position's gross because the tea is not on the document yet.
    EXPECT_EQ(Value(*ewa, QStringLiteral("SELECT CAST(brutto AS DECIMAL(9,2)) FROM opng_e WHERE GUID = '%1'").arg(doc)),
              QStringLiteral("27.06"));

    const QString tea = insert(doc, PricesOther);
    // The tea has no price list row, so the 4.00 typed here must survive: 1 x 4.00 net, 4.92
    // gross.
    ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET cenanet = 4 WHERE GUID = '%1'").arg(tea));
    // Runs over the whole document, so the coffee is repriced again too and must not fall back to
    // the counterparty's class 1.
    ewa->ExecuteDirect(QStringLiteral("CALL _pozycje_cenyrabat_oppo_e('dla.IdnOper', '%1', false, false, '', '')").arg(doc));
    EXPECT_EQ(position(tea), QStringLiteral("HERBATA|4.00|0|4.00|4.92"));
    EXPECT_EQ(position(pos), QStringLiteral("KAWA|11.00|2|22.00|27.06")) << "the chosen class stays";
    // Another station cannot reprice this copy.
    Station jan = LoggedOn(QStringLiteral("{00000000-0000-0000-0000-0000000000B2}"), QStringLiteral("jan"));
    // Refused answers an empty text when the step passes, so a text that is not empty means the
    // server raised an error.
    EXPECT_FALSE(Refused([&] {
                     jan->ExecuteDirect(
                         QStringLiteral("CALL _pozycje_cenyrabat_oppo_e('dla.IdnOper', '%1', false, false, '', '')").arg(doc));
                 }).isEmpty());
    ewa->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(doc));
}

// The stock on the copy's day: today's stock less a later receipt is 0, so
// taking 3 on that day is a shortage the check names, though the stock of
// today covers it; a draft, or a day after the receipt, gives no message.
TEST_F(EditCopyPrices, TheStockCheckOnTheDocumentsDay)
{
    auto admin = AdminConnection();
    // On 5 June the stock is today's 5 less these 5, so 0; taking 3 then leaves -3, the figures
    // the message must show.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, IdnTowr, domagazynu, ilosc, datawplywu, rodzaj) "
                                        "VALUES ('{PZ-POZ-1}', '{PZ-1}', '%1', 1, 5, '2026-06-10', 12)")
                             .arg(PricesGoods));
    const QString doc = newInvoice();
    const QString pos = insert(doc, PricesGoods);
    ewa->ExecuteDirect(QStringLiteral("UPDATE oppo_e SET ilosc = 3, zmagazynu = 1, domagazynu = 0 WHERE GUID = '%1'").arg(pos));

    const QString message = dayMessage(doc);
    EXPECT_TRUE(message.contains(QStringLiteral("Istnieją już późniejsze dokumenty"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Towar: 'KAWA'"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Ilość dostępna: '0.00', Ilość: '3.00', Braki: '-3.00'")))
        << message.toStdString();
    // Reads the other shortage list of the same check, so it has to come after dayMessage has run
    // that check in this session.
    EXPECT_EQ(Value(*ewa, QStringLiteral("CALL oper_Delta_Tools('OP.delta.Check.SELECT.Braki', '', '', '', '', '', '')")),
              QString())
        << "today's stock covers it";

    ewa->ExecuteDirect(QStringLiteral("UPDATE opng_e SET tymczasowa = 1 WHERE GUID = '%1'").arg(doc));
    EXPECT_EQ(dayMessage(doc), QString());
    // The draft flag is taken off again, so the silence here can come only from the date. The new
    // date is the receipt's own day, which shows that goods received on the same day count as
    // available.
    ewa->ExecuteDirect(QStringLiteral("UPDATE opng_e SET tymczasowa = 0, datawplywu = '2026-06-10' WHERE GUID = '%1'").arg(doc));
    EXPECT_EQ(dayMessage(doc), QString());
    ewa->ExecuteDirect(QStringLiteral("CALL opng_E_Let('Clear', '%1', '', '')").arg(doc));
    // This row was written straight to the saved positions, so clearing the copy does not remove
    // it; left behind, it would lower the stock of earlier days for later tests.
    admin->ExecuteDirect(QStringLiteral("DELETE FROM oppo WHERE GUID = '{PZ-POZ-1}'"));
}

}   // namespace
