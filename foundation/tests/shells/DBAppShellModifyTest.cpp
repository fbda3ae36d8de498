/*
 * Tests the editor shell: its links to parent and detail shells, its snapshot files, the sending
 * of master and detail changes, the values new records start with, and the rights questions around
 * record actions. Editor pairs a shell with a client dataset of its own, and ModifyShells joins
 * one master and three details over newly made server tables. Edits wait in each dataset's cache
 * until the master's ApplyChanges sends them, details first where that is set. For the rights
 * test, subclasses stand in for the deciding shell and the initial manager, so that a refusal can
 * be placed at a chosen point.
 */
#include "support/WorkFixture.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "shells/DBAppShellModify.h"
#include "shells/InitialShellManager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A shell over a client dataset of its own, made as editors make theirs.
struct Editor {
    explicit Editor(const char *name = "cds")
    {
        cds.SetName(QString::fromLatin1(name));
        shell.SetDataSet(&cds);
    }
    // Declared before the shell and so destroyed after it, since the shell refers to this dataset.
    TJSQLClientDataSet cds;
    TDBAppShellModify shell;
};

}   // namespace

TEST(DBAppShellModify, ParentsAndDetails)
{
    TDBAppShellModify a, b, detail;
    detail.SetParentShell(&a);
    // Setting the same parent again must not list the detail twice.
    detail.SetParentShell(&a);
    EXPECT_EQ(a.Details(), QList<TDBAppShellModify *>{&detail});
    // Taking a new parent also removes the detail from the old parent's list.
    detail.SetParentShellOf(&b);
    EXPECT_TRUE(a.Details().isEmpty());
    EXPECT_EQ(b.GetDetail(0), &detail);
    EXPECT_EQ(b.GetDetail(1), nullptr);
    EXPECT_EQ(detail.GetParentModifyShell(), &b);
    {
        // A destroyed shell must leave its parent's list, or b would keep a pointer to a dead
        // object: two details inside the block, one after it.
        TDBAppShellModify gone;
        gone.SetParentShell(&b);
        EXPECT_EQ(b.Details().size(), 2);
    }
    EXPECT_EQ(b.Details(), QList<TDBAppShellModify *>{&detail});

    // Closing gives the rights back to the shell itself.
    detail.SetRightsShell(&a);
    EXPECT_EQ(detail.RightsShell(), &a);
    detail.CloseWithDetails();
    EXPECT_EQ(detail.RightsShell(), &detail);
}

TEST(DBAppShellModify, SnapshotNames)
{
    QTemporaryDir dir;
    struct {
        TClientDataSet cds;
        TDBAppShellModify shell;
    } e;
    e.shell.SetDataSet(&e.cds);
    e.cds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 20);
    e.cds.CreateDataSet();
    e.cds.AppendRecord({Variant(QStringLiteral("Śruba"))});
    // given is the name asked for, written the file expected on disk, xml whether it starts with
    // an XML declaration. Only the last part of the path is searched for an extension, so the full
    // stop in kat.d does not count.
    struct Case {
        const char *name, *given, *written;
        bool xml;
    } cases[] = {
        {"no extension", "zestaw", "zestaw.xml", true},
        {"a final full stop", "zestaw.", "zestaw..xml", true},
        {"another extension", "zestaw.bin", "zestaw.bin", false},
        {"a folder with a full stop", "kat.d/zestaw", "kat.d/zestaw.xml", true},
    };
    QDir(dir.path()).mkdir(QStringLiteral("kat.d"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Binary is asked for every time, yet a name that ends up with .xml gets XML; only
        // zestaw.bin is written as binary.
        e.shell.SaveSnapshot(dir.filePath(QString::fromLatin1(c.given)), dfBinary);
        const QString written = dir.filePath(QString::fromLatin1(c.written));
        EXPECT_EQ(e.shell.SnapshotFile, written);
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(5).startsWith("<?xml"), c.xml);
        TClientDataSet copy;
        // No format is passed, so the load has to recognise both kinds of file. The name read back
        // starts with a letter outside ASCII, which must survive either way.
        copy.LoadFromFile(written);
        EXPECT_EQ(copy.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Śruba"));
    }
    // A name of the current time, the same at every call.
    const QString name = e.shell.GetSnapshotFileName();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.xml$")).match(name).hasMatch())
        << name.toStdString();
    EXPECT_EQ(e.shell.GetSnapshotFileName(), name);

    // A file that cannot be written is no error of the editor; loading one is.
    e.shell.SaveSnapshot(dir.filePath(QStringLiteral("brak/zestaw")), dfXML);
    EXPECT_THROW(e.shell.LoadSnapshot(dir.filePath(QStringLiteral("brak/zestaw.xml"))), Exception);
}

namespace {

// A document header with three position tables on the server.
class ModifyShells : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Made anew for each test, because tests apply changes to these tables. Each then starts
        // with header 1 and one position with key 1 in every position table.
        conn->ExecuteDirect(QStringLiteral("DROP TABLE IF EXISTS nag, poz1, poz2, poz3"));
        conn->ExecuteDirect(QStringLiteral("CREATE TABLE nag (idn INT PRIMARY KEY, nazwa VARCHAR(40), "
                                           "GUID VARCHAR(38))"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO nag VALUES (1, 'Faktura', '{N1}')"));
        for (const char *t : {"poz1", "poz2", "poz3"}) {
            conn->ExecuteDirect(QStringLiteral("CREATE TABLE %1 (idn INT PRIMARY KEY, idn_nag INT, nazwa VARCHAR(40))")
                                    .arg(QLatin1String(t)));
            conn->ExecuteDirect(QStringLiteral("INSERT INTO %1 VALUES (1, 1, 'stara')").arg(QLatin1String(t)));
        }
        setup(master, "nag", "n");
        for (int i = 0; i < 3; ++i) {
            setup(details[i], QStringLiteral("poz%1").arg(i + 1).toLatin1().constData(), "p");
            details[i].shell.SetParentShell(&master.shell);
            // The column of a new position that receives the master's key.
            details[i].shell.MasterLinkFieldName = QStringLiteral("idn_nag");
        }
    }
    // BaseSQL has to be set before RefreshCycle, which opens the dataset with it. The alias fills
    // both places marked %1: for the master the text becomes SELECT n.* FROM nag n.
    void setup(Editor &e, const char *table, const char *alias)
    {
        e.cds.SetSQLConnection(conn.get());
        e.shell.Setup(&e.cds, e.cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString::fromLatin1(alias),
                      QStringLiteral("idn"));
        e.shell.BaseSQL = QStringLiteral("SELECT %1.* FROM %2 %1").arg(QLatin1String(alias), QLatin1String(table));
        e.shell.RefreshCycle(false);
    }
    // idn_nag is left alone, so whatever it holds after Post was put there by the shell. Post
    // writes only to the cache; the server sees the row once changes are applied.
    void appendPosition(Editor &e, int idn)
    {
        e.cds.Append();
        e.cds.FieldByName(QStringLiteral("idn"))->SetAsInteger(idn);
        e.cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("nowa"));
        e.cds.Post();
    }
    // Reads the server's tables and not a dataset's cache, which tells applied changes from
    // waiting ones.
    QString server(const QString &sql) { return probe(sql); }

    // Declared before the details, so they are destroyed first and can still leave the master's
    // list.
    Editor master{"cdsNag"};
    Editor details[3] = {Editor("cdsPoz1"), Editor("cdsPoz2"), Editor("cdsPoz3")};
};

}   // namespace

TEST_F(ModifyShells, NewDetailRecordsTakeTheMasterKey)
{
    appendPosition(details[0], 2);
    EXPECT_EQ(details[0].cds.FieldByName(QStringLiteral("idn_nag"))->AsInteger(), 1);
    // The link field is still named here; the flag alone keeps the key from being filled in.
    details[1].shell.KeepMasterKey = true;
    appendPosition(details[1], 2);
    EXPECT_TRUE(details[1].cds.FieldByName(QStringLiteral("idn_nag"))->IsNull());
    // With no link field named there is nowhere to write the key, so it stays null.
    details[2].shell.MasterLinkFieldName.clear();
    appendPosition(details[2], 2);
    EXPECT_TRUE(details[2].cds.FieldByName(QStringLiteral("idn_nag"))->IsNull());
}

TEST_F(ModifyShells, AFailedDetailStopsTheMasterAndTheDetailsAfterIt)
{
    master.shell.ApplyDetailsFirst = true;
    master.cds.Edit();
    master.cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Korekta"));
    master.cds.Post();
    appendPosition(details[0], 2);
    appendPosition(details[1], 1);   // the server refuses a second row 1
    appendPosition(details[2], 2);

    // The details go in order: the first is applied, the second fails on its duplicate key, and
    // neither the third nor the master is tried.
    EXPECT_NE(master.shell.ApplyChanges(-1), 0);
    EXPECT_FALSE(master.shell.ApplySucceeded);
    EXPECT_TRUE(master.shell.ApplyAborted);
    // Zero even though the first detail has already sent a row.
    EXPECT_EQ(master.shell.AppliedTotal, 0);
    EXPECT_EQ(master.shell.GetChangeCount(), 1);   // still in its cache
    EXPECT_EQ(server(QStringLiteral("SELECT nazwa FROM nag WHERE idn = 1")), QStringLiteral("Faktura"));
    // What the first detail sent is not taken back: the old row and the new one make 2. The third
    // table still has its single row, and its new one waits in the cache.
    EXPECT_EQ(server(QStringLiteral("SELECT COUNT(*) FROM poz1")), QStringLiteral("2"));
    EXPECT_EQ(server(QStringLiteral("SELECT COUNT(*) FROM poz3")), QStringLiteral("1"));
    EXPECT_EQ(details[2].shell.GetChangeCount(), 1);

    // A detail that raises stops it the same way; the error is not passed on.
    details[1].shell.CancelChanges();
    details[1].shell.OnBeforeApplyChanges = [](TPersistentDataSetBrowseShell *) {
        throw EDatabaseError(QStringLiteral("Pozycje zablokowane"));
    };
    EXPECT_NE(master.shell.ApplyChanges(-1), 0);
    EXPECT_FALSE(master.shell.ApplySucceeded);

    // All details through: the master follows.
    details[1].shell.OnBeforeApplyChanges = nullptr;
    // The second detail has nothing left to send. The third's waiting row and the header's edit
    // both reach the server now.
    EXPECT_EQ(master.shell.ApplyChanges(-1), 0);
    EXPECT_TRUE(master.shell.ApplySucceeded);
    EXPECT_EQ(server(QStringLiteral("SELECT nazwa FROM nag WHERE idn = 1")), QStringLiteral("Korekta"));
    EXPECT_EQ(server(QStringLiteral("SELECT COUNT(*) FROM poz3")), QStringLiteral("2"));
}

TEST_F(ModifyShells, ApplyAndInsertCopy)
{
    master.shell.RestrictToKey = false;
    master.cds.Edit();
    master.cds.FieldByName(QStringLiteral("nazwa"))->SetAsString(QStringLiteral("Wzór"));
    master.cds.Post();
    master.shell.SetSkipApply(true);
    // While applying is skipped no copy is made either: the record count stays 1 and the manager
    // holds no captured values.
    EXPECT_FALSE(master.shell.ApplyAndInsertCopy());
    EXPECT_EQ(master.cds.RecordCount(), 1);
    EXPECT_FALSE(master.shell.InitialManager()->Captured);

    master.shell.SetSkipApply(false);
    EXPECT_TRUE(master.shell.ApplyAndInsertCopy());
    // The same call sends the waiting edit to the server and opens the copy.
    EXPECT_EQ(server(QStringLiteral("SELECT nazwa FROM nag WHERE idn = 1")), QStringLiteral("Wzór"));
    EXPECT_EQ(master.cds.State(), dsInsert);
    EXPECT_EQ(master.cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Wzór"));
    // The copy takes the name but neither idn nor GUID, so it does not carry the identity of the
    // record it came from. It is still unposted.
    EXPECT_TRUE(master.cds.FieldByName(QStringLiteral("idn"))->IsNull());
    EXPECT_TRUE(master.cds.FieldByName(QStringLiteral("GUID"))->IsNull());
    // Captured values are let go after use, so they cannot turn up in a later insert.
    EXPECT_FALSE(master.shell.InitialManager()->Captured);
}

TEST_F(ModifyShells, MarkedFieldsCarryIntoNewRecords)
{
    // Made from the fields of the open dataset (forms' persistent fields
    // give it its structure before the open).
    TInitialShellManager *manager = details[0].shell.InitialManager();
    manager->TakeStructure(false);
    ASSERT_TRUE(manager->Active());
    // A tag of 1 marks a field whose value is carried into new records.
    manager->FieldByName(QStringLiteral("nazwa"))->SetTag(1);
    manager->FieldByName(QStringLiteral("idn"))->SetTag(1);
    TClientDataSet compare;
    compare.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
    compare.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 40);
    compare.CreateDataSet();
    compare.AppendRecord({Variant(5), Variant(QStringLiteral("z wzorca"))});
    // The marked values are taken from this dataset, whose single record is current after the
    // append.
    manager->SetCompareDataSet(&compare);
    details[0].shell.RestrictToKey = false;
    ASSERT_TRUE(details[0].shell.EditRecord(Variant(), TPersistentDataSetBrowseShell::saInsert));
    // Written into the new record, which is posted.
    EXPECT_EQ(details[0].cds.State(), dsBrowse);
    EXPECT_EQ(details[0].cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("z wzorca"));
    // The compare dataset has no idn_nag, so this 1 is the master's key, filled in on this path as
    // well.
    EXPECT_EQ(details[0].cds.FieldByName(QStringLiteral("idn_nag"))->AsInteger(), 1);
    EXPECT_EQ(details[0].cds.RecordCount(), 2);
}

namespace {

// Decides for another shell and writes down each kind it was asked about.
class RightsJudge : public TDBAppShellModify {
public:
    // Notes the question before answering, so refused ones are listed too. The default Refuse of
    // -1 matches none of the kinds the tests meet and lets them all pass.
    bool CanDoAction(int kind, const Variant &, TDBAppShellModify *asking, int pending) override
    {
        Asked << kind;
        Pending << pending;
        EXPECT_EQ(asking, Asking);
        return kind != Refuse;
    }
    QList<int> Asked, Pending;
    int Refuse = -1;
    TDBAppShellModify *Asking = nullptr;
};

// A manager that may refuse what follows a record action.
class JudgingManager : public TInitialShellManager {
public:
    bool AfterAction(TDBAppShellModify *context, TPersistentDataSetBrowseShell::TRecordAction action) override
    {
        // With Refuse set the base is not called at all; otherwise its answer stands.
        return !Refuse && TInitialShellManager::AfterAction(context, action);
    }
    bool Refuse = false;
};

// An editor shell with a manager of its own, made the way editors make
// theirs: nothing is called after the constructor.
class JudgedShell : public TDBAppShellModify {
public:
    std::unique_ptr<TInitialShellManager> CreateInitialManager() override { return std::make_unique<JudgingManager>(); }
};

}   // namespace

TEST_F(ModifyShells, ActionRightsAreAskedAroundEveryRecordAction)
{
    TJSQLClientDataSet cds;
    JudgedShell shell;
    RightsJudge judge;
    // Set before any question can come, since CanDoAction compares it with the shell that asks.
    judge.Asking = &shell;
    cds.SetSQLConnection(conn.get());
    shell.Setup(&cds, cds.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("n"),
                QStringLiteral("idn"));
    shell.BaseSQL = QStringLiteral("SELECT n.* FROM nag n");
    shell.RestrictToKey = false;
    shell.RefreshCycle(false);
    shell.SetRightsShell(&judge);
    // Finds the manager only if it was made through the override. C++ does not reach an override
    // from a base constructor, so the shell has to make its manager later than that.
    auto *manager = dynamic_cast<JudgingManager *>(shell.InitialManager());
    ASSERT_NE(manager, nullptr);

    using S = TPersistentDataSetBrowseShell;
    // refuse is the kind the judge turns down, -1 for none; asked is the exact order of questions;
    // answer is what EditRecord returns.
    struct Case {
        const char *name;
        S::TRecordAction action;
        int refuse;
        bool managerRefuses;
        QList<int> asked;
        bool answer;
    };
    // Together the cases fix the order: before the action, the new record for an insert, after the
    // action, the manager's AfterAction, then the question that follows it. A refusal ends the run
    // and makes the answer false, except for sakNewRecord, which changes neither the later
    // questions nor the answer.
    const Case cases[] = {
        {"edit", S::saEdit, -1, false, {sakBeforeRecordAction, sakAfterRecordAction, sakAfterManager}, true},
        {"insert",
         S::saInsert,
         -1,
         false,
         {sakBeforeRecordAction, sakNewRecord, sakAfterRecordAction, sakAfterManager},
         true},
        {"refused before", S::saEdit, sakBeforeRecordAction, false, {sakBeforeRecordAction}, false},
        {"refused after", S::saView, sakAfterRecordAction, false, {sakBeforeRecordAction, sakAfterRecordAction},
         false},
        {"refused by the manager", S::saEdit, -1, true, {sakBeforeRecordAction, sakAfterRecordAction}, false},
        {"refused once the manager agreed",
         S::saEdit,
         sakAfterManager,
         false,
         {sakBeforeRecordAction, sakAfterRecordAction, sakAfterManager},
         false},
        {"a refused new record stays",
         S::saInsert,
         sakNewRecord,
         false,
         {sakBeforeRecordAction, sakNewRecord, sakAfterRecordAction, sakAfterManager},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        judge.Asked.clear();
        judge.Pending.clear();
        judge.Refuse = c.refuse;
        manager->Refuse = c.managerRefuses;
        const bool answer = shell.EditRecord(Variant(1), c.action);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(judge.Asked, c.asked);
        // Every question carries the running action.
        EXPECT_EQ(judge.Pending, QList<int>(c.asked.size(), c.action));
        // The insert must still be under way, even in the case where the new record was refused.
        if (c.action == S::saInsert) {
            EXPECT_EQ(cds.State(), dsInsert);
        }
        // Ends the edit or insert, so the next case does not start inside it.
        cds.Cancel();
    }

    // Closing asks too, but a refusal does not keep the shell open; the
    // shell decides for itself again afterwards.
    judge.Asked.clear();
    judge.Refuse = sakClose;
    shell.CloseWithDetails();
    EXPECT_EQ(judge.Asked, QList<int>{sakClose});
    EXPECT_FALSE(cds.Active());
    // judge is declared after shell and destroyed before it, so the shell must no longer refer to
    // it by then.
    EXPECT_EQ(shell.RightsShell(), &shell);
}
