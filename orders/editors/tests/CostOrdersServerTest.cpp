// Cost orders on the real server, as a station holding the program's
// account writes them: an empty number is the next of the kind's series,
// a number another order carries is refused for an ordinary user and taken
// from an administrator, the contract and case of cost kind 2 mirror each
// other, and the rights key's levels judge entering, changing and deleting.

#include "OrderEditCopyFixture.h"

#include <QDate>

#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cost_orders_server {

class CostOrdersServer : public OrderEditCopy {
protected:
    void SetUp() override
    {
        OrderEditCopy::SetUp();
        admin->ExecuteDirect(u"DELETE FROM zlec"_s);
        GrantServerRight(*admin, Db().Name(), u"{JAN}"_s, u"slow_zlecenie|poziom"_s, 5);
    }
    QString number(const QString &g) { return value(u"SELECT nr_zlecenia FROM zlec WHERE GUID = '%1'"_s.arg(g)); }
};

TEST_F(CostOrdersServer, AnEmptyNumberIsTheSeriesNextAndADuplicateIsAnAdministratorsOnly)
{
    const QString year = QString::number(QDate::currentDate().year());
    run(u"INSERT INTO zlec (GUID, nr_zlecenia, opis) VALUES ('{C1}', '', 'Remont hali')"_s);
    run(u"INSERT INTO zlec (GUID, opis) VALUES ('{C2}', 'Budowa')"_s);
    EXPECT_EQ(number(u"{C1}"_s), u"ZL/000001/"_s + year);
    EXPECT_EQ(number(u"{C2}"_s), u"ZL/000002/"_s + year);
    // A typed number the series gives next is passed over by the series.
    run(u"INSERT INTO zlec (GUID, nr_zlecenia) VALUES ('{C3}', 'ZL/000003/%1')"_s.arg(year));
    run(u"INSERT INTO zlec (GUID) VALUES ('{C4}')"_s);
    EXPECT_EQ(number(u"{C4}"_s), u"ZL/000004/"_s + year);
    // A contract is not numbered by the cost orders' series.
    run(u"INSERT INTO zlec (GUID, Rodzaj, nr_zlecenia) VALUES ('{K1}', 1, 'KONTRAKT 7')"_s);

    // Another order's number: refused for Jan, in a new row and a changed one.
    const QString duplicate = u"Zdublowany numer zlecenia: ZL/000001/"_s + year;
    EXPECT_EQ(refused([&] { run(u"INSERT INTO zlec (GUID, nr_zlecenia) VALUES ('{C5}', 'ZL/000001/%1')"_s.arg(year)); }),
              duplicate);
    EXPECT_EQ(refused([&] { run(u"UPDATE zlec SET nr_zlecenia = 'ZL/000001/%1' WHERE GUID = '{C2}'"_s.arg(year)); }),
              duplicate);
    // Its own number kept while other columns change is no duplicate.
    run(u"UPDATE zlec SET opis = 'Remont hali B' WHERE GUID = '{C1}'"_s);
    // An administrator may give it.
    admin->ExecuteDirect(u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES ('{U-EWA}', "
                         "'{EWA}', 'ewa', 1)"_s.arg(auth()));
    auto ewa = roleConnection();
    SuiteProgramAccount::LogOn(*admin, Db().Name(), *ewa, u"{EWA}"_s, u"ewa"_s);
    ewa->ExecuteDirect(u"INSERT INTO zlec (GUID, nr_zlecenia) VALUES ('{C6}', 'ZL/000001/%1')"_s.arg(year));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM zlec WHERE nr_zlecenia = 'ZL/000001/%1'"_s.arg(year)), u"2"_s);
}

TEST_F(CostOrdersServer, TheContractAndTheCaseOfCostKindTwoMirrorEachOther)
{
    const struct {
        const char *Name;
        int Kind;
        const char *Kontrakt, *Case, *Stored;
    } cases[] = {{"the case only", 2, "", "{S1}", "{S1}|{S1}"},
                 {"the contract only", 2, "{K1}", "", "{K1}|{K1}"},
                 {"both kept", 2, "{K1}", "{S2}", "{K1}|{S2}"},
                 {"another cost kind", 1, "", "{S1}", "|{S1}"}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString g = u"{M%1}"_s.arg(++n);
        run(u"INSERT INTO zlec (GUID, rodzaj_kosztu, KontraktGUID, case_GUID) VALUES ('%1', %2, '%3', '%4')"_s.arg(g)
                .arg(c.Kind)
                .arg(QString::fromLatin1(c.Kontrakt), QString::fromLatin1(c.Case)));
        EXPECT_EQ(value(u"SELECT CONCAT(KontraktGUID, '|', case_GUID) FROM zlec WHERE GUID = '%1'"_s.arg(g)),
                  QString::fromLatin1(c.Stored));
    }
    // A change that empties one of them takes the other again.
    run(u"UPDATE zlec SET KontraktGUID = '' WHERE GUID = '{M2}'"_s);
    EXPECT_EQ(value(u"SELECT CONCAT(KontraktGUID, '|', case_GUID) FROM zlec WHERE GUID = '{M2}'"_s), u"{K1}|{K1}"_s);
}

TEST_F(CostOrdersServer, TheRightsLevelsJudgeEveryWriteAndStationsNumberAtOnce)
{
    run(u"INSERT INTO zlec (GUID, opis) VALUES ('{R1}', 'x')"_s);
    const QString refusal = u"Brak uprawnienia do zmiany zleceń kosztowych (\"slow_zlecenie|poziom\")."_s;
    const struct {
        int Level;
        bool Insert, Update, Delete;
    } levels[] = {{1, false, false, false}, {2, true, false, false}, {4, true, true, false}, {5, true, true, true}};
    int n = 0;
    for (const auto &l : levels) {
        SCOPED_TRACE(l.Level);
        GrantServerRight(*admin, Db().Name(), u"{JAN}"_s, u"slow_zlecenie|poziom"_s, l.Level);
        const QString g = u"{R%1-%2}"_s.arg(l.Level).arg(++n);
        EXPECT_EQ(refused([&] { run(u"INSERT INTO zlec (GUID) VALUES ('%1')"_s.arg(g)); }), l.Insert ? QString() : refusal);
        EXPECT_EQ(refused([&] { run(u"UPDATE zlec SET opis = 'y%1' WHERE GUID = '{R1}'"_s.arg(l.Level)); }),
                  l.Update ? QString() : refusal);
        if (l.Level < 5) {
            EXPECT_EQ(refused([&] { run(u"DELETE FROM zlec WHERE GUID = '{R1}'"_s); }), refusal);
        }
    }
    EXPECT_EQ(refused([&] { run(u"UPDATE zlec SET GUID = '{R9}' WHERE GUID = '{R1}'"_s); }),
              u"Identyfikator zlecenia nie może się zmienić."_s);
    run(u"DELETE FROM zlec WHERE GUID = '{R1}'"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM zlec WHERE GUID = '{R1}'"_s), u"0"_s);

    // Two stations entering orders without numbers at once: every number
    // given once, none skipped inside the run.
    admin->ExecuteDirect(u"DELETE FROM zlec"_s);
    GrantServerRight(*admin, Db().Name(), u"{EWA}"_s, u"slow_zlecenie|poziom"_s, 2);
    auto ewa = roleConnection();
    SuiteProgramAccount::LogOn(*admin, Db().Name(), *ewa, u"{EWA}"_s, u"ewa"_s);
    std::thread other([&ewa] {
        for (int i = 0; i < 20; ++i)
            ewa->ExecuteDirect(u"INSERT INTO zlec (opis) VALUES ('ewa')"_s);
    });
    for (int i = 0; i < 20; ++i)
        run(u"INSERT INTO zlec (opis) VALUES ('jan')"_s);
    other.join();
    EXPECT_EQ(value(u"SELECT CONCAT(COUNT(*), '|', COUNT(DISTINCT nr_zlecenia), '|', MAX(CAST(SUBSTRING(nr_zlecenia, 4, "
                    "6) AS UNSIGNED)) - MIN(CAST(SUBSTRING(nr_zlecenia, 4, 6) AS UNSIGNED)) + 1) FROM zlec"_s),
              u"40|40|40"_s);
}

}   // namespace cost_orders_server
