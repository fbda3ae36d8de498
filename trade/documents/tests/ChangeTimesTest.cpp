// The change times the other stations' refresh reads, written while the
// changing session's account (the program's role, logged on) has set its
// clock far away: the refresh still finds the change.

#include "trade/documents/tests/SessionAccount.h"

#include "db/SqlResult.h"
#include "support/WorkFixture.h"

#include <QScopeGuard>
#include <unistd.h>

namespace {

class ChangeTimes : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        account = std::make_unique<TestSessionAccount>(*conn, ConnectionParams(), Db().Name(),
                                                       QStringLiteral("t92czas_%1").arg(::getpid()),
                                                       QStringLiteral("Czasy.92"));
    }
    void TearDown() override
    {
        account.reset();
        WorkFixture::TearDown();
    }
    // A station on the session's own account, logged on as a person.
    std::unique_ptr<TSQLConnection> station() { return account->Connect("{CZAS}", "czas"); }
    static QString value(TSQLConnection &c, const QString &sql)
    {
        auto r = c.ExecuteQuery(sql);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    std::unique_ptr<TestSessionAccount> account;
};

// A session in a zone east or west of the server's inserts and changes rows
// of the registers: another station in the server's zone that looks for the
// rows changed since its last look finds each, and the time is the real one.
TEST_F(ChangeTimes, AFarTimeZoneDatesNoChangeBack)
{
    auto changer = station();
    auto other = station();
    const struct {
        const char *column, *insert, *update, *where;
    } cases[] = {
        {"kontrah.localtime", "INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{CZAS-K}', 'CZAS', 'Czas')",
         "UPDATE kontrah SET nazwa = 'Zmieniony %1' WHERE GUID = '{CZAS-K}'", "GUID = '{CZAS-K}'"},
        {"osoby.aLocaltime", "INSERT INTO osoby (GUID, Nazwisko) VALUES ('{CZAS-O}', 'Czas')",
         "UPDATE osoby SET Nazwisko = 'Zmieniony %1' WHERE GUID = '{CZAS-O}'", "GUID = '{CZAS-O}'"},
        {"IReg.alocaltime", "INSERT INTO IReg (GUID, IdPath, IdKey, ValueA) VALUES ('{CZAS-R}', 'Czas', 'Czas', 'a')",
         "UPDATE IReg SET ValueA = 'Zmieniony %1' WHERE GUID = '{CZAS-R}'", "GUID = '{CZAS-R}'"},
    };
    for (const auto &c : cases) {
        const QString table = QString::fromLatin1(c.column).section(u'.', 0, 0);
        const QString column = QString::fromLatin1(c.column).section(u'.', 1);
        conn->ExecuteDirect(QStringLiteral("DELETE FROM `%1` WHERE %2").arg(table, QLatin1String(c.where)));
        auto cleanUp = qScopeGuard(
            [&] { conn->ExecuteDirect(QStringLiteral("DELETE FROM `%1` WHERE %2").arg(table, QLatin1String(c.where))); });
        for (const char *zone : {"+13:00", "-12:00"}) {
            SCOPED_TRACE(std::string(c.column) + " " + zone);
            changer->ExecuteDirect(QStringLiteral("SET time_zone = '%1'").arg(QLatin1String(zone)));
            // The other station's last look, by its own clock.
            const QString since = value(*other, QStringLiteral("SELECT NOW()"));
            const QString changed = QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE `%2` >= '%3' AND %4")
                                        .arg(table, column, since, QLatin1String(c.where));
            const QString recent = QStringLiteral("SELECT ABS(TIMESTAMPDIFF(SECOND, `%1`, NOW())) < 120 FROM `%2` "
                                                  "WHERE %3")
                                       .arg(column, table, QLatin1String(c.where));
            if (value(*other, QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE %2").arg(table, QLatin1String(c.where))) ==
                QStringLiteral("0"))
                changer->ExecuteDirect(QString::fromLatin1(c.insert));
            else
                changer->ExecuteDirect(QString::fromLatin1(c.update).arg(QLatin1String(zone)));
            EXPECT_EQ(value(*other, changed), QStringLiteral("1")) << "the refresh finds the change";
            EXPECT_EQ(value(*other, recent), QStringLiteral("1")) << "the time is the real one";
            changer->ExecuteDirect(QString::fromLatin1(c.update).arg(QStringLiteral("znowu %1").arg(QLatin1String(zone))));
            EXPECT_EQ(value(*other, changed), QStringLiteral("1"));
            EXPECT_EQ(value(*other, recent), QStringLiteral("1"));
        }
    }
}

}   // namespace
