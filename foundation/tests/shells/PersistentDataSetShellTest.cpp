/*
 * Tests a shell that wraps a dataset it does not own and adds permitted record operations, keys,
 * bookmarks, filters, sorting, lookups and storable settings. The tests run on client datasets
 * built in memory, so no database is needed; the one SQL dataset is there to fail. Data reaches
 * the shell through SetDataSet, and its later calls act on that dataset's current record. Several
 * tests destroy one side of a link, be it dataset, editor, filter or shell, and check that the
 * other side lets go. A derived shell with scripted packets and hooks shows when the base class
 * calls its virtual methods.
 */
#include "shells/PersistentDataSetShell.h"

#include "db/ClientDataSet.h"
#include "db/SqlDataSet.h"
#include "core/ObjectTextStream.h"
#include "datasets/DBSortAgent.h"
#include "filters/LocalFilterPersist.h"
#include "shells/ServerLookups.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

// The dataset is declared before the shell, so the shell is destroyed first and never outlives the
// fixture's rows. Tests that depend on a certain row move to it themselves, because filling the
// dataset also moves the current record.
struct DataSetShell : ::testing::Test {
    void SetUp() override
    {
        ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
        ds.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
        // The field definitions must be complete by now, since the empty dataset is built from
        // them.
        ds.CreateDataSet();
        ds.AppendRecord({Variant(QStringLiteral("{A}")), Variant(1), Variant(QStringLiteral("Alfa"))});
        ds.AppendRecord({Variant(QStringLiteral("{B}")), Variant(2), Variant(QStringLiteral("Beta"))});
        shell.SetDataSet(&ds);
    }
    TClientDataSet ds;
    TPersistentDataSetShell shell;
};

}   // namespace

TEST_F(DataSetShell, RecordOperationsFollowOptions)
{
    // Assigning one option replaces the whole set. An operation whose option is missing does
    // nothing and raises no error: Edit and Append leave the dataset browsing, and DeleteRecord
    // answers false.
    shell.Options = TPersistentDataSetShell::soInsert;
    shell.First();
    shell.Edit();
    EXPECT_EQ(ds.State(), dsBrowse);
    shell.Options = TPersistentDataSetShell::soEdit;
    shell.Append();
    EXPECT_EQ(ds.State(), dsBrowse);
    shell.Options = {TPersistentDataSetShell::soEdit, TPersistentDataSetShell::soInsert};
    EXPECT_FALSE(shell.DeleteRecord());
    EXPECT_EQ(ds.RecordCount(), 2);
    shell.Options = TPersistentDataSetShell::soDelete;
    // Deletes without asking; the question to the user belongs to ConfirmDelete.
    EXPECT_TRUE(shell.DeleteRecord());
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST_F(DataSetShell, KeysAndConditions)
{
    // No key field is named yet, so there is no key, although the dataset has rows.
    EXPECT_TRUE(shell.GetKeyValue().IsNull());
    shell.First();
    shell.KeyFieldName = QStringLiteral("GUID;ID");
    const Variant key = shell.GetKeyValue();
    ASSERT_TRUE(key.IsArray());
    EXPECT_EQ(key.ArrayCount(), 2);
    // Elements follow the order of the names in KeyFieldName and are counted from the array's own
    // lower bound, so the second one is ID with the value 1.
    EXPECT_EQ(key[key.ArrayLow() + 1], Variant(1));
    EXPECT_FALSE(shell.IsSingleKey());
    shell.KeyFieldName = QStringLiteral("ID");
    shell.TableAlias = QStringLiteral("Z");
    shell.KeyKind = TPersistentDataSetShell::kkOrdered;
    // With a null value the condition takes the key of the current record, here ID 1, and
    // kkOrdered compares with >= where kkPlain uses =.
    EXPECT_EQ(shell.BuildKeyCondition(Variant()), QStringLiteral("Z.ID>=1"));
    shell.KeyKind = TPersistentDataSetShell::kkPlain;
    EXPECT_EQ(shell.BuildKeyCondition(Variant(QStringLiteral("x'\\"))), QStringLiteral("Z.ID='x\\'\\\\'"));
    EXPECT_TRUE(shell.LocateKey(Variant(2)));
    EXPECT_EQ(shell.GetKeyValueText(), QStringLiteral("2"));
}

TEST_F(DataSetShell, AppendCopyExceptAlsoSkipsANameAtTheListEnd)
{
    shell.Options = {TPersistentDataSetShell::soEdit, TPersistentDataSetShell::soInsert,
                     TPersistentDataSetShell::soAppendCopy};
    shell.First();
    // The list names only GUID, but ID stays empty as well, because the list text ends in that
    // name. NAZWA is the one field copied from the first row.
    shell.AppendCopyExcept(QStringLiteral("GUID"));
    // The new record is left unposted, so the caller decides whether to post or cancel it.
    EXPECT_EQ(ds.State(), dsInsert);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("GUID"))->IsNull());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("ID"))->IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Alfa"));
}

TEST_F(DataSetShell, BookmarksAndAFreedDataset)
{
    shell.Last();
    // With true, saving the position also switches off the controls and the calculated fields, so
    // a RestoreBookmark must follow. That one call brings back the record and both switches.
    const QString mark = shell.SaveBookmark(true);
    EXPECT_TRUE(ds.ControlsDisabled());
    EXPECT_FALSE(ds.AutoCalcFields());
    shell.First();
    EXPECT_TRUE(shell.RestoreBookmark());
    EXPECT_FALSE(ds.ControlsDisabled());
    EXPECT_TRUE(ds.AutoCalcFields());
    EXPECT_EQ(ds.RecNo(), 2);

    // Made on the heap so that it can be freed while the shell still points at it. Afterwards the
    // shell acts as if it had no dataset: First does nothing, Eof is true, so a loop over the rows
    // ends at once, and DeleteRecord answers false.
    auto *other = new TClientDataSet;
    shell.SetDataSet(other);
    delete other;
    EXPECT_FALSE(shell.HasDataSet());
    shell.First();
    EXPECT_TRUE(shell.Eof());
    EXPECT_FALSE(shell.DeleteRecord());
}

TEST(PersistentDataSetShell, OpenSQLFailureIsKeptOrRaised)
{
    TSQLDataSet sqlDataSet;   // no connection: opening fails
    TPersistentDataSetShell shell;
    shell.SetDataSet(&sqlDataSet);
    shell.SetSQLDataSet(&sqlDataSet);
    // SuppressOpenErrors is on by default: the failure is kept in LastErrorMessage and
    // LastErrorCode, and a caller has to look there to notice it. Switched off, the same failure
    // is thrown.
    EXPECT_NO_THROW(shell.OpenSQL(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(shell.LastErrorMessage.isEmpty());
    EXPECT_NE(shell.LastErrorCode, 0);
    shell.SuppressOpenErrors = false;
    EXPECT_THROW(shell.OpenSQL(QStringLiteral("SELECT 2")), Exception);
}

TEST(PersistentDataSetShell, TableNameOfTheStatement)
{
    TPersistentDataSetShell shell;
    shell.SetDefaultSQL(QStringLiteral("SELECT Z.* FROM firma.zelto Z WHERE Z.id = 1"));
    QString name;
    // The name is cut from the statement's text, so no dataset is needed. The schema stays and the
    // alias goes: firma.zelto Z gives firma.zelto. GetTableNameOf does the same for a statement
    // passed in and accepts lower-case keywords.
    shell.GetTableName(name);
    EXPECT_EQ(name, QStringLiteral("firma.zelto"));
    shell.GetTableNameOf(QStringLiteral("select * from opng o"), name);
    EXPECT_EQ(name, QStringLiteral("opng"));
    shell.RefreshWithDetails();   // nothing without a dataset
}

TEST_F(DataSetShell, ConfirmDeleteAsksWithYesAsTheDefault)
{
    auto screen = std::make_shared<FakeScreen>();
    // The fake is installed as a shared service, not passed to the shell, so it is taken out again
    // at the end to keep it from other tests.
    Services::Install<TScreenApplication>(screen);
    shell.Options = {TPersistentDataSetShell::soEdit, TPersistentDataSetShell::soInsert,
                     TPersistentDataSetShell::soDelete};
    shell.First();
    // Answers are used up in order: the first question is declined and the row stays, the second
    // is accepted and the row goes.
    screen->Answers = {false, true};
    EXPECT_FALSE(shell.ConfirmDelete());
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_TRUE(shell.ConfirmDelete(QStringLiteral("Usunąć Alfę?")));
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(screen->Calls,
              QStringList(
                  {QStringLiteral("Question:Czy chcesz usunąć tę pozycję?"), QStringLiteral("Question:Usunąć Alfę?")}));
    EXPECT_EQ(screen->QuestionDefaults, std::vector<bool>({true, true}));
    Services::Install<TScreenApplication>(nullptr);
}

namespace {

// A shell whose rows arrive in packets of one, as a provider-fed shell
// fetches them, and which remembers the hooks it heard.
class PacketShell : public TPersistentDataSetShell {
public:
    // ID values still to be delivered, one for each packet.
    std::vector<Variant> pending;
    bool eof = false;
    QStringList heard;
    bool proceed = true;

    bool GetProviderEOF() const override { return eof; }
    void SetProviderEOF(bool flag) override { eof = flag; }
    int GetNextPacket() override
    {
        // A raised eof stops fetching even when values are pending. Whoever wants further packets
        // must therefore lower the flag first.
        if (eof || pending.empty()) {
            eof = true;
            return 0;
        }
        // The row has three values, so a dataset used with this shell needs the fields GUID, ID
        // and NAZWA in that order when packets are fetched.
        GetDataSet()->AppendRecord({Variant(QStringLiteral("{X}")), pending.front(), Variant(QStringLiteral("x"))});
        pending.erase(pending.begin());
        // The flag rises together with the last row, not on the empty call after it: with one
        // value pending, the call returns 1 and eof is already true.
        eof = pending.empty();
        return 1;
    }
    struct OwnExtension : TShellExtension {};
    int extensionsMade = 0;
    TShellExtension *CreateShellExtension() override
    {
        // The count lets a test tell a stored extension from one made anew on each request.
        ++extensionsMade;
        return new OwnExtension;
    }
    void BeforeServerLookup(TField *field, TSetFieldsFromServer *def, bool &go, TDataSet *&) override
    {
        // Noted before go is changed, so the entry shows the value the caller passed in.
        heard << QStringLiteral("before %1 %2 %3").arg(field->FieldName()).arg(def != nullptr).arg(go);
        go = go && proceed;
    }
    void AfterServerLookup(TField *field, TDataSet *lookup, TDataSet *target) override
    {
        heard << QStringLiteral("after %1 %2 %3")
                     .arg(field->FieldName())
                     .arg(lookup != nullptr)
                     .arg(target == GetDataSet());
    }
};

}   // namespace

TEST(PersistentDataSetShell, LocateKeyFetchingTakesPacketsUntilTheKeyComes)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    ds.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("NAZWA"), ftString, 20);
    ds.CreateDataSet();
    PacketShell shell;
    shell.SetDataSet(&ds);
    shell.KeyFieldName = QStringLiteral("ID");
    shell.pending = {Variant(1), Variant(2), Variant(3)};
    // A null key is refused before anything is fetched.
    EXPECT_FALSE(shell.LocateKeyFetching(Variant::Null()));
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(shell.LocateKeyFetching(Variant(2)));
    EXPECT_EQ(ds.RecordCount(), 2);   // the third packet is not fetched
    EXPECT_EQ(shell.GetKeyValue(), Variant(2));
    EXPECT_FALSE(shell.eof);   // the fetching state is given back
    // The search takes the third and last packet, which raises eof inside GetNextPacket. The flag
    // still reads false afterwards because the call puts the earlier state back.
    EXPECT_FALSE(shell.LocateKeyFetching(Variant(9)));
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.RecNo(), 1);   // not found: the first record
    EXPECT_FALSE(shell.eof);    // as it was before the call
}

TEST(PersistentDataSetShell, ExtensionIsMadeOnceAndKnowsItsShell)
{
    PacketShell shell;
    EXPECT_EQ(shell.extensionsMade, 0);
    // The first request makes the extension and sets its Shell; later ones return the same object.
    // A shell whose class makes none answers null.
    TShellExtension *ext = shell.Extension();
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->Shell, &shell);
    EXPECT_EQ(shell.Extension(), ext);
    EXPECT_EQ(shell.extensionsMade, 1);
    TPersistentDataSetShell plain;
    EXPECT_EQ(plain.Extension(), nullptr);
}

TEST_F(DataSetShell, AutoCalcSuspensionAndToggledFilter)
{
    shell.SuspendAutoCalcFields();
    ds.SetAutoCalcFields(true);   // changed meanwhile: the first saved value wins
    shell.SuspendAutoCalcFields();
    EXPECT_TRUE(shell.AutoCalcSuspended());
    ds.SetAutoCalcFields(false);
    // Suspensions are not counted: one resume ends both and brings back the value saved by the
    // first, which was true.
    shell.ResumeAutoCalcFields();
    EXPECT_TRUE(ds.AutoCalcFields());
    EXPECT_FALSE(shell.AutoCalcSuspended());

    ds.SetFilter(QStringLiteral("ID = 2"));
    shell.Last();
    // Setting the filter text alone does not filter; this call switches it on. The current record,
    // ID 2, passes the filter and stays current both when it goes on and when it goes off.
    shell.ToggleFiltered();
    EXPECT_TRUE(ds.Filtered());
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(shell.GetKeyValue(), Variant::Null());   // no key field named
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    shell.ToggleFiltered();
    EXPECT_FALSE(ds.Filtered());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    EXPECT_FALSE(ds.ControlsDisabled());
}

TEST_F(DataSetShell, LocalFiltersMakeTheDatasetFilter)
{
    // Notes who was told about whose activation, as receiver<-activated.
    struct Heard : TLocalFilterPersist {
        QStringList *log;
        explicit Heard(QStringList *l) : log(l) {}
        void OtherFilterActivated(TLocalFilterPersist *f) override { *log << objectName() + "<-" + f->objectName(); }
    };
    QStringList log;
    Heard a(&log), b(&log);
    a.setObjectName(QStringLiteral("a"));
    b.setObjectName(QStringLiteral("b"));
    a.SetFilterText(QStringLiteral("ID = 2"));
    b.SetFilterText(QStringLiteral("NAZWA = 'Beta'"));
    a.SetShell(&shell);
    b.SetShell(&shell);
    a.SetShell(&shell);   // once in the list
    ASSERT_EQ(shell.LocalFilters().size(), 2);
    a.SetAutoApply(true);
    b.SetAutoApply(true);
    // Activating a filter tells the others in the list but not itself, hence the single entry
    // a<-b.
    b.Activate();
    EXPECT_EQ(log, QStringList{QStringLiteral("a<-b")});
    // Texts are joined in list order, each in parentheses, so that an or inside one filter would
    // not mix with the and between them.
    EXPECT_EQ(ds.Filter(), QStringLiteral("(ID = 2) and (NAZWA = 'Beta')"));
    EXPECT_TRUE(ds.Filtered());
    EXPECT_EQ(ds.RecordCount(), 1);
    a.SetAutoApply(false);
    b.SetAutoApply(false);
    // With no filter left to apply, the dataset's filtering is switched off and not left with the
    // last text.
    shell.ApplyLocalFilters();
    EXPECT_FALSE(ds.Filtered());
    {
        TLocalFilterPersist gone;
        gone.SetShell(&shell);
        EXPECT_EQ(shell.LocalFilters().size(), 3);
    }
    EXPECT_EQ(shell.LocalFilters().size(), 2);   // a freed filter leaves the list
}

TEST(PersistentDataSetShell, FiltersOutliveTheirShell)
{
    // Declared outside the block so that the shell is destroyed first; the filter must then answer
    // null and not keep a dangling pointer.
    TLocalFilterPersist filter;
    {
        TPersistentDataSetShell shell;
        filter.SetShell(&shell);
    }
    EXPECT_EQ(filter.Shell(), nullptr);
}

TEST(PersistentDataSetShell, EditorLinkClearsWhenTheEditorGoes)
{
    TPersistentDataSetShell shell;
    auto *editor = new TComponent;
    shell.SetEditor(editor);
    EXPECT_EQ(shell.Editor(), editor);
    delete editor;
    EXPECT_EQ(shell.Editor(), nullptr);
}

TEST(PersistentDataSetShell, ServerLookupHooksRunWithoutADefinition)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("IdnTowr"), ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({Variant(5)});
    PacketShell shell;
    shell.SetDataSet(&ds);
    TField *field = ds.FieldByName(QStringLiteral("IdnTowr"));
    // Both hooks run even though there is no definition to look up with. The entries read: no
    // definition and go already false before, then no lookup dataset but the shell's own dataset
    // as target after.
    shell.ServerLookupField(field, false);
    shell.ServerLookupField(field, true);   // no definition for the field either
    EXPECT_EQ(shell.heard,
              QStringList({QStringLiteral("before IdnTowr 0 0"), QStringLiteral("after IdnTowr 0 1"),
                           QStringLiteral("before IdnTowr 0 0"), QStringLiteral("after IdnTowr 0 1")}));
    // Without a field nothing runs, so the count of heard hooks stays at 4.
    shell.ServerLookupField(nullptr);
    EXPECT_EQ(shell.heard.size(), 4);
    TSetFieldsFromServer def;
    def.TableName = QStringLiteral("TowrNg");
    def.KeyFieldName = QStringLiteral("GUID");
    def.TableAlias = QStringLiteral("T");
    def.KeyValue = QStringLiteral("{A'\\}");
    // The comparison is exact, including the two spaces after FROM and the one after the value.
    // The key {A'\} is escaped to {A\'\\}, as in the shell's own key condition.
    EXPECT_EQ(def.BuildSQL().toStdString(), R"(SELECT * FROM  TowrNg WHERE T.GUID='{A\'\\}' )");
}

TEST_F(DataSetShell, ItsSortAgentFollowsTheDataset)
{
    ASSERT_NE(shell.SortAgent(), nullptr);
    EXPECT_EQ(shell.SortAgent()->DataSet(), &ds);
    shell.SortAgent()->SortByField(QStringLiteral("NAZWA"), TDBSortAgent::sdDescending, false);
    // With true as the last argument, asking for ascending order on the already sorted field
    // leaves it descending, so Beta is still first.
    shell.SortAgent()->SortByField(QStringLiteral("NAZWA"), TDBSortAgent::sdAscending, true);
    shell.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAZWA"))->AsString(), QStringLiteral("Beta"));
    // Taking the dataset away also detaches the sort agent, which itself stays.
    shell.SetDataSet(nullptr);
    EXPECT_EQ(shell.SortAgent()->DataSet(), nullptr);
}

TEST(PersistentDataSetShell, SettingsTravelInObjectTextsButNotFromProfiles)
{
    TPersistentDataSetShell shell;
    shell.SetName(QStringLiteral("Zamowienia"));
    shell.KeyFieldName = QStringLiteral("idn");
    shell.DefaultSQL = QStringLiteral("SELECT * FROM zam Z");
    shell.KeyKind = TPersistentDataSetShell::kkOrdered;
    shell.Options = {TPersistentDataSetShell::soEdit, TPersistentDataSetShell::soDelete};
    shell.CheckMode = TPersistentDataSetShell::ckmBookmark;
    shell.AllowNavigate = true;
    shell.SuppressOpenErrors = false;
    // Settings at their defaults are left out.
    const QString text = WriteObjectText(&shell);
    // The expected text fixes the format: CRLF line ends, enum values by name, option sets in
    // brackets. A setting left alone, such as TableAlias, has no line.
    EXPECT_EQ(text,
              QStringLiteral("object Zamowienia: TPersistentDataSetShell\r\n"
                             "  KeyFieldName = 'idn'\r\n"
                             "  DefaultSQL = 'SELECT * FROM zam Z'\r\n"
                             "  KeyKind = kkOrdered\r\n"
                             "  Options = [soEdit, soDelete]\r\n"
                             "  CheckMode = ckmBookmark\r\n"
                             "  AllowNavigate = True\r\n"
                             "  SuppressOpenErrors = False\r\n"
                             "end\r\n"));

    TPersistentDataSetShell back;
    ReadObjectText(text, &back);
    EXPECT_EQ(back.KeyFieldName, shell.KeyFieldName);
    EXPECT_EQ(back.DefaultSQL, shell.DefaultSQL);
    EXPECT_EQ(back.KeyKind, TPersistentDataSetShell::kkOrdered);
    EXPECT_EQ(back.Options, shell.Options);
    EXPECT_EQ(back.CheckMode, TPersistentDataSetShell::ckmBookmark);
    EXPECT_TRUE(back.AllowNavigate);
    EXPECT_FALSE(back.SuppressOpenErrors);

    // A user's profile may change how the shell looks, never its statement,
    // names or what it allows.
    TPersistentDataSetShell fromProfile;
    TObjectTextReadOptions profile;
    profile.RespectNotFromProfile = true;
    const TObjectTextReadResult read = ReadObjectText(text, &fromProfile, profile);
    // The refused settings are reported in the order of the text, and reading goes on past them,
    // so AllowNavigate and CheckMode further down still arrive.
    EXPECT_EQ(read.Skipped,
              QStringList({QStringLiteral("KeyFieldName"), QStringLiteral("DefaultSQL"), QStringLiteral("KeyKind"),
                           QStringLiteral("Options")}));
    EXPECT_TRUE(fromProfile.KeyFieldName.isEmpty());
    // The text asks for soEdit and soDelete, but Options was skipped, so the new shell keeps its
    // default of soEdit and soInsert.
    EXPECT_EQ(
        fromProfile.Options,
        TPersistentDataSetShell::TShellOptions({TPersistentDataSetShell::soEdit, TPersistentDataSetShell::soInsert}));
    EXPECT_TRUE(fromProfile.AllowNavigate);
    EXPECT_EQ(fromProfile.CheckMode, TPersistentDataSetShell::ckmBookmark);
}
