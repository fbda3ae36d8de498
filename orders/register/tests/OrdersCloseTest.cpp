// The orders register's close of an order by a typed idn on the real
// server, also as the program's own account would call it.

#include "orders/register/OrdersClose.h"
#include "orders/documents/D_Zamowienia.h"

#include "support/WorkFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include <unistd.h>

namespace {

// Closes orders by a typed idn and changes an order's receiving warehouse and temporary mark,
// through the program's functions and through statements sent straight to the server. The
// fixture's own connection prepares the rows, grants rights to the person E and reads the results,
// while a second connection, logged in as that person, does the work under test. Where program
// functions are called, the shared work object is switched to that station and must be switched
// back before the station closes. Refusals are checked by the stored state as well as by the
// answer.
class OrdersClose : public WorkFixture {
protected:
    // Rights are dropped here as well as in TearDown, so grants left by a run that broke off
    // cannot let a refused case through.
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<TScreenApplication>(screen);
        for (const char *sql : {"DELETE FROM zmng", "DELETE FROM zmpo", "DELETE FROM TowrNg", "DELETE FROM TowrPo",
                                "DELETE FROM log"})
            exec(sql);
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
    }
    void TearDown() override
    {
        DropServerRights(*conn, Db().Name(), QStringLiteral("E"));
        Services::Install<TScreenApplication>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // Gives the first cell of the first row as text, and an empty text when the query returns no
    // rows.
    QString one(const QString &sql)
    {
        auto r = conn->ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    // One text for all orders, such as 10:0,11:8, so a change to an order that should have stayed
    // as it was also breaks the comparison.
    QString statuses() { return one(QStringLiteral("SELECT GROUP_CONCAT(idn, ':', status ORDER BY idn) FROM zmng")); }
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
};

TEST_F(OrdersClose, CloseByScannerClosesOnlyAnOpenOrderTheUserMayEdit)
{
    // Order 10 is open and plays the current one, 11 is already closed with status 8, and 12 has
    // status 1 and can still be closed.
    exec("INSERT INTO zmng (idn, GUID, rodzaj, status) VALUES (10, '{Z10}', 27, 0), (11, '{Z11}', 27, 8), "
         "(12, '{Z12}', 28, 1)");
    // Server accounts are shared by all databases of a server, so the process id keeps runs at the
    // same time from using one name.
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t135close_%1").arg(::getpid()),
                               QStringLiteral("Zamknij.135"));
    auto station = account.Connect("E", "ewa");
    // The roads run on the station's logged connection.
    work->SetConnectionIfSQL(station.get());
    // Declared after the station, so it runs before the station is destroyed, also when the test
    // leaves early; work is not left holding a closed connection.
    const auto restore = qScopeGuard([this] { work->SetConnectionIfSQL(conn.get()); });
    // The order of the rows matters: 12 is refused at level 3 while still open, and only then
    // closed at level 4. The empty Variant is a prompt left without a number, which closes
    // nothing.
    const struct {
        Variant Typed;
        int Level;
        bool Closed;
        const char *Told;
    } cases[] = {{Variant(), 4, false, ""},
                 {Variant(99), 4, false, "Nie ma zamówienia o identyfikatorze 99."},
                 {Variant(11), 4, false, "jest już zamknięte"},
                 {Variant(12), 3, false, "Nie masz uprawnień do zamykania zamówień."},
                 {Variant(12), 4, true, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed.ToString().toStdString());
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|poziom"), c.Level);
        // Calls are gathered over the whole test, so they are cleared to count only this case's
        // messages.
        screen->Calls.clear();
        screen->Values = {c.Typed};
        EXPECT_EQ(OrdersCloseByScanner(10), c.Closed);
        // A text given in Told must appear in exactly one recorded call; a row with an empty text
        // sets no condition on the calls.
        EXPECT_EQ(screen->Calls.filter(QString::fromUtf8(c.Told)).size(), *c.Told ? 1 : screen->Calls.size())
            << screen->Calls.join(u'|').toStdString();
    }
    // The order typed was closed, not the current one (10).
    EXPECT_EQ(statuses(), QStringLiteral("10:0,11:8,12:8"));
    // Further log rows would be joined on with commas, so this also shows that the refused
    // attempts logged nothing.
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(GUIDlink, '|', miejsce, '|', info)) FROM log")),
              QStringLiteral("{Z12}|3000|Zamknięcie zamówienia"));
}

// The close as the program's own account can call it: temporary tables of
// the routine's names, hostile arguments, an open transaction, no session
// and two stations at once change nothing they should not.
TEST_F(OrdersClose, TheServersCloseHoldsAgainstTheProgramsAccount)
{
    exec("INSERT INTO zmng (idn, GUID, rodzaj, status) VALUES (10, '{Z10}', 27, 0), (11, '{Z11}', 27, 0)");
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|poziom"), 4);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t135srv_%1").arg(::getpid()),
                               QStringLiteral("Zamknij.135"));
    auto station = account.Connect("E", "ewa");
    auto other = account.Connect("E", "ewa");
    auto anonymous = account.Connect(nullptr, nullptr);
    // Puts the argument text into the call as it stands, past any check in the program. The
    // answers met below are 0 for nothing closed, 1 for closed and 2 for an order closed before.
    const auto close = [](TSQLConnection &c, const QString &args) {
        auto r = c.ExecuteQuery(QStringLiteral("CALL zmng_zamknij_skaner(%1)").arg(args));
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    // In MySQL a temporary table hides a real one of the same name for its session. These stay
    // until the station disconnects, so the successful close further down has to work in spite of
    // them too.
    for (const char *t : {"zmng", "log", "log_entries", "uprawnienia"})
        station->ExecuteDirect(
            QStringLiteral("CREATE TEMPORARY TABLE %1 (GUID VARCHAR(38), idn INT, status INT, miejsce VARCHAR(50), "
                           "poziom INT)")
                .arg(QString::fromLatin1(t)));
    // Order 77 exists only in the temporary table; an answer other than 0 would mean the routine
    // had read the caller's table.
    station->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, idn, status) VALUES ('{FAKE}', 77, 0)"));
    const struct {
        const char *Args;
        const char *Result;
    } cases[] = {{"77, ''", "0"}, {"NULL, ''", "0"}, {"'10 OR 1=1', ''", "0"}, {"-1, NULL", "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Args);
        // Both an answer of 0 and an error are accepted here; the statuses compared after the loop
        // show that neither order was closed, for instance by reading the text starting with 10 as
        // the number 10.
        try {
            EXPECT_EQ(close(*station, QString::fromLatin1(c.Args)), QString::fromLatin1(c.Result));
        } catch (const std::exception &) {
            // A text the server refuses to take for a number is refused whole.
        }
    }
    // Inside the caller's transaction, and without a logged session: refused, nothing written.
    station->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_ANY_THROW(close(*station, QStringLiteral("10, ''")));
    // Ends the transaction, as the same call from this station has to succeed below and would be
    // refused inside it.
    station->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // The arguments are the ones that later close the order, so only the lack of a logged person
    // can be the cause of the refusal.
    EXPECT_ANY_THROW(close(*anonymous, QStringLiteral("10, ''")));
    EXPECT_EQ(statuses(), QStringLiteral("10:0,11:0"));
    // Two stations closing one order: one close, one log row.
    EXPECT_EQ(close(*station, QStringLiteral("10, ''")), QStringLiteral("1"));
    EXPECT_EQ(close(*other, QStringLiteral("10, ''")), QStringLiteral("2"));
    EXPECT_EQ(statuses(), QStringLiteral("10:8,11:0"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM log WHERE GUIDlink = '{Z10}'")), QStringLiteral("1"));
    EXPECT_EQ(one(QStringLiteral("SELECT osobaguid FROM log WHERE GUIDlink = '{Z10}'")), QStringLiteral("E"))
        << "the server names the person";
}

// Zeroing the receiving warehouse and turning a temporary order into a
// normal one from the register, and the same statements sent by hand from
// the station's account: the server lets them through only at the change
// level of the order's kind.
TEST_F(OrdersClose, TheReceivingWarehouseAndTheTemporaryMarkChangeOnlyUnderTheKindsRight)
{
    exec("INSERT INTO zmng (idn, GUID, rodzaj, status, magazynwys, Tymczasowa) VALUES (20, '{Z20}', 28, 0, 2, 1)");
    exec("INSERT INTO zmpo (GUID, idnng, rodzaj, magazynwys, Tymczasowa) VALUES ('{P20}', '{Z20}', 28, 2, 1)");
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t172rights_%1").arg(::getpid()),
                               QStringLiteral("Zamknij.172"));
    auto station = account.Connect("E", "ewa");
    work->SetConnectionIfSQL(station.get());
    const auto restore = qScopeGuard([this] { work->SetConnectionIfSQL(conn.get()); });
    // Reads the warehouse and the mark of the order, then the same two of its line: 2121 at the
    // start, 0101 once the warehouse is zeroed, 0000 once the order is normal.
    const QString state = QStringLiteral("SELECT CONCAT(z.magazynwys, z.Tymczasowa, p.magazynwys, p.Tymczasowa) FROM zmng z "
                                         "JOIN zmpo p ON p.idnng = z.GUID WHERE z.GUID = '{Z20}'");
    // Neither no right nor level 2 is enough. The functions report a refusal by returning a value,
    // while the plain statements throw, so the rule holds on the server and not only in the
    // program.
    for (const int level : {0, 2}) {
        SCOPED_TRACE(level);
        GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|DD"), level);
        EXPECT_TRUE(TDZamowienia::ClearReceivingWarehouse(QStringLiteral("{Z20}")).has_value());
        EXPECT_TRUE(TDZamowienia::ConvertTemporaryToNormal(QStringLiteral("{Z20}"), 0).has_value());
        EXPECT_ANY_THROW(station->ExecuteDirect(QStringLiteral("UPDATE zmng SET magazynwys = 0 WHERE GUID = '{Z20}'")));
        EXPECT_ANY_THROW(station->ExecuteDirect(QStringLiteral("UPDATE zmng SET Tymczasowa = 0 WHERE GUID = '{Z20}'")));
        EXPECT_EQ(one(state), QStringLiteral("2121"));
    }
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|rodzaj|DD"), 4);
    // An empty optional means success; the warehouse goes to zero in the order and its line
    // together, and the temporary marks stay.
    EXPECT_EQ(TDZamowienia::ClearReceivingWarehouse(QStringLiteral("{Z20}")), std::nullopt);
    EXPECT_EQ(one(state), QStringLiteral("0101"));
    EXPECT_EQ(TDZamowienia::ConvertTemporaryToNormal(QStringLiteral("{Z20}"), 0), std::nullopt);
    EXPECT_EQ(one(state), QStringLiteral("0000"));
}

// A close killed between the change and its log row leaves neither.
TEST_F(OrdersClose, AKilledCloseLeavesNothing)
{
    exec("INSERT INTO zmng (idn, GUID, rodzaj, status) VALUES (10, '{Z10}', 27, 0)");
    GrantServerRight(*conn, Db().Name(), QStringLiteral("E"), QStringLiteral("zmng|poziom"), 4);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), QStringLiteral("t135kill_%1").arg(::getpid()),
                               QStringLiteral("Zamknij.135"));
    auto victim = account.Connect("E", "ewa");
    // An empty answer means the close was caught waiting for the log table and killed there.
    // Without that the checks below would prove nothing, as the close might not have started.
    EXPECT_EQ(KillCallWaitingForTable(*conn, *victim, QStringLiteral("log"), QStringLiteral("CALL zmng_zamknij_skaner(10, '')")),
              QString())
        << "the close never waited for the log";
    // The status is back at 0, so the change made before the log row was undone together with it.
    EXPECT_EQ(statuses(), QStringLiteral("10:0"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM log")), QStringLiteral("0"));
}

}   // namespace
