// The document data module's header services in the classic window on the
// real server: an acquisition cost typed on the "Tabelka VAT" page spreads
// over the positions and the VAT table follows, a warehouse changed in the
// window moves every position with it, and the document's weight; each
// compared with what the server stores after the save.

#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/ShlEOpPo.h"
#include "trade/sales/windows/E_Sprzedaz.h"
#include "trade/documents/NumDokSupport.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/ShellVatTable.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/windows/FRVat.h"

#include "goods/delta/D_OperDelta.h"

#include "controls/DBKeyCombo.h"
#include "services/DbGuiSupport.h"
#include "records/DBEdit.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QTabWidget>

namespace {

using namespace Qt::StringLiterals;

// Each test gets a data module of its own. The tables are filled before it is made, because it may
// read its dictionaries while being made; a test that changes a dictionary later has to make the
// module again.
class ModuleHeaderServices : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        for (const char *t : {"TowrPo", "oppo_mag", "numdok_taken", "auto_num", "Magazyny"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The notes about placeholder headers are kept in a second database, named after the first
        // with "_auth" added, so clearing the tables of the main one does not reach them.
        exec(QStringLiteral("DELETE FROM `%1_auth`._opng_placeholders").arg(Db().Name()));
        exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG'), (2, 'Drugi', 'M2')");
        exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, NIP) VALUES ('{K1}', 'Dostawca', 'DOS', '5260250274')");
        exec("INSERT INTO TowrNg (GUID, Symbol, Nazwa, Vat, usluga, KaucjaGUID, waga) VALUES "
             "('{G1}', 'G1', 'Gwoździe', 15, 0, '', 0.25), ('{G2}', 'G2', 'Śruby', 15, 0, '', 1.5)");
        // Every goods item starts at 100 in both warehouses; a movement in either of them is then
        // read directly as a difference from 100.
        exec("INSERT INTO TowrPo (IdnTowr, Magazyn, ilosc) VALUES ('{G1}', 1, 100), ('{G2}', 1, 100), "
             "('{G1}', 2, 100), ('{G2}', 2, 100)");
        // The operation kinds, the number support and the goods' delta module are reached through
        // program-wide functions, not through the data module. They are set anew here and given up
        // in TearDown, so nothing read by one test is found by the next.
        ResetOperKinds();
        Services::Install<INumDokSupport>(std::make_shared<TNumDokSupport>());
        FreeOperDelta();
        module = std::make_unique<TDSprzedaz>();
        ctrl = module->Controller();
        // A fixed working date keeps the documents' dates and the year in their numbers
        // independent of the day the test runs.
        ctrl->WorkingDateOverride = day(2026, 6, 1);
        ctrl->ShowSaveProgress = false;
    }
    // The module goes first, while the number support it was made with is still installed; the
    // shared parts are taken away after it.
    void TearDown() override
    {
        module.reset();
        FreeOperDelta();
        Services::Install<INumDokSupport>(nullptr);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    TDataSet *header() { return ctrl->GetDataSet(); }
    TDataSet *positions() { return ctrl->GetPoDataSet(); }
    TField *h(const char *name) { return header()->FieldByName(QString::fromLatin1(name)); }
    TField *p(const char *name) { return positions()->FieldByName(QString::fromLatin1(name)); }
    // Starts an edit only when none is open, so several fields can be set in one go. The record
    // stays open afterwards and the caller has to post it.
    void setH(const char *name, const Variant &v)
    {
        if (header()->State() != dsEdit && header()->State() != dsInsert)
            header()->Edit();
        h(name)->SetValue(v);
    }
    // The parameters are replaced as a whole, so no source document or warehouse of an earlier
    // call remains. Action 17 makes a new document; action 18, used further down, opens a stored
    // one by its key.
    bool create(int rodzaj, int from, int to)
    {
        ctrl->NewParams = TNgTransact();
        ctrl->NewParams.AskKind = false;
        ctrl->NewParams.Rodzaj = rodzaj;
        ctrl->NewParams.ZMagazynu = from;
        ctrl->NewParams.DoMagazynu = to;
        return ctrl->ExecuteAction(17, Variant(), false);
    }
    // Returns one text for all positions of a document, for example "2.50|5.00|2.50". It has the
    // same separator and two decimals as headerColumn, so what the window showed and what the
    // server stored can be compared as they are.
    QString serverColumn(const QString &guid, const char *expr)
    {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CAST(%1 AS DECIMAL(19,2)) ORDER BY lp, idn SEPARATOR '|') "
                                    "FROM oppo WHERE GUIDNg = '%2'")
                         .arg(QString::fromLatin1(expr), guid));
    }
    QString shownText() const { return services.Screen->Calls.join(u'\n'); }
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand; without it the window would not learn of the pick.
    static void headerPick(QComboBox *list, const QString &text)
    {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    // The positions' field, in their order.
    static QString headerColumn(TDataSet *po, const char *name)
    {
        QStringList out;
        // The window shows this same dataset, so the walk must not leave its cursor at the end.
        // The bookmark brings it back, provided the record it marks is still valid.
        const TBookmark mark = po->GetBookmark();
        for (po->First(); !po->Eof(); po->Next())
            out << QString::number(po->FieldByName(QString::fromLatin1(name))->AsFloat(), 'f', 2);
        if (po->BookmarkValid(mark))
            po->GotoBookmark(mark);
        return out.join(u'|');
    }

    std::unique_ptr<TDSprzedaz> module;
    TINgPoCOMSprzed *ctrl = nullptr;
};

// A purchase into the warehouse (kind 12) in the classic window: the cost
// typed on its "Tabelka VAT" page goes to the positions by their net
// values, the VAT base leaves it out, and the server stores what the
// window showed.
TEST_F(ModuleHeaderServices, ATypedAcquisitionCostSpreadsOverThePositionsAndTheVatTableFollows)
{
    // Declared outside the callback because the window and its controller are gone when the stored
    // values are compared; the callback copies into them what the window showed, together with the
    // document's key.
    QString shownCosts, shownNet, shownTotals, guid;
    // Registered before the window is opened: EditNewSalesDocument below returns only after the
    // modal window closes, so everything done in the window has to happen in this callback.
    WhenModalShown([&](QWidget *w) {
        auto *e = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(e, nullptr);
        auto *c = dynamic_cast<TINgPoCOMSprzed *>(e->Shell());
        ASSERT_NE(c, nullptr);
        TDataSet *po = c->GetPoDataSet();
        guid = c->GetNgGUID();
        headerPick(e->EKontrahent, u"DOS Dostawca"_s);
        headerPick(e->EMagazyn, u"MG Główny"_s);
        e->AddPozycja(u"{G1}"_s, 10, 10);   // 100,00
        e->AddPozycja(u"{G2}"_s, 4, 50);    // 200,00
        e->AddPozycja(u"{G1}"_s, 1, 100);   // 100,00
        TFRVat *frame = e->FrameVat;
        e->PageControl->setCurrentWidget(frame);
        // setText does not emit textEdited, so the signal is sent as typing would send it.
        // UpdateRecord then moves the text into the header's field and Post ends the edit; the
        // costs are read from the positions after that.
        const auto typeCost = [&](const QString &text) {
            TDataSet *h = c->GetDataSet();
            if (h->State() == dsBrowse)
                h->Edit();
            frame->EKosztNabycia->setText(text);
            emit frame->EKosztNabycia->textEdited(text);
            frame->EKosztNabycia->UpdateRecord();
            h->Post();
        };
        typeCost(u"10"_s);
        // The net values are 100, 200 and 100, together 400. Of a cost of 10 the positions get 10
        // x 100/400 = 2.50, 10 x 200/400 = 5.00 and 2.50 again, and their net values grow by the
        // same amounts.
        EXPECT_EQ(headerColumn(po, "koszt_nabycia"), u"2.50|5.00|2.50"_s) << shownText().toStdString();
        EXPECT_EQ(headerColumn(po, "wartnet"), u"102.50|205.00|102.50"_s) << "the positions' values carry their costs";
        // The cost does not enter the VAT base.
        TClientDataSet *table = c->VatTable()->Table();
        ASSERT_TRUE(table->Locate(u"IdVat"_s, Variant(15)));
        // The base stays at the 400 of the goods and not the 410 of the positions' values, and the
        // VAT at 23% is 92.
        EXPECT_EQ(table->FieldByName(u"Netto"_s)->AsCurrency().ToString(), u"400"_s);
        EXPECT_EQ(table->FieldByName(u"Vat"_s)->AsCurrency().ToString(), u"92"_s);
        e->resize(800, 560);
        EXPECT_TRUE(SavePicture(e, u"trade_document_cost_spread.png"_s));
        EXPECT_TRUE(SaveLargePicture(e, u"trade_document_cost_spread_large.png"_s));
        // Typed again it is spread again; a cent goes to the largest share.
        typeCost(u"0,01"_s);
        // The exact shares would be 0.0025, 0.005 and 0.0025, which cannot be stored in cents. The
        // whole cent goes to the position worth 200, so the sum of the shares still equals the
        // typed cost, and the earlier 2.50 and 5.00 are replaced, not added to.
        EXPECT_EQ(headerColumn(po, "koszt_nabycia"), u"0.00|0.01|0.00"_s);
        typeCost(u"7"_s);
        shownCosts = headerColumn(po, "koszt_nabycia");
        shownNet = headerColumn(po, "wartnet");
        shownTotals = QStringLiteral("%1|%2").arg(c->GetDataSet()->FieldByName(u"netto"_s)->AsFloat(), 0, 'f', 2)
                          .arg(c->GetDataSet()->FieldByName(u"vat"_s)->AsFloat(), 0, 'f', 2);
        services.Screen->Answers = {true, true, true, true};
        e->ApplyAndClose();
        // A refused save leaves the window open. Closing it here lets EditNewSalesDocument return,
        // so the test fails on its checks instead of waiting without end.
        if (e->isVisible())
            e->close();
    });
    services.Screen->Answers = {true, true, true, true};
    TNgTransact params;
    params.Rodzaj = 12;
    params.AskKind = false;
    params.DoMagazynu = 1;
    EXPECT_TRUE(EditNewSalesDocument(params)) << shownText().toStdString();
    EXPECT_EQ(shownCosts, u"1.75|3.50|1.75"_s);
    EXPECT_EQ(serverColumn(guid, "koszt_nabycia"), shownCosts);
    EXPECT_EQ(serverColumn(guid, "wartnet"), shownNet);
    EXPECT_EQ(shownNet, u"101.75|203.50|101.75"_s);
    EXPECT_EQ(shownTotals, u"400.00|92.00"_s) << "the VAT base leaves the cost out";
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(CAST(netto AS DECIMAL(19,2)), '|', CAST(vat AS DECIMAL(19,2))) "
                                   "FROM opng WHERE GUID = '%1'")
                        .arg(guid)),
              shownTotals);
    // A bare number comes back from probe without trailing zeros, so 7.0000 is read as "7". Where
    // the decimals have to be seen, the queries build a text with CONCAT.
    EXPECT_EQ(probe(QStringLiteral("SELECT CAST(koszt_nabycia AS DECIMAL(19,4)) FROM opng WHERE GUID = '%1'").arg(guid)),
              u"7"_s);
}

// A cost typed before the last position was added: the save spreads it
// over every position, so the positions stored carry the whole cost.
TEST_F(ModuleHeaderServices, TheSaveSpreadsTheCostOverPositionsAddedAfterItWasTyped)
{
    QString guid;
    WhenModalShown([&](QWidget *w) {
        auto *e = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(e, nullptr);
        auto *c = dynamic_cast<TINgPoCOMSprzed *>(e->Shell());
        ASSERT_NE(c, nullptr);
        guid = c->GetNgGUID();
        headerPick(e->EKontrahent, u"DOS Dostawca"_s);
        headerPick(e->EMagazyn, u"MG Główny"_s);
        e->AddPozycja(u"{G1}"_s, 10, 10);
        TDataSet *h = c->GetDataSet();
        if (h->State() == dsBrowse)
            h->Edit();
        e->FrameVat->EKosztNabycia->setText(u"9"_s);
        emit e->FrameVat->EKosztNabycia->textEdited(u"9"_s);
        e->FrameVat->EKosztNabycia->UpdateRecord();
        h->Post();
        // With a single position the whole cost of 9 lands on it. The position added next changes
        // the proportions, and the cost is not typed again.
        EXPECT_EQ(headerColumn(c->GetPoDataSet(), "koszt_nabycia"), u"9.00"_s);
        e->AddPozycja(u"{G2}"_s, 4, 50);
        services.Screen->Answers = {true, true, true, true};
        e->ApplyAndClose();
        if (e->isVisible())
            e->close();
    });
    services.Screen->Answers = {true, true, true, true};
    TNgTransact params;
    params.Rodzaj = 12;
    params.AskKind = false;
    params.DoMagazynu = 1;
    EXPECT_TRUE(EditNewSalesDocument(params)) << shownText().toStdString();
    // The net values are now 100 and 200, so the 9 is divided into 9 x 100/300 = 3 and 9 x 200/300
    // = 6. The first position gives back 6 of what it carried, and the header's net stays at 300
    // without the cost.
    EXPECT_EQ(serverColumn(guid, "koszt_nabycia"), u"3.00|6.00"_s);
    EXPECT_EQ(serverColumn(guid, "wartnet"), u"103.00|206.00"_s);
    EXPECT_EQ(probe(QStringLiteral("SELECT CAST(netto AS DECIMAL(19,2)) FROM opng WHERE GUID = '%1'").arg(guid)),
              u"300"_s);
}

// A warehouse changed in the window after positions were added: every
// position takes it and the stock moves in that warehouse; the document's
// weight is its positions'.
TEST_F(ModuleHeaderServices, AWarehouseChangedInTheWindowMovesEveryPositionAndTheStock)
{
    QString guid, shownWarehouses;
    WhenModalShown([&](QWidget *w) {
        auto *e = qobject_cast<TESprzedaz *>(w);
        ASSERT_NE(e, nullptr);
        auto *c = dynamic_cast<TINgPoCOMSprzed *>(e->Shell());
        ASSERT_NE(c, nullptr);
        guid = c->GetNgGUID();
        headerPick(e->EKontrahent, u"DOS Dostawca"_s);
        headerPick(e->EMagazyn, u"MG Główny"_s);
        // Twenty positions of one piece each, alternating between the two goods: ten of {G1} and
        // ten of {G2}. The stock and weight expected below follow from these tens.
        for (int i = 0; i < 20; ++i)
            e->AddPozycja(i % 2 ? u"{G2}"_s : u"{G1}"_s, 1, 10);
        headerPick(e->EMagazyn, u"M2 Drugi"_s);
        // The picked warehouse may leave the header in edit; it is posted so that the positions
        // are read after the change is complete.
        if (c->GetDataSet()->State() == dsEdit)
            c->GetDataSet()->Post();
        shownWarehouses = headerColumn(c->GetPoDataSet(), "zmagazynu");
        services.Screen->Answers = {true, true, true, true};
        e->ApplyAndClose();
        if (e->isVisible())
            e->close();
    });
    services.Screen->Answers = {true, true, true, true};
    TNgTransact params;
    params.Rodzaj = 10;
    params.AskKind = false;
    params.ZMagazynu = 1;
    EXPECT_TRUE(EditNewSalesDocument(params)) << shownText().toStdString();
    EXPECT_EQ(shownWarehouses, QStringList(20, u"2.00"_s).join(u'|'));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM oppo WHERE GUIDNg = '%1' AND zmagazynu = 2").arg(guid)),
              u"20"_s);
    // Ten pieces of each goods item left warehouse 2, so 100 becomes 90 there, while warehouse 1,
    // chosen at first, keeps its 100. Stock taken from the first choice would show in the first
    // two numbers.
    EXPECT_EQ(probe("SELECT GROUP_CONCAT(CONCAT(Magazyn, ':', CAST(ilosc AS DECIMAL(19,0))) ORDER BY Magazyn, IdnTowr) "
                    "FROM TowrPo"),
              u"1:100,1:100,2:90,2:90"_s)
        << "issued from the second warehouse only";
    // The stored document's weight, when its header is posted, is read from
    // the server.
    exec(QStringLiteral("UPDATE oppo SET waga = IF(idntowr = '{G1}', 0.25, 1.5) WHERE GUIDNg = '%1'").arg(guid));
    ASSERT_TRUE(ctrl->ExecuteAction(18, Variant(guid), false)) << shownText().toStdString();
    // The weight is set to 0 on purpose, so the value read after the Post cannot be the old one.
    // The positions give 10 x 0.25 + 10 x 1.5 = 17.5.
    header()->Edit();
    h("waga")->SetAsFloat(0);
    header()->Post();
    EXPECT_DOUBLE_EQ(h("waga")->AsFloat(), 17.5);
    module->ResetController();
}

// The VAT table lists its rates in the order the rates' dictionary gives
// them (IdOrder), the server's ORDER BY judging.
TEST_F(ModuleHeaderServices, TheVatTableListsTheRatesInTheDictionarysOrder)
{
    // Gives the rates an order that differs from their ids: 23% first, 8% second, then the others
    // with the higher id first. Id 5 gets C94 and id 3 gets C96, so 5 comes before 3. LPAD keeps
    // two digits, which lets the texts sort as numbers do.
    exec("UPDATE erp_vat SET IdOrder = CASE WHEN `VALUE` = 0.23 THEN 'A' WHEN `VALUE` = 0.08 THEN 'B' "
         "ELSE CONCAT('C', LPAD(99 - ID, 2, '0')) END");
    // The module from SetUp was made before the order was changed, so another one is made and the
    // controller pointer and its date are set again.
    module.reset();
    module = std::make_unique<TDSprzedaz>();
    ctrl = module->Controller();
    ctrl->WorkingDateOverride = day(2026, 6, 1);
    ASSERT_TRUE(create(1, 1, 0)) << shownText().toStdString();
    ctrl->RecalcVatTable();
    TClientDataSet *table = ctrl->VatTable()->Table();
    QStringList ids;
    for (table->First(); !table->Eof(); table->Next())
        ids << table->FieldByName(u"IdVat"_s)->AsString();
    // With one or two rates the list could be in the right order by chance; three are the least
    // that also reach the reversed part.
    ASSERT_GE(ids.size(), 3);
    // The server sorts the very ids the table listed, so the comparison is about their order. The
    // id as second key settles rates with an equal IdOrder.
    EXPECT_EQ(ids.join(u','), probe(u"SELECT GROUP_CONCAT(ID ORDER BY IdOrder, ID) FROM v_erp_vat WHERE ID IN ("_s +
                                    ids.join(u',') + u")"_s));
    module->ResetController();
}

}   // namespace
