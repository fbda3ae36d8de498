// The trade module's start-up (the kinds brought in line with operdoc, the
// operation types, the product-fee switch, the settings broadcast), the
// edit copy's message counters as the server counts them, and what place
// 2000 does to stored documents: closing them (one log row per close the
// server confirms), closing by a typed idn, finding a position by its idn
// and renumbering the registry book.

#include "trade/registers/TradeModule.h"
#include "trade/registers/TradeOperations.h"
#include "trade/registers/windows/D_GUI_Zelto.h"
#include "trade/editors/NgERecMsgTimer.h"
#include "trade/registers/windows/DBPlacesSprzedaz.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "appmodules/ModuleClasses.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QKeyEvent>

#include "trade/documents/OPNGInfo.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/registers/tests/ServerRights.h"
#include "trade/documents/tests/SessionAccount.h"

#include "bases/Places.h"
#include "core/DateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QScopeGuard>


#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct SettingsListener : QObject, IPlacesActor {
    Variant GetActorId() override { return Variant(u"TradeModuleTest"_s); }
    void HandlePlacesMessage(QObject *, const Variant &, const Variant &First, const Variant &, bool &) override
    {
        if (VarToStr(First) == PlacesUpdateRegSettings)
            ++heard;
    }
    int heard = 0;
};

class TradeModule : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("DELETE FROM operdoc");
        exec("DELETE FROM operdoc_typy");
        exec("DELETE FROM log");
        ResetOperKinds();
        for (int g = kgST; g <= kgZP; ++g)
            user->Levels[RightsPathOfGrupa(g)] = 5;
        // The server closes documents of the groups the session's person
        // (E) may edit: sales.
        DropServerRights(*conn, Db().Name(), u"E"_s);
        GrantServerRight(*conn, Db().Name(), u"E"_s, RightsPathOfGrupa(kgST), 4);
    }
    void TearDown() override
    {
        Services::Install<IM_Zelto>(nullptr);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // A stored document: key, idn, kind, status, then the extra assignments.
    void document(const char *guid, int idn, int kind, int status, const char *extra = "")
    {
        const QString key = QString::fromLatin1(guid);
        exec(u"INSERT INTO opng SET GUID = '%1', idn = %2, rodzaj = %3, grupaoper = %4, status = %5, nrdokfin = "
             u"'%2/2026', DataWplywu = '2026-03-10', DataWystaw = '2026-03-10', DataSprzed = '2026-03-10'"_s.arg(key)
                 .arg(idn)
                 .arg(kind)
                 .arg(GrupaOfRodzaj(kind))
                 .arg(status));
        if (*extra)
            exec(u"UPDATE opng SET %1 WHERE GUID = '%2'"_s.arg(QString::fromUtf8(extra), key));
    }
    QString statuses() { return probe(u"SELECT GROUP_CONCAT(CONCAT(idn, ':', status) ORDER BY idn) FROM opng"_s); }
    QString closeLog()
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(GUIDlink, '|', miejsce, '|', czynnosc, '|', info) ORDER BY GUIDlink) "
                     u"FROM log"_s);
    }
    // The documents as the register shows them.
    std::unique_ptr<TJSQLClientDataSet> view()
    {
        auto ds = std::make_unique<TJSQLClientDataSet>();
        ds->SetSQLConnection(conn.get());
        ds->SetCommandText(u"SELECT GUID, idn, rodzaj, status, nrdokfin FROM opng ORDER BY idn"_s);
        ds->Open();
        return ds;
    }
};

TEST_F(TradeModule, TheStartUpFillsAnEmptyOperdocAndTellsThePlaces)
{
    SettingsListener listener;
    Places().AddActor(&listener);
    const auto leave = qScopeGuard([&] { Places().RemoveActor(&listener); });
    exec("INSERT INTO operdoc_typy (rodzaj, typ, nazwa, opis, disabled) VALUES (1, 1, 'FV-E', 'Eksport', 0), "
         "(1, 2, 'FV-X', 'Wyłączony', 1)");
    {
        TDGUI_Zelto module;
        EXPECT_EQ(probe(u"SELECT COUNT(*) FROM operdoc"_s), u"108"_s);
        EXPECT_EQ(probe(u"SELECT COUNT(*) FROM operdoc WHERE rodzaj IN (6, 8, 65, 66) OR Wspolna <> 0 OR "
                        u"mask <> '%NNNNNN/%YYYY' OR mask_wewn <> '%NNNNNN/%YYYY'"_s),
                  u"0"_s);
        EXPECT_EQ(listener.heard, 1);
        EXPECT_FALSE(ProductFeeSwitch()) << "no setting: the switch is off";
        IM_Zelto *trade = M_Zelto();
        ASSERT_NE(trade, nullptr);
        EXPECT_EQ(trade->GetOperationTypeName(1, 1), u"FV-E"_s);
        EXPECT_EQ(trade->GetOperationTypeDescription(1, 1), u"Eksport"_s);
        EXPECT_EQ(trade->GetOperationTypeName(1, 2), QString()) << "a disabled type is not listed";
        EXPECT_EQ(trade->GetOperationTypeName(2, 1), QString());
    }
    EXPECT_EQ(M_Zelto(), nullptr) << "the module takes its object back";

    // The second start finds every kind; the users' columns win, and the
    // switch follows the setting.
    exec("UPDATE operdoc SET numdok_automat = 0 WHERE rodzaj = 2");
    exec("UPDATE operdoc SET nazwa = 'FAKTURA' WHERE rodzaj = 1");
    reg().WriteBoolForYear(0, u"naliczanie_oplaty_produktowej"_s, true, TOPNGInfo::SettingsPath);
    ResetOperKinds();
    TDGUI_Zelto again;
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM operdoc"_s), u"108"_s);
    EXPECT_TRUE(OperKinds()[2].mask.isEmpty());
    EXPECT_EQ(OperKinds()[1].nazwa, u"FAKTUR"_s);
    EXPECT_TRUE(ProductFeeSwitch());
}

// Place 2000 edits through the documents' editor; a delete request opens
// no editor, answers False and leaves the controller ready for the next
// document.
TEST_F(TradeModule, ThePlacesOfTradeDocumentsEditAndDeleteNothing)
{
    document("{DOC}", 1, 1, 0);
    TDGUI_Zelto module;
    TDBPlacesSprzedaz *place = DBPlacesSprzedaz();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetSysId(), 2000);
    ASSERT_NE(DBPlacesKancelaria(), nullptr);
    EXPECT_EQ(DBPlacesKancelaria()->GetSysId(), 2001);
    auto *documents = static_cast<TDSprzedaz *>(
        ApplicationModules().Adopt(std::make_unique<TDSprzedaz>(), u"DSprzedaz"_s));
    const auto free = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    documents->Controller()->NewParams.AskKind = false;
    EXPECT_FALSE(place->GUI_Edit(Variant(u"{DOC}"_s), pemDelete, Variant(), 0));
    EXPECT_TRUE(documents->Controller()->NewParams.AskKind) << "reset, ready to ask the kind";
    EXPECT_FALSE(documents->Controller()->GetNgDataSet()->Active());
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE GUID = '{DOC}' AND deleted = 0"_s), u"1"_s);
}

// A new document through the places: the kind asked among the trade
// groups, or, asked for by the registry office, kind 104 with its
// direction; a stored document opens in the classic editor.
TEST_F(TradeModule, ThePlacesStartNewDocumentsAndOpenStoredOnes)
{
    document("{DOC}", 1, 1, 0, "zmagazynu = 1");
    TDGUI_Zelto module;
    auto *documents = static_cast<TDSprzedaz *>(
        ApplicationModules().Adopt(std::make_unique<TDSprzedaz>(), u"DSprzedaz"_s));
    const auto free = qScopeGuard([] {
        TDSprzedaz::KindDialog() = nullptr;
        ApplicationModules().DestroyAll();
    });
    TGroupSet offered = 0;
    TDSprzedaz::KindDialog() = [&offered](TNgTransact &, TGroupSet Groups) {
        offered = Groups;
        return -1;
    };
    EXPECT_FALSE(DBPlacesSprzedaz()->GUI_Edit(Variant(), pemNew, Variant(), 0));
    EXPECT_EQ(offered, TGroupSet(63)) << "sales, purchase, warehouse, other sales, other purchase, internal";

    offered = 0;
    services.Screen->Values = {Variant()};
    EXPECT_FALSE(DBPlacesSprzedaz()->GUI_Edit(Variant(), pemNew, Variant(), DBPlacesKancelaria()->GetSysId()));
    EXPECT_EQ(offered, TGroupSet(0)) << "no kind asked";
    EXPECT_EQ(shownCount(u"RadioChoice:Rodzaj dokumentu: "_s), 1) << shown().toStdString();
    EXPECT_TRUE(documents->Controller()->NewParams.AskKind);

    QString opened;
    WhenModalShown([&](QWidget *editor) {
        opened = editor->objectName();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &esc);
    });
    EXPECT_FALSE(DBPlacesSprzedaz()->GUI_Edit(Variant(u"{DOC}"_s), pemEdit, Variant(), 0)) << "not saved";
    EXPECT_EQ(opened, u"ESprzedaz"_s) << shown().toStdString();
}

TEST_F(TradeModule, TheCountersReadThisSessionsWaitingMessages)
{
    LogProgramSession();
    TM_Zelto trade(work.get());
    EXPECT_EQ(trade.GetCounter(u"CC_OP"_s), 0);
    trade.CloseCounters();
    document("{D1}", 1, 1, 0);
    exec("INSERT INTO zmng (GUID) VALUES ('{Z1}')");
    const QString auth = u"`%1_auth`"_s.arg(Db().Name());
    const QString mine = u"(SELECT idn FROM %1._db_logons WHERE connection_id = CONNECTION_ID())"_s.arg(auth);
    exec(u"INSERT INTO %1._ng_e_msg (session_idn, GUID, event, msg) SELECT %2, g, 'e', 'x' FROM (SELECT '{D1}' g "
         u"UNION ALL SELECT '{D1}' UNION ALL SELECT '{Z1}' UNION ALL SELECT '') t"_s.arg(auth, mine));
    exec(u"INSERT INTO %1._ng_e_msg (session_idn, GUID, event, msg) VALUES (-5, '{D1}', 'e', 'another session')"_s.arg(
        auth));
    // A session's temporary tables of the same names change nothing.
    exec("CREATE TEMPORARY TABLE _ng_e_msg (session_idn BIGINT, GUID VARCHAR(38))");
    exec("CREATE TEMPORARY TABLE opng (GUID VARCHAR(38))");
    const auto drop = qScopeGuard([this] { exec("DROP TEMPORARY TABLE IF EXISTS _ng_e_msg, opng"); });
    struct Case {
        const char *name;
        int count;
    } cases[] = {{"CC", 4}, {"CC_OP", 2}, {"CC_ZM", 1}, {"cc_op", 0}, {"CC_XX", 0}, {"", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trade.GetCounter(QString::fromLatin1(c.name)), c.count);
    }
    // Each poll closes the counters; the next reads the server again.
    exec(u"DELETE FROM %1._ng_e_msg WHERE GUID = '{Z1}'"_s.arg(auth));
    EXPECT_EQ(trade.GetCounter(u"CC"_s), 4) << "still open";
    trade.CloseCounters();
    EXPECT_EQ(trade.GetCounter(u"CC"_s), 3);
}

// The edit copy's message timer polls the counters: with messages waiting
// for documents it handles the document's messages, closes the window for
// a "CLOSE" one, and reads the counters anew at the next poll.
TEST_F(TradeModule, TheEditCopysMessageTimerActsOnWaitingMessages)
{
    LogProgramSession();
    document("{D1}", 1, 1, 0);
    int closed = 0;
    TNgERecMsgTimer timer(u"{D1}"_s, [&closed] { ++closed; });
    EXPECT_FALSE(timer.Tick()) << "no trade module: nothing waits";
    auto trade = std::make_shared<TM_Zelto>(work.get());
    Services::Install<IM_Zelto>(trade);
    EXPECT_FALSE(timer.Tick()) << "no message";
    timer.Start();
    // The fixture's connection is the session the messages are left for.
    exec("CALL _ng_e_msg_add('{D1}', 'handle.AFTER', 'Info', 'Msg', 'Dokument zmieniono na innym stanowisku.')");
    EXPECT_TRUE(timer.Tick());
    EXPECT_EQ(closed, 0) << "a message only: " << shown().toStdString();
    EXPECT_EQ(shownCount(u"Dokument zmieniono na innym stanowisku."_s), 1) << shown().toStdString();
    EXPECT_TRUE(timer.IsActive()) << "running again";
    exec("CALL _ng_e_msg_add('{D1}', 'x', 'CLOSE', 'Warning', 'Dokument zamknięto na innym stanowisku.')");
    EXPECT_TRUE(timer.Tick()) << "the counters were closed, so the next poll reads them anew";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(timer.Tick()) << "nothing left";
    EXPECT_EQ(trade->GetCounter(u"CC_OP"_s), 0);
}

TEST_F(TradeModule, VisibleOperationsCloseOncePerConfirmedClose)
{
    LogProgramSession();
    document("{A}", 1, 1, 0);
    document("{B}", 2, 1, 3);
    document("{C}", 3, 1, 0);
    document("{D}", 4, 1, 0);
    document("{E}", 5, 5, 0);   // a purchase: E may not close it
    auto rows = view();
    rows->Last();
    // The server no longer has one row of the view.
    exec("DELETE FROM opng WHERE GUID = '{C}'");

    services.Screen->Answers = {false};
    EXPECT_EQ(CloseVisibleOperations(rows.get()), 0);
    EXPECT_EQ(statuses(), u"1:0,2:3,4:0,5:0"_s);
    EXPECT_EQ(shownCount(u"Zamknięto 0 operacji."_s), 1) << "No still tells the count";

    services.Screen->Answers = {true};
    EXPECT_EQ(CloseVisibleOperations(rows.get()), 2);
    EXPECT_EQ(statuses(), u"1:3,2:3,4:3,5:0"_s);
    EXPECT_EQ(closeLog(), u"{A}|2000|130|Zamknięcie operacji,{D}|2000|130|Zamknięcie operacji"_s);
    EXPECT_EQ(shownCount(u"Zamknięto 2 operacji."_s), 1);
    EXPECT_EQ(rows->FieldByName(u"idn"_s)->AsInteger(), 5) << "the position is kept";

    // A single close skips a closed row.
    rows->First();
    rows->Next();
    EXPECT_FALSE(CloseOperation(rows.get(), false));
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM log"_s), u"2"_s);
    // One the server refuses (a purchase E may not close) says the server's
    // reason, never that it was closed, with the window kept or not.
    rows->Last();
    for (const bool keep : {true, false}) {
        services.Screen->Calls.clear();
        EXPECT_FALSE(CloseOperation(rows.get(), keep));
        EXPECT_EQ(shownCount(u"Nie masz uprawnień do zamykania"_s), 1) << shown().toStdString();
        EXPECT_EQ(shownCount(u"Zamknięto operacje."_s), 0) << shown().toStdString();
    }
    EXPECT_EQ(statuses(), u"1:3,2:3,4:3,5:0"_s);
}

TEST_F(TradeModule, AScannedIdnClosesOnlyAStoredOpenDocumentTheUserMayEdit)
{
    LogProgramSession();
    document("{OPEN}", 10, 1, 0);
    document("{SHUT}", 11, 1, 3);
    document("{HELD}", 12, 1, 0, "deleted = 1, nrdokfin = 'LOCKED'");
    document("{BUY}", 13, 5, 0);
    GrantServerRight(*conn, Db().Name(), u"E"_s, RightsPathOfGrupa(GrupaOfRodzaj(5)), 3);
    struct Case {
        Variant typed;
        bool closed;
        const char *told;
    } cases[] = {{Variant(), false, ""},
                 {Variant(99), false, "Nie ma dokumentu o identyfikatorze 99."},
                 {Variant(12), false, "Nie ma dokumentu o identyfikatorze 12."},
                 {Variant(11), false, "jest już zamknięty"},
                 {Variant(13), false, "Nie masz uprawnień do zamykania"},
                 {Variant(10), true, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.ToString().toStdString());
        services.Screen->Calls.clear();
        services.Screen->Values = {c.typed};
        EXPECT_EQ(CloseByScannerIdn(10), c.closed);
        if (*c.told) {
            EXPECT_EQ(shownCount(QString::fromUtf8(c.told)), 1) << shown().toStdString();
        }
    }
    EXPECT_EQ(statuses(), u"10:3,11:3,12:0,13:0"_s);
    EXPECT_EQ(closeLog(), u"{OPEN}|2000|130|Zamknięcie operacji"_s);
}

// The close as the program's own account can call it: a temporary table of
// any name, a text for a key, an open transaction or a second station
// change nothing they should not.
TEST_F(TradeModule, TheServersCloseHoldsAgainstTheProgramsAccount)
{
    document("{OPEN}", 10, 1, 0);
    document("{BUY}", 11, 5, 0);
    document("{TWICE}", 12, 1, 0);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"t125close_%1"_s.arg(::getpid()),
                               u"Zamknij.125"_s);
    auto station = account.Connect("E", "ewa");
    auto other = account.Connect("E", "ewa");
    const auto close = [](TSQLConnection &c, const QString &args) {
        auto r = c.ExecuteQuery(u"CALL opng_zamknij(%1)"_s.arg(args));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    for (const char *t : {"opng", "_opng_kinds", "log", "log_entries", "uprawnienia"})
        station->ExecuteDirect(u"CREATE TEMPORARY TABLE %1 (GUID VARCHAR(38), rodzaj INT, klucz VARCHAR(50))"_s.arg(
            QString::fromLatin1(t)));
    struct Case {
        const char *args;
        const char *result;
    } cases[] = {{"'{BUY}', 0, '', ''", "3"},           {"'', 11, '', ''", "3"},
                 {"''' OR 1=1 -- ', 0, '', ''", "0"}, {"'', NULL, '', ''", "0"},
                 {"NULL, 10, NULL, NULL", "1"},        {"'{OPEN}', 0, '', 'x'", "2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(close(*station, QString::fromLatin1(c.args)), QString::fromLatin1(c.result));
    }
    // Inside the caller's transaction the close is refused and leaves nothing.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_ANY_THROW(close(*station, u"'{TWICE}', 0, '', ''"_s));
    station->ExecuteDirect(u"ROLLBACK"_s);
    // Two stations closing one document: one close, one log row.
    // A note for the log is a value in the row, quotes and all.
    EXPECT_EQ(close(*station, u"'{TWICE}', 0, '', 'seria''); DELETE FROM log; --'"_s), u"1"_s);
    EXPECT_EQ(close(*other, u"'{TWICE}', 0, '', ''"_s), u"2"_s);
    EXPECT_EQ(statuses(), u"10:3,11:0,12:3"_s);
    EXPECT_EQ(closeLog(), u"{OPEN}|2000|130|Zamknięcie operacji,"
                          u"{TWICE}|2000|130|Zamknięcie operacji (seria'); DELETE FROM log; --)"_s);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(DISTINCT osobaguid) FROM log"_s), u"E"_s) << "the server names the person";
}

// A close killed while it waits for the activity log leaves the document
// as it was and no log row.
TEST_F(TradeModule, AKilledCloseLeavesNothing)
{
    document("{OPEN}", 10, 1, 0);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"t125kill_%1"_s.arg(::getpid()),
                               u"Zamknij.125"_s);
    auto victim = account.Connect("E", "ewa");
    EXPECT_EQ(KillCallWaitingForTable(*conn, *victim, u"log"_s, u"CALL opng_zamknij('{OPEN}', 0, '', '')"_s), QString())
        << "the close never waited for the log";
    EXPECT_EQ(statuses(), u"10:0"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM log"_s), u"0"_s);
}

TEST_F(TradeModule, APositionIsFoundByItsIdnOnly)
{
    exec("INSERT INTO oppo (GUID, idn, GUIDNg) VALUES ('{P7}', 7, '{X}'), ('{P8}', 8, '{X}')");
    struct Case {
        const char *text;
        const char *guid;
    } cases[] = {{"7", "{P7}"},    {" 8 ", "{P8}"}, {"9", ""},
                 {"7 OR 1=1", ""}, {"7;8", ""},     {"", ""},
                 {"0x7", ""},      {"٧", ""},       {"99999999999999999999", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString guid;
        EXPECT_EQ(GetPositionGuidByIdn(QString::fromUtf8(c.text), guid), *c.guid != 0);
        EXPECT_EQ(guid, QString::fromLatin1(c.guid));
    }
    services.Screen->Inputs = {u"8"_s};
    QString guid;
    EXPECT_TRUE(FindPositionByBatchCode(QString(), guid));
    EXPECT_EQ(guid, u"{P8}"_s);
    EXPECT_FALSE(FindPositionByBatchCode(QString(), guid)) << "cancelled";
}

// The registry book numbered by the server over the rows a view shows: only
// those, each within its month among them, each with a log row; rows of
// other months and years and rows the view left out keep their numbers; a
// person without the right, or one who does not see a document, changes
// nothing of it.
TEST_F(TradeModule, TheRegistryBookIsNumberedOverTheViewsRowsWithinEachMonth)
{
    LogProgramSession();
    document("{M2}", 21, 104, 0, "DataWplywu = '2026-03-05', nrdokfin = 'B'");
    document("{M1}", 22, 104, 0, "DataWplywu = '2026-03-05', nrdokfin = 'A'");
    document("{M3}", 23, 104, 0, "DataWplywu = '2026-03-20'");
    document("{A1}", 24, 104, 0, "DataWplywu = '2026-04-01'");
    document("{Y5}", 25, 104, 0, "DataWplywu = '2025-03-05', lp_ks_podawcza_str = '00007/03'");
    document("{F1}", 26, 104, 0, "DataWplywu = '2026-03-06', lp_ks_podawcza_str = '00009/03'");
    exec("UPDATE opng SET ugrpGUID = '{KANC}'");
    exec(u"INSERT IGNORE INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', '{KANC}')"_s.arg(Db().Name()));
    const auto numbers = [this] {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(GUID, '=', lp_ks_podawcza_str) ORDER BY GUID) FROM opng"_s);
    };
    // Without the right: refused, nothing written.
    EXPECT_THROW(RenumberRegistryBook({u"{M1}"_s}), Exception);
    EXPECT_EQ(numbers(), u"{A1}=,{F1}=00009/03,{M1}=,{M2}=,{M3}=,{Y5}=00007/03"_s);
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"PrzenumerujKsiegePodawcza"_s, 1);
    // The view of 2026 filtered to leave {F1} out; an unknown key is nothing.
    EXPECT_EQ(RenumberRegistryBook({u"{M3}"_s, u"{M2}"_s, u"{A1}"_s, u"{M1}"_s, u"x' OR 1=1 -- "_s}), 4);
    EXPECT_EQ(numbers(), u"{A1}=00001/04,{F1}=00009/03,{M1}=00001/03,{M2}=00002/03,{M3}=00003/03,{Y5}=00007/03"_s);
    EXPECT_EQ(probe(u"SELECT CONCAT(COUNT(*), '|', MIN(miejsce), '|', MIN(czynnosc), '|', MIN(info)) FROM log"_s),
              u"4|2001|5|Przenumerowanie ks. podawczej"_s);
    // A document of a group the person is not in is not renumbered.
    exec("UPDATE opng SET ugrpGUID = '{OBCA}' WHERE GUID = '{M3}'");
    exec("UPDATE opng SET lp_ks_podawcza_str = '' WHERE GUID = '{M3}'");
    EXPECT_EQ(RenumberRegistryBook({u"{M3}"_s}), 0);
    EXPECT_EQ(probe(u"SELECT lp_ks_podawcza_str FROM opng WHERE GUID = '{M3}'"_s), QString());
}

}   // namespace
