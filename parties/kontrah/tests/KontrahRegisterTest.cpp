// The counterparty register's server work against the real server: the
// merge's list of columns against the schema, the merge itself (every
// reference moved, refusals, a killed connection in the middle), the bulk
// changes with their right and log, the similar search, the feature links
// edit, and the register window's bulk change, reports, search, delete
// right and remote-ordering settings file.

#include "parties/kontrah/KontrahCard.h"
#include "parties/kontrah/KontrahPresenter.h"
#include "parties/kontrah/KontrahRegister.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/kontrah/windows/EScalenieKontrahWizard.h"
#include "parties/kontrah/windows/Eerp_cechy_links.h"
#include "parties/registers/windows/FDBCKontrahent.h"
#include "parties/registers/windows/FRDetalPim.h"

#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/SuiteRights.h"
#include "support/WorkFixture.h"

#include "dictionaries/treedict/windows/ETreeDict.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "grids/FR_DP.h"
#include "leftpanel/FLP_Default.h"
#include "leftpanel/FLP_Filters.h"
#include "leftpanel/FLP_Zestawienia.h"

#include "core/Cp1250.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "dialogs/DbGuiSupport.h"
#include "services/DbGuiSupport.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>
#include <functional>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include "search/EDBFind.h"
#include "search/SrchEdit.h"
#include "datasets/DBSortAgent.h"
#include <QPushButton>
#include "grids/JDBGrid.h"

namespace {

// The person whose rights and program sessions these tests use. The suite's grant, level() and
// logOn() all name this same GUID, so a change here keeps the three in step.
const QString RegPerson = QStringLiteral("{P-REG}");

// The counterparty presenter's calls, in order.
class RecordingPresenter : public IKontrahPresenter {
public:
    // Keeps just the scenario and the mode; the shell and the variants passed with them are left
    // out of the recorded line.
    void PresentForShell(const QString &Scenario, TPersistentDataSetBrowseShell *, const QString &, const Variant &,
                         const Variant &, int Mode) override
    {
        Calls << QStringLiteral("shell:%1:%2").arg(Scenario).arg(Mode);
    }
    // The two-argument arg() fills %1 and %2 in one pass, so a percent sign inside a GUID is not
    // taken for a place marker. A printed statement for the source gives
    // "guid:KONTR_OSWIADCZENIE:{S}:1".
    void PresentForGUID(const QString &Scenario, const QString &GUID, int Mode) override
    {
        Calls << QStringLiteral("guid:%1:%2:%3").arg(Scenario, GUID).arg(Mode);
    }
    QStringList Calls;
};

// Shared fixture with three counterparties: {S} and {T} carry the same NIP digits, {S} with dashes
// and {T} without, while {U} has another NIP. A merge of {S} into {T} is therefore allowed and one
// into {U} is refused. Tests that change rows count on this starting set, for example a bulk
// change over the whole view expects 3.
class KontrahRegister : public WorkFixture {
public:
    // The grants are made once for the suite, but level() rewrites the level of 'kontrah|poziom'
    // in the database during a test. That is why SetUp() puts it back to 5 before each test.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        GrantSuiteRights(ConnectionParams(), Db().Name(), RegPerson, {},
                         {{QStringLiteral("kontrah|poziom"), 5}, {QStringLiteral("K_RACHUNKI_BN"), 5}});
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Many expectations count or sum over a whole table, such as SUM(deleted) over kontrah or
        // COUNT(*) over erp_cechy_links, so rows left by an earlier test would change their
        // results.
        for (const char *table : {"kontrah", "opng", "oppo", "zmng", "kontakty", "rachbankowe", "erp_cechy",
                                  "erp_cechy_def", "erp_cechy_links", "kontrah_self_links", "zelto_kontrah_info"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        exec("DELETE FROM `log` WHERE miejsce = 1000");
        // There are two separate levels: the one the program asks of IUser and the one stored on
        // the server, set by level() on the next line. Tests lower one at a time to show which
        // side refuses.
        Services::Install<IUser>(std::make_shared<OneLevelUser>(5));
        level(5);
        exec("INSERT INTO kontrah SET GUID = '{S}', symbol = 'S', nazwa = 'Źródło', nip = '584-273-98-41'");
        exec("INSERT INTO kontrah SET GUID = '{T}', symbol = 'T', nazwa = 'Cel', nip = '5842739841'");
        exec("INSERT INTO kontrah SET GUID = '{U}', symbol = 'U', nazwa = 'Inny', nip = '1111111111'");
    }
    void TearDown() override
    {
        // The presenter service is taken away here even if the test installed none. The place goes
        // before the base fixture's teardown, and registerShell() registers a new one when the
        // next test needs it.
        Services::Install<IKontrahPresenter>(nullptr);
        ReleasePlaceKontrahent();
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    QString one(const QString &sql) { return probe(sql); }
    QString one(const char *sql) { return probe(QString::fromUtf8(sql)); }
    // Changes the level on the server only; the installed IUser keeps its own. It updates the row
    // granted in SetUpTestSuite(), so without that grant it would change nothing.
    void level(int value)
    {
        exec(QStringLiteral("UPDATE `%1_auth`.uprawnienia SET poziom = %2 WHERE osobaGUID = '%3' AND miejsce = "
                            "'kontrah|poziom'")
                 .arg(Db().Name())
                 .arg(value)
                 .arg(RegPerson));
    }
    // A logged program session of the person on the connection.
    static void logOn(TSQLConnection &c)
    {
        // CONNECTION_ID() ties the session row to the very connection that runs the insert. A
        // second connection needs its own call, as the merge thread of the killed-merge test
        // makes.
        c.ExecuteDirect(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, connection_id, "
                                       "state, osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), "
                                       "_sys_logon_boot(), CONNECTION_ID(), 'LOGGED', '%2', 'jan', NOW())")
                            .arg(Db().Name(), RegPerson));
    }
    void loggedSession() { logOn(*conn); }
    // Registers the place on first use, then closes and reads the shell again. Call it after the
    // test's rows are inserted, because the dataset shows what the server held at this refresh.
    // Repeated calls return the same place's shell.
    TShlKontrah *registerShell()
    {
        if (!PlaceKontrahent())
            RegisterPlaceKontrahent();
        TShlKontrah *shell = PlaceKontrahent()->ShlKontrah();
        shell->Close();
        shell->RefreshCycle(false);
        return shell;
    }
    // Sets the Checked mark through the dataset, row by row, and ends on the first row. It only
    // adds marks: rows not named keep what they had, and a key that is not in the view is passed
    // over without an error.
    static void check(TPersistentDataSetBrowseShell *shell, const QStringList &keys)
    {
        TDataSet *ds = shell->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            if (keys.contains(ds->FieldByName(QStringLiteral("GUID"))->AsString())) {
                ds->Edit();
                ds->FieldByName(QStringLiteral("Checked"))->SetAsString(QStringLiteral("1"));
                ds->Post();
            }
        ds->First();
    }
    // The columns of the merge's list that name a counterparty by GUID.
    std::vector<std::pair<QString, QString>> guidColumns()
    {
        std::vector<std::pair<QString, QString>> columns;
        // The fixed order matters to the merge test, which inserts a row for each column with
        // INSERT IGNORE: where a unique key clashes, the first insert wins, so the same rows
        // remain from run to run. A null result gives an empty list.
        auto r = conn->ExecuteQuery(QStringLiteral("SELECT tabela, kolumna FROM kontrah_merge_columns WHERE rodzaj = "
                                                   "'GUID' ORDER BY tabela, kolumna"));
        for (int i = 0; r && i < r->RowCount(); ++i)
            columns.emplace_back(VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1)));
        return columns;
    }
};

// ------------------------------------------------------------------ the merge's list

// The convention: a text column of 36..40 characters named like a
// counterparty key or an object key, or an integer column kontridn or
// idn_kontrah, in a base table of the database. Every such column must be
// in kontrah_merge_columns; a new table with one fails here until it is.
TEST_F(KontrahRegister, MergeColumnsCoverEveryCounterpartyKeyOfTheSchema)
{
    // The lengths 36 to 40 take in a GUID without braces (36 characters) and with them (38). Names
    // are lowered before the match, so kontrGUID and kontrGUID_A both fit '.*kontr.*guid.*'. The
    // join on BASE TABLE leaves views out, and NOT EXISTS keeps just the columns the merge's list
    // lacks.
    auto r = conn->ExecuteQuery(QStringLiteral(
        "SELECT CONCAT(c.TABLE_NAME, '.', c.COLUMN_NAME) FROM information_schema.COLUMNS c "
        "JOIN information_schema.TABLES t ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME "
        " AND t.TABLE_TYPE = 'BASE TABLE' "
        "WHERE c.TABLE_SCHEMA = DATABASE() AND ((c.DATA_TYPE IN ('varchar', 'char') AND c.CHARACTER_MAXIMUM_LENGTH "
        "BETWEEN 36 AND 40 AND LOWER(c.COLUMN_NAME) REGEXP '^(.*kontr.*guid.*|platnikguid|akwizytorguid|dostawcaguid|"
        "spedytor|guidk|grupaguid|objguid|klucz|obiektguid|object_key|guid_link|parent_guid|obcyguid|guidlink)$') "
        "OR (c.DATA_TYPE IN ('int', 'bigint', 'smallint', 'mediumint') AND LOWER(c.COLUMN_NAME) REGEXP "
        "'^(kontridn|idn_kontrah)$')) "
        "AND NOT EXISTS (SELECT 1 FROM kontrah_merge_columns m WHERE m.tabela = c.TABLE_NAME AND m.kolumna = "
        "c.COLUMN_NAME) ORDER BY 1"));
    QStringList missing;
    for (int i = 0; r && i < r->RowCount(); ++i)
        missing << VarToStr(r->Value(i, 0));
    EXPECT_TRUE(missing.isEmpty()) << "columns naming a counterparty missing from kontrah_merge_columns: "
                                   << missing.join(QStringLiteral(", ")).toStdString();
    // Every listed column exists, in a table whose changes a rollback undoes.
    EXPECT_EQ(one("SELECT COUNT(*) FROM kontrah_merge_columns m LEFT JOIN information_schema.COLUMNS c "
                  "ON c.TABLE_SCHEMA = DATABASE() AND c.TABLE_NAME = m.tabela AND c.COLUMN_NAME = m.kolumna "
                  "WHERE c.COLUMN_NAME IS NULL"),
              "0");
    // The killed-merge test rests on this: a table of an engine without transactions would keep
    // its moved references after the rollback, leaving the merge half done.
    EXPECT_EQ(one("SELECT COUNT(*) FROM kontrah_merge_columns m JOIN information_schema.TABLES t "
                  "ON t.TABLE_SCHEMA = DATABASE() AND t.TABLE_NAME = m.tabela WHERE t.ENGINE <> 'InnoDB'"),
              "0");
}

// ------------------------------------------------------------------ the merge

TEST_F(KontrahRegister, MergeMovesEveryReferenceToTheTargetAndDeletesTheSource)
{
    loggedSession();
    // A row naming the source in every listed column (columns the insert
    // cannot fill keep their defaults; a unique clash leaves one out).
    for (const auto &[table, column] : guidColumns())
        exec(QStringLiteral("INSERT IGNORE INTO `%1` (`%2`) VALUES ('{S}')").arg(table, column));
    // guidColumns() gives only the columns of kind 'GUID', so the loop above does not reach the
    // integer references. This document carries all three forms, the GUID and two idn columns, to
    // show that each one moves.
    exec("INSERT INTO opng SET GUID = '{D1}', kontrGUID = '{S}', kontridn = (SELECT idn FROM kontrah WHERE GUID = '{S}'), "
         "idn_kontrah = (SELECT idn FROM kontrah WHERE GUID = '{S}')");
    // A unique key: the target's own offer of the same goods wins.
    exec("INSERT INTO erp_cechy_links (IdnCechy, objTable, objGUID, `Value`) VALUES (1, 'kontrah', '{S}', 'z'), "
         "(1, 'kontrah', '{T}', 'c'), (2, 'kontrah', '{S}', 'tylko źródło')");
    // Once the source's key becomes the target's, this relation would join {T} to itself. The
    // count of self-relations below expects such a row to be gone.
    exec("INSERT INTO kontrah_self_links (kontrGUID_A, Rel, kontrGUID_B) VALUES ('{S}', 1, '{T}')");
    // A settled bank line paid by the source: its pairs' payer moves first.
    exec("INSERT INTO opng SET GUID = '{D2}', rodzaj = 36, nrkasy = 1, nrraportu = 'WB1', zaplacono = 10, "
         "kontrGUID = '{S}', platnikGUID = '{S}'");
    // The pair links bank line {D2} with document {D1} and names the source as payer on its own,
    // apart from the payer held by the bank line.
    exec("INSERT INTO rozrach SET idnoper = '{D2}', idnoper2 = '{D1}', platnikGUID = '{S}'");

    QString verdict;
    // The outcome has three forms: true with an empty verdict for a merge done, false with a text
    // for a refusal the user can understand, and an exception for an error.
    // MergeRefusalsChangeNothing covers the other two.
    EXPECT_TRUE(KontrahMerge(QStringLiteral("{S}"), QStringLiteral("{T}"), verdict));
    EXPECT_EQ(verdict, QString());
    for (const auto &[table, column] : guidColumns()) {
        // Names the table and column in a failure message; without it a failed count in this loop
        // would not tell which reference stayed behind.
        SCOPED_TRACE((table + u'.' + column).toStdString());
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE `%2` = '{S}'").arg(table, column)), "0");
    }
    // The two comparisons each give 1 when the integer column holds the target's idn, so the GUID
    // followed by both reads "{T}11". A column left with the source's idn would give 0 in its
    // place.
    EXPECT_EQ(one("SELECT CONCAT(kontrGUID, kontridn = K.idn, idn_kontrah = K.idn) FROM opng O JOIN kontrah K "
                  "ON K.GUID = '{T}' WHERE O.GUID = '{D1}'"),
              "{T}11");
    // Feature 1 was on both sides, so the target's 'c' stays and the source's 'z' disappears;
    // feature 2 was only on the source and moves with its value. The condition IdnCechy > 0 sets
    // aside a row that the loop above may have added with a default number.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(IdnCechy, '=', `Value`) ORDER BY IdnCechy) FROM erp_cechy_links "
                  "WHERE objGUID = '{T}' AND IdnCechy > 0"),
              "1=c,2=tylko źródło");
    EXPECT_EQ(one("SELECT COUNT(*) FROM kontrah_self_links WHERE kontrGUID_A = kontrGUID_B"), "0");
    EXPECT_EQ(one("SELECT CONCAT(deleted) FROM kontrah WHERE GUID = '{S}'"), "1");
    EXPECT_EQ(one("SELECT CONCAT(deleted) FROM kontrah WHERE GUID = '{T}'"), "0");
    // One merge writes two log rows, one linked to each counterparty, so the history of either
    // shows it.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(GUIDlink ORDER BY GUIDlink) FROM `log` WHERE miejsce = 1000 AND info LIKE "
                  "'Scalenie kontrahentów:%'"),
              "{S},{T}");
}

TEST_F(KontrahRegister, MergeRefusalsChangeNothing)
{
    loggedSession();
    // {X} has the same NIP digits as {S}. Its refusal in the table below therefore comes from the
    // deletion and not from differing numbers.
    exec("INSERT INTO kontrah SET GUID = '{X}', symbol = 'X', nazwa = 'Usunięty', nip = '5842739841', deleted = 1");
    exec("INSERT INTO opng SET GUID = '{D1}', kontrGUID = '{S}'");
    const struct {
        const char *Name, *Source, *Target, *Verdict;
    } cases[] = {
        {"different NIP", "{S}", "{U}", "Scalić można tylko kontrahentów o tym samym numerze NIP."},
        {"deleted target", "{S}", "{X}", "Wybrany kontrahent nie istnieje lub został usunięty."},
        {"unknown source", "{?}", "{T}", "Scalany kontrahent nie istnieje lub został już usunięty."},
        {"itself", "{T}", "{T}", "Nie można scalić kontrahenta z nim samym."},
    };
    // Each case leaves the rows as they were, which the last two checks of the loop confirm, so
    // the cases do not depend on their order.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QString verdict;
        EXPECT_FALSE(KontrahMerge(QString::fromLatin1(c.Source), QString::fromLatin1(c.Target), verdict));
        EXPECT_EQ(verdict, QString::fromUtf8(c.Verdict));
        EXPECT_EQ(one("SELECT kontrGUID FROM opng WHERE GUID = '{D1}'"), "{S}");
        EXPECT_EQ(one("SELECT SUM(deleted) FROM kontrah WHERE GUID IN ('{S}', '{T}')"), "0");
    }
    // A document's edit copy naming the source stops the merge.
    exec(QStringLiteral("INSERT INTO `%1_auth`._ng_e_copies (GUID, session_idn, started_at) VALUES ('{E1}', "
                        "_ng_e_session(), NOW())")
             .arg(Db().Name()));
    // The copy is registered from the same connection that then calls the merge, so an edit in
    // one's own session stops it just as well.
    exec("INSERT INTO opng_e SET GUID = '{E1}', kontrGUID = '{S}'");
    QString verdict;
    EXPECT_FALSE(KontrahMerge(QStringLiteral("{S}"), QStringLiteral("{T}"), verdict));
    EXPECT_TRUE(verdict.startsWith(QStringLiteral("Dokument tego kontrahenta jest właśnie edytowany")));
    // The copy has to go before the next checks; otherwise the merge could stop on the open edit
    // and the errors expected below would have another cause.
    exec("DELETE FROM opng_e WHERE GUID = '{E1}'");
    // Inside the caller's open transaction, or below level 5: an error, nothing merged.
    exec("START TRANSACTION");
    EXPECT_THROW(KontrahMerge(QStringLiteral("{S}"), QStringLiteral("{T}"), verdict), Exception);
    // Ends the caller's transaction opened above, so that the next call meets the lowered level
    // and not the open transaction again.
    exec("ROLLBACK");
    // Only the server's level drops to 4 here; the installed IUser still answers 5. The exception
    // thus comes from the right stored in the database.
    level(4);
    EXPECT_THROW(KontrahMerge(QStringLiteral("{S}"), QStringLiteral("{T}"), verdict), Exception);
    EXPECT_EQ(one("SELECT kontrGUID FROM opng WHERE GUID = '{D1}'"), "{S}");
    EXPECT_EQ(one("SELECT COUNT(*) FROM `log` WHERE miejsce = 1000"), "0");
}

// The merge is one transaction: a connection killed while it waits in the
// middle (after the documents moved, before the orders) leaves every row as
// it was.
TEST_F(KontrahRegister, KilledMergeLeavesTheDatabaseAsBefore)
{
    for (int i = 0; i < 50; ++i)
        exec(QStringLiteral("INSERT INTO opng SET GUID = '{D%1}', kontrGUID = '{S}'").arg(i));
    exec("INSERT INTO zmng SET GUID = '{Z1}', kontrGUID = '{S}'");
    TSQLConnection blocker;
    blocker.SetParams(ConnectionParams());
    blocker.Open();
    blocker.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    // FOR UPDATE holds the row lock of the order until this connection ends its transaction. The
    // merge has to update the same row, so it stops at a known point, with the documents already
    // moved inside its own transaction.
    blocker.ExecuteDirect(QStringLiteral("SELECT * FROM zmng WHERE GUID = '{Z1}' FOR UPDATE"));

    // These three are written by the merge thread and read by the test's thread, hence atomic. The
    // id stays 0 until it is known, and 'called' tells a failure while connecting or logging on
    // from the expected one during the call.
    std::atomic<long long> mergeId{0};
    std::atomic<bool> failed{false};
    std::atomic<bool> called{false};
    std::thread merge([&] {
        try {
            // The thread opens its own connection, since the test's one must stay free to watch
            // the process list and to send the KILL while the merge is blocked. A program session
            // belongs to one connection, so this one is logged on as well.
            TSQLConnection c;
            c.SetParams(ConnectionParams());
            c.Open();
            logOn(c);
            auto id = c.ExecuteQuery(QStringLiteral("SELECT CONNECTION_ID()"));
            mergeId = VarToStr(id->Value(0, 0)).toLongLong();
            // Set before the call and not after it: the call is expected to end in an exception,
            // and from here on that exception is the killed connection and is not printed.
            called = true;
            c.ExecuteDirect(QStringLiteral("CALL zelto_kontrah_tools('SCAL.guid', '{S}', '{T}', '', '', '', '')"));
        } catch (const std::exception &e) {
            failed = true;
            if (!called)
                std::fprintf(stderr, "merge connection: %s\n", e.what());
        }
    });
    // A failing ASSERT leaves the test at once, and destroying a std::thread that is still
    // joinable ends the whole program. The guard is declared after the thread, so it runs first
    // and joins it; after the normal join below it finds nothing to do.
    const auto joined = qScopeGuard([&] {
        if (merge.joinable())
            merge.join();
    });
    // Wait until the merge waits for the order's row lock.
    bool waiting = false;
    // Waits up to 1200 times 50 ms, a minute in all, and gives up early when the thread failed
    // before it made its call.
    for (int i = 0; i < 1200 && !waiting && !(failed && !called); ++i) {
        QThread::msleep(50);
        // While the id is 0 the query is not sent. The process list shows the statement a
        // connection is running, so a text beginning with UPDATE `zmng` means the merge has
        // reached the orders and stands at the lock.
        waiting = mergeId > 0 && one(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE "
                                                    "ID = %1 AND INFO LIKE 'UPDATE `zmng`%'")
                                         .arg(mergeId.load())) == QStringLiteral("1");
    }
    ASSERT_TRUE(waiting) << "the merge never waited for the order's lock";
    // Another connection's plain read sees the committed rows without waiting for the merge's
    // locks. All 50 documents still name the source although the merge has already updated them in
    // its transaction.
    EXPECT_EQ(one("SELECT COUNT(*) FROM opng WHERE kontrGUID = '{S}'"), "50") << "not committed yet";
    // KILL ends the waiting connection, its statement fails, and the thread's catch sets 'failed'.
    // The join that follows makes sure this has happened before the flag is checked.
    exec(QStringLiteral("KILL %1").arg(mergeId.load()));
    merge.join();
    blocker.ExecuteDirect(QStringLiteral("ROLLBACK"));
    // The killed transaction is rolled back as its thread ends.
    for (int i = 0; i < 200; ++i) {
        if (one(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1")
                    .arg(mergeId.load())) == QStringLiteral("0"))
            break;
        // The limit is 200 times 50 ms, ten seconds. The connection's absence from the process
        // list is the sign awaited, because a read made earlier could come before the rollback has
        // finished.
        QThread::msleep(50);
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(one("SELECT COUNT(*) FROM opng WHERE kontrGUID = '{S}'"), "50");
    EXPECT_EQ(one("SELECT kontrGUID FROM zmng WHERE GUID = '{Z1}'"), "{S}");
    EXPECT_EQ(one("SELECT SUM(deleted) FROM kontrah"), "0");
    EXPECT_EQ(one("SELECT COUNT(*) FROM `log` WHERE miejsce = 1000"), "0");
}

// ------------------------------------------------------------------ the merge wizard

TEST_F(KontrahRegister, MergeWizardOffersLiveCounterpartiesOfTheNipAndSendsNothingWithoutOne)
{
    loggedSession();
    exec("INSERT INTO kontrah SET GUID = '{A}', symbol = 'A', nazwa = 'Pierwszy', nip = '584-273-98-41'");
    exec("INSERT INTO kontrah SET GUID = '{X}', symbol = 'B', nazwa = 'Usunięty', nip = '584-273-98-41', deleted = 1");
    TEScalenieKontrahWizard wizard;
    // The source's GUID and NIP are set before Prepare(), which builds the list of candidates from
    // them.
    wizard.SourceGUID = QStringLiteral("{S}");
    wizard.SourceNip = QStringLiteral("584-273-98-41");
    wizard.Prepare();
    ASSERT_NE(wizard.Candidates(), nullptr);
    // {T} is not in the list either: its NIP has the same digits, but is written without the
    // dashes. The list thus matches the NIP as it is written, whereas KontrahMerge() accepts the
    // two forms as equal.
    EXPECT_EQ(wizard.Candidates()->RecordCount(), 1) << "the deleted one and the source are never offered";
    EXPECT_EQ(wizard.Candidates()->FieldByName(QStringLiteral("GUID"))->AsString(), QStringLiteral("{A}"));
    // No: nothing is sent.
    Trace.clear();
    services.Screen->Answers = {false};
    EXPECT_FALSE(wizard.MergeWithCurrent());
    // The trace was cleared just before, so a count of 0 shows that the refused question sent no
    // call to the server, not even one the server turned down.
    EXPECT_EQ(traced(QStringLiteral("zelto_kontrah_tools")), 0);
    // Yes: the merge, and an empty verdict shows no box.
    services.Screen->Calls.clear();
    services.Screen->Answers = {true};
    // The source is merged into the current row of the candidates, here {A}, the only one. The
    // exact list of screen calls below shows the question and nothing after it.
    EXPECT_TRUE(wizard.MergeWithCurrent());
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Question:Czy napewno scalić?")});
    EXPECT_EQ(one("SELECT deleted FROM kontrah WHERE GUID = '{S}'"), "1");

    // A NIP no other live counterparty has: "Brak pozycji", Finish sends nothing.
    TEScalenieKontrahWizard alone;
    alone.SourceGUID = QStringLiteral("{U}");
    alone.SourceNip = QStringLiteral("1111111111");
    alone.Prepare();
    EXPECT_TRUE(alone.Candidates()->IsEmpty());
    Trace.clear();
    EXPECT_FALSE(alone.MergeWithCurrent());
    EXPECT_EQ(traced(QStringLiteral("zelto_kontrah_tools")), 0);
    // Without a NIP the wizard says so and does not show.
    services.Screen->Calls.clear();
    EXPECT_FALSE(ExecuteMergeKontrahWizard(QStringLiteral("{U}"), QString()));
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Error:") + TEScalenieKontrahWizard::NoNipMessage});
}

// ------------------------------------------------------------------ bulk changes

TEST_F(KontrahRegister, BulkChangesAreOneStatementWithTheirLogAndRight)
{
    loggedSession();
    TShlKontrah *shell = registerShell();
    // Nothing checked, checked only: nothing.
    EXPECT_EQ(KontrahBulkSetField(shell, QStringLiteral("katcol0"), QStringLiteral("7"), true), 0);
    // The last argument of KontrahBulkSetField() chooses the rows: true takes the checked ones,
    // here {S} and {U}, and false takes the whole view. The result is the number of counterparties
    // changed.
    check(shell, {QStringLiteral("{S}"), QStringLiteral("{U}")});
    EXPECT_EQ(KontrahBulkSetField(shell, QStringLiteral("katcol0"), QStringLiteral("7"), true), 2);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(GUID ORDER BY GUID) FROM kontrah WHERE katcol0 = 7"), "{S},{U}");
    // The change is one statement, yet each changed counterparty gets its own log row: two
    // checked, two rows.
    EXPECT_EQ(one("SELECT COUNT(*) FROM `log` WHERE miejsce = 1000 AND info = 'Ustawienie hurtowe: przypisz katcol w "
                  "widoku'"),
              "2");
    // Every row of the view; a value reaches the server bound.
    const QString tricky = QStringLiteral("Kl'asa\\', nazwa = 'x");
    // The text holds a quote, a backslash and what would read as a second assignment to nazwa. All
    // three rows must store it letter for letter, and the next two checks confirm that treenode
    // holds it whole and that no nazwa became 'x'.
    EXPECT_EQ(KontrahBulkSetField(shell, QStringLiteral("treenode"), tricky, false), 3);
    EXPECT_EQ(one("SELECT COUNT(*) FROM kontrah WHERE treenode = 'Kl''asa\\\\'', nazwa = ''x'"), "3");
    EXPECT_EQ(one("SELECT COUNT(*) FROM kontrah WHERE nazwa = 'x'"), "0");
    // Refusals: a column outside the list, a category value that is no number, too low a level.
    EXPECT_THROW(KontrahBulkSetField(shell, QStringLiteral("nazwa"), QStringLiteral("x"), false), Exception);
    EXPECT_THROW(KontrahBulkSetField(shell, QStringLiteral("katcol1"), QStringLiteral("1; x"), false), Exception);
    // Only the server's level is lowered; the program's IUser still says 5. The check after it
    // covers all the refusals on katcol1: no row was touched, neither by the bad number nor by the
    // missing right.
    level(3);
    EXPECT_THROW(KontrahBulkSetField(shell, QStringLiteral("katcol1"), QStringLiteral("1"), false), Exception);
    EXPECT_EQ(one("SELECT COUNT(*) FROM kontrah WHERE katcol1 <> 0"), "0");
    level(5);
    // The acquirer and the next contact: none checked takes the current row.
    TDataSet *ds = shell->GetDataSet();
    // check() can only add marks, so the earlier ones are taken off here row by row. With none
    // left, the calls below fall back to the current row.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ds->Edit();
        ds->FieldByName(QStringLiteral("Checked"))->SetAsString(QStringLiteral("0"));
        ds->Post();
    }
    // Makes {T} the current row, the one that the acquirer and the next contact are then written
    // to.
    shell->LocateKeyValue(Variant(QStringLiteral("{T}")));
    EXPECT_EQ(KontrahSetAcquirer(shell, QStringLiteral("{U}")), 1);
    EXPECT_EQ(one("SELECT GUID FROM kontrah WHERE akwizytorGUID = '{U}'"), "{T}");
    // An acquirer has to be an existing counterparty; a GUID that names none raises an error and
    // does not store a dangling reference.
    EXPECT_THROW(KontrahSetAcquirer(shell, QStringLiteral("{nie ma}")), Exception);
    EXPECT_EQ(KontrahSetNextContact(shell, QDate(2027, 1, 15)), 1);
    EXPECT_EQ(one("SELECT nast_kontakt FROM kontrah WHERE GUID = '{T}'"), "2027-01-15");
    // The responsible person takes only the checked rows and reaches the server.
    EXPECT_EQ(KontrahSetResponsible(shell, QStringLiteral("anna")), 0);
    check(shell, {QStringLiteral("{T}")});
    EXPECT_EQ(KontrahSetResponsible(shell, QStringLiteral("anna")), 1);
    EXPECT_EQ(one("SELECT odpowiada FROM kontrah WHERE GUID = '{T}'"), "anna");
}

TEST_F(KontrahRegister, SimilarSearchBindsTheTypedText)
{
    // The doubled quotes are SQL's way to write one, so the stored name is Hurtownia 100% 'Żółw'.
    // It holds both characters that matter to a LIKE search built from typed text: the percent
    // sign and the quote.
    exec("INSERT INTO kontrah SET GUID = '{P}', symbol = 'P%', nazwa = 'Hurtownia 100% ''Żółw''', nip = '2222222222', "
         "NazwaMiasta = 'Gdańsk', zipcode = '80-001', ulica = 'Długa 5'");
    TClientDataSet rows;
    // In the stored name a quote stands between the percent sign and the word, and the word has a
    // capital letter. The typed text is therefore not simply a piece of the name, and a plain
    // substring comparison would miss the row.
    FillKontrahSimilar(&rows, QStringLiteral("100% żółw"));
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("KontrGUID"))->AsString(), QStringLiteral("{P}"));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("AdrSearch"))->AsString(), QStringLiteral("Długa 5, 80-001 Gdańsk"));
    // The wildcard is a character; a quote cannot end the text.
    FillKontrahSimilar(&rows, QStringLiteral("%"));
    // There are four counterparties in the table. Taken as a wildcard the percent sign would match
    // them all; taken as a character it is found in {P} alone.
    EXPECT_EQ(rows.RecordCount(), 1);
    // If the quote closed the search text, the rest would be a condition true for every row. Bound
    // as text, it is found in none.
    FillKontrahSimilar(&rows, QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(rows.RecordCount(), 0);
}

// ------------------------------------------------------------------ the remote-ordering file

TEST(KontrahRemoteOrdering, TheFileHasSeventeenWindows1250LinesEndedByCrLf)
{
    TRemoteOrderingIni ini;
    ini.GUID = QStringLiteral("{G}");
    ini.Nazwa = QStringLiteral("Żółw\r\nSp. z o.o.");
    ini.Secret = NewRemoteOrderingSecret();
    ini.Address = QStringLiteral("10.0.0.1");
    ini.Smtp = QStringLiteral("poczta");
    const QByteArray text = RemoteOrderingIniText(ini);
    EXPECT_TRUE(text.endsWith("\r\n"));
    // Only the final CR LF is cut off before splitting at LF. The first 16 pieces therefore still
    // end with CR, while the last one, "Active=1", has none.
    const QList<QByteArray> lines = text.left(text.size() - 2).split('\n');
    ASSERT_EQ(lines.size(), 17);
    for (const QByteArray &line : lines.mid(0, 16))
        EXPECT_TRUE(line.endsWith('\r'));
    EXPECT_EQ(lines[0], "[Config]\r");
    EXPECT_EQ(lines[11], ("kontrPasswd=" + ini.Secret + "\r").toLatin1());
    EXPECT_EQ(lines[12], Cp1250Encode(QStringLiteral("kontrNazwa=Żółw  Sp. z o.o.")) + "\r");
    EXPECT_EQ(lines[16], "Active=1");
    EXPECT_EQ(ini.Secret.size(), 32);
    // Two calls give different secrets, so two counterparties' files do not share one.
    EXPECT_NE(NewRemoteOrderingSecret(), ini.Secret);
}

// ------------------------------------------------------------------ the register window

class KontrahRegisterWindow : public KontrahRegister {
protected:
    void SetUp() override
    {
        KontrahRegister::SetUp();
        loggedSession();
        registerShell();
        // The window is built over the place that registerShell() has just made and filled, so the
        // order of these steps matters. The session comes first, because bulk changes started from
        // the window go through the same connection.
        window = std::make_unique<TFDBCKontrahent>(PlaceKontrahent());
        window->SetShell(PlaceKontrahent()->ShlKontrah());
        window->resize(900, 600);
        window->show();
        // Drops whatever opening the window put on the record, so that tests can compare the whole
        // list of screen calls with an exact one.
        services.Screen->Calls.clear();
    }
    void TearDown() override
    {
        // The window shows the shell owned by the place, so it has to go before the base teardown
        // releases that place.
        window.reset();
        KontrahRegister::TearDown();
    }
    TShlKontrah *shell() const { return PlaceKontrahent()->ShlKontrah(); }
    std::unique_ptr<TFDBCKontrahent> window;
};

TEST_F(KontrahRegisterWindow, BulkChangeAsksOnceForEachFilledCategoryColumn)
{
    check(shell(), {QStringLiteral("{S}")});
    // No: every row of the view; Yes: only the checked one.
    window->ChooseCatColValues = [](QString &values) {
        // Each line is a category column's number and its value. "0=4" and "3=9" lead to a bulk
        // change each, while the empty "1=" is skipped, so katcol1 stays 0 and there is no third
        // question.
        values = QStringLiteral("0=4\n1=\n3=9");
        return true;
    };
    // The answers are taken in order: No for column 0 sets all three rows of the view, Yes for
    // column 3 sets only the checked {S}. The two messages below accordingly say 3 and 1.
    services.Screen->Answers = {false, true};
    EXPECT_TRUE(window->AssignFromDictionary(0));
    const QString busy = QStringLiteral("Busy:Ustawiam wartości...Proszę czekać");
    EXPECT_EQ(services.Screen->Calls,
              (QStringList{QStringLiteral("Question:") + TFDBCKontrahent::BulkQuestion, busy, QStringLiteral("CloseBusy"),
                           QStringLiteral("Message:Pomyślnie ustawiono wartość dla 3 kontrahentów"),
                           QStringLiteral("Question:") + TFDBCKontrahent::BulkQuestion, busy, QStringLiteral("CloseBusy"),
                           QStringLiteral("Message:Pomyślnie ustawiono wartość dla 1 kontrahentów")}));
    // The checks stay after the register shows the changes.
    EXPECT_EQ(one("SELECT katcol0 FROM kontrah WHERE GUID = '{T}'"), "4");
    // The bulk change reads the register again, which replaces its rows. The check must still be
    // on {S} afterwards, because the second change, limited to checked rows, depends on it.
    TDataSet *ds = shell()->GetDataSet();
    ASSERT_TRUE(shell()->LocateKeyValue(Variant(QStringLiteral("{S}"))));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Checked"))->AsString(), QStringLiteral("1"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM kontrah WHERE katcol0 = 4"), "3");
    EXPECT_EQ(one("SELECT GROUP_CONCAT(GUID) FROM kontrah WHERE katcol3 = 9"), "{S}");
    EXPECT_EQ(one("SELECT COUNT(*) FROM kontrah WHERE katcol1 <> 0"), "0");
    EXPECT_FALSE(window->SumsText().isEmpty());
}

// The classification of the checked rows is a class chosen in the classes
// tree; the register's filter "Kategoria hier." takes a class's path there
// too, the path being what a counterparty's treenode holds.
TEST_F(KontrahRegisterWindow, TheClassIsChosenInTheTreeForTheBulkChangeAndTheFilter)
{
    exec("DELETE FROM TreeDict WHERE Id = 400");
    // Symbol holds the whole path and subsymbol its last part, and parentGUID builds the tree:
    // root, then Hurt, then Duzi. SelectPath() is given the full path '*|Hurt|Duzi'.
    exec("INSERT INTO TreeDict (GUID, Id, Symbol, subsymbol, parentGUID, Opis) VALUES "
         "('{C1}', 400, '*|Hurt', 'Hurt', 'TREEDICT_400_ROOT', 'Hurt'), "
         "('{C2}', 400, '*|Hurt|Duzi', 'Duzi', '{C1}', 'Duzi')");
    check(shell(), {QStringLiteral("{S}")});
    // Call this before the action that opens the tree: showing a modal window blocks its caller,
    // so the choice has to be prepared in advance. The path is captured by value because the inner
    // function runs after this one has returned.
    const auto choose = [](const QString &path) {
        WhenModalShown([path](QWidget *w) {
            auto *tree = qobject_cast<TETreeDict *>(w);
            ASSERT_NE(tree, nullptr);
            EXPECT_EQ(tree->windowTitle(), TDBPlacesKontrahent::ClassesCaption);
            EXPECT_TRUE(tree->SelectPath(path));
            tree->accept();
        });
    };
    services.Screen->Answers = {true};
    choose(QStringLiteral("*|Hurt|Duzi"));
    EXPECT_TRUE(window->AssignFromDictionary(1));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(GUID) FROM kontrah WHERE treenode = '*|Hurt|Duzi'"), "{S}");

    TFilterItem *item = shell()->GetFilters()->Filters()->ItemByName(TDBPlacesKontrahent::ClassFilterItem);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->HasCustomSettings());
    choose(QStringLiteral("*|Hurt|Duzi"));
    // The filter's own setting opens the same tree and takes the chosen path as its value. It
    // starts to filter only once the item is active and the register is refreshed; the bulk change
    // above then leaves {S} as the one match.
    item->DoCustomSettings();
    EXPECT_EQ(VarToStr(item->ValueDown()), QStringLiteral("*|Hurt|Duzi"));
    item->SetActive(true);
    shell()->RefreshCycle(false);
    EXPECT_EQ(shell()->GetDataSet()->RecordCount(), 1);
    item->SetActive(false);
    shell()->RefreshCycle(false);
}

// The left panel's slides, the contacts dock and the details follow the
// register; commands of areas not in the program say so, dropped files too.
TEST_F(KontrahRegisterWindow, PanelsFollowTheRegisterAndLaterAreasSaySo)
{
    EXPECT_EQ(window->PageWidoki->Caption(), QStringLiteral("Widoki filtrowane..."));
    EXPECT_EQ(window->PageZestawienia->Caption(), QStringLiteral("Zestawienia kontrahentów..."));
    EXPECT_EQ(window->PageZadania->Caption(), QStringLiteral("Zadania i szczegóły"));
    EXPECT_EQ(window->PageWidoki->Shell(), shell());
    EXPECT_EQ(window->FFRDPKontrah1->Caption(), QStringLiteral("Pozycje skojarzone"));
    ASSERT_EQ(window->FFRDPKontrah1->ItemCount(), 1);
    EXPECT_EQ(window->FFRDPKontrah1->ItemCaption(0), QStringLiteral("Kontakty"));
    EXPECT_EQ(window->FRDetalPim->objectName(), QStringLiteral("FFRDetalPim1"));
    // Moving the current row must update the labels and the details at once: the checks below read
    // them without letting any events run.
    ASSERT_TRUE(shell()->LocateKeyValue(Variant(QStringLiteral("{S}"))));
    EXPECT_EQ(window->LabelNazwa->text(), QStringLiteral("Kontrahent: Źródło"));
    EXPECT_EQ(window->LabelSymbol->text(), QStringLiteral("Symbol: \"S\""));
    EXPECT_EQ(window->FRDetalPim->OwnerKey(), QStringLiteral("{S}"));

    // Each of these commands has to give exactly one screen call, the notice that its area is not
    // available. The calls are cleared before each trigger so that one command's notice cannot
    // count for another.
    for (QAction *a : {window->ActionSprzedaz, window->ActionObrotyZamowien, window->ActionTygodniowe,
                       window->ActionRoczne, window->ActionOlap, window->ActionDokumenty, window->ActionCrmOperacje,
                       window->ActionCrmZdarzenia}) {
        SCOPED_TRACE(a->text().toStdString());
        services.Screen->Calls.clear();
        a->trigger();
        ASSERT_EQ(services.Screen->Calls.size(), 1);
        EXPECT_TRUE(services.Screen->Calls.front().contains(QStringLiteral("nie jest jeszcze dostępna")));
    }
    EXPECT_FALSE(window->ActionZestawienia->isEnabled());
    services.Screen->Calls.clear();
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/umowa.pdf"))});
    // The result 0 tells the drag's source that nothing was taken, even though a copy was offered.
    EXPECT_EQ(window->HandleDrop(&dropped, Qt::CopyAction, QPoint(5, 5)), 0);
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls.front().contains(QStringLiteral("Dokumenty kontrahenta")));

    window->resize(1100, 640);
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("kontrah_register.png")));
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("kontrah_register_large.png")));
}

// The register read in the background, as the start-up opens it: the
// grid shows the first rows and grows, the status line says it still reads.
TEST_F(KontrahRegisterWindow, AStreamingRegisterShowsItsFirstRowsAndSaysItIsStillReading)
{
    // seq_1_to_5000 is MariaDB's sequence table, one row for each number, so a single statement
    // makes 5000 counterparties. LPAD gives their symbols equal width, from B00001 to B05000.
    exec("INSERT INTO kontrah (GUID, symbol, nazwa, odbiorca) SELECT CONCAT('{B', seq, '}'), CONCAT('B', "
         "LPAD(seq, 5, '0')), CONCAT('Kontrahent strumieniowy ', seq), 1 FROM seq_1_to_5000");
    shell()->Close();
    // The flag is set while the shell is closed, so that the refresh after it opens the dataset in
    // background mode.
    shell()->BackgroundFetch = true;
    shell()->RefreshCycle(false);
    auto *rows = dynamic_cast<TClientDataSet *>(shell()->GetDataSet());
    ASSERT_NE(rows, nullptr);
    // These checks come before any events are processed, while the dataset still holds exactly its
    // first portion. The rest arrives during the processEvents() loop below.
    ASSERT_TRUE(rows->Fetching());
    EXPECT_EQ(rows->RecordCount(), TClientDataSet::FirstBackgroundRows);
    window->resize(1100, 640);
    // The status line's texts (the window's timer shows them every 100 ms).
    EXPECT_EQ(window->GetSelectionStatus().value(2), QStringLiteral(" Trwa wczytywanie kolejnych pozycji ..."));
    // The window's timer has had no chance to run yet, so the text is put in the status bar by
    // hand for the picture.
    window->StatusBar->showMessage(window->GetSelectionStatus().join(QString()));
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("kontrah_register_reading.png")));
    QElapsedTimer clock;
    clock.start();
    while (rows->Fetching() && clock.elapsed() < 60000)
        QCoreApplication::processEvents();
    EXPECT_EQ(window->GetSelectionStatus().value(2), QStringLiteral(" Aktywna w oczekiwaniu"));
    // Every row, as an open that reads them all at once gives.
    const int streamed = rows->RecordCount();
    // The 5000 rows come on top of the fixture's three, so the count must exceed 5000. The plain
    // open below has to give the same number, which shows that no row was lost or doubled on the
    // way.
    EXPECT_GT(streamed, 5000);
    shell()->BackgroundFetch = false;
    shell()->Close();
    shell()->RefreshCycle(false);
    EXPECT_EQ(shell()->GetDataSet()->RecordCount(), streamed);
}

TEST_F(KontrahRegisterWindow, ReportsOverCheckedRowsCallThePresenterInViewOrder)
{
    auto presenter = std::make_shared<RecordingPresenter>();
    Services::Install<IKontrahPresenter>(presenter);
    window->ExecuteReportById(TFDBCKontrahent::krNalepki, pkPreviewKind, Variant());
    EXPECT_TRUE(presenter->Calls.isEmpty());
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Message:Brak zaznaczonych kontrahentów")});
    // The keys are given as {U}, {S}, {T}, but the presenter is called for {S}, {T}, {U}: the
    // order of the view decides, not the order of checking. Each counterparty gets its own call,
    // and the printing kind arrives as mode 1.
    check(shell(), {QStringLiteral("{U}"), QStringLiteral("{S}"), QStringLiteral("{T}")});
    window->ExecuteReportById(TFDBCKontrahent::krOswiadczenieZaznaczone, pkPrintKind, Variant());
    EXPECT_EQ(presenter->Calls, (QStringList{QStringLiteral("guid:KONTR_OSWIADCZENIE:{S}:1"),
                                             QStringLiteral("guid:KONTR_OSWIADCZENIE:{T}:1"),
                                             QStringLiteral("guid:KONTR_OSWIADCZENIE:{U}:1")}));
    // The view keeps its rows and filter afterwards.
    EXPECT_FALSE(shell()->GetDataSet()->Filtered());
    EXPECT_EQ(shell()->GetDataSet()->RecordCount(), 3);
}

TEST_F(KontrahRegisterWindow, DeleteNeedsLevelFiveAndTheRoleListFiltersTheRegister)
{
    // Lowers only the program's level; the server still grants 5. The refusal must therefore come
    // from the window itself, with its own message and no row deleted.
    Services::Install<IUser>(std::make_shared<OneLevelUser>(4));
    window->ExecuteDelete();
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Error:") + TFDBCKontrahent::DeleteRightMessage});
    EXPECT_EQ(one("SELECT SUM(deleted) FROM kontrah"), "0");
    exec("UPDATE kontrah SET dostawca = 1 WHERE GUID = '{U}'");
    // SetRole() refreshes the register by itself, so the count can be read straight away: {U},
    // just made a supplier, is the only row. The combo box keeps its entries in the order of the
    // role values.
    window->SetRole(krDostawcy);
    EXPECT_EQ(shell()->GetDataSet()->RecordCount(), 1);
    EXPECT_EQ(window->ComboRola->currentIndex(), int(krDostawcy));
    window->SetRole(krAll);
    EXPECT_EQ(shell()->GetDataSet()->RecordCount(), 3);
}

// The find window of "#" opens with an empty text.
class RecordingGuiSupport : public TDbGuiSupport {
public:
    // Notes the field and the starting text as "field|text" and answers false, so no window opens
    // and the test does not block.
    bool FindDialog(TDataSet *, const QString &field, const QString &text, bool, int, int) override
    {
        Found << field + u'|' + text;
        return false;
    }
    QStringList Found;
};

TEST_F(KontrahRegisterWindow, HashInTheGridSearchOpensTheFindWindowEmpty)
{
    auto support = std::make_shared<RecordingGuiSupport>();
    Services::Install<IDbGuiSupport>(support);
    window->GridSearchDialog(QStringLiteral("#"));
    window->GridSearchDialog(QStringLiteral("Cel"));
    // The service is removed before the ASSERT, which could leave the test early and keep the
    // recorder installed. The local pointer still holds the object, so its list can be read
    // afterwards.
    Services::Install<IDbGuiSupport>(nullptr);
    ASSERT_EQ(support->Found.size(), 2);
    EXPECT_TRUE(support->Found[0].endsWith(u'|'));
    EXPECT_TRUE(support->Found[1].endsWith(QStringLiteral("|Cel")));
}

TEST_F(KontrahRegisterWindow, TheSettingsFileKeepsOnlyTheSecretsDigest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZeltoZamowienie.ini"));
    // The settings file is made for the current row, so the expected GUID and the stored digest
    // below both belong to {T}.
    shell()->LocateKeyValue(Variant(QStringLiteral("{T}")));
    // Cancelled: nothing written, nothing stored.
    EXPECT_EQ(window->GenerateIni(), QString());
    EXPECT_EQ(one("SELECT passwd FROM kontrah WHERE GUID = '{T}'"), "");
    // The next value asked of the user is the file's path. The call above had none prepared, which
    // stands for a cancelled dialog.
    services.Screen->Values = {Variant(path)};
    EXPECT_EQ(window->GenerateIni(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The file ends with CR LF, so splitting at LF gives one empty piece after the seventeenth
    // line; hence "at least" and not "exactly".
    ASSERT_GE(lines.size(), 17);
    // "kontrPasswd=" has 12 characters, so mid(12) leaves the secret, and trimmed() takes the CR
    // off. The secret is readable in the file alone: the database must hold a digest that does not
    // contain it but still matches it.
    const QString secret = QString::fromLatin1(lines[11].mid(12).trimmed());
    EXPECT_EQ(lines[10].trimmed(), "kontrGUID={T}");
    const QString stored = one("SELECT passwd FROM kontrah WHERE GUID = '{T}'");
    EXPECT_TRUE(IsKontrahPasswordDigest(stored));
    EXPECT_FALSE(stored.contains(secret));
    EXPECT_TRUE(KontrahPasswordMatches(stored, secret));
}

// ------------------------------------------------------------------ feature links

class KontrahFeatures : public KontrahRegister {
protected:
    void SetUp() override
    {
        KontrahRegister::SetUp();
        loggedSession();
        // Three kinds of class: 'Forma' allows one choice, 'Wymiary' takes values and serves two
        // tables, 'Towarowa' is for goods only. For a counterparty this leaves features 11, 12, 21
        // and 22, the four rows the test expects; 31 belongs to the last class.
        exec("INSERT INTO erp_cechy_def (idn, nazwa, kontekst_tabel, radio_button, EditValue) VALUES "
             "(1, 'Forma', 'kontrah;', 1, 0), (2, 'Wymiary', 'TowrNg;kontrah;', 0, 2), (3, 'Towarowa', 'TowrNg;', 0, 0)");
        exec("INSERT INTO erp_cechy (idn, IdnCechyDef, wymagane, priorytet, opis) VALUES "
             "(11, 1, 0, 1, 'Hurt'), (12, 1, 0, 2, 'Detal'), (21, 2, 1, 1, 'Waga'), (22, 2, 0, 2, 'Wysokość'), "
             "(31, 3, 0, 1, 'Nie dla kontrahenta')");
        // The key and the table come first, as Prepare() and Reload() use them to pick the classes
        // and the links of this one counterparty.
        edit.Key = QStringLiteral("{T}");
        edit.Table = QStringLiteral("kontrah");
        edit.Prepare();
        edit.Reload();
    }
    TErpCechyLinksEdit edit;
};

TEST_F(KontrahFeatures, TheEditFollowsItsRulesAndAppliesOnlyASettledChoice)
{
    ASSERT_EQ(edit.Rows.size(), 4) << "only the classes of counterparties";
    // The one-choice class has nothing chosen: status 2.
    EXPECT_EQ(edit.Status, 2);
    // A required feature stays chosen.
    EXPECT_EQ(edit.Row(21)->Checked, 1);
    // Feature 21 is marked as required and is already chosen after loading, though no link is
    // stored for it. Toggling it has no effect.
    edit.ToggleChecked(21);
    EXPECT_EQ(edit.Row(21)->Checked, 1);
    // Numbers: comma or dot; anything else refused, the value kept.
    for (const char *good : {"12,5", "12.5", "7"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(edit.SetValue(22, QString::fromLatin1(good)));
        EXPECT_EQ(edit.Row(22)->Value, QString::fromLatin1(good));
        EXPECT_EQ(edit.Row(22)->Checked, 1) << "a value chooses the feature";
    }
    for (const char *bad : {"12,5a", "1.2.3", "-1"}) {
        SCOPED_TRACE(bad);
        // A refused value changes neither the row nor its choice: the "7" accepted last by the
        // loop above is still there after each of the three bad texts.
        EXPECT_FALSE(edit.SetValue(22, QString::fromLatin1(bad)));
        EXPECT_EQ(edit.Error, QStringLiteral("Niepoprawna wartość"));
        EXPECT_EQ(edit.Row(22)->Value, QStringLiteral("7"));
    }
    // The dialog cannot close with OK while a one-choice class is open.
    {
        TEerp_cechy_links dialog;
        // The dialog works on a copy, so what it does in this block does not reach the fixture's
        // edit, which goes on below.
        dialog.Edit = edit;
        services.Screen->Calls.clear();
        EXPECT_FALSE(dialog.ConfirmClose());
        EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Warning:") + TEerp_cechy_links::CloseWarning});
    }
    // While the one-choice class has nothing chosen, Apply() raises an error instead of saving
    // part of the choice. The table is still empty afterwards, even though 21 and 22 are chosen.
    EXPECT_THROW(edit.Apply(), Exception);
    EXPECT_EQ(one("SELECT COUNT(*) FROM erp_cechy_links"), "0");
    // One choice of the class: the newly chosen one stays, the other goes.
    edit.ToggleChecked(11);
    EXPECT_EQ(edit.Row(11)->Checked, 1);
    // In a one-choice class, choosing 12 takes the choice off 11 in the same step. With the class
    // settled the status falls from 2 to 0, which is what lets the dialog close and Apply() write.
    edit.ToggleChecked(12);
    EXPECT_EQ(edit.Row(11)->Checked, 0);
    EXPECT_EQ(edit.Row(12)->Checked, 1);
    EXPECT_EQ(edit.Status, 0);
    {
        TEerp_cechy_links dialog;
        dialog.Edit = edit;
        services.Screen->Calls.clear();
        EXPECT_TRUE(dialog.ConfirmClose());
        EXPECT_TRUE(services.Screen->Calls.isEmpty());
    }
    edit.Apply();
    // The links are 12, the required 21 and 22; 12 and 21 have no value, so nothing follows their
    // colon. 11 is absent because its choice was taken back.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(IdnCechy, ':', `Value`) ORDER BY IdnCechy) FROM erp_cechy_links "
                  "WHERE objTable = 'kontrah' AND objGUID = '{T}'"),
              "12:,21:,22:7");
    // Unchoosing a value feature: status 1 is only a warning, and the link goes.
    edit.Prepare();
    edit.Reload();
    // The edit was read again from the stored links, so this toggle takes away a choice that
    // exists in the database. Apply() must delete its link and leave 12 and 21 in place.
    edit.ToggleChecked(22);
    edit.Apply();
    EXPECT_EQ(one("SELECT GROUP_CONCAT(IdnCechy ORDER BY IdnCechy) FROM erp_cechy_links"), "12,21");
}

}   // namespace

// ------------------------------------------------------------------ finding by typing

// Letters typed on the register's grid open the find window with every key
// in its text, in order; the register stands on the row found, and OK, Enter
// or Esc close the window.
class KontrahTypedSearch : public KontrahRegister {
protected:
    void SetUp() override
    {
        KontrahRegister::SetUp();
        // The base fixture's counterparties have the symbols S, T and U, which the first typed
        // letter could find. Without them the search meets just the rows inserted below.
        exec("DELETE FROM kontrah");
        for (const char *row : {"BALTMET|Bałtycki Metal Sp. z o.o.", "KASZUBY|Piekarnia Kaszubska s.c.",
                                "POMHURT|Pomorska Hurtownia Spożywcza S.A.", "OPAKPOL|Opakowania Polskie Sp. z o.o.",
                                "TRANSBAL|Trans-Bałtyk Spedycja Sp. j.", "NOWAKP|Piotr Nowak - przedstawiciel",
                                "STAREMEB|Stare Meble J. Wiśniewski", "INWESTOR|Inwestor Strategiczny S.A."}) {
            const QStringList parts = QString::fromUtf8(row).split(u'|');
            exec(QStringLiteral("INSERT INTO kontrah SET GUID = UUID(), symbol = '%1', nazwa = '%2', odbiorca = 1")
                     .arg(parts[0], parts[1]));
        }
        loggedSession();
        registerShell();
        // Here the real service is installed, not a recorder, because the test is about the actual
        // find window that typing opens.
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        window = std::make_unique<TFDBCKontrahent>(PlaceKontrahent());
        window->SetShell(PlaceKontrahent()->ShlKontrah());
        window->resize(900, 600);
        window->show();
        window->activateWindow();
        // The keys are sent to the grid, so it must have the focus, and the events processed next
        // let the window settle before any typing starts.
        window->GL->setFocus();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        Services::Install<IDbGuiSupport>(nullptr);
        KontrahRegister::TearDown();
    }
    QString currentSymbol() const
    {
        return PlaceKontrahent()->ShlKontrah()->GetDataSet()->FieldByName(QStringLiteral("symbol"))->AsString();
    }
    // Posts the keys of the text to the grid at once (typed faster than the
    // find window opens), types the rest on the grid once the window shows,
    // reads the window's text (without its completion) when its search has
    // settled, and closes it.
    void typeAndClose(const QString &atOnce, const QString &later, const std::function<void(TEDBFind *)> &close)
    {
        // A test may call this more than once, so the results of the earlier search are cleared
        // before the new one is prepared.
        seenText.clear();
        closed = false;
        WhenModalShown([this, later, close](QWidget *w) {
            auto *find = qobject_cast<TEDBFind *>(w);
            ASSERT_NE(find, nullptr) << w->metaObject()->className();
            // The later keys go to the grid even though the find window is now open; the grid has
            // to pass them on, in order, behind the ones posted at first.
            QTest::keyClicks(window->GL, later);
            // Settled: every key posted to the grid has reached the window and
            // the search's pause timer has ended (its search run).
            QCoreApplication::sendPostedEvents(window->GL, QEvent::KeyPress);
            // The search's pause timer has no name, so it is taken as a direct child of the search
            // edit; a deeper search could pick up a timer that belongs to something inside it.
            const QTimer *pause = find->SearchEdit()->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_NE(pause, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([pause] { return !pause->isActive(); }, 30000));
            const QLineEdit *edit = find->Edit();
            // The completion stands after the typed letters as selected text, so the part before
            // the selection is what was typed. With "Stare Meble" shown and " Meble" selected, the
            // result is "Stare".
            seenText = edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text();
            close(find);
            closed = QTest::qWaitFor([find] { return !find->isVisible(); }, 2000);
        });
        // The events are queued, not delivered, so all of them wait before the first one opens the
        // window; Qt deletes them once handled. The key code is counted from A: for 'T' it is
        // Key_A + 19, which is Key_T. This holds for the letters A to Z, so other characters do
        // not belong in this text.
        for (QChar c : atOnce)
            QCoreApplication::postEvent(window->GL, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (c.toUpper().unicode() - 'A'),
                                                                  Qt::NoModifier, QString(c)));
        (void)QTest::qWaitFor([this] { return closed; }, 5000);
    }
    // The register's highlighted row is the dataset's current one.
    bool highlightFollows() const
    {
        TDataSet *ds = PlaceKontrahent()->ShlKontrah()->GetDataSet();
        // RecNo counts from 1 and the grid's rows from 0, so record 3 must be highlighted as row
        // 2.
        return window->GL->currentIndex().row() == ds->RecNo() - 1;
    }
    std::unique_ptr<TFDBCKontrahent> window;
    QString seenText;
    bool closed = false;
};

TEST_F(KontrahTypedSearch, KeysTypedFasterThanTheWindowOpensAllReachIt)
{
    typeAndClose(QStringLiteral("STARE"), QString(), [](TEDBFind *find) { QTest::keyClick(find->Edit(), Qt::Key_Return); });
    EXPECT_EQ(seenText.toUpper(), QStringLiteral("STARE"));
    EXPECT_TRUE(closed) << "Enter";
    EXPECT_EQ(currentSymbol(), QStringLiteral("STAREMEB"));
    EXPECT_TRUE(highlightFollows());
    // A second search on the same window shows that the first one left the grid ready for typing
    // again. Here only the closing by Esc is checked, not the row.
    typeAndClose(QStringLiteral("TR"), QString(), [](TEDBFind *find) { QTest::keyClick(find->Edit(), Qt::Key_Escape); });
    EXPECT_TRUE(closed) << "Esc";
}

TEST_F(KontrahTypedSearch, OverASortedColumnTheKeysTypedLaterJoinTheText)
{
    TDataSet *ds = PlaceKontrahent()->ShlKontrah()->GetDataSet();
    // With the register sorted by name the search goes over the names, so the text "Stare" leads
    // to "Stare Meble J. Wiśniewski", whose symbol is STAREMEB.
    TDBSortAgent(ds).SortByField(QStringLiteral("nazwa"), TDBSortAgent::sdAscending, false);
    ds->First();
    typeAndClose(QStringLiteral("S"), QStringLiteral("tare"), [](TEDBFind *find) {
        // The button is found by its caption, where the ampersand marks the keyboard shortcut. If
        // no button had that caption, nothing would be clicked and the check of 'closed' would
        // fail.
        for (auto *button : find->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("&OK"))
                button->click();
    });
    EXPECT_EQ(seenText, QStringLiteral("Stare"));
    EXPECT_TRUE(closed) << "OK";
    EXPECT_EQ(currentSymbol(), QStringLiteral("STAREMEB"));
    EXPECT_TRUE(highlightFollows());
}
