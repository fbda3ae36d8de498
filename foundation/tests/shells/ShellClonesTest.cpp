#include "support/BrowseShellFixture.h"

#include "datasets/JClientDataSet.h"
#include "shells/CloneLinks.h"
#include "stored/JProfile.h"
#include "stored/Upodobania.h"

#include <QCoreApplication>

namespace {

// A shell that writes what happens to it into a shared journal.
class JournalShell : public TClientDataSetBrowseShell {
public:
    JournalShell(const QString &name, QStringList &journal) : m_name(name), m_journal(journal)
    {
        connect(this, &TClientDataSetBrowseShell::CloneStateChanged, this,
                [this](bool active) { note(active ? "open" : "closed"); });
        connect(this, &TClientDataSetBrowseShell::CloneAdded, this, [this](TClientDataSetBrowseShell *clone) {
            note(QStringLiteral("added %1").arg(static_cast<JournalShell *>(clone)->m_name));
        });
    }
    void DataSetBeforePost(TDataSet *) override
    {
        if (FailPost)
            throw Exception(QStringLiteral("Zapis odrzucony"));
    }
    void DataSetAfterPost(TDataSet *) override { note("posted"); }
    bool FailPost = false;

private:
    void note(const QString &what) { m_journal << m_name + QStringLiteral(": ") + what; }
    QString m_name;
    QStringList &m_journal;
};

// A clone shell over a dataset of its own, keyed as the source.
struct Clone {
    Clone(const QString &name, QStringList &journal) : shell(name, journal)
    {
        cds.SetName(QStringLiteral("cds") + name);
        shell.KeyFieldName = QStringLiteral("idn");
        shell.SetDataSet(&cds);
    }
    TJClientDataSet cds;
    JournalShell shell;
};

class ShellClones : public BrowseShellFixture {
protected:
    QStringList journal;
    // Every clone's edit of its first row, posted or not.
    static void editName(TClientDataSet &ds, const QString &name)
    {
        ds.First();
        ds.Edit();
        ds.FieldByName(QStringLiteral("nazwa"))->SetAsString(name);
    }
};

}   // namespace

TEST_F(ShellClones, TheSourceOpeningAndClosingBringsEveryCloneInLineInListOrder)
{
    fill(5);
    Clone first(QStringLiteral("A"), journal), second(QStringLiteral("B"), journal);
    second.cds.SetFilter(QStringLiteral("idn > 2"));
    second.cds.SetFiltered(true);

    // Joining a closed source: each clone is closed, the source hears of it.
    first.shell.AddCloneShell(&shell);
    second.shell.AddCloneShell(&shell);
    EXPECT_EQ(first.shell.GetCloneSource(), &shell);
    EXPECT_EQ(journal, QStringList({"A: closed", "B: closed"}));
    ASSERT_EQ(shell.CloneLinks()->Clones().size(), 2U);

    journal.clear();
    shell.RefreshCycle(false);
    ASSERT_TRUE(shell.IsActive());
    EXPECT_EQ(journal, QStringList({"A: open", "B: open"}));
    EXPECT_EQ(first.cds.RecordCount(), 5);
    // The clone keeps its own filter over the new rows.
    EXPECT_EQ(second.cds.RecordCount(), 3);
    EXPECT_EQ(first.cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Pozycja 1"));

    // The clone's end-of-rows state is its source's too.
    first.shell.SetProviderEOF(false);
    EXPECT_FALSE(cds.ProviderEOF());
    first.shell.SetProviderEOF(true);
    EXPECT_TRUE(cds.ProviderEOF());

    journal.clear();
    shell.Close();
    EXPECT_EQ(journal, QStringList({"A: closed", "B: closed"}));
    EXPECT_FALSE(first.cds.Active());
    EXPECT_FALSE(second.cds.Active());

    // A clone joining an open source is cloned at once.
    shell.RefreshCycle(false);
    Clone late(QStringLiteral("C"), journal);
    journal.clear();
    late.shell.AddCloneShell(&shell);
    EXPECT_EQ(journal, QStringList({"C: open"}));
    EXPECT_EQ(late.cds.RecordCount(), 5);
}

// A source read in the background is not read to its end for its clones at
// its open (the user would wait for the whole register): they are cloned
// when its last row is in, and a source closed before that closes them.
TEST_F(ShellClones, ASourceReadInTheBackgroundIsClonedWhenItsLastRowIsIn)
{
    fill(3000);
    Clone clone(QStringLiteral("A"), journal);
    clone.shell.AddCloneShell(&shell);
    journal.clear();
    shell.BackgroundFetch = true;
    shell.RefreshCycle(false);
    ASSERT_TRUE(shell.LastErrorMessage.isEmpty()) << shell.LastErrorMessage.toStdString();
    ASSERT_TRUE(cds.Fetching());
    EXPECT_EQ(cds.RecordCount(), TClientDataSet::FirstBackgroundRows);
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_FALSE(clone.cds.Active());
    while (cds.Fetching())
        QCoreApplication::processEvents();
    EXPECT_EQ(journal, QStringList({"A: open"}));
    EXPECT_EQ(clone.cds.RecordCount(), 3000);

    // Closed mid-stream: the clone closes and is cloned at the next reading's end.
    shell.Close();
    shell.RefreshCycle(false);
    ASSERT_TRUE(cds.Fetching());
    journal.clear();
    shell.Close();
    EXPECT_EQ(journal, QStringList({"A: closed"}));
    shell.RefreshCycle(false);
    ASSERT_TRUE(cds.Fetching());
    cds.FetchAll();
    EXPECT_EQ(journal, QStringList({"A: closed", "A: open"}));
    EXPECT_EQ(clone.cds.RecordCount(), 3000);
}

TEST_F(ShellClones, ASourceThatClonesTheShellChangesNothingAndANewSourceTakesTheCloneOver)
{
    fill(3);
    Clone source(QStringLiteral("S"), journal), clone(QStringLiteral("A"), journal),
        cloneOfClone(QStringLiteral("B"), journal);
    clone.shell.AddCloneShell(&source.shell);
    cloneOfClone.shell.AddCloneShell(&clone.shell);
    EXPECT_EQ(journal, QStringList({"A: closed", "S: added A", "B: closed", "A: added B"}));

    journal.clear();
    const std::pair<const char *, TPersistentDataSetShell *> refused[] = {{"its clone", &clone.shell},
                                                                          {"its clone's clone", &cloneOfClone.shell},
                                                                          {"itself", &source.shell},
                                                                          {"nil", nullptr}};
    for (const auto &[name, candidate] : refused) {
        SCOPED_TRACE(name);
        source.shell.AddCloneShell(candidate);
        EXPECT_EQ(source.shell.GetCloneSource(), nullptr);
    }
    clone.shell.AddCloneShell(&source.shell);   // already its source
    EXPECT_TRUE(journal.isEmpty()) << journal.join(u'|').toStdString();
    EXPECT_EQ(source.shell.CloneLinks()->Clones().size(), 1U);

    // The open register becomes the clone's source: the clone leaves the old
    // one (closed) and is cloned from the new one.
    shell.RefreshCycle(false);
    clone.shell.AddCloneShell(&shell);
    EXPECT_EQ(journal, QStringList({"A: closed", "B: open", "A: open"}));
    EXPECT_TRUE(source.shell.CloneLinks()->Clones().empty());
    EXPECT_EQ(clone.cds.RecordCount(), 3);
    EXPECT_EQ(cloneOfClone.cds.RecordCount(), 3);

    // A freed shell drops out of its source's list and its clones forget it.
    {
        Clone passing(QStringLiteral("P"), journal);
        passing.shell.AddCloneShell(&shell);
        EXPECT_EQ(shell.CloneLinks()->Clones().size(), 2U);
    }
    EXPECT_EQ(shell.CloneLinks()->Clones().size(), 1U);
    auto freed = std::make_unique<Clone>(QStringLiteral("F"), journal);
    Clone orphan(QStringLiteral("O"), journal);
    orphan.shell.AddCloneShell(&freed->shell);
    freed.reset();
    EXPECT_EQ(orphan.shell.GetCloneSource(), nullptr);
}

TEST_F(ShellClones, PostAndCancelReachTheClonesFirstAndAFailingCloneEndsTheWalk)
{
    fill(2);
    shell.RefreshCycle(false);
    Clone first(QStringLiteral("A"), journal), second(QStringLiteral("B"), journal);
    first.shell.AddCloneShell(&shell);
    second.shell.AddCloneShell(&shell);
    journal.clear();

    editName(first.cds, QStringLiteral("A"));
    editName(second.cds, QStringLiteral("B"));
    editName(cds, QStringLiteral("S"));
    shell.Post();
    EXPECT_EQ(journal, QStringList({"A: posted", "B: posted"}));
    EXPECT_EQ(cds.State(), dsBrowse);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("S"));

    journal.clear();
    first.shell.FailPost = true;
    editName(first.cds, QStringLiteral("A2"));
    editName(second.cds, QStringLiteral("B2"));
    editName(cds, QStringLiteral("S2"));
    EXPECT_NO_THROW(shell.Post());
    EXPECT_TRUE(journal.isEmpty()) << journal.join(u'|').toStdString();
    EXPECT_EQ(first.cds.State(), dsEdit);
    EXPECT_EQ(second.cds.State(), dsEdit);   // the walk ended at the first clone
    EXPECT_EQ(cds.State(), dsBrowse);        // the shell's own post still ran

    editName(cds, QStringLiteral("S3"));
    shell.Cancel();
    for (TClientDataSet *ds : {static_cast<TClientDataSet *>(&first.cds), static_cast<TClientDataSet *>(&second.cds),
                               static_cast<TClientDataSet *>(&cds)}) {
        SCOPED_TRACE(ds->Name().toStdString());
        EXPECT_EQ(ds->State(), dsBrowse);
    }
    EXPECT_EQ(second.cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("B"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("S2"));
}

// The key a register was left on, kept in the user's profile.
class RememberedKey : public BrowseShellFixture {
protected:
    void SetUp() override
    {
        BrowseShellFixture::SetUp();
        auto store = std::make_shared<TDProfile>();
        store->SetUserIdn(QStringLiteral("jan"));
        store->SetOwnerGUID(QStringLiteral("{6F1C2A4B-0000-4000-8000-000000000018}"));
        profiles = store.get();
        Services::Install<IProfile>(store);
        fill(10);
        shell.RefreshCycle(false);
    }
    void TearDown() override
    {
        Services::Install<IProfile>(nullptr);
        BrowseShellFixture::TearDown();
    }
    int currentIdn() { return cds.FieldByName(QStringLiteral("idn"))->AsInteger(); }
    TDProfile *profiles = nullptr;
};

TEST_F(RememberedKey, TheKeyStoredInTheProfileIsFoundAgainByTheNextShell)
{
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(7)));
    shell.StoreCurrentKey();
    EXPECT_EQ(shell.SavedKeyText, QStringLiteral("7"));
    ASSERT_EQ(profiles->ApplyUpdates(), 0) << profiles->LastApplyError().toStdString();
    EXPECT_EQ(probe("SELECT CONCAT(typ, '|', IdStored, '|', valuex LIKE '%KeyFieldNameValue%') FROM profile"),
              QStringLiteral("2202|TClientDataSetBrowseShell|1"));

    // Another shell of the same class, as in the next run, goes to the key.
    TJSQLClientDataSet other;
    other.SetSQLConnection(conn.get());
    CountingShell next;
    next.Setup(&other, other.GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("k"),
               QStringLiteral("idn"));
    next.BaseSQL = shell.BaseSQL;
    next.RefreshCycle(false);
    ASSERT_EQ(other.FieldByName(QStringLiteral("idn"))->AsInteger(), 1);
    next.SaveKeyFieldNameValue();
    EXPECT_EQ(next.SavedKeyText, QStringLiteral("7"));
    EXPECT_EQ(other.FieldByName(QStringLiteral("idn"))->AsInteger(), 7);
}

TEST_F(RememberedKey, ATwoFieldKeyStoresNothingNewAndWithoutAProfileNothingHappens)
{
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(4)));
    shell.StoreCurrentKey();
    shell.KeyFieldName = QStringLiteral("idn;nazwa");
    ASSERT_TRUE(cds.Locate(QStringLiteral("idn"), Variant(9)));
    shell.StoreCurrentKey();
    EXPECT_EQ(shell.SavedKeyText, QStringLiteral("4"));
    EXPECT_EQ(shell.Preferences()->GetSupport()->ReadStringDef(QStringLiteral("KeyFieldNameValue"), QString()),
              QStringLiteral("4"));
    shell.LocateSavedKey();   // a two-field key is not located by one text
    EXPECT_EQ(currentIdn(), 9);

    shell.KeyFieldName = QStringLiteral("idn");
    Services::Install<IProfile>(nullptr);
    shell.StoreCurrentKey();
    shell.SaveKeyFieldNameValue();
    shell.LocateSavedKey();
    EXPECT_EQ(shell.SavedKeyText, QStringLiteral("4"));
    EXPECT_EQ(currentIdn(), 9);
}
