// The register's advance actions as a user reaches them from node 2000:
// "Stwórz rozliczenie dla zaliczkobiorcy" settles the current advance
// document for the chosen recipient on the server, and "Umożliw ponowne
// rozliczenie dla zaliczkobiorcy", offered only for a settled advance,
// takes the mark back.

#include "trade/places/TradePlaceServices.h"
#include "trade/places/windows/DBPlacesRozrachunki.h"
#include "trade/places/windows/TradeServicePlaces.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/NewDocumentPlaces.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "goods/delta/D_OperDelta.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {
// Every test starts from one unsettled advance, {ZP}, worth 250 gross and issued to Alfa ({K-1}).
// A second counterparty, {K-R}, exists to be picked as the recipient. The picker itself is
// replaced, so no window waits for an answer.
class OperacjeAdvanceActions : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        exec("DELETE FROM kontrah WHERE guid IN ('{K-1}', '{K-R}')");
        exec("INSERT INTO kontrah (guid, symbol, nazwa) VALUES ('{K-1}', 'ALFA', 'Alfa'), ('{K-R}', 'KOWAL', "
             "'Jan Kowalski')");
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, KontrNazwa, kontrGUID, platnikGUID, "
             "datawystaw, brutto, Calc_Ver) VALUES "
             "(1, '{ZP}', 5, 4, '{G1}', 'ZP 1', 'Alfa', '{K-1}', '{K-1}', CURDATE(), 250, 0)");
        // The rights live in a second database, named after the test database with _auth added.
        // EWA's old rows go first so that reruns start alike. She then joins {G1}, the group {ZP}
        // carries in ugrpGUID. The last two literals join into one REPLACE statement.
        for (const QString &sql :
             {u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'EWA'"_s,
              u"DELETE FROM %1.uprawnienia WHERE osobaGUID = 'EWA'"_s,
              u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'EWA'), ('EWA', '{G1}')"_s,
              u"INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('opng|rodzaj|ZP'), ('opng|rodzaj|RO')"_s,
              u"REPLACE INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('EWA', 'opng|rodzaj|ZP', 5), "
              u"('EWA', 'opng|rodzaj|RO', 4)"_s})
            exec(sql.arg(auth));
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        ResetOperKinds();
        AddNewDocumentPlaceRegistrations();
        places = std::make_unique<TDGUI_Sorvan>();
        InstallTradeServicePlaces();
        // The same levels as in the rights rows, 5 for ZP and 4 for RO, set on the user object as
        // well.
        user->Levels[RightsPathOfGrupa(kgZP)] = 5;
        user->Levels[RightsPathOfGrupa(kgRO)] = 4;
        // Answers with {K-R} at once and records the caption, so a test can tell from asked
        // whether, and how often, the recipient was asked for.
        TDBPlacesRozrachunki::ChooseRecipient = [this](Variant &key, const QString &caption) {
            asked << caption;
            key = Variant(u"{K-R}"_s);
            return true;
        };
    }
    void TearDown() override
    {
        // The hook is static and its lambda holds this fixture's pointer, so it must be cleared
        // before the fixture dies.
        TDBPlacesRozrachunki::ChooseRecipient = nullptr;
        RemoveTradeServicePlaces();
        places.reset();
        FreeOperDelta();
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // Opens the register through the dispatcher by its SysId, then hands the window to the caller,
    // who owns it from then on. Returns null when no form of that type is found, so callers assert
    // on the result first.
    std::unique_ptr<TFDBCSprzedaz> open()
    {
        TPlaceDispatcher dispatcher(nullptr);
        dispatcher.Execute(TFDBCSprzedaz::SysId);
        std::unique_ptr<TFDBCSprzedaz> w(
            qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
        if (!w)
            return w;
        w->resize(1100, 700);
        w->show();
        w->Activated();
        QApplication::processEvents();
        return w;
    }
    // Looks through the direct entries of MenuDane, not its submenus, and returns null when no
    // object name matches.
    static QAction *action(TFDBCSprzedaz *w, const char *name)
    {
        for (QAction *a : w->MenuDane->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
    std::unique_ptr<TDGUI_Sorvan> places;
    QStringList asked;
};
}   // namespace

TEST_F(OperacjeAdvanceActions, TheAdvanceIsSettledAndItsMarkTakenBack)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->LocateDocument(u"{ZP}"_s));
    QAction *settle = action(w.get(), "ActionRozliczenieDlaZaliczobiorcy");
    QAction *again = action(w.get(), "ActionUmozliwRozliczDlaZalicz");
    ASSERT_NE(settle, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(settle->text(), u"Stwórz rozliczenie dla zaliczkobiorcy"_s);
    // The menu is never really opened here, so its signal is sent by hand before each look at the
    // enabled state.
    emit w->MenuDane->aboutToShow();
    EXPECT_FALSE(again->isEnabled()) << "not settled yet";

    settle->trigger();
    EXPECT_EQ(asked, QStringList{TDBPlacesRozrachunki::RecipientCaption});
    // The 250 moves from Alfa to the recipient: kind 44 charges {K-R} with 250 and nothing paid,
    // while kind 56 stands on Alfa with 0 gross and 250 paid.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(rodzaj, ':', kontrGUID, ':', ROUND(brutto), ':', ROUND(zaplacono)) "
                    "ORDER BY rodzaj) FROM opng WHERE rodzaj IN (44, 56)"_s),
              u"44:{K-R}:250:0,56:{K-1}:0:250"_s);
    EXPECT_EQ(probe(u"SELECT Is_RO FROM opng WHERE GUID = '{ZP}'"_s), u"1"_s);
    emit w->MenuDane->aboutToShow();
    EXPECT_TRUE(again->isEnabled());

    // A second settlement is refused before the recipient is asked for.
    settle->trigger();
    // Still one caption, from the first settlement: the refusal came before the picker was called.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(services.Screen->Calls.last().contains(TradePlaceServices::AdvanceAlreadyMade))
        << services.Screen->Calls.last().toStdString();

    // Is_RO goes from 1 back to 0, and the action that did it is disabled again because the
    // advance no longer counts as settled.
    again->trigger();
    EXPECT_EQ(probe(u"SELECT Is_RO FROM opng WHERE GUID = '{ZP}'"_s), u"0"_s);
    emit w->MenuDane->aboutToShow();
    EXPECT_FALSE(again->isEnabled());
}

// Settling and paying a document need the pairing and the cash documents,
// which are not there yet: each says so.
TEST_F(OperacjeAdvanceActions, SettlingAndPaymentSayWhatIsMissing)
{
    auto w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->LocateDocument(u"{ZP}"_s));
    QAction *settle = action(w.get(), "ActionRozlicz");
    QAction *pay = action(w.get(), "ActionDokKasowy");
    ASSERT_NE(settle, nullptr);
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(settle->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(pay->shortcut(), QKeySequence(Qt::Key_F9));
    settle->trigger();
    // Only the latest screen call is looked at, so each check has to follow its own trigger
    // directly.
    EXPECT_TRUE(services.Screen->Calls.last().contains(TDBPlacesRozrachunki::PairingModule))
        << services.Screen->Calls.last().toStdString();
    pay->trigger();
    EXPECT_TRUE(services.Screen->Calls.last().contains(TDBPlacesRozrachunki::CashModule))
        << services.Screen->Calls.last().toStdString();
}
