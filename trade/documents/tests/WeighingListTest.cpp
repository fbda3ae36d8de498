// The weighings lists as stations' accounts read them: the current and the
// closed view, the archive, and which weighings a person sees (those of
// his user groups, the person told by the server, not by the station), over
// the server's view v_wazenia_po.

#include "trade/documents/ShellWeighing.h"

#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"

#include "datasets/TervoSQLClientDataSet.h"

using namespace Qt::StringLiterals;

namespace {

class WeighingList : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("DELETE FROM wazenia_po");
        // By the server's day: 1 open (G1), 2 closed this morning, 3
        // cancelled at 19:00 the day before, 4 closed at 17:00 the day
        // before (all G1); 5 open (G2); 6 closed without a group.
        // The weighings' last changes as the test dates them: the server's
        // own stamp is put back after.
        exec("DROP TRIGGER IF EXISTS wazenia_po_time_bi");
        exec("INSERT INTO wazenia_po (idn, State, Last_At, ugrpguid, Towar) VALUES "
             "(1, 'W1', CURRENT_DATE() + INTERVAL 8 HOUR, '{G1}', 'a'), "
             "(2, 'END', CURRENT_DATE() + INTERVAL 10 HOUR, '{G1}', 'b'), "
             "(3, 'CANCEL', CURRENT_DATE() - INTERVAL 5 HOUR, '{G1}', 'c'), "
             "(4, 'END', CURRENT_DATE() - INTERVAL 7 HOUR, '{G1}', 'd'), "
             "(5, 'W1', CURRENT_DATE() + INTERVAL 9 HOUR, '{G2}', 'e'), "
             "(6, 'END', CURRENT_DATE() + INTERVAL 9 HOUR, '', 'f')");
        exec("CALL _sys_change_time('wazenia_po', 'Last_At', NULL)");
        exec(u"DELETE FROM `%1_auth`.grupy_osob WHERE osobaGUID IN ('EWA', 'JAN')"_s.arg(Db().Name()));
        exec(u"INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', '{G1}'), ('JAN', '{G2}')"_s.arg(
            Db().Name()));
        account = std::make_unique<TestSessionAccount>(*conn, conn->Params(), Db().Name(), u"h6_waz"_s,
                                                       u"Haslo-1x"_s);
    }
    void TearDown() override
    {
        account.reset();
        DocumentController::TearDown();
    }
    static QString rows(TDataSet &ds)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(u"IDN"_s)->AsString();
        return out.join(u',');
    }
    // The weighings the shell lists on a connection of the person, whatever
    // the station set for itself.
    template <typename Shell>
    QString listed(const char *person, int view)
    {
        auto station = account->Connect(person, "login");
        station->ExecuteDirect(u"SET @SYSTEM.Client.Session.log_USER_GUID = 'EWA'"_s);
        TJSQLClientDataSet ds;
        ds.SetSQLConnection(station.get());
        Shell shell;
        shell.SetDataSet(&ds);
        shell.ViewMode = view;
        shell.Refresh(false);
        EXPECT_FALSE(shell.Aborted);
        return rows(ds);
    }
    std::unique_ptr<TestSessionAccount> account;
};

TEST_F(WeighingList, TheViewAndThePersonsGroupsDecideTheRows)
{
    struct Case {
        const char *person;
        int view;
        bool archive;
        const char *rows;
    } const cases[] = {
        {"EWA", TShellWeighing::vCurrent, false, "1"},
        {"EWA", TShellWeighing::vClosed, false, "3,2"},   // newest first; 4 closed before 18:00 the day before
        {"EWA", 7, false, "4,3,2,1"},                    // a view that is none adds nothing
        {"EWA", 0, true, "2,3,4"},                       // the archive: every closed one
        {"JAN", TShellWeighing::vCurrent, false, "5"},   // the station named EWA: the server knows JAN
        {"JAN", TShellWeighing::vClosed, false, ""},
        {"JAN", 0, true, ""},
        {"NOBODY", 7, false, ""},                        // no group: nothing, also not weighing 6
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u"%1 view %2%3"_s.arg(QLatin1String(c.person)).arg(c.view).arg(c.archive ? u" archive"_s : QString())
                         .toStdString());
        const QString got = c.archive ? listed<TShellWeighingArch>(c.person, c.view)
                                      : listed<TShellWeighing>(c.person, c.view);
        QStringList sorted = got.split(u',', Qt::SkipEmptyParts);
        if (c.archive)
            std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(c.archive ? sorted.join(u',') : got, QString::fromLatin1(c.rows));
    }
}

TEST_F(WeighingList, ChoosingTheViewAlreadyShownReadsNothingAgain)
{
    auto station = account->Connect("EWA", "login");
    TJSQLClientDataSet ds;
    ds.SetSQLConnection(station.get());
    int opened = 0;
    ds.AfterOpen = [&opened](TDataSet *) { ++opened; };
    TShellWeighing shell;
    shell.SetDataSet(&ds);
    shell.Refresh(false);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(rows(ds), u"1"_s);
    shell.SetWeighingView(TShellWeighing::vCurrent);
    EXPECT_EQ(opened, 1);
    shell.SetWeighingView(TShellWeighing::vClosed);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(rows(ds), u"3,2"_s);
    EXPECT_EQ(TShellWeighing::ViewNames(), (QStringList{u"Aktualne"_s, u"Zamknięte"_s}));
}

// The station's account reads the weighings and trips only through their
// views, which keep to the groups of the session's person: the tables are
// closed to it, and a temporary table standing in for the memberships in
// the statement widens nothing.
TEST_F(WeighingList, AStationsAccountCannotWidenItsList)
{
    exec("DELETE FROM crm_spedycje");
    exec("DELETE FROM crm_commisions");
    exec("INSERT INTO crm_commisions (GUID, temat) VALUES ('{T1}', 'a'), ('{T2}', 'b')");
    exec("INSERT INTO crm_spedycje (commisionGUID, nrwewn, ugrpguid) VALUES ('{T1}', 'W/1', '{G1}'), "
         "('{T2}', 'W/2', '{G2}')");
    auto station = account->Connect("JAN", "login");
    for (const char *closed : {"SELECT COUNT(*) FROM wazenia_po", "SELECT COUNT(*) FROM crm_spedycje",
                               "UPDATE v_wazenia_po SET State = 'END'", "DELETE FROM v_crm_spedycje"}) {
        SCOPED_TRACE(closed);
        EXPECT_ANY_THROW(station->ExecuteDirect(QString::fromLatin1(closed)));
    }
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE grupy_osob (osobaGUID VARCHAR(38), GrupaGUID VARCHAR(38))"_s);
    station->ExecuteDirect(u"INSERT INTO grupy_osob VALUES ('JAN', '{G1}'), ('JAN', '{G2}'), ('JAN', '')"_s);
    const auto read = [&](const QString &sql) {
        auto r = station->ExecuteQuery(sql);
        QStringList out;
        for (int i = 0; i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, 0));
        return out.join(u',');
    };
    EXPECT_EQ(read(TShellWeighing::Statement), u"5"_s);
    EXPECT_EQ(read(u"SELECT IDN FROM v_wazenia_po ORDER BY IDN"_s), u"5"_s);
    EXPECT_EQ(read(u"SELECT nrwewn FROM v_crm_spedycje ORDER BY nrwewn"_s), u"W/2"_s);
}

}   // namespace
