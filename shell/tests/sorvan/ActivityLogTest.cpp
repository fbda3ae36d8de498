// The activity log against the server: entries written at once in one
// statement, the field changes derived on the server from the change packet,
// a failing write kept for later, and what a workstation holding the
// program's account can and cannot do to the log.

#include "tests/logon/LogonSuite.h"

#include "logon/JConnectionObj.h"
#include "sorvan/C_SorqLog.h"
#include "sorvan/SorvanLog.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "db/ClientDataSet.h"
#include "support/FakeServices.h"

#include <QScopeGuard>

namespace {

// The tests act as the account ewa through a TSorvanLog bound to her own connection, and mostly
// check the outcome from outside with administrator connections. The trace callback collects in
// sent what her connection sends, so a test can assert both the statements and what the server
// stored. Accounts are made once for the suite, while connection, log and trace list are renewed
// for each test. LastIdn and Changes work as a pair: the first finds the entry just written, the
// second reads its field changes, so LastIdn has to be called before anything else writes to the
// log.
class ActivityLog : public LogonSuite {
public:
    static void SetUpTestSuite()
    {
        // This static method hides the one of the base class and GoogleTest calls only the hiding
        // one, so the base has to be called by hand before accounts are added.
        LogonSuite::SetUpTestSuite();
        // She reads the whole activity log, not only her own entries.
        const QString person = AddAccount(QStringLiteral("ewa"), QStringLiteral("Hasło.1"));
        // AddAccount returns the person's GUID, which ties the right to her. Tests that read
        // entries of jan or of older users through her connection depend on this row.
        AdminConnection()->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) "
                                                        "VALUES ('%2', 'Dziennik zdarzeń', 1)")
                                             .arg(Auth(), person));
        // Jan gets no such row, so the two accounts differ in what they may read.
        AddAccount(QStringLiteral("jan"), QStringLiteral("Hasło.2"));
    }

protected:
    void SetUp() override
    {
        services.Support->Title = QStringLiteral("Tarnik");
        conn = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Hasło.1"));
        // The log gets a plain pointer while conn keeps the ownership. A test that replaces conn
        // has to call SetConnection again.
        log.SetConnection(conn.get());
        log.StationText = [] { return QStringLiteral("STACJA 10.0.0.5 aa-bb-cc-dd-ee-ff"); };
        log.UserLogin = [] { return QStringLiteral("ewa"); };
        // Set only after the logon, so sent starts with the test's own statements. The callback
        // belongs to this connection object: one that replaces it records nothing here.
        conn->TraceCallback = [this](const QString &sql) { sent << sql; };
        // Only the change rows are emptied. Entries in log stay from test to test, so a test finds
        // its own by the highest number or by a distinctive text.
        AdminConnection()->ExecuteDirect(QStringLiteral("DELETE FROM logpo"));
    }

    std::unique_ptr<TSQLConnection> LoggedOn(const QString &login, const QString &password)
    {
        return ProgramLoggedOn(login, password);
    }

    // A tax office as a register holds it, its changes merged.
    void MakeOffice(TClientDataSet &ds)
    {
        // The order of these fields matters: the expected change rows are listed in it, GUID first
        // and miasto last.
        ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 100);
        ds.FieldDefs().Add(QStringLiteral("kod"), ftString, 10);
        ds.FieldDefs().Add(QStringLiteral("miasto"), ftString, 50);
        ds.CreateDataSet();
        // The name carries quotes, an ampersand and Polish letters, so each test that logs it also
        // checks that such text survives the trip through the XML packet.
        ds.AppendRecord({QStringLiteral("{US-1}"), QStringLiteral("Urząd Skarbowy \"Śródmieście\" & Co"),
                         QStringLiteral("1471"), QStringLiteral("Gdańsk")});
        // Without the merge the appended record would itself be a pending insert: an untouched set
        // would have something to log, and an edit would have no old values to show.
        ds.MergeChangeLog();
        ds.First();
    }

    static QString Refusal(TSQLConnection &c, const QString &sql)
    {
        // Gives the server's message, or an empty string when the statement was accepted. Callers
        // therefore test for emptiness to tell refusal from success.
        try {
            c.ExecuteDirect(sql);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }

    // Reads as administrator, so the answer does not depend on what the tested account may see. It
    // is the newest entry of any connection, not necessarily of this one.
    QString LastIdn() { return Value(*AdminConnection(), QStringLiteral("SELECT MAX(idn) FROM log")); }
    // "field|old|new" of the entry's change rows as the browser reads them.
    QStringList Changes(TSQLConnection &c, const QString &idn)
    {
        // Columns 2, 4 and 5 of the result are taken by position as field, old and new value, so
        // the column order of the procedure is part of what the tests rely on.
        auto rows = c.ExecuteQuery(QStringLiteral("CALL _logpo_tools('select', '%1', '', ''); ").arg(idn));
        QStringList out;
        for (int r = 0; r < rows->RowCount(); ++r)
            out << QStringLiteral("%1|%2|%3").arg(VarToStr(rows->Value(r, 2)), VarToStr(rows->Value(r, 4)),
                                                  VarToStr(rows->Value(r, 5)));
        return out;
    }

    // Members are destroyed in reverse order: the log goes before the connection it points to, and
    // the fake services outlast both.
    FakeServicesScope services;
    std::unique_ptr<TSQLConnection> conn;
    TSorvanLog log;
    QStringList sent;
};

}   // namespace

TEST_F(ActivityLog, AnEditWritesOneEntryInOneStatementWithTheChangedFieldsOnly)
{
    TClientDataSet ds;
    MakeOffice(ds);
    ds.Edit();
    ds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("pośrednia"));
    ds.Post();
    // A second edit of the same field before anything is logged. The entry has to join the
    // original value to the last one, so "pośrednia" must not show up in the change rows.
    ds.Edit();
    // Angle brackets and a line break have a meaning of their own in XML. They must come back from
    // the server exactly as typed.
    ds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Urząd <nowy>\r\nlinia"));
    // Emptying a field counts as a change too: 1471 becomes nothing, which Changes renders as
    // "kod|1471|".
    ds.FieldByName(QStringLiteral("kod"))->SetAsString(QString());
    // Left in edit: the log posts it.
    log.LogDelta(5017, slaChanges, QStringLiteral("{US-1}"), &ds, QStringLiteral("US"));

    // An assertion and not an expectation, because the next line reads sent[0].
    ASSERT_EQ(sent.size(), 1) << sent.join(u'\n').toStdString();
    EXPECT_TRUE(sent[0].startsWith(QStringLiteral("CALL log_XML_convert('XML2logpo.insert'")));
    // A failed write is queued and not thrown, so only a count of zero shows that the entry
    // reached the server.
    EXPECT_EQ(log.PendingCount(), 0);
    const QString idn = LastIdn();
    // GUID and miasto were not touched and give no row.
    EXPECT_EQ(Changes(*conn, idn),
              (QStringList{QStringLiteral("nazwa|Urząd Skarbowy \"Śródmieście\" & Co|Urząd <nowy>\r\nlinia"),
                           QStringLiteral("kod|1471|")}));
    // The comparison with sessionid is done by the server and comes back as 1 when the entry
    // carries the number of ewa's connection.
    const auto row = Row(*AdminConnection(),
                         QStringLiteral("SELECT useridn, miejsce, czynnosc, GUIDlink, table_link, ip, sessionid = %1 AS "
                                        "own FROM log WHERE idn = %2")
                             .arg(conn->ConnectionId())
                             .arg(idn));
    EXPECT_EQ(row.value(QStringLiteral("useridn")), QStringLiteral("ewa"));
    EXPECT_EQ(row.value(QStringLiteral("miejsce")), QStringLiteral("5017"));
    // The number under which slaChanges is stored. The browser test below expects change details
    // for this same value.
    EXPECT_EQ(row.value(QStringLiteral("czynnosc")), QStringLiteral("5"));
    EXPECT_EQ(row.value(QStringLiteral("GUIDlink")), QStringLiteral("{US-1}"));
    EXPECT_EQ(row.value(QStringLiteral("table_link")), QStringLiteral("US"));
    EXPECT_EQ(row.value(QStringLiteral("ip")), QStringLiteral("STACJA 10.0.0.5 aa-bb-cc-dd-ee-ff"));
    EXPECT_EQ(row.value(QStringLiteral("own")), QStringLiteral("1"));
}

TEST_F(ActivityLog, InsertedAndDeletedRecordsGiveTheirValuesOnOneSide)
{
    TClientDataSet ds;
    MakeOffice(ds);
    // The record is gone from the set, but its deletion stays pending. The values have to come
    // from the change packet, and the key is passed to LogDelta separately.
    ds.Delete();
    log.LogDelta(5017, slaChanges, QStringLiteral("{US-1}"), &ds, QStringLiteral("US"));
    // A deletion lists the fields of the record with the old side filled and the new side empty.
    EXPECT_EQ(Changes(*conn, LastIdn()),
              (QStringList{QStringLiteral("GUID|{US-1}|"), QStringLiteral("nazwa|Urząd Skarbowy \"Śródmieście\" & Co|"),
                           QStringLiteral("kod|1471|"), QStringLiteral("miasto|Gdańsk|")}));
    // Drops the pending deletion. Otherwise the next packet would carry it along with the
    // insertion.
    ds.CancelUpdates();
    // The null kod has nothing on either side, so three rows are expected below and not four.
    ds.AppendRecord({QStringLiteral("{US-2}"), QStringLiteral("Nowy"), Variant::Null(), QStringLiteral("Sopot")});
    log.LogDelta(5017, slaChanges, QStringLiteral("{US-2}"), &ds, QStringLiteral("US"));
    EXPECT_EQ(Changes(*conn, LastIdn()),
              (QStringList{QStringLiteral("GUID||{US-2}"), QStringLiteral("nazwa||Nowy"), QStringLiteral("miasto||Sopot")}));
}

TEST_F(ActivityLog, WhatIsNotARecordsChangeWritesNoChangeRows)
{
    const QString before = LastIdn();
    TClientDataSet ds;
    MakeOffice(ds);
    // MakeOffice merged its changes, so the packet is empty and LogDelta returns without sending a
    // statement.
    log.LogDelta(5017, slaChanges, QStringLiteral("{US-1}"), &ds, QStringLiteral("US"));
    EXPECT_TRUE(sent.isEmpty()) << "no pending changes, no entry";
    EXPECT_EQ(LastIdn(), before);

    // Conversion needs both the record's key and its table. Each pair leaves out one of them, and
    // either gap has to lead to a plain INSERT.
    for (const auto &[key, table] : {std::pair{QString(), QStringLiteral("US")},
                                     std::pair{QStringLiteral("{US-1}"), QString()}}) {
        // Cleared in each round, so that sent[0] is the statement of this pair.
        sent.clear();
        log.LogText(5017, slaCreated, key, QStringLiteral("Kreuję"), table);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_TRUE(sent[0].startsWith(QStringLiteral("INSERT INTO log"))) << sent[0].toStdString();
        EXPECT_FALSE(sent[0].contains(QStringLiteral("log_XML_convert")));
    }
    // A text entry of a record is no packet: no change rows.
    log.LogText(5017, slaEdited, QStringLiteral("{US-1}"), QStringLiteral("Edytuję"), QStringLiteral("US"));
    EXPECT_TRUE(Changes(*conn, LastIdn()).isEmpty());
    // A packet the server cannot read still leaves its entry, written once.
    log.LogText(5017, slaChanges, QStringLiteral("{US-1}"),
                QStringLiteral("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\"/></FIELDS><PARAMS CHANGE_LOG=\"1 0\"/>"
                               "</METADATA><ROWDATA><ROW RowState=\"4\" a=\"1\"/></ROWDATA></DATAPACKET>"),
                QStringLiteral("US"));
    // If the server had answered the unreadable packet with an error, the entry would be waiting
    // here to be written again. Zero means the entry was accepted and only the conversion failed.
    EXPECT_EQ(log.PendingCount(), 0);
    EXPECT_TRUE(Changes(*conn, LastIdn()).isEmpty());
    // The failed conversion is told in the entry itself, in Info_View, so a reader can tell it
    // from an entry that had no changes.
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT Info_View FROM log WHERE idn = %1").arg(LastIdn())),
              QStringLiteral("Nie udało się odczytać pakietu zmian."));
}

TEST_F(ActivityLog, AFailedWriteNeverBreaksTheCallerAndIsWrittenLater)
{
    // The log still points to this object, so both writes below fail on a closed connection and
    // have to be kept in memory.
    conn->Close();
    EXPECT_NO_THROW(log.LogText(0, slaLogOn, QString(), QStringLiteral("pierwszy"), QString()));
    EXPECT_NO_THROW(log.LogText(0, slaAdminMode, QString(), QStringLiteral("drugi"), QString()));
    EXPECT_EQ(log.PendingCount(), 2);
    // The old connection object is destroyed by this assignment, so the log must be given the new
    // one before anything is flushed.
    conn = LoggedOn(QStringLiteral("ewa"), QStringLiteral("Hasło.1"));
    log.SetConnection(conn.get());
    // Returns how many entries were written. The full two also shows that SetConnection alone does
    // not write the waiting ones.
    EXPECT_EQ(log.FlushPending(), 2);
    EXPECT_EQ(log.PendingCount(), 0);
    // Newest first, so "drugi" in row 0 proves that the queue was written in the order of the
    // calls.
    auto rows = AdminConnection()->ExecuteQuery(QStringLiteral("SELECT info FROM log ORDER BY idn DESC LIMIT 2"));
    ASSERT_EQ(rows->RowCount(), 2);
    EXPECT_EQ(rows->Value(0, 0).ToString(), QStringLiteral("drugi"));
    EXPECT_EQ(rows->Value(1, 0).ToString(), QStringLiteral("pierwszy"));
}

// --- A workstation holding the program's account ---------------------------

TEST_F(ActivityLog, EntriesCanBeAddedAndReadButNeverChanged)
{
    // The statements below aim at an entry of ewa's own, written on this very connection, so their
    // refusal cannot be put down to the entry being someone else's.
    log.LogText(0, slaLogOn, QString(), QStringLiteral("Rejestracja"), QString());
    const QString idn = LastIdn();
    for (const QString &sql : {
             // The list covers direct changes to entries and change rows, an entry with a number
             // chosen by the client, other tables, and procedure arguments that are not plain
             // numbers. The chosen number lies past the newest one, for example 1012 when the last
             // is 12, so a duplicate key cannot be the cause of the refusal.
             QStringLiteral("UPDATE log SET info = 'nic' WHERE idn = %1").arg(idn),
             QStringLiteral("DELETE FROM log WHERE idn = %1").arg(idn),
             QStringLiteral("UPDATE log_entries SET info = 'nic' WHERE idn = %1").arg(idn),
             QStringLiteral("INSERT INTO logpo (idnng, fld_name, old, new) VALUES (%1, 'kwota', '1', '2')").arg(idn),
             QStringLiteral("DELETE FROM logpo"),
             QStringLiteral("INSERT INTO log (idn, info) VALUES (%1, 'podmiana')").arg(idn.toInt() + 1000),
             QStringLiteral("UPDATE log_miejsca SET nazwa = 'x'"),
             QStringLiteral("UPDATE wersja SET nr = 99"),
             QStringLiteral("CALL _logpo_tools('select', '1 OR 1=1', '', '')"),
             QStringLiteral("CALL log_XML_convert('XML2logpo.idn', '1; DELETE FROM log', '', '', '', '', '', '')"),
             QStringLiteral("CALL log_XML_convert('XML2logpo.delete', '1', '', '', '', '', '', '')"),
             QStringLiteral("CALL erp_vat_tools('Delete.erp_vat.all', '', '', '', '', '')"),
         }) {
        // All statements share one expectation, so the trace is what names the one that was
        // accepted.
        SCOPED_TRACE(sql.toStdString());
        EXPECT_FALSE(Refusal(*conn, sql).isEmpty());
    }
}

TEST_F(ActivityLog, WhoWroteAnEntryAndWhenIsTheServersWord)
{
    const QString jan = Value(*AdminConnection(), QStringLiteral("SELECT osobaGUID FROM %1._user_accounts WHERE "
                                                                 "login = 'jan'")
                                                      .arg(Auth()));
    // The statement itself is accepted, as a refusal would throw here. The server replaces the
    // claimed user with the one logged on.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO log (useridn, osobaguid, info) VALUES ('jan', '%1', 'nie ja')")
                            .arg(jan));
    // The entry is found by its text, since its user columns are what is being tested. The
    // comparisons are made on the server and come back as 1 or 0, which for the time also avoids
    // comparing it with the workstation's clock.
    const auto row = Row(*AdminConnection(),
                         QStringLiteral("SELECT useridn, osobaguid <> '%1' AS other, sessionid = %2 AS own, "
                                        "TIMESTAMPDIFF(SECOND, czas, NOW()) < 60 AS recent FROM log WHERE info = "
                                        "'nie ja'")
                             .arg(jan)
                             .arg(conn->ConnectionId()));
    EXPECT_EQ(row.value(QStringLiteral("useridn")), QStringLiteral("ewa"));
    EXPECT_EQ(row.value(QStringLiteral("other")), QStringLiteral("1"));
    EXPECT_EQ(row.value(QStringLiteral("own")), QStringLiteral("1"));
    EXPECT_EQ(row.value(QStringLiteral("recent")), QStringLiteral("1"));
}

TEST_F(ActivityLog, NoConnectionAddsChangeRowsToAnotherEntry)
{
    // Jan's entry with a packet, not yet converted.
    auto janConn = LoggedOn(QStringLiteral("jan"), QStringLiteral("Hasło.2"));
    TClientDataSet ds;
    MakeOffice(ds);
    ds.Edit();
    ds.FieldByName(QStringLiteral("kod"))->SetAsString(QStringLiteral("9999"));
    ds.Post();
    // Jan needs a log of his own, because the fixture's is bound to ewa's connection and his entry
    // must carry the number of his.
    TSorvanLog janLog;
    janLog.SetConnection(janConn.get());
    janLog.StationText = [] { return QStringLiteral("B"); };
    janLog.LogDelta(5017, slaChanges, QStringLiteral("{US-1}"), &ds, QString());   // no table: not converted
    const QString janEntry = LastIdn();
    // The same call is used by both users. Only the connection it runs on decides the outcome.
    const QString convert =
        QStringLiteral("CALL log_XML_convert('XML2logpo.idn','%1','','','','','','')").arg(janEntry);

    // The exact message is compared, so a refusal for another reason, such as a missing right,
    // would not pass.
    EXPECT_EQ(Refusal(*conn, convert), QStringLiteral("Wpis dziennika nie został zapisany na tym połączeniu."));
    // Nor through a temporary table standing in for the log.
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE log_entries (idn INT, info TEXT, sessionid BIGINT, "
                                       "converted INT, czas DATETIME)"));
    // In MySQL a temporary table hides the real one of the same name within its session. The
    // copied row claims to be ewa's own and not yet converted, which is just what the procedure
    // would want to see.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO log_entries SELECT %1, info, CONNECTION_ID(), 0, NOW() FROM "
                                       "log_odczyt WHERE idn = %1")
                            .arg(janEntry));
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE log LIKE log_miejsca"));
    EXPECT_FALSE(Refusal(*conn, convert).isEmpty());
    // Read through Jan's connection, because the temporary tables on ewa's hide the real names
    // there.
    EXPECT_TRUE(Changes(*janConn, janEntry).isEmpty());

    // Jan converts his own, once; a temporary table of his own named logpo
    // does not catch the change rows.
    janConn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE logpo (idn INT AUTO_INCREMENT PRIMARY KEY, idnng INT, "
                                          "fld_name VARCHAR(50), fld_DisplayLabel VARCHAR(255), `old` VARCHAR(255), "
                                          "`new` VARCHAR(255))"));
    EXPECT_EQ(Refusal(*janConn, convert), QString());
    // The second call is accepted but adds nothing: the list below still holds a single row.
    EXPECT_EQ(Refusal(*janConn, convert), QString());
    // Read through ewa's connection, since Jan's now has a temporary logpo in front of the real
    // table.
    EXPECT_EQ(Changes(*conn, janEntry), QStringList{QStringLiteral("kod|1471|9999")});
}

// --- The browser's statement ------------------------------------------------

TEST_F(ActivityLog, TheBrowserShowsARecordsEntriesWithTheirUsersAndNames)
{
    auto admin = AdminConnection();
    // Gives the login "stary" a person to be matched with. The login "nikt" gets none on purpose.
    admin->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, idnuser, Imie1, Nazwisko) VALUES "
                                        "('{OS-STARY}', 'stary', 'Adam', 'Dawny')"));
    // The count of six at the end of the reads holds only if the log starts empty.
    admin->ExecuteDirect(QStringLiteral("DELETE FROM log"));
    // Entries of two records and of the contacts' place; older ones written
    // before the server named the user (osobaguid empty).
    admin->ExecuteDirect(QStringLiteral(
        "INSERT INTO log (useridn, osobaguid, miejsce, czynnosc, info, GUIDlink) VALUES "
        "('stary', '', 5055, 3, 'a', '{REK-1}'), ('nikt', '', 5055, 5, 'b', '{REK-1}'), "
        "('ewa', '', 303, 2, 'c', '{REK-1}'), ('ewa', '', 5055, 3, 'd', '{REK-2}'), ('ewa', '', 0, -2, 'e', '')"));
    log.LogText(5055, slaEdited, QStringLiteral("{REK-1}"), QStringLiteral("f"), QString());

    // The ORDER BY is appended to the finished statement, so LogSQL has to use the alias L and
    // WithKeyAndKind must leave room for it at the end. The columns are looked up by name, not by
    // position.
    auto read = [&](const Variant &key, int kind) {
        auto rows = conn->ExecuteQuery(TShellLog::WithKeyAndKind(TShellLog::LogSQL(), key, kind) +
                                       QStringLiteral(" ORDER BY L.idn"));
        QStringList out;
        for (int r = 0; r < rows->RowCount(); ++r)
            out << VarToStr(rows->Value(r, rows->IndexOf(QStringLiteral("info")))) + u':' +
                    VarToStr(rows->Value(r, rows->IndexOf(QStringLiteral("uzytkownik"))));
        return out;
    };
    // Asked on ewa's connection, because the function answers for the session that calls it.
    const QString ewa = Value(*conn, QStringLiteral("SELECT CONCAT(Imie1, ' ', Nazwisko) FROM osoby WHERE GUID = "
                                                    "_sys_session_person()"));
    // Three ways of naming the user: "stary" is matched to a person by login, "nikt" has no person
    // and stays a login, and entry f, written by the server's own rules, shows the full name.
    // Entry c has ewa's login but an empty osobaguid, and shows the login only.
    EXPECT_EQ(read(QStringLiteral("{REK-1}"), 0),
              (QStringList{QStringLiteral("a:Adam Dawny"), QStringLiteral("b:nikt"), QStringLiteral("c:ewa"),
                           QStringLiteral("f:") + ewa}));
    // With this kind the entry of place 303 drops out, while the entries of the record itself
    // stay.
    EXPECT_EQ(read(QStringLiteral("{REK-1}"), LogKindPersons),
              (QStringList{QStringLiteral("a:Adam Dawny"), QStringLiteral("b:nikt"), QStringLiteral("f:") + ewa}));
    // Put into the statement unescaped, this key would match all rows.
    EXPECT_EQ(read(QStringLiteral("x' OR '1'='1"), 0), QStringList()) << "the key is a literal";
    // An empty Variant means no filter by key: the five inserted entries and f.
    EXPECT_EQ(read(Variant(), 0).size(), 6);

    EXPECT_EQ(TShellLog::ActionText(QString(), -2), QStringLiteral("Wyrejestrowanie"));
    EXPECT_EQ(TShellLog::ActionText(QString(), -1), QStringLiteral("Rejestracja"));
    // A text that is present wins over the number. The fixed names are for entries without one.
    EXPECT_EQ(TShellLog::ActionText(QStringLiteral("Edytuję"), 3), QStringLiteral("Edytuję"));
    for (int action : {-2, -1, 2, 4, 130})
        EXPECT_FALSE(TShellLog::HasChangeDetails(action)) << action;
    EXPECT_TRUE(TShellLog::HasChangeDetails(3));
    EXPECT_TRUE(TShellLog::HasChangeDetails(5));
}

// --- A register's edit through its shell ------------------------------------

TEST_F(ActivityLog, AnEditOfATaxOfficeThroughItsShellLogsTheChangedFields)
{
    // On a repeated run the row already exists with the name the last run gave it, so the name is
    // set back to the one expected as the old value.
    AdminConnection()->ExecuteDirect(QStringLiteral(
        "INSERT INTO US (GUID, nazwa) VALUES ('{US-GDA}', 'US Gdańsk I') ON DUPLICATE KEY UPDATE nazwa = VALUES(nazwa)"));
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(conn.get());
    Services::Install<IConnectSupport>(work);
    // The shell is never handed a log. It finds this one through the installed service, so the
    // fixture's own log plays no part here.
    auto installed = std::make_shared<TSorvanLog>();
    installed->SetConnection(conn.get());
    installed->StationText = [] { return QStringLiteral("STACJA"); };
    Services::Install<IActivityLog>(installed);
    // Declared before the data set and the shell, so it runs after both are gone, and also when an
    // assertion ends the test early.
    auto restore = qScopeGuard([] {
        Services::Install<IActivityLog>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
    });

    TJSQLClientDataSet cds;
    cds.SetName(QStringLiteral("cdsUS"));
    cds.SetSQLConnection(conn.get());
    TClientDataSetBrowseShell shell;
    // The alias u matches the one in BaseSQL, and the key field GUID supplies the value expected
    // in GUIDlink.
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("u"),
                QStringLiteral("GUID"));
    shell.BaseSQL = QStringLiteral("SELECT u.* FROM US u ORDER BY u.GUID");
    // The place and the switch below are both needed: the first is stored in miejsce, the second
    // turns on the logging of the shell's actions.
    shell.PlaceNumber = 5017;
    shell.LogActions = true;
    shell.RefreshCycle(false);
    ASSERT_TRUE(shell.LastErrorMessage.isEmpty()) << shell.LastErrorMessage.toStdString();
    ASSERT_TRUE(cds.Locate(QStringLiteral("GUID"), QStringLiteral("{US-GDA}")));
    cds.Edit();
    cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Pierwszy US Gdańsk"));
    // The record is still in edit, so ApplyChanges has to take the open edit as well. Zero means
    // that no record failed.
    EXPECT_EQ(shell.ApplyChanges(-1), 0);

    const QString idn = LastIdn();
    const auto row = Row(*AdminConnection(),
                         QStringLiteral("SELECT miejsce, czynnosc, GUIDlink, table_link, useridn FROM log WHERE idn = %1")
                             .arg(idn));
    EXPECT_EQ(row.value(QStringLiteral("miejsce")), QStringLiteral("5017"));
    EXPECT_EQ(row.value(QStringLiteral("czynnosc")), QStringLiteral("5"));
    EXPECT_EQ(row.value(QStringLiteral("GUIDlink")), QStringLiteral("{US-GDA}"));
    EXPECT_EQ(row.value(QStringLiteral("useridn")), QStringLiteral("ewa"));
    EXPECT_EQ(Changes(*conn, idn), QStringList{QStringLiteral("nazwa|US Gdańsk I|Pierwszy US Gdańsk")});
    // The log alone would not prove the save, so the register's own row is checked too.
    EXPECT_EQ(Value(*AdminConnection(), QStringLiteral("SELECT nazwa FROM US WHERE GUID = '{US-GDA}'")),
              QStringLiteral("Pierwszy US Gdańsk"));
}
