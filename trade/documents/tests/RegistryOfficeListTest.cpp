// The registry office's list as stations' accounts read it: the view by
// direction, and which documents a user who is not an administrator sees
// (those of his user groups, the person told by the server, not by the
// station).

#include "trade/documents/ShellKancelaria.h"

#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"

#include "datasets/TervoSQLClientDataSet.h"

using namespace Qt::StringLiterals;

namespace {

class AdminUser : public DocumentUser {
public:
    bool IsAdministrator() const override { return true; }
};

class RegistryOfficeList : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        // A incoming (group G1), B outgoing (G2), C a contract without a
        // group, D not a registry-office document (G1), E a further direction (G1).
        exec("INSERT INTO opng (idn, GUID, rodzaj, kancelaria_kierunek, ugrpGUID, nrdokfin) VALUES "
             "(1, '{A}', 104, 1, '{G1}', 'A'), (2, '{B}', 104, 2, '{G2}', 'B'), (3, '{C}', 104, 3, '', 'C'), "
             "(4, '{D}', 1, 0, '{G1}', 'D'), (5, '{E}', 104, 4, '{G1}', 'E')");
        exec(u"DELETE FROM `%1_auth`.grupy_osob WHERE osobaGUID IN ('EWA', 'JAN')"_s.arg(Db().Name()));
        exec(u"INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', '{G1}'), ('JAN', '{G2}')"_s.arg(
            Db().Name()));
        account = std::make_unique<TestSessionAccount>(*conn, conn->Params(), Db().Name(), u"h6_kanc"_s,
                                                       u"Haslo-1x"_s);
    }
    void TearDown() override
    {
        Services::Install<IUser>(user);
        account.reset();
        DocumentController::TearDown();
    }
    // The numbers of the documents the list shows in the view, on a
    // connection of the person, as a user or an administrator.
    QString listed(const char *person, int view, bool admin)
    {
        auto station = account->Connect(person, "login");
        work->SetConnectionIfSQL(station.get());
        auto back = qScopeGuard([this] { work->SetConnectionIfSQL(conn.get()); });
        if (admin)
            Services::Install<IUser>(std::make_shared<AdminUser>());
        else
            Services::Install<IUser>(user);
        TJSQLClientDataSet ds;
        ds.SetSQLConnection(station.get());
        TShellKancelaria shell;
        shell.SetDataSet(&ds);
        shell.ViewMode = view;
        shell.Refresh(false);
        EXPECT_FALSE(shell.Aborted);
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(u"nrdokfin"_s)->AsString();
        out.sort();
        return out.join(u',');
    }
    std::unique_ptr<TestSessionAccount> account;
};

TEST_F(RegistryOfficeList, TheViewAndTheUsersGroupsDecideTheRows)
{
    struct Case {
        const char *person;
        int view;
        bool admin;
        const char *rows;
    } const cases[] = {
        {"ADM", 0, true, "A,B,C,E"},   // every direction but 0, also without a group
        {"ADM", 2, true, "B"},
        {"ADM", 3, true, "C"},
        {"ADM", 7, true, "A,B,C,D,E"},   // a view that is no direction adds nothing
        {"EWA", 0, false, "A,E"},   // her group's documents; none without a group
        {"EWA", 2, false, ""},
        {"JAN", 0, false, "B"},
        {"NOBODY", 0, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u"%1 view %2"_s.arg(QLatin1String(c.person)).arg(c.view).toStdString());
        EXPECT_EQ(listed(c.person, c.view, c.admin), QString::fromLatin1(c.rows));
    }
}

TEST_F(RegistryOfficeList, AStationCannotNameAnotherPersonForTheGroupRule)
{
    auto station = account->Connect("JAN", "jan");
    // What a station could set itself changes nothing: the server knows the person.
    station->ExecuteDirect(u"SET @SYSTEM.Client.Session.log_USER_GUID = 'EWA', @osoba = 'EWA'"_s);
    auto rows = station->ExecuteQuery(TShellKancelaria::Statement(2026) + u" WHERE kancelaria_kierunek <> 0 AND "_s +
                                      TShellKancelaria::GroupCondition + u" ORDER BY O.nrdokfin"_s);
    QStringList seen;
    for (int i = 0; i < rows->RowCount(); ++i)
        seen << VarToStr(rows->Value(i, rows->IndexOf(u"nrdokfin"_s)));
    EXPECT_EQ(seen, QStringList{u"B"_s});
}

// A category key kept for every year (0) and for the working year lists its
// document once, with the working year's value; another year's is not read.
TEST_F(RegistryOfficeList, ACategoryKeptForTwoYearsListsTheDocumentOnceWithTheYearsValue)
{
    struct Case {
        const char *Document;
        int Key;
        const char *Years;   // "0": every year, "Y": 2026, "P": 2025
        const char *Value;   // what the list shows ("" for none)
    } const cases[] = {
        {"A", 9101, "0", "Ogólna"},
        {"B", 9102, "Y", "Roczna"},
        {"C", 9103, "0Y", "Roczna"},
        {"D", 9104, "P", ""},
    };
    const auto dropValues = qScopeGuard(
        [this] { exec("DELETE FROM katcols WHERE typ = 0 AND colnr IN (1, 5) AND klucz BETWEEN 9101 AND 9104"); });
    for (const Case &c : cases) {
        exec(u"UPDATE opng SET katcol0 = %1, katcol4 = %1 WHERE nrdokfin = '%2'"_s.arg(c.Key).arg(
            QLatin1String(c.Document)));
        for (const char *y = c.Years; *y; ++y) {
            const int rok = *y == '0' ? 0 : *y == 'Y' ? 2026 : 2025;
            const QString value = *y == '0' ? u"Ogólna"_s : *y == 'Y' ? u"Roczna"_s : u"Dawna"_s;
            for (int colnr : {1, 5})
                exec(
                    u"INSERT INTO katcols (typ, colnr, klucz, valuex, rok) VALUES (0, %1, %2, '%3 %1', %4)"_s.arg(colnr)
                        .arg(c.Key)
                        .arg(value)
                        .arg(rok));
        }
    }
    auto rows = conn->ExecuteQuery(TShellKancelaria::Statement(2026) +
                                   u" WHERE O.nrdokfin IN ('A', 'B', 'C', 'D') ORDER BY O.nrdokfin"_s);
    QStringList seen;
    for (int i = 0; i < rows->RowCount(); ++i)
        seen << VarToStr(rows->Value(i, rows->IndexOf(u"nrdokfin"_s)));
    ASSERT_EQ(seen, (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    for (int i = 0; i < rows->RowCount(); ++i) {
        SCOPED_TRACE(cases[i].Document);
        const QString value = QString::fromUtf8(cases[i].Value);
        EXPECT_EQ(VarToStr(rows->Value(i, rows->IndexOf(u"katcol0"_s))), value.isEmpty() ? value : value + u" 1"_s);
        EXPECT_EQ(VarToStr(rows->Value(i, rows->IndexOf(u"katcol4"_s))), value.isEmpty() ? value : value + u" 5"_s);
    }
}

// Who described and approved a document comes from the log, which the
// program's account does not read: only for a document the person sees.
TEST_F(RegistryOfficeList, TheWorkflowsPersonsAreToldOnlyForADocumentThePersonSees)
{
    exec("DELETE FROM osoby WHERE idnuser IN (901, 902)");
    exec("INSERT INTO osoby (GUID, idnuser, nazwisko, imiona) VALUES ('{P901}', 901, 'Nowak', 'Ewa'), "
         "('{P902}', 902, 'Lis', 'Jan')");
    exec("INSERT INTO log (useridn, ip, info, GUIDlink) VALUES (901, 'WWW 10.0.0.1', 'Opisany', '{A}'), "
         "(902, 'WWW 10.0.0.2', 'Zatwierdzony', '{A}'), (902, '10.0.0.2', 'Opisany', '{A}'), "
         "(901, 'WWW 10.0.0.1', 'Otwarty', '{A}')");
    const auto persons = [&](const char *person, const char *guid) {
        auto station = account->Connect(person, "login");
        auto r = station->ExecuteQuery(u"SELECT IFNULL(kancelaria_osoby_obiegu('%1'), 'NULL')"_s.arg(
            QLatin1String(guid)));
        return VarToStr(r->Value(0, 0));
    };
    EXPECT_EQ(persons("EWA", "{A}"), u"O:Nowak Ewa,Z:Lis Jan"_s) << "only the web workflow's entries";
    EXPECT_EQ(persons("JAN", "{A}"), u"NULL"_s) << "not a document of his groups";
    EXPECT_EQ(persons("EWA", "{B}"), u"NULL"_s);
    EXPECT_EQ(persons("EWA", "{nope}"), u"NULL"_s);
}

}   // namespace
