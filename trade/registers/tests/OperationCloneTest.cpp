// Cloning an operation with its positions (opng_clone and its client):
// stations of the program's role, each a connection with a logged session,
// against the suite's server; also as an attacker holding that role.

#include "trade/registers/OperationClone.h"
#include "trade/registers/tests/ProgramAccountSuite.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScriptedScreenApplication.h"

#include "support/DatabaseSuite.h"
#include "support/FakeServices.h"
#include "support/Printers.h"

#include <QElapsedTimer>
#include <QHash>
#include <QThread>
#include <random>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class OperationClone : public ProgramAccountSuite<OperationClone> {
public:
    static QString AccountPrefix() { return u"oc_"_s; }
    static void SetUpTestSuite()
    {
        ProgramAccountSuite::SetUpTestSuite();
        auto admin = adminConnection();
        admin->ExecuteDirect(u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login) VALUES ('{UB}', '{OLA}', 'ola')"_s.arg(auth()));
        admin->ExecuteDirect(u"INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('{OLA}', '{OLA}')"_s.arg(auth()));
    }

protected:
    // The connection as a logged program session of the person.
    void logOn(TSQLConnection &c, const QString &person)
    {
        SuiteProgramAccount::LogOn(*admin, Db().Name(), c, person, u""_s);
    }

    void SetUp() override
    {
        admin = adminConnection();
        for (const char *t : {"opng", "oppo", "oppo_mag", "log", "IReg"})
            admin->ExecuteDirect(u"DELETE FROM %1"_s.arg(QLatin1String(t)));
        // A sale of the shop's group: posted, fiscalised, settled, locked,
        // with two positions; and one of another group.
        for (const char *sql : {
                 "INSERT INTO opng SET idn = 7, GUID = '{D7}', rodzaj = 1, grupaoper = 0, ugrpGUID = '{SKLEP}', "
                 "nrdokfin = 'FV 7/2026', nrwewn = 'W 7', datawystaw = '2026-03-02', datasprzed = '2026-03-01', "
                 "datawplywu = '2026-03-02', netto = 30, vat = 6.9, brutto = 36.9, bezodliczen = 1.5, "
                 "zaksiegowana = 1, datadekretacji = '2026-03-31', paragon_printed = 1, status = 3, "
                 "LockFlag = NOW(), rozliczone = 1, CRozliczone = 36.9, datarozliczenia = '2026-03-10', "
                 "statusKSeF = 2, opis = 'Źródło', kontrsymbol = 'ODB'",
                 "INSERT INTO oppo SET GUID = '{P1}', GUIDNg = '{D7}', idnoper = 7, idnOperfin = 7, lp = 1, rodzaj = 1, "
                 "ilosc = 2, cenanet = 10, wartnet = 20, wartvat = 4.6, wartbrt = 24.6, towrsymb = 'G1'",
                 "INSERT INTO oppo SET GUID = '{P2}', GUIDNg = '{D7}', idnoper = 7, idnOperfin = 7, lp = 2, rodzaj = 1, "
                 "ilosc = 1, cenanet = 10, wartnet = 10, wartvat = 2.3, wartbrt = 12.3, towrsymb = 'G2'",
                 "INSERT INTO opng SET idn = 9, GUID = '{D9}', rodzaj = 1, grupaoper = 0, ugrpGUID = '{BIURO}', "
                 "nrdokfin = 'FV 9/2026', datawystaw = '2026-03-02'",
             })
            admin->ExecuteDirect(QString::fromUtf8(sql));
        auto logged = roleConnection();
        logOn(*logged, u"{JAN}"_s);
        InstallStation(std::move(logged));
    }
    // The server's refusal of a call on a connection; empty when it passed.
    static QString refused(TSQLConnection &c, const QString &sql)
    {
        try {
            c.ExecuteQuery(sql);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }
    static TCloneRequest request(int year, int month, int day)
    {
        TCloneRequest r;
        r.DataWystaw = EncodeDate(year, month, day);
        return r;
    }
};

// A copy's numbers, values and flags, plain and storno, with and without
// postings; the positions follow it, and nothing of the source's own state
// (lock, fiscal flag, status, settlement, KSeF) comes along.
TEST_F(OperationClone, CopiesHeaderAndPositionsPlainAndStorno)
{
    struct Case {
        const char *name;
        bool storno, postings;
        const char *netto, *vat, *brutto, *bezodliczen, *zaksiegowana, *ilosc;
    };
    const Case cases[] = {
        {"plain without postings", false, false, "30.0000", "6.9000", "36.9000", "1.5000", "0", "3.0000"},
        {"storno without postings", true, false, "-30.0000", "-6.9000", "-36.9000", "-1.5000", "0", "-3.0000"},
        {"storno with postings", true, true, "-30.0000", "-6.9000", "-36.9000", "-1.5000", "1", "-3.0000"},
    };
    int year = 2026;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each copy in a year of its own: the copies' "*" numbers stay unique.
        TCloneRequest r = request(++year, 4, 1);
        r.Storno = c.storno;
        r.WithPostings = c.postings;
        QString guid;
        QString error;
        ASSERT_TRUE(CloneOperation(u"{D7}"_s, guid, r, &error)) << error.toStdString();
        ASSERT_FALSE(guid.isEmpty());
        const QString where = u" FROM opng WHERE GUID = '%1'"_s.arg(guid);
        EXPECT_EQ(value(u"SELECT CONCAT_WS('|', nrdokfin, nrwewn, opis, kontrsymbol, idnuser, datawystaw, datasprzed, "
                        "datawplywu, ugrpGUID)"_s + where),
                  u"*FV 7/2026|*W 7|Źródło|ODB|jan|%1-04-01|%1-04-01|%1-04-01|{SKLEP}"_s.arg(year));
        EXPECT_EQ(value(u"SELECT CONCAT_WS('|', netto, vat, brutto, bezodliczen, zaksiegowana)"_s + where),
                  u"%1|%2|%3|%4|%5"_s.arg(QLatin1String(c.netto), QLatin1String(c.vat), QLatin1String(c.brutto),
                                         QLatin1String(c.bezodliczen), QLatin1String(c.zaksiegowana)));
        EXPECT_EQ(value(u"SELECT CONCAT_WS('|', paragon_printed, status, LockFlag IS NULL, rozliczone, CRozliczone, "
                        "datarozliczenia IS NULL, statusKSeF, idn <> 7, deleted)"_s + where),
                  u"0|0|1|0|0.0000|1|0|1|0"_s);
        EXPECT_EQ(value(u"SELECT IFNULL(datadekretacji, '-')"_s + where), c.postings ? u"2026-03-31"_s : u"-"_s);
        // The positions: new GUIDs, the copy's keys and dates, values signed.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo p JOIN opng n ON n.GUID = p.GUIDNg AND n.idn = p.idnoper "
                        "AND n.idn = p.idnOperfin WHERE n.GUID = '%1' AND p.GUID NOT IN ('{P1}', '{P2}') "
                        "AND p.datawystaw = '%2-04-01'"_s.arg(guid).arg(year)),
                  2);
        EXPECT_EQ(value(u"SELECT CONCAT_WS('|', SUM(ilosc), SUM(wartnet), SUM(wartvat), SUM(wartbrt), "
                        "GROUP_CONCAT(towrsymb ORDER BY lp)) FROM oppo WHERE GUIDNg = '%1'"_s.arg(guid)),
                  c.storno ? u"-3.0000|-30.0000|-6.9000|-36.9000|G1,G2"_s : u"3.0000|30.0000|6.9000|36.9000|G1,G2"_s);
        // One log entry of place 2000, written as the session's person.
        EXPECT_EQ(value(u"SELECT CONCAT_WS('|', miejsce, czynnosc, useridn, osobaguid, table_link) FROM log "
                        "WHERE GUIDlink = '%1'"_s.arg(guid)),
                  u"2000|2|jan|{JAN}|opng"_s);
    }
    // The source is untouched.
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', nrdokfin, netto, paragon_printed, status, zaksiegowana) FROM opng "
                    "WHERE GUID = '{D7}'"_s),
              u"FV 7/2026|30.0000|1|3|1"_s);
}

// Generated amounts in every money column of a document and its positions:
// the document and its storno sum to nothing in each (the register's VAT
// table footer, currency, settlement and warehouse values among them),
// while prices and the rate stay as they were.
TEST_F(OperationClone, AStornoNegatesEveryAmountTogether)
{
    QStringList header{u"nettowal"_s, u"vatWal"_s, u"BruttoWal"_s, u"CKwota"_s, u"CKwotaWal"_s, u"wartmag"_s,
                       u"netto_bez_zaliczki"_s};
    for (int n = 1; n <= 14; ++n) {
        header << u"tabwartnetto%1"_s.arg(n) << u"tabwartbrutto%1"_s.arg(n);
        if (n <= 12)
            header << u"tabwartvat%1"_s.arg(n);
    }
    const QStringList positions{u"wartnetWal"_s, u"vatWal"_s, u"wartbrtWal"_s, u"wartmag"_s, u"koszt_nabycia"_s};
    std::mt19937 rng(163);
    std::uniform_int_distribution<int> cents(-999999, 999999);
    const auto amount = [&] { return QString::number(cents(rng) / 100.0, 'f', 2); };
    int year = 2040;
    // The smallest case first: 100 net at 23 % in the VAT table alone (the
    // register's footer summed the document and its storno to 200), then
    // generated amounts everywhere.
    const QHash<QString, QString> smallest{{u"tabwartnetto10"_s, u"100"_s}, {u"tabwartvat10"_s, u"23"_s},
                                           {u"tabwartbrutto10"_s, u"123"_s}};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QStringList set;
        for (const QString &c : header)
            set << u"`%1` = %2"_s.arg(c, round == 0 ? smallest.value(c, u"0"_s) : amount());
        admin->ExecuteDirect(u"UPDATE opng SET %1, kurs = 4.3 WHERE GUID = '{D7}'"_s.arg(set.join(u", "_s)));
        for (const char *pos : {"{P1}", "{P2}"}) {
            QStringList pset;
            for (const QString &c : positions)
                pset << u"`%1` = %2"_s.arg(c, amount());
            admin->ExecuteDirect(u"UPDATE oppo SET %1 WHERE GUID = '%2'"_s.arg(pset.join(u", "_s), QLatin1String(pos)));
        }
        TCloneRequest r = request(++year, 4, 1);
        r.Storno = true;
        QString guid, error;
        ASSERT_TRUE(CloneOperation(u"{D7}"_s, guid, r, &error)) << error.toStdString();
        QStringList sums;
        for (const QString &c : header)
            sums << u"IF(SUM(`%1`) = 0, '', '%1 ')"_s.arg(c);
        EXPECT_EQ(value(u"SELECT CONCAT(%1) FROM opng WHERE GUID IN ('{D7}', '%2')"_s.arg(sums.join(u", "_s), guid)),
                  QString());
        QStringList psums;
        for (const QString &c : positions)
            psums << u"IF(SUM(`%1`) = 0, '', '%1 ')"_s.arg(c);
        EXPECT_EQ(value(u"SELECT CONCAT(%1) FROM oppo WHERE GUIDNg IN ('{D7}', '%2')"_s.arg(psums.join(u", "_s), guid)),
                  QString());
        EXPECT_EQ(value(u"SELECT CONCAT_WS('|', COUNT(DISTINCT kurs), COUNT(*)) FROM opng WHERE GUID IN ('{D7}', '%1')"_s
                            .arg(guid)),
                  u"1|2"_s);
        EXPECT_EQ(value(u"SELECT GROUP_CONCAT(cenanet ORDER BY lp) FROM oppo WHERE GUIDNg = '%1'"_s.arg(guid)),
                  u"10.0000,10.0000"_s);
    }
}

// The register's action: the issue date asked until it is not earlier than
// the source's, the sale and receipt dates taken from it, the two questions,
// then the copy; its GUID is answered.
TEST_F(OperationClone, ActionAsksAgainForAnEarlierDate)
{
    screen->Values = {Variant::FromDateTime(EncodeDate(2026, 3, 1)), Variant::FromDateTime(EncodeDate(2026, 3, 5))};
    screen->Answers = {true, false};
    const QString guid = CloneOperationAction(u"{D7}"_s);
    ASSERT_FALSE(guid.isEmpty()) << screen->Calls.join(u"\n"_s).toStdString();
    EXPECT_EQ(screen->Calls.filter(u"EditDate:Wybierz date wystawienia klonowanej operacji"_s).size(), 2);
    EXPECT_EQ(screen->Calls.filter(u"Data nie może być starsza niż bazowa."_s).size(), 1);
    ASSERT_EQ(screen->QuestionDefaults.size(), 2u);
    EXPECT_TRUE(screen->QuestionDefaults[0] && screen->QuestionDefaults[1]) << "Yes is preselected";
    EXPECT_EQ(value(u"SELECT CONCAT_WS('|', datawystaw, datasprzed, datawplywu, netto, zaksiegowana) FROM opng "
                    "WHERE GUID = '%1'"_s.arg(guid)),
              u"2026-03-05|2026-03-05|2026-03-05|-30.0000|0"_s);

    // With postings but no ledger to copy them: told, and copied unposted;
    // with the ledger's part, posted and its entries copied.
    screen->Values = {Variant::FromDateTime(EncodeDate(2027, 1, 5))};
    screen->Answers = {false, true};
    const QString unposted = CloneOperationAction(u"{D7}"_s);
    EXPECT_EQ(screen->Calls.filter(NoPostingsCloneText).size(), 1);
    EXPECT_EQ(value(u"SELECT zaksiegowana FROM opng WHERE GUID = '%1'"_s.arg(unposted)), u"0"_s);
    struct Ledger : IOperationPostingsClone {
        QStringList Copied;
        bool ClonePostings(const QString &Source, const QString &Copy, QString &) override
        {
            Copied << Source + u">"_s + Copy;
            return true;
        }
    };
    auto ledger = std::make_shared<Ledger>();
    Services::Install<IOperationPostingsClone>(ledger);
    screen->Values = {Variant::FromDateTime(EncodeDate(2028, 1, 5))};
    screen->Answers = {false, true};
    const QString posted = CloneOperationAction(u"{D7}"_s);
    Services::Install<IOperationPostingsClone>(nullptr);
    EXPECT_EQ(value(u"SELECT zaksiegowana FROM opng WHERE GUID = '%1'"_s.arg(posted)), u"1"_s);
    EXPECT_EQ(ledger->Copied, QStringList{u"{D7}>"_s + posted});

    // A cancelled date dialog copies nothing.
    screen->Values.clear();
    const int before = count(u"SELECT COUNT(*) FROM opng"_s);
    EXPECT_TRUE(CloneOperationAction(u"{D7}"_s).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng"_s), before);
}

// The server's refusals, whatever the client sends: an earlier date, an
// operation of a group the caller is not in, no session, an open
// transaction, hostile and taken GUIDs, a second copy with the same "*"
// number. None writes a row.
TEST_F(OperationClone, ServerRefusesWithoutWritingAnything)
{
    struct Case {
        const char *name;
        QString call;
        QString message;
    };
    const QString taken = u"{D9}"_s;
    const Case cases[] = {
        {"earlier issue date", u"CALL opng_clone('{D7}', '', '2026-03-01', NULL, NULL, 0, 0)"_s,
         u"Data nie może być starsza niż bazowa."_s},
        {"earlier sale date", u"CALL opng_clone('{D7}', '', '2026-03-05', '2026-02-27', NULL, 0, 0)"_s,
         u"Data nie może być starsza niż bazowa."_s},
        {"no issue date", u"CALL opng_clone('{D7}', '', NULL, NULL, NULL, 0, 0)"_s,
         u"Nie podano daty wystawienia klonowanej operacji."_s},
        {"another group's operation", u"CALL opng_clone('{D9}', '', '2026-03-05', NULL, NULL, 0, 0)"_s,
         u"Nie masz dostępu do tej operacji"_s},
        {"injected source", u"CALL opng_clone('x'' OR ''1''=''1', '', '2026-03-05', NULL, NULL, 0, 0)"_s,
         u"Nie ma takiej operacji"_s},
        {"malformed new GUID", u"CALL opng_clone('{D7}', 'abc''); DROP TABLE opng; --', '2026-03-05', NULL, NULL, 0, 0)"_s,
         u"Nieprawidłowy identyfikator nowej operacji."_s},
        {"taken new GUID", u"CALL opng_clone('{D7}', '%1', '2026-03-05', NULL, NULL, 0, 0)"_s.arg(taken),
         u"Nieprawidłowy identyfikator"_s},
    };
    const int headers = count(u"SELECT COUNT(*) FROM opng"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(refused(*station, c.call).contains(c.message)) << refused(*station, c.call).toStdString();
    }
    // A well-formed GUID already in use.
    admin->ExecuteDirect(u"UPDATE opng SET GUID = '{00000000-0000-0000-0000-000000000009}' WHERE idn = 9"_s);
    EXPECT_TRUE(refused(*station, u"CALL opng_clone('{D7}', '{00000000-0000-0000-0000-000000000009}', '2026-03-05', "
                                   "NULL, NULL, 0, 0)"_s)
                    .contains(u"Operacja o tym identyfikatorze już istnieje."_s));
    // Inside the caller's transaction: the caller could roll a part back.
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_TRUE(refused(*station, u"CALL opng_clone('{D7}', '', '2026-03-05', NULL, NULL, 0, 0)"_s)
                    .contains(u"wewnątrz otwartej transakcji"_s));
    station->ExecuteDirect(u"ROLLBACK"_s);
    // Without a logged session of the program.
    auto stranger = roleConnection();
    EXPECT_TRUE(refused(*stranger, u"CALL opng_clone('{D7}', '', '2026-03-05', NULL, NULL, 0, 0)"_s)
                    .contains(u"Brak zalogowanej sesji programu"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng"_s), headers);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM log"_s), 0);

    // A second copy into the same year repeats the "*" number of a sale:
    // refused as a whole, the first copy stays alone.
    EXPECT_TRUE(refused(*station, u"CALL opng_clone('{D7}', '', '2026-03-05', NULL, NULL, 0, 0)"_s).isEmpty());
    EXPECT_TRUE(refused(*station, u"CALL opng_clone('{D7}', '', '2026-03-06', NULL, NULL, 0, 0)"_s)
                    .contains(u"Operacja o numerze \"*FV 7/2026\" już istnieje"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng WHERE nrdokfin = '*FV 7/2026'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo"_s), 4);
    auto open = station->ExecuteQuery(u"SELECT @@in_transaction"_s);
    EXPECT_EQ(VarToStr(open->Value(0, 0)), u"0"_s) << "a refusal leaves no transaction open";
}

// The kind's right and the closing dates are the numbering's: a user whose
// group may not issue sales, or a date in a closed period, copies nothing.
TEST_F(OperationClone, KindRightAndClosingDateRefuse)
{
    admin->ExecuteDirect(u"INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES ('{JAN}', 'opng|rodzaj|ST', 1)"_s
                             .arg(auth()));
    const QString noRight = refused(*station, u"CALL opng_clone('{D7}', '', '2026-03-05', NULL, NULL, 0, 0)"_s);
    admin->ExecuteDirect(u"DELETE FROM %1.uprawnienia WHERE osobaGUID = '{JAN}' AND miejsce = 'opng|rodzaj|ST'"_s.arg(auth()));
    EXPECT_TRUE(noRight.contains(u"Nie masz uprawnień do wystawiania dokumentów tego rodzaju."_s)) << noRight.toStdString();

    admin->ExecuteDirect(u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', "
                         "'Kontrola daty granicznej dok', 0, 1)"_s);
    admin->ExecuteDirect(u"INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueD) VALUES (UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', "
                         "'DataZabrOperSprzedaz', 0, '2026-03-31')"_s);
    const QString closed = refused(*station, u"CALL opng_clone('{D7}', '', '2026-03-05', NULL, NULL, 0, 0)"_s);
    EXPECT_TRUE(closed.contains(u"Dokument z zamkniętego okresu"_s)) << closed.toStdString();
    EXPECT_TRUE(refused(*station, u"CALL opng_clone('{D7}', '', '2026-04-01', NULL, NULL, 0, 0)"_s).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng WHERE nrdokfin LIKE '*%'"_s), 1);
}

// An attacker's temporary tables of the names the copy once used, and of
// the tables themselves, change nothing: the real source is copied into the
// real tables, and the temporary tables are left as they were.
TEST_F(OperationClone, TemporaryTablesOfAnyNameAreIgnored)
{
    for (const char *t : {"temp_opng", "temp_oppo", "opng", "oppo", "log"})
        station->ExecuteDirect(u"CREATE TEMPORARY TABLE `%1` (GUID VARCHAR(38), x INT)"_s.arg(QLatin1String(t)));
    station->ExecuteDirect(u"INSERT INTO temp_opng VALUES ('{EVIL}', 1)"_s);
    station->ExecuteDirect(u"INSERT INTO opng VALUES ('{D7}', 2)"_s);
    EXPECT_TRUE(refused(*station, u"CALL opng_clone('{D7}', '', '2026-03-05', NULL, NULL, 1, 0)"_s).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng WHERE nrdokfin = '*FV 7/2026' AND netto = -30"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo WHERE wartnet < 0"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM log WHERE miejsce = 2000"_s), 1);
    auto r = station->ExecuteQuery(u"SELECT (SELECT COUNT(*) FROM temp_opng), (SELECT COUNT(*) FROM opng), "
                                   "(SELECT COUNT(*) FROM oppo), (SELECT COUNT(*) FROM log)"_s);
    ASSERT_TRUE(r && r->RowCount() == 1);
    EXPECT_EQ(QString::fromUtf8(*r->Raw(0, 0)) + QString::fromUtf8(*r->Raw(0, 1)) + QString::fromUtf8(*r->Raw(0, 2))
                  + QString::fromUtf8(*r->Raw(0, 3)),
              u"1100"_s);
}

// A station killed in the middle of a copy (its header written, its
// positions waiting for a lock) leaves nothing behind.
TEST_F(OperationClone, KilledInTheMiddleLeavesNothing)
{
    auto victim = roleConnection();
    logOn(*victim, u"{JAN}"_s);
    EXPECT_TRUE(KillWhileItWaitsFor(u"oppo"_s, victim->ConnectionId(), [&] {
        refused(*victim, u"CALL opng_clone('{D7}', '', '2026-03-05', NULL, NULL, 0, 0)"_s);
    })) << "the copy never reached its positions";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM oppo"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM log"_s), 0);

    // The statement killed, the station's connection kept: the client's
    // clone answers false and leaves no transaction open.
    bool cloned = true;
    EXPECT_TRUE(KillWhileItWaitsFor(
        u"oppo"_s, station->ConnectionId(),
        [&] {
            QString guid;
            cloned = CloneOperation(u"{D7}"_s, guid, request(2026, 3, 5));
        },
        u"KILL QUERY"_s));
    EXPECT_FALSE(cloned);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng"_s), 2);
    auto open = station->ExecuteQuery(u"SELECT @@in_transaction"_s);
    EXPECT_EQ(VarToStr(open->Value(0, 0)), u"0"_s);
}

}   // namespace
