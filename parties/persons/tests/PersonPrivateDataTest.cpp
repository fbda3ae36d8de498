// The persons' PESEL, identity documents and confidential notes, attacked as
// a logged user who takes his session's account (the program's role) out of
// the program would: without "HR_SECURE_DATA_ACCESS" no statement reads or
// writes them, with it only the view osoby_poufne reads and
// osoby_poufne_zapisz writes them; and the person editor over that account
// saves them only through the checked routine.

#include "PersonsSuite.h"

#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "db/Field.h"
#include "db/SqlResult.h"
#include "parties/persons/PersonPrivateData.h"
#include "parties/persons/ShellEHR.h"
#include "datasets/TervoSQLClientDataSet.h"

#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

// Checks from two sides who can read and write a person's confidential columns: by plain SQL sent
// over a restricted account, and by the person editor working over that same account. Each test
// starts from one person row with known secrets and two logged persons who share the account and
// differ only in the level of one right. The restricted sessions act, while the suite's own
// connection reads the stored row back, so a check never relies on what the tested session may
// see. Steps inside a test build on the row left by the steps before them, so their order matters.
class PersonPrivateData : public PersonsSuite {
protected:
    void SetUp() override
    {
        PersonsSuite::SetUp();
        // The process id in the name keeps test runs going on at once from dropping each other's
        // account.
        user = u"t113hr_%1"_s.arg(::getpid());
        // The backticks are part of the value because it is pasted in front of a table name, as in
        // `..._auth`.uprawnienia.
        auth = u"`%1_auth`"_s.arg(Db().Name());
        conn->ExecuteDirect(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(user));
        conn->ExecuteDirect(u"CREATE USER '%1'@'localhost' IDENTIFIED BY 'Osoby.113'"_s.arg(user));
        conn->ExecuteDirect(u"GRANT `%1_program` TO '%2'@'localhost'"_s.arg(Db().Name(), user));
        // With a default role the session holds the program's rights from login, with no SET ROLE
        // of its own.
        conn->ExecuteDirect(u"SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'"_s.arg(Db().Name(), user));
        // Old rows of both persons go first, so each ends with exactly one level: {HR-0} has 0 and
        // {HR-1} has 1. The row with level 0 matters, as it shows that merely having an entry for
        // the right does not grant it. INSERT IGNORE accepts a dictionary that already has the
        // entry.
        for (const char *sql : {"DELETE FROM %1.uprawnienia WHERE osobaGUID IN ('{HR-0}', '{HR-1}')",
                                "DELETE FROM %1.grupy_osob WHERE osobaGUID IN ('{HR-0}', '{HR-1}')",
                                "INSERT INTO %1.grupy_osob VALUES ('{HR-0}', '{HR-0}'), ('{HR-1}', '{HR-1}')",
                                "INSERT IGNORE INTO %1.uprawnienia_dict (miejsce) VALUES ('HR_SECURE_DATA_ACCESS')",
                                "INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES "
                                "('{HR-0}', 'HR_SECURE_DATA_ACCESS', 0), ('{HR-1}', 'HR_SECURE_DATA_ACCESS', 1)"})
            conn->ExecuteDirect(QString::fromLatin1(sql).arg(auth));
        // info1 is the open column of the row: the tests read and change it to show that the
        // refusals concern the confidential columns and not the whole person.
        person(u"{P-TAJNA}"_s, u"Nazwisko = 'Tajna', imiona = 'Anna', NrPesel = '80050112345', "
                               "uwagi_poufne = 'zwolnienie lekarskie', NrSeriaDowoduOsobistego = 'ABC123456', "
                               "DataDowoduOsob = '2020-01-05', info1 = 'jawne'"_s);
    }
    void TearDown() override
    {
        // The editor test installs a work object pointing at a session's connection, and that
        // connection is gone once the test body ends. The suite's own object is put back here
        // before anything else runs.
        Services::Install<IConnectSupport>(work);
        conn->ExecuteDirect(u"DROP USER IF EXISTS '%1'@'localhost'"_s.arg(user));
        PersonsSuite::TearDown();
    }
    std::unique_ptr<TSQLConnection> session(const char *person)
    {
        // Every session logs in to the same server account; only the person's GUID differs, so a
        // different outcome comes from the person's right and not from the account.
        return sessionAs(user, u"Osoby.113"_s, person, u"hr"_s);
    }
    // CONCAT_WS leaves out NULL values together with their separator, so a column set to NULL
    // shortens the text and shows up as a change just as an edited value does.
    QString secret() { return one(u"SELECT CONCAT_WS('|', NrPesel, uwagi_poufne, NrSeriaDowoduOsobistego, "
                                  "DataDowoduOsob, Nazwisko) FROM osoby WHERE GUID = '{P-TAJNA}'"_s); }
    QString user, auth;
};

TEST_F(PersonPrivateData, TheSessionsAccountReachesThemOnlyThroughTheRight)
{
    auto clerk = session("{HR-0}");
    const QString before = secret();
    // No statement of the table reads, compares or writes them.
    for (const QString &sql : {
             // Reading is tried indirectly too: a count with LIKE '8%' would tell the first digit
             // without showing the column, and a copy into info1, a view, a trigger or a temporary
             // table would carry the value to where it can be read.
             u"SELECT NrPesel FROM osoby"_s, u"SELECT * FROM osoby"_s, u"SELECT O.* FROM osoby O"_s,
             u"SELECT uwagi_poufne FROM osoby"_s, u"SELECT NrSeriaDowoduOsobistego, NrPaszportu, NrDok2 FROM osoby"_s,
             u"SELECT COUNT(*) FROM osoby WHERE NrPesel LIKE '8%'"_s,
             u"UPDATE osoby SET info1 = NrPesel WHERE GUID = '{P-TAJNA}'"_s,
             u"UPDATE osoby SET info2 = 'x' WHERE uwagi_poufne LIKE 'zw%'"_s,
             u"UPDATE osoby SET NrPesel = '' WHERE GUID = '{P-TAJNA}'"_s,
             u"UPDATE osoby SET uwagi_poufne = NULL"_s,
             u"INSERT INTO osoby (GUID, Nazwisko, NrPesel) VALUES ('{P-OBCA}', 'Obca', '80050112345')"_s,
             u"INSERT INTO osoby (GUID, info1) SELECT '{P-KOPIA}', NrPesel FROM osoby WHERE GUID = '{P-TAJNA}'"_s,
             u"CREATE VIEW osoby_kopia AS SELECT NrPesel FROM osoby"_s,
             u"CREATE TRIGGER osoby_kopia BEFORE UPDATE ON osoby FOR EACH ROW SET NEW.info1 = OLD.NrPesel"_s,
             u"CREATE TEMPORARY TABLE osoby_kopia AS SELECT NrPesel FROM osoby"_s,
             u"CALL osoby_poufne_zapisz('{P-TAJNA}', 'NrPesel', '80050112345', '')"_s,
             u"INSERT INTO osoby_poufne (GUID, NrPesel) VALUES ('{P-WIDOK}', '80050112345')"_s,
             u"UPDATE osoby_poufne SET NrPesel = ''"_s,
             u"SELECT _osoby_poufne_wolno()"_s,
         }) {
        SCOPED_TRACE(sql.toStdString());
        // An empty text from refusal means the statement was accepted. The row is compared after
        // each statement as well, so one that reports an error but still writes is caught under
        // its own trace.
        EXPECT_FALSE(refusal(*clerk, sql).isEmpty());
        EXPECT_EQ(secret(), before);
    }
    // The view has no row for him, also with temporary tables named like
    // the tables it and its right check read; the rest of the row he reads
    // and writes.
    EXPECT_EQ(value(*clerk, u"SELECT COUNT(*) FROM osoby_poufne"_s), u"0"_s);
    clerk->ExecuteDirect(u"CREATE TEMPORARY TABLE osoby (GUID VARCHAR(38), NrPesel VARCHAR(11), deleted INT)"_s);
    clerk->ExecuteDirect(u"CREATE TEMPORARY TABLE uprawnienia (osobaGUID VARCHAR(38), miejsce VARCHAR(50), poziom INT)"_s);
    clerk->ExecuteDirect(u"INSERT INTO uprawnienia VALUES ('{HR-0}', 'HR_SECURE_DATA_ACCESS', 5)"_s);
    EXPECT_EQ(value(*clerk, u"SELECT COUNT(*) FROM osoby_poufne"_s), u"0"_s);
    // The real osoby is needed again by the statements below. The temporary uprawnienia stays, so
    // the later counts on the view still run with its level 5 present.
    clerk->ExecuteDirect(u"DROP TEMPORARY TABLE osoby"_s);
    // The LEFT JOIN keeps the person although the view gives no row for him, and the missing PESEL
    // becomes '-', hence Tajna|jawne|-.
    EXPECT_EQ(value(*clerk, u"SELECT CONCAT_WS('|', O.Nazwisko, O.info1, IFNULL(P.NrPesel, '-')) FROM osoby O "
                             "LEFT JOIN osoby_poufne P ON P.GUID = O.GUID WHERE O.GUID = '{P-TAJNA}'"_s),
              u"Tajna|jawne|-"_s);
    EXPECT_EQ(refusal(*clerk, u"UPDATE osoby SET info1 = 'zmienione' WHERE GUID = '{P-TAJNA}'"_s), QString());
    EXPECT_EQ(refusal(*clerk, u"CALL hr_GetOsobaInfo_For_Lookup('{P-TAJNA}')"_s), QString());
    EXPECT_EQ(value(*clerk, u"SELECT COUNT(*) FROM osoby_poufne WHERE NrPesel = '80050112345'"_s), u"0"_s);

    // With the right: the view reads them, the routine writes one where it
    // still holds what was read; the table itself still reads none.
    auto hr = session("{HR-1}");
    EXPECT_EQ(value(*hr, u"SELECT CONCAT_WS('|', NrPesel, uwagi_poufne, DataDowoduOsob) FROM osoby_poufne "
                          "WHERE GUID = '{P-TAJNA}'"_s),
              u"80050112345|zwolnienie lekarskie|2020-01-05"_s);
    // The right opens the view and the routine only; the account's rights on the table are the
    // same for both persons.
    EXPECT_FALSE(refusal(*hr, u"SELECT NrPesel FROM osoby"_s).isEmpty());
    EXPECT_FALSE(refusal(*hr, u"UPDATE osoby_poufne SET NrPesel = '' WHERE GUID = '{P-TAJNA}'"_s).isEmpty())
        << "the view is only read";
    // The cases run in order on one row. The first turns ...345 into ...346; the second still
    // gives ...345 as the old value and is refused; the third gives the same outdated value but
    // asks for ...346, which is already stored, and passes. The last has twelve digits and must be
    // refused, not cut to fit.
    const struct {
        const char *name, *column, *old, *now;
        bool refused;
        const char *stored;
    } cases[] = {
        {"a changed PESEL", "NrPesel", "80050112345", "80050112346", false, "80050112346"},
        {"a value read before another change", "NrPesel", "80050112345", "99999999999", true, "80050112346"},
        {"the same value again", "NrPesel", "80050112345", "80050112346", false, "80050112346"},
        {"a date", "DataDowoduOsob", "2020-01-05", "2021-02-03", false, "2021-02-03"},
        {"a date cleared", "DataDowoduOsob", "2021-02-03", "", false, ""},
        {"a note", "uwagi_poufne", "zwolnienie lekarskie", "", false, ""},
        {"a column not confidential", "Nazwisko", "Tajna", "Jawna", true, "Tajna"},
        {"a PESEL too long", "NrPesel", "80050112346", "800501123460", true, "80050112346"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString sql = u"CALL osoby_poufne_zapisz('{P-TAJNA}', '%1', '%2', '%3')"_s.arg(
            QLatin1String(c.column), QLatin1String(c.old), QLatin1String(c.now));
        // The call after << is evaluated only when the check fails, so a passing case runs the
        // routine once.
        EXPECT_EQ(refusal(*hr, sql).isEmpty(), !c.refused) << refusal(*hr, sql).toStdString();
        // IFNULL makes a cleared column read as '', whether it was stored as NULL or as an empty
        // text.
        EXPECT_EQ(one(u"SELECT IFNULL(%1, '') FROM osoby WHERE GUID = '{P-TAJNA}'"_s.arg(QLatin1String(c.column))),
                  QString::fromLatin1(c.stored));
    }
}

// Four edits of one person follow each other, and each expected row includes what the earlier ones
// saved.
TEST_F(PersonPrivateData, TheEditorSavesThemOnlyThroughTheCheckedRoutine)
{
    // Opens the person over the given connection, lets the caller change the fields, saves, and
    // returns the error text, which is empty only when the save went through.
    const auto edit = [&](TSQLConnection &c, const std::function<void(TDataSet &)> &change) {
        auto sessionWork = std::make_shared<TSqlWork>();
        sessionWork->SetConnectionIfSQL(&c);
        Services::Install<IConnectSupport>(sessionWork);
        TShellEHR shell;
        TJSQLClientDataSet cds;
        cds.SetSQLConnection(&c);
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, u"O"_s, u"GUID"_s);
        QString failure;
        try {
            if (!shell.EditRecord(Variant(u"{P-TAJNA}"_s), TPersistentDataSetBrowseShell::saEdit))
                return u"<nie otwarto>"_s;
            cds.Edit();
            change(cds);
            // A failed save without a message gives '?', so it cannot be taken for a success.
            if (shell.ApplyChanges(-1) != 0)
                failure = shell.LastErrorMessage.isEmpty() ? u"?"_s : shell.LastErrorMessage;
        } catch (const Exception &e) {
            failure = e.Message();
        }
        Services::Install<IConnectSupport>(work);
        return failure;
    };
    const auto text = [](TDataSet &ds, const char *name) { return ds.FieldByName(QString::fromLatin1(name))->AsString(); };

    // Without the right the editor shows none of them and saves the rest.
    auto clerk = session("{HR-0}");
    // The starting '?' differs from both expected texts, so a change function that never ran would
    // fail the check. Two empty fields give just '|'.
    QString shown = u"?"_s;
    EXPECT_EQ(edit(*clerk,
                   [&](TDataSet &ds) {
                       shown = text(ds, "NrPesel") + u'|' + text(ds, "uwagi_poufne");
                       ds.FieldByName(u"Nazwisko"_s)->SetAsString(u"Tajna-Nowak"_s);
                   }),
              QString());
    EXPECT_EQ(shown, u"|"_s);
    EXPECT_EQ(secret(), u"80050112345|zwolnienie lekarskie|ABC123456|2020-01-05|Tajna-Nowak"_s);
    // A value typed there anyway is refused by the server, with the rest.
    const QString refused = edit(*clerk, [](TDataSet &ds) {
        ds.FieldByName(u"NrPesel"_s)->SetAsString(u"99999999999"_s);
        ds.FieldByName(u"Nazwisko"_s)->SetAsString(u"Obca"_s);
    });
    EXPECT_TRUE(refused.contains(u"Nie masz uprawnień do danych poufnych"_s)) << refused.toStdString();
    // The text ends with the surname, so it also shows that 'Obca', sent in the same save, was not
    // stored.
    EXPECT_EQ(secret(), u"80050112345|zwolnienie lekarskie|ABC123456|2020-01-05|Tajna-Nowak"_s);

    // With the right the editor shows and saves them.
    auto hr = session("{HR-1}");
    EXPECT_EQ(edit(*hr,
                   [&](TDataSet &ds) {
                       shown = text(ds, "NrPesel") + u'|' + text(ds, "uwagi_poufne");
                       ds.FieldByName(u"uwagi_poufne"_s)->SetAsString(u"urlop"_s);
                       ds.FieldByName(u"NrSeriaDowoduOsobistego"_s)->SetAsString(u"XYZ987654"_s);
                       // The surname goes back to 'Tajna', which the expected rows below rely on.
                       ds.FieldByName(u"Nazwisko"_s)->SetAsString(u"Tajna"_s);
                   }),
              QString());
    EXPECT_EQ(shown, u"80050112345|zwolnienie lekarskie"_s);
    EXPECT_EQ(secret(), u"80050112345|urlop|XYZ987654|2020-01-05|Tajna"_s);

    // The editor of a user the program knows to lack the right offers them
    // read-only; the rest of the row is saved.
    Services::Install<IUser>(std::make_shared<LevelUser>(0, false));
    QString readOnly;
    EXPECT_EQ(edit(*clerk,
                   [&](TDataSet &ds) {
                       // One digit is added per confidential column, so the expected text of eight
                       // ones also fixes their number: a column added to the list needs another
                       // digit there.
                       for (const QString &column : PersonPrivateColumns)
                           readOnly += ds.FieldByName(column)->ReadOnly() ? u'1' : u'0';
                       ds.FieldByName(u"info2"_s)->SetAsString(u"drugie"_s);
                   }),
              QString());
    EXPECT_EQ(readOnly, u"11111111"_s);
    EXPECT_EQ(secret(), u"80050112345|urlop|XYZ987654|2020-01-05|Tajna"_s);
    EXPECT_EQ(one(u"SELECT info2 FROM osoby WHERE GUID = '{P-TAJNA}'"_s), u"drugie"_s);
}

}   // namespace

// The registers join each person's row to its own confidential row: two rows
// that came to share one key (an import, a copied person) stay two rows,
// each with its own PESEL.
TEST_F(PersonPrivateData, EachPersonsRowMeetsOnlyItsOwnConfidentialRow)
{
    // Both rows get the same GUID on purpose. Joined by GUID alone, two persons and two
    // confidential rows would make four pairs; the expected text has two, each surname with its
    // own PESEL.
    person(u"{P-DWIE}"_s, u"Nazwisko = 'Pierwsza', NrPesel = '80050112345'"_s);
    person(u"{P-DWIE}"_s, u"Nazwisko = 'Druga', NrPesel = '90010154321'"_s);
    auto hr = session("{HR-1}");
    EXPECT_EQ(value(*hr, u"SELECT GROUP_CONCAT(CONCAT(O.Nazwisko, ':', A.NrPesel) ORDER BY O.Nazwisko) FROM osoby O"_s +
                             PersonPrivateJoin(u"O"_s, u"A"_s) + u" WHERE O.GUID = '{P-DWIE}'"_s),
              u"Druga:90010154321,Pierwsza:80050112345"_s);
}
