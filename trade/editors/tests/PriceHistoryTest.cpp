// The purchase price history and offers of a goods item: the server's list
// (purchases and offers, an expired offer marked, prices hidden from a user
// without the purchase-price right, hostile arguments), and the dialog's
// supplier list, filter and answer.

#include "EditCopyServerFixture.h"
#include "RecordingWork.h"

#include "trade/editors/windows/E_HistCenZakupOferta.h"

#include "parties/kontrah/KontrahServices.h"

#include <QScopeGuard>

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/SuiteRights.h"

#include "grids/JDBGrid.h"
#include "ui/Button.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

namespace {

// Seeds one goods item with purchases from one supplier, a purchase on a deleted document and an
// offer from a second supplier, then reads them back at two levels. The server's procedure is
// called directly and its rows compared as text; the dialog is driven over the same rows, both
// through its Execute routine and as a plain object. The rows are inserted once for the suite, so
// a test that changed them would change what the later ones see. The two user keys differ in
// rights: the set-up grants the purchase-price right to HistEwa only.
const QString HistEwa = QStringLiteral("{00000000-0000-0000-0000-0000000004E7}");
const QString HistJan = QStringLiteral("{00000000-0000-0000-0000-0000000004A7}");
const QString HistMilk = QStringLiteral("{00000000-0000-0000-0000-0000000004F7}");

// The database rows belong to the whole suite, while the station, the statement runner and the
// installed services are made anew for each test.
class PriceHistory : public EditCopyServerSuite {
protected:
    static void SetUpTestSuite()
    {
        // The base set-up runs first because the grant and the inserts below already use its
        // database and connections.
        EditCopyServerSuite::SetUpTestSuite();
        GrantSuiteRights(ConnectionParams(), Db().Name(), HistEwa, {}, {{QStringLiteral("GlobWidocznoscCenZakupu"), 1}});
        auto admin = AdminConnection();
        admin->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{HS-1}', 'DOST1', "
                                            "'Dostawca pierwszy'), ('{HS-2}', 'DOST2', 'Dostawca drugi')"));
        admin->ExecuteDirect(
            QStringLiteral("INSERT INTO TowrNg (GUID, symbol, nazwa, vat) VALUES ('%1', 'MLEKO', 'Mleko', 15)").arg(HistMilk));
        // {HP-1} and {HP-2} share a supplier, which gives the dialog a supplier with two rows.
        // {HP-3} is marked deleted, so its position at price 9 must not turn up in any list.
        admin->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, kontrGUID, deleted, uwagi) VALUES "
                                            "('{HP-1}', 12, '{HS-1}', 0, 'pierwsza'), ('{HP-2}', 12, '{HS-1}', 0, ''), "
                                            "('{HP-3}', 12, '{HS-2}', 1, 'usunięta')"));
        // {HO-2} is the later purchase and is expected first, so the list runs from the newest
        // purchase to the oldest.
        admin->ExecuteDirect(QStringLiteral(
            "INSERT INTO oppo (GUID, GUIDNg, idntowr, towrnazwa, cenanet, ilosc, datawplywu, tymczasowa) VALUES "
            "('{HO-1}', '{HP-1}', '%1', 'Mleko', 2.5, 10, '2026-11-01', 0), ('{HO-2}', '{HP-2}', '%1', 'Mleko', 2.75, 5, "
            "'2026-12-01', 0), ('{HO-3}', '{HP-3}', '%1', 'Mleko', 9, 1, '2026-12-02', 0)")
                                 .arg(HistMilk));
        // A price of 3 with a 10 per cent discount is expected back as cena 3 and cenanet 2.7 (3 ×
        // 0.9).
        admin->ExecuteDirect(QStringLiteral("INSERT INTO oferty (GUID, idntowr, kontrGUID, cena, rabat, waznoscod, "
                                            "waznoscdo) VALUES ('{HF-1}', '%1', '{HS-2}', 3, 10, '2026-10-01', "
                                            "'2026-10-31')")
                                 .arg(HistMilk));
    }
    void SetUp() override
    {
        // The log-on comes first, since the runner borrows the station's connection through a raw
        // pointer. The runner is installed last, when it can already send statements.
        st = LoggedOn(HistEwa, QStringLiteral("ewa"));
        work = std::make_shared<RecordingWork>();
        work->SetConnectionIfSQL(st.conn.get());
        Services::Install<IConnectSupport>(work);
    }
    void TearDown() override { Services::Install<IConnectSupport>(nullptr); }
    // Turns each row into one string in the order Oferta, symbol, cenanet, cena, NieAktualny,
    // Uwagi, so 1|DOST2|2.7|3|1| is an offer marked as no longer current and without remarks. The
    // key goes through QuotedString, which keeps a quote inside it part of the text.
    QStringList history(TSQLConnection &c, const QString &goods)
    {
        QStringList out;
        for (const auto &r : Rows(c, QStringLiteral("CALL web_offer_tools('Get.Towr.History', '', '', %1, '', '', '')")
                                         .arg(c.QuotedString(goods))))
            out << QStringList{r.value("Oferta"), r.value("symbol"), r.value("cenanet"), r.value("cena"),
                               r.value("NieAktualny"), r.value("Uwagi")}
                       .join(u'|');
        return out;
    }
    FakeServicesScope services;
    Station st;
    std::shared_ptr<RecordingWork> work;
};

TEST_F(PriceHistory, ServerListsPurchasesAndOffers)
{
    EXPECT_EQ(history(*st, HistMilk), (QStringList{u"0|DOST1|2.75|2.75|0|"_qs, u"0|DOST1|2.5|2.5|0|pierwsza"_qs,
                                                   u"1|DOST2|2.7|3|1|"_qs}));
    // Without the purchase-price right the purchases come without prices.
    Station jan = LoggedOn(HistJan, QStringLiteral("jan"));
    // Hidden prices come as 0 and the row itself stays. value(0) yields an empty string for an
    // empty list, so a missing row fails the comparison instead of stopping the run.
    EXPECT_EQ(history(*jan, HistMilk).value(0), u"0|DOST1|0|0|0|"_qs);
    // A hostile goods key is a key; an unknown action is refused.
    EXPECT_TRUE(history(*st, u"x' OR '1'='1"_qs).isEmpty());
    EXPECT_FALSE(Refused([&] { st->ExecuteDirect(QStringLiteral("CALL web_offer_tools('DROP', '', '', '', '', '', '')")); })
                     .isEmpty());
}

// The supplier in two rows is listed once after "Wszyscy"; choosing a
// supplier filters the history, "Wszyscy" shows it all; OK hands back the
// current row's supplier and price, Cancel keeps the caller's.
TEST_F(PriceHistory, DialogListsSuppliersOnceAndAnswers)
{
    // Both start values differ from what OK should hand back, so an answer that was not written
    // would be noticed.
    QString kontr = u"{HS-2}"_qs;
    Currency cena = Currency::FromInt(7);
    // The step is registered before the Execute call, because that call returns only once the
    // dialog has been closed.
    WhenModalShown([](QWidget *w) {
        auto *d = qobject_cast<TEHistCenZakupOferta *>(w);
        ASSERT_NE(d, nullptr);
        QStringList suppliers;
        for (d->cdskontrah->First(); !d->cdskontrah->Eof(); d->cdskontrah->Next())
            suppliers << d->cdskontrah->FieldByName(u"symbol"_qs)->AsString();
        EXPECT_EQ(suppliers, (QStringList{u"  Wszyscy"_qs, u"DOST1"_qs, u"DOST2"_qs}));
        ASSERT_TRUE(d->cdskontrah->Locate(u"symbol"_qs, Variant(u"DOST1"_qs)));
        EXPECT_EQ(d->cdsHistZakupOferta->RecordCount(), 2);
        // Moving to the first row selects "Wszyscy" and lifts the filter: the two purchases of
        // DOST1 and the offer of DOST2 make 3.
        d->cdskontrah->First();
        EXPECT_EQ(d->cdsHistZakupOferta->RecordCount(), 3);
        ASSERT_TRUE(d->cdskontrah->Locate(u"symbol"_qs, Variant(u"DOST1"_qs)));
        // Within DOST1's rows the last one is the older purchase, so OK must answer {HS-1} and
        // 2.5, not the 2.75 of the first row.
        d->cdsHistZakupOferta->Last();
        EXPECT_TRUE(d->LDostawca->text().contains(u"DOST1"_qs));
        d->resize(1000, 640);
        EXPECT_TRUE(SavePicture(w, u"hist_cen_zakup.png"_qs));
        EXPECT_TRUE(SaveLargePicture(w, u"hist_cen_zakup_large.png"_qs));
        d->BtnOK->click();
    });
    ASSERT_TRUE(ExecuteHistCenZakupOferta(HistMilk, kontr, cena));
    EXPECT_EQ(kontr, u"{HS-1}"_qs);
    EXPECT_EQ(cena, Currency::FromDouble(2.5));
    WhenModalShown([](QWidget *w) { qobject_cast<TEHistCenZakupOferta *>(w)->BtnAnuluj->click(); });
    EXPECT_FALSE(ExecuteHistCenZakupOferta(HistMilk, kontr, cena));
    EXPECT_EQ(kontr, u"{HS-1}"_qs);
    // A goods item without history: only "Wszyscy"; OK gives no supplier and 0.
    WhenModalShown([](QWidget *w) {
        auto *d = qobject_cast<TEHistCenZakupOferta *>(w);
        EXPECT_EQ(d->cdskontrah->RecordCount(), 1);
        d->BtnOK->click();
    });
    ASSERT_TRUE(ExecuteHistCenZakupOferta(u"{BRAK}"_qs, kontr, cena));
    EXPECT_TRUE(kontr.isEmpty());
    EXPECT_EQ(cena, Currency());
}

}   // namespace

// "Zmiana oferty" opens the current row's supplier's offers of the goods;
// an OK there reads the history again, a cancel leaves it; a row without a
// supplier opens nothing.
TEST_F(PriceHistory, ChangingAnOfferOpensTheSuppliersOffersOfTheGoods)
{
    // Stands in for the offers window: it notes each request as supplier|goods and answers with
    // whatever the test has set.
    struct TOffers : IKontrahOffersWindow {
        bool ShowOffers(const QString &KontrGUID, const QString &TowarGUID) override
        {
            Asked << KontrGUID + u'|' + TowarGUID;
            return Answer;
        }
        QStringList Asked;
        bool Answer = true;
    };
    auto offers = std::make_shared<TOffers>();
    Services::Install<IKontrahOffersWindow>(offers);
    // The guard takes the stub out even when an ASSERT leaves the test early, so no later test
    // meets it.
    const auto uninstall = qScopeGuard([] { Services::Install<IKontrahOffersWindow>(nullptr); });
    TEHistCenZakupOferta dialog(HistMilk, QString());
    ASSERT_TRUE(dialog.cdskontrah->Locate(u"symbol"_qs, Variant(u"DOST2"_qs)));
    // A new read puts another data set object in place, so the address tells whether one happened.
    // The pointer is only compared, never followed, as its object may be gone by then.
    const TDataSet *before = dialog.cdsHistZakupOferta.get();
    offers->Answer = false;
    dialog.BtnZmianaOferty->click();
    EXPECT_EQ(offers->Asked, QStringList{u"{HS-2}|"_qs + HistMilk});
    EXPECT_EQ(dialog.cdsHistZakupOferta.get(), before) << "a cancel reads nothing";
    offers->Answer = true;
    dialog.BtnZmianaOferty->click();
    EXPECT_EQ(offers->Asked.size(), 2);
    EXPECT_NE(dialog.cdsHistZakupOferta.get(), before) << "the history read again";
    // The supplier list still holds "Wszyscy", DOST1 and DOST2 after the second read, with nothing
    // doubled.
    EXPECT_EQ(dialog.cdskontrah->RecordCount(), 3);
}

