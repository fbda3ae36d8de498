/*
 * These tests check how a browse shell drives a client dataset: it runs record actions, sends or
 * cancels changes, re-reads rows by key, marks rows as deleted and asks for rights first. The
 * plain tests use small stub shells and datasets in memory. The BrowseActions tests work on a
 * server table, where exec changes rows behind the shell's back and probe reads the server's state
 * past the client's copy. What happened is judged from recorders, namely the SQL trace, the action
 * log and the list of screen messages. These keep growing, so tests clear them just before the
 * step they measure.
 */
#include "support/BrowseShellFixture.h"
#include "shells/ShellRights.h"
#include "sql/ArrayIN.h"
#include "datasets/DataSetRoutines.h"

#include <tuple>

namespace {

// Each test starts with the keys 1 to 5 on the server and loaded into the client dataset, with no
// change pending. The tests count on these keys and on names of the form "Pozycja 2".
class BrowseActions : public BrowseShellFixture {
protected:
    void SetUp() override
    {
        BrowseShellFixture::SetUp();
        fill(5);
        shell.RefreshCycle(false);
        ASSERT_EQ(cds.RecordCount(), 5);
    }

    // Changes a name on the client only: Post puts it into the change log, and the server sees it
    // no sooner than ApplyChanges. A failed ASSERT here leaves just this helper, not the calling
    // test.
    void rename(int idn, const QString &name)
    {
        ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(idn)));
        cds.Edit();
        cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(name);
        cds.Post();
    }
};

// A shell whose sending of changes answers a given number of refused rows.
class RefusingShell : public TClientDataSetBrowseShell {
public:
    // The limit passed in is ignored, so the decision whether this many refusals is a success
    // stays with ApplyChanges, which is what the tests look at.
    int DoApplyUpdates(int) override { return Refused; }
    int GetChangeCount() const override { return Changes; }
    int Refused = 0;
    // One pending change gives ApplyChanges something to send, and this is the number a success
    // reports in AppliedTotal.
    int Changes = 1;
};

// Writes every dataset event it hears into a shared trace.
class TracingShell : public TClientDataSetBrowseShell {
public:
    // The list is shared by reference with the dataset's own handlers, since only one common list
    // can show which of the two was called first. It must outlive the shell.
    explicit TracingShell(QStringList &trace) : m_trace(trace) {}
    void DataSetBeforeInsert(TDataSet *) override { m_trace << QStringLiteral("shell before insert"); }
    void DataSetAfterInsert(TDataSet *) override { m_trace << QStringLiteral("shell after insert"); }
    void DataSetAfterPost(TDataSet *) override { m_trace << QStringLiteral("shell after post"); }
    void DataSetBeforeDelete(TDataSet *) override { m_trace << QStringLiteral("shell before delete"); }
    void DataSetAfterDelete(TDataSet *) override { m_trace << QStringLiteral("shell after delete"); }
    void DataSetAfterScroll(TDataSet *) override { m_trace << QStringLiteral("shell after scroll"); }

private:
    QStringList &m_trace;
};

}   // namespace

TEST(BrowseRecordActions, ActionKindsAndRightsCodesTranslate)
{
    using Shell = TPersistentDataSetBrowseShell;
    // kind: the rights code of the running action, the code an editor of
    // that kind asks for, and the kind a rights code stands for.
    struct Case {
        // The two codes differ for a view: the running action needs only rtaView, while an editor
        // opened in that mode asks for rtaEdit.
        int kind, runningCode, editorCode;
    };
    // Kind 7 is outside the named actions and gets the same codes as saNone, so an unknown kind
    // never yields insert or delete rights.
    const Case cases[] = {
        {Shell::saNone, rtaView, rtaEdit},     {Shell::saDelete, rtaDelete, rtaDelete},
        {Shell::saEdit, rtaEdit, rtaEdit},     {Shell::saInsert, rtaInsert, rtaInsert},
        {Shell::saView, rtaView, rtaEdit},     {7, rtaView, rtaEdit},
    };
    TClientDataSetBrowseShell shell;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The cast is needed to get the unnamed kind 7 into the shell.
        shell.CurrentAction = Shell::TRecordAction(c.kind);
        EXPECT_EQ(shell.GetEditActionCode(), c.runningCode);
        EXPECT_EQ(Shell::EditModeToActionCode(c.kind), c.editorCode);
    }
    // The way back is not an exact inverse: rtaView and 0 both give saEdit, so a view that goes
    // through the codes comes back as an edit.
    const std::pair<int, int> codes[] = {{rtaInsert, Shell::saInsert}, {rtaDelete, Shell::saDelete},
                                         {rtaEdit, Shell::saEdit},     {rtaView, Shell::saEdit},
                                         {0, Shell::saEdit}};
    for (const auto &[code, kind] : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Shell::ActionCodeToEditMode(code), kind);
    }
}

TEST(BrowseApplyFrame, AnswersCountsAndEventsOfApplyChanges)
{
    // A run succeeds while the refused rows do not exceed maxErrors, and -1 tolerates none. With a
    // limit of 2, two refusals succeed and three fail, and the answer is the refused count either
    // way. Skipping the apply answers -1 and leaves out the before event, but the after event
    // still comes.
    struct Case {
        const char *name;
        int maxErrors, refused;
        bool skipApply;
        int answer;
        bool succeeds;
        int before, after;
    };
    const Case cases[] = {
        {"one change, no error", -1, 0, false, 0, true, 1, 1},
        {"one error, none allowed", -1, 1, false, 1, false, 1, 1},
        {"two errors, two allowed", 2, 2, false, 2, true, 1, 1},
        {"three errors, two allowed", 2, 3, false, 3, false, 1, 1},
        {"skip apply", -1, 0, true, -1, false, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RefusingShell shell;
        shell.Refused = c.refused;
        shell.SetSkipApply(c.skipApply);
        int before = 0, after = 0;
        shell.OnBeforeApplyChanges = [&](TPersistentDataSetBrowseShell *) { ++before; };
        shell.OnAfterApplyChanges = [&](TPersistentDataSetBrowseShell *) { ++after; };
        EXPECT_EQ(shell.ApplyChanges(c.maxErrors), c.answer);
        EXPECT_EQ(shell.ApplySucceeded, c.succeeds);
        // AppliedTotal is the number of changes sent, not reduced by refusals: with one change,
        // two refusals and a limit of 2 it is still 1. After a failure it is 0.
        EXPECT_EQ(shell.AppliedTotal, c.succeeds ? 1 : 0);
        EXPECT_EQ(shell.LastApplyResult, c.answer);
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(after, c.after);
    }
    // A before-handler that aborts: answer 0, not a success.
    RefusingShell shell;
    // The abort is a flag the handler sets on the shell. The answer 0 alone then looks like a
    // clean run, so callers have to check ApplySucceeded as well.
    shell.OnBeforeApplyChanges = [](TPersistentDataSetBrowseShell *s) { s->ApplyAborted = true; };
    EXPECT_EQ(shell.ApplyChanges(-1), 0);
    EXPECT_FALSE(shell.ApplySucceeded);
    EXPECT_EQ(shell.AppliedTotal, 0);
}

TEST(BrowseApplyFrame, MessagesFrameApplyAndCancel)
{
    RefusingShell shell;
    QList<int> messages;
    shell.OnShellMessage = [&](TPersistentDataSetBrowseShell *, int message, int &) { messages << message; };
    // Without the message option neither call reports anything, although both do their work.
    shell.ApplyChanges(-1);
    shell.CancelChanges();
    EXPECT_TRUE(messages.isEmpty());
    shell.MessageOptions = TPersistentDataSetBrowseShell::moApplyMessages;
    shell.ApplyChanges(-1);
    shell.CancelChanges();
    // Apply and cancel use the same pair, 1547 at the start and 1548 at the end, so a listener
    // can't tell from the numbers which of the two is running.
    EXPECT_EQ(messages, (QList<int>{1547, 1548, 1547, 1548}));
    // The apply just before succeeded, so it is CancelChanges that resets the flag.
    EXPECT_FALSE(shell.ApplySucceeded);
}

TEST(BrowseApplyFrame, SaveAndCancelAreToldInOneOrder)
{
    RefusingShell shell;
    shell.MessageOptions = TPersistentDataSetBrowseShell::moApplyMessages;
    QStringList trace;
    shell.OnShellMessage = [&](TPersistentDataSetBrowseShell *, int message, int &) {
        trace << QString::number(message);
    };
    shell.OnBeforeApplyChanges = [&](TPersistentDataSetBrowseShell *) { trace << QStringLiteral("before"); };
    shell.OnAfterApplyChanges = [&](TPersistentDataSetBrowseShell *) { trace << QStringLiteral("after"); };
    shell.OnAfterCancelChanges = [&](TPersistentDataSetBrowseShell *) { trace << QStringLiteral("after cancel"); };
    // The flag is read inside the slot to show that ApplySucceeded is already settled when the
    // signal is sent.
    QObject::connect(&shell, &TPersistentDataSetBrowseShell::ChangesApplied, [&] {
        trace << QStringLiteral("applied ") + (shell.ApplySucceeded ? u'1' : u'0');
    });
    QObject::connect(&shell, &TPersistentDataSetBrowseShell::ChangesCancelled,
                     [&] { trace << QStringLiteral("cancelled"); });
    shell.ApplyChanges(-1);
    shell.Refused = 1;
    shell.ApplyChanges(-1);
    shell.CancelChanges();
    // A refused apply goes through the same five steps as a good one and differs only in the flag.
    // Cancelling has no before event, and its callback runs ahead of its signal. The numbered
    // messages enclose everything else.
    EXPECT_EQ(trace, (QStringList{"1547", "before", "after", "applied 1", "1548",       //
                                  "1547", "before", "after", "applied 0", "1548",       //
                                  "1547", "after cancel", "cancelled", "1548"}));

    // A rights level set from outside is told once per change.
    int rights = 0;
    QObject::connect(&shell, &TPersistentDataSetBrowseShell::RightsChanged, [&] { ++rights; });
    // The second call repeats the level and stays silent, so three calls give two signals.
    shell.SetExternalUprawnienie(3);
    shell.SetExternalUprawnienie(3);
    shell.SetExternalUprawnienie(1);
    EXPECT_EQ(rights, 2);
}

// A shell with a custom row, caption and column for its grids.
class CustomInfoShell : public TClientDataSetBrowseShell {
public:
    int GetCustomRowIndex() override { return 3; }
    QString GetCustomCaption() override { return QStringLiteral("Razem"); }
    int GetCustomColumnIndex() override { return 1; }
    void CustomNotify() override { ++Notified; }
    int Notified = 0;
};

TEST(ClientShellHooks, GridOperationsReachTheShellAndItsDataset)
{
    // The custom info a grid asks for through the interface comes from the
    // shell's own operations; the base answers are neutral.
    CustomInfoShell custom;
    // The calls go through the interface pointer, as a grid would make them, so the test fails if
    // the interface stops reaching the shell's overrides.
    IShellCustomInfo *info = dynamic_cast<IShellCustomInfo *>(&custom);
    ASSERT_NE(info, nullptr);
    info->CustomNotify();
    EXPECT_EQ(std::make_tuple(info->GetCustomRowIndex(), info->GetCustomCaption(), info->GetCustomColumnIndex(),
                              custom.Notified),
              std::make_tuple(3, QStringLiteral("Razem"), 1, 1));
    TClientDataSetBrowseShell plain;
    // A shell without overrides answers -1 for row and column and an empty caption.
    info = &plain;
    EXPECT_EQ(std::make_tuple(info->GetCustomRowIndex(), info->GetCustomCaption(), info->GetCustomColumnIndex()),
              std::make_tuple(-1, QString(), -1));

    TJClientDataSet ds;
    // The fields are created before CreateDataSet, so that the dataset opens with them as its
    // columns.
    TField *id = CreateDataSetField([](TComponent *o) -> TField * { return new TIntegerField(o); }, &ds, "ID");
    TField *name = CreateDataSetField([](TComponent *o) -> TField * { return new TStringField(o); }, &ds, "NAZWA");
    ds.CreateDataSet();
    for (int i = 1; i <= 3; ++i)
        ds.AppendRecord({Variant(i), Variant(QStringLiteral("n%1").arg(i))});

    // A choice asked for a lookup column fires the dataset's event; other
    // datasets and a missing field ask nothing.
    QStringList asked;
    // A dash stands for a null lookup field, which keeps that call apart from one that never
    // fired.
    ds.ChoiceForField = [&](TField *f, TField *lookup) {
        asked << f->FieldName() + QLatin1Char('/') + (lookup ? lookup->FieldName() : QStringLiteral("-"));
    };
    // Of the five calls only the first two are recorded. A null lookup still fires, while a null
    // field, a dataset of the plain TClientDataSet type and a null dataset are passed over.
    TClientDataSetBrowseShell::FireChoiceForField(&ds, name, id);
    TClientDataSetBrowseShell::FireChoiceForField(&ds, id, nullptr);
    TClientDataSetBrowseShell::FireChoiceForField(&ds, nullptr, id);
    TClientDataSet other;
    TClientDataSetBrowseShell::FireChoiceForField(&other, name, id);
    TClientDataSetBrowseShell::FireChoiceForField(nullptr, name, id);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("NAZWA/ID"), QStringLiteral("ID/-")}));

    // The index field takes another field's value: the key GotoKey finds.
    TJClientDataSet source;
    CreateDataSetField([](TComponent *o) -> TField * { return new TIntegerField(o); }, &source, "K");
    source.CreateDataSet();
    source.AppendRecord({Variant(2)});
    plain.SetDataSet(&ds);
    ds.SetIndexFieldNames(QStringLiteral("ID"));
    // The cursor is put on ID 3 first, so that ending on ID 2 proves GotoKey moved it.
    ds.Last();
    ds.SetKey();
    // Between SetKey and GotoKey field values go into the search key and not into a record, so
    // this looks for ID 2 and changes no row. The order SetKey, SetIndexField, GotoKey is
    // required.
    plain.SetIndexField(0, source.Fields()[0]);
    plain.SetIndexField(1, source.Fields()[0]); // no index field there
    ASSERT_TRUE(ds.GotoKey());
    EXPECT_EQ(id->AsInteger(), 2);
    // The dataset was declared after the shell and is destroyed before it, so the shell has to let
    // go of it while both still exist.
    plain.SetDataSet(nullptr);
}

TEST(ClientShellHooks, RecordEventsReachTheShellBeforeTheHandlers)
{
    QStringList trace;
    TJClientDataSet ds;
    CreateDataSetField([](TComponent *o) -> TField * { return new TIntegerField(o); }, &ds, "ID");
    ds.CreateDataSet();
    ds.AppendRecord({Variant(1)});
    ds.AppendRecord({Variant(2)});
    // Makes a handler that writes its fixed name into the shared trace. The list is captured by
    // reference and the name by value, since the parameter is gone by the time an event fires.
    const auto handler = [&](const char *name) {
        return [&trace, name](TDataSet *) { trace << QString::fromLatin1(name); };
    };
    ds.BeforeInsert = handler("before insert");
    ds.AfterInsert = handler("after insert");
    ds.AfterPost = handler("after post");
    ds.BeforeDelete = handler("before delete");
    ds.AfterDelete = handler("after delete");
    ds.AfterScroll = handler("after scroll");
    TracingShell shell(trace);
    // The shell is attached after the handlers were set and is still called first, so the order
    // does not depend on who registered earlier.
    shell.SetDataSet(&ds);
    ASSERT_EQ(ds.Shell(), &shell);

    struct Step {
        const char *name;
        std::function<void()> run;
        QStringList expected;
    };
    // The steps depend on each other and must run in this order: First leaves row 2 for row 1,
    // Append opens the record that Post stores as ID 3, and Delete removes that same record.
    // Append and Delete also move the cursor, which is why a scroll pair ends their lists.
    const Step steps[] = {
        {"scroll", [&] { ds.First(); }, {"shell after scroll", "after scroll"}},
        {"append",
         [&] { ds.Append(); },
         {"shell before insert", "before insert", "shell after insert", "after insert", "shell after scroll",
          "after scroll"}},
        {"post",
         [&] {
             ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(3);
             ds.Post();
         },
         {"shell after post", "after post"}},
        {"delete",
         [&] { ds.Delete(); },
         {"shell before delete", "before delete", "shell after delete", "after delete", "shell after scroll",
          "after scroll"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Clearing here keeps the setup and the earlier steps out of the comparison.
        trace.clear();
        step.run();
        EXPECT_EQ(trace, step.expected);
    }

    // A detached shell hears nothing more; the handlers still run.
    shell.SetDataSet(nullptr);
    EXPECT_EQ(ds.Shell(), nullptr);
    trace.clear();
    // The delete left the cursor on the last remaining row, so Prior really moves and causes one
    // scroll.
    ds.Prior();
    EXPECT_EQ(trace, QStringList{QStringLiteral("after scroll")});
}

TEST_F(BrowseActions, ApplySendsTheChangesWithTheStabilityCallAroundAndKeepsTheKeys)
{
    // One row is modified, one inserted and one deleted, which makes the three changes
    // AppliedTotal reports below.
    rename(2, QStringLiteral("Druga"));
    cds.Append();
    cds.FieldByName(QStringLiteral("idn"))->SetAsInteger(6);
    cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Szósta"));
    cds.Post();
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(3)));
    cds.Delete();
    Trace.clear();
    EXPECT_EQ(shell.ApplyChanges(-1), 0);
    EXPECT_TRUE(shell.ApplySucceeded);
    EXPECT_EQ(shell.AppliedTotal, 3);
    // The stability call is made twice for the whole apply, once on each side, and not once for
    // each row.
    EXPECT_EQ(traced(QStringLiteral("CHECK.stability")), 2);
    EXPECT_EQ(probe("SELECT nazwa FROM kartoteka WHERE idn = 2"), QStringLiteral("Druga"));
    // Five rows plus one inserted minus one deleted leaves five, so the names and key lists are
    // needed to tell this from nothing having been sent.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM kartoteka"), QStringLiteral("5"));
    // The keys stay listed by kind of change after the apply has emptied the change log, so
    // callers can still learn which rows were touched.
    EXPECT_TRUE(shell.ModifiedKeys()->Contains(Variant(2)));
    EXPECT_TRUE(shell.InsertedKeys()->Contains(Variant(6)));
    EXPECT_TRUE(shell.DeletedKeys()->Contains(Variant(3)));

    // A row changed meanwhile by another user is refused, reported to the
    // hook and shown once, in Polish, with the reason.
    services.Screen->Calls.clear();
    // The order matters: the local edit still remembers the old name, the server's row then gets
    // another one, and the update no longer finds the row it expects.
    rename(4, QStringLiteral("Moja"));
    exec("UPDATE kartoteka SET nazwa = 'Cudza' WHERE idn = 4");
    EXPECT_EQ(shell.ApplyChanges(-1), 1);
    EXPECT_FALSE(shell.ApplySucceeded);
    EXPECT_EQ(shell.FailedCodes.size(), 1u);
    // A refused change stays in the log, so the user's input is not lost and can be sent again or
    // cancelled.
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(services.Screen->Calls,
              QStringList{QStringLiteral("Warning:Zmiany nie zostały zapisane na serwerze.\r\n"
                                         "Rekord nie został znaleziony albo zmienił go inny użytkownik")});
    // Without this the refused rename would be sent again together with the insert below and spoil
    // its counts.
    shell.CancelChanges();

    // A row the server refuses reaches the hook with the server's error and
    // the user with its reason; a dataset that handles refusals itself (as
    // the record editor does) is left to say it alone.
    services.Screen->Calls.clear();
    shell.FailedCodes.clear();
    cds.Append();
    // Key 1 is already taken on the server, but the client accepts the row, so the refusal comes
    // only with the apply.
    cds.FieldByName(QStringLiteral("idn"))->SetAsInteger(1);
    cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Dubel"));
    cds.Post();
    EXPECT_EQ(shell.ApplyChanges(-1), 1);
    EXPECT_EQ(shell.FailedCodes, std::vector<int>{1062});   // a duplicate key
    EXPECT_EQ(services.Screen->Calls, QStringList{QStringLiteral("Warning:Zmiany nie zostały zapisane na serwerze.\r\n"
                                                                 "Pozycja o takiej wartości już istnieje.")});
    services.Screen->Calls.clear();
    int heard = 0;
    // The dataset's own handler takes over the report. The insert refused above is still pending,
    // so the same refusal happens again, this time heard once here and not shown on the screen.
    cds.OnReconcileError = [&](TClientDataSet *, EUpdateError &, TUpdateKind, TReconcileAction &) { ++heard; };
    EXPECT_EQ(shell.ApplyChanges(-1), 1);
    // The handler refers to a local counter and the dataset outlives this test body, so it has to
    // be removed here.
    cds.OnReconcileError = nullptr;
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << services.Screen->Calls.join(u'\n').toStdString();

    shell.CancelChanges();
    EXPECT_EQ(cds.ChangeCount(), 0);
    shell.OpenData();
    // Opening the data anew empties the list of modified keys that the first apply had filled.
    EXPECT_EQ(shell.ModifiedKeys()->Count(), 0);
}

TEST_F(BrowseActions, AnInsertWithGeneratedKeysOpensOnlyTheNewRecord)
{
    // With this kind the shell makes the key itself when an insert starts, so it is known before
    // anything is posted.
    shell.KeyKind = TPersistentDataSetShell::kkGenerated;
    shell.KeyFieldName = QStringLiteral("guid");
    shell.ChangeTimeFieldName.clear();
    // The existing rows get short keys such as "{3}", which the edit at the end of the test uses.
    exec("UPDATE kartoteka SET guid = CONCAT('{', idn, '}')");
    ASSERT_TRUE(shell.EditRecord(Variant(), TPersistentDataSetBrowseShell::saInsert));
    EXPECT_EQ(cds.State(), dsInsert);
    const QString guid = cds.FieldByName(QStringLiteral("guid"))->AsString();
    // A GUID in text form has 36 characters, and the two braces make 38.
    EXPECT_EQ(guid.size(), 38);
    EXPECT_TRUE(guid.startsWith(u'{') && guid.endsWith(u'}'));
    EXPECT_EQ(shell.ActionKey, Variant(guid));
    // The query is limited to the new key, which no row on the server has yet. The dataset
    // therefore opens empty, and after Cancel the count is 0 and not 5.
    EXPECT_TRUE(shell.LastOpenedSQL.contains(QStringLiteral("k.guid='%1'").arg(guid)))
        << shell.LastOpenedSQL.toStdString();
    cds.Cancel();
    EXPECT_EQ(cds.RecordCount(), 0);

    // Editing an existing key opens that record alone.
    ASSERT_TRUE(shell.EditRecord(Variant(QStringLiteral("{3}")), TPersistentDataSetBrowseShell::saEdit));
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("idn"))->AsInteger(), 3);
}

TEST_F(BrowseActions, MarkDeletedSetsAndClearsTheMarkerOnly)
{
    Trace.clear();
    shell.DeletedFieldName.clear();
    // Without a marker field there is nothing to set: the call answers false, sends no UPDATE and
    // logs nothing.
    EXPECT_FALSE(shell.MarkDeleted(Variant(2), 1));
    EXPECT_EQ(traced(QStringLiteral("UPDATE")), 0);
    EXPECT_TRUE(log->Entries.empty());

    shell.DeletedFieldName = QStringLiteral("usuniety");
    shell.PlaceNumber = 2000;
    EXPECT_TRUE(shell.MarkDeleted(Variant(2), 1));
    EXPECT_EQ(probe("SELECT usuniety FROM kartoteka WHERE idn = 2"), QStringLiteral("1"));
    EXPECT_TRUE(shell.MarkDeleted(Variant(2), 0));
    EXPECT_EQ(probe("SELECT usuniety FROM kartoteka WHERE idn = 2"), QStringLiteral("0"));
    // No row has key 99, and a call that marks no row answers false.
    EXPECT_FALSE(shell.MarkDeleted(Variant(99), 1));
    // A key holding a quote stays a value.
    EXPECT_FALSE(shell.MarkDeleted(Variant(QStringLiteral("9' OR '1'='1")), 1));
    EXPECT_EQ(probe("SELECT SUM(usuniety) FROM kartoteka"), QStringLiteral("0"));
    // Only the two calls that changed a row are logged. Setting and clearing share action number 4
    // and differ in the text, "Usuwam" for 1 and "Przywracam" for 0.
    EXPECT_EQ(
        log->Entries,
        (std::vector<LoggedAction>{{2000, 4, "2", "Usuwam", "kartoteka"}, {2000, 4, "2", "Przywracam", "kartoteka"}}));
}

TEST_F(BrowseActions, MarkDeletedKeysWalksValidBookmarksWithProgress)
{
    cds.First();
    const TBookmark first = cds.GetBookmark();
    cds.Last();
    const TBookmark last = cds.GetBookmark();
    // The middle bookmark belongs to no row. It is passed over without an error, and the valid one
    // after it is still handled.
    shell.MarkDeletedKeys({first, TBookmark::FromString(QStringLiteral("999999")), last}, 1, true);
    EXPECT_EQ(probe("SELECT GROUP_CONCAT(idn) FROM kartoteka WHERE usuniety = 1"), QStringLiteral("1,5"));
    // The walk visits other rows, but the cursor ends on the row where it stood before the call.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("idn"))->AsInteger(), 5);
    // A count other than 0 would leave the controls bound to this dataset frozen.
    EXPECT_EQ(cds.DisableCount(), 0);
}

// Many rows are marked in batches of statements in one transaction: a row
// the server refuses in the last batch leaves the earlier batches unmarked
// too, and a second try without the refusal marks them all and logs each.
TEST_F(BrowseActions, MarkDeletedKeysBatchesInOneTransaction)
{
    // The extra 100 rows make a second, incomplete batch, so one batch can succeed before the
    // other is refused.
    const int rows = TPersistentDataSetBrowseShell::MarkDeletedBatchSize + 100;
    fill(rows);
    cds.Close();   // read whole again: the rows were written with an old change time
    shell.RefreshCycle(false);
    ASSERT_EQ(cds.RecordCount(), rows);
    QList<TBookmark> all;
    // The bookmarks are gathered in walking order, which decides which rows share a batch.
    for (cds.First(); !cds.Eof(); cds.Next())
        all << cds.GetBookmark();
    // Row 550 has to fall into the second batch, which holds for a batch size from 450 to 549.
    // With a smaller size the row would not exist and nothing would be refused, and with a larger
    // one the first batch would already fail. The test on usuniety limits the refusal to marking.
    exec("CREATE TRIGGER kartoteka_odmowa BEFORE UPDATE ON kartoteka FOR EACH ROW "
         "IF NEW.idn = 550 AND NEW.usuniety = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'odmowa'; END IF");
    Trace.clear();
    EXPECT_THROW(shell.MarkDeletedKeys(all, 1, false), Exception);
    // The first batch had gone through on the server, so a count of 0 shows that it was rolled
    // back with the second.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM kartoteka WHERE usuniety = 1"), QStringLiteral("0"));
    // Two statements of the batches (the error report quotes the failed one).
    const qsizetype sent = std::count_if(Trace.begin(), Trace.end(), [](const QString &sql) {
        // Matching the start of the text leaves out the traced error report, which only quotes the
        // failed statement further in.
        return sql.startsWith(QStringLiteral("UPDATE kartoteka SET usuniety = 1"));
    });
    EXPECT_EQ(sent, 2);
    EXPECT_TRUE(log->Entries.empty());

    exec("DROP TRIGGER kartoteka_odmowa");
    shell.LogActions = true;
    shell.PlaceNumber = 2000;
    shell.MarkDeletedKeys(all, 1, false);
    EXPECT_EQ(probe("SELECT COUNT(*) FROM kartoteka WHERE usuniety = 1"), QString::number(rows));
    // Batching saves statements, not log entries: each marked row still gets its own.
    EXPECT_EQ(log->Entries.size(), size_t(rows));
}

TEST_F(BrowseActions, RecordActionsAreLoggedAndEditsOnlyWhenApplied)
{
    shell.LogActions = true;
    shell.PlaceNumber = 2000;
    // With both options off the rows stay loaded from one EditRecord to the next, so an insert, an
    // edit and a delete can gather for a single ApplyChanges.
    shell.RestrictToKey = false;
    shell.AutoOpenClose = false;
    ASSERT_TRUE(shell.EditRecord(Variant(), TPersistentDataSetBrowseShell::saInsert));
    cds.FieldByName(QStringLiteral("idn"))->SetAsInteger(7);
    cds.Post();
    ASSERT_TRUE(shell.EditRecord(Variant(3), TPersistentDataSetBrowseShell::saEdit));
    rename(3, QStringLiteral("Trzecia"));
    ASSERT_TRUE(shell.EditRecord(Variant(4), TPersistentDataSetBrowseShell::saDelete));
    // The insert and the delete were logged as soon as they were started. The edit is still
    // missing, because it counts only once it has been applied.
    EXPECT_EQ(log->Entries.size(), 2u);
    EXPECT_EQ(shell.ApplyChanges(-1), 0);
    ASSERT_EQ(log->Entries.size(), 3u);
    // The key is empty because the entry was written when the insert began, before idn was set to
    // 7.
    EXPECT_EQ(log->Entries[0], (LoggedAction{2000, 2, "", "Kreuję", "kartoteka"}));
    EXPECT_EQ(log->Entries[1], (LoggedAction{2000, 4, "4", "Usuwam", "kartoteka"}));
    // The edit comes last in the log although it was made before the delete, since entries follow
    // the time of logging.
    EXPECT_EQ(log->Entries[2].Action, 5);

    // The log's own key field names the record.
    log->Entries.clear();
    // The logged name is that of the row being deleted, "Pozycja 2", so the field is read while
    // the record can still be reached.
    shell.LogKeyFieldName = QStringLiteral("nazwa");
    ASSERT_TRUE(shell.EditRecord(Variant(2), TPersistentDataSetBrowseShell::saDelete));
    EXPECT_EQ(log->Entries, (std::vector<LoggedAction>{{2000, 4, "Pozycja 2", "Usuwam", "kartoteka"}}));

    log->Entries.clear();
    shell.LogActions = false;
    ASSERT_TRUE(shell.EditRecord(Variant(2), TPersistentDataSetBrowseShell::saDelete));
    EXPECT_TRUE(log->Entries.empty());
}

TEST_F(BrowseActions, ReReadingARecordKeepsTheChangeLogAndDropsAVanishedOne)
{
    // This pending edit is the one change that must survive all the re-reading below, hence the
    // change count of 1 at both checks.
    rename(1, QStringLiteral("Moja zmiana"));
    exec("UPDATE kartoteka SET nazwa = 'Z serwera' WHERE idn = 2");
    exec("DELETE FROM kartoteka WHERE idn = 3");
    shell.RefreshRecordByKey(Variant(2));
    // The key is gone from the server, so its row is dropped from the client without being logged
    // as a delete, which a later apply would try to send.
    shell.RefreshRecordByKey(Variant(3));
    EXPECT_EQ(nameOf(2), QStringLiteral("Z serwera"));
    EXPECT_FALSE(cds.Locate(QStringLiteral("idn"), Variant(3)));
    EXPECT_EQ(cds.RecordCount(), 4);
    EXPECT_EQ(cds.ChangeCount(), 1);

    // Several keys at once; an empty list changes nothing.
    exec("UPDATE kartoteka SET nazwa = CONCAT('Nowa ', idn) WHERE idn IN (4, 5)");
    TArrayIN keys;
    keys.AddValue(Variant(4));
    keys.AddValue(Variant(5));
    // Both rows are fetched by one call, and their new values enter as server data, not as changes
    // by the user.
    EXPECT_TRUE(shell.RefreshRecordsByKeys(&keys));
    EXPECT_EQ(nameOf(4), QStringLiteral("Nowa 4"));
    EXPECT_EQ(nameOf(5), QStringLiteral("Nowa 5"));
    TArrayIN none;
    QString before;
    // The query text is compared around the call to show that an empty key list leaves no
    // condition behind in it.
    shell.GetSQL(before);
    EXPECT_TRUE(shell.RefreshRecordsByKeys(&none));
    QString after;
    shell.GetSQL(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(cds.ChangeCount(), 1);
}

TEST_F(BrowseActions, RefreshKeysDropsGoneKeysAndReadsTheOthersOnce)
{
    exec("UPDATE kartoteka SET nazwa = 'Odświeżona' WHERE idn = 2");
    exec("DELETE FROM kartoteka WHERE idn = 1");
    // Key 2 is in both lists on purpose: the first names rows to drop, the second rows to read. It
    // has to end up present with its new name, while key 1, found only in the first list,
    // disappears.
    TArrayIN gone, again;
    gone.AddValue(Variant(1));
    gone.AddValue(Variant(2));
    again.AddValue(Variant(2));
    shell.DoAction(TPersistentDataSetBrowseShell::daRefreshKeys, &gone, &again, nullptr);
    EXPECT_FALSE(cds.Locate(QStringLiteral("idn"), Variant(1)));
    EXPECT_EQ(nameOf(2), QStringLiteral("Odświeżona"));
    EXPECT_EQ(cds.RecordCount(), 4);
    // Neither dropping nor re-reading rows may look like the user's work, or the next apply would
    // send it to the server.
    EXPECT_EQ(cds.ChangeCount(), 0);
}

TEST_F(BrowseActions, RightsGateRecordActions)
{
    auto user = std::make_shared<LevelUser>();
    // The user service is shared by the whole process, so the test has to take it out again at its
    // end.
    Services::Install<IUser>(user);
    shell.RightsKey = QStringLiteral("Kartoteka_testowa");
    shell.RestrictToKey = false;
    int before = 0;
    shell.OnBeforeRecordAction = [&](TPersistentDataSetBrowseShell *) { ++before; };
    struct Case {
        const char *name;
        int level;
        TPersistentDataSetBrowseShell::TRecordAction action;
        bool allowed, skipApply;
    };
    // The levels build up: viewing needs 1, inserting 2, full editing 4 and deleting 5. Editing at
    // 2 or 3 is still allowed, but SkipApply is turned on so that nothing is sent. Level 3 shows
    // this for a record that belongs to somebody else.
    const Case cases[] = {
        {"no right at all", 0, TPersistentDataSetBrowseShell::saView, false, false},
        {"view at level 1", 1, TPersistentDataSetBrowseShell::saView, true, false},
        {"insert at level 1", 1, TPersistentDataSetBrowseShell::saInsert, false, false},
        {"insert at level 2", 2, TPersistentDataSetBrowseShell::saInsert, true, false},
        {"edit at level 2 is read-only", 2, TPersistentDataSetBrowseShell::saEdit, true, true},
        {"edit of another's record at level 3", 3, TPersistentDataSetBrowseShell::saEdit, true, true},
        {"edit at level 4", 4, TPersistentDataSetBrowseShell::saEdit, true, false},
        {"delete at level 4", 4, TPersistentDataSetBrowseShell::saDelete, false, false},
        {"delete at level 5", 5, TPersistentDataSetBrowseShell::saDelete, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        user->Levels[shell.RightsKey] = c.level;
        // A read-only edit leaves this flag on, so it is reset to keep one case from deciding the
        // next.
        shell.SetSkipApply(false);
        before = 0;
        services.Screen->Calls.clear();
        const bool answer = shell.EditRecord(Variant(2), c.action);
        // An allowed insert leaves the dataset in insert state. Cancelling it lets the next case
        // start from a browsing dataset.
        if (cds.State() == dsInsert)
            cds.Cancel();
        EXPECT_EQ(answer, c.allowed);
        // The rights are checked before the event, so a refused action never reaches the handler.
        EXPECT_EQ(before, c.allowed ? 1 : 0);
        EXPECT_EQ(shell.SkipApply(), c.skipApply);
        if (!c.allowed) {
            // A refusal is told exactly once, and the text ends with the rights key so that the
            // user can name the right that is missing.
            ASSERT_EQ(services.Screen->Calls.size(), 1);
            EXPECT_TRUE(services.Screen->Calls[0].startsWith(QStringLiteral("MessageBox7:Nie masz uprawnień ")));
            EXPECT_TRUE(
                services.Screen->Calls[0].endsWith(QStringLiteral("|Miejsce uprawnienia:\r\n\"Kartoteka_testowa\"")));
        }
    }
    // Without a rights key and an external level nothing is checked.
    shell.RightsKey.clear();
    user->Levels.clear();
    services.Screen->Calls.clear();
    EXPECT_TRUE(shell.EditRecord(Variant(2), TPersistentDataSetBrowseShell::saDelete));
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
    // An external level stands in for the key.
    shell.SetExternalUprawnienie(1);
    EXPECT_FALSE(shell.EditRecord(Variant(2), TPersistentDataSetBrowseShell::saDelete));
    Services::Install<IUser>(nullptr);
}
