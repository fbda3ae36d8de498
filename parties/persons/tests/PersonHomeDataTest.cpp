// The persons' home address and the older logon's password digest, attacked
// as a logged user who takes his session's account (the program's role) out
// of the program would: without "HR_SECURE_DATA_ACCESS" no statement of the
// table reads, compares or writes the home address, the view osoby_poufne
// has no row and the register's view osoby_rejestr shows it empty, with it
// the views read it and osoby_poufne_zapisz writes it
// where it still holds what was read; the digest no session's account
// reaches at all. The birth date, the parents' names and the hourly rate,
// which every user who opens a person sees, stay readable.

#include "PersonsSuite.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

class PersonHomeData : public PersonsSuite {
protected:
    void SetUp() override
    {
        PersonsSuite::SetUp();
        user = u"t113dom_%1"_s.arg(::getpid());
        auth = u"`%1_auth`"_s.arg(Db().Name());
        conn->ExecuteDirect(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(user));
        conn->ExecuteDirect(u"CREATE USER '%1'@'localhost' IDENTIFIED BY 'Dom.113.x'"_s.arg(user));
        conn->ExecuteDirect(u"GRANT `%1_program` TO '%2'@'localhost'"_s.arg(Db().Name(), user));
        conn->ExecuteDirect(u"SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'"_s.arg(Db().Name(), user));
        for (const char *sql : {"DELETE FROM %1.uprawnienia WHERE osobaGUID IN ('{HD-0}', '{HD-1}')",
                                "DELETE FROM %1.grupy_osob WHERE osobaGUID IN ('{HD-0}', '{HD-1}')",
                                "INSERT INTO %1.grupy_osob VALUES ('{HD-0}', '{HD-0}'), ('{HD-1}', '{HD-1}')",
                                "INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('HR_SECURE_DATA_ACCESS')",
                                "INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES "
                                "('{HD-0}', 'HR_SECURE_DATA_ACCESS', 0), ('{HD-1}', 'HR_SECURE_DATA_ACCESS', 1)"})
            conn->ExecuteDirect(QString::fromLatin1(sql).arg(auth));
        person(u"{P-DOM}"_s, u"Nazwisko = 'Domowa', imiona = 'Ewa', AZAM_Ulica = 'Długa', AZAM_NrDomu = '5', "
                             "AZAM_Miejscowosc = 'Kraków', AZAM_Kraj = 5, datas = 'd1g35t', "
                             "DataUrodzenia = '1980-05-01', ImieOjca = 'Jan', stawka_h = 42"_s);
    }
    void TearDown() override
    {
        conn->ExecuteDirect(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(user));
        PersonsSuite::TearDown();
    }
    std::unique_ptr<TSQLConnection> session(const char *person)
    {
        return sessionAs(user, u"Dom.113.x"_s, person, u"dom"_s);
    }
    QString stored()
    {
        return one(u"SELECT CONCAT_WS('|', AZAM_Ulica, AZAM_NrDomu, AZAM_Miejscowosc, AZAM_Kraj, datas) FROM osoby "
                   "WHERE GUID = '{P-DOM}'"_s);
    }
    QString user, auth;
};

TEST_F(PersonHomeData, TheHomeAddressOnlyThroughTheRightAndTheDigestNever)
{
    auto clerk = session("{HD-0}");
    auto hr = session("{HD-1}");
    const QString before = stored();
    ASSERT_EQ(before, u"Długa|5|Kraków|5|d1g35t"_s);
    // What neither reaches: the digest, and the home address in the table.
    for (const QString &sql : {
             u"SELECT AZAM_Ulica FROM osoby"_s, u"SELECT O.AZAM_Adres, O.AZAM_Kraj FROM osoby O"_s,
             u"SELECT COUNT(*) FROM osoby WHERE AZAM_Miejscowosc LIKE 'K%'"_s,
             u"UPDATE osoby SET info1 = AZAM_Ulica WHERE GUID = '{P-DOM}'"_s,
             u"UPDATE osoby SET AZAM_Ulica = 'Krótka' WHERE GUID = '{P-DOM}'"_s,
             u"INSERT INTO osoby (GUID, Nazwisko, AZAM_Miejscowosc) VALUES ('{P-OBCY}', 'Obcy', 'Kraków')"_s,
             u"SELECT datas FROM osoby"_s, u"SELECT COUNT(*) FROM osoby WHERE datas = 'd1g35t'"_s,
             u"UPDATE osoby SET datas = '' WHERE GUID = '{P-DOM}'"_s,
             u"UPDATE osoby_poufne SET AZAM_Ulica = 'Krótka'"_s,
             u"CALL osoby_poufne_zapisz('{P-DOM}', 'datas', 'd1g35t', '')"_s,
             u"UPDATE osoby_rejestr SET AZAM_Ulica = 'Krótka'"_s,
             u"UPDATE osoby_rejestr SET Nazwisko = 'Inna', maile = 'obcy@x.pl' WHERE GUID = '{P-DOM}'"_s,
             u"INSERT INTO osoby_rejestr (GUID, Nazwisko) VALUES ('{P-OBCY}', 'Obcy')"_s,
             u"DELETE FROM osoby_rejestr WHERE GUID = '{P-DOM}'"_s,
             u"SELECT datas FROM osoby_rejestr"_s, u"SELECT NrPesel FROM osoby_rejestr"_s,
         }) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_FALSE(refusal(*clerk, sql).isEmpty());
        EXPECT_FALSE(refusal(*hr, sql).isEmpty());
        EXPECT_EQ(stored(), before);
    }
    // Without the right the view has no row and the routine writes nothing;
    // what the editor shows every user stays readable.
    EXPECT_EQ(value(*clerk, u"SELECT COUNT(*) FROM osoby_poufne WHERE AZAM_Miejscowosc = 'Kraków'"_s), u"0"_s);
    const QString registerRow = u"SELECT CONCAT_WS('|', IFNULL(AZAM_Ulica, '-'), IFNULL(AZAM_Miejscowosc, '-'), "
                                "Nazwisko, (SELECT COUNT(*) FROM osoby_rejestr WHERE AZAM_Miejscowosc = 'Kraków')) "
                                "FROM osoby_rejestr WHERE GUID = '{P-DOM}'"_s;
    EXPECT_EQ(value(*clerk, registerRow), u"-|-|Domowa|0"_s);
    EXPECT_EQ(value(*hr, registerRow), u"Długa|Kraków|Domowa|1"_s);
    // The view reads the table itself, also beside a temporary table of its
    // name with every column it names.
    clerk->ExecuteDirect(u"CREATE TEMPORARY TABLE osoby AS SELECT * FROM osoby_rejestr"_s);
    clerk->ExecuteDirect(u"UPDATE osoby SET Nazwisko = 'Podstawiona', AZAM_Ulica = 'Obca', AZAM_Miejscowosc = "
                         "'Kraków', maile = 'obcy@x.pl'"_s);
    EXPECT_EQ(value(*clerk, registerRow), u"-|-|Domowa|0"_s);
    EXPECT_EQ(value(*clerk, u"SELECT COUNT(*) FROM osoby_rejestr WHERE maile = 'obcy@x.pl'"_s), u"0"_s);
    clerk->ExecuteDirect(u"DROP TEMPORARY TABLE osoby"_s);
    EXPECT_FALSE(refusal(*clerk, u"CALL osoby_poufne_zapisz('{P-DOM}', 'AZAM_Ulica', 'Długa', 'Krótka')"_s).isEmpty());
    EXPECT_EQ(value(*clerk, u"SELECT CONCAT_WS('|', DataUrodzenia, ImieOjca, stawka_h) FROM osoby WHERE GUID = "
                             "'{P-DOM}'"_s),
              u"1980-05-01|Jan|42"_s);
    EXPECT_EQ(stored(), before);

    // With the right the view reads it and the routine writes one column
    // where it still holds what was read; the numbers of the address only
    // as numbers.
    EXPECT_EQ(value(*hr, u"SELECT CONCAT_WS('|', AZAM_Ulica, AZAM_NrDomu, AZAM_Miejscowosc, AZAM_Kraj) FROM "
                          "osoby_poufne WHERE GUID = '{P-DOM}'"_s),
              u"Długa|5|Kraków|5"_s);
    const struct {
        const char *name, *column, *old, *now;
        bool refused;
        const char *stored;
    } cases[] = {
        {"a street", "AZAM_Ulica", "Długa", "Krótka", false, "Krótka"},
        {"a street read before that change", "AZAM_Ulica", "Długa", "Polna", true, "Krótka"},
        {"a country", "AZAM_Kraj", "5", "7", false, "7"},
        {"a country that is no number", "AZAM_Kraj", "7", "Polska", true, "7"},
        {"a country cleared", "AZAM_Kraj", "7", "", false, "0"},
        {"a flat number", "AZAM_nrMieszkania", "", "3a", false, "3a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString sql = u"CALL osoby_poufne_zapisz('{P-DOM}', '%1', '%2', '%3')"_s.arg(
            QLatin1String(c.column), QString::fromUtf8(c.old), QString::fromUtf8(c.now));
        EXPECT_EQ(refusal(*hr, sql).isEmpty(), !c.refused) << refusal(*hr, sql).toStdString();
        EXPECT_EQ(one(u"SELECT %1 FROM osoby WHERE GUID = '{P-DOM}'"_s.arg(QLatin1String(c.column))),
                  QString::fromUtf8(c.stored));
    }
    EXPECT_EQ(one(u"SELECT datas FROM osoby WHERE GUID = '{P-DOM}'"_s), u"d1g35t"_s);
}

}   // namespace
