// The register's menu "Status" as a user reaches it from node 2000: the
// fiscal actions offered by the rights and the row's mark and taken back by
// the server, the temporary flag of an edit-copy document switched on its
// copy, and the menu's picture.

#include "trade/registers/OperacjeNaglowek.h"
#include "trade/registers/OperacjePosting.h"
#include "trade/registers/OperacjeStatus.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/registers/windows/OperacjeHeaderActions.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "goods/delta/D_OperDelta.h"
#include "trade/sales/D_Sprzedaz.h"
#include "appmodules/ModuleClasses.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Drives the operations register's window through its menu actions and reads the tables back, so a
// test covers the offer of an action, the call it leads to and what is stored. The fixture seeds
// two documents and gives EWA rights in two places: the server's uprawnienia table and
// user->Levels at the station; tests change one without the other to tell the two checks apart. A
// typical test opens the window, locates a row, emits the menu's aboutToShow so that the actions
// are judged for that row, then triggers one. Dialogs are answered through services.Screen, which
// has to be filled before the trigger.
class OperacjeStatusWindow : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        // The backquotes are part of the value, so it goes into SQL bare, as %1.osoby, and must
        // not be quoted again.
        auth = u"`%1_auth`"_s.arg(Db().Name());
        // The last three values of a row are tymczasowa, paragon_printed and Calc_Ver: {P} ends in
        // 0, 2, 0 and so carries the print mark 2, {T} ends in 1, 0, 3 and is the temporary one.
        // Both belong to the group {G1}, which EWA joins below.
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, KontrNazwa, datawystaw, netto, vat, "
             "brutto, tymczasowa, paragon_printed, Calc_Ver) VALUES "
             "(1, '{P}', 0, 0, '{G1}', 'PA 1', 'Klient', CURDATE(), 10, 2.3, 12.3, 0, 2, 0), "
             "(2, '{T}', 1, 0, '{G1}', 'FV 1', 'Odbiorca', CURDATE(), 100, 23, 123, 1, 0, 3)");
        // EWA's memberships and rights are deleted first, so that just the ones listed here count
        // for her. The keys go into uprawnienia_dict before the levels that use them; INSERT
        // IGNORE passes over a key already there.
        for (const QString &sql :
             {u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'EWA'"_s,
              u"DELETE FROM %1.uprawnienia WHERE osobaGUID = 'EWA'"_s,
              u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'EWA'), ('EWA', '{G1}')"_s,
              u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('opng|rodzaj|ST'), "
              u"('OdblokujPraragonFiskalny')"_s,
              u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', 'opng|rodzaj|ST', 5), "
              u"('EWA', 'OdblokujPraragonFiskalny', 1)"_s})
            exec(sql.arg(auth));
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        ResetOperKinds();
        AddNewDocumentPlaceRegistrations();
        places = std::make_unique<TDGUI_Sorvan>();
        // The station's own levels, which the server does not read from here. The first two repeat
        // what was written to uprawnienia; the temporary right is added at the station alone.
        user->Levels[RightsPathOfGrupa(kgST)] = 5;
        user->Levels[FiscalUnlockRightKey] = 1;
        user->Levels[TemporaryRightKey] = 1;
    }
    // The places and the cached operation data go while the base fixture still stands; the base
    // TearDown has to stay last.
    void TearDown() override
    {
        places.reset();
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // Opens the register as a place of the main window and hands it to the caller, who owns it;
    // the dispatcher ends with this call. The cast gives null when no form is found or it has
    // another class, so tests assert the result before using it.
    std::unique_ptr<TFDBCSprzedaz> open()
    {
        TPlaceDispatcher dispatcher(nullptr);
        dispatcher.Execute(TFDBCSprzedaz::SysId);
        std::unique_ptr<TFDBCSprzedaz> w(
            qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
        // EXPECT and a plain return, because an ASSERT macro can stand only in a function
        // returning void.
        EXPECT_NE(w, nullptr);
        if (!w)
            return w;
        w->resize(1100, 700);
        w->show();
        w->Activated();
        QApplication::processEvents();
        return w;
    }
    // Finds an action by object name among the direct entries of the menu "Status", and gives null
    // when there is none. Actions of MenuDane are not found here; tests that need them search that
    // menu themselves.
    static QAction *action(TFDBCSprzedaz *w, const char *name)
    {
        for (QAction *a : w->MenuStatus->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
    QString auth;
    // Held by pointer so that TearDown can destroy it before the base teardown; a plain member
    // would outlive that.
    std::unique_ptr<TDGUI_Sorvan> places;
};

}   // namespace

TEST_F(OperacjeStatusWindow, TheUnlockRightTakesBackAnUnfinishedPrintFromTheMenu)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{P}"_s)));
    // The signal is emitted by hand because the menu is not opened yet. Without it the actions
    // would not be judged for the row just located.
    emit w->MenuStatus->aboutToShow();
    QAction *on = action(w.get(), "ACT_SetOnFiskalny");
    QAction *off = action(w.get(), "ACT_SetOffFiskalny");
    ASSERT_TRUE(on && off);
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(on->isEnabled()) << "the unlock right never sets the mark";
    EXPECT_TRUE(off->isEnabled());
    EXPECT_FALSE(action(w.get(), "ActionSetStatus")->isVisible()) << "without opng|EditStatus";
    // popup() returns at once, unlike exec(), so the pictures can be taken while the menu is on
    // screen.
    w->MenuStatus->popup(w->mapToGlobal(QPoint(40, 40)));
    QApplication::processEvents();
    EXPECT_TRUE(SavePicture(w->MenuStatus, u"FDBCSprzedaz_MenuStatus.png"_s));
    EXPECT_TRUE(SaveLargePicture(w->MenuStatus, u"FDBCSprzedaz_MenuStatus_large.png"_s));
    w->MenuStatus->hide();
    off->trigger();
    EXPECT_EQ(probe(u"SELECT paragon_printed FROM opng WHERE GUID = '{P}'"_s), u"0"_s);
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"GUID"_s)->AsString(), u"{P}"_s) << "back on the row";
    // The mark is now 0, and the unlock right takes back only the mark 2, so a fresh look at the
    // row has to withdraw the offer.
    emit w->MenuStatus->aboutToShow();
    EXPECT_FALSE(off->isEnabled()) << "the row read again";
}

// {T} starts with tymczasowa = 1, so only the way to normal is open; after the switch the flag is
// 0 and the two actions change places. The change passes through a copy in opng_e, which must not
// remain.
TEST_F(OperacjeStatusWindow, AnEditCopyDocumentBecomesNormalOnItsCopy)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{T}"_s)));
    emit w->MenuStatus->aboutToShow();
    QAction *normal = action(w.get(), "ActionTymczasowaNaNormalna");
    QAction *temporary = action(w.get(), "ActionZatymczasowienie");
    ASSERT_TRUE(normal && temporary);
    EXPECT_TRUE(normal->isEnabled());
    EXPECT_FALSE(temporary->isEnabled());
    normal->trigger();
    EXPECT_EQ(probe(u"SELECT tymczasowa FROM opng WHERE GUID = '{T}'"_s), u"0"_s) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng_e WHERE GUID = '{T}'"_s), u"0"_s) << "the copy is dropped";
    emit w->MenuStatus->aboutToShow();
    EXPECT_FALSE(normal->isEnabled());
    EXPECT_TRUE(temporary->isEnabled());
    // Without the right the switch says which key it needs.
    user->Levels[TemporaryRightKey] = 0;
    // The level was removed after the menu was last prepared, so the action is still enabled. The
    // refusal therefore has to come from the action itself, not from the menu's offer.
    temporary->trigger();
    EXPECT_EQ(shownCount(TemporaryRefusedText), 1);
    EXPECT_EQ(probe(u"SELECT tymczasowa FROM opng WHERE GUID = '{T}'"_s), u"0"_s);
}

// The posting actions from the register: the right is named when missing;
// with it the user hears that the ledger is not there yet.
TEST_F(OperacjeStatusWindow, ThePostingActionsNameTheRightAndTheMissingLedger)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *post = nullptr;
    for (QAction *a : w->MenuDane->actions())
        if (a->objectName() == u"ActionDekretuj"_s)
            post = a;
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F12));
    // SetUp gives no level for PostRightKey, so this trigger has to stop at the right; the message
    // carries the key itself.
    post->trigger();
    EXPECT_EQ(shownCount(NoPostingRightText.arg(PostRightKey)), 1) << shown().toStdString();
    user->Levels[PostRightKey] = 1;
    post->trigger();
    EXPECT_EQ(shownCount(LedgerMissingText), 1) << shown().toStdString();
}

// "Ustaw jako wysłaną" through the sales data module after its rights;
// "Anuluj operację..." offered for an issuing kind not cancelled yet.
TEST_F(OperacjeStatusWindow, TheSentFlagAndTheCancelAreOfferedByTheRow)
{
    // Setting the status takes two keys: the general one and that of the document's group, built
    // by adding "|status" to the group's path.
    user->Levels[StatusRightKey] = 1;
    user->Levels[RightsPathOfGrupa(kgST) + u"|status"_s] = 1;
    ApplicationModules().Adopt(std::make_unique<TDSprzedaz>(), u"DSprzedaz"_s);
    // Declared before the window, hence run after it: locals are destroyed in reverse order, so
    // the window closes while the sales module still exists. It also runs when an ASSERT leaves
    // the test early.
    const auto free = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{T}"_s)));
    emit w->MenuStatus->aboutToShow();
    QAction *sent = action(w.get(), "ActionSetAsWyslana");
    QAction *cancel = action(w.get(), "ActionAnulujOperacje");
    ASSERT_TRUE(sent && cancel);
    // {T} is of kind 1, and the expected offer is taken from the kind's stock effect instead of
    // being fixed here.
    EXPECT_EQ(cancel->isEnabled(), StockEffectOfRodzaj(1) == seIssue);
    services.Screen->Answers = {true};   // saved without positions
    sent->trigger();
    // Only the lowest bit is compared, since status holds several flags: 1 and 5 would both give
    // 1.
    EXPECT_EQ(probe(u"SELECT status & 1 FROM opng WHERE GUID = '{T}'"_s), u"1"_s) << shown().toStdString();
    exec("UPDATE opng SET status = 4 WHERE GUID = '{T}'");
    // The status 4 was written past the window's dataset, so the register is closed and read
    // again; otherwise the menu would judge the old row. The position is looked up anew as well.
    w->Shell()->Close();
    w->Shell()->Refresh(false);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{T}"_s)));
    emit w->MenuStatus->aboutToShow();
    EXPECT_FALSE(cancel->isEnabled()) << "cancelled already";
}

// "Ustaw status (nie)fakturowania dla WZ/PZ" is offered for goods notes: it
// marks the current note, whose row then shows the mark, takes the mark
// back, and warns of a note an invoice took over.
TEST_F(OperacjeStatusWindow, TheInvoicingMarkOfAGoodsNoteFromTheMenu)
{
    const QString key = RightsPathOfGrupa(GrupaOfRodzaj(10));
    exec(u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('%2')"_s.arg(auth, key));
    // Level 4 is written for the server, which judges the switch; this test adds nothing to
    // user->Levels.
    exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', '%2', 4)"_s.arg(auth, key));
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokmag, KontrNazwa, datawystaw, tymczasowa) VALUES "
         "(3, '{W}', 10, 2, '{G1}', 'WZ 1', 'Odbiorca', CURDATE(), 0), "
         "(4, '{V}', 10, 2, '{G1}', 'WZ 2', 'Odbiorca', CURDATE(), 0)");
    // An empty idnwz_guid leaves the position of {W} open, while that of {V} names the invoice {T}
    // from SetUp and so counts as taken over.
    exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, rodzaj, lp, ilosc, idnwz_guid) VALUES "
         "('{W-1}', '{W}', 3, 10, 1, 1, ''), ('{V-1}', '{V}', 4, 10, 1, 1, '{T}')");
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *mark = action(w.get(), "ActionStatusNiefakturowania");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text(), u"Ustaw status (nie)fakturowania dla WZ/PZ"_s);
    TDataSet *ds = w->Shell()->GetDataSet();
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{T}"_s)));
    emit w->MenuStatus->aboutToShow();
    EXPECT_FALSE(mark->isEnabled()) << "an invoice";
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{W}"_s)));
    emit w->MenuStatus->aboutToShow();
    EXPECT_TRUE(mark->isEnabled());
    // In the register's row -1 stands for an open note and 1 for a marked one; the same column is
    // read again after the trigger.
    EXPECT_EQ(ds->FieldByName(u"niefakturowana"_s)->AsInteger(), -1);
    mark->trigger();
    EXPECT_EQ(probe(u"SELECT idnwz_guid FROM oppo WHERE GUID = '{W-1}'"_s), NotInvoicedMark) << shown().toStdString();
    // An ASSERT, because the next check reads the current row and would say nothing about {W} if
    // the register had moved.
    ASSERT_EQ(ds->FieldByName(u"GUID"_s)->AsString(), u"{W}"_s) << "the register stays on the note";
    EXPECT_EQ(ds->FieldByName(u"niefakturowana"_s)->AsInteger(), 1);
    EXPECT_TRUE(SavePicture(w.get(), u"operations_register_not_invoiced.png"_s));
    // The same action works as a switch: on a marked note it empties idnwz_guid again.
    mark->trigger();
    EXPECT_EQ(probe(u"SELECT idnwz_guid FROM oppo WHERE GUID = '{W-1}'"_s), QString());
    ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(u"{V}"_s)));
    // Earlier messages are dropped so that the count below concerns this trigger alone.
    services.Screen->Calls.clear();
    mark->trigger();
    EXPECT_EQ(shownCount(u"Dokument jest już podpięty."_s), 1) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT idnwz_guid FROM oppo WHERE GUID = '{V-1}'"_s), u"{T}"_s);
}

// F10 from the register: a posted document is refused; a registry-office
// document changes its kind on the server, opens on its edit copy, and is
// then posted as the kind change asks ("OSTREL": the server's posting).
TEST_F(OperacjeStatusWindow, F10ChangesARegistryDocumentsKindAndPostsIt)
{
    // The two documents differ in zaksiegowana: 0 for {NN}, which may change its kind, and 1 for
    // {NNP}, which may not. Both carry OSTREL in wzordekr.
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, datawystaw, zaksiegowana, "
         "wzordekr, Calc_Ver) VALUES "
         "(3, '{NN}', 104, 4, '{G1}', 'NN 1', '{K1}', CURDATE(), 0, 'OSTREL', 0), "
         "(4, '{NNP}', 104, 4, '{G1}', 'NN 2', '{K1}', CURDATE(), 1, 'OSTREL', 0)");
    // The document leaves kind 104 for kind 23, so level 4 is given for both, at the server and at
    // the station.
    for (int kind : {104, 23}) {
        const QString key = RightsPathOfGrupa(GrupaOfRodzaj(kind));
        exec(u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('%2')"_s.arg(auth, key));
        exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', '%2', 4)"_s.arg(auth, key));
        user->Levels[key] = 4;
    }
    exec("DROP TABLE IF EXISTS t133_f10_calls");
    exec("DROP PROCEDURE IF EXISTS fk_dekretacja");
    exec("CREATE TABLE t133_f10_calls (what VARCHAR(200))");
    exec("CREATE PROCEDURE fk_dekretacja(IN a VARCHAR(50), IN g VARCHAR(38), IN p3 TEXT, IN p4 TEXT, IN p5 TEXT) "
         "INSERT INTO t133_f10_calls (what) VALUES (CONCAT(a, ':', g))");
    // Removes the routine and its table also when an ASSERT ends the test early, so later tests do
    // not meet them.
    const auto drop = qScopeGuard([this] {
        exec("DROP PROCEDURE IF EXISTS fk_dekretacja");
        exec("DROP TABLE IF EXISTS t133_f10_calls");
    });
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *f10 = nullptr;
    for (QAction *a : w->MenuDane->actions())
        if (a->objectName() == u"ActionKancelariaToZpZT"_s)
            f10 = a;
    ASSERT_NE(f10, nullptr);
    EXPECT_EQ(f10->shortcut(), QKeySequence(Qt::Key_F10));
    // Offered for the registry office's documents, not for a sale.
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{P}"_s)));
    emit w->MenuDane->aboutToShow();
    EXPECT_FALSE(f10->isEnabled());
    // Hiding the menu has to enable the action again: it is triggered next for {NNP} with no new
    // aboutToShow, and a QAction that was disabled explicitly ignores trigger(). The shortcut F10
    // depends on the same thing.
    emit w->MenuDane->aboutToHide();

    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{NNP}"_s)));
    f10->trigger();
    EXPECT_EQ(shownCount(RegistryKindPostedText), 1) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT rodzaj FROM opng WHERE GUID = '{NNP}'"_s), u"104"_s);

    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{NN}"_s)));
    emit w->MenuDane->aboutToShow();
    EXPECT_TRUE(f10->isEnabled());
    emit w->MenuDane->aboutToHide();
    // Plays the user's choice in the list of kinds by moving it to the row 23; the result tells
    // whether that row was there.
    services.Screen->ChooseRow = [](TDataSet *ds) { return ds->Locate(u"Rodzaj"_s, Variant(23)); };
    QString editor;
    // Has to be set before the trigger, which does not return while a modal window is open. The
    // handler notes the window's class and closes it, which lets the action go on to the posting.
    WhenModalShown([&editor](QWidget *window) {
        editor = QString::fromLatin1(window->metaObject()->className());
        window->close();
    });
    reg().WriteInteger(PostAfterKindChangeSetting, 1);
    f10->trigger();
    EXPECT_EQ(probe(u"SELECT rodzaj FROM opng WHERE GUID = '{NN}'"_s), u"23"_s) << shown().toStdString();
    EXPECT_EQ(editor, u"TEOpngE"_s) << "the document opened on its edit copy";
    // Exactly one call is expected: a second would be joined on with a comma, and the refused
    // {NNP} must not appear.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(what) FROM t133_f10_calls"_s), u"DEKRETUJ_OPER:{NN}"_s);
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"GUID"_s)->AsString(), u"{NN}"_s) << "back on the row";
}

// "Zmiana waluty w dok WZ": the home currency takes the rate 1 in both rate
// columns, a foreign one the rate given; the copy goes afterwards.
TEST_F(OperacjeStatusWindow, AnIssueNotesCurrencyChangesOnItsEditCopy)
{
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, datawystaw, waluta, kurs, "
         "kurs_rozliczen, Calc_Ver) VALUES (5, '{WZ}', 10, 2, '{G1}', 'WZ 1', CURDATE(), 2, 4.1, 4.1, 3)");
    const QString key = RightsPathOfGrupa(GrupaOfRodzaj(10));
    exec(u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('%2')"_s.arg(auth, key));
    exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', '%2', 4)"_s.arg(auth, key));
    user->Levels[key] = 4;
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *currency = nullptr;
    for (QAction *a : w->MenuDane->actions())
        if (a->objectName() == u"ActionZmienWaluteWZ"_s)
            currency = a;
    ASSERT_NE(currency, nullptr);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{WZ}"_s)));
    emit w->MenuDane->aboutToShow();
    EXPECT_TRUE(currency->isEnabled());
    emit w->MenuDane->aboutToHide();

    // The menu was used only to check the offer; the change itself is called directly. Currency 0
    // is the home one, so the 7.5 passed is ignored and both rate columns become 1.0000.
    ASSERT_TRUE(ChangeIssueNoteCurrency(u"{WZ}"_s, 0, 7.5)) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', waluta, kurs, kurs_rozliczen) FROM opng WHERE GUID = '{WZ}'"_s),
              u"0|1.0000|1.0000"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng_e WHERE GUID = '{WZ}'"_s), u"0"_s) << "the copy is dropped";
    // From the home currency back to currency 2: now the given 4.25 counts and lands in both
    // columns.
    ASSERT_TRUE(ChangeIssueNoteCurrency(u"{WZ}"_s, 2, 4.25));
    EXPECT_EQ(probe(u"SELECT CONCAT_WS('|', waluta, kurs, kurs_rozliczen) FROM opng WHERE GUID = '{WZ}'"_s),
              u"2|4.2500|4.2500"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng_e WHERE GUID = '{WZ}'"_s), u"0"_s);
}

// "Ustaw datę VAT" by "FK_DEKRETUJ_OPERACJE" (the station's level, then the
// server's), logged with both dates; the stock-taking type of a kind-39
// document and its positions switched: 2 becomes 1, 1 becomes 0.
TEST_F(OperacjeStatusWindow, TheVatDateAndTheStockTakingTypeChangeThroughTheServer)
{
    exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, datawystaw, data_vat, rodzaj_typ) VALUES "
         "(6, '{IN}', 39, 2, '{G1}', 'IN 1', CURDATE(), '2026-01-05', 2)");
    // Both positions start at type 2 like their document, so a switch that missed one of them
    // would show in the joined list.
    exec("INSERT INTO oppo (GUID, GUIDNg, rodzaj, rodzaj_typ) VALUES ('{IP1}', '{IN}', 39, 2), ('{IP2}', '{IN}', 39, 2)");
    const QString key = RightsPathOfGrupa(GrupaOfRodzaj(39));
    // The posting key is entered in the dictionary without a level for EWA, which is what the
    // server's refusal below rests on.
    exec(u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('%2'), ('FK_DEKRETUJ_OPERACJE')"_s.arg(auth, key));
    exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', '%2', 4)"_s.arg(auth, key));
    user->Levels[key] = 4;
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *vat = nullptr, *type = nullptr;
    for (QAction *a : w->MenuDane->actions()) {
        if (a->objectName() == u"ActionZmienDataVAT"_s)
            vat = a;
        if (a->objectName() == u"ActionChangeRodzajTypMGIN"_s)
            type = a;
    }
    ASSERT_TRUE(vat && type);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{IN}"_s)));
    // CONCAT_WS leaves out NULL, and GROUP_CONCAT over no rows is NULL, so an unlogged document
    // gives just its date, "2026-01-05". After a change the log text follows the bar; two log rows
    // would be joined by a comma.
    const auto vatRow = [this] {
        return probe(u"SELECT CONCAT_WS('|', data_vat, (SELECT GROUP_CONCAT(info) FROM log WHERE GUIDlink = '{IN}' "
                     u"AND czynnosc = 3)) FROM opng WHERE GUID = '{IN}'"_s);
    };

    // No level at the station: the right is named, nothing asked.
    vat->trigger();
    EXPECT_EQ(shownCount(NoPostingRightText.arg(VatDateRightKey)), 1) << shown().toStdString();
    // The right must be checked before the question; asking first would let the user answer for
    // nothing.
    EXPECT_EQ(shownCount(VatDateQuestion), 0);
    // The station's level but not the server's: the server refuses.
    user->Levels[VatDateRightKey] = 1;
    services.Screen->Answers = {true};
    services.Screen->Values = {Variant::FromDateTime(EncodeDate(2026, 2, 1))};
    vat->trigger();
    EXPECT_EQ(shownCount(u"Warning:Brak uprawnienia do wykonania operacji"_s), 1) << shown().toStdString();
    EXPECT_EQ(vatRow(), u"2026-01-05"_s);
    // Both: changed and logged.
    exec(u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', 'FK_DEKRETUJ_OPERACJE', 1)"_s.arg(auth));
    services.Screen->Answers = {true};
    services.Screen->Values = {Variant::FromDateTime(EncodeDate(2026, 2, 1))};
    vat->trigger();
    EXPECT_EQ(vatRow(), u"2026-02-01|Zmiana z 2026-01-05 na 2026-02-01"_s) << shown().toStdString();
    // Answered No: nothing.
    services.Screen->Answers = {false};
    // A new date is supplied although the answer is No, so that 2026-03-01 would show up if the
    // answer were passed over.
    services.Screen->Values = {Variant::FromDateTime(EncodeDate(2026, 3, 1))};
    vat->trigger();
    EXPECT_EQ(vatRow(), u"2026-02-01|Zmiana z 2026-01-05 na 2026-02-01"_s);
    // A date left over from the question answered No must not reach the steps below.
    services.Screen->Values.clear();

    // Document and positions in one text: "2|2,2" before the first switch, "1|1,1" after it and
    // "0|0,0" after the second.
    const auto types = [this] {
        return probe(u"SELECT CONCAT_WS('|', (SELECT rodzaj_typ FROM opng WHERE GUID = '{IN}'), "
                     u"(SELECT GROUP_CONCAT(rodzaj_typ ORDER BY GUID) FROM oppo WHERE GUIDNg = '{IN}'))"_s);
    };
    emit w->MenuDane->aboutToShow();
    EXPECT_TRUE(type->isEnabled());
    emit w->MenuDane->aboutToHide();
    services.Screen->Answers = {true};
    type->trigger();
    EXPECT_EQ(types(), u"1|1,1"_s) << shown().toStdString();
    // The switch acts on the current row, so the document is located again before the second one.
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"GUID"_s, Variant(u"{IN}"_s)));
    services.Screen->Answers = {true};
    type->trigger();
    EXPECT_EQ(types(), u"0|0,0"_s);
    services.Screen->Answers = {false};
    type->trigger();
    EXPECT_EQ(types(), u"0|0,0"_s) << "answered No";
}

// "Przypisz klasyfikację kontrahenta w widoku": the person responsible set
// by the server for the checked documents that have another one, each with
// a log row; none checked says so; a login of no user of the program (a
// group, an unknown or hostile text, a session's own persons table) is
// refused; without the kind's right nothing changes.
TEST_F(OperacjeStatusWindow, TheCheckedDocumentsGetTheirResponsiblePerson)
{
    // The two entries share user_type and deleted and differ in rodzaj, 1 for the user and 0 for
    // the group, so the refusal of "grupa" rests on rodzaj.
    exec(u"INSERT INTO %1.osoby (GUID, idnuser, rodzaj, user_type, deleted) VALUES ('{JAN}', 'jan', 1, 1, 0), "
         u"('{GRP}', 'grupa', 0, 1, 0)"_s.arg(auth));
    // Written before the window opens. {P} already has jan, so of the two checked documents only
    // {T} can change.
    exec("UPDATE opng SET odpowiada = 'jan' WHERE GUID = '{P}'");
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *assign = nullptr;
    for (QAction *a : w->MenuDane->actions())
        if (a->objectName() == u"ActionKrasKOntr"_s)
            assign = a;
    ASSERT_NE(assign, nullptr);
    assign->trigger();
    EXPECT_EQ(shownCount(ResponsibleNoneCheckedText), 1);
    // Ticks both documents through the dataset's own Checked field and ends on {T}. It is called
    // before each assignment from the window. A failed ASSERT_TRUE here leaves only the lambda,
    // not the test.
    const auto check = [&w] {
        TDataSet *ds = w->Shell()->GetDataSet();
        for (const char16_t *guid : {u"{P}", u"{T}"}) {
            ASSERT_TRUE(ds->Locate(u"GUID"_s, Variant(QString::fromUtf16(guid))));
            ds->Edit();
            ds->FieldByName(u"Checked"_s)->SetAsString(u"1"_s);
            ds->Post();
        }
    };
    const QString logs = u"SELECT COUNT(*) FROM log WHERE info LIKE 'Osoba odpowiedzialna%'"_s;
    check();
    // Returns the number of documents changed, not of those checked: two are checked, {P} has the
    // person already, so 1.
    EXPECT_EQ(AssignResponsiblePerson(w.get(), u"jan"_s), 1) << shown().toStdString();
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(odpowiada ORDER BY idn) FROM opng WHERE GUID IN ('{P}', '{T}')"_s),
              u"jan,jan"_s);
    EXPECT_EQ(probe(logs), u"1"_s) << "only the document that had another person";
    EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"odpowiada"_s)->AsString(), u"jan"_s) << "the register read again";

    // A temporary table hides a permanent one of the same name in its database for this session.
    // It lists nikt as a proper user, so the login would pass if the check read this table instead
    // of the one in the auth database.
    exec("CREATE TEMPORARY TABLE osoby (GUID VARCHAR(38), idnuser VARCHAR(38), rodzaj INT, user_type INT, deleted INT)");
    exec("INSERT INTO osoby VALUES ('{X}', 'nikt', 1, 1, 0)");
    for (const QString &login : {u"grupa"_s, u"nikt"_s, u"jan' OR '1'='1"_s}) {
        SCOPED_TRACE(login.toStdString());
        check();
        QStringList refused;
        EXPECT_EQ(AssignResponsiblePerson(w.get(), login, &refused), 0);
        // Two documents are checked, yet the reason is expected once, not per document.
        ASSERT_EQ(refused.size(), 1);
        EXPECT_TRUE(refused.first().contains(u"Nie ma takiego użytkownika programu."_s)) << refused.first().toStdString();
    }
    exec("DROP TEMPORARY TABLE osoby");
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(odpowiada ORDER BY idn) FROM opng WHERE GUID IN ('{P}', '{T}')"_s),
              u"jan,jan"_s);
    // ola is a real user, so the refusal below can come only from the right, lowered to 3 where 4
    // is needed.
    exec(u"INSERT INTO %1.osoby (GUID, idnuser, rodzaj, user_type, deleted) VALUES ('{OLA}', 'ola', 1, 1, 0)"_s.arg(auth));
    exec(u"UPDATE %1.uprawnienia SET poziom = 3 WHERE osobaGUID = 'EWA' AND miejsce = 'opng|rodzaj|ST'"_s.arg(auth));
    // Called directly, past the window, which leaves the decision to the server's table; the
    // station's level is still 5.
    const TOpngStatusAnswer answer = SetResponsiblePerson(u"{T}"_s, u"ola"_s);
    EXPECT_EQ(answer.Result, 3) << answer.Message.toStdString();
    EXPECT_EQ(probe(u"SELECT odpowiada FROM opng WHERE GUID = '{T}'"_s), u"jan"_s);
    EXPECT_EQ(probe(logs), u"1"_s);
}
