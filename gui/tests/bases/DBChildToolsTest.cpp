// What the browse window reads from the server and hands to the desktop:
// the delete question, the report entries of a place in sys_menu, a
// report's scenario and the address of the information link.

#include "bases/F_DBChildTools.h"

#include "connection/SqlWork.h"
#include "support/DatabaseSuite.h"

namespace {

class SysMenuReports : public DatabaseSuite {
protected:
    void SetUp() override
    {
        conn.SetParams(ConnectionParams());
        conn.Open();
        work.SetConnectionIfSQL(&conn);
        conn.ExecuteDirect(QStringLiteral("DELETE FROM sys_menu"));
        conn.ExecuteDirect(QStringLiteral("DELETE FROM rep_scenariusze"));
        conn.ExecuteDirect(QStringLiteral(
            "INSERT INTO rep_scenariusze (idn, GUID, nazwa) VALUES (1, 'S1', 'Zestawienie sprzedaży'), (2, 'S2', '')"));
        // Place P: a group (5) with two reports (7 after 6 by lp), a report
        // of its own (3), a hidden one (8) and a non-report entry (9); place
        // Q's entry (4) and an entry of the quoted place (10).
        conn.ExecuteDirect(QStringLiteral(
            "INSERT INTO sys_menu (idn, GUID, parentGUID, miejsceguid, caption, scenario, lp, Visible, NoPresent) "
            "VALUES (3, 'G3', '', 'P', 'Lista', 'S2', 2, 1, 0), (4, 'G4', '', 'Q', 'Obca', '', 1, 1, 0), "
            "(5, 'G5', '', 'P', 'Grupa', '', 1, 1, 0), (6, 'G6', 'G5', 'P', 'Druga', '', 2, 1, 0), "
            "(7, 'G7', 'G5', 'P', 'Pierwsza', 'S1', 1, 1, 0), (8, 'G8', '', 'P', 'Ukryta', '', 3, 0, 0), "
            "(9, 'G9', '', 'P', 'Akcja', '', 4, 1, 1), (10, 'G10', '', 'P'' OR ''1''=''1', 'Cytat', 'S1', 1, 1, 0)"));
    }
    TSQLConnection conn;
    TSqlWork work;
};

}   // namespace

TEST(DBChildTools, DeleteQuestionCountsTheRows)
{
    const QString one = QStringLiteral("Czy chcesz usunąć tę pozycję?");
    EXPECT_EQ(DeleteSelectedQuestion(0), one);
    EXPECT_EQ(DeleteSelectedQuestion(1), one);
    EXPECT_EQ(DeleteSelectedQuestion(3),
              QStringLiteral("Liczba pozycji do usunięcia: 3.\rCzy napewno chcesz usunąć te pozycje?"));
}

TEST_F(SysMenuReports, EntriesOfThePlaceNumberedFromTheirIdn)
{
    const QList<TSysMenuReport> expected{
        {QStringLiteral("Grupa"), 10005, -1},
        {QStringLiteral("Lista"), 10003, -1},
        {QStringLiteral("Zestawienie sprzedaży"), 10007, 10005},
        {QStringLiteral("Druga"), 10006, 10005},
    };
    EXPECT_EQ(ReadSysMenuReports(work, QStringLiteral("P")), expected);
    // The place's GUID is one literal: a quote in it names that place only.
    const QList<TSysMenuReport> quoted{{QStringLiteral("Zestawienie sprzedaży"), 10010, -1}};
    EXPECT_EQ(ReadSysMenuReports(work, QStringLiteral("P' OR '1'='1")), quoted);
    EXPECT_TRUE(ReadSysMenuReports(work, QStringLiteral("brak")).isEmpty());
}

TEST_F(SysMenuReports, ScenarioOfAReportNumber)
{
    conn.ExecuteDirect(QStringLiteral("UPDATE sys_menu SET scenario = 'S-piec' WHERE idn = 5"));
    EXPECT_EQ(ReadReportScenario(work, 10005), QStringLiteral("S-piec"));
    EXPECT_EQ(ReadReportScenario(work, 10007), QStringLiteral("S1"));
    EXPECT_EQ(ReadReportScenario(work, 10099), QString());
}

TEST(DBChildTools, InformationAddressOnlyHttpWithEncodedParts)
{
    struct Case {
        const char *name, *pattern, *user, *key, *address;
    } cases[] = {
        {"parts encoded", "https://info.example.pl/karta?u=%s&m=%s&k=%s", "jan kowalski", "A&B=1#x",
         "https://info.example.pl/karta?u=jan%20kowalski&m=12&k=A%26B%3D1%23x"},
        {"http, percent kept", "http://intranet/%s/%s/%s?p=100%%", "jan", "7", "http://intranet/jan/12/7?p=100%25"},
        {"a part cannot change the host", "https://%s.example.pl/", "evil.pl/x", "", ""},
        {"another scheme", "file:///etc/%s", "passwd", "", ""},
        {"script", "javascript:alert('%s')", "x", "", ""},
        {"no host", "https:///%s", "x", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl address = ExternalInfoAddress(QString::fromUtf8(c.pattern), QString::fromUtf8(c.user), 12,
                                                 QString::fromUtf8(c.key));
        EXPECT_EQ(address.toString(QUrl::FullyEncoded), QString::fromUtf8(c.address));
    }
}
