// What the document controller is wired to: the message bus, the request
// source's record-action queries, the price roads, the header's display
// handlers, the old-price fields of a correction and the positions' file.

#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/windows/TradeDocumentsWindows.h"

#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/documents/SubOperPozycje.h"

#include "bases/Places.h"
#include "goods/prices/PriceFlags.h"
#include "shells/RecordActionQuery.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// A request source that answers the queries as told and counts them.
class QueryingSource : public QObject, public IRecordActionQuery {
public:
    // The three queries differ only in the word they record and the flag they return, so a case
    // can refuse at one point while the other two still pass. The object handed in with the query
    // is ignored.
    bool QueryBeforeAction(int EditMode, QObject *) override { return note(u"before", EditMode, Before); }
    bool QueryAfterAction(int EditMode, QObject *) override { return note(u"after", EditMode, After); }
    bool QueryDuringAction(int EditMode, QObject *) override { return note(u"during", EditMode, During); }
    // Every answer starts as a consent; a case has to set only the refusal it is about.
    bool Before = true, After = true, During = true;
    QStringList Asked;

private:
    // Records the question before answering it, as the word and the edit mode: an insert asked
    // during the action leaves "during 3". Because the list keeps the order of the calls,
    // comparing it whole checks the number of questions, their modes and their sequence at once.
    bool note(QStringView what, int mode, bool answer)
    {
        Asked << QStringLiteral("%1 %2").arg(what).arg(mode);
        return answer;
    }
};

// The source's answer has to come back as the result of the creation and also decide whether a row
// is written: true gives one row in opng, false gives none. The same list of questions is expected
// in both cases, since the refusal comes from the answer and not from a missing question.
TEST_F(DocumentController, TheRequestSourceIsAskedDuringTheAction)
{
    struct Case {
        const char *name;
        bool during;
        const char *saved;
    } cases[] = {{"the source lets the document be made", true, "1"}, {"the source refuses it", false, "0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The count further down covers the whole table, so it starts empty in each case; the row
        // made by the first case would otherwise turn the expected 0 of the second into 1.
        exec("DELETE FROM opng");
        QueryingSource source;
        source.During = c.during;
        Document d(conn.get());
        EXPECT_EQ(TINgPoCOM::CreateDocumentFromShell(&d.ctrl, 0, &source, true, true, false, 1, 0, false), c.during);
        EXPECT_EQ(source.Asked, QStringList{QStringLiteral("during 3")}) << "asked once, with the insert's mode";
        EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng")), QString::fromLatin1(c.saved));
    }

    // An edit is asked with mode 2; a source without the interface is not asked.
    exec("INSERT INTO opng (GUID, rodzaj, datawplywu) VALUES ('{E1}', 1, '2026-06-01')");
    QueryingSource source;
    Document d(conn.get());
    // Here the source is set on the controller itself, while the cases above hand it over as an
    // argument of the creation. Both ways have to end in the same query.
    d.ctrl.RequestSource = &source;
    EXPECT_TRUE(d.ctrl.ExecuteAction(18, Variant(QStringLiteral("{E1}")), false));
    EXPECT_EQ(source.Asked, QStringList{QStringLiteral("during 2")});
    QObject plain;
    // A plain QObject can be a request source too. The edit still has to succeed with it, so a
    // source that lacks the query interface counts as one that agrees.
    d.ctrl.RequestSource = &plain;
    EXPECT_TRUE(d.ctrl.ExecuteAction(18, Variant(QStringLiteral("{E1}")), false));
}

// The sales controller over opng and oppo, as the sales data module holds it.
struct SalesDocument : TestDocument<TINgPoCOMSprzed, TShlEOpPo> {
    // With AskKind off the new action takes the kind from NewParams.Rodzaj; there is nobody in the
    // test to choose one.
    explicit SalesDocument(TSQLConnection *c) : TestDocument(c) { ctrl.NewParams.AskKind = false; }
};

// The sales controller puts its questions in the order before, after, during, and a refusal ends
// the chain. Refusing "after" therefore leaves two entries in the list and no "during 3", and the
// action returns false. A query moved to another place in the sequence shows up here as a
// different list.
TEST_F(DocumentController, TheSalesControllerAsksBeforeAndAfterPreparing)
{
    struct Case {
        const char *name;
        bool before, after;
        QStringList asked;
        bool made;
    } cases[] = {
        {"every query passes", true, true, {"before 3", "after 3", "during 3"}, true},
        {"refused before the header is made", false, true, {"before 3"}, false},
        {"refused after the defaults", true, false, {"before 3", "after 3"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SalesDocument d(conn.get());
        QueryingSource source;
        source.Before = c.before;
        source.After = c.after;
        d.ctrl.NewParams.Rodzaj = 10;
        d.ctrl.RequestSource = &source;
        EXPECT_EQ(d.ctrl.ExecuteAction(17, Variant(), true), c.made);
        EXPECT_EQ(source.Asked, c.asked);
        d.ctrl.CancelChanges();
    }
}

TEST_F(DocumentController, TheControllerHearsTheRightsMessageForItsWholeLife)
{
    // The engine reaches the message bus through what the windows install.
    RegisterTradeDocumentsWindows();
    // Taken after the registration and used as a base for differences, so listeners that are
    // already on the bus do not disturb the two comparisons below.
    const int before = Places().Actors().Count();
    {
        // The inner block is what ends the controller's life before the last count. With the
        // document declared outside it, the count would still be one higher at that point.
        Document d(conn.get());
        EXPECT_EQ(Places().Actors().Count(), before + 1);
        auto *sub = dynamic_cast<TSubOper_Pozycje *>(d.ctrl.SubPozycje());
        ASSERT_NE(sub, nullptr);
        // Reads the rights while the user has none of them, which gives the starting values: no
        // editing of the net price and a limit of 5.
        sub->Initialize();
        EXPECT_FALSE(sub->CanEditNetPrice());
        EXPECT_EQ(sub->DiscountRaiseLimit(), 5);
        // Changing the user's levels alone is not enough, because the values were read by
        // Initialize. The broadcast below makes the positions' object read them again, and the
        // limit goes from 5 to 12.
        user->Levels = {{QStringLiteral("edycja_ceny_netto"), 1}, {QStringLiteral("zakres_zmian_rabatu"), 12}};
        Places().Broadcast(nullptr, PlacesUpdateUprawnienia);
        EXPECT_TRUE(sub->CanEditNetPrice()) << "the discount rights are read again";
        EXPECT_EQ(sub->DiscountRaiseLimit(), 12);
    }
    EXPECT_EQ(Places().Actors().Count(), before) << "a destroyed controller leaves the bus";
}

// ---------------------------------------------------------------- the price calculator

class DocumentPrices : public DocumentController {
protected:
    // The two price classes hold different amounts for both goods, 15 and 4.5 in class 1, 13 and 4
    // in class 2, so a result shows which class it was taken from. The list is emptied first so
    // that no other price can match.
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("DELETE FROM cennik");
        exec("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{G1}', 'G1', 'Gwóźdź'), ('{G2}', 'G2', 'Śruba')");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa, klasacenowa) VALUES ('{K1}', 'K1', 'Odbiorca', 1)");
        exec("INSERT INTO cennik (idntowr, czyzakup, klasa, waluta, cena, rabat) VALUES "
             "('{G1}', 0, 1, 0, 15, 0), ('{G2}', 0, 1, 0, 4.5, 0), ('{G1}', 0, 2, 0, 13, 0), ('{G2}', 0, 2, 0, 4, 0)");
        // PriceFlags() hands out a shared object which the tests write to. It is copied here and
        // put back in TearDown, otherwise the road chosen by one test would stay switched on for
        // the next.
        savedFlags = PriceFlags();
    }
    void TearDown() override
    {
        PriceFlags() = savedFlags;
        DocumentController::TearDown();
    }
    // A new sale for K1 in the price class with one position of each goods.
    void sale(Document &d, int rodzaj = 1)
    {
        // An ASSERT in a helper leaves the helper, not the test that called it: when the creation
        // fails, the header and positions below are skipped and the caller goes on.
        ASSERT_TRUE(d.create(rodzaj));
        d.setH("kontrGUID", QStringLiteral("{K1}"));
        d.setH("kontrklasacenowa", 1);
        d.header.Post();
        for (const char *g : {"{G1}", "{G2}"}) {
            d.positions.Append();
            d.p("idntowr")->SetAsString(QString::fromLatin1(g));
            // A quantity is given but no price, so both positions are posted with cenanet 0. The
            // tests below read that 0 as "not priced yet".
            d.p("Ilosc")->SetAsFloat(2);
            d.positions.Post();
        }
    }
    // Walks to the end of the positions and leaves the cursor there; a caller that needs a certain
    // position afterwards has to move to it again.
    QStringList prices(Document &d)
    {
        QStringList out;
        for (d.positions.First(); !d.positions.Eof(); d.positions.Next())
            out << d.p("cenanet")->AsCurrency().ToString();
        return out;
    }
    TPriceFlags savedFlags;
};

// Both roads have to arrive at the same price: the customer's class is 1, so the first position,
// {G1}, gets 15 whether the client or the server looks it up.
TEST_F(DocumentPrices, AGoodsChangePricesThePositionOnTheSwitchedRoad)
{
    for (bool server : {false, true}) {
        SCOPED_TRACE(server ? "the server's road" : "the client's road");
        PriceFlags().NewPriceFetching = server;
        Document d(conn.get());
        sale(d);
        // PricePozycja works on the current position, so the cursor is placed first. The Post that
        // follows puts the price into the record before the cursor moves on.
        d.positions.First();
        EXPECT_TRUE(d.ctrl.PricePozycja());
        d.positions.Post();
        EXPECT_EQ(d.p("cenanet")->AsCurrency().ToString(), QStringLiteral("15"));

        // Prices copied from an order stay.
        d.positions.Last();
        // The second position still has price 0 although the list holds 4.5 for it. With the
        // switch on, the call returns false and the 0 stays, which shows that the list was not
        // applied.
        d.ctrl.KeepCopiedPrices = true;
        EXPECT_FALSE(d.ctrl.PricePozycja());
        EXPECT_EQ(d.p("cenanet")->AsCurrency().ToString(), QStringLiteral("0"));
        d.ctrl.KeepCopiedPrices = false;
        d.ctrl.CancelChanges();
    }

    // A correction is never priced.
    Document k(conn.get());
    sale(k, 3);
    k.positions.First();
    EXPECT_FALSE(k.ctrl.PricePozycja());
    k.ctrl.CancelChanges();
}

TEST_F(DocumentPrices, ACounterpartyChangeRecomputesEveryPositionAskingAsSet)
{
    struct Case {
        const char *name;
        bool server, ask, answer;
        int questions;
        QStringList expected;
    } cases[] = {
        {"asked and accepted", false, true, true, 1, {"13", "4"}},
        {"asked and refused", false, true, false, 1, {"0", "0"}},
        {"not to be asked", false, false, false, 0, {"13", "4"}},
        {"the server's road, not to be asked", true, false, false, 0, {"13", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PriceFlags().NewPriceFetching = c.server;
        Document d(conn.get());
        sale(d);
        // The class is changed after the positions exist, so 13 and 4 can come only from the new
        // class. Since sale() leaves prices at 0, a refused recalculation is seen as 0 and 0.
        d.setH("kontrklasacenowa", 2);
        d.header.Post();
        d.ctrl.AskRecalcPrices = c.ask;
        services.Screen->Calls.clear();
        // In the cases that must not ask, the prepared answer is a refusal. Prices that change all
        // the same prove that no answer was used.
        services.Screen->Answers = {c.answer};
        d.ctrl.RecalcPozycjePrices();
        EXPECT_EQ(shownCount(QStringLiteral("Czy przeliczyć dla niego ceny?")), c.questions) << shown().toStdString();
        EXPECT_EQ(prices(d), c.expected);
        d.ctrl.CancelChanges();
    }

    // A printed receipt keeps its prices.
    Document r(conn.get());
    sale(r, 0);
    // The question is switched off below, which in the table above led straight to new prices.
    // Here the printed mark has to stop the recalculation, and the zeros stay.
    r.setH("paragon_printed", 1);
    r.header.Post();
    r.ctrl.AskRecalcPrices = false;
    r.ctrl.RecalcPozycjePrices();
    EXPECT_EQ(prices(r), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    r.ctrl.CancelChanges();
}

// The document window: a position without a typed price takes the price
// list's; another counterparty prices the positions again.
TEST_F(DocumentPrices, TheDocumentWindowPricesFromThePriceList)
{
    // These goods get no row in cennik, which makes them the case where neither the user nor the
    // list gives a price.
    exec("INSERT INTO TowrNg (GUID, symbol, nazwa) VALUES ('{G3}', 'G3', 'Bez ceny')");
    SalesDocument d(conn.get());
    d.ctrl.NewParams.Rodzaj = 1;
    ASSERT_TRUE(d.ctrl.ExecuteAction(17, Variant(), false));
    d.header.Edit();
    d.header.FieldByName(QStringLiteral("kontrGUID"))->SetAsString(QStringLiteral("{K1}"));
    d.header.FieldByName(QStringLiteral("kontrklasacenowa"))->SetAsInteger(1);
    d.header.Post();
    TESprzedaz editor(&d.ctrl);
    // A spin box shows its special text in place of the number when it stands at its minimum, so
    // the field reads as "from the price list" until a price is typed.
    EXPECT_EQ(editor.ECena->specialValueText(), TESprzedaz::PriceListText);
    // Price 0 asks for the list's price: class 1 gives 15, and 2 pieces make 30. The next position
    // has a typed price, so 4 pieces at 5.25 make 21 and the list's 4.5 is not used.
    editor.AddPozycja(QStringLiteral("{G1}"), 2, 0);
    editor.AddPozycja(QStringLiteral("{G2}"), 4, 5.25);
    services.Screen->Calls.clear();
    editor.AddPozycja(QStringLiteral("{G3}"), 1, 0);
    EXPECT_TRUE(shown().contains(QStringLiteral("Cennik nie podaje ceny"))) << shown().toStdString();
    ASSERT_EQ(d.positions.RecordCount(), 2) << "a goods without a price is not added";
    const auto values = [&d] {
        QStringList out;
        for (d.positions.First(); !d.positions.Eof(); d.positions.Next())
            out << d.positions.FieldByName(QStringLiteral("cenanet"))->AsCurrency().ToString() + u'/' +
                       d.positions.FieldByName(QStringLiteral("wartnet"))->AsCurrency().ToString();
        return out;
    };
    EXPECT_EQ(values(), (QStringList{QStringLiteral("15/30"), QStringLiteral("5,25/21")}));

    d.header.Edit();
    d.header.FieldByName(QStringLiteral("kontrklasacenowa"))->SetAsInteger(2);
    d.header.Post();
    services.Screen->Answers = {true};
    // The recalculation replaces the typed price as well. In class 2 the positions become 2 x 13 =
    // 26 and 4 x 4 = 16, and the sum label has to follow with 42.
    editor.RecalcPrices();
    EXPECT_EQ(values(), (QStringList{QStringLiteral("13/26"), QStringLiteral("4/16")}));
    EXPECT_TRUE(editor.LSumy->text().startsWith(QStringLiteral("Netto: 42,00"))) << editor.LSumy->text().toStdString();
    d.ctrl.CancelChanges();
}

// ---------------------------------------------------------------- header fields and files

TEST_F(DocumentController, TheHeaderShowsTheNipByItsSplitKind)
{
    exec("INSERT INTO opng (GUID, rodzaj, datawplywu, kontrNIP, kontrpodzialnip, kontrupowaznienie) VALUES "
         "('{N1}', 1, '2026-06-01', 'PL 123-456-78-90', 1, 7)");
    Document d(conn.get());
    ASSERT_TRUE(d.ctrl.ExecuteAction(18, Variant(QStringLiteral("{N1}")), false));
    // Only the shown text loses its blanks and dashes; the stored value keeps them, as the last
    // check of this test shows by displaying it unchanged.
    EXPECT_EQ(d.h("kontrNIP")->DisplayText(), QStringLiteral("PL1234567890"));
    EXPECT_EQ(d.h("kontrNIP")->EditMask(), QStringLiteral("aaaaaaaaaaaaaa;0;_"));
    EXPECT_EQ(d.h("kontrupowaznienie")->DisplayText(), QStringLiteral("Upoważnienie stałe nr 7"));
    // The kind is changed in the open record without reading the document again, so the number's
    // mask and display have to follow the field's change at once.
    d.setH("kontrpodzialnip", 5);
    EXPECT_EQ(d.h("kontrNIP")->EditMask(), QString()) << "no mask for a kind outside 0..2";
    EXPECT_EQ(d.h("kontrNIP")->DisplayText(), QStringLiteral("PL 123-456-78-90"));
    d.ctrl.CancelChanges();
}

TEST_F(DocumentController, OldPriceFieldsAndThePositionsFile)
{
    TClientDataSet corr;
    TINgPoCOMDokumenty::SetupOldPriceFields(&corr);
    // The repeated call is deliberate: the setup has to find the fields it made before, as the
    // field count stays at 8.
    TINgPoCOMDokumenty::SetupOldPriceFields(&corr);
    EXPECT_EQ(corr.FieldCount(), 8) << "a second call adds nothing";
    const QStringList labels = {"Old_ Cena PLN", "Old_ Cena z Rab.", "Old_ Wart.Net.", "Old_ Wart.Brt.",
                                "Old_ Wart.Vat.", "Old_ Cena Brt.", "Old_ Wart.Rab."};
    for (const char *name : {"CCenaNetPL", "CCenaNetzRab", "CWartNetWal", "CWartBrt", "CWartVat", "CCenaBrt",
                             "CWartRabat"}) {
        SCOPED_TRACE(name);
        auto *f = qobject_cast<TCurrencyField *>(corr.FindField(QString::fromLatin1(name)));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(labels.contains(f->DisplayLabel()));
        EXPECT_EQ(f->DisplayFormat(), QStringLiteral("###,##0.00"));
        EXPECT_FALSE(f->Visible());
        EXPECT_EQ(f->FieldKind(), fkCalculated);
    }

    // The positions beside the header's file, readable again.
    Document d(conn.get());
    ASSERT_TRUE(d.create(1));
    d.position(0, 3, "{T1}");
    d.position(1, 1, "{T2}");
    QTemporaryDir dir;
    // The path names the header's file, but the positions go into a file of their own, LAST.XML,
    // in the same folder. That is the file read back below, and its two records are the two
    // positions added above.
    d.ctrl.SaveDataToFile(dir.filePath(QStringLiteral("naglowek.xml")));
    TClientDataSet back;
    back.LoadFromFile(QDir(dir.path()).filePath(QStringLiteral("LAST.XML")));
    EXPECT_EQ(back.RecordCount(), 2);
    // A folder that cannot be written loses only the copy.
    EXPECT_NO_THROW(d.ctrl.SaveDataToFile(QStringLiteral("/proc/tarnik-none/naglowek.xml")));
    d.ctrl.CancelChanges();
}

}   // namespace
