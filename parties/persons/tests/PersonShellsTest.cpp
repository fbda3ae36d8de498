// The persons browse and the person's edit row against the server: the
// browse's computed columns, the counterparty filter, inactive and
// invisible persons, a new person's defaults and group rows, and the checks
// of NIP and PESEL.

#include "PersonsSuite.h"

#include "parties/persons/PersonRecord.h"
#include "parties/persons/ShellEHR.h"
#include "parties/persons/ShellHR.h"
#include "parties/registers/windows/DBPlacesHR.h"
#include "support/DataSetRows.h"

#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace {

// Stores a small set of persons, groups, counterparties and contacts for each test, opens a shell
// over a client dataset and checks what the rows, message boxes and sent statements say.
// PersonShells holds the stored rows and the reading helpers, and PersonEdit adds the opening of
// the edit row to them. Two statements are checked by comparison: a joined or grouped form of the
// same query runs on the same generated data and must give the same rows. The installed user, the
// statement trace and the recorded screen calls are shared state, so a test installs its user
// before it opens a shell and clears the calls before it compares them.
const QString KowalskiGUID = QStringLiteral("{P-KOWALSKI}");
const QString GroupGUID = QStringLiteral("{G-HANDLOWCY}");
const QString FirmGUID = QStringLiteral("{K-FIRMA}");

// The expected values in the tests, such as the count "(3)" or the login "FIRMA", follow from the
// rows stored in SetUp. A person added there changes the expected lists of the filter and
// visibility tests too.
class PersonShells : public PersonsSuite {
protected:
    void SetUp() override
    {
        // The base goes first, because the inserts below run through its connection.
        PersonsSuite::SetUp();
        // {K-PUSTA} has an empty symbol and no persons. It stays out of the counterparty list
        // until a test gives it a person, and then its name has to stand in for the symbol.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('%1', 'FIRMA', 'Firma "
                                           "Handlowa'), ('{K-PUSTA}', '', 'Bez osób sp. z o.o.')")
                                .arg(FirmGUID));
        // A row with rodzaj = 0 is a group. This one has a counterparty key as well, so it passes
        // both the firm's filter and the filter for the own firm.
        person(GroupGUID, QStringLiteral("rodzaj = 0, Nazwisko = 'Handlowcy', idnuser = 'HANDL', kontrGUID = '%1'").arg(FirmGUID));
        // Kowalski has neither login nor counterparty, so the browse has to build the login from
        // the names, and the own firm filter shows him.
        person(KowalskiGUID, QStringLiteral("Nazwisko = 'KOWALSKI', Imie1 = 'Jan', imiona = 'Jan', pracownik = 1"));
        // The login rule compares the first 15 characters of the surname with 'Osoba reprezent'.
        // This surname matches and idnuser is not set, so the counterparty's symbol becomes the
        // login.
        person(QStringLiteral("{P-REPR}"),
               QStringLiteral("Nazwisko = 'Osoba reprezentująca', kontrGUID = '%1', reprezentant = 1").arg(FirmGUID));
        person(QStringLiteral("{P-NOWAK}"), QStringLiteral("Nazwisko = 'Nowak', Imie1 = 'Anna', imiona = 'Anna', "
                                                            "idnuser = 'anowak', kontrGUID = '%1'")
                                                .arg(FirmGUID));
        person(QStringLiteral("{P-STARY}"), QStringLiteral("Nazwisko = 'Stary', nieaktywny = 1"));
        // Active but marked invisible: TShellHR's filter test expects this row, while
        // TShellKontrahHR shows it only to a user with the right.
        person(QStringLiteral("{P-UKRYTY}"),
               QStringLiteral("Nazwisko = 'Ukryty', niewidoczna_w_HR = 1, kontrGUID = '%1'").arg(FirmGUID));
        // Each of these rows is a member of itself. Such a row must not count towards the group's
        // size, which is why the group shows 3 and not 4.
        for (const QString &guid : {GroupGUID, KowalskiGUID, QStringLiteral("{P-REPR}"), QStringLiteral("{P-NOWAK}")})
            member(guid, guid);
        for (const QString &guid : {KowalskiGUID, QStringLiteral("{P-REPR}"), QStringLiteral("{P-NOWAK}")})
            member(guid, GroupGUID);
        // Medium 3 is what the e-mail columns read. The contact with medium 0 is there to prove
        // that other media stay out of the list.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{P-NOWAK}', 3, "
                                           "'a@firma.pl'), ('{P-NOWAK}', 3, 'b@firma.pl'), ('{P-NOWAK}', 0, '58 111')"));
    }
    // Returns void because ASSERT_TRUE can only be used in a function without a result. A failed
    // assertion leaves this helper, not the test that called it.
    void open(TShellHR &shell, TJSQLClientDataSet &cds)
    {
        cds.SetSQLConnection(conn.get());
        shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("O"),
                    QStringLiteral("GUID"));
        // A failed open is read from LastErrorMessage, so the text is checked here and printed
        // with the failure.
        shell.OpenIfClosed(false);
        ASSERT_TRUE(shell.LastErrorMessage.isEmpty()) << shell.LastErrorMessage.toStdString();
    }
    // Moves the dataset to the person's row and leaves it there. A missing row gives a marker text
    // instead of an empty one, so a test can tell a hidden person from an empty field.
    QString cell(TDataSet &ds, const QString &guid, const char *field)
    {
        if (!ds.Locate(QStringLiteral("GUID"), Variant(guid)))
            return QStringLiteral("<brak wiersza>");
        return ds.FieldByName(QString::fromLatin1(field))->AsString();
    }
    // Walks the rows the filter lets through and leaves the dataset at its end. The result is
    // sorted, so the tests compare which rows are shown and not their order; expected lists have
    // to be sorted as well.
    QStringList visibleGuids(TDataSet &ds)
    {
        QStringList out;
        ds.First();
        while (!ds.Eof()) {
            out << ds.FieldByName(QStringLiteral("GUID"))->AsString();
            ds.Next();
        }
        out.sort();
        return out;
    }
};

TEST_F(PersonShells, TheBrowseShowsGroupCountsLoginsAndMails)
{
    TJSQLClientDataSet cds;
    TShellHR shell;
    open(shell, cds);
    // A group has its count as text and number, here "(3)" and 3; a person has an empty text and
    // -1, so a person cannot be taken for a group with no members. Kowalski's login is built as
    // surname, dot and first letter: "Kowalski.J".
    const struct {
        QString guid;
        const char *field, *value;
    } cases[] = {
        {GroupGUID, "Group_Cardinality_Str", "(3)"},
        {GroupGUID, "Group_Cardinality", "3"},
        {GroupGUID, "NazwiskoImie", "Handlowcy"},
        {KowalskiGUID, "Group_Cardinality_Str", ""},
        {KowalskiGUID, "Group_Cardinality", "-1"},
        {KowalskiGUID, "NazwiskoImie", "KOWALSKI Jan"},
        {KowalskiGUID, "loginname", "Kowalski.J"},
        {QStringLiteral("{P-REPR}"), "loginname", "FIRMA"},
        {QStringLiteral("{P-NOWAK}"), "loginname", "anowak"},
        {QStringLiteral("{P-NOWAK}"), "mail1", "a@firma.pl,b@firma.pl"},
        {QStringLiteral("{P-NOWAK}"), "symbol", "FIRMA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guid.toStdString() + " " + c.field);
        EXPECT_EQ(cell(cds, c.guid, c.field), QString::fromUtf8(c.value));
    }
    // The statement the browse sends assigns no user variable.
    for (const QString &sql : Trace)
        EXPECT_FALSE(sql.contains(QStringLiteral("@IleWGrupie"))) << sql.toStdString();
    EXPECT_EQ(cell(cds, QStringLiteral("{P-STARY}"), "GUID"), QStringLiteral("<brak wiersza>")) << "inactive hidden";
}

// The register's logins, group counts and e-mail lists, read through joins
// and casts in the statement, are what the stored function and a subquery
// per person give: generated persons and groups with logins empty, blank,
// long and with Polish letters, and e-mail contacts among other
// media, one person's addresses cut at 250 characters.
TEST_F(PersonShells, TheRegisterReadsWhatThePerPersonFunctionAndSubqueryRead)
{
    // The remainders of i choose the cases: i % 5 = 0 makes a group, i % 4 chooses the login and
    // the number of contacts. Because 4 and 5 share no factor, groups and persons both meet every
    // kind of login.
    for (int i = 0; i < 40; ++i) {
        const QString guid = QStringLiteral("{P-GEN%1}").arg(i);
        // Each branch gives a finished SQL expression, quotes included, since one of them is a
        // REPEAT call. For example, i = 4 gives two blanks, 5 an empty text, 2 thirty letters and
        // 6 'Łucja6'.
        const QString login = i % 4 == 0   ? QStringLiteral("'  '")
                              : i % 4 == 1 ? QStringLiteral("''")
                              : i % 8 == 2 ? QStringLiteral("REPEAT('ż', 30)")
                                           : QStringLiteral("'Łucja%1'").arg(i);
        person(guid, QStringLiteral("rodzaj = %1, Nazwisko = 'Osoba %2', idnuser = %3")
                         .arg(i % 5 == 0 ? 0 : 1)
                         .arg(i)
                         .arg(login));
        // Puts the person in the nearest group at or below its number: 7 goes to group 5, and 5, a
        // group itself, gets its own row. Groups 0 to 35 thus have four other members each.
        member(guid, QStringLiteral("{P-GEN%1}").arg(i - i % 5));
        // Up to three contacts, the third not an e-mail. Person 39 has two addresses of 209
        // characters, 419 with the comma, and is the only one whose list reaches the cut at 250;
        // the longest list of the others has 22.
        for (int k = 0; k < i % 4; ++k)
            conn->ExecuteDirect(QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('%1', %2, "
                                               "CONCAT(REPEAT('x', %3), '@firma.pl'))")
                                    .arg(guid)
                                    .arg(k == 2 ? 0 : 3)
                                    .arg(i == 39 ? 200 : k + 1));
    }
    TShellHR shell;
    QString sql;
    shell.GetDefaultSQL(sql);
    // Wraps the register's statement and counts in one row: the persons, the rows that differ, the
    // lists of exactly 250 bytes and the groups with members. BINARY compares bytes, so letter
    // case and trailing blanks count, and <=> treats two NULLs as equal, which a person without
    // e-mails needs. The count as text is compared with the count as number from the same row.
    const QString judged = QStringLiteral(
        "SELECT COUNT(*), SUM(NOT (BINARY x.Nick <=> BINARY _VarStr(O.idnuser) AND BINARY x.idnuser <=> BINARY "
        "_VarStr(O.idnuser) AND BINARY x.Group_Cardinality_Str <=> BINARY _VarStr(IF(O.Rodzaj = 0, CONCAT('(', "
        "x.Group_Cardinality, ')'), '')) AND BINARY x.mail1 <=> BINARY LEFT((select GROUP_CONCAT(k1.adres) from "
        "kontakty k1 where k1.typ_medium=3 and k1.osobaguid=O.guid), 250))), SUM(LENGTH(x.mail1) = 250), "
        "SUM(x.Group_Cardinality > 0) FROM (%1) x JOIN osoby O ON O.GUID = x.GUID "
        "WHERE x.GUID LIKE '{P-GEN%'");
    // arg() replaces only %1; the % that ends the LIKE pattern has no digit after it and stays.
    auto r = conn->ExecuteQuery(judged.arg(sql));
    ASSERT_TRUE(r && r->RowCount() == 1);
    // Forty rows also mean that no join doubled or lost a person.
    EXPECT_EQ(VarToStr(r->Value(0, 0)), QStringLiteral("40"));
    EXPECT_EQ(VarToStr(r->Value(0, 1)), QStringLiteral("0")) << "rows that differ";
    EXPECT_EQ(VarToStr(r->Value(0, 2)), QStringLiteral("1")) << "a list cut at 250";
    // Without this, the comparison of the group counts could pass on zeros alone.
    EXPECT_NE(VarToStr(r->Value(0, 3)), QStringLiteral("0")) << "groups with members";
}

// The register's statement as it joined every person to the counterparties,
// to the group counts and to the e-mail lists grouped by the person: the
// judge of the statement that looks each up only where a person has one.
QString joinedRegisterStatement()
{
    // The rules the browse is held to: a group counts its members without itself and shows 0 when
    // it has none, a person shows -1; the login is idnuser, else the symbol for a representative
    // person, else one built from the names. Every join is a LEFT JOIN, so a person without
    // counterparty, department or e-mails keeps its row with NULLs. The address parts are fetched
    // on each call, so the statement has to be built after the user is installed.
    return QStringLiteral(
               "SELECT '0' as Checked, '0' As ResourceID, CAST(LEFT(O.idnuser, 255) AS CHAR(255) CHARACTER SET cp1250) "
               "COLLATE cp1250_polish_ci AS Nick, CAST(LEFT(O.idnuser, 255) AS CHAR(255) CHARACTER SET cp1250) COLLATE "
               "cp1250_polish_ci as idnuser, TRIM(IF(O.Rodzaj = 0, O.Nazwisko, CONCAT(O.Nazwisko, ' ', O.Imiona))) AS "
               "NazwiskoImie, CAST(IF(O.Rodzaj = 0, IFNULL(GC.ile, 0), -1) AS SIGNED) AS Group_Cardinality, "
               "CAST(LEFT(IF(O.Rodzaj = 0, CONCAT('(', IFNULL(GC.ile, 0), ')'), ''), 255) AS CHAR(255) CHARACTER SET "
               "cp1250) COLLATE cp1250_polish_ci AS Group_Cardinality_Str, O.isRes, O.group_type, O.reprezentant, "
               "O.nazwa_dzialu, O.idn, O.GUID, K.symbol, IF(IFNULL(O.idnuser, '') <> '', O.idnuser, IF(LEFT(O.Nazwisko, "
               "15) = 'Osoba reprezent', K.symbol, CONCAT(concat( upper(substring(O.Nazwisko,1,1)),"
               "lower(substring(O.Nazwisko,2))), '.', LEFT(O.Imie1, 1)))) as loginname, O.pracownik, "
               "O.niewidoczna_w_HR, O.info1, O.info2, O.rodzaj, O.nazwisko, O.imiona, O.stanowisko, D.opis AS dzial, "
               "O.plec, ") +
        SecureAddressColumns() +
        QStringLiteral("KM.mail1, O.nieaktywny, O.korespondencja, O.priorytet, O.kontrGUID, O.aLocaltime FROM osoby O "
                       "LEFT JOIN kontrah K ON O.kontrGUID = K.GUID LEFT JOIN dzialy D ON O.dzial = D.idn ") +
        SecureAddressJoin() +
        QStringLiteral(
            "LEFT JOIN (SELECT go.grupaGUID, COUNT(*) AS ile FROM `grupy_osob` go WHERE go.osobaGUID != go.grupaGUID "
            "GROUP BY go.grupaGUID) GC ON GC.grupaGUID = O.GUID AND O.Rodzaj = 0 LEFT JOIN (SELECT k1.osobaguid, "
            "LEFT(GROUP_CONCAT(k1.adres ORDER BY k1.idn), 250) AS mail1 FROM kontakty k1 WHERE k1.typ_medium=3 GROUP "
            "BY k1.osobaguid) KM ON KM.osobaguid = O.guid WHERE O.deleted = 0 AND O.nieaktywny = 0");
}

// The window's rows are the rows and values the statement that joined every
// person to its counterparty, department, group count and e-mail list
// showed: persons and groups whose counterparty key is empty, blank, names a
// counterparty or names none, whose department is empty, blank, a number, a
// number no department has or a text (again once a counterparty with an
// empty key and a department numbered 0 exist), texts with ', \, %, # and
// Polish letters, zero change times, e-mail addresses among other media,
// written before and after their person, moved between persons and deleted,
// one list cut at 250 characters; representative persons of counterparties
// named in other letters and with trailing blanks, added after their
// persons, whose symbol changed, deleted, given another key, and one an
// UPDATE IGNORE skipped.
TEST_F(PersonShells, TheRegisterShowsWhatTheJoinedStatementShowed)
{
    // The symbol holds a quote, a backslash, # and %, characters that break a statement in which a
    // value is not quoted properly.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-O''ZNAK}', %1, 'Znaki')")
                            .arg(SqlTextLiteral(QStringLiteral("Łąka'#\\%_2"))));
    // No text has a % directly before a digit. The statement for a person is filled by several
    // arg() calls, and a later call would take such a pair for one of its own place markers. A new
    // text has to keep to this.
    const QString texts[] = {QStringLiteral("O'Brien"), QStringLiteral("Back\\slash"), QStringLiteral("Sto% _procent"),
                             QStringLiteral("Numer #1"), QStringLiteral("Żółć gęślą jaźń"), QString(),
                             QStringLiteral("  spacje  ")};
    // Five keys against seven texts: 48 persons are enough for every text to meet every key. The
    // keys are an empty one, a blank one, two that name a counterparty and one that names none.
    const QString counterparties[] = {QString(), QStringLiteral("  "), FirmGUID, QStringLiteral("{K-BRAK}"),
                                      QStringLiteral("{K-O'ZNAK}")};
    // The departments are replaced, so that the numbers in the list below match just these three.
    // Number 100 is referred to by no person until it is renumbered to 0.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM dzialy"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO dzialy (idn, opis) VALUES (1, 'Kadry'), (2, 'Sprzedaż'), (100, "
                                       "'Zero')"));
    // The person's department is a text compared with a number, and the server converts the text:
    // "2x" counts as 2, while "", "  " and "abc" count as 0. They find a department only once one
    // numbered 0 exists.
    const char *departments[] = {"", "  ", "1", "2", "abc", "7", "2x"};
    // Contacts of some persons written before their person.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) SELECT CONCAT('{P-CMP', "
                                       "seq, '}'), 3, CONCAT('wcześniej', seq, '@firma.pl') FROM seq_0_to_47_step_5"));
    for (int i = 0; i < 48; ++i) {
        const QString guid = QStringLiteral("{P-CMP%1}").arg(i);
        const QString &text = texts[i % 7];
        // The call with six values fills %2 to %7 in one pass; the single calls before and after
        // it each take the lowest marker left. A column added in the middle therefore needs its
        // value at the same place in the chain.
        person(guid, QStringLiteral("rodzaj = %1, Nazwisko = %2, Imie1 = %3, imiona = %3, idnuser = %4, info1 = %5, "
                                    "stanowisko = %6, kontrGUID = %7, plec = %8, priorytet = %9, aLocaltime = %10, "
                                    "dzial = '%11', AZAM_Miejscowosc = %12")
                         .arg(i % 6 == 0 ? 0 : 1)
                         .arg(SqlTextLiteral(text + QString::number(i)), SqlTextLiteral(texts[(i + 3) % 7]),
                              SqlTextLiteral(i % 3 == 0 ? QString() : texts[(i + 1) % 7]), SqlTextLiteral(texts[(i + 2) % 7]),
                              SqlTextLiteral(texts[(i + 4) % 7]), SqlTextLiteral(counterparties[i % 5]))
                         .arg(i % 3)
                         .arg(i % 4)
                         .arg(i % 4 == 0 ? QStringLiteral("'0000-00-00 00:00:00'") : QStringLiteral("'2026-03-01 10:00:00'"))
                         .arg(QLatin1String(departments[i % 7]))
                         .arg(SqlTextLiteral(texts[(i + 5) % 7])));
        // Groups are the multiples of 6. Person 8 goes to group 6, and group 0 gets persons 1 to 5
        // besides itself, hence the "(5)" expected below.
        member(guid, QStringLiteral("{P-CMP%1}").arg(i - i % 6));
        // The second contact is not an e-mail. Person 47 gets two addresses of 249 characters, so
        // its list is cut right after the comma that follows the first one.
        for (int k = 0; k < i % 4; ++k)
            conn->ExecuteDirect(QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES (%1, %2, %3)")
                                    .arg(SqlTextLiteral(guid))
                                    .arg(k == 1 ? 0 : 3)
                                    .arg(SqlTextLiteral(i == 47 ? QString(240, u'ż') + QStringLiteral("@firma.pl")
                                                         : texts[(i + k) % 7] + QStringLiteral("@firma.pl"))));
    }
    // Person 1 has one e-mail of its own and takes over one from person 2, which makes the two @
    // signs checked below. The other contact of person 2 moves too, but does not show in the list.
    conn->ExecuteDirect(QStringLiteral("UPDATE kontakty SET osobaGUID = '{P-CMP1}' WHERE osobaGUID = '{P-CMP2}'"));
    // Person 3 keeps its contact of another medium and must show no e-mail list.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM kontakty WHERE osobaGUID = '{P-CMP3}' AND typ_medium = 3"));
    // Representative persons (their login is the counterparty's symbol) of
    // counterparties written after them, changed and deleted meanwhile,
    // named in other letters and with trailing blanks.
    const QString later[] = {QStringLiteral("{k-o'znak} "), QStringLiteral("{K-PÓŹNIEJ}"), QStringLiteral("{K-ZMIANA}"),
                             QStringLiteral("{K-USUNIĘTY}"), QStringLiteral("{K-STARY}"), QStringLiteral("{K-NOWY}"),
                             QStringLiteral("{K-POMIJANY}")};
    // Two persons for each key, i and i + 7. The login is empty and the surname begins with the
    // representative's text, so the login shown depends wholly on the counterparty found.
    for (int i = 0; i < 14; ++i)
        person(QStringLiteral("{P-KS%1}").arg(i),
               QStringLiteral("rodzaj = 1, Nazwisko = 'Osoba reprezentująca %1', Imie1 = 'Jan', idnuser = '', "
                              "kontrGUID = %2")
                   .arg(i)
                   .arg(SqlTextLiteral(later[i % 7])));
    // The order matters: the counterparties come after their persons, {K-STARY} is renamed to
    // {K-NOWY}, and only then does the last statement fail on the taken key. Persons 5 and 12 both
    // start with {K-NOWY}; 5 ends with the symbol 'Przeniesiony', while 12 is moved to
    // {K-POMIJANY} and must keep 'Pomijany', not 'Zły'.
    for (const char *sql :
         {"INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{K-PÓŹNIEJ}', 'Później', 'a'), ('{K-ZMIANA}', 'Stary', "
          "'b'), ('{K-USUNIĘTY}', 'Usunięty', 'c'), ('{K-STARY}', 'Przeniesiony', 'd'), ('{K-POMIJANY}', 'Pomijany', 'e')",
          "UPDATE kontrah SET symbol = 'zmiana ' WHERE GUID = '{K-ZMIANA}'",
          "DELETE FROM kontrah WHERE GUID = '{K-USUNIĘTY}'",
          "UPDATE kontrah SET GUID = '{K-NOWY}' WHERE GUID = '{K-STARY}'",
          "UPDATE osoby SET kontrGUID = '{K-POMIJANY}' WHERE GUID = '{P-KS12}'",
          // Skipped: the key is taken; the server still runs the row's triggers.
          "UPDATE IGNORE kontrah SET GUID = '{K-NOWY}', symbol = 'Zły' WHERE GUID = '{K-POMIJANY}'"})
        conn->ExecuteDirect(QString::fromUtf8(sql));
    // A user with every right but, on the second pass, the home address.
    struct HomeUser : LevelUser {
        explicit HomeUser(bool home) : LevelUser(5, false), Home(home) {}
        // Only the key for the protected data gives 0, and only when Home is false; every other
        // right stays at the level of the base.
        int GetLevel(const QString &key) const override { return key == SecureDataAccessRight && !Home ? 0 : Level; }
        bool Home;
    };
    // The order of the passes is fixed: the first needs the data without the empty key, the second
    // adds it, and the third reads the same data with a user who may not see the home address.
    for (const auto &[emptyKey, home] : {std::pair{false, true}, std::pair{true, true}, std::pair{true, false}}) {
        SCOPED_TRACE(emptyKey ? "a counterparty with an empty key, a department numbered 0"
                              : "no counterparty with an empty key nor department numbered 0");
        SCOPED_TRACE(home ? "home addresses read" : "home addresses left out");
        // Comes before the shell is opened and the judge's statement is built, so that both are
        // read for the same user.
        Services::Install<IUser>(std::make_shared<HomeUser>(home));
        // True in the second pass only. The third keeps these rows, and running the inserts again
        // would add the empty key twice.
        if (emptyKey && home) {
            conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('', 'PUSTY', 'Bez klucza')"));
            conn->ExecuteDirect(QStringLiteral("UPDATE dzialy SET idn = 0 WHERE idn = 100"));
        }
        TJSQLClientDataSet cds;
        TShellHR shell;
        open(shell, cds);
        TJSQLClientDataSet judge;
        judge.SetSQLConnection(conn.get());
        judge.SetCommandText(joinedRegisterStatement());
        judge.Open();
        // The first entry of each list holds the fields, the rest the rows. The fields are
        // compared on their own first, so that a missing column is told apart from a wrong value.
        const QStringList shown = ShownRows(cds), judged = ShownRows(judge);
        // Guards against two lists that are equal only because they are empty: at least the 48
        // generated persons have to be there.
        ASSERT_GT(shown.size(), 48);
        EXPECT_EQ(shown.first(), judged.first()) << "fields";
        EXPECT_EQ(shown, judged);
        // The checks from here on use fixed values, so an error common to both statements shows as
        // well.
        EXPECT_EQ(cell(cds, QStringLiteral("{P-CMP47}"), "mail1").size(), 250);
        EXPECT_EQ(cell(cds, QStringLiteral("{P-CMP4}"), "symbol"), QStringLiteral("Łąka'#\\%_2"));
        // Person 5 has an empty counterparty key. It shows no symbol until a counterparty with an
        // empty key exists, and then that one's symbol.
        EXPECT_EQ(cell(cds, QStringLiteral("{P-CMP5}"), "symbol"), emptyKey ? QStringLiteral("PUSTY") : QString());
        EXPECT_EQ(cell(cds, QStringLiteral("{P-CMP0}"), "Group_Cardinality_Str"), QStringLiteral("(5)"));
        EXPECT_EQ(cell(cds, QStringLiteral("{P-CMP3}"), "dzial"), QStringLiteral("Sprzedaż"));
        // Person 0 has an empty department, which the server compares as 0. It shows no department
        // until number 100 becomes 0, and "Zero" after that.
        EXPECT_EQ(cell(cds, QStringLiteral("{P-CMP0}"), "dzial"), emptyKey ? QStringLiteral("Zero") : QString());
        EXPECT_EQ(cell(cds, QStringLiteral("{P-CMP1}"), "mail1").count(u'@'), 2);
        // Without the right the column is still there but empty; with it, person 9 shows text 0,
        // "O'Brien".
        EXPECT_EQ(cell(cds, QStringLiteral("{P-CMP9}"), "AZAM_miejscowosc"), home ? texts[(9 + 5) % 7] : QString());
        EXPECT_EQ(cell(cds, QStringLiteral("{P-KS0}"), "loginname"), QStringLiteral("Łąka'#\\%_2"));
        // The trailing blank of the changed symbol has to come through untrimmed.
        EXPECT_EQ(cell(cds, QStringLiteral("{P-KS9}"), "symbol"), QStringLiteral("zmiana "));
        EXPECT_EQ(cell(cds, QStringLiteral("{P-KS12}"), "symbol"), QStringLiteral("Pomijany"));
        EXPECT_EQ(cell(cds, QStringLiteral("{P-KS5}"), "loginname"), QStringLiteral("Przeniesiony"));
    }
}


// Attachments and printouts of a person ask the browse which object it stands on.
TEST_F(PersonShells, TheBrowseSaysWhichPersonItStandsOn)
{
    TJSQLClientDataSet cds;
    TShellHR shell;
    shell.RightsKey = QStringLiteral("Kartoteka_osob");
    open(shell, cds);
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(KowalskiGUID)));
    // Read through the interface, as a caller that knows nothing of the shell's type would. The
    // reference follows the dataset's current row, so the answers below change when the cursor
    // moves.
    const IObjectInfo &info = shell;
    // The name is the surname alone, not the surname with first name that the browse shows in
    // NazwiskoImie.
    EXPECT_EQ(info.GetObjectName(), QStringLiteral("KOWALSKI"));
    EXPECT_EQ(VarToStr(info.GetObjectKey()), KowalskiGUID);
    EXPECT_EQ(info.GetKeyFieldName(), QStringLiteral("GUID"));
    EXPECT_EQ(info.GetTableName(), QStringLiteral("osoby"));
    EXPECT_EQ(info.GetRightsKey(), QStringLiteral("Kartoteka_osob"));
    EXPECT_EQ(info.GetMailAddress(), QString());
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), Variant(GroupGUID)));
    EXPECT_EQ(info.GetObjectName(), QStringLiteral("Handlowcy"));
    // A list filtered to nothing, and a closed one, stand on no person.
    cds.SetFilter(QStringLiteral("GUID = '{nikt}'"));
    cds.SetFiltered(true);
    ASSERT_TRUE(cds.IsEmpty());
    EXPECT_EQ(info.GetObjectName(), QString());
    EXPECT_EQ(VarToStr(info.GetObjectKey()), QString());
    // With the dataset closed there are no rows to read from, so the shell has to check for that
    // before it reaches for a field.
    cds.Close();
    EXPECT_EQ(info.GetObjectName(), QString());
    EXPECT_EQ(VarToStr(info.GetObjectKey()), QString());
}

// The filter works on rows already in memory. Each case replaces the filter of the one before, and
// the case for all persons comes after narrower ones, so it also proves that the rows left out
// come back.
TEST_F(PersonShells, TheCounterpartyFilterChoosesAmongTheLoadedRows)
{
    TJSQLClientDataSet cds;
    TShellHR shell;
    open(shell, cds);
    const QStringList all = visibleGuids(cds);
    // The own firm filter gives persons without a counterparty and also groups, even the one with
    // the firm's key; a firm's GUID gives the rows with that key. The quote in {K-O'BRIEN} has to
    // be escaped in the filter text, and the result is an empty list, not an error.
    const struct {
        QString filter;
        QStringList expected;
    } cases[] = {
        {KontrahFilterOwnFirm, {KowalskiGUID, GroupGUID, QStringLiteral("ALL")}},
        {FirmGUID, {GroupGUID, QStringLiteral("{P-NOWAK}"), QStringLiteral("{P-REPR}"), QStringLiteral("{P-UKRYTY}")}},
        {KontrahFilterAll, all},
        {QStringLiteral("{K-O'BRIEN}"), {}},
    };
    // Taken after the open and the first walk through the rows, so that any statement counted
    // later comes from the filter.
    const int reads = Trace.size();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        shell.SetKontrahFilter(c.filter);
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(visibleGuids(cds), expected);
    }
    EXPECT_EQ(Trace.size(), reads) << "the filter sends no statement";
    EXPECT_TRUE(all.contains(QStringLiteral("ALL")));

    // The choices: not read by the open; when built, the two added rows
    // first, then the counterparties that have active persons.
    EXPECT_EQ(shell.KontrahList(), nullptr);
    // The version has to change with each build, as a sign to the user of the list that it is new;
    // only the change is checked, not the number.
    const int version = shell.KontrahListVersion();
    shell.BuildKontrahList();
    EXPECT_NE(shell.KontrahListVersion(), version);
    TClientDataSet *list = shell.KontrahList();
    ASSERT_NE(list, nullptr);
    QStringList symbols;
    for (list->First(); !list->Eof(); list->Next())
        symbols << list->FieldByName(QStringLiteral("Symbol"))->AsString() + u'=' +
                list->FieldByName(QStringLiteral("GUID"))->AsString();
    // The keys "_" and "__" stand for all persons and for the own firm. {K-PUSTA} is missing
    // because no person belongs to it.
    EXPECT_EQ(symbols, (QStringList{QStringLiteral("  wszyscy=_"), QStringLiteral("  z naszej firmy=__"),
                                    QStringLiteral("FIRMA=") + FirmGUID}));
    // The key column is hidden from the view but can still be read by the code that sets the
    // filter.
    EXPECT_FALSE(list->FieldByName(QStringLiteral("GUID"))->Visible());
}

// The counterparty list's statement gives the rows, columns and order of
// the grouped join it replaced, on generated counterparties and persons:
// empty, blank and equal symbols (in Polish letters and in other cases),
// empty names, deleted counterparties, inactive and deleted persons, persons
// naming a counterparty that does not exist or its GUID in other letters,
// and a counterparty with an empty GUID. The order is compared by the
// server's own sort keys of the symbols (equal symbols may come in any order
// in the grouped join).
TEST_F(PersonShells, ThePlaceGivesTheCounterpartiesWithPersonsReadAnew)
{
    // A place without a shell has nothing to read from and gives a null pointer, so a caller has
    // to check the result.
    TDBPlacesHR bare(nullptr, nullptr);
    EXPECT_EQ(bare.GetKontrahWithPersons(), nullptr);
    TJSQLClientDataSet cds;
    TShellHR shell;
    open(shell, cds);
    TDBPlacesHR place(&shell, nullptr);
    const auto symbols = [](TClientDataSet *list) {
        QStringList out;
        for (list->First(); !list->Eof(); list->Next())
            out << list->FieldByName(QStringLiteral("Symbol"))->AsString();
        return out;
    };
    // Unlike the shell's KontrahList, this call builds the list itself; no BuildKontrahList comes
    // before it.
    TClientDataSet *list = place.GetKontrahWithPersons();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(symbols(list), (QStringList{QStringLiteral("  wszyscy"), QStringLiteral("  z naszej firmy"),
                                          QStringLiteral("FIRMA")}));
    // A person given to the other counterparty shows at the next call.
    person(QStringLiteral("{P-NOWY}"), QStringLiteral("Nazwisko = 'Nowy', kontrGUID = '{K-PUSTA}'"));
    // The pointer is taken again, not reused, since each call reads the list anew. The fourth row
    // is {K-PUSTA}, which now has an active person.
    list = place.GetKontrahWithPersons();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(symbols(list).size(), 4);
}

// Runs both statements on the same generated data and compares them twice: first as sorted rows,
// for content, then as sort keys in the order given, for sequence. The two are kept apart because
// counterparties with equal symbols may change places.
TEST_F(PersonShells, TheCounterpartyListGivesTheRowsOfTheGroupedJoin)
{
    // The rules to be kept: a counterparty needs a name and at least one active person that is not
    // deleted, and an empty symbol is replaced by the first ten characters of the name. Whether
    // the counterparty itself is deleted plays no part.
    const QString grouped = QStringLiteral(
        "SELECT  IF(K.Symbol <> '', K.Symbol, SUBSTRING(K.Nazwa, 1, 10)) AS Symbol, K.Nazwa, K.GUID FROM osoby O  "
        "inner join kontrah K on K.guid=O.kontrguid  WHERE K.Nazwa <> '' and O.nieaktywny=0 and O.deleted=0 "
        "GROUP BY O.kontrguid  ORDER BY Symbol   ");
    // CRC32 scatters the cases but gives the same data on every run. ELT counts from 1 and gives
    // NULL past its last value, so the divisor has to equal the number of texts: 10 symbols and 7
    // names.
    conn->ExecuteDirect(QStringLiteral(
        "INSERT INTO kontrah (GUID, symbol, nazwa, deleted) SELECT CONCAT('{C-AB', seq, '}'), "
        "ELT(1 + CRC32(seq) % 10, '', 'Łódź', 'lodz', 'ŁÓDŹ', 'Ząb', 'Zab', 'Ćma', CONCAT('S', seq % 50), ' ', 'Żuk'), "
        "ELT(1 + CRC32(seq * 7) % 7, '', 'Żółw i syn', 'Ąbecadło spółka z o.o.', CONCAT('Firma ', seq), 'ćwierć', ' ', "
        "'śliwka'), seq % 11 = 0 FROM seq_1_to_2000"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('', 'PUSTY', 'Pusty klucz')"));
    // The counterparty numbers run from 1 to 2200 while only 2000 exist, so some persons name
    // none. Every 97th has an empty key, and every fifth writes the key in small letters; about a
    // quarter are inactive and a sixth deleted.
    conn->ExecuteDirect(QStringLiteral(
        "INSERT INTO osoby (GUID, Nazwisko, rodzaj, kontrGUID, nieaktywny, deleted) SELECT CONCAT('{PX-', seq, '}'), "
        "CONCAT('Osoba', seq), seq % 10 <> 0, IF(seq % 97 = 0, '', CONCAT('{C-', IF(seq % 5 = 0, 'ab', 'AB'), "
        "1 + CRC32(seq) % 2200, '}')), CRC32(seq * 3) % 4 = 0, CRC32(seq * 5) % 6 = 0 FROM seq_1_to_6000"));
    // Columns are found by name, so a different column order makes no difference. A failed query
    // is reported and gives an empty list.
    const auto rows = [this](const QString &sql) {
        QStringList out;
        auto r = conn->ExecuteQuery(sql);
        EXPECT_TRUE(r);
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, r->IndexOf(QStringLiteral("Symbol")))) + u'|' +
                    VarToStr(r->Value(i, r->IndexOf(QStringLiteral("Nazwa")))) + u'|' +
                    VarToStr(r->Value(i, r->IndexOf(QStringLiteral("GUID"))));
        return out;
    };
    const QStringList before = rows(grouped), after = rows(TShellHR::KontrahListSQL);
    // Two failed or empty reads would compare as equal; this stops the test before that.
    ASSERT_GT(before.size(), 500);
    // Sorted copies, so that the lists in the server's order stay untouched for the check of the
    // sequence. A row given twice by one statement still shows as a difference.
    QStringList a = before, b = after;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
    // The server's sort key of every symbol given.
    QHash<QString, QString> key;
    auto keys = conn->ExecuteQuery(QStringLiteral("SELECT q.Symbol, HEX(WEIGHT_STRING(q.Symbol)) FROM (") +
                                   TShellHR::KontrahListSQL + QStringLiteral(") q"));
    ASSERT_TRUE(keys);
    for (int i = 0; i < keys->RowCount(); ++i)
        key.insert(VarToStr(keys->Value(i, 0)), VarToStr(keys->Value(i, 1)));
    // Replaces each row by the sort key of its symbol, the part before the first bar. Symbols the
    // server holds equal have the same key, so their swapped places do not count. A symbol without
    // a key gives "?", which is checked for below.
    const auto order = [&key](const QStringList &list) {
        QStringList out;
        for (const QString &row : list)
            out << key.value(row.section(u'|', 0, 0), QStringLiteral("?"));
        return out;
    };
    const QStringList sequence = order(after);
    EXPECT_EQ(order(before), sequence);
    EXPECT_FALSE(sequence.contains(QStringLiteral("?")));
    // The keys are hexadecimal with two digits to a byte, so comparing them as texts gives the
    // same order as comparing the bytes.
    EXPECT_TRUE(std::is_sorted(sequence.cbegin(), sequence.cend())) << "by the server's Polish order";
}

TEST_F(PersonShells, InvisiblePersonsNeedTheRight)
{
    // The same rows are read by a user without the right and by one with level 1; the invisible
    // person is the only difference allowed.
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        Services::Install<IUser>(std::make_shared<LevelUser>(level, false));
        TJSQLClientDataSet cds;
        TShellKontrahHR shell;
        // Has to be set before the open, since it limits the rows to those of this counterparty.
        shell.KontrahGUID = FirmGUID;
        open(shell, cds);
        QStringList expected{GroupGUID, QStringLiteral("{P-NOWAK}"), QStringLiteral("{P-REPR}")};
        if (level > 0)
            expected << QStringLiteral("{P-UKRYTY}");
        expected.sort();
        EXPECT_EQ(visibleGuids(cds), expected);
        EXPECT_EQ(cell(cds, QStringLiteral("{P-NOWAK}"), "mail2"), QStringLiteral("b@firma.pl"));
        // Nowak has two e-mails, so the third column holds a dot in place of an address.
        EXPECT_EQ(cell(cds, QStringLiteral("{P-NOWAK}"), "mail3"), QStringLiteral("."));
        EXPECT_EQ(cell(cds, QStringLiteral("{P-NOWAK}"), "wzrost"), QStringLiteral("0"));
    }
}

TEST_F(PersonShells, AnEmployeeOrUserIsNotDeletedAndAContactPersonIsDetached)
{
    // Makes Kowalski an employee by a row in Pracownicy; his field pracownik = 1 was already set
    // in SetUp.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO Pracownicy (GUID) VALUES ('%1')").arg(KowalskiGUID));
    // No dataset is set up: the questions and the detaching work from the key passed in, without a
    // row in the browse.
    TShellKontrahHR shell;
    EXPECT_FALSE(shell.CanDelete(Variant(KowalskiGUID), TPersistentDataSetBrowseShell::saDelete));
    // value(0) gives an empty text when no box was shown, so the check fails cleanly instead of
    // reading past the end of the list.
    EXPECT_EQ(services.Screen->Calls.value(0), QStringLiteral("MessageBox7:") + TShellKontrahHR::CannotDeleteMessage + u'|');
    EXPECT_FALSE(shell.CanDelete(Variant(QStringLiteral("{6F1C2A10-0000-4000-8000-000000000001}")),
                                 TPersistentDataSetBrowseShell::saDelete))
        << "the administrator has an account";
    // Nowak has a login name in idnuser, but that alone does not stand in the way of deleting.
    EXPECT_TRUE(shell.CanDelete(Variant(QStringLiteral("{P-NOWAK}")), TPersistentDataSetBrowseShell::saDelete));
    EXPECT_TRUE(shell.DetachFromKontrah(QStringLiteral("{P-NOWAK}")));
    EXPECT_EQ(one(QStringLiteral("SELECT kontrGUID FROM osoby WHERE GUID = '{P-NOWAK}'")), QString());
}

class PersonEdit : public PersonShells {
protected:
    // Only ties the shell to the dataset; the row is loaded by EditRecord. The key is of the
    // generated kind, unlike in the browse, because a new row needs its GUID before it is saved.
    void openEdit(TShellEHR &edit, TJSQLClientDataSet &cds)
    {
        cds.SetSQLConnection(conn.get());
        edit.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkGenerated, QStringLiteral("O"),
                   QStringLiteral("GUID"));
    }
    TField *f(TDataSet &ds, const char *name) { return ds.FieldByName(QString::fromLatin1(name)); }
};

TEST_F(PersonEdit, ANewPersonTakesTheFilteredCounterpartyAndItsGroupsOnce)
{
    // The groups of a new person are written for a logged user only: the
    // connection's session.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, session_key, server_boot, "
                                       "connection_id, state, osobaGUID, login) VALUES (SHA2(UUID(), 256), UUID(), "
                                       "_sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '{OSOBA}', 'jan')")
                            .arg(Db().Name()));
    TJSQLClientDataSet browseCds, cds;
    TShellHR browse;
    open(browse, browseCds);
    TShellEHR edit;
    // The new row takes its counterparty from the filter of this browse, so the link has to be
    // made before EditRecord.
    edit.MasterShell = &browse;
    openEdit(edit, cds);
    // Only a filter that names a real counterparty is copied to the new person; the two special
    // choices leave the key empty. A person joins the group ALL besides its own row, a group gets
    // its own row alone.
    const struct {
        QString filter, kontrGUID;
        int rodzaj;
        QStringList groups;
    } cases[] = {
        {FirmGUID, FirmGUID, 1, {QStringLiteral("ALL")}},
        {KontrahFilterAll, QString(), 1, {QStringLiteral("ALL")}},
        {KontrahFilterOwnFirm, QString(), 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        browse.SetKontrahFilter(c.filter);
        // An empty key with saInsert starts a new row that can be written to at once; for an
        // existing row the test calls Edit() itself.
        ASSERT_TRUE(edit.EditRecord(Variant(), TPersistentDataSetBrowseShell::saInsert));
        EXPECT_EQ(f(cds, "kontrGUID")->AsString(), c.kontrGUID);
        EXPECT_EQ(f(cds, "rodzaj")->AsInteger(), 1);
        EXPECT_EQ(f(cds, "korespondencja")->AsInteger(), 1);
        EXPECT_EQ(f(cds, "Obywatelstwo")->AsString(), QStringLiteral("polskie"));
        EXPECT_EQ(f(cds, "Narodowosc")->AsString(), QStringLiteral("polska"));
        // Every new row starts as a person. The kind is changed before the save, because the save
        // decides by it which group rows are written.
        f(cds, "rodzaj")->SetAsInteger(c.rodzaj);
        f(cds, "Nazwisko")->SetAsString(QStringLiteral("Wiśniewska"));
        f(cds, "Imie1")->SetAsString(QStringLiteral("Ewa"));
        f(cds, "Imie2")->SetAsString(QStringLiteral("Maria"));
        // The joined names and the address follow each change of their parts, so they are right
        // before anything is saved.
        EXPECT_EQ(f(cds, "imiona")->AsString(), QStringLiteral("Ewa Maria"));
        f(cds, "AZAM_Ulica")->SetAsString(QStringLiteral("Długa"));
        f(cds, "AZAM_NrDomu")->SetAsString(QStringLiteral("5"));
        f(cds, "AZAM_nrMieszkania")->SetAsString(QStringLiteral("3"));
        f(cds, "AZAM_KodPocztowy")->SetAsString(QStringLiteral("30-001"));
        f(cds, "AZAM_Miejscowosc")->SetAsString(QStringLiteral("Kraków"));
        EXPECT_EQ(f(cds, "AZAM_Adres")->AsString(), QStringLiteral("Długa 5/3, 30-001 Kraków"));
        const QString guid = f(cds, "GUID")->AsString();
        // The GUID with braces: 32 digits, 4 hyphens and 2 braces make 38 characters. It is known
        // before the save, which lets the test look for the stored rows.
        ASSERT_EQ(guid.size(), 38);
        ASSERT_EQ(edit.ApplyChanges(-1), 0) << edit.LastErrorMessage.toStdString();
        QStringList expected = c.groups;
        expected << guid;
        expected.sort();
        EXPECT_EQ(groupsOf(guid), expected);
        // NazwiskoImie is stored with a word for the kind of row before the name. idnuser was
        // never set here, yet 38 bytes are stored.
        EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', kontrGUID, AZAM_Adres, NazwiskoImie, LENGTH(idnuser)) FROM "
                                     "osoby WHERE GUID = '%1'")
                          .arg(guid)),
                  c.kontrGUID + QStringLiteral("|Długa 5/3, 30-001 Kraków|") +
                      (c.rodzaj ? QStringLiteral("Pani") : QStringLiteral("Grupa")) +
                      QStringLiteral(" Wiśniewska Ewa Maria|38"));
        // A second save inserts nothing new.
        ASSERT_TRUE(edit.EditRecord(Variant(guid), TPersistentDataSetBrowseShell::saEdit));
        cds.Edit();
        f(cds, "info1")->SetAsString(QStringLiteral("druga"));
        ASSERT_EQ(edit.ApplyChanges(-1), 0) << edit.LastErrorMessage.toStdString();
        EXPECT_EQ(groupsOf(guid), expected);
    }

    // Groups that cannot be written (no logged session now) fail the save:
    // the row is not kept without them, and the user is told why.
    conn->ExecuteDirect(QStringLiteral("DELETE FROM `%1_auth`._db_logons WHERE connection_id = CONNECTION_ID()")
                            .arg(Db().Name()));
    ASSERT_TRUE(edit.EditRecord(Variant(), TPersistentDataSetBrowseShell::saInsert));
    f(cds, "Nazwisko")->SetAsString(QStringLiteral("Bezgrupowa"));
    const QString guid = f(cds, "GUID")->AsString();
    QString failure;
    // If nothing is thrown, the text stays empty and the next check fails, so a save that wrongly
    // succeeds is noticed.
    try {
        edit.ApplyChanges(-1);
    } catch (const Exception &e) {
        failure = e.Message();
    }
    EXPECT_TRUE(failure.startsWith(OwnGroupsFailedMessage)) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("Brak zalogowanej sesji"))) << failure.toStdString();
    // The person's row and its group rows stand or fall together.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM osoby WHERE GUID = '%1'").arg(guid)), QStringLiteral("0"));
    EXPECT_EQ(edit.GetChangeCount(), 1) << "the change stays to be saved again";
}

TEST_F(PersonEdit, NipChecksRefuseShortOrLongAndClearWrongNumbers)
{
    TShellEHR edit;
    TJSQLClientDataSet cds;
    openEdit(edit, cds);
    // The tenth digit is the weighted sum of the first nine modulo 11. For 526000124 that is 30 +
    // 10 + 42 + 5 + 12 + 28 = 127, remainder 6, so ...246 passes and ...247 does not. A number of
    // the wrong length is kept to be corrected, a wrong check digit empties the field. Hyphens and
    // the PL prefix are passed over by the check and stay in the field.
    const struct {
        const char *nip;
        bool valid;
        const char *kept;
    } cases[] = {
        {"", true, ""},
        {"526000124", false, "526000124"},
        {"5260001247", false, ""},
        {"5260001246", true, "5260001246"},
        {"526-000-12-46", true, "526-000-12-46"},
        {"52600012461", false, "52600012461"},   // a digit past the tenth: no NIP, kept to be mended
        {"5260-0012-461", false, "5260-0012-461"},
        {"PL5260001246", true, "PL5260001246"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nip);
        services.Screen->Calls.clear();
        ASSERT_TRUE(edit.EditRecord(Variant(KowalskiGUID), TPersistentDataSetBrowseShell::saEdit));
        cds.Edit();
        f(cds, "NrNIP")->SetAsString(QString::fromLatin1(c.nip));
        EXPECT_EQ(edit.CheckNip(), c.valid);
        EXPECT_EQ(f(cds, "NrNIP")->AsString(), QString::fromLatin1(c.kept));
        EXPECT_EQ(services.Screen->Calls.join(u';'),
                  c.valid ? QString() : QStringLiteral("MessageBox4:Niepoprawny numer NIP|"));
        // A field that was emptied no longer holds a wrong number, so only a refused number still
        // in the field is tried. ApplyChanges gives 1, the row that failed, where a good save
        // gives 0.
        if (!c.valid && *c.kept) {
            EXPECT_EQ(edit.ApplyChanges(-1), 1) << "a refused NIP is not saved";
        }
        // Drops the edit, so the next case does not start with a change still waiting to be saved.
        edit.CancelChanges();
    }
}

TEST_F(PersonEdit, PeselAgreesWithTheBirthDateAndDuplicatesFollowTheLevel)
{
    person(QStringLiteral("{P-DRUGI}"), QStringLiteral("Nazwisko = 'Zieliński', imiona = 'Piotr', NrPesel = "
                                                        "'05231512348'"));
    // The second and third values are the notes that the duplicate message shows in brackets after
    // the name.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO osoby_info VALUES ('{P-DRUGI}', 'z importu', 'klient FIRMA')"));
    TShellEHR edit;
    TJSQLClientDataSet cds;
    openEdit(edit, cds);
    // The month carries the century: 20 is added for the years 2000 to 2099, so March 2005 is
    // written 0523.
    EXPECT_EQ(PeselBirthPrefix(QDate(2005, 3, 15)), QStringLiteral("052315"));
    // Every century the number codes reads back to its date; others give nothing.
    for (const QDate &day : {QDate(1800, 1, 1), QDate(1899, 12, 31), QDate(1900, 1, 1), QDate(1999, 12, 31),
                             QDate(2000, 1, 1), QDate(2099, 12, 31), QDate(2100, 2, 28), QDate(2299, 12, 31)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        // The five zeros only fill the number up to eleven digits. They rarely give a right check
        // digit, so the date has to be read without testing it.
        EXPECT_EQ(PeselBirthDate(PeselBirthPrefix(day) + QStringLiteral("00000")), day);
    }
    // Dates outside 1800 to 2299 have no code for their century and give an empty prefix rather
    // than a wrong one.
    EXPECT_TRUE(PeselBirthPrefix(QDate(1799, 12, 31)).isEmpty());
    EXPECT_TRUE(PeselBirthPrefix(QDate(2300, 1, 1)).isEmpty());
    EXPECT_EQ(PeselBirthDate(QStringLiteral("05231512348")), QDate(2005, 3, 15));
    EXPECT_EQ(PeselBirthDate(QStringLiteral("80050112345")), QDate(1980, 5, 1));
    // Month 15 fits no century: 1900 uses 1 to 12 and 2000 uses 21 to 32.
    EXPECT_FALSE(PeselBirthDate(QStringLiteral("80150112345")).isValid());

    const QString duplicate = QStringLiteral("Istnieje już osoba o takim numerze PESEL: Zieliński Piotr|(z importu; "
                                             "klient FIRMA)");
    // The level decides about a number another person has: 0 warns and accepts, 1 refuses, 2 says
    // nothing. With warn false, level 0 is silent too. The cases for date, length and check digit
    // use level 2, so the duplicate box cannot mix with theirs. The check digit of 05231512348 is
    // 8, because the weighted sum is 112 and 120 - 112 = 8; the same number ending in 9 is
    // refused.
    const struct {
        int level;
        bool warn;
        const char *pesel, *birth;
        bool valid;
        QString box;
    } cases[] = {
        {0, true, "05231512348", "2005-03-15", true, QStringLiteral("MessageBox7:") + duplicate},
        {0, false, "05231512348", "2005-03-15", true, QString()},
        {1, true, "05231512348", "2005-03-15", false,
         QStringLiteral("MessageBox4:Istnieje już  osoba o takim numerze PESEL: Zieliński Piotr|(z importu; klient "
                        "FIRMA)")},
        {2, true, "05231512348", "2005-03-15", true, QString()},
        {2, true, "05231512348", "2005-03-16", false,
         QStringLiteral("MessageBox4:Niezgodność pomiędzy numerem PESEL a datą urodzenia|")},
        {2, true, "0523151234", "", false, QStringLiteral("MessageBox4:Niepoprawny numer Pesel|")},
        {2, true, "05231512349", "", false,
         QStringLiteral("MessageBox4:Niepoprawny numer Pesel.\rZostanie on w kartotece pracownika wyzerowany.|")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.level).arg(QString::fromLatin1(c.pesel), QString::fromLatin1(c.birth)).toStdString());
        // Written before the record is opened, so the level holds for the whole case.
        RegKelt()->WriteInteger(TShellEHR::PeselUniquenessSetting, c.level, QStringLiteral("HR"));
        services.Screen->Calls.clear();
        ASSERT_TRUE(edit.EditRecord(Variant(KowalskiGUID), TPersistentDataSetBrowseShell::saEdit));
        cds.Edit();
        f(cds, "NrPesel")->SetAsString(QString::fromLatin1(c.pesel));
        // Without a date the field is cleared to null, so the case tests the number alone and not
        // its agreement with a date left in the row.
        if (*c.birth)
            f(cds, "DataUrodzenia")->SetAsDateTime(QDateToDateTime(QDate::fromString(QString::fromLatin1(c.birth), Qt::ISODate)));
        else
            f(cds, "DataUrodzenia")->Clear();
        EXPECT_EQ(edit.CheckPesel(c.warn), c.valid);
        EXPECT_EQ(services.Screen->Calls.join(u';'), c.box);
        edit.CancelChanges();
    }
}

}   // namespace
