// Posting after a change of kind and the removal of postings, as the
// register hands them to the server's ledger routines (stand-ins made here,
// since the ledger is not in this version) and to the ledger's place.

#include "trade/registers/OperacjePosting.h"

#include "trade/documents/tests/DocumentFixture.h"

#include "services/ServiceRegistry.h"
#include "settings/RegKelt.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Records the GUIDs handed to it in place of posting. PostAutomatically answers true, so a
// document given to it counts as posted and the caller can report the Engine road.
struct FakeLedger : IDocumentPosting {
    void PostManually(const QString &Guid, int) override { Opened << Guid; }
    bool PostAutomatically(const QString &Guid) override
    {
        Posted << Guid;
        return true;
    }
    QStringList Opened, Posted;
};

// The fixture keeps its own shared pointer to the installed ledger, so a test can read and clear
// the lists that the code under test fills through the service registry.
class OperacjePosting : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        // Clears what an interrupted run may have left: the CREATE TABLE below has no IF NOT
        // EXISTS and would fail on a leftover.
        dropStandIns();
        exec("CREATE TABLE t133_calls (n INT AUTO_INCREMENT PRIMARY KEY, what VARCHAR(200))");
        ledger = std::make_shared<FakeLedger>();
        Services::Install<IDocumentPosting>(ledger);
    }
    void TearDown() override
    {
        Services::Install<IDocumentPosting>(nullptr);
        dropStandIns();
        DocumentController::TearDown();
    }
    void dropStandIns()
    {
        exec("DROP PROCEDURE IF EXISTS fk_dekretacja");
        exec("DROP PROCEDURE IF EXISTS fk_usuwanie");
        exec("DROP TABLE IF EXISTS t133_calls");
    }
    // The kind is fixed at 104, so the cases differ only in the posted flag and the posting
    // pattern. The texts go into the SQL unescaped and must hold no quotes.
    void document(const char *guid, int posted, const char *pattern)
    {
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = 104, zaksiegowana = %2, wzordekr = '%3'"_s.arg(
            QString::fromLatin1(guid), QString::number(posted), QString::fromLatin1(pattern)));
    }
    // Joins the logged calls in the order they were made. With no rows GROUP_CONCAT gives NULL,
    // which the tests compare as an empty string.
    QString calls() { return probe(u"SELECT GROUP_CONCAT(what ORDER BY n) FROM t133_calls"_s); }
    std::shared_ptr<FakeLedger> ledger;
};

}   // namespace

TEST_F(OperacjePosting, TheSettingChoosesWhoPostsAfterAKindChange)
{
    // Logs only the operation name and the GUID; the other three parameters are there to accept
    // the caller's argument list.
    exec("CREATE PROCEDURE fk_dekretacja(IN a VARCHAR(50), IN g VARCHAR(38), IN p3 TEXT, IN p4 TEXT, IN p5 TEXT) "
         "INSERT INTO t133_calls (what) VALUES (CONCAT(a, ':', g))");
    document("{OS}", 0, "OSTREL");
    document("{OR}", 0, "WZ01");
    document("{PO}", 1, "OSTREL");
    // Setting 0 posts nothing, 1 posts only through the server and 2 adds the engine. So {OR} with
    // pattern WZ01 gives None under 1 but Engine under 2, while {PO}, already posted, gives None
    // under 1 despite its OSTREL.
    struct Case {
        int setting;
        const char *guid;
        TPostingRoad road;
        const char *server;
        const char *engine;
    } cases[] = {
        {0, "{OS}", TPostingRoad::None, "", ""},
        {0, "{OR}", TPostingRoad::None, "", ""},
        {1, "{OS}", TPostingRoad::Server, "DEKRETUJ_OPER:{OS}", ""},
        {1, "{OR}", TPostingRoad::None, "", ""},
        {1, "{PO}", TPostingRoad::None, "", ""},
        {2, "{OS}", TPostingRoad::Server, "DEKRETUJ_OPER:{OS}", ""},
        {2, "{OR}", TPostingRoad::Engine, "", "{OR}"},
        {2, "{XX}", TPostingRoad::Server, "DEKRETUJ_OPER:{XX}", ""},   // missing: unposted "OSTREL"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u"%1 %2"_s.arg(c.setting).arg(QString::fromLatin1(c.guid)).toStdString());
        // Both records are emptied for each case, or an earlier case's call would show up in a
        // later one.
        exec("DELETE FROM t133_calls");
        ledger->Posted.clear();
        reg().WriteInteger(PostAfterKindChangeSetting, c.setting);
        EXPECT_EQ(PostAfterKindChange(QString::fromLatin1(c.guid)), c.road);
        EXPECT_EQ(calls(), QString::fromLatin1(c.server));
        EXPECT_EQ(ledger->Posted.join(u','), QString::fromLatin1(c.engine));
    }
    // Without the ledger's routine the user is told, and nothing is posted.
    exec("DROP PROCEDURE fk_dekretacja");
    // {OS} took the Server road under this setting above, so None here can come only from the
    // dropped routine.
    reg().WriteInteger(PostAfterKindChangeSetting, 1);
    EXPECT_EQ(PostAfterKindChange(u"{OS}"_s), TPostingRoad::None);
    EXPECT_EQ(shownCount(LedgerMissingText), 1);
}

// The check's answer decides: anything but "OK" deletes nothing; the
// temporary table of the GUIDs is gone afterwards, also after a failure.
TEST_F(OperacjePosting, ThePostingsGoOnlyAfterTheServersCheck)
{
    // SetUp has dropped both routines. The message comes back as the function's result here, not
    // through a dialog.
    EXPECT_EQ(DeletePostingsOfDocuments({u"{A}"_s}), LedgerMissingText) << "no routine: nothing runs";
    exec("CREATE TABLE t133_answer (ans VARCHAR(200))");
    // dropStandIns does not know this table, so the guard removes it however the test ends.
    const auto cleanup = qScopeGuard([this] { exec("DROP TABLE IF EXISTS t133_answer"); });
    // Reads the GUIDs from the caller's temporary table, so the log shows what that table held at
    // each step. IFNULL keeps an empty list from turning the whole CONCAT into NULL.
    exec("CREATE PROCEDURE fk_usuwanie(IN a VARCHAR(50), IN p2 TEXT, IN p3 TEXT, IN p4 TEXT) BEGIN "
         "INSERT INTO t133_calls (what) SELECT CONCAT(a, ':', IFNULL(GROUP_CONCAT(GUID ORDER BY GUID), '')) "
         "FROM tmp_guidy_opng; "
         "IF a = 'CHECK.SEL' THEN SELECT ans AS msg_err FROM t133_answer; "
         "ELSE SELECT 'Usunięto dekrety' AS msg_err; END IF; END");
    // A refusal leaves only the CHECK.SEL entry; "OK" adds DELETE.SEL, whose message is returned.
    // The GUID with a quote must arrive as plain text and sorts first, as x precedes the brace.
    // With no GUIDs both steps still run, and the comma in the expected text only separates the
    // two entries.
    struct Case {
        const char *answer;
        QStringList guids;
        const char *shown;
        const char *calls;
    } cases[] = {
        {"Dokument {A} jest w zamkniętym okresie", {u"{A}"_s, u"{B}"_s}, "Dokument {A} jest w zamkniętym okresie",
         "CHECK.SEL:{A},{B}"},
        {"OK", {u"{A}"_s, u"x' OR 1=1 -- "_s}, "Usunięto dekrety", "CHECK.SEL:x' OR 1=1 -- ,{A},DELETE.SEL:x' OR 1=1 -- ,{A}"},
        {"OK", {}, "Usunięto dekrety", "CHECK.SEL:,DELETE.SEL:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        exec("DELETE FROM t133_calls");
        exec("DELETE FROM t133_answer");
        exec(u"INSERT INTO t133_answer VALUES ('%1')"_s.arg(QString::fromUtf8(c.answer)));
        EXPECT_EQ(DeletePostingsOfDocuments(c.guids), QString::fromUtf8(c.shown));
        EXPECT_EQ(calls(), QString::fromUtf8(c.calls));
        // A temporary table is visible only to the connection that created it, so the query has to
        // go through conn.
        EXPECT_ANY_THROW(conn->ExecuteQuery(u"SELECT 1 FROM tmp_guidy_opng"_s)) << "the table is dropped";
    }
    // A check that fails still drops the table.
    exec("DROP TABLE t133_answer");
    // The routine still exists but its SELECT from t133_answer now fails, after the GUIDs were
    // stored. The error reaches the caller as an exception, not as a returned text.
    EXPECT_ANY_THROW(DeletePostingsOfDocuments({u"{A}"_s}));
    EXPECT_ANY_THROW(conn->ExecuteQuery(u"SELECT 1 FROM tmp_guidy_opng"_s));
}
