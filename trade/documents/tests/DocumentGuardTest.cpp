// The documents' guard as the server keeps it against the program's own
// account (a station sending any statement it likes): what a document of a
// closed period or a posted one holds, its positions, its deletion, the
// posted mark while ledger lines stand, and another open session's editing
// lock. The rights and settings that allow each change, and the owners'
// accounts, which the guard does not hold.

#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class DocumentGuard : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        exec("DELETE FROM zapisy");
        DropServerRights(*conn, Db().Name(), u"E"_s);
        DropServerRights(*conn, Db().Name(), u"F"_s);
        account = std::make_unique<TestSessionAccount>(*conn, conn->Params(), Db().Name(),
                                                       u"tguard_%1"_s.arg(::getpid()), u"Straz.Dok.1"_s);
        station = account->Connect("E", "ewa");
        // Sales, purchases and the rest closed on 2026-01-31, the control on.
        setting("Kontrola daty granicznej dok", u"ValueB"_s, u"1"_s);
        for (const char *key : {"DataZabrOperSprzedaz", "DataZabrOperZakupy", "DataZabrOper"})
            setting(key, u"ValueD"_s, u"'2026-01-31'"_s);
        document("{SALE-C}", 1, "2026-01-10");
        document("{BUY-C}", 5, "2026-01-10");
        document("{WZ-C}", 10, "2026-01-10");
        document("{SALE-O}", 1, "2026-03-10");
        document("{SALE-P}", 1, "2026-03-10", 1);
    }
    void TearDown() override
    {
        station.reset();
        account.reset();
        DocumentController::TearDown();
    }
    void setting(const char *key, const QString &column, const QString &value)
    {
        exec(u"REPLACE INTO IReg (GUID, IdPath, IdKey, Rok, %1) VALUES (UUID(), 'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', "
             u"'%2', 0, %3)"_s.arg(column, QString::fromLatin1(key), value));
    }
    void document(const char *guid, int kind, const char *date, int posted = 0)
    {
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, nrdokfin = '%1', datawystaw = '%3', datasprzed = '%3', "
             u"datawplywu = '%3', netto = 100, vat = 23, brutto = 123, zaksiegowana = %4"_s.arg(
                 QString::fromLatin1(guid)).arg(kind).arg(QString::fromLatin1(date)).arg(posted));
        exec(u"INSERT INTO oppo SET GUID = '%1-1', GUIDNg = '%1', IdnTowr = '{T1}', ilosc = 1, cenanet = 100"_s.arg(
            QString::fromLatin1(guid)));
    }
    // The server's refusal of the statement on the connection, empty when done.
    static QString refusal(TSQLConnection &c, const QString &sql)
    {
        try {
            c.ExecuteDirect(sql);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
    std::unique_ptr<TestSessionAccount> account;
    std::unique_ptr<TSQLConnection> station;
};

// The closing dates' refusal begins as the numbering's does.
const char *const SalesClosed = "Dokument z zamkniętego okresu (data graniczna 2026-01-31): zmian nie zapisano.";
const char *const PurchaseClosed = SalesClosed;
const char *const OtherClosed = SalesClosed;
const char *const Posted = "Dokument ten został już zadekretowany i nie może być modyfikowany.";

}   // namespace

// What a closed period's or a posted document holds stays as it is against
// the station's direct statements; its marks, later documents' quantities
// and an open document stay free; the owners' account is not held.
TEST_F(DocumentGuard, AStationsDirectWritesCannotChangeAClosedOrPostedDocument)
{
    struct Case {
        const char *name, *sql, *refused;
    } cases[] = {
        {"a closed sale's total", "UPDATE opng SET netto = 5 WHERE GUID = '{SALE-C}'", SalesClosed},
        {"a closed sale moved out of the period", "UPDATE opng SET datawystaw = '2026-03-01', datasprzed = '2026-03-01' "
                                                  "WHERE GUID = '{SALE-C}'", SalesClosed},
        {"an open sale moved into the period", "UPDATE opng SET datasprzed = '2026-01-05' WHERE GUID = '{SALE-O}'",
         SalesClosed},
        {"a closed purchase's counterparty", "UPDATE opng SET kontrGUID = '{K9}' WHERE GUID = '{BUY-C}'", PurchaseClosed},
        {"a closed WZ's warehouse", "UPDATE opng SET zmagazynu = 7 WHERE GUID = '{WZ-C}'", OtherClosed},
        {"a closed sale to the bin", "UPDATE opng SET deleted = 1 WHERE GUID = '{SALE-C}'", SalesClosed},
        {"a closed sale deleted", "DELETE FROM opng WHERE GUID = '{SALE-C}'", SalesClosed},
        {"a closed sale's VAT table", "UPDATE opng SET tabwartnetto3 = 1 WHERE GUID = '{SALE-C}'", SalesClosed},
        // A change of numbers alone is judged once, on the document as it
        // stands; with its kind or a date changed too, also as it would be.
        {"a closed sale's number", "UPDATE opng SET nrdokfin = 'FV 9' WHERE GUID = '{SALE-C}'", SalesClosed},
        {"a posted document's number", "UPDATE opng SET nrdokmag = 'WZ 9' WHERE GUID = '{SALE-P}'", Posted},
        {"an open sale's number with its issue date moved into the period",
         "UPDATE opng SET nrdokfin = 'FV 8', datawystaw = '2026-01-05' WHERE GUID = '{SALE-O}'", SalesClosed},
        {"a sale open by its sale dates turned into a purchase closed by its receipt date",
         "UPDATE opng SET nrdokfin = 'FZ 8', rodzaj = 5 WHERE GUID = '{SALE-R}'", PurchaseClosed},
        {"a position added to a closed sale", "INSERT INTO oppo SET GUID = '{X}', GUIDNg = '{SALE-C}', ilosc = 1",
         SalesClosed},
        // A position names its document by the header's key and its GUID:
        // either names it, and a batch with one refused row adds none.
        {"a position added by the closed sale's key alone",
         "INSERT INTO oppo SET GUID = '{X2}', idnoper = (SELECT idn FROM opng WHERE GUID = '{SALE-C}'), ilosc = 1",
         SalesClosed},
        {"a position with an open sale's key and a closed sale's GUID",
         "INSERT INTO oppo SET GUID = '{X3}', GUIDNg = '{SALE-C}', "
         "idnoper = (SELECT idn FROM opng WHERE GUID = '{SALE-O}'), ilosc = 1",
         SalesClosed},
        {"a batch with one position of a closed sale",
         "INSERT INTO oppo (GUID, GUIDNg, ilosc) VALUES ('{X4}', '{SALE-O}', 1), ('{X5}', '{SALE-C}', 1)", SalesClosed},
        {"an open sale's position moved by its key into a closed sale",
         "UPDATE oppo SET idnoper = (SELECT idn FROM opng WHERE GUID = '{SALE-C}') WHERE GUIDNg = '{SALE-O}'",
         SalesClosed},
        {"a closed sale's quantity", "UPDATE oppo SET ilosc = 9 WHERE GUIDNg = '{SALE-C}'", SalesClosed},
        {"a closed sale's position deleted", "DELETE FROM oppo WHERE GUIDNg = '{SALE-C}'", SalesClosed},
        {"a position moved into a closed sale", "UPDATE oppo SET GUIDNg = '{SALE-C}' WHERE GUIDNg = '{SALE-O}'",
         SalesClosed},
        {"a posted document's total", "UPDATE opng SET brutto = 1 WHERE GUID = '{SALE-P}'", Posted},
        {"a posted document's price", "UPDATE oppo SET cenanet = 1 WHERE GUIDNg = '{SALE-P}'", Posted},
        {"a posted document deleted", "DELETE FROM opng WHERE GUID = '{SALE-P}'", Posted},
        // Marks change only by their routines; a posted document's remarks
        // are what it says.
        {"a closed sale's status", "UPDATE opng SET status = 3, statusEmail = 1 WHERE GUID = '{SALE-C}'",
         "Status dokumentu zmienia się tylko poleceniem zmiany statusu"},
        {"a posted document's remarks", "UPDATE opng SET opis = 'x' WHERE GUID = '{SALE-P}'", Posted},
        // Free: what later documents and the settlements write, an open document.
        {"a closed sale's realised quantity", "UPDATE oppo SET zrealizowano = 1 WHERE GUIDNg = '{SALE-C}'", ""},
        {"a closed sale's settled amount", "UPDATE opng SET CRozliczone = 1 WHERE GUID = '{SALE-C}'", ""},
        {"an open sale's total", "UPDATE opng SET netto = 5 WHERE GUID = '{SALE-O}'", ""},
        {"an open sale's position", "UPDATE oppo SET ilosc = 2 WHERE GUIDNg = '{SALE-O}'", ""},
        {"a closed sale's positions given its key",
         "UPDATE oppo SET idnoper = (SELECT idn FROM opng WHERE GUID = '{SALE-C}') WHERE GUIDNg = '{SALE-C}'", ""},
        {"a closed sale's quantity by its key", "UPDATE oppo SET ilosc = 9 WHERE GUIDNg = '{SALE-C}'", SalesClosed},
    };
    exec("INSERT INTO opng SET GUID = '{SALE-R}', rodzaj = 1, nrdokfin = 'FV 7', datawystaw = '2026-03-10', "
         "datasprzed = '2026-03-10', datawplywu = '2026-01-10'");
    const QString before = probe(u"SELECT GROUP_CONCAT(CONCAT_WS('|', GUID, rodzaj, nrdokfin, nrdokmag, netto, brutto, "
                                 u"datawystaw, datasprzed, kontrGUID, zmagazynu, deleted, tabwartnetto3) ORDER BY GUID) "
                                 u"FROM opng "
                                 u"WHERE GUID <> '{SALE-O}'"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = refusal(*station, QString::fromUtf8(c.sql));
        if (*c.refused)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refused))) << shown.toStdString();
        else
            EXPECT_EQ(shown, QString());
    }
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT_WS('|', GUID, rodzaj, nrdokfin, nrdokmag, netto, brutto, datawystaw, "
                    u"datasprzed, kontrGUID, zmagazynu, deleted, tabwartnetto3) ORDER BY GUID) FROM opng "
                    u"WHERE GUID <> '{SALE-O}'"_s),
              before);
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(GUIDNg, ':', ilosc + 0, ':', cenanet + 0) ORDER BY GUIDNg) FROM oppo "
                    u"WHERE GUIDNg <> '{SALE-O}'"_s),
              u"{BUY-C}:1.0000:100.0000,{SALE-C}:1.0000:100.0000,{SALE-P}:1.0000:100.0000,{WZ-C}:1.0000:100.0000"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo WHERE GUID IN ('{X2}', '{X3}', '{X4}', '{X5}') "
                    u"OR (GUIDNg = '{SALE-O}' AND idnoper <> 0)"_s),
              u"0"_s);
    // The owners' account is not held.
    exec("UPDATE opng SET netto = 5 WHERE GUID IN ('{SALE-C}', '{SALE-P}')");
    exec("UPDATE oppo SET ilosc = 3 WHERE GUIDNg = '{SALE-C}'");
    EXPECT_EQ(probe(u"SELECT SUM(netto) FROM opng WHERE GUID IN ('{SALE-C}', '{SALE-P}')"_s), u"10"_s);
}

// The rights and settings that open a document again: the closing dates'
// right, the posted documents' setting with its right, the control off. A
// new document's placeholder is not a document yet, and a session's own
// temporary tables of the guard's names change nothing.
TEST_F(DocumentGuard, TheRightsAndSettingsThatAllowAChangeAreTheServers)
{
    // A temporary table cannot stand in for the settings the guard reads.
    refusal(*station, u"CREATE TEMPORARY TABLE IReg LIKE %1.IReg"_s.arg(account->Auth()));
    refusal(*station, u"CREATE TEMPORARY TABLE opng (GUID VARCHAR(38), zaksiegowana INT)"_s);
    EXPECT_TRUE(refusal(*station, u"UPDATE oppo SET ilosc = 9 WHERE GUIDNg = '{SALE-C}'"_s).contains(SalesClosed));
    refusal(*station, u"DROP TEMPORARY TABLE IF EXISTS opng"_s);
    refusal(*station, u"DROP TEMPORARY TABLE IF EXISTS IReg"_s);

    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|EditPoCzasie"_s, 1);
    EXPECT_EQ(refusal(*station, u"UPDATE opng SET netto = 7 WHERE GUID = '{SALE-C}'"_s), QString());
    EXPECT_EQ(refusal(*station, u"UPDATE oppo SET ilosc = 7 WHERE GUIDNg = '{BUY-C}'"_s), QString());
    // The right of another person does not count.
    auto other = account->Connect("F", "fryderyk");
    EXPECT_TRUE(refusal(*other, u"UPDATE opng SET netto = 8 WHERE GUID = '{SALE-C}'"_s).contains(SalesClosed));

    // A posted document: the setting alone or the right alone is not enough.
    EXPECT_TRUE(refusal(*station, u"UPDATE opng SET brutto = 1 WHERE GUID = '{SALE-P}'"_s).contains(Posted));
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"Mozliwosc_edycji_po_zadekr"_s, 1);
    EXPECT_TRUE(refusal(*station, u"UPDATE opng SET brutto = 1 WHERE GUID = '{SALE-P}'"_s).contains(Posted));
    setting("MozliwoscEdycjiDokZadekretowanego", u"ValueB"_s, u"1"_s);
    EXPECT_EQ(refusal(*station, u"UPDATE opng SET brutto = 1 WHERE GUID = '{SALE-P}'"_s), QString());

    // The control off: the closing dates hold nothing.
    setting("Kontrola daty granicznej dok", u"ValueB"_s, u"0"_s);
    EXPECT_EQ(refusal(*other, u"UPDATE opng SET netto = 8 WHERE GUID = '{BUY-C}'"_s), QString());
    setting("Kontrola daty granicznej dok", u"ValueB"_s, u"1"_s);

    // A placeholder dated in the closed period takes positions; becoming a
    // document there is refused without the right.
    exec("INSERT INTO opng SET GUID = '{NEW}', rodzaj = 1, nrdokfin = 'LOCKED', nrdokmag = 'LOCKED', deleted = 1, "
         "datawystaw = '2026-01-20', datasprzed = '2026-01-20', datawplywu = '2026-01-20'");
    EXPECT_EQ(refusal(*other, u"INSERT INTO oppo SET GUID = '{NEW-1}', GUIDNg = '{NEW}', ilosc = 1"_s), QString());
    EXPECT_TRUE(refusal(*other, u"UPDATE opng SET deleted = 0, nrdokfin = 'FV 1', netto = 1 WHERE GUID = '{NEW}'"_s)
                    .contains(SalesClosed));
    EXPECT_EQ(refusal(*other, u"DELETE FROM oppo WHERE GUIDNg = '{NEW}'"_s), QString());
    EXPECT_EQ(refusal(*other, u"DELETE FROM opng WHERE GUID = '{NEW}'"_s), QString());
}

// The posted mark is the bookkeeping's: a station's statement changes it
// neither way, and the bookkeeping's recount (by its right) makes it what
// the document's ledger lines say.
TEST_F(DocumentGuard, ThePostedMarkFollowsTheLedgerLinesByTheBookkeepingsRoad)
{
    const auto recount = [&] {
        auto r = station->ExecuteQuery(u"CALL opng_status_zmien('DEKRETACJA', '{SALE-P}', 1, '', '')"_s);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    exec("INSERT INTO zapisy SET GUID = UUID(), idnoper = '{SALE-P}'");
    const QString road = u"Znacznik zadekretowania ustawia i zdejmuje tylko dekretacja dokumentu"_s;
    EXPECT_TRUE(refusal(*station, u"UPDATE opng SET zaksiegowana = 0 WHERE GUID = '{SALE-P}'"_s).contains(road));
    EXPECT_EQ(recount(), u"3"_s) << "no right";
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"zapisyfk|poziom"_s, 2);
    EXPECT_EQ(recount(), u"2"_s) << "the lines stand: posted it stays";
    exec("DELETE FROM zapisy");
    EXPECT_TRUE(refusal(*station, u"UPDATE opng SET zaksiegowana = 1 WHERE GUID = '{SALE-O}'"_s).contains(road));
    EXPECT_EQ(recount(), u"1"_s);
    EXPECT_EQ(probe(u"SELECT zaksiegowana FROM opng WHERE GUID = '{SALE-P}'"_s), u"0"_s);
}

// An editing lock is cleared and taken over only by its own session while
// that session is open; "Odblokuj dokument" clears it by the right; a lock
// of a session that has ended may be taken.
TEST_F(DocumentGuard, AnotherOpenSessionsEditingLockStays)
{
    const QString lock = u"UPDATE opng SET LockFlag = NOW() WHERE GUID = '{SALE-O}' AND (LockFlag IS NULL OR LockFlag = 0)"_s;
    const QString unlock = u"UPDATE opng SET LockFlag = 0 WHERE GUID = '{SALE-O}'"_s;
    const QString held = u"Dokument jest zablokowany przez innego użytkownika"_s;
    auto other = account->Connect("F", "fryderyk");
    EXPECT_EQ(refusal(*station, lock), QString());
    EXPECT_TRUE(refusal(*other, unlock).contains(held));
    EXPECT_TRUE(refusal(*other, u"UPDATE opng SET LockFlag = NULL WHERE GUID = '{SALE-O}'"_s).contains(held));
    EXPECT_TRUE(refusal(*other, u"UPDATE opng SET LockFlag = NOW() + INTERVAL 1 DAY WHERE GUID = '{SALE-O}'"_s)
                    .contains(held));
    // Its own session clears it and locks again.
    EXPECT_EQ(refusal(*station, unlock), QString());
    EXPECT_EQ(refusal(*other, lock), QString());
    EXPECT_TRUE(refusal(*station, unlock).contains(held));

    // "Odblokuj dokument": by level 5 of the kind's key, logged.
    auto call = [&]() {
        auto r = station->ExecuteQuery(u"CALL opng_odblokuj('{SALE-O}')"_s);
        return r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    };
    EXPECT_NE(call(), u"OK"_s);
    GrantServerRight(*conn, Db().Name(), u"E"_s, u"opng|rodzaj|ST"_s, 5);
    exec("UPDATE opng SET ugrpGUID = 'E' WHERE GUID = '{SALE-O}'");   // a document of his group
    EXPECT_EQ(call(), u"OK"_s);
    EXPECT_EQ(probe(u"SELECT IFNULL(YEAR(LockFlag), 0) FROM opng WHERE GUID = '{SALE-O}'"_s), u"0"_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM %1._opng_locks"_s.arg(account->Auth())), u"0"_s);

    // A lock of a session that has ended is taken by another.
    EXPECT_EQ(refusal(*other, lock), QString());
    exec(u"UPDATE %1._db_logons SET closed_at = NOW() WHERE connection_id = %2"_s.arg(account->Auth())
             .arg(other->ConnectionId()));
    EXPECT_EQ(refusal(*station, unlock), QString());
    EXPECT_EQ(refusal(*station, lock), QString());
}

// Two stations saving at once under their sessions' REPEATABLE READ, each
// writing its own rows by their keys: what the guard reads for one
// station's save (the header of the positions it adds, changes and
// deletes, the note of the lock it clears) holds no gap where the other
// station's new header, its positions and its lock go, though their keys
// sort right beside the first station's.
TEST_F(DocumentGuard, AStationsSaveHoldsNoGapAnotherStationsSaveNeeds)
{
    auto other = account->Connect("F", "fryderyk");
    const QString lock = u"UPDATE opng SET LockFlag = NOW() WHERE idn = %1"_s;
    const QString header = probe(u"SELECT idn FROM opng WHERE GUID = '{SALE-O}'"_s);
    // Its lock taken and given back before the save, which writes the
    // copy's empty lock over the cleared one.
    EXPECT_EQ(refusal(*station, lock.arg(header)), QString());
    EXPECT_EQ(refusal(*station, u"UPDATE opng SET LockFlag = 0 WHERE idn = %1"_s.arg(header)), QString());
    EXPECT_EQ(refusal(*other, u"SET SESSION innodb_lock_wait_timeout = 1"_s), QString());
    const QString save[] = {
        u"START TRANSACTION"_s,
        u"UPDATE opng SET netto = 7, LockFlag = NULL WHERE idn = %1"_s.arg(header),
        u"INSERT INTO oppo SET GUID = '{SALE-O}-2', GUIDNg = '{SALE-O}', idnoper = %1, ilosc = 1"_s.arg(header),
        u"UPDATE oppo SET ilosc = 2 WHERE idn = LAST_INSERT_ID()"_s,
        u"DELETE FROM oppo WHERE idn = LAST_INSERT_ID()"_s,
    };
    for (const QString &sql : save)
        ASSERT_EQ(refusal(*station, sql), QString()) << sql.toStdString();
    // Beside '{SALE-O}' in the headers' GUID index and the locks' key.
    for (const char *guid : {"{SALE-N}", "{SALE-OA}"}) {
        SCOPED_TRACE(guid);
        const QString g = QString::fromLatin1(guid);
        EXPECT_EQ(refusal(*other, u"INSERT INTO opng SET GUID = '%1', rodzaj = 1, datawystaw = '2026-03-10', "
                                  u"datasprzed = '2026-03-10', datawplywu = '2026-03-10'"_s.arg(g)),
                  QString());
        EXPECT_EQ(refusal(*other, u"INSERT INTO oppo SET GUID = '%1-1', GUIDNg = '%1', idnoper = LAST_INSERT_ID(), "
                                  u"ilosc = 1"_s.arg(g)),
                  QString());
        EXPECT_EQ(refusal(*other, u"UPDATE oppo SET ilosc = 3 WHERE idn = LAST_INSERT_ID()"_s), QString());
        EXPECT_EQ(refusal(*other, u"UPDATE opng SET LockFlag = NOW() WHERE idn = (SELECT idn FROM "
                                  u"(SELECT idn FROM opng WHERE GUID = '%1') k)"_s.arg(g)),
                  QString());
    }
    EXPECT_EQ(refusal(*station, u"COMMIT"_s), QString());
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM oppo WHERE GUIDNg IN ('{SALE-O}', '{SALE-N}', '{SALE-OA}')"_s), u"3"_s);
}
