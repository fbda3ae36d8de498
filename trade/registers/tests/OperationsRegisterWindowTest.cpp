// The operations register as a user opens it from node 2000: its views,
// footer, positions pane, painting rules and rights; new, edit and delete
// by the documents' rules; the batch codes of a position.

#include "sorvan/C_Sorvan.h"
#include "trade/registers/windows/E_KodyPartiiDlg.h"
#include "trade/registers/windows/FGL_Dekrety.h"
#include "trade/registers/windows/FGL_Rozliczenia.h"
#include "trade/registers/windows/FGL_OperacjeDetal.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/registers/windows/DBPlacesSprzedaz.h"
#include "trade/sales/windows/E_Sprzedaz.h"

#include "trade/documents/D_Operacje.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperacjeRejestr.h"
#include "trade/documents/ShellOperacje.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "goods/delta/D_OperDelta.h"
#include "goods/towary/windows/GoodsRegisterAccess.h"

#include "db/ClientDataSet.h"
#include "grids/FR_DP.h"
#include "grids/JDBGrid.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Shared ground for the tests: SetUp writes four documents and the rights of EWA, open() gives a
// shown window on them, and the helpers read or move its cursor. Rights come from three places
// that tests set separately: user->Levels, the rights table through serverLevel(), and the held
// set behind KeyHeld().
class OperationsRegisterWindow : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        auth = u"`%1_auth`"_s.arg(Db().Name());
        // The rows differ where the tests need it. FV 1 is temporary and posted, with Calc_Ver 1;
        // DD 1 is of kind 64 with Calc_Ver 3; WZ 1 is of kind 10 with Calc_Ver 0. FV 2 is dated 40
        // days back, so it falls outside the 31 days of the first view. Changing an amount or a
        // date here changes the sums and lists expected below.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, KontrNazwa, datawystaw, netto, vat, "
             "brutto, tymczasowa, zaksiegowana, FVRUdoWZ, Calc_Ver) VALUES "
             "(1, '{A}', 1, 0, '{G1}', 'FV 1', 'Odbiorca', CURDATE(), 100, 23, 123, 1, 1, 0, 1), "
             "(2, '{B}', 64, 1, '{G1}', 'DD 1', 'Dostawca', CURDATE(), 0, 0, 0, 0, 0, 0, 3), "
             "(3, '{W}', 10, 2, '{G1}', 'WZ 1', 'Odbiorca', CURDATE(), 50, 0, 0, 0, 0, 0, 0), "
             "(4, '{Z}', 1, 0, '{G1}', 'FV 2', 'Odbiorca', CURDATE() - INTERVAL 40 DAY, 7, 0, 0, 0, 0, 0, 0)");
        // Both positions belong to WZ 1 and carry the same goods {T1}. The first one's nrseryjny
        // holds blank entries and a quoted code on purpose, for the batch code test.
        exec("INSERT INTO oppo (idn, GUID, GUIDNg, idnoper, IdnTowr, lp, towrnazwa, ilosc, cenanet, wartnet, IdnWZ, "
             "idnwz_guid, nrseryjny) VALUES "
             "(1, '{W-1}', '{W}', 3, '{T1}', 1, 'Śruba', 2, 10, 20, 0, '', 'A, ,\"B C\",,'), "
             "(2, '{W-2}', '{W}', 3, '{T1}', 2, 'Nakrętka', 3, 10, 30, 0, '', '')");
        // EWA's memberships and levels are deleted before the inserts, so levels left by an
        // earlier test cannot leak into this one. She joins {G1}, the group the four documents
        // carry in ugrpGUID.
        for (const QString &sql :
             {u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'EWA'"_s,
              u"DELETE FROM %1.uprawnienia WHERE osobaGUID = 'EWA'"_s,
              u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'EWA'), ('EWA', '{G1}')"_s,
              u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('opng|rodzaj|MG'), ('opng|rodzaj|ZT'), "
              u"('opng|rodzaj|ST')"_s})
            exec(sql.arg(auth));
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        ResetOperKinds();
        AddNewDocumentPlaceRegistrations();
        places = std::make_unique<TDGUI_Sorvan>();
        held.clear();
        savedKeyHeld = TFDBCSprzedaz::KeyHeld();
        // KeyHeld() gives a reference to a replaceable function. The lambda captures this and
        // reads held at the time of the call, so a test may fill held after SetUp, but before it
        // opens the window.
        TFDBCSprzedaz::KeyHeld() = [this](const QString &key) { return held.contains(key); };
    }
    void TearDown() override
    {
        // The saved function goes back first, because the installed lambda points into this
        // fixture and must not outlive it.
        TFDBCSprzedaz::KeyHeld() = savedKeyHeld;
        places.reset();
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // Writes the level into the rights table in the auth database and leaves user->Levels alone,
    // so a test that needs both sets both. REPLACE lets a test set the same key again.
    void serverLevel(const char *key, int value)
    {
        exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', '%2', %3)"_s.arg(
            auth, QString::fromLatin1(key), QString::number(value)));
    }
    // The window as node 2000 opens it, shown and activated.
    std::unique_ptr<TFDBCSprzedaz> open()
    {
        TPlaceDispatcher dispatcher(nullptr);
        EXPECT_TRUE(TPlaceDispatcher::PlaceWindows().count(TFDBCSprzedaz::SysId));
        EXPECT_FALSE(TPlaceDispatcher::PlaceActions().count(TFDBCSprzedaz::SysId)) << "the node opens the window";
        dispatcher.Execute(TFDBCSprzedaz::SysId);
        // The unique_ptr takes over the window, which lives on after the local dispatcher is gone.
        // If the cast fails the result is null, which is why callers assert on it before use.
        std::unique_ptr<TFDBCSprzedaz> w(qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
        EXPECT_NE(w, nullptr);
        if (!w)
            return w;
        w->resize(1100, 700);
        // Qt reports a child widget as visible only when its parents are shown too, so the
        // isVisible() checks in the tests depend on this call.
        w->show();
        w->Activated();
        QApplication::processEvents();
        return w;
    }
    // Walks the whole dataset and so leaves the cursor at its end; a test that needs a certain
    // document calls go() afterwards. The sort makes the result independent of the register's own
    // order.
    static QStringList numbers(TFDBCSprzedaz *w)
    {
        QStringList out;
        TDataSet *ds = w->Shell()->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(u"nrdokfin"_s)->AsString();
        out.sort();
        return out;
    }
    // The ASSERT returns from this helper only. When the number is not in the view the failure is
    // recorded, but the calling test carries on with whatever row is current.
    static void go(TFDBCSprzedaz *w, const char *number)
    {
        ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(QString::fromLatin1(number))));
    }
    QString auth;
    // Keys that KeyHeld() reports as held; empty at the start of each test.
    QSet<QString> held;
    std::function<bool(const QString &)> savedKeyHeld;
    std::unique_ptr<TDGUI_Sorvan> places;
};

TEST_F(OperationsRegisterWindow, TheNodeOpensTheViewsFooterAndPositions)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(numbers(w.get()), (QStringList{u"DD 1"_s, u"FV 1"_s, u"WZ 1"_s})) << "the last 31 days";
    EXPECT_EQ(w->CBView->count(), 4);
    EXPECT_TRUE(w->FooterShown());
    EXPECT_EQ(w->GL->AggregateFooterText(w->GL->DataSet() ? 0 : 0).isNull(), true);
    // The footer's net sum is the server's sum of the rows shown.
    TField *netto = w->Shell()->GetDataSet()->FieldByName(u"netto"_s);
    int column = -1;
    // The column is looked up by its field, so the test does not depend on the order of the
    // columns. Without a match column stays -1 and the assertion below stops the test before it is
    // used.
    for (int c = 0; c < 40; ++c)
        if (w->GL->ColumnField(c) == netto)
            column = c;
    ASSERT_GE(column, 0);
    // 100 for FV 1, 0 for DD 1 and 50 for WZ 1 make 150; the 7 of FV 2 is outside the view and
    // must not be counted.
    EXPECT_EQ(w->GL->AggregateFooterText(column), u"150,00"_s);
    // Stored views: 5 and -1 are ignored, 3 chooses the uninvoiced notes.
    w->ApplyStoredView(5);
    w->ApplyStoredView(-1);
    EXPECT_EQ(w->CBView->currentIndex(), 0);
    w->ApplyStoredView(3);
    EXPECT_EQ(w->CBView->currentText(), u"WZ/PZ niezafakturowane"_s);
    // The view must reach the shell that reads the documents as well as the combo box, or the list
    // would not match the chosen name.
    EXPECT_EQ(w->Module()->ShellOperacje->GetViewMode(), 3);
    EXPECT_EQ(numbers(w.get()), QStringList{u"WZ 1"_s});
    // The positions are read when the window is idle.
    w->RefreshDetails();
    ASSERT_NE(w->FGLOperacjeDetal1->Positions(), nullptr);
    // The view holds the single row WZ 1, so it is the current document without a call to go(),
    // and its two positions are expected.
    EXPECT_EQ(w->FGLOperacjeDetal1->Positions()->RecordCount(), 2);
    // The icon follows the text: the word for not invoiced gives one icon, a document number
    // another, and an empty text gives -1.
    EXPECT_EQ(TFGLOperacjeDetal::PositionIcon(u"niefakturowana"_s), TDOperacje::kiNotInvoiced);
    EXPECT_EQ(TFGLOperacjeDetal::PositionIcon(u"FV 7"_s), TDOperacje::kiFvRuDoWz);
    EXPECT_EQ(TFGLOperacjeDetal::PositionIcon(QString()), -1);
    w->ApplyStoredView(0);
    go(w.get(), "FV 1");
    EXPECT_TRUE(SavePicture(w.get(), u"FDBCSprzedaz.png"_s));
    EXPECT_TRUE(SaveLargePicture(w.get(), u"FDBCSprzedaz_large.png"_s));
}

// More rows than the first packet: the footer's statement and the positions
// run while the rest of the rows are still being read.
TEST_F(OperationsRegisterWindow, TheFooterAndPositionsReadWhileTheRowsStream)
{
    // seq_1_to_3000 is a table of MariaDB's Sequence engine. It yields 3000 documents dated today
    // with a net value of 1 each, next to the three of SetUp that are in the view.
    exec("INSERT INTO opng (GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, datawystaw, netto) SELECT CONCAT('{S', seq, '}'), "
         "1, 0, '{G1}', CONCAT('S ', seq), CURDATE(), 1 FROM seq_1_to_3000");
    auto w = open();
    ASSERT_NE(w, nullptr);
    // Both calls are made straight after opening and do not wait for the reading to end, so their
    // statements meet a result that may still be arriving.
    w->UpdateFooter();
    w->RefreshDetails();
    TField *netto = w->Shell()->GetDataSet()->FieldByName(u"netto"_s);
    int column = -1;
    for (int c = 0; c < 40; ++c)
        if (w->GL->ColumnField(c) == netto)
            column = c;
    ASSERT_GE(column, 0);
    // 3000 times 1 plus the 150 of SetUp. The full sum is expected before the test waits for the
    // rows, so a sum over the rows read so far would not do.
    EXPECT_EQ(w->GL->AggregateFooterText(column), u"3 150,00"_s);
    // The rest of the rows come in the event loop, a slice at a time, however
    // slowly the machine runs: wait for the reading's end, not for a time.
    auto *rows = dynamic_cast<TClientDataSet *>(w->Shell()->GetDataSet());
    ASSERT_NE(rows, nullptr);
    // qWaitFor keeps the event loop running, which the reading needs to go on, and returns as soon
    // as the condition holds. The 600000 ms, ten minutes, are only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([rows] { return !rows->Fetching(); }, 600000));
    // 3000 new documents and three from SetUp are in the view; the count on the server below is
    // one higher because it includes FV 2.
    EXPECT_EQ(w->Shell()->GetDataSet()->RecordCount(), 3003);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng"_s), u"3004"_s) << "the connection still works";
}

TEST_F(OperationsRegisterWindow, PaintingFollowsKindStatusAndPosting)
{
    EXPECT_EQ(TDOperacje::KindIcon(64, 0, -1), TDOperacje::kiDeliveryDifference);
    // The same kind 64 as above, now with 1 instead of -1 as the last argument: that argument wins
    // over the icon of the kind.
    EXPECT_EQ(TDOperacje::KindIcon(64, 0, 1), TDOperacje::kiNotInvoiced) << "not invoiced overrides";
    EXPECT_EQ(TDOperacje::KindIcon(3, 0, -1), TDOperacje::kiCorrection);
    EXPECT_EQ(TDOperacje::KindIcon(1, 1, -1), TDOperacje::kiFvRuDoWz);
    EXPECT_EQ(TDOperacje::KindIcon(1, 0, -1), TDOperacje::kiNormal);
    // The argument is a set of bits, not a running number: 4 | 1 is 5 and gives icon 3, while the
    // smaller value 3 gives icon 2 and 8 gives icon 1.
    EXPECT_EQ(TDOperacje::GetStatusIcon(4 | 1), 3);
    EXPECT_EQ(TDOperacje::GetStatusIcon(3), 2);
    EXPECT_EQ(TDOperacje::GetStatusIcon(8), 1);
    auto w = open();
    ASSERT_NE(w, nullptr);
    go(w.get(), "FV 1");
    TDataSet *ds = w->Shell()->GetDataSet();
    QColor text;
    QColor background;
    QFont font;
    // The grid's handlers are called directly, so the colours are checked without reading pixels.
    // FV 1 suits both checks, being temporary and posted at once.
    w->GL->OnGetCellTextColor(w->GL, ds->FieldByName(u"nrdokfin"_s), text);
    EXPECT_EQ(text, QColor(0x80, 0x80, 0x80)) << "a temporary document in the status colour";
    // Cleared to an invalid colour, so that the red expected next can come only from the second
    // call and not from the grey left by the first.
    text = QColor();
    w->GL->OnGetCellTextColor(w->GL, ds->FieldByName(u"zaksiegowana"_s), text);
    w->GL->OnGetCellParams(w->GL, ds->FieldByName(u"zaksiegowana"_s), background, font);
    EXPECT_EQ(text, QColor(Qt::red));
    EXPECT_TRUE(font.bold());
}

TEST_F(OperationsRegisterWindow, RightsHideProfitFooterAndDock)
{
    {
        // The block destroys the first window before the rights change. The second half opens a
        // new one, so the test covers rights as they stand at opening, not a change under an open
        // window.
        auto w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->Shell()->GetDataSet()->FieldByName(u"Zysk"_s)->Visible()) << "Pole_Zysk_visible at 0";
        EXPECT_TRUE(w->FRDP1->isVisible()) << "Dolnypanel|Visible not held";
        EXPECT_NE(w->FGLDekrety1, nullptr);
    }
    user->Levels[TFDBCSprzedaz::ZyskKey] = 1;
    // These keys work the other way round from the profit level: holding one takes something away.
    // The footer and the dock are then hidden, and the ledger pane is not created at all, so
    // FGLDekrety1 is null and code using it must check.
    held = {TFDBCSprzedaz::SumyKey, TFDBCSprzedaz::PanelKey, TFDBCSprzedaz::DekretyKey};
    auto w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Shell()->GetDataSet()->FieldByName(u"Zysk"_s)->Visible());
    EXPECT_FALSE(w->FooterShown());
    EXPECT_FALSE(w->FRDP1->isVisible());
    EXPECT_EQ(w->FGLDekrety1, nullptr);
}

// "Rozliczenia" beside it: the documents the current one is settled with,
// each numbered as its kind is (a cash receipt by its report, a bank line
// by its statement and position, an invoice by its number), in the order
// they were settled, read again on each pass.
TEST_F(OperationsRegisterWindow, TheSettlementsOfTheCurrentDocumentShowUnderRozliczenia)
{
    // Each document fills different number fields. The bank line joins statement WB 4 and position
    // 7 into WB 4/7, and the one of kind 5 has both nrdokfin FZ 1 and nrwewn W/5, of which the
    // pane is to show W/5.
    exec(u"INSERT INTO opng (GUID, rodzaj, nrdokfin, nrraportu, pozycjawyciagu, nrwewn, datawystaw) VALUES "
         u"('{RKP}', 20, 'KP 1', 'RK 1/2026', 0, '', '2026-03-02'), ('{RBN}', 36, 'BN 1', 'WB 4', 7, '', '2026-03-09'), "
         u"('{RZK}', 5, 'FZ 1', '', 0, 'W/5', '2026-03-10')"_s);
    exec(u"INSERT INTO rozrach (idnoper, idnoper2, lp, kwota, kwotawal, odsetki) VALUES ('{A}', '{RKP}', 1, 100, 0, 0), "
         u"('{A}', '{RBN}', 2, 1234.5, 0, 2.5)"_s);
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->FGLRozliczenia1, nullptr);
    go(w.get(), "FV 1");
    w->RefreshDetails();
    TClientDataSet *rows = w->FGLRozliczenia1->Rows();
    ASSERT_NE(rows, nullptr);
    QStringList shown;
    // Display texts are compared rather than values, so number formats are covered too: 1234.5
    // must appear as 1 234,50 and a zero interest as 0,00.
    for (rows->First(); !rows->Eof(); rows->Next())
        shown << rows->FieldByName(u"nr"_s)->DisplayText() + u'|' + rows->FieldByName(u"kwota"_s)->DisplayText() + u'|' +
                     rows->FieldByName(u"odsetki"_s)->DisplayText() + u'|' + rows->FieldByName(u"rodzajStr"_s)->DisplayText();
    EXPECT_EQ(shown, (QStringList{u"RK 1/2026|100,00|0,00|KS KP"_s, u"WB 4/7|1 234,50|2,50|BN WN"_s}));
    EXPECT_EQ(rows->FieldByName(u"nr"_s)->DisplayLabel(), u"Nr"_s);
    EXPECT_FALSE(rows->FieldByName(u"nrdokfin"_s)->Visible());
    exec(u"INSERT INTO rozrach (idnoper, idnoper2, lp, kwota) VALUES ('{A}', '{RZK}', 3, 5)"_s);
    w->RefreshDetails();
    // Rows() is asked for again after the refresh instead of reusing the earlier pointer, so the
    // test does not rely on the same dataset object surviving a new read.
    ASSERT_NE(w->FGLRozliczenia1->Rows(), nullptr);
    EXPECT_EQ(w->FGLRozliczenia1->Rows()->RecordCount(), 3);
    w->FGLRozliczenia1->Rows()->Last();
    EXPECT_EQ(w->FGLRozliczenia1->Rows()->FieldByName(u"nr"_s)->DisplayText(), u"W/5"_s);
    go(w.get(), "WZ 1");
    w->RefreshDetails();
    // WZ 1 has no settlements. The pane must then hold an empty dataset and not keep the three
    // rows of FV 1.
    EXPECT_EQ(w->FGLRozliczenia1->Rows()->RecordCount(), 0);
    EXPECT_TRUE(SavePicture(w.get(), u"FDBCSprzedaz_rozliczenia.png"_s));
    EXPECT_TRUE(SaveLargePicture(w.get(), u"FDBCSprzedaz_rozliczenia_large.png"_s));
    exec(u"DELETE FROM rozrach WHERE idnoper = '{A}'"_s);
}

// "Dekrety" under the grid: the current document's ledger lines as the
// server's view gives them, the first 100 of a longer posting, read again
// when the window is idle (a posting made meanwhile shows), amounts on their
// side only, the status as text.
TEST_F(OperationsRegisterWindow, TheLedgerLinesOfTheCurrentDocumentShowUnderDekrety)
{
    // The account needs an entry for the same year as the lines below. The pane shows its
    // symbol_fmt, 201-01, in place of the raw symbol stored in the lines.
    exec(u"INSERT INTO plankont (guid, Rok, symbol, symbol_fmt) VALUES ('{PK1}', YEAR(CURDATE()), '*|201|01', "
         u"'201-01')"_s);
    exec(u"INSERT INTO zapisy (GUID, idnoper, lp, status, konto, stronaWN, kwota, rok) SELECT CONCAT('{Z', seq, '}'), "
         u"'{A}', seq, IF(seq = 1, 1, 0), '*|201|01', seq % 2, 1000 + seq, YEAR(CURDATE()) FROM seq_1_to_150"_s);
    exec(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'ALL')"_s.arg(auth));
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->FGLDekrety1, nullptr);
    go(w.get(), "FV 1");
    w->RefreshDetails();
    TClientDataSet *lines = w->FGLDekrety1->Lines();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->RecordCount(), TFGLDekrety::LineLimit);
    lines->First();
    EXPECT_EQ(lines->FieldByName(u"KontoStr"_s)->DisplayText(), u"201-01"_s);
    EXPECT_EQ(lines->FieldByName(u"WN"_s)->DisplayText(), u"1 001,00"_s);
    EXPECT_EQ(lines->FieldByName(u"MA"_s)->DisplayText(), QString()) << "zero left blank";
    EXPECT_EQ(lines->FieldByName(u"status"_s)->DisplayText(), u"Zaksięgowana"_s);
    EXPECT_EQ(lines->FieldByName(u"KontoStr"_s)->DisplayLabel(), u"Konto FK"_s);
    EXPECT_TRUE(lines->FieldByName(u"WN"_s)->Visible());
    // The raw amount stays hidden because the WN and MA columns already show it, split by
    // stronaWN.
    EXPECT_FALSE(lines->FieldByName(u"kwota"_s)->Visible());
    go(w.get(), "WZ 1");
    w->RefreshDetails();
    ASSERT_NE(w->FGLDekrety1->Lines(), nullptr);
    EXPECT_EQ(w->FGLDekrety1->Lines()->RecordCount(), 0);
    // The line is added while the window stays open on WZ 1, so only a new read can bring it in.
    // With stronaWN 0 its 50 belongs under MA.
    exec(u"INSERT INTO zapisy (GUID, idnoper, lp, konto, stronaWN, kwota, rok) VALUES ('{ZW}', '{W}', 1, '*|201|01', "
         u"0, 50, YEAR(CURDATE()))"_s);
    w->RefreshDetails();
    ASSERT_NE(w->FGLDekrety1->Lines(), nullptr);
    EXPECT_EQ(w->FGLDekrety1->Lines()->RecordCount(), 1) << "the lines are read again on each pass";
    EXPECT_EQ(w->FGLDekrety1->Lines()->FieldByName(u"MA"_s)->DisplayText(), u"50,00"_s);
    EXPECT_EQ(TFGLDekrety::EntryStatusText(2), u"Zamknięta"_s);
    // A status without a name of its own gives a dash, not an empty text.
    EXPECT_EQ(TFGLDekrety::EntryStatusText(7), u"-"_s);
    EXPECT_TRUE(SavePicture(w.get(), u"FDBCSprzedaz_dekrety.png"_s));
    EXPECT_TRUE(SaveLargePicture(w.get(), u"FDBCSprzedaz_dekrety_large.png"_s));
}

// "Pokaż WZ-tki bez dokumentów finansowych" (menu and task link) shows the
// uninvoiced notes' view; "Powiadomienia mailowe" waits for its setting.
TEST_F(OperationsRegisterWindow, TheUninvoicedNotesAreShownFromDane)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->ActionShowWZBezFv, nullptr);
    ASSERT_NE(w->ActionPowiadomieniaMailowe, nullptr);
    EXPECT_FALSE(w->ActionPowiadomieniaMailowe->isVisible()) << "\"Definicje_alertow_opng\" is off by default";
    EXPECT_TRUE(w->MenuDane->actions().contains(w->ActionShowWZBezFv));
    // The action has to move the combo box as well as the list, so that the view named on the
    // screen is the one shown.
    w->ActionShowWZBezFv->trigger();
    EXPECT_EQ(w->CBView->currentText(), u"WZ/PZ niezafakturowane"_s);
    EXPECT_EQ(numbers(w.get()), QStringList{u"WZ 1"_s});
}

TEST_F(OperationsRegisterWindow, DeleteKeepsToTheRightsAndTheServersRules)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    go(w.get(), "WZ 1");
    // EWA has no level for this kind yet, so the delete is refused with a message that names the
    // missing key.
    w->ExecuteDelete();
    EXPECT_TRUE(shown().contains(u"Brak uprawnienia do usuwania dokumentu (\"opng|rodzaj|MG\")."_s)) << shown().toStdString();
    user->Levels[u"opng|rodzaj|MG"_s] = 5;
    // The level is given in both places, so that a refusal from here on comes from the document
    // itself and not from a missing right.
    serverLevel("opng|rodzaj|MG", 5);
    go(w.get(), "WZ 1");
    services.Screen->Answers = {true};
    w->ExecuteDelete();
    // WZ 1 has two positions, which blocks the delete even with the right held and the question
    // answered Yes. The deleted flag must stay 0.
    EXPECT_TRUE(shown().contains(u"Dokument ma pozycje: nie można go usunąć."_s)) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT deleted FROM opng WHERE GUID = '{W}'"_s), u"0"_s);
    // An edit-copy correction goes to the server's correction delete.
    user->Levels[u"opng|rodzaj|ZT"_s] = 5;
    serverLevel("opng|rodzaj|ZT", 5);
    exec("UPDATE opng SET brutto = 10 WHERE GUID = '{B}'");
    w->Shell()->Refresh(false);
    // A correction the server refuses (posted) stays, with the reason shown.
    exec("UPDATE opng SET zaksiegowana = 1 WHERE GUID = '{B}'");
    // The cursor is set again after the refresh, since ExecuteDelete works on the current row and
    // a refresh need not leave it on DD 1.
    go(w.get(), "DD 1");
    services.Screen->Calls.clear();
    services.Screen->Answers = {true};
    w->ExecuteDelete();
    EXPECT_TRUE(shown().contains(
        u"Error:Nie mogę usunąć tej operacji, gdyż jej wartość jest niezerowa lub jest zadekretowana."_s))
        << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT deleted FROM opng WHERE GUID = '{B}'"_s), u"0"_s);
    // The gross value stays at 10 for both tries, so posting is the one thing that differs between
    // the refused delete and the accepted one.
    exec("UPDATE opng SET zaksiegowana = 0 WHERE GUID = '{B}'");
    go(w.get(), "DD 1");
    services.Screen->Answers = {true};
    w->ExecuteDelete();
    // Deleting sets a flag and keeps the row in the table; the register drops the document from
    // its list without a refresh by the test.
    EXPECT_EQ(probe(u"SELECT deleted FROM opng WHERE GUID = '{B}'"_s), u"1"_s) << shown().toStdString();
    EXPECT_EQ(numbers(w.get()), (QStringList{u"FV 1"_s, u"WZ 1"_s}));
}

// Edit of a document of the classic road opens the classic document window
// on it, through place 2000, with its positions and the actions of the
// modules not in this version.
TEST_F(OperationsRegisterWindow, EditOfAClassicDocumentOpensTheClassicWindow)
{
    // Place 2000 as the trade module installs it at start-up.
    InstallTradeDocumentPlaces();
    // The guard is set right after the installation, so the places are removed even when an ASSERT
    // leaves the test early.
    auto removePlaces = qScopeGuard([] { RemoveTradeDocumentPlaces(); });
    user->Levels[u"opng|rodzaj|MG"_s] = 5;
    serverLevel("opng|rodzaj|MG", 5);
    // A single warehouse is left, and the note and its positions are moved to it, so the classic
    // window opens on a document whose warehouse exists.
    exec("DELETE FROM Magazyny");
    exec("INSERT INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG')");
    exec("UPDATE opng SET zmagazynu = 1 WHERE GUID = '{W}'");
    exec("UPDATE oppo SET zmagazynu = 1 WHERE GUIDNg = '{W}'");
    auto w = open();
    ASSERT_NE(w, nullptr);
    go(w.get(), "WZ 1");
    QStringList names;
    bool seams = false;
    // The handler must be in place before ExecuteEdit(), which does not return while the modal
    // window is open. It captures locals by reference and hands its findings out through names and
    // seams, and it closes the window itself, as nothing else would.
    WhenModalShown([&](QWidget *modal) {
        auto *editor = qobject_cast<TESprzedaz *>(modal);
        ASSERT_NE(editor, nullptr) << modal->metaObject()->className();
        const QAbstractItemModel *list = editor->GridPozycje->model();
        for (int row = 0; row < list->rowCount(); ++row)
            names << list->index(row, 2).data().toString();
        seams = editor->ActionShowZmPo->isVisible() && editor->ActionViewDoc->isVisible() &&
                !editor->ActionSelekcjaRozliczen->isVisible();
        services.Screen->Answers = {true};
        editor->CancelAndClose();
    });
    w->ExecuteEdit();
    names.sort();
    EXPECT_EQ(names, (QStringList{u"Nakrętka"_s, u"Śruba"_s})) << shown().toStdString();
    EXPECT_TRUE(seams);
}

TEST_F(OperationsRegisterWindow, NewAndEditChooseTheEditorByTheCalculationVersion)
{
    QStringList opened;
    // auto makes a copy here although the function returns a reference. With a reference the saved
    // value would change together with the replacement, and the guard would restore nothing.
    const auto savedCopy = TFDBCSprzedaz::EditCopyEditor();
    const auto savedClassic = TFDBCSprzedaz::ClassicEditor();
    TFDBCSprzedaz::EditCopyEditor() = [&](const QString &guid, bool isNew) {
        opened << (isNew ? u"new"_s : u"copy "_s + guid);
        return true;
    };
    // The classic editor also says whether the corrections' edit tables
    // were switched on while it ran.
    TFDBCSprzedaz::ClassicEditor() = [&](const QString &guid) {
        opened << u"classic "_s + guid + (NewOppoTablesCorrection() ? u" (tabele korekt)"_s : QString());
        return true;
    };
    auto restore = qScopeGuard([&] {
        TFDBCSprzedaz::EditCopyEditor() = savedCopy;
        TFDBCSprzedaz::ClassicEditor() = savedClassic;
        SetNewOppoTablesCorrection(false);
    });
    // The two corrections have the same kind and Calc_Ver 0 and differ in rodzaj_typ: 1 for KOR 1,
    // 0 for KOR 0. That alone decides whether the correction tables are switched on.
    exec("INSERT INTO opng (idn, GUID, rodzaj, rodzaj_typ, grupaoper, ugrpGUID, nrdokfin, datawystaw, Calc_Ver) "
         "VALUES (5, '{K1}', 3, 1, 0, '{G1}', 'KOR 1', CURDATE(), 0), (6, '{K0}', 3, 0, 0, '{G1}', 'KOR 0', CURDATE(), 0)");
    SetNewOppoTablesCorrection(false);
    auto w = open();
    ASSERT_NE(w, nullptr);
    for (const char *number : {"FV 1", "WZ 1", "DD 1", "KOR 1", "KOR 0"}) {
        go(w.get(), number);
        w->ExecuteEdit();
    }
    // Calc_Ver 1 and 3 (FV 1, DD 1) go to the edit copy, and 0 to the classic editor. KOR 0 comes
    // straight after KOR 1, so a switch left on would show in its entry.
    EXPECT_EQ(opened, (QStringList{u"copy {A}"_s, u"classic {W}"_s, u"copy {B}"_s, u"classic {K1} (tabele korekt)"_s,
                                   u"classic {K0}"_s}));
    EXPECT_FALSE(NewOppoTablesCorrection()) << "the switch is put back after the edit";
    // Enter in the grid edits too; Delete asks the rights of the kind.
    opened.clear();
    go(w.get(), "FV 1");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key at once and straight to the grid, so the result can be checked on
    // the next line whether or not the grid has the focus.
    QApplication::sendEvent(w->GL, &enter);
    EXPECT_EQ(opened, QStringList{u"copy {A}"_s});
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w->GL, &del);
    // The key depends on the kind of the current document: ST here for an invoice of kind 1, MG
    // for the WZ note and ZT for DD 1 in the delete test.
    EXPECT_TRUE(shown().contains(u"Brak uprawnienia do usuwania dokumentu (\"opng|rodzaj|ST\")."_s)) << shown().toStdString();
    // Without the edit copy's windows the wizard cannot be shown: nothing more happens.
    opened.clear();
    w->ExecuteNew();
    EXPECT_EQ(opened, QStringList());
}

// "Przejdź do tej karty towarowej" moves the goods register to the current
// position's goods; without the register in the run it says so.
TEST_F(OperationsRegisterWindow, APositionLeadsToItsGoodsCard)
{
    // Stands in for the goods register and just remembers the key it was asked to show.
    class GoodsPlace : public TGoodsRegisterPlaceBase {
    public:
        GoodsPlace() : TGoodsRegisterPlaceBase(GoodsRegisterSysId, nullptr, u"Towary"_s, false) {}
        void GUI_ShowPosition(const Variant &Key) override { shownKey = VarToStr(Key); }
        QString shownKey;
    };
    auto w = open();
    ASSERT_NE(w, nullptr);
    go(w.get(), "WZ 1");
    w->RefreshDetails();
    ASSERT_NE(w->FGLOperacjeDetal1->Positions(), nullptr);
    // No goods register is installed yet, so the jump returns false and a message names the
    // missing register.
    EXPECT_FALSE(w->FGLOperacjeDetal1->GoToGoodsCard());
    EXPECT_TRUE(shown().contains(u"Kartoteka towarowa"_s)) << shown().toStdString();
    auto place = std::make_shared<GoodsPlace>();
    Services::Install<TGoodsRegisterPlaceBase>(place);
    const auto uninstall = qScopeGuard([] { Services::Install<TGoodsRegisterPlaceBase>(nullptr); });
    w->FGLOperacjeDetal1->ActionGoToTowar->trigger();
    // Both positions of WZ 1 carry {T1}, so the result does not depend on which of them is
    // current.
    EXPECT_EQ(place->shownKey, u"{T1}"_s);
}

TEST_F(OperationsRegisterWindow, BatchCodesOfAPosition)
{
    serverLevel("opng|rodzaj|MG", 4);
    // Expectations inside a handler that never runs would pass unnoticed; this flag proves that
    // the dialog did appear.
    bool shownDialog = false;
    WhenModalShown([&](QWidget *d) {
        auto *dialog = qobject_cast<TEKodyPartiiDlg *>(d);
        ASSERT_NE(dialog, nullptr);
        shownDialog = true;
        // The stored text has blank entries between its commas and quotes around B C. The dialog
        // drops the blanks and the quotes and adds one empty row at the end.
        EXPECT_EQ(dialog->Codes(), (QStringList{u"A"_s, u"B C"_s, QString()})) << "two stored codes, a row to scan into";
        EXPECT_TRUE(SavePicture(dialog, u"EKodyPartiiDlg.png"_s));
        EXPECT_TRUE(SaveLargePicture(dialog, u"EKodyPartiiDlg_large.png"_s));
        dialog->SetCodes({u"#123"_s});
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialog->GridKody, &enter);
        EXPECT_EQ(dialog->GridKody->rowCount(), 3);
        dialog->SetModalResult(mrOk);
    });
    EXPECT_TRUE(ExecuteKodyPartiiDlg(u"{W-1}"_s, u"{T1}"_s, QString()));
    EXPECT_TRUE(shownDialog);
    // The leading # of the scanned code is not stored, and the blank rows of the grid leave no
    // commas behind.
    EXPECT_EQ(probe(u"SELECT nrseryjny FROM oppo WHERE GUID = '{W-1}'"_s), u"123"_s);
    // An empty list is sent only after Yes to the question.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        services.Screen->Answers = {yes};
        WhenModalShown([&](QWidget *d) {
            auto *dialog = qobject_cast<TEKodyPartiiDlg *>(d);
            ASSERT_NE(dialog, nullptr);
            dialog->SetCodes({});
            dialog->SetModalResult(mrOk);
        });
        ExecuteKodyPartiiDlg(u"{W-1}"_s, u"{T1}"_s, QString());
        EXPECT_TRUE(shown().contains(TEKodyPartiiDlg::EmptyQuestion));
        EXPECT_EQ(probe(u"SELECT nrseryjny FROM oppo WHERE GUID = '{W-1}'"_s), yes ? QString() : u"123"_s);
    }
    // A position without an order says so.
    {
        // The frame works without the register window: ShowDocument() alone gives it its
        // positions.
        TFGLOperacjeDetal positions;
        positions.ShowDocument(u"{W}"_s);
        positions.ActionGotoZmNgForOppo->trigger();
        EXPECT_TRUE(shown().contains(u"Operacja i jej pozycje nie są powiązane z zamówieniami !"_s));
    }
    // On an empty positions list the frame's action does nothing.
    TFGLOperacjeDetal frame;
    // This frame was never given a document. The call must return false, and the action must open
    // no dialog, since no handler is waiting to close one.
    EXPECT_FALSE(frame.AssignBatchCodes());
    frame.ActionPrzypiszKodPartii->trigger();
}

TEST_F(OperationsRegisterWindow, DocumentsCloseAndThePriceNotebookOpensFromTheRegister)
{
    // Closing works on FV 1, of kind 1, so the level is needed under ST; it is set in the server's
    // table only.
    serverLevel("opng|rodzaj|ST", 4);
    auto w = open();
    ASSERT_NE(w, nullptr);
    go(w.get(), "FV 1");
    services.Screen->Answers = {true};
    w->ActionZamknijOperacje->trigger();
    EXPECT_EQ(probe(u"SELECT status FROM opng WHERE GUID = '{A}'"_s), u"3"_s) << shown().toStdString();
    // WZ 1 must keep its status: the action closes the current document and not the whole view.
    EXPECT_EQ(probe(u"SELECT status FROM opng WHERE GUID = '{W}'"_s), u"0"_s);
    go(w.get(), "FV 1");
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"status"_s)->AsInteger(), 3) << "the register read the change";
    bool notebook = false;
    WhenModalShown([&](QWidget *d) {
        notebook = true;
        EXPECT_TRUE(d->windowTitle().contains(u"Ustalanie cen"_s)) << d->windowTitle().toStdString();
        d->close();
    });
    go(w.get(), "WZ 1");
    w->ActionManagerCenFVPZ->trigger();
    EXPECT_TRUE(notebook);
}

TEST_F(OperationsRegisterWindow, ADocumentIsFoundByItsNumberOrCounterparty)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    go(w.get(), "FV 1");
    // Answers the question that typing S in the grid brings up. The number asked for is the idn,
    // and 3 is WZ 1.
    services.Screen->Values = {Variant(3)};
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, u"S"_s);
    QApplication::sendEvent(w->GL, &key);
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"nrdokfin"_s)->AsString(), u"WZ 1"_s) << shown().toStdString();
    exec("UPDATE opng SET kontrGUID = '{KD}', `localtime` = NOW() WHERE GUID = '{B}'");
    w->Shell()->Refresh(false);
    EXPECT_TRUE(w->LocateCounterparty(u"{KD}"_s));
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"nrdokfin"_s)->AsString(), u"DD 1"_s);
    services.Screen->Values = {Variant(4)};
    // idn 4 does exist in the table, but the search keeps to the rows of the current view, so it
    // fails with a message instead of changing the view.
    EXPECT_FALSE(w->LocateByScannerIdn()) << "FV 2 is older than the view's 31 days";
    EXPECT_TRUE(shown().contains(u"Nie ma tej pozycji w aktualnym widoku"_s));
}

TEST_F(OperationsRegisterWindow, TheDocumentsLinkIsAWebAddressOnly)
{
    // An empty address means that the pattern is refused: the file scheme and a plain command both
    // end so. In the accepted ones the braces of the GUID become %7B and %7D, and text after the
    // %s, such as &x=1, is kept.
    const struct {
        const char *pattern, *address;
    } cases[] = {
        {"http://localhost:8080/OstrelDev/#!/edit/GUID/%s", "http://localhost:8080/OstrelDev/#!/edit/GUID/%7BA%7D"},
        {"https://dms.firma.pl/doc?id=%s&x=1", "https://dms.firma.pl/doc?id=%7BA%7D&x=1"},
        {"file:///etc/passwd?%s", ""},
        {"cmd.exe /c %s", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(TFDBCSprzedaz::DocumentLinkAddress(QString::fromLatin1(c.pattern), u"{A}"_s).toString(),
                  QString::fromLatin1(c.address));
    }
    // Slashes and # inside the GUID are encoded, so they can neither add path steps nor start a
    // fragment. toEncoded() is compared because it gives the address as it is sent, while
    // toString() may decode parts for reading.
    EXPECT_EQ(TFDBCSprzedaz::DocumentLinkAddress(u"http://h/%s"_s, u"x/../../y#z"_s).toEncoded(), QByteArray("http://h/x%2F..%2F..%2Fy%23z"))
        << "the GUID cannot leave its place in the address";
}

}   // namespace
