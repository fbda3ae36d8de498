/*
 * Checks the store that keeps a component's settings as named profiles, from a local cache down to
 * a real database table. A logon sets the user and the owner, which opens the cache; components
 * then load, save, rename or choose profiles in it, and ApplyUpdates sends the changes to the
 * server. Tests therefore look in two places: the cache through cdsProfile and the table through
 * probe. Prompts are answered by a scripted screen. The last pair of tests restores settings in a
 * second process.
 */
#include "stored/JProfile.h"
#include "stored/StoredComponent.h"
#include "support/WorkFixture.h"

#include "datasets/JClientDataSet.h"
#include "db/DataSet.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

// A stored component with two settings and a statement that a profile must
// never set.
class TProfSettings : public TStoredComponent {
    Q_OBJECT
    Q_PROPERTY(int RowHeight READ RowHeight WRITE SetRowHeight)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString SQL READ SQL WRITE SetSQL)
    Q_CLASSINFO("NotFromProfile", "SQL")
public:
    // The stored id ties a component to its profiles. Two instances with the same id share them,
    // which is how a test reads back with a new object what another one saved.
    explicit TProfSettings(const QString &idStored = QStringLiteral("cdsKontrah"))
    {
        SetName(QStringLiteral("Settings"));
        SetStored_IdStored(idStored);
    }
    int RowHeight() const { return m_rowHeight; }
    void SetRowHeight(int v) { m_rowHeight = v; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &v) { m_caption = v; }
    QString SQL() const { return m_sql; }
    void SetSQL(const QString &v) { m_sql = v; }
    void CollectStoredProps() override
    {
        // SQL is put on the list like the others, so it is written into the profile text. Only the
        // NotFromProfile mark keeps it from being read back.
        TStoredComponent::CollectStoredProps();
        for (const char *p : {"RowHeight", "Caption", "SQL"})
            PropertyStore()->AddStoredProp(QString::fromLatin1(p));
    }

private:
    int m_rowHeight = 18;
    QString m_caption;
    QString m_sql = QStringLiteral("SELECT * FROM kontrah");
};

// The owner given to logon by default. Rows put in by hand use the same value where they are meant
// to belong to the logged-on user.
const QString Owner = QStringLiteral("{6F1C2A4B-0000-4000-8000-000000000001}");

// A value of the store's current profile row.
QString current(const TDProfile &store, const char *field)
{
    return store.cdsProfile->FieldByName(QString::fromLatin1(field))->AsString();
}
// Names of the environment variables through which one test hands the connection and the expected
// settings to its child process.
const QString ChildParams = QStringLiteral("TARNIK_PROFILE_CHILD_PARAMS");
const QString ChildExpect = QStringLiteral("TARNIK_PROFILE_CHILD_EXPECT");

}   // namespace

// The text starts after the first \">/\" and runs to the last \"/<\"; a missing mark means the
// start or the end of the value. So \">/a/<b/<\" gives \"a/<b\", and a text may hold the marks
// itself without being cut.
TEST(ProfileStore, SettingsTextsAreUnframed)
{
    const struct {
        const char *value;
        const char *text;
    } cases[] = {
        {">/abc/<", "abc"},
        {"abc", "abc"},     // no frame: the whole value
        {">/abc", "abc"},   // no closing mark: to the end
        {"x>/abc/<", "abc"},
        {">/a/<b/<", "a/<b"},   // the text's own "/<" survives
        {">/[S]\r\nQ=1 /< 2/<", "[S]\r\nQ=1 /< 2"},
        {">//<", ""},
        {"", ""},
        {"abc/<", "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDProfile::UnframeText(QString::fromUtf8(c.value)), QString::fromUtf8(c.text)) << c.value;
}

TEST(ProfileStore, StoreBeforeLogonIsClosed)
{
    TDProfile store;
    TProfSettings c;
    // Until a logon, opening and loading raise an error, while asking for emptiness or applying is
    // allowed and does nothing.
    EXPECT_THROW(store.OpenLastUsed(3000, QStringLiteral("x"), QStringLiteral("6.0")), EDatabaseError);
    EXPECT_THROW(store.LoadLastUsed(&c), EDatabaseError);
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_EQ(store.ApplyUpdates(), 0);
    // The user's key alone does not open the cache.
    store.SetUserIdn(QStringLiteral("jan"));
    // The cache opens only once the owner is set as well.
    EXPECT_FALSE(store.cdsProfile->Active());
}

TEST(ProfileStore, FactoryMakesACountedStore)
{
    std::shared_ptr<IProfile> p = ProfileFactory()();
    ASSERT_TRUE(p);
    auto *store = qobject_cast<TDProfile *>(p->GetObject());
    ASSERT_NE(store, nullptr);
    // The shared pointer from the factory goes with a store that counts its references, unlike the
    // stores that other tests make on the stack or own directly.
    EXPECT_TRUE(store->RefCounted());
    Services::Install<IProfile>(p);
    EXPECT_EQ(Profiles(), p.get());
    // The registry is global, so the entry is taken out again before the next test.
    Services::Install<IProfile>(nullptr);
    EXPECT_EQ(Profiles(), nullptr);
}

// Gives each test empty tables and helpers for logging on and for preparing rows directly on the
// server.
class ProfileStoreDb : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Many tests count rows in the whole table, so leftovers from an earlier test would spoil
        // the numbers.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM profile"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM osoby"));
    }

    // Sets the user first and the owner second, after which the cache is open and filled. Rows
    // meant to be found in it must be inserted before this call; a later call gives a new store
    // that reads the server afresh.
    std::unique_ptr<TDProfile> logon(const QString &user = QStringLiteral("jan"), const QString &owner = Owner)
    {
        auto s = std::make_unique<TDProfile>();
        s->SetUserIdn(user);
        s->SetOwnerGUID(owner);
        return s;
    }

    // Writes a row past the store, as if it had been saved earlier. The arg calls fill the lowest
    // markers left, so their order must follow the numbers in the statement, which differs from
    // the parameter order: name and value come before idStored. Values must not hold a percent
    // sign followed by a digit, as a later call would fill it in.
    void insertRow(const QString &idn, const QString &user, const QString &owner, const QString &idStored,
                   const QString &name, int lastused, const QString &value,
                   const QString &version = QStringLiteral("6.0"), int typ = 3000)
    {
        conn->ExecuteDirect(QStringLiteral("INSERT INTO profile (idn, useridn, OwnerGUID, typ, name, valuex, IdStored, "
                                           "lastused, wersja) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                                .arg(conn->QuotedString(idn), conn->QuotedString(user), conn->QuotedString(owner))
                                .arg(typ)
                                .arg(conn->QuotedString(name), conn->QuotedString(value), conn->QuotedString(idStored))
                                .arg(lastused)
                                .arg(conn->QuotedString(version)));
    }
};

TEST_F(ProfileStoreDb, LogonMakesEveryDefaultProfileTheLastUsed)
{
    // The two components start out differently: cdsA has its own profile as the last used, cdsB
    // already has the default. After logon {A1} goes from 0 to 1, {A2} from 1 to 0, and the cdsB
    // rows stay as they are.
    insertRow("{A1}", "jan", Owner, "cdsA", DefaultProfileName, 0, ">/a/<");
    insertRow("{A2}", "jan", Owner, "cdsA", "Mój", 1, ">/b/<");
    insertRow("{B1}", "jan", Owner, "cdsB", DefaultProfileName, 1, ">/c/<");
    insertRow("{B2}", "jan", Owner, "cdsB", "Inny", 0, ">/d/<");
    insertRow("{OLD}", "jan", Owner, "cdsA", "Stary", 1, ">/e/<", "5.0");
    insertRow("{EWA}", "ewa", "{EWA-OWNER}", "cdsA", "Jej", 1, ">/f/<");
    auto store = logon();
    EXPECT_EQ(store->cdsProfile->RecordCount(), 4);   // only the user's rows of version 6.0
    // Counts the rows whose flag disagrees with being the default profile; none may be left, on
    // the server as well as in the cache.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM profile WHERE useridn = 'jan' AND wersja = '6.0' AND lastused <> "
                    "IF(name = '<domyślny>', 1, 0)"),
              "0");
    // The joined text is the flag 1 followed by version 5.0, so the old row was not touched.
    EXPECT_EQ(probe("SELECT CONCAT(lastused, wersja) FROM profile WHERE idn = '{OLD}'"), "15.0");
    EXPECT_EQ(probe("SELECT lastused FROM profile WHERE idn = '{EWA}'"), "1");
    // The component opens its default profile.
    store->OpenLastUsed(3000, "cdsA", "6.0");
    EXPECT_EQ(store->Idn, "{A1}");
    EXPECT_EQ(store->Name, DefaultProfileName);
}

TEST_F(ProfileStoreDb, OwnerRepairGivesPersonlessProfilesTheirOwner)
{
    // The second person has a blank user key. It must not be matched with the profile {R2}, whose
    // user is blank too.
    conn->ExecuteDirect(
        QStringLiteral("INSERT INTO osoby (GUID, idnuser) VALUES ('%1', 'jan'), ('{X}', '')").arg(Owner));
    insertRow("{R1}", "jan", "", "cdsA", DefaultProfileName, 1, ">/a/<");
    insertRow("{R2}", "", "", "cdsA", DefaultProfileName, 1, ">/a/<");
    auto store = logon();
    EXPECT_EQ(probe("SELECT OwnerGUID FROM profile WHERE idn = '{R1}'"), Owner);
    EXPECT_EQ(probe("SELECT OwnerGUID FROM profile WHERE idn = '{R2}'"), "");
    // The repaired row has to be in the cache as well, though it had no owner when the logon
    // began.
    ASSERT_TRUE(store->OpenById("{R1}"));
}

TEST_F(ProfileStoreDb, ComponentWithoutProfileGetsADefaultWithItsSettings)
{
    auto store = logon();
    TProfSettings c;
    c.SetRowHeight(25);
    c.SetCaption(QStringLiteral("Zażółć gęślą"));
    // No row exists for this component, so loading makes the default profile from its present
    // settings instead of changing them.
    store->LoadLastUsed(&c);
    ASSERT_EQ(store->cdsProfile->RecordCount(), 1);
    EXPECT_EQ(current(*store, "name"), DefaultProfileName);
    EXPECT_EQ(current(*store, "lastused"), "1");
    EXPECT_EQ(current(*store, "IdStored"), "cdsKontrah");
    EXPECT_EQ(current(*store, "typ"), "3000");
    EXPECT_EQ(current(*store, "wersja"), "6.0");
    const QString valuex = current(*store, "valuex");
    EXPECT_TRUE(valuex.startsWith(">/") && valuex.endsWith("/<"));
    EXPECT_TRUE(valuex.contains("RowHeight=25"));
    // The component takes the key of the new row, which a later save uses to find its profile.
    EXPECT_EQ(c.ProfileKey(), current(*store, "idn"));
    // A GUID in braces has 38 characters: 32 digits, 4 hyphens and 2 braces.
    EXPECT_EQ(c.ProfileKey().size(), 38);
    // The buffer only holds text waiting to be saved, and saving empties it.
    EXPECT_TRUE(store->ValueBuffer.isEmpty());
    // Nothing reaches the server until applied.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM profile"), "0");
    EXPECT_EQ(store->ApplyUpdates(), 0);
    EXPECT_EQ(probe("SELECT CONCAT(name, '|', lastused, '|', useridn, '|', OwnerGUID, '|', IdStored) FROM profile"),
              QStringLiteral("<domyślny>|1|jan|%1|cdsKontrah").arg(Owner));
    EXPECT_EQ(probe("SELECT valuex FROM profile"), valuex);
    // Applied changes leave the log, so a second call has no work and reports no errors.
    EXPECT_EQ(store->ApplyUpdates(), 0);   // nothing left to apply
}

TEST_F(ProfileStoreDb, ReadTextGivesTheFramedTextWhole)
{
    auto store = logon();
    store->OpenLastUsed(3000, "cdsA", "6.0");
    // These texts hold the frame marks themselves or nothing at all. \"x>/y/<z\" is kept as
    // \">/x>/y/<z/<\" and must come back whole.
    const char *texts[] = {"abc", "a/<b", "x>/y/<z", ""};
    for (const char *t : texts) {
        store->SetText(QString::fromUtf8(t));
        EXPECT_EQ(store->ValueBuffer, QStringLiteral(">/%1/<").arg(QString::fromUtf8(t)));
        store->Save();
        QString read;
        store->ReadText(read);
        EXPECT_EQ(read, QString::fromUtf8(t));
        // An empty text still counts as profile data, because its frame is stored.
        EXPECT_TRUE(store->HasProfileData());
    }
    // Read back from the server by a new store.
    store->SetText(QStringLiteral("pół /< i >/ całość"));
    store->Save();
    ASSERT_EQ(store->ApplyUpdates(), 0);
    EXPECT_EQ(probe("SELECT valuex FROM profile"), QStringLiteral(">/pół /< i >/ całość/<"));
    // A new store has its own cache, so what it reads must have come through the server.
    auto again = logon();
    again->OpenLastUsed(3000, "cdsA", "6.0");
    EXPECT_EQ(current(*again, "valuex"), QStringLiteral(">/pół /< i >/ całość/<"));
    QString read;
    again->ReadText(read);
    EXPECT_EQ(read, QStringLiteral("pół /< i >/ całość"));
}

TEST_F(ProfileStoreDb, TextsWithPercentMarkersComeBackEqual)
{
    // The texts look like the markers of QString::arg. If a statement were built by chained arg
    // calls, a later value would be put inside an earlier one and the text would come back
    // changed.
    const QString texts[] = {QStringLiteral("x%11y"), QStringLiteral("nazwa LIKE '%5%'"), QStringLiteral("rabat 10%12"),
                             QStringLiteral("%9 %10"), QStringLiteral("%1%2%3 %L1 %%")};
    for (int round = 1; round <= 2; ++round) {   // the first save inserts, the second updates
        for (const QString &text : texts) {
            SCOPED_TRACE(QStringLiteral("%1, round %2").arg(text).arg(round).toStdString());
            // The round number makes the text new each time, so the second round really changes
            // the row, and each name is found exactly once.
            const QString stored = text + QString::number(round);
            {
                auto store = logon();
                // The hash gives each text its own component id. It is the same throughout one
                // process, so the second store and the second round find the rows of the first.
                TProfSettings c(QStringLiteral("cds") + QString::number(qHash(text)));
                store->LoadLastUsed(&c);
                c.SetCaption(stored);
                store->SaveProfile(&c);
                store->SaveProfileAs(&c, stored);   // the name goes the same way
                ASSERT_EQ(store->ApplyUpdates(), 0) << store->LastApplyError().toStdString();
            }
            EXPECT_EQ(
                probe(QStringLiteral("SELECT COUNT(*) FROM profile WHERE name = '%1'").arg(conn->EscapeString(stored))),
                QStringLiteral("1"));
            auto again = logon();
            TProfSettings back(QStringLiteral("cds") + QString::number(qHash(text)));
            // Logon has made the default profile the last used again, so this reads the row
            // written by SaveProfile, not the one from SaveProfileAs.
            again->LoadLastUsed(&back);
            EXPECT_EQ(back.Caption(), stored);
            QString read;
            again->ReadText(read);
            EXPECT_TRUE(read.contains(stored));
        }
    }
}

TEST_F(ProfileStoreDb, AFailedSaveReachesTheCallerAndTheUser)
{
    auto store = logon();
    TProfSettings c;
    store->LoadLastUsed(&c);
    // Without its table the server refuses the save, while the cache goes on working.
    conn->ExecuteDirect("RENAME TABLE profile TO profile_x");
    // Puts the table back if an assertion leaves the test early. When the rename further down has
    // already run, IF EXISTS leaves it with nothing to do.
    const auto back = qScopeGuard([this] { conn->ExecuteDirect("RENAME TABLE IF EXISTS profile_x TO profile"); });
    services.Screen->Inputs = {"Nowy"};
    store->SaveAsWithPrompt(&c);
    ASSERT_FALSE(store->LastApplyError().isEmpty());
    // The user sees the server's own message after the fixed sentence, the same one the caller
    // gets from LastApplyError.
    EXPECT_TRUE(services.Screen->Calls.last().startsWith("Warning:Nie udało się zapisać profilu w bazie danych.\r\n" +
                                                         store->LastApplyError()))
        << services.Screen->Calls.last().toStdString();
    // Kept for the next apply, which succeeds once the table is back.
    EXPECT_NE(store->ApplyUpdates(), 0);
    conn->ExecuteDirect("RENAME TABLE profile_x TO profile");
    EXPECT_EQ(store->ApplyUpdates(), 0);
    EXPECT_TRUE(store->LastApplyError().isEmpty());
    // The default profile made on loading and the new one were both waiting, and both arrive.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM profile"), "2");
}

TEST_F(ProfileStoreDb, AChosenTemplateNotInTheCacheComesInUnchanged)
{
    // The row belongs to another user, so the logon below does not bring it into the cache and it
    // has to be fetched by its key.
    insertRow("{EWA}", "ewa", "{EWA-OWNER}", "cdsKontrah", "Jej wzorzec", 0,
              ">/[StoredSection]\r\nSettings.RowHeight=66\r\n/<");
    auto store = logon();
    TProfSettings c;
    store->LoadLastUsed(&c);
    ASSERT_EQ(store->ApplyUpdates(), 0);
    // Kept to show that taking settings from a template does not tie the component to the
    // template's row.
    const QString own = c.ProfileKey();
    struct ChoosingEwa : IProfileDialogs {
        int ShowProfileDialog(IProfile *, IProfileStored *) override { return 2; }
        // Stands for the user picking a row. Returning choosing means the answer is true only when
        // the store opened the manager in order to choose.
        bool TemplateManager(TDProfile *, bool choosing, const QString &, int, const QString &, QString &chosen) override
        {
            chosen = QStringLiteral("{EWA}");
            return choosing;
        }
    };
    const Services::TInstalled<IProfileDialogs> dialogs(std::make_shared<ChoosingEwa>());
    EXPECT_TRUE(store->ManageTemplates(&c));
    EXPECT_EQ(c.RowHeight(), 66);
    EXPECT_EQ(c.ProfileKey(), own);   // the component keeps its own profile
    // The fetched row must not enter the change log, or the next apply would write to another
    // user's profile.
    EXPECT_EQ(store->cdsProfile->ChangeCount(), 0);
    EXPECT_EQ(probe("SELECT CONCAT(useridn, '|', OwnerGUID) FROM profile WHERE idn = '{EWA}'"), "ewa|{EWA-OWNER}");
}

TEST_F(ProfileStoreDb, SaveAsOntoAnExistingNameAskedNoChangesNothing)
{
    auto store = logon();
    TProfSettings c;
    store->LoadLastUsed(&c);
    c.SetRowHeight(30);
    // Saving under a new name makes a second row and moves the component to it, so its key is now
    // that of the new profile.
    store->SaveProfileAs(&c, "Szeroki");
    const QString wide = c.ProfileKey();
    EXPECT_EQ(c.Stored_Name(), "Szeroki");
    ASSERT_EQ(store->ApplyUpdates(), 0);

    c.SetRowHeight(40);
    store->OpenById(wide);
    // Only fills the buffer. The snapshot on the next line is taken afterwards, so any difference
    // later comes from SaveAs.
    store->SetText("inny");
    const QString before = store->cdsProfile->XMLData();
    services.Screen->Answers = {false};
    store->SaveAs("Szeroki");
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_EQ(
        services.Screen->Calls[0],
        QStringLiteral("Question:Profil o nazwie \"Szeroki\" już istnieje.\rCzy chcesz zastąpić go nowymi danymi?"));
    // Yes is the default answer here, so the refusal has to be scripted.
    EXPECT_TRUE(services.Screen->QuestionDefaults.at(0));
    EXPECT_EQ(store->cdsProfile->XMLData(), before);   // rows and change log alike

    // Yes replaces that profile's text.
    services.Screen->Answers = {true};
    // The buffer outlived the refusal: \"inny\" is saved now without being set again.
    store->SaveAs("Szeroki");
    EXPECT_EQ(store->Idn, wide);
    ASSERT_EQ(store->ApplyUpdates(), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT valuex FROM profile WHERE idn = '%1'").arg(wide)), ">/inny/<");
    // Still the default and the wide profile; replacing updates the row and keeps its key.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM profile"), "2");
}

TEST_F(ProfileStoreDb, AProfileNeverSetsAStatement)
{
    {
        auto store = logon();
        TProfSettings evil;
        evil.SetRowHeight(40);
        // The statement does get into the stored text, as the last check of this block requires.
        // The protection tested here lies in the reading.
        evil.SetSQL("DELETE FROM kontrah");
        store->LoadLastUsed(&evil);
        store->SaveProfile(&evil);
        ASSERT_EQ(store->ApplyUpdates(), 0);
        ASSERT_TRUE(probe("SELECT valuex FROM profile").contains("DELETE FROM kontrah"));
    }
    auto store = logon();
    TProfSettings c;
    store->LoadLastUsed(&c);
    // The row height arrives from the same profile, so the text was read and only the statement
    // passed over.
    EXPECT_EQ(c.RowHeight(), 40);
    EXPECT_EQ(c.SQL(), "SELECT * FROM kontrah");
    EXPECT_TRUE(c.PropertyStore()->Skipped.join(',').contains("SQL"));
}

TEST_F(ProfileStoreDb, ValuesWithQuotesAndBackslashesStayValues)
{
    // The text ends in a single backslash, which unescaped would swallow the closing quote in a
    // statement. The stored id below would, unescaped, turn a condition into one that is true for
    // every row, and then {OTHER} would turn up as well.
    const QString user = QStringLiteral("o'brien\\");
    const QString idStored = QStringLiteral("cds' OR '1'='1");
    insertRow("{OTHER}", user, Owner, "cdsX", "Obcy", 0, ">/x/<");
    auto store = logon(user);
    TProfSettings c(idStored);
    c.SetCaption(QStringLiteral("it's \\ \"q\""));
    store->LoadLastUsed(&c);
    store->SaveProfileAs(&c, QStringLiteral("n'a\\me"));
    ASSERT_EQ(store->ApplyUpdates(), 0);
    // The default profile and the one saved under a new name are found by the exact id.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM profile WHERE IdStored = 'cds\\' OR \\'1\\'=\\'1'"), "2");

    auto again = logon(user);
    TProfSettings back(idStored);
    // With the key set, LoadByKey opens that very profile; the last used one would be the default.
    back.SetProfileKey(c.ProfileKey());
    again->LoadByKey(&back);
    EXPECT_EQ(back.Caption(), QStringLiteral("it's \\ \"q\""));
    EXPECT_EQ(back.Stored_Name(), QStringLiteral("n'a\\me"));
    again->OpenFirst(3000, idStored);
    EXPECT_EQ(again->IdStored, idStored);
}

TEST_F(ProfileStoreDb, SaveProfileWithAnUnknownKeyUsesTheLastUsedProfile)
{
    auto store = logon();
    TProfSettings c;
    // No row has this key, as when a profile was deleted elsewhere. The save must neither fail nor
    // be lost: it goes to the last used profile, made anew here, and the component's key and name
    // are set to match.
    c.SetProfileKey("{NIE-MA}");
    c.SetStored_Name("Zgubiony");
    c.SetRowHeight(21);
    store->SaveProfile(&c);
    EXPECT_EQ(c.Stored_Name(), DefaultProfileName);
    EXPECT_EQ(c.ProfileKey(), store->Idn);
    EXPECT_TRUE(current(*store, "valuex").contains("RowHeight=21"));
    EXPECT_EQ(current(*store, "lastused"), "1");
}

TEST_F(ProfileStoreDb, PromptsRenameAndTemplates)
{
    auto store = logon();
    TProfSettings c;
    store->LoadLastUsed(&c);

    // Cancelled input changes nothing.
    store->SaveAsWithPrompt(&c);
    EXPECT_EQ(store->cdsProfile->RecordCount(), 1);

    services.Screen->Inputs = {"Wąski"};
    store->SaveAsWithPrompt(&c);
    // The recorded call holds the title, the question and the proposed text, which is the name of
    // the current profile.
    EXPECT_EQ(services.Screen->Calls.last(), "Input:Zapisz profil jako...|Podaj nazwę:|<domyślny>");
    EXPECT_EQ(c.Stored_Name(), "Wąski");
    EXPECT_EQ(probe("SELECT COUNT(*) FROM profile"), "2");   // applied

    services.Screen->Inputs = {"Bardzo wąski"};
    store->RenameWithPrompt(&c);
    EXPECT_EQ(c.Stored_Name(), "Bardzo wąski");
    ASSERT_EQ(store->ApplyUpdates(), 0);
    EXPECT_EQ(probe(QStringLiteral("SELECT name FROM profile WHERE idn = '%1'").arg(c.ProfileKey())), "Bardzo wąski");

    // A template cannot take the default profile's name.
    services.Screen->Inputs = {DefaultProfileName};
    // The name is refused with a message and no row is added, so the default profile stays the
    // only one with its name.
    store->SaveAsTemplatePrompt(&c);
    EXPECT_EQ(services.Screen->Calls.last(), "Message:Nie można utworzyć wzorca o nazwie \"<domyślny>\"");
    EXPECT_EQ(store->cdsProfile->RecordCount(), 2);

    // A template keeps the component's own profile.
    const QString key = c.ProfileKey();
    store->SaveAsTemplate(&c, "Wzorzec 1");
    EXPECT_EQ(c.ProfileKey(), key);
    EXPECT_EQ(c.Stored_Name(), "Bardzo wąski");
    EXPECT_EQ(store->cdsProfile->RecordCount(), 3);

    // Without the dialogs the store answers as cancelled.
    EXPECT_EQ(store->ShowProfileDialog(&c), 2);
    EXPECT_FALSE(store->ManageTemplates(&c));
    // The template has reached the server, though the test itself has not applied anything since
    // saving it.
    EXPECT_EQ(probe("SELECT COUNT(*) FROM profile"), "3");

    // The template manager deletes in the cache; the store's apply removes the row.
    ASSERT_TRUE(store->cdsProfile->Locate("name", Variant(QStringLiteral("Wzorzec 1"))));
    store->cdsProfile->Delete();
    EXPECT_EQ(store->ApplyUpdates(), 0);
    EXPECT_EQ(probe("SELECT COUNT(*) FROM profile WHERE name = 'Wzorzec 1'"), "0");
    EXPECT_EQ(probe("SELECT COUNT(*) FROM profile"), "2");
}

TEST_F(ProfileStoreDb, ChooseProfileLoadsTheChosenRow)
{
    auto store = logon();
    TProfSettings c;
    store->LoadLastUsed(&c);
    c.SetRowHeight(50);
    store->SaveProfileAs(&c, "Wysoki");
    const QString tall = c.ProfileKey();
    ASSERT_EQ(store->ApplyUpdates(), 0);

    // The height is moved away from the saved 50, so finding 50 later proves that the profile was
    // loaded.
    c.SetRowHeight(18);
    // Plays the user's choice by moving the offered dataset to a row; the store then loads the row
    // it stands on.
    services.Screen->ChooseRow = [](TDataSet *ds) { return ds->Locate("Name", Variant(QStringLiteral("Wysoki"))); };
    store->ChooseProfile(&c);
    ASSERT_NE(services.Screen->ChoiceDataSet, nullptr);
    EXPECT_EQ(services.Screen->Calls.last(), "Choice:Wybierz profil...");
    EXPECT_EQ(c.RowHeight(), 50);
    EXPECT_EQ(c.ProfileKey(), tall);
    EXPECT_EQ(c.Stored_Name(), "Wysoki");
}

TEST_F(ProfileStoreDb, RowsRefusedByTheServerStayForTheNextApply)
{
    auto store = logon();
    TProfSettings c;
    store->LoadLastUsed(&c);
    ASSERT_EQ(store->ApplyUpdates(), 0);
    // Removes the row behind the store's back. The cache still holds it, so the next save becomes
    // an update that finds nothing to change.
    conn->ExecuteDirect("DELETE FROM profile");
    c.SetRowHeight(44);
    store->SaveProfile(&c);
    // The result counts the refused rows. The row stays marked as modified, so the change is
    // neither lost nor taken for saved.
    EXPECT_EQ(store->ApplyUpdates(), 1);
    EXPECT_FALSE(store->LastApplyError().isEmpty());
    EXPECT_EQ(store->cdsProfile->UpdateStatus(), usModified);

    // A failing server leaves every change in the cache.
    conn->ExecuteDirect("RENAME TABLE profile TO profile_x");
    EXPECT_NE(store->ApplyUpdates(), 0);
    EXPECT_FALSE(store->LastApplyError().isEmpty());
    conn->ExecuteDirect("RENAME TABLE profile_x TO profile");
    EXPECT_EQ(store->cdsProfile->UpdateStatus(), usModified);
    // Two failed attempts leave a single pending change, not one for each attempt.
    EXPECT_EQ(store->cdsProfile->ChangeCount(), 1);
}

// A new process shares no memory with this one, so the settings can only come from the database.
TEST_F(ProfileStoreDb, SettingsSurviveIntoANewProcess)
{
    {
        auto store = logon();
        TProfSettings c;
        store->LoadLastUsed(&c);
        c.SetRowHeight(33);
        c.SetCaption(QStringLiteral("Zażółć"));
        store->SaveProfile(&c);
        ASSERT_EQ(store->ApplyUpdates(), 0);
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ChildParams, Db().ConnectionParams());
    env.insert(ChildExpect, QStringLiteral("33|Zażółć"));
    child.setProcessEnvironment(env);
    // Starts this same program with a filter for the single test below, which is disabled in
    // normal runs and needs the extra flag.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=ProfileStoreChild.DISABLED_RestoresSettings"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // A filter that matches nothing also ends with exit code 0, so the output must show that one
    // test ran.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

// Run only by the test above, in its own process.
TEST(ProfileStoreChild, DISABLED_RestoresSettings)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Stops at once when the test is started by hand, without the variables from its parent.
    ASSERT_TRUE(env.contains(ChildParams));
    TSQLConnection conn;
    // The connection settings travel in one variable, one to a line.
    conn.SetParams(env.value(ChildParams).split(u'\n', Qt::SkipEmptyParts));
    conn.Open();
    auto work = std::make_shared<TSqlWork>();
    work->SetConnectionIfSQL(&conn);
    // The store gets its connection through the registry, so this has to be in place before the
    // store is made.
    Services::Install<IConnectSupport>(work);
    {
        // The inner block destroys the store while the connection is still installed and open.
        TDProfile store;
        store.SetUserIdn("jan");
        store.SetOwnerGUID(Owner);
        TProfSettings c;
        store.LoadLastUsed(&c);
        // Builds the same \"height|caption\" form as the parent, here \"33|Zażółć\", so one
        // comparison covers both settings.
        EXPECT_EQ(QStringLiteral("%1|%2").arg(c.RowHeight()).arg(c.Caption()), env.value(ChildExpect));
        EXPECT_EQ(c.Stored_Name(), DefaultProfileName);
    }
    // The service holds a pointer to the local connection, so it is taken out of the registry
    // before that connection goes away.
    Services::Install<IConnectSupport>(nullptr);
}

#include "ProfileStoreTest.moc"
