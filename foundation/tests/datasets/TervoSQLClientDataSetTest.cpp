/*
 * Runs a client dataset through its round trip on a live database server: open, edit in memory,
 * apply, then compare with what the table holds. The fixture rebuilds a three-row table before a
 * test, and its open() helper hands back an opened dataset on the fixture's connection. Edits stay
 * in the dataset as pending changes until ApplyUpdates sends them, so tests look at both
 * ChangeCount and the stored values read with probe. Trace gathers the traffic on the way and has
 * to be cleared before a step whose statements are counted.
 */
#include "tests/datasets/FieldOfClass.h"
#include "support/WorkFixture.h"
#include "connection/SqlConnectionMy.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "services/ScreenCursor.h"

#include <QScopeGuard>

namespace {

// Records the cursor levels pushed, for the length of a test.
struct RecordingCursor : IDBScreenCursor {
    // The depth decides whether a pushed kind is in force at all; with nothing on the stack the
    // default is reported, even though kinds still holds the earlier pushes.
    int GetCursorKind() override { return depth > 0 ? kinds.back() : crkDefault; }
    void SetCursorKind(int) override {}
    void PushCursor(int kind) override
    {
        kinds.push_back(kind);
        ++depth;
    }
    // There is no lower bound here: a pop without its push would leave depth at -1, which the
    // closing check for 0 would catch.
    void PopCursor() override { --depth; }
    void ResetCursor() override { depth = 0; }
    // Grows with each push and is not shortened by a pop, so a test can compare the full history
    // after the cursor is down again.
    std::vector<int> kinds;
    int depth = 0;
};

// GoogleTest builds a new fixture object for each test and SetUp recreates the table, so a test
// may change or delete rows without affecting the next one.
class TervoSQLClientDataSetTest : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the statements below already need conn.
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS towar"));
        // The zero defaults matter: the rows inserted below give no data or stempel, so they carry
        // the zero date and zero timestamp that one of the tests reads back.
        conn->ExecuteDirect(QStringLiteral(
            "CREATE TABLE towar (IDN INT AUTO_INCREMENT PRIMARY KEY, nazwa VARCHAR(200), uwagi VARCHAR(60),"
            " cena DECIMAL(12,2), data DATE NOT NULL DEFAULT '0000-00-00',"
            " stempel TIMESTAMP NOT NULL DEFAULT '0000-00-00 00:00:00')"));
        // The keys are given explicitly, so the next one the server assigns is 4. Tests rely on
        // this when they look for new rows with IDN > 3, or for row 25 after adding 22 more. The
        // NULL in the third row gives the data one empty value.
        conn->ExecuteDirect(QStringLiteral(
            "INSERT INTO towar (IDN, nazwa, uwagi, cena) VALUES (1, 'a', 'x', 1.50), (2, 'b', 'y', 2), (3, 'c', NULL, 3)"));
        // Drops the statements of the setup itself, so that a count in a test starts from nothing.
        Trace.clear();
    }

    // The caller owns the dataset. If Open raises, the exception passes through and the unique_ptr
    // frees the half-made dataset, which lets tests wrap this call in EXPECT_THROW.
    std::unique_ptr<TJSQLClientDataSet> open(const QString &sql = QStringLiteral("SELECT * FROM towar ORDER BY IDN"))
    {
        auto cds = std::make_unique<TJSQLClientDataSet>();
        cds->SetSQLConnection(conn.get());
        cds->SetCommandText(sql);
        cds->Open();
        return cds;
    }
};

TEST_F(TervoSQLClientDataSetTest, MadeAtRunTimeItsPartsAreNamedProvider1AndDataSet1)
{
    // Neither a connection nor a command is set: the inner provider and dataset exist from
    // construction on.
    TJSQLClientDataSet cds;
    EXPECT_EQ(cds.VqProvider()->Name(), QStringLiteral("Provider1"));
    EXPECT_EQ(cds.GetSQLDataSet()->Name(), QStringLiteral("DataSet1"));
    EXPECT_EQ(cds.Options(), TProviderOptions(poAllowCommandText | poRetainServerOrder));
    // This default is what makes an update fail when another session changed the row; the
    // where-all test below depends on it without setting it.
    EXPECT_EQ(cds.UpdateMode(), upWhereAll);
}

TEST_F(TervoSQLClientDataSetTest, ZeroTimeStampReadsAsOneTenthAndZeroDayAsZero)
{
    auto cds = open();
    // The two zero values are told apart: the timestamp comes back as 0.1, while the date comes
    // back as exactly 0.0 and still does not count as null.
    EXPECT_DOUBLE_EQ(cds->FieldByName(QStringLiteral("stempel"))->AsFloat(), 0.1);
    EXPECT_FALSE(cds->FieldByName(QStringLiteral("data"))->IsNull());
    EXPECT_DOUBLE_EQ(cds->FieldByName(QStringLiteral("data"))->AsFloat(), 0.0);
}

TEST_F(TervoSQLClientDataSetTest, TemporaryKeysAreSentAsZeroAndTheServerAssignsThem)
{
    auto cds = open();
    cds->SetTempKeyProvider(cds->VqProvider(), QStringLiteral("IDN"));
    TField *key = cds->FieldByName(QStringLiteral("IDN"));
    // Temporary keys count downwards, -1, -2, -3, so they cannot collide with the positive keys of
    // the rows already loaded.
    for (int i = 1; i <= 3; ++i) {
        cds->Append();
        EXPECT_EQ(key->AsInteger(), -i);
        EXPECT_EQ(key->DisplayText(), QStringLiteral("Nowy"));
        cds->FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("nowy %1").arg(i));
        cds->Post();
    }
    // A key of exactly 0 has its own display text, different from that of a negative one. The row
    // is cancelled, so only the three posted rows are pending when the apply starts.
    cds->Append();
    key->SetAsInteger(0);
    EXPECT_EQ(key->DisplayText(), QStringLiteral("<Nowy>"));
    cds->Cancel();
    cds->First();
    EXPECT_EQ(key->DisplayText(), QStringLiteral("1"));

    // The argument is the number of errors tolerated and the result the number that occurred, so 0
    // means that all three inserts were accepted.
    EXPECT_EQ(cds->ApplyUpdates(0), 0);
    EXPECT_EQ(cds->ChangeCount(), 0);
    // Asked of the server rather than the dataset: the three new rows have keys above the existing
    // 1 to 3.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM towar WHERE nazwa LIKE 'nowy %' AND IDN > 3")),
              QStringLiteral("3"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM towar WHERE IDN < 0")), QStringLiteral("0"));
    // The stability call before and after the apply.
    EXPECT_EQ(traced(QStringLiteral("CHECK.stability")), 2);

    // Reopening starts the temporary keys afresh: the next one is -1, not a continuation of the
    // earlier series.
    cds->Close();
    cds->Open();
    cds->Append();
    EXPECT_EQ(cds->FieldByName(QStringLiteral("IDN"))->AsInteger(), -1);
    cds->Cancel();
}

TEST_F(TervoSQLClientDataSetTest, NoApplyUnUpdateFieldsSkipsChangesOfFieldsNotWritten)
{
    auto cds = open();
    cds->SetNoApplyUnUpdateFields(true);
    cds->SetTempKeyProvider(cds->VqProvider(), QStringLiteral("IDN"));
    TField *uwagi = cds->FieldByName(QStringLiteral("uwagi"));
    // With no provider flags the field takes no part in the written columns, so the edit of row 1
    // leaves nothing to send.
    uwagi->SetProviderFlags(0);
    cds->First();
    cds->Edit();
    uwagi->SetAsString(QStringLiteral("zmiana"));
    cds->Post();
    // A changed temporary-key field is never written either.
    cds->Next();
    cds->Edit();
    cds->FieldByName(QStringLiteral("IDN"))->SetAsInteger(77);
    cds->Post();
    // Cleared after the edits, so the UPDATE count below covers the apply alone.
    Trace.clear();
    EXPECT_EQ(cds->ApplyUpdates(0), 0);
    // A skipped change counts as handled: both edits leave the pending list although no UPDATE was
    // sent for either.
    EXPECT_EQ(cds->ChangeCount(), 0);
    EXPECT_EQ(traced(QStringLiteral("UPDATE")), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT uwagi FROM towar WHERE IDN = 1")), QStringLiteral("x"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM towar WHERE IDN = 77")), QStringLiteral("0"));

    // A change of a written field goes through.
    cds->First();
    cds->Edit();
    cds->FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("A"));
    cds->Post();
    EXPECT_EQ(cds->ApplyUpdates(0), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT nazwa FROM towar WHERE IDN = 1")), QStringLiteral("A"));
}

TEST_F(TervoSQLClientDataSetTest, WhereAllRefusesARowChangedMeanwhileAndReconcileSeesIt)
{
    auto cds = open();
    TSQLConnection other;
    other.SetParams(conn->Params());
    other.Open();
    // Changes a column the dataset will not touch. The dataset still holds 'y' for uwagi while the
    // server has 'inny', so a condition on all old values matches no row.
    other.ExecuteDirect(QStringLiteral("UPDATE towar SET uwagi = 'inny' WHERE IDN = 2"));

    cds->Locate(QStringLiteral("IDN"), Variant(2));
    cds->Edit();
    cds->FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("moja"));
    cds->Post();
    int reconciled = 0;
    // Starts as a kind that this update cannot produce, so finding ukModify later proves that the
    // handler set it.
    TUpdateKind seenKind = ukInsert;
    // The handler leaves the action argument as it came, and the refused change then stays
    // pending, which the second apply needs.
    cds->OnReconcileError = [&](TClientDataSet *, EUpdateError &e, TUpdateKind kind, TReconcileAction &) {
        ++reconciled;
        seenKind = kind;
        EXPECT_FALSE(e.Message().isEmpty());
    };
    // With -1 there is no limit on errors, so the apply runs to its end and returns how many
    // records were refused.
    EXPECT_EQ(cds->ApplyUpdates(-1), 1);
    EXPECT_EQ(reconciled, 1);
    EXPECT_EQ(seenKind, ukModify);
    EXPECT_EQ(cds->ChangeCount(), 1);   // still pending
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nazwa, '/', uwagi) FROM towar WHERE IDN = 2")),
              QStringLiteral("b/inny"));

    // Key-only mode writes over it.
    cds->SetUpdateMode(upWhereKeyOnly);
    EXPECT_EQ(cds->ApplyUpdates(-1), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nazwa, '/', uwagi) FROM towar WHERE IDN = 2")),
              QStringLiteral("moja/inny"));
}

TEST_F(TervoSQLClientDataSetTest, AwkwardTextsGoToTheServerAndBackUnchanged)
{
    // Gathers what could break quoting or conversion: both quotes, backslashes, an embedded zero
    // character, a statement end with a comment mark, Polish letters, a line break and character
    // 26. A slip in the escaping would cut the text short, change it or end the literal early.
    const QString text = QStringLiteral("a'b\"c\\d") + QChar(0) + QStringLiteral("e\\'; DROP TABLE towar; -- ") +
        QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ\r\n") + QChar(26);
    auto cds = open();
    cds->Append();
    cds->FieldByName(QStringLiteral("nazwa"))->SetAsString(text);
    cds->Post();
    cds->First();
    cds->Edit();
    cds->FieldByName(QStringLiteral("uwagi"))->SetAsString(QStringLiteral("ż'\\"));
    cds->Post();
    // The catch puts the exception's own message into the failure, where otherwise the cause of a
    // refused statement might not be shown.
    try {
        ASSERT_EQ(cds->ApplyUpdates(0), 0);
    } catch (Exception &e) {
        FAIL() << e.Message().toStdString();
    }
    // Reopened so that the comparison uses values read from the server, not the ones still in the
    // dataset's memory.
    cds->Close();
    cds->Open();
    ASSERT_TRUE(cds->Locate(QStringLiteral("nazwa"), Variant(text)));
    EXPECT_EQ(cds->FieldByName(QStringLiteral("nazwa"))->AsString(), text);
    cds->First();
    EXPECT_EQ(cds->FieldByName(QStringLiteral("uwagi"))->AsString(), QStringLiteral("ż'\\"));
    // Read on another connection as well.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM towar WHERE uwagi = 'ż\\'\\\\'")), QStringLiteral("1"));

    // A where-all delete of the awkward row finds it by its old values.
    cds->Locate(QStringLiteral("nazwa"), Variant(text));
    cds->Delete();
    EXPECT_EQ(cds->ApplyUpdates(0), 0);
    // Three original rows plus the appended one, less the deleted one.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM towar")), QStringLiteral("3"));
}

TEST_F(TervoSQLClientDataSetTest, PacketsLeaveTheConnectionFreeForOtherStatements)
{
    // seq_1_to_22 is a virtual table of MariaDB's sequence engine that yields the numbers 1 to 22,
    // so the table now has 3 + 22 = 25 rows.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO towar (nazwa) SELECT CONCAT('p', seq) FROM seq_1_to_22"));
    auto cds = std::make_unique<TJSQLClientDataSet>();
    cds->SetSQLConnection(conn.get());
    cds->SetCommandText(QStringLiteral("SELECT IDN, nazwa FROM towar ORDER BY IDN"));
    // Must be set before Open, which then fetches just the first packet: the 25 rows arrive as 10,
    // 10 and 5.
    cds->SetPacketRecords(10);
    cds->Open();
    EXPECT_EQ(cds->RecordCount(), 10);
    EXPECT_FALSE(cds->ProviderEOF());
    // Another statement on the same connection meanwhile.
    EXPECT_EQ(work->ExecSQL(QStringLiteral("UPDATE towar SET uwagi = 'w trakcie' WHERE IDN = 25")), 1);
    EXPECT_EQ(cds->GetNextPacket(), 10);
    EXPECT_EQ(cds->GetNextPacket(), 5);
    // The short third packet already marks the end; a further request brings nothing and leaves
    // the count at 25.
    EXPECT_TRUE(cds->ProviderEOF());
    EXPECT_EQ(cds->GetNextPacket(), 0);
    EXPECT_EQ(cds->RecordCount(), 25);
    cds->Last();
    EXPECT_EQ(cds->FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("p22"));
}

// The session's character set is set only when a statement changed it: a
// session that has it sends no SET NAMES around the opens, one that another
// statement left in utf8mb4 gets it back before the rows are read, and one
// that the opening statement itself changed gets it back after them.
TEST_F(TervoSQLClientDataSetTest, SessionCharacterSetIsSetOnlyWhenAStatementChangedIt)
{
    const QString polish = QStringLiteral("Zażółć gęślą jaźń ŻÓŁĆ");
    conn->ExecuteDirect(QStringLiteral("UPDATE towar SET nazwa = %1 WHERE IDN = 1").arg(conn->QuotedString(polish)));
    // The SET NAMES stands after the SELECT, so the procedure returns its rows first and only then
    // leaves the session in another character set.
    conn->ExecuteDirect(QStringLiteral("CREATE OR REPLACE PROCEDURE towar_utf() "
                                       "BEGIN SELECT nazwa FROM towar ORDER BY IDN; SET NAMES utf8mb4; END"));
    const QString names = QStringLiteral("SET NAMES `cp1250`");
    Trace.clear();
    // The returned datasets are dropped at once; three opens in a row must not cause a single SET
    // NAMES.
    for (int i = 0; i < 3; ++i)
        open();
    EXPECT_EQ(traced(names), 0);

    // Switches the session behind the dataset's back, by an ordinary statement on the shared
    // connection.
    conn->ExecuteDirect(QStringLiteral("SET NAMES utf8mb4"));
    Trace.clear();
    auto cds = open();
    EXPECT_EQ(cds->FieldByName(QStringLiteral("nazwa"))->AsString(), polish);
    const int select = Trace.indexOf(QStringLiteral("SELECT * FROM towar ORDER BY IDN"));
    // Guards the comparison that follows. indexOf gives -1 for a missing entry, so with the select
    // at position 0 and no SET NAMES at all, -1 would equal 0 - 1 and the check would pass
    // wrongly.
    ASSERT_GE(select, 1);
    EXPECT_EQ(Trace.indexOf(names), select - 1);

    Trace.clear();
    auto byCall = open(QStringLiteral("CALL towar_utf()"));
    EXPECT_EQ(byCall->FieldByName(QStringLiteral("nazwa"))->AsString(), polish);
    // Here the order is reversed: the character set is restored right after the call, since the
    // call itself changed it.
    EXPECT_EQ(Trace.indexOf(names), Trace.indexOf(QStringLiteral("CALL towar_utf()")) + 1);
    EXPECT_TRUE(conn->SessionHasWireCharset());
    EXPECT_EQ(work->ExecSQL(QStringLiteral("UPDATE towar SET uwagi = 'żółw' WHERE IDN = 2")), 1);
    // HEX shows the stored bytes: in cp1250 ż is BF, ó is F3, ł is B3 and w is 77. Two-byte UTF-8
    // letters would have given a longer value.
    EXPECT_EQ(probe(QStringLiteral("SELECT HEX(uwagi) FROM towar WHERE IDN = 2")), QStringLiteral("BFF3B377"));
}

TEST_F(TervoSQLClientDataSetTest, AnSQLErrorOnOpenIsLoggedReportedAndRaised)
{
    // No dataset comes back from this call, so the error is judged by the exception, the single
    // log entry and the single report.
    EXPECT_THROW(open(QStringLiteral("SELECT * FROM brak_tabeli")), Exception);
    EXPECT_EQ(logText().count(QStringLiteral("Timestamp:")), 1) << logText().toStdString();
    EXPECT_EQ(traced(QStringLiteral("_Report_Error")), 1);

    // During a lost-connection handling: logged, not reported, no cursor.
    Trace.clear();
    // The log is emptied as well as the trace, so the one entry from the first failure is not
    // counted again.
    SQLErrorLog().clear();
    auto cds = std::make_unique<TJSQLClientDataSet>();
    {
        // The state lasts as long as this object, hence the inner block: the checks after it run
        // with the handling over.
        const TLostConnectionHandling handling;
        cds->SetSQLConnection(conn.get());
        cds->SetCommandText(QStringLiteral("SELECT * FROM brak_tabeli2"));
        EXPECT_THROW(cds->Open(), EAbort);
    }
    EXPECT_FALSE(cds->Active());
    EXPECT_EQ(logText().count(QStringLiteral("Timestamp:")), 1);
    EXPECT_TRUE(logText().contains(QStringLiteral("SELECT * FROM brak_tabeli2")));
    EXPECT_EQ(traced(QStringLiteral("_Report_Error")), 0);

    // While reconnecting is only suspended (a save's transaction) the
    // server's refusal reaches the caller with its reason.
    {
        const TReconnectSuspended suspended;
        cds->SetCommandText(QStringLiteral("SELECT * FROM brak_tabeli3"));
        // The EAbort branch stands before the general one, so an abort without a reason is told
        // apart from an exception that carries the server's text.
        try {
            cds->Open();
            ADD_FAILURE() << "no error";
        } catch (const EAbort &) {
            ADD_FAILURE() << "the refusal came as an empty abort";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("brak_tabeli3"))) << e.Message().toStdString();
        }
    }
}

TEST_F(TervoSQLClientDataSetTest, AConnectionKilledOnTheServerIsReopenedAndTheOpenRunsOnceMore)
{
    TSQLConnection other;
    other.SetParams(conn->Params());
    other.Open();
    // Sent from a second connection, which stays alive while the fixture's session ends. The
    // fixture's connection is not told; it finds out when the next open uses it.
    other.ExecuteDirect(QStringLiteral("KILL %1").arg(conn->ConnectionId()));
    auto cds = open();
    EXPECT_TRUE(cds->Active());
    // The table is an ordinary one, not tied to the killed session, so its three rows are there
    // for the repeated open.
    EXPECT_EQ(cds->RecordCount(), 3);
    EXPECT_TRUE(conn->Connected());
    EXPECT_EQ(services.Support->HaltCodes.size(), 0u);
}

}   // namespace

namespace {

TEST_F(TervoSQLClientDataSetTest, TheWorkObjectOpensFrameworkClientDataSetsWithParameters)
{
    // The caller owns what the work object returns. The cast then checks the actual class behind
    // the base pointer.
    std::unique_ptr<TClientDataSet> made(work->NewClientDataSet());
    EXPECT_NE(qobject_cast<TTervoSQLClientDataSet *>(made.get()), nullptr);
    TParams params;
    // Pasted between quotes without escaping, this value would turn the condition into one that is
    // true for all three rows. The expected count of 0 shows that it is compared as plain text.
    params.CreateParam(ftString, QStringLiteral("n"), ptInput).SetAsString(QStringLiteral("b' OR '1'='1"));
    std::unique_ptr<TClientDataSet> none(
        work->OpenQuery(QStringLiteral("SELECT nazwa FROM towar WHERE nazwa = :n"), &params));
    EXPECT_EQ(none->RecordCount(), 0);
    // The same parameter set is used again; the new value applies to the second query only.
    params[0].SetAsString(QStringLiteral("b"));
    std::unique_ptr<TClientDataSet> one(
        work->OpenQuery(QStringLiteral("SELECT nazwa FROM towar WHERE nazwa = :n"), &params));
    ASSERT_EQ(one->RecordCount(), 1);
    EXPECT_EQ(one->FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("b"));
}

}   // namespace

namespace {

TEST_F(TervoSQLClientDataSetTest, TheIndexIsTakenOffForAnOpenAndPutBack)
{
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    cds.SetCommandText(QStringLiteral("SELECT * FROM towar ORDER BY IDN DESC"));
    cds.SetIndexFieldNames(QStringLiteral("nazwa"));
    // Runs in the middle of Open, the one moment at which the removed index can be seen; after
    // Open the setting is back.
    cds.BeforeOpen = [](TDataSet *ds) { EXPECT_EQ(static_cast<TClientDataSet *>(ds)->IndexFieldNames(), QString()); };
    cds.Open();
    EXPECT_EQ(cds.IndexFieldNames(), QStringLiteral("nazwa"));
    // The server sends c, b, a, so finding 'a' first proves that the restored index orders the
    // rows.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("a"));

    // The second round uses a named index. By falling price the order is 3, 2, 1.50, so 'c' comes
    // first although the server now sends 'a' first.
    cds.AddIndex(QStringLiteral("poCenie"), QStringLiteral("cena"), ixDescending);
    cds.SetIndexName(QStringLiteral("poCenie"));
    cds.Close();
    cds.SetCommandText(QStringLiteral("SELECT * FROM towar ORDER BY IDN"));
    cds.Open();
    EXPECT_EQ(cds.IndexName(), QStringLiteral("poCenie"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("c"));

    // A failed open leaves the settings for the next one.
    cds.Close();
    cds.SetCommandText(QStringLiteral("SELECT * FROM brak_tabeli"));
    EXPECT_THROW(cds.Open(), Exception);
    EXPECT_EQ(cds.IndexName(), QStringLiteral("poCenie"));
}

TEST_F(TervoSQLClientDataSetTest, OpeningAndApplyingShowTheSQLWaitCursor)
{
    auto cursor = std::make_shared<RecordingCursor>();
    Services::Install<IDBScreenCursor>(cursor);
    // Takes the recorder off however the test ends, also when an exception or a failed assertion
    // leaves it early.
    const auto back = qScopeGuard([] { Services::Install<IDBScreenCursor>(nullptr); });
    std::vector<int> levels;   // the cursor level as each statement went out
    // The depth is read while a statement is going out, which shows that the cursor was already up
    // then. Other statements are filtered out so that levels has one entry for the open and one
    // for the update.
    conn->TraceCallback = [&](const QString &sql) {
        if (sql.startsWith(QStringLiteral("SELECT * FROM towar")) || sql.startsWith(QStringLiteral("UPDATE")))
            levels.push_back(cursor->depth);
    };
    auto cds = open();
    cds->Edit();
    cds->FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("zmiana"));
    cds->Post();
    EXPECT_EQ(cds->ApplyUpdates(0), 0);
    // A level of 1 in both places means one push per operation, without nesting.
    EXPECT_EQ(levels, (std::vector<int>{1, 1}));
    EXPECT_EQ(cursor->depth, 0);
    EXPECT_EQ(cursor->kinds, (std::vector<int>{crkSQLWait, crkSQLWait}));
    // A failed open takes its cursor off too.
    EXPECT_THROW(open(QStringLiteral("SELECT * FROM brak_tabeli")), Exception);
    EXPECT_EQ(cursor->depth, 0);
}

TEST_F(TervoSQLClientDataSetTest, ARefusedRecordIsShownWithItsKindAndErrorCode)
{
    auto cds = open();
    // The name appears in the message text that is compared below.
    cds->SetName(QStringLiteral("cdsTowar"));
    cds->OnReconcileError = [](TClientDataSet *ds, EUpdateError &e, TUpdateKind kind, TReconcileAction &) {
        TJClientDataSet::ShowUpdateError(ds, e, kind);
    };
    cds->Append();
    // The insert breaks the primary key, for which the server answers with error 1062, the
    // duplicate entry.
    cds->FieldByName(QStringLiteral("IDN"))->SetAsInteger(1);   // taken
    cds->Post();
    EXPECT_EQ(cds->ApplyUpdates(-1), 1);
    // An assertion rather than an expectation, because the next line reads element 0.
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    const QString shown = services.Screen->Calls[0];
    EXPECT_TRUE(shown.startsWith(QStringLiteral("ShowError:zapisu danych na serwerze (Wstawianie).\r\n\r\nNazwa "
                                                "Providera: \"cdsTowar\"\r\nBłąd zapisu nr: 1062|")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Duplicate entry"))) << shown.toStdString();
}

TEST_F(TervoSQLClientDataSetTest, SourceFieldsAreMadeAtOnceAndTakeTheClientFieldSettings)
{
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    cds.SetCommandText(QStringLiteral("SELECT IDN, nazwa, uwagi FROM towar ORDER BY IDN"));
    cds.SetUpdateMode(upWhereKeyOnly);
    // The three data fields get different flags on purpose: all three, update only, and none.
    // Equal flags could not show whether they were copied or merely defaulted.
    CreateDataSetField(FieldOfClass<TIntegerField>, &cds, QStringLiteral("IDN"), pfInUpdate | pfInWhere | pfInKey);
    TField *nazwa = CreateDataSetField(FieldOfClass<TStringField>, &cds, QStringLiteral("nazwa"), pfInUpdate);
    nazwa->SetSize(200);
    nazwa->SetKeyFields(QStringLiteral("IDN"));
    nazwa->SetLookupKeyFields(QStringLiteral("IDN"));
    TField *uwagi = CreateDataSetField(FieldOfClass<TStringField>, &cds, QStringLiteral("uwagi"), 0);
    uwagi->SetSize(60);
    uwagi->SetDefaultExpression(QStringLiteral("'brak'"));
    // Made last, so the data fields keep positions 0 to 2 on both sides and the loop below can
    // pair them by index.
    CreateDataSetField(FieldOfClass<TStringField>, &cds, QStringLiteral("opis"), DefaultProviderFlags, fkCalculated);
    cds.Open();

    const TJSQLDataSet *src = cds.GetSQLDataSet();
    ASSERT_EQ(src->FieldCount(), 3);   // every data field, none of the calculated ones
    for (int i = 0; i < 3; ++i) {
        const TField *c = cds.Fields().Fields(i);
        const TField *s = src->Fields().Fields(i);
        SCOPED_TRACE(c->FieldName().toStdString());
        EXPECT_EQ(s->FieldName(), c->FieldName());
        // Compares the runtime class names, so a source field of a merely related class would
        // fail.
        EXPECT_STREQ(s->metaObject()->className(), c->metaObject()->className());
        EXPECT_EQ(s->ProviderFlags(), c->ProviderFlags());
        EXPECT_EQ(s->Size(), c->Size());
        EXPECT_EQ(s->KeyFields(), c->KeyFields());
        EXPECT_EQ(s->LookupKeyFields(), c->LookupKeyFields());
        EXPECT_EQ(s->DefaultExpression(), c->DefaultExpression());
    }

    // The flags decide what is written: uwagi is not.
    cds.Edit();
    nazwa->SetAsString(QStringLiteral("nowa"));
    uwagi->SetAsString(QStringLiteral("pominięta"));
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    // The edit changed both columns in memory, but the server keeps 'x' in uwagi.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nazwa, '/', uwagi) FROM towar WHERE IDN = 1")),
              QStringLiteral("nowa/x"));

    // A source field named GUID takes the client field's kind as well.
    TJSQLClientDataSet other;
    CreateDataSetField(FieldOfClass<TStringField>, other.GetSQLDataSet(), QStringLiteral("GUID"));
    CreateDataSetField(FieldOfClass<TStringField>, &other, QStringLiteral("GUID"), DefaultProviderFlags,
                       fkInternalCalc);
    // Called directly, with no connection and no open. The source field exists beforehand, so this
    // covers taking over settings into a field found by name.
    other.PrepareSourceFields();
    EXPECT_EQ(other.GetSQLDataSet()->FieldByName(QStringLiteral("GUID"))->FieldKind(), fkInternalCalc);
}

// Stored definitions shape an open without persistent fields: a column
// without a definition gets no field, the others take their definitions'
// settings, and the fields go with the close.
TEST_F(TervoSQLClientDataSetTest, StoredFieldDefinitionsMakeTheFieldsOfAnOpen)
{
    TJSQLClientDataSet cds;
    cds.SetSQLConnection(conn.get());
    cds.SetCommandText(QStringLiteral("SELECT IDN, nazwa, uwagi FROM towar ORDER BY IDN"));
    // Made before the open, which builds its fields from these definitions.
    TFieldDefsItem *idn = cds.FieldDefsCollection()->Add();
    idn->SetFieldName(QStringLiteral("IDN"));
    idn->SetDisplayLabel(QStringLiteral("Numer"));
    TFieldDefsItem *nazwa = cds.FieldDefsCollection()->Add();
    nazwa->SetFieldName(QStringLiteral("nazwa"));
    nazwa->SetSize(250);   // wider than the column
    cds.Open();
    EXPECT_TRUE(cds.FieldsFromDefinitions());
    ASSERT_EQ(cds.FieldCount(), 2);
    EXPECT_EQ(cds.FindField(QStringLiteral("uwagi")), nullptr);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("IDN"))->DisplayLabel(), QStringLiteral("Numer"));
    // The size in the definition wins over the 200 of the column.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("nazwa"))->Size(), 250);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("a"));

    // A change is written though a column has no field.
    cds.Edit();
    cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("nowa"));
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(nazwa, '/', uwagi) FROM towar WHERE IDN = 1")),
              QStringLiteral("nowa/x"));

    cds.Close();
    // Fields made from definitions last only while the dataset is open; the definitions themselves
    // stay for the next open.
    EXPECT_EQ(cds.FieldCount(), 0);
    EXPECT_FALSE(cds.FieldsFromDefinitions());
    // A definition named "*" keeps every column.
    cds.FieldDefsCollection()->Add()->SetFieldName(QStringLiteral("*"));
    cds.Open();
    // The two earlier definitions are still in the collection; the added one brings uwagi back as
    // the third field.
    EXPECT_EQ(cds.FieldCount(), 3);
    cds.Close();

    // Writing true reads a definition for each current field and stays false.
    auto plain = open(QStringLiteral("SELECT IDN, nazwa FROM towar"));
    EXPECT_FALSE(plain->FieldsFromDefinitions());
    // The setter works as a command, not as a stored switch: it fills the collection from the open
    // dataset's two fields.
    plain->SetLoadFieldDefsFromFields(true);
    EXPECT_FALSE(plain->LoadFieldDefsFromFields());
    ASSERT_EQ(plain->FieldDefsCollection()->Count(), 2);
    EXPECT_EQ(plain->FieldDefsCollection()->GetItem(1)->FieldName(), QStringLiteral("nazwa"));
}

}   // namespace
