// The tax area's dictionaries (tax offices, GUS workplaces, cities, bank
// definitions) as the server judges plain statements of a station holding
// the program's account: each write needs the key of the dictionary's
// window at level 4 to add or change a row and 5 to delete one; a key the
// window reads only while the rights define it holds nothing while it is
// not in the keys' dictionary; a workplace an employee's entry names stays.

#include "trade/registers/tests/ProgramAccountSuite.h"
#include "trade/registers/tests/ServerRights.h"

using namespace Qt::StringLiterals;

namespace {

class DictionaryRights : public ProgramAccountSuite<DictionaryRights> {
public:
    static QString AccountPrefix() { return u"dictr_"_s; }

protected:
    void SetUp() override
    {
        admin = adminConnection();
        for (const char *t : {"prac_gus", "gus_miejsca_zatr", "US", "Miasta", "bankidef"})
            admin->ExecuteDirect(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        InstallStation(roleConnection());
        SuiteProgramAccount::LogOn(*admin, Db().Name(), *station, u"{JAN}"_s, u"jan"_s);
    }
    void TearDown() override
    {
        DropServerRights(*admin, Db().Name(), u"{JAN}"_s);
        ProgramAccountSuite::TearDown();
    }
    void grant(const QString &Key, int Level) { GrantServerRight(*admin, Db().Name(), u"{JAN}"_s, Key, Level); }
    void undefine(const QString &Key)
    {
        admin->ExecuteDirect(u"DELETE FROM %1.uprawnienia WHERE miejsce = '%2'"_s.arg(auth(), Key));
        admin->ExecuteDirect(u"DELETE FROM %1.uprawnienia_dict WHERE miejsce = '%2'"_s.arg(auth(), Key));
    }
    QString run(const QString &Sql)
    {
        return refused([&] { station->ExecuteDirect(Sql); });
    }
};

struct TDictionaryCase {
    const char *Table;
    const char *Key;
    bool Always;   // the window reads the key whether the rights define it or not
    const char *Insert;
    const char *Update;
    const char *Delete;
};

const TDictionaryCase Cases[] = {
    {"US", "PL_SL_URZEDY_SKARB", false, "INSERT INTO US (GUID, nazwa, symbol) VALUES ('{U1}', 'Urząd', 'US1')",
     "UPDATE US SET nazwa = 'Urząd zmieniony' WHERE GUID = '{U1}'", "DELETE FROM US WHERE GUID = '{U1}'"},
    {"gus_miejsca_zatr", "PL_SL_MIEJSCE_ZATRUDNIENIA", true,
     "INSERT INTO gus_miejsca_zatr (GUID, nazwa) VALUES ('{G1}', 'Oddział')",
     "UPDATE gus_miejsca_zatr SET nazwa = 'Oddział zmieniony' WHERE GUID = '{G1}'",
     "DELETE FROM gus_miejsca_zatr WHERE GUID = '{G1}'"},
    {"Miasta", "SL_MIASTA", false, "INSERT INTO Miasta (idn, NazwaMiasta) VALUES (9001, 'Jazdowo')",
     "UPDATE Miasta SET NazwaMiasta = 'Jazdowo Nowe' WHERE idn = 9001", "DELETE FROM Miasta WHERE idn = 9001"},
    {"bankidef", "SL_BANKI", false, "INSERT INTO bankidef (GUID, nazwa) VALUES ('{B1}', 'Bank')",
     "UPDATE bankidef SET nazwa = 'Bank zmieniony' WHERE GUID = '{B1}'", "DELETE FROM bankidef WHERE GUID = '{B1}'"},
};

TEST_F(DictionaryRights, WritesNeedTheWindowsKeyAtTheLevelOfTheirAction)
{
    for (const TDictionaryCase &c : Cases) {
        SCOPED_TRACE(c.Table);
        const QString key = QString::fromLatin1(c.Key);
        const QString rows = u"SELECT COUNT(*) FROM %1"_s.arg(QLatin1String(c.Table));
        for (int level : {0, 1, 3}) {
            grant(key, level);
            EXPECT_TRUE(run(QString::fromUtf8(c.Insert)).contains(key)) << level;
            EXPECT_EQ(count(rows), 0);
        }
        // The owner's account is not held.
        admin->ExecuteDirect(QString::fromUtf8(c.Insert));
        EXPECT_TRUE(run(QString::fromUtf8(c.Update)).contains(key));
        EXPECT_TRUE(run(QString::fromUtf8(c.Delete)).contains(key));
        admin->ExecuteDirect(QString::fromUtf8(c.Delete));

        grant(key, 4);
        EXPECT_EQ(run(QString::fromUtf8(c.Insert)), QString());
        EXPECT_EQ(run(QString::fromUtf8(c.Update)), QString());
        EXPECT_TRUE(run(QString::fromUtf8(c.Delete)).contains(u"usuwania"_s));
        EXPECT_EQ(count(rows), 1);
        grant(key, 5);
        EXPECT_EQ(run(QString::fromUtf8(c.Delete)), QString());
        EXPECT_EQ(count(rows), 0);

        // Not in the keys' dictionary: the window shows the dictionary to
        // everyone, and so does the server; the workplaces' key always holds.
        undefine(key);
        EXPECT_EQ(run(QString::fromUtf8(c.Insert)).isEmpty(), !c.Always);
        admin->ExecuteDirect(u"DELETE FROM %1"_s.arg(QLatin1String(c.Table)));
    }
}

TEST_F(DictionaryRights, AWorkplaceAnEmployeeNamesStays)
{
    grant(u"PL_SL_MIEJSCE_ZATRUDNIENIA"_s, 5);
    admin->ExecuteDirect(u"INSERT INTO gus_miejsca_zatr (GUID, nazwa) VALUES ('{G1}', 'Oddział')"_s);
    admin->ExecuteDirect(u"INSERT INTO prac_gus (GUID_Pracownika, MiejsceZatrGUID) VALUES ('{P1}', '{G1}')"_s);
    EXPECT_EQ(run(u"DELETE FROM gus_miejsca_zatr WHERE GUID = '{G1}'"_s), u"To miejsce zatrudnienia jest używane"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM gus_miejsca_zatr"_s), 1);
    EXPECT_EQ(run(u"UPDATE gus_miejsca_zatr SET nazwa = 'Inny' WHERE GUID = '{G1}'"_s), QString());
}

}   // namespace
