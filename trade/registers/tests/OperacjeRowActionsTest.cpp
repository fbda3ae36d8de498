// The operations register's clone and profit actions, as a user reaches
// them from node 2000: a storno copy of the current document appears in the
// register and becomes its current row; the profit statement opens for the
// current row's counterparty, or says the user lacks the profit right.

#include "trade/profit/windows/F_SprzedZysk.h"
#include "trade/registers/OperationClone.h"
#include "trade/registers/tests/OperationsRegisterOpen.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "goods/delta/D_OperDelta.h"

#include "db/Field.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// Works on a register holding a single invoice, with a user who starts without the profit right,
// so every change in rows or messages comes from the action under test.
class OperacjeRowActions : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        // The user groups live in a second database named after the test one with "_auth" added;
        // the backquotes let the name hold characters that SQL would otherwise not accept.
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K1}', 'ODB', 'Odbiorca')");
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, nrwewn, kontrGUID, KontrNazwa, "
             "datawystaw, datasprzed, datawplywu, netto, vat, brutto) VALUES (1, '{A}', 1, 0, '{G1}', 'FV 1', 'W 1', "
             "'{K1}', 'Odbiorca', CURDATE(), CURDATE(), CURDATE(), 100, 23, 123)");
        // The position carries the same 100, 23 and 123 as its invoice, so a storno copy must
        // bring the sum over positions to zero.
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, idnOperfin, IdnTowr, rodzaj, lp, ilosc, wartnet, wartvat, "
             "wartbrt) VALUES ('{A-1}', '{A}', 1, 1, '{T1}', 1, 1, 2, 100, 23, 123)");
        // The list holds two statements, not three: the last two literals join into one INSERT.
        // EWA's old memberships go first, then she gets her own group and {G1}, the group of the
        // invoice.
        for (const QString &sql : {u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'EWA'"_s,
                                   u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'EWA'), "
                                   u"('EWA', '{G1}')"_s})
            exec(sql.arg(auth));
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        // Operation kinds are shared state, so they are reset here and again in TearDown to keep
        // one test's changes from the next.
        ResetOperKinds();
        AddNewDocumentPlaceRegistrations();
        places = std::make_unique<TDGUI_Sorvan>();
    }
    void TearDown() override
    {
        places.reset();
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    std::unique_ptr<TFDBCSprzedaz> open()
    {
        return OpenOperationsRegister();
    }
    static QAction *action(QWidget *w, const char *name)
    {
        return w->findChild<QAction *>(QString::fromLatin1(name));
    }
    std::unique_ptr<TDGUI_Sorvan> places;
};

TEST_F(OperacjeRowActions, StornoCopyBecomesTheCurrentRow)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    QAction *clone = action(w.get(), "ActionKlonuj");
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(w->PopupMenuGrid->actions().contains(clone));
    // The clone action copies the current document, so the row is set first.
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"FV 1"_s)));
    // The answers have to be in place before the trigger, because the action asks for them while
    // it runs: today's date, then yes, then no.
    services.Screen->Values = {Variant::FromDateTime(Date())};
    services.Screen->Answers = {true, false};
    clone->trigger();
    TDataSet *ds = w->Shell()->GetDataSet();
    // No Locate comes before this, so the fields prove that the action itself moved the register
    // to the copy.
    EXPECT_EQ(ds->FieldByName(u"nrdokfin"_s)->AsString(), u"*FV 1"_s) << shown().toStdString();
    EXPECT_EQ(ds->FieldByName(u"netto"_s)->AsFloat(), -100.0);
    // The source gives 100 and the copy -100. With no copied position the sum would stay 100, and
    // with an unreversed one it would be 200.
    EXPECT_EQ(probe(u"SELECT SUM(wartnet) FROM oppo"_s).toDouble(), 0.0) << "the storno position balances the source";

    // Without the profit right both profit actions only say so.
    services.Screen->Calls.clear();
    action(w.get(), "ActionZyskKontrahenta")->trigger();
    action(w.get(), "ActionZysk")->trigger();
    // Two messages mean one from each action.
    EXPECT_EQ(shownCount(u"Brak uprawnienia \"Pole_Zysk_visible\""_s), 2) << shown().toStdString();

    // With it, the statement of the row's counterparty, by goods.
    user->Levels[u"Pole_Zysk_visible"_s] = 1;
    QString title;
    WhenModalShown([&](QWidget *shownWindow) {
        // The shown window may be the statement itself or a frame around it, so both are tried.
        auto *statement = qobject_cast<TFSprzedZysk *>(shownWindow);
        if (!statement)
            statement = shownWindow->findChild<TFSprzedZysk *>();
        if (statement) {
            title = statement->windowTitle();
            statement->SetModalResult(mrCancel);
        } else {
            // Any other window is closed too, so the trigger returns; the title then stays empty
            // and the comparison fails.
            shownWindow->close();
        }
    });
    action(w.get(), "ActionZyskKontrahenta")->trigger();
    EXPECT_EQ(title, TFSprzedZysk::Title + u" dla ODB - Odbiorca..."_s);
}

}   // namespace
