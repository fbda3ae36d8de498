// The persons' e-mail lists the server keeps (osoby.maile) against the list
// made from the contacts themselves: after inserts, updates and deletes of
// contacts and persons, one row and many at a time, in sessions that cut
// GROUP_CONCAT short, two stations writing one person's contacts at once,
// and the program's account, which reads the list and may not write it.

#include "PersonsSuite.h"
#include "support/ServerReads.h"

#include "core/Exceptions.h"

#include <atomic>
#include <thread>

namespace {

// Persons whose kept list differs from the one made from their contacts
// now, with both lists; empty when all agree.
const QString DifferingLists = QStringLiteral(
    "SELECT GROUP_CONCAT(CONCAT(O.GUID, '=', IFNULL(O.maile, '<NULL>'), ' zamiast ', IFNULL(L.maile, '<NULL>')) "
    "SEPARATOR '; ') FROM osoby O JOIN (SELECT O2.idn, (SELECT LEFT(GROUP_CONCAT(k.adres ORDER BY k.idn), 250) FROM "
    "kontakty k WHERE k.typ_medium = 3 AND k.osobaGUID = O2.GUID) AS maile FROM osoby O2) L ON L.idn = O.idn "
    "WHERE NOT (BINARY O.maile <=> BINARY L.maile)");

class PersonMailList : public PersonsSuite {
protected:
    void SetUp() override
    {
        PersonsSuite::SetUp();
        conn->ExecuteDirect(QStringLiteral("SET SESSION group_concat_max_len = 1048576"));
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    QString differing() { return one(DifferingLists); }
    QString listOf(const QString &guid)
    {
        return one(QStringLiteral("SELECT IFNULL(maile, '<NULL>') FROM osoby WHERE BINARY GUID = '%1'").arg(guid));
    }
};

TEST_F(PersonMailList, TheKeptListIsTheListOfTheContactsAfterEveryKindOfWrite)
{
    const struct {
        const char *what;
        QStringList statements;
        QString guid, expected;
    } steps[] = {
        {"persons, one with a GUID in other letters and one with an empty GUID",
         {QStringLiteral("INSERT INTO osoby (GUID, Nazwisko) VALUES ('{M-A}', 'Żółć'), ('{M-B}', 'Bąk'), "
                         "('{m-c}', 'Cięż'), ('', 'Bez klucza')")},
         QStringLiteral("{M-A}"), QStringLiteral("<NULL>")},
        {"contacts of several persons and media in one statement",
         {QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{M-A}', 3, 'ą@firma.pl'), "
                         "('{M-A}', 0, '58 111'), ('{M-B}', 3, 'b1@firma.pl'), ('{M-A}', 3, 'a2@firma.pl'), "
                         "('{M-C}', 3, 'c@firma.pl'), ('{M-B}', 3, '')")},
         QStringLiteral("{M-A}"), QStringLiteral("ą@firma.pl,a2@firma.pl")},
        {"a session that cut GROUP_CONCAT at 4 characters",
         {QStringLiteral("SET SESSION group_concat_max_len = 4"),
          QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{M-A}', 3, 'a3@firma.pl')"),
          QStringLiteral("SET SESSION group_concat_max_len = 1048576")},
         QStringLiteral("{M-A}"), QStringLiteral("ą@firma.pl,a2@firma.pl,a3@firma.pl")},
        {"contacts inserted by a SELECT, before their person exists, and of counterparties",
         {QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) SELECT '{M-D}', 3, CONCAT('d', seq, "
                         "'@firma.pl') FROM seq_1_to_3"),
          QStringLiteral("INSERT INTO kontakty (kontrGUID, osobaGUID, typ_medium, adres) VALUES ('{K-1}', '', 3, "
                         "'biuro@firma.pl')"),
          QStringLiteral("INSERT INTO osoby (GUID, Nazwisko) VALUES ('{M-D}', 'Dąb')")},
         QStringLiteral("{M-D}"), QStringLiteral("d1@firma.pl,d2@firma.pl,d3@firma.pl")},
        {"addresses changed in many rows, a medium changed both ways, an unrelated column",
         {QStringLiteral("UPDATE kontakty SET adres = CONCAT('nowy.', adres) WHERE osobaGUID = '{M-D}'"),
          QStringLiteral("UPDATE kontakty SET typ_medium = 0 WHERE adres = 'a2@firma.pl'"),
          QStringLiteral("UPDATE kontakty SET typ_medium = 3 WHERE adres = '58 111'"),
          QStringLiteral("UPDATE kontakty SET opis = 'bez znaczenia' WHERE osobaGUID = '{M-B}'")},
         QStringLiteral("{M-A}"), QStringLiteral("ą@firma.pl,58 111,a3@firma.pl")},
        {"contacts moved between persons in one statement, and one moved back in order",
         {QStringLiteral("UPDATE kontakty SET osobaGUID = '{M-B}' WHERE osobaGUID = '{M-D}'"),
          QStringLiteral("UPDATE kontakty SET idn = idn + 1000 WHERE adres = 'b1@firma.pl'")},
         QStringLiteral("{M-B}"),
         QStringLiteral(",nowy.d1@firma.pl,nowy.d2@firma.pl,nowy.d3@firma.pl,b1@firma.pl")},
        {"a list longer than 250 characters",
         {QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) SELECT '{M-C}', 3, CONCAT(REPEAT('ż', "
                         "60), seq, '@firma.pl') FROM seq_1_to_5")},
         QString(), QString()},
        {"a person given another GUID, and the GUID of one's contacts given back",
         {QStringLiteral("UPDATE osoby SET GUID = '{M-D}' WHERE GUID = '{M-B}'"),
          QStringLiteral("UPDATE kontakty SET osobaGUID = '{M-D}' WHERE osobaGUID = '{M-B}'")},
         QStringLiteral("{M-D}"),
         QStringLiteral(",nowy.d1@firma.pl,nowy.d2@firma.pl,nowy.d3@firma.pl,b1@firma.pl")},
        {"a person with an empty GUID takes the counterparties' own contacts",
         {QStringLiteral("INSERT INTO kontakty (kontrGUID, osobaGUID, typ_medium, adres) VALUES ('{K-2}', '', 3, "
                         "'sklep@firma.pl')")},
         QString(), QStringLiteral("biuro@firma.pl,sklep@firma.pl")},
        {"contacts deleted one and many at a time",
         {QStringLiteral("DELETE FROM kontakty WHERE adres = 'ą@firma.pl'"),
          QStringLiteral("DELETE FROM kontakty WHERE osobaGUID = '{M-D}' AND adres LIKE 'nowy.%'"),
          QStringLiteral("DELETE FROM kontakty WHERE osobaGUID = '{M-A}'")},
         QStringLiteral("{M-A}"), QStringLiteral("<NULL>")},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        for (const QString &sql : step.statements)
            exec(sql);
        EXPECT_EQ(differing(), QString());
        if (!step.guid.isEmpty() || !step.expected.isEmpty()) {
            EXPECT_EQ(listOf(step.guid), step.expected);
        }
    }
    EXPECT_EQ(one(QStringLiteral("SELECT CHAR_LENGTH(maile) FROM osoby WHERE GUID = '{M-C}'")), QStringLiteral("250"));
    EXPECT_EQ(one(QStringLiteral("SELECT @@SESSION.group_concat_max_len")), QStringLiteral("1048576"));
}

// A list made anew keeps the person's change time (the stations' refresh of
// changed persons reads it as the time of the person's own change).
TEST_F(PersonMailList, TheListsChangeLeavesThePersonsTimeAsItStands)
{
    person(QStringLiteral("{M-T}"), QStringLiteral("Nazwisko = 'Czas'"));
    const QString stamped = one(QStringLiteral("SELECT aLocaltime FROM osoby WHERE GUID = '{M-T}'"));
    // The server's clock past the second the person was stamped in, so that
    // a new stamp would show.
    for (int i = 0; i < 200 && one(QStringLiteral("SELECT SYSDATE() > aLocaltime FROM osoby WHERE GUID = '{M-T}'")) !=
         QStringLiteral("1");
         ++i)
        QThread::msleep(20);
    exec(QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{M-T}', 3, 't@firma.pl')"));
    exec(QStringLiteral("UPDATE kontakty SET adres = 't2@firma.pl' WHERE osobaGUID = '{M-T}'"));
    EXPECT_EQ(listOf(QStringLiteral("{M-T}")), QStringLiteral("t2@firma.pl"));
    EXPECT_EQ(one(QStringLiteral("SELECT aLocaltime FROM osoby WHERE GUID = '{M-T}'")), stamped);
}

// The program's account reads the list through the register's view and
// writes it neither with a new person nor with a change, nor through an
// insert's update of a duplicate (which the server checks against the
// column rights to read); the server's list stands.
TEST_F(PersonMailList, TheProgramsAccountReadsTheListAndMayNotWriteIt)
{
    const QString user = QStringLiteral("%1_m116").arg(Db().Name()).right(60);
    exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
    exec(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'Maile.116'").arg(user));
    exec(QStringLiteral("GRANT `%1_program` TO '%2'@'localhost'").arg(Db().Name(), user));
    exec(QStringLiteral("SET DEFAULT ROLE `%1_program` FOR '%2'@'localhost'").arg(Db().Name(), user));
    person(QStringLiteral("{M-P}"), QStringLiteral("Nazwisko = 'Program'"));
    exec(QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{M-P}', 3, 'p@firma.pl')"));
    {
        auto station = sessionAs(user, QStringLiteral("Maile.116"), "{M-P}", QStringLiteral("m116"));
        EXPECT_EQ(value(*station, QStringLiteral("SELECT maile FROM osoby_rejestr WHERE GUID = '{M-P}'")),
                  QStringLiteral("p@firma.pl"));
        for (const QString &sql : {QStringLiteral("UPDATE osoby SET maile = 'obcy@x.pl' WHERE GUID = '{M-P}'"),
                                   QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, maile) VALUES ('{M-Q}', 'Q', "
                                                  "'obcy@x.pl')"),
                                   QStringLiteral("INSERT INTO osoby (idn, GUID, Nazwisko) SELECT idn, GUID, Nazwisko "
                                                  "FROM osoby WHERE GUID = '{M-P}' ON DUPLICATE KEY UPDATE maile = "
                                                  "'obcy@x.pl'"),
                                   QStringLiteral("UPDATE osoby_rejestr SET maile = 'obcy@x.pl' WHERE GUID = "
                                                  "'{M-P}'"),
                                   QStringLiteral("SELECT maile FROM osoby WHERE GUID = '{M-P}'"),
                                   QStringLiteral("CALL _osoby_maile_refresh('{M-P}')")}) {
            SCOPED_TRACE(sql.toStdString());
            EXPECT_NE(refusal(*station, sql), QString());
            EXPECT_EQ(listOf(QStringLiteral("{M-P}")), QStringLiteral("p@firma.pl"));
            EXPECT_EQ(listOf(QStringLiteral("{M-Q}")), QStringLiteral("<brak>"));
        }
        // Its own writes of contacts keep the list through the server's triggers.
        station->ExecuteDirect(
            QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{M-P}', 3, 'p2@firma.pl')"));
        station->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko) VALUES ('{M-R}', 'Nowa')"));
    }
    EXPECT_EQ(listOf(QStringLiteral("{M-P}")), QStringLiteral("p@firma.pl,p2@firma.pl"));
    EXPECT_EQ(differing(), QString());
    exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(user));
}

// Two stations adding contacts of one person at once: the second waits
// for the first's person before its contact goes in (so the first adds
// another meanwhile without a deadlock) and then counts the first's
// committed contacts, also when its own transaction read the contacts
// before the first committed.
TEST_F(PersonMailList, TwoStationsWritingOnePersonsContactsAtOnceLoseNone)
{
    person(QStringLiteral("{M-S}"), QStringLiteral("Nazwisko = 'Stacje'"));
    auto first = std::make_unique<TSQLConnection>();
    first->SetParams(ConnectionParams());
    first->Open();
    auto second = std::make_unique<TSQLConnection>();
    second->SetParams(ConnectionParams());
    second->Open();
    // The second's snapshot is older than the first's commit.
    second->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(value(*second, QStringLiteral("SELECT COUNT(*) FROM kontakty WHERE osobaGUID = '{M-S}'")),
              QStringLiteral("0"));
    first->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    first->ExecuteDirect(
        QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{M-S}', 3, 'pierwsza@firma.pl')"));
    const quint64 secondId = second->ConnectionId();
    std::atomic<bool> done{false};
    QString secondError;
    std::thread write([&] {
        try {
            second->ExecuteDirect(QStringLiteral(
                "INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{M-S}', 3, 'druga@firma.pl')"));
            second->ExecuteDirect(QStringLiteral("COMMIT"));
        } catch (const std::exception &e) {
            secondError = QString::fromUtf8(e.what());
        }
        done = true;
    });
    // The second waits for the first's lock of the person before it writes:
    // the first's next contact of the person (whose list reads every contact
    // of the person with a locking read) passes it, where a contact the
    // second had written already would lock the two stations together.
    const bool waiting = WaitForRowLockWait(*conn, secondId, [&] { return done.load(); });
    EXPECT_TRUE(waiting) << "the second station did not wait for the first";
    first->ExecuteDirect(
        QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres) VALUES ('{M-S}', 3, 'trzecia@firma.pl')"));
    first->ExecuteDirect(QStringLiteral("COMMIT"));
    write.join();
    EXPECT_EQ(secondError, QString());
    EXPECT_EQ(listOf(QStringLiteral("{M-S}")), QStringLiteral("pierwsza@firma.pl,trzecia@firma.pl,druga@firma.pl"));
    EXPECT_EQ(differing(), QString());
}

}   // namespace
