// The counterparty card against the real server: the deleted-NIP restore
// and its right, "Zachowaj i stwórz nowy" with the discount matrix written
// only with the save, the contacts check, the password digest, the tax
// rate input, the persons page, agreement versions, relations, the folder
// action, the location and payment-method dialogs, and the reduced card.

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/KontrahCard.h"
#include "parties/kontrah/ShlEKontrah.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/geo/windows/EAreaGUIDLoc.h"
#include "parties/registers/windows/EKontrahent.h"
#include "parties/registers/windows/EKontrahent_HR.h"
#include "parties/kontrah/windows/ESposobyPlatnKontrahWizard.h"

#include "support/SuiteRights.h"
#include "support/WorkFixture.h"

#include "dialogs/DbGuiSupport.h"
#include "services/DbGuiSupport.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "controls/DBKeyCombo.h"
#include "parties/geo/windows/FRgeo_kelt.h"
#include "parties/persons/ShellHR.h"
#include "settings/RegKelt.h"
#include "services/ReportFiles.h"
#include "services/SystemInfo.h"
#include "dictionaries/slowniki/PlanKontServices.h"
#include "db/DataSource.h"
#include "xmlform/RepFieldProps.h"
#include "xmlform/XMLForm.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QGroupBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The same key goes into the rights row and into the logon row of loggedSession, so the server
// takes the session and its level as belonging to one person.
const QString Person = QStringLiteral("{P-CARD}");

class KontrahCard : public WorkFixture {
public:
    // The server right is granted once for the suite, at level 4. The base set-up runs first,
    // because the grant takes its connection and database name from it.
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        GrantSuiteRights(ConnectionParams(), Db().Name(), Person, {}, {{QStringLiteral("kontrah|poziom"), 4}});
    }

protected:
    // The tables are emptied because many tests compare counts of a whole table, such as one row
    // in kontrah; a leftover row would break them. The place is registered last, after the
    // services and the row it will open.
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *table :
             {"kontrah", "matrab", "kontakty", "osoby", "Pracownicy", "kontrah_umowy", "kontrah_self_links",
              "erp_area_nodes", "geo_kelt_adr_link", "sposobyplatn_kontrah", "IReg"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        Services::Install<IRegKelt>(nullptr);
        // The client starts at level 5, which has the delete right, while the server row starts at
        // 4, which has not. A test that needs the server to agree calls loggedSession(5).
        Services::Install<IUser>(std::make_shared<OneLevelUser>(5));
        // The row is its own payer and has a NIP, a REGON and two ledger accounts, so the
        // save-and-new test can tell what is copied, what is cleared and what is pointed at the
        // new row.
        exec("INSERT INTO kontrah SET GUID = '{K1}', symbol = 'K1', nazwa = 'Hurtownia Żółw', nip = '5842739841', "
             "regon = '123456785', kontofk = '200-1', kontofk2 = '210-1', ulica = 'Długa 5', PlatnikGUID = '{K1}', "
             "uwagi = 'stały klient'");
        RegisterPlaceKontrahent();
    }
    // The card goes first, because it works on the shell of the place that is released next.
    void TearDown() override
    {
        card.reset();
        ReleasePlaceKontrahent();
        Services::Install<IRegKelt>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    // Literals are read as UTF-8, so the Polish letters in the SQL reach the server unchanged.
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // Gives a single value as text, which is why counts and numbers are compared with strings such
    // as "1".
    QString value(const char *sql) { return probe(QString::fromUtf8(sql)); }
    // Sets the server-side level of the person and records this very connection as logged on, by
    // CONNECTION_ID(). The client's IUser is not touched.
    void loggedSession(int level)
    {
        exec(QStringLiteral("UPDATE `%1_auth`.uprawnienia SET poziom = %2 WHERE osobaGUID = '%3'")
                 .arg(Db().Name())
                 .arg(level)
                 .arg(Person));
        // The session key is made from a fresh UUID, so a test may call this twice on one
        // connection, as the deleted-NIP test does with 4 and then 5.
        exec(QStringLiteral("INSERT INTO `%1_auth`._db_logons (session_key_sha, server_boot, connection_id, state, "
                            "osobaGUID, login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), "
                            "CONNECTION_ID(), 'LOGGED', '%2', 'jan', NOW())")
                 .arg(Db().Name(), Person));
    }
    // The shell belongs to the place and not to the card, so consecutive cards share it, and
    // field() and set() reach whatever row was opened last.
    TShlEKontrah *shell() const { return PlaceKontrahent()->ShlEKontrah(); }
    // The card of a counterparty (an empty key: a new one), shown without a modal loop.
    TEKontrahent &open(const QString &key, bool reduced = false)
    {
        const int mode = key.isEmpty() ? pemNew : pemEdit;
        // The shell is put on the row before a card exists; the card is then attached to that
        // shell. An empty key opens the shell with pemNew and an empty Variant instead of an empty
        // string.
        EXPECT_TRUE(PlaceKontrahent()->OpenEditShell(key.isEmpty() ? Variant() : Variant(key), mode, Variant(), 0));
        // Replacing the card destroys the previous one, so a reference returned by an earlier call
        // of open must not be used after the next call.
        card.reset(reduced ? MakeKontrahentHR() : new TEKontrahent());
        card->Modal = false;
        card->ExecuteWithoutAppend(Variant(key), TEData::ModeEdit, shell());
        // The fixture's unique_ptr owns the card. If Qt deleted it on close as well, it would be
        // freed twice, and the tests could not look at a closed card.
        card->setAttribute(Qt::WA_DeleteOnClose, false);
        return *card;
    }
    TField *field(const char *name) const { return shell()->FieldByName(QString::fromLatin1(name)); }
    // Writes a field as typing in the card would end up doing. The card reacts during the
    // assignment, so answers to a question must be queued before this call. A new row is already
    // in the insert state and is left in it.
    void set(const char *name, const QString &v)
    {
        TDataSet *ds = shell()->GetDataSet();
        if (ds->State() != dsEdit && ds->State() != dsInsert)
            ds->Edit();
        field(name)->SetAsString(v);
    }
    // Returns a copy of the record. Each entry starts with its kind, as in "Warning:" or
    // "Question:", followed by the text, so tests look for an exact entry or filter by the prefix.
    QStringList calls() const { return services.Screen->Calls; }

    std::unique_ptr<TEKontrahent> card;
};

// --------------------------------------------------------------- deleted NIP

TEST_F(KontrahCard, TheNipOfADeletedCounterpartyOffersItsRestoreOnlyWithTheDeleteRight)
{
    exec("INSERT INTO kontrah SET GUID = '{DEL}', symbol = 'D', nazwa = 'W koszu', nip = '7',deleted = 1");
    exec("INSERT INTO kontrah SET GUID = '{ACT}', symbol = 'A', nazwa = 'Aktywny', nip = '8'");
    // The doubled quotes are SQL escapes; the stored NIP is the text x' OR '1'='1.
    exec("INSERT INTO kontrah SET GUID = '{QUO}', symbol = 'Q', nazwa = 'Cudzysłów', nip = 'x'' OR ''1''=''1', deleted "
         "= 1");
    // The search gives the GUID of a deleted row with this NIP, leaving out the row named by the
    // second argument, or an empty text when there is none.
    EXPECT_EQ(FindDeletedKontrahByNip(QStringLiteral("7"), QStringLiteral("{K1}")), "{DEL}");
    EXPECT_EQ(FindDeletedKontrahByNip(QStringLiteral("7"), QStringLiteral("{DEL}")), "") << "the card's own row";
    EXPECT_EQ(FindDeletedKontrahByNip(QStringLiteral("8"), QStringLiteral("{K1}")), "") << "an active one";
    // Pasted into the statement, this text would end the literal and make the condition true for
    // other rows. Compared as a value it equals no stored NIP, while the next line's text equals
    // that of '{QUO}' exactly.
    EXPECT_EQ(FindDeletedKontrahByNip(QStringLiteral("' OR '1'='1"), QString()), "") << "the NIP is bound";
    EXPECT_EQ(FindDeletedKontrahByNip(QStringLiteral("x' OR '1'='1"), QString()), "{QUO}");

    // Without the delete right: told, nothing asked, nothing restored.
    Services::Install<IUser>(std::make_shared<OneLevelUser>(4));
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    set("nip", QStringLiteral("7"));
    // The check runs as soon as the NIP is assigned, without waiting for a save.
    EXPECT_TRUE(calls().contains("Warning:" + TEKontrahent::TrashNoRight));
    EXPECT_FALSE(calls().contains("Question:" + TEKontrahent::TrashQuestion));
    EXPECT_EQ(value("SELECT deleted FROM kontrah WHERE GUID = '{DEL}'"), "1");
    EXPECT_THROW(exec("CALL kontrah_restore_deleted('{DEL}')"), std::exception) << "no session";
    // A session alone is not enough: at level 4 the procedure still refuses, so the server does
    // not rely on the card having checked the right.
    loggedSession(4);
    EXPECT_THROW(exec("CALL kontrah_restore_deleted('{DEL}')"), std::exception) << "the server asks the right too";
    // Drops the unsaved NIP, so that the next card starts from the stored row.
    c.CancelAndClose();

    // With it: the question defaults to No; No keeps everything.
    Services::Install<IUser>(std::make_shared<OneLevelUser>(5));
    // The server level has to follow the client level set just above; with only one of them raised
    // the restore would still be refused on one side.
    loggedSession(5);
    services.Screen->Calls.clear();
    open(QStringLiteral("{K1}"));
    services.Screen->Answers = {false};
    set("nip", QStringLiteral("7"));
    // This stops the test when no question was asked, since back() on an empty list is undefined.
    ASSERT_FALSE(services.Screen->QuestionDefaults.empty());
    EXPECT_FALSE(services.Screen->QuestionDefaults.back()) << "No is the default";
    EXPECT_EQ(value("SELECT deleted FROM kontrah WHERE GUID = '{DEL}'"), "1");

    // Yes restores it, drops the card's changes and closes the card.
    set("nazwa", QStringLiteral("zmieniona"));
    // The same card is still open after the No, now with a changed name as well, so the Yes shows
    // what happens to unsaved changes.
    services.Screen->Answers = {true};
    set("nip", QStringLiteral("x' OR '1'='1"));
    // Lets queued events run before the card's visibility is checked, in case the closing was left
    // to the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(value("SELECT deleted FROM kontrah WHERE GUID = '{QUO}'"), "0");
    // Only the row with the typed NIP comes back; the one declined earlier stays deleted.
    EXPECT_EQ(value("SELECT deleted FROM kontrah WHERE GUID = '{DEL}'"), "1");
    EXPECT_TRUE(calls().contains("Message:" + TEKontrahent::RestoredMessage));
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(value("SELECT nazwa FROM kontrah WHERE GUID = '{K1}'"), "Hurtownia Żółw");
    // Nothing may stay pending in the shared shell, or the next save through it would send the
    // dropped name after all.
    EXPECT_EQ(shell()->GetChangeCount(), 0);

    // An active NIP or the card's own asks nothing.
    services.Screen->Calls.clear();
    open(QStringLiteral("{K1}"));
    set("nip", QStringLiteral("8"));
    set("nip", QStringLiteral("5842739841"));
    EXPECT_TRUE(calls().filter("Question:").isEmpty());

    // The reduced card never asks.
    open(QStringLiteral("{K1}"), true);
    set("nip", QStringLiteral("7"));
    // '{DEL}' is still deleted and the client level is still 5, so the full card would ask here.
    EXPECT_TRUE(calls().filter("Question:").isEmpty());
    EXPECT_FALSE(calls().contains("Warning:" + TEKontrahent::TrashNoRight));
}

// --------------------------------------------------------------- save and new

TEST_F(KontrahCard, SaveAndNewCopiesTheCardAndWritesTheMatrixOnlyWithTheSave)
{
    // The copying of the matrix is refused without a logged session, as the next test shows, so
    // the session must exist before the save.
    loggedSession(4);
    exec("INSERT INTO matrab (GuidK, procent, priorytet) VALUES ('{K1}', 5, 1), ('{K1}', 7.5, 2)");
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    // The second answer is the one about the matrix: with No in its place, further down, no copy
    // is left pending.
    services.Screen->Answers = {true, true};
    c.ApplyAndInsert();
    // After ApplyAndInsert the shell stands on the new row, so field() now reads the copy and no
    // longer '{K1}'.
    const QString created = field("GUID")->AsString();
    ASSERT_FALSE(created.isEmpty());
    EXPECT_NE(created, "{K1}");
    // These values belong to one counterparty only, so the copy starts without them while the
    // name, address and remarks are carried over.
    for (const char *name : {"nip", "regon", "kontofk", "kontofk2"})
        EXPECT_EQ(field(name)->AsString(), "") << name;
    EXPECT_EQ(field("nazwa")->AsString(), "Hurtownia Żółw");
    EXPECT_EQ(field("ulica")->AsString(), "Długa 5");
    EXPECT_EQ(field("uwagi")->AsString(), "stały klient");
    // '{K1}' pays for itself. Copied literally, the field would make '{K1}' the payer of the new
    // row, so it is set to the new row's own GUID.
    EXPECT_EQ(field("PlatnikGUID")->AsString(), created) << "its own payer";
    EXPECT_EQ(value("SELECT COUNT(*) FROM kontrah"), "1") << "nothing saved yet";
    EXPECT_EQ(value("SELECT COUNT(*) FROM matrab"), "2") << "the matrix waits for the save";
    // One entry stands for the whole matrix of the source, though '{K1}' has two rows in it.
    ASSERT_EQ(c.PendingMatrixCopies().size(), 1);

    // Cancel: nothing written, nothing orphaned.
    c.CancelAndClose();
    EXPECT_EQ(value("SELECT COUNT(*) FROM kontrah"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM matrab"), "2");
    EXPECT_TRUE(c.PendingMatrixCopies().isEmpty());

    // No to the matrix: the card saves without it.
    TEKontrahent &d = open(QStringLiteral("{K1}"));
    services.Screen->Answers = {true, false};
    d.ApplyAndInsert();
    set("symbol", QStringLiteral("K2"));
    // The new row has its GUID before it is saved, so the key can be noted now and used to look
    // the row up afterwards.
    const QString second = field("GUID")->AsString();
    EXPECT_TRUE(d.PendingMatrixCopies().isEmpty());
    services.Screen->Answers = {true};   // the repeated name and address
    ASSERT_TRUE(d.ApplyUpdates());
    EXPECT_EQ(value("SELECT COUNT(*) FROM kontrah"), "2");
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM matrab WHERE GuidK = '%1'").arg(second)), "0");

    // Yes: written after the new row is saved, each with its own key.
    TEKontrahent &e = open(QStringLiteral("{K1}"));
    services.Screen->Answers = {true, true};
    e.ApplyAndInsert();
    set("symbol", QStringLiteral("K3"));
    const QString third = field("GUID")->AsString();
    // The copy repeats the name and address of '{K1}' here too, so this save needs the same
    // confirmation.
    services.Screen->Answers = {true};
    ASSERT_TRUE(e.ApplyUpdates());
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM matrab WHERE GuidK = '%1'").arg(third)), "2");
    // Two rows of '{K1}' and two copies make four different keys, so the copies do not take over
    // the keys of their source.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT GUID) FROM matrab"), "4");
    EXPECT_EQ(probe(QStringLiteral("SELECT PlatnikGUID FROM kontrah WHERE GUID = '%1'").arg(third)), third);
}

// CopyDiscountMatrix throws when there is no logged session, when the target row is not in
// kontrah, and when source and target are the same. This is why the card can only call it after
// the new row has been saved.
TEST_F(KontrahCard, TheMatrixCopyNeedsASavedTargetAndASession)
{
    exec("INSERT INTO matrab (GuidK, procent) VALUES ('{K1}', 5)");
    EXPECT_THROW(CopyDiscountMatrix(QStringLiteral("{K1}"), QStringLiteral("{K1}")), std::exception) << "no session";
    loggedSession(4);
    EXPECT_THROW(CopyDiscountMatrix(QStringLiteral("{K1}"), QStringLiteral("{NOT-SAVED}")), std::exception);
    EXPECT_THROW(CopyDiscountMatrix(QStringLiteral("{K1}"), QStringLiteral("{K1}")), std::exception);
    // A temporary table of the name left in the session does not steer it.
    exec("CREATE TEMPORARY TABLE tmp_matrabnew (x INT)");
    exec("INSERT INTO kontrah SET GUID = '{K9}', symbol = 'K9'");
    // The result is the number of rows copied, here the single matrix row of '{K1}'.
    EXPECT_EQ(CopyDiscountMatrix(QStringLiteral("{K1}"), QStringLiteral("{K9}")), 1);
    EXPECT_EQ(value("SELECT procent FROM matrab WHERE GuidK = '{K9}'"), "5");
}

// --------------------------------------------------------------- contacts

TEST_F(KontrahCard, TheContactsCheckStopsTheSaveOnlyAtOne)
{
    // The setting is 0 for no check, 1 for stop and 2 for warn. Without a contact, 1 gives the
    // message and refuses the save, and 2 gives the same message but saves. With a contact neither
    // says anything.
    struct Case {
        const char *name;
        int setting;
        bool contact;
        bool error, passed;
    } cases[] = {
        {"off", 0, false, false, true},      {"stop, none", 1, false, true, false},
        {"stop, one", 1, true, false, true}, {"warn, none", 2, false, true, true},
        {"warn, one", 2, true, false, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Contacts are cleared in each round, since the row added by "stop, one" would otherwise
        // satisfy "warn, none".
        exec("DELETE FROM kontakty");
        if (k.contact)
            exec("INSERT INTO kontakty (osobaGUID, kontrGUID, typ_medium, rodzaj, adres) VALUES ('', '{K1}', 0, 0, '58 "
                 "1')");
        RegKelt()->WriteInteger(QStringLiteral("sprawdzaj_kontakty_kontrah"), k.setting);
        services.Screen->Calls.clear();
        TEKontrahent &c = open(QStringLiteral("{K1}"));
        set("uwagi", QString::fromLatin1(k.name));
        EXPECT_EQ(c.ApplyUpdates(), k.passed);
        EXPECT_EQ(calls().contains("Error:" + ContactsMissingMessage), k.error);
        // The remark typed in each round is the name of the case, so finding it in the table
        // proves that this round's save went through and not an earlier one.
        EXPECT_EQ(value("SELECT uwagi FROM kontrah WHERE GUID = '{K1}'") == QString::fromLatin1(k.name), k.passed);
        // A refused save leaves its change pending; cancelling drops it before the shell is opened
        // for the next case.
        c.CancelAndClose();
    }
    // The reduced card saves without contacts whatever the setting.
    exec("DELETE FROM kontakty");
    // This setting with no contacts is the pair that stopped the full card above.
    RegKelt()->WriteInteger(QStringLiteral("sprawdzaj_kontakty_kontrah"), 1);
    TEKontrahent &r = open(QStringLiteral("{K1}"), true);
    set("uwagi", QStringLiteral("z kadr"));
    EXPECT_TRUE(r.ApplyUpdates());
    EXPECT_EQ(value("SELECT uwagi FROM kontrah WHERE GUID = '{K1}'"), "z kadr");
}

// --------------------------------------------------------------- small rules

TEST(KontrahCardRules, TaxRateInputTakesZeroToHundred)
{
    // A comma is taken as the decimal sign and given back as a dot, so "12,5" becomes "12.5", and
    // blanks around the number are ignored. Both ends of the range are allowed: 100 passes and
    // 100.01 does not. "1e3" is refused although a general number parser would read it as 1000.
    struct Case {
        const char *typed;
        bool ok;
        const char *value;
    } cases[] = {{"0", true, "0"},  {"100", true, "100"}, {"12,5", true, "12.5"}, {" 8.5 ", true, "8.5"},
                 {"-1", false, ""}, {"-0.01", false, ""}, {"100.01", false, ""},  {"abc", false, ""},
                 {"", false, ""},   {"1e3", false, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QString v;
        EXPECT_EQ(ParseActivityTaxRate(QString::fromLatin1(c.typed), v), c.ok);
        // The output is compared only for accepted input; nothing is expected of it after a
        // refusal.
        if (c.ok) {
            EXPECT_EQ(v, QString::fromLatin1(c.value));
        }
    }
}

// Two digests of one password differ, yet both match it, so the salt has to travel inside the
// stored text. Digests therefore cannot be compared with each other; only KontrahPasswordMatches
// can tell whether a password fits.
TEST(KontrahCardRules, PasswordIsASaltedDigest)
{
    const QString a = KontrahPasswordDigest(QStringLiteral("tajne hasło"));
    const QString b = KontrahPasswordDigest(QStringLiteral("tajne hasło"));
    EXPECT_TRUE(IsKontrahPasswordDigest(a));
    EXPECT_FALSE(a.contains(QStringLiteral("tajne")));
    EXPECT_NE(a, b) << "a fresh salt each time";
    EXPECT_LE(a.size(), 120) << "fits the column";
    EXPECT_TRUE(KontrahPasswordMatches(a, QStringLiteral("tajne hasło")));
    EXPECT_TRUE(KontrahPasswordMatches(b, QStringLiteral("tajne hasło")));
    // One letter differs, l for ł, so Polish letters count in full and are not reduced to plain
    // ones.
    EXPECT_FALSE(KontrahPasswordMatches(a, QStringLiteral("tajne haslo")));
    EXPECT_FALSE(KontrahPasswordMatches(QStringLiteral("rinzal"), QStringLiteral("rinzal")))
        << "clear text is no digest";
    // No password gives an empty text and not the digest of an empty one.
    EXPECT_EQ(KontrahPasswordDigest(QString()), "");
}

// The number becomes the last eight digits of its zero-padded form: 42 gives 00000042 and
// 123456789 gives 23456789. The separator is added only when the base folder does not already end
// with one.
TEST(KontrahCardRules, FolderPathPadsTheNumberToEight)
{
    EXPECT_EQ(KontrahFolderPath(QStringLiteral("/srv/kontrahenci/"), 42), "/srv/kontrahenci/00000042");
    EXPECT_EQ(KontrahFolderPath(QStringLiteral("/srv/k"), 123456789),
              QStringLiteral("/srv/k") + QDir::separator() + "23456789");
}

TEST_F(KontrahCard, ThePasswordIsTypedMaskedAndStoredAsADigest)
{
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    EXPECT_EQ(c.EPasswd->echoMode(), QLineEdit::Password);
    // Setting the text from code does not raise the editingFinished signal of a QLineEdit, so the
    // handler is called directly. It takes the text and empties the edit, and the digest reaches
    // the table with the save.
    c.EPasswd->setText(QStringLiteral("sekret"));
    c.PasswordEntered();
    EXPECT_TRUE(c.EPasswd->text().isEmpty()) << "never shown back";
    ASSERT_TRUE(c.ApplyUpdates());
    const QString stored = value("SELECT passwd FROM kontrah WHERE GUID = '{K1}'");
    EXPECT_TRUE(KontrahPasswordMatches(stored, QStringLiteral("sekret")));
    // This destroys the card behind c, so the lines below go through the card member.
    open(QStringLiteral("{K1}"));
    EXPECT_TRUE(card->EPasswd->text().isEmpty());
    EXPECT_FALSE(card->EPasswd->placeholderText().isEmpty()) << "says that one is set";
}

TEST_F(KontrahCard, TheFolderActionOpensOnlyAnExistingFolderThroughTheDesktop)
{
    QTemporaryDir base;
    // The set-up gives no idn, so the number is read back from the row; the folder name is built
    // from it.
    const int idn = value("SELECT idn FROM kontrah WHERE GUID = '{K1}'").toInt();
    // The trailing slash is part of the setting, and the same text is passed to KontrahFolderPath
    // below, so the test and the card build the same path.
    RegKelt()->WriteString(QStringLiteral("KatalogiKontrahentow"), base.path() + "/", QStringLiteral("Katalogi"));
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    c.OpenKontrahFolder();
    EXPECT_FALSE(calls().filter("ShellOpen:").size()) << "a missing folder is not opened";
    EXPECT_EQ(calls().filter("Error:Nie mogę otworzyć katalogu:").size(), 1);
    const QString folder = KontrahFolderPath(base.path() + "/", idn);
    ASSERT_TRUE(QDir().mkpath(folder));
    // Card and setting are unchanged; only the folder has appeared, so its existence is checked at
    // each call.
    c.OpenKontrahFolder();
    EXPECT_TRUE(calls().contains("ShellOpen:" + QFileInfo(folder).absoluteFilePath() + "|"));
}

// --------------------------------------------------------------- persons

TEST_F(KontrahCard, DetachingPersonsFollowsContactsAndEmployees)
{
    // Three persons for three outcomes: '{O-K}' has a contact with the firm, '{O-P}' is also in
    // Pracownicy, and '{O-Z}' is neither.
    exec("INSERT INTO osoby (GUID, rodzaj, Nazwisko, imiona, kontrGUID) VALUES ('{O-K}', 1, 'Kontaktowa', 'Ala', "
         "'{K1}'), "
         "('{O-P}', 1, 'Pracownik', 'Jan', '{K1}'), ('{O-Z}', 1, 'Zwykły', 'Ewa', '{K1}')");
    exec("INSERT INTO kontakty (osobaGUID, kontrGUID, typ_medium, rodzaj, adres) VALUES ('{O-K}', '{K1}', 0, 0, '1')");
    exec("INSERT INTO Pracownicy (GUID) VALUES ('{O-P}')");
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    TDataSet *persons = c.PersonsShell()->GetDataSet();
    ASSERT_EQ(persons->RecordCount(), 3);

    // PersonDetach works on the current row of the list, so the person has to be found first. The
    // test stops if the search fails, since another person would be detached instead.
    ASSERT_TRUE(persons->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{O-K}"))));
    services.Screen->Answers = {true};
    c.PersonDetach();
    EXPECT_TRUE(
        calls().contains(QStringLiteral("InfoOnlineHelp0:%1|HELP_DeleteOsoba").arg(TEKontrahent::HasContactsMessage)));
    // The question was answered Yes, yet the person stays attached: an existing contact outweighs
    // the answer.
    EXPECT_EQ(value("SELECT kontrGUID FROM osoby WHERE GUID = '{O-K}'"), "{K1}");

    services.Screen->Calls.clear();
    ASSERT_TRUE(persons->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{O-P}"))));
    services.Screen->Answers = {true};
    c.PersonDetach();
    // Detaching empties kontrGUID and keeps the row of the person.
    EXPECT_EQ(value("SELECT kontrGUID FROM osoby WHERE GUID = '{O-P}'"), "");
    EXPECT_FALSE(calls().contains("Question:" + TEKontrahent::BinQuestion)) << "an employee is only detached";

    ASSERT_TRUE(c.PersonsShell()->GetDataSet()->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{O-Z}"))));
    // The second answer belongs to the bin question, which comes only for a person who is not an
    // employee; Yes there also marks the row as deleted.
    services.Screen->Answers = {true, true};
    c.PersonDetach();
    EXPECT_EQ(value("SELECT CONCAT(kontrGUID, '|', deleted) FROM osoby WHERE GUID = '{O-Z}'"), "|1");

    // The reduced card detaches a person with business contacts.
    TEKontrahent &r = open(QStringLiteral("{K1}"), true);
    ASSERT_TRUE(r.PersonsShell()->GetDataSet()->Locate(QStringLiteral("GUID"), Variant(QStringLiteral("{O-K}"))));
    // The first answer agrees to detach and the second declines the bin, so '{O-K}' loses only the
    // link to the firm.
    services.Screen->Answers = {true, false};
    r.PersonDetach();
    EXPECT_EQ(value("SELECT kontrGUID FROM osoby WHERE GUID = '{O-K}'"), "");
}

// --------------------------------------------------------------- agreements

TEST_F(KontrahCard, EditingAnAgreementOverwritesOrAddsAVersion)
{
    exec("INSERT INTO kontrah_umowy (GUID, KontrGUID, Nazwa, dokument) VALUES ('{U1}', '{K1}', 'Umowa 2026', '<a/>')");
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    // This hook takes the place of the modal sheet editor. True means that the sheet was accepted
    // and false that it was cancelled.
    c.SheetEditor = [](TXMLForm *, TDataSet *) { return true; };
    ASSERT_EQ(c.AgreementsDataSet()->RecordCount(), 1);
    // The answer chooses between two ways of saving: No replaces the existing row, and Yes adds
    // another one under the same name.
    services.Screen->Answers = {false};
    c.AgreementEdit();
    EXPECT_EQ(value("SELECT COUNT(*) FROM kontrah_umowy"), "1") << "No overwrites";
    services.Screen->Answers = {true};
    c.AgreementEdit();
    EXPECT_EQ(value("SELECT COUNT(*) FROM kontrah_umowy WHERE Nazwa = 'Umowa 2026'"), "2") << "Yes adds a version";
    // A cancelled editor writes nothing.
    c.SheetEditor = [](TXMLForm *, TDataSet *) { return false; };
    // The queued input is the name asked for when a new agreement is started.
    services.Screen->Inputs = {QStringLiteral("Nowa")};
    c.AgreementNew();
    EXPECT_EQ(value("SELECT COUNT(*) FROM kontrah_umowy"), "2");
}

// The program's own sheet definition serves when the firm keeps none; its
// payment field lists the payment methods; a firm's own file wins.
TEST_F(KontrahCard, ANewAgreementSheetUsesTheProgramsDefinitionAndListsThePaymentMethods)
{
    // The fixture does not empty this table, so it is done here; the list is then exactly the two
    // methods added below.
    exec("DELETE FROM platnosc");
    exec("INSERT INTO platnosc (idn, nazwa, dni) VALUES (7, 'Przelew', 14), (8, 'Gotówka', 0)");
    // The row keeps the payment method by number, 7, and the contract number as 'U/7'. The sheet
    // is expected to show the name 'Przelew' for the first and to take the second into Nr_KUWH.
    exec("UPDATE kontrah SET sposplat = 7, kredyt = 1500, nr_umowy = 'U/7' WHERE GUID = '{K1}'");
    QTemporaryDir templates;
    // The data folder is empty at first, so no definition of the firm can be found there. The
    // guard below resets the folder even when an ASSERT leaves the test early.
    SetProgramDataFolder(templates.path());
    const auto noFolder = qScopeGuard([] { SetProgramDataFolder(QString()); });
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    QStringList listed;
    QString title;
    c.SheetEditor = [&](TXMLForm *form, TDataSet *) {
        title = form->Title;
        // What the sheet editor does before it shows the sections.
        TClientDataSet values;
        // The order matters: the values are loaded first, then the lists of the host are bound,
        // and only then are the values prepared, after which the fields are read below.
        form->LoadValuesIntoDataSet(&values);
        form->BindHostLists();
        form->PrepareValues();
        const TRepFieldPropsItem *payment = form->FPC()->FindDefinition(QStringLiteral("Platnosc"));
        EXPECT_NE(payment, nullptr);
        // EXPECT_NE does not stop the test, so the pointers are checked again before they are
        // used.
        if (payment && payment->LookupDataSource && payment->LookupDataSource->DataSet()) {
            TDataSet *methods = payment->LookupDataSource->DataSet();
            for (methods->First(); !methods->Eof(); methods->Next())
                listed << methods->FieldByName(QStringLiteral("nazwa"))->AsString();
        }
        EXPECT_EQ(values.FieldByName(QStringLiteral("Platnosc"))->AsString(), "Przelew");
        EXPECT_EQ(values.FieldByName(QStringLiteral("Nr_KUWH"))->AsString(), "U/7");
        // Brings the values back into the form before it is accepted, so that the saved dokument
        // contains them, the contract number among them.
        form->StoreValuesFromDataSet(&values);
        return true;
    };
    services.Screen->Inputs = {QStringLiteral("Karta 2026")};
    c.AgreementNew();
    EXPECT_EQ(title, "Karta uzgodnień warunków handlowych");
    // The order of the methods is not part of this check, so the names are sorted before
    // comparing.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Gotówka"), QStringLiteral("Przelew")}));
    EXPECT_TRUE(value("SELECT dokument FROM kontrah_umowy WHERE Nazwa = 'Karta 2026'").contains(QStringLiteral("U/7")));

    // The firm's own definition among its templates.
    QDir().mkpath(templates.filePath(QStringLiteral("Reports")));
    // The card is not reopened after this file is written, so the definition must be looked up
    // afresh for each new agreement.
    QFile own(templates.filePath(QStringLiteral("Reports/Forms_KUWH.xml")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("<FORMULARZ><SETTINGS Title=\"Karta firmy\" FormId=\"KUWH\"/><FIELDS><ITEM FieldName=\"Nr_KUWH\"/>"
              "</FIELDS><SECTIONS/><DATA/></FORMULARZ>");
    own.close();
    c.SheetEditor = [&](TXMLForm *form, TDataSet *) {
        title = form->Title;
        return false;
    };
    services.Screen->Inputs = {QStringLiteral("Inna")};
    c.AgreementNew();
    EXPECT_EQ(title, "Karta firmy");
}

// The hidden telephone and service pages follow the row; the choices and
// the ledger accounts say what is missing instead of doing nothing.
TEST_F(KontrahCard, TheHiddenPagesFollowTheRowAndChoicesWithoutTheirPlaceSaySo)
{
    // The figures expected below follow from this row: 2.5 + 1 hours give 3,50; 2026-03-01 plus 10
    // days gives 2026-03-11; and 1200 over 3 months gives 400,00 a month. Kontakty holds one
    // name=value pair per line, so it yields two telephone rows.
    exec("UPDATE kontrah SET Kontakty = 'Telefon=22 111 22 33\\r\\nE-mail=biuro@zolw.pl', godz_serwis = 2.5, "
         "godz_modyfikacje = 1, kwota_ryczaltu = 1200, okr_rozlicz = 3, ostkontakt = '2026-03-01', dlmagazynu = 10 "
         "WHERE GUID = '{K1}'");
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    // The page is hidden but its controls still follow the row, so the grid and the button can be
    // checked without showing it.
    EXPECT_FALSE(c.PageControl->isTabVisible(c.PageControl->indexOf(c.TabKontaktPrzez)));
    ASSERT_EQ(c.Phones().size(), 2);
    EXPECT_EQ(c.GridTelefony->rowCount(), 2);
    EXPECT_TRUE(c.BKontaktuj->isEnabled());
    EXPECT_EQ(c.findChild<QLabel *>(QStringLiteral("LSumaGodzin"))->text(), "3,50");
    EXPECT_EQ(c.findChild<QLabel *>(QStringLiteral("LNastepnyKontakt"))->text(), "2026-03-11");
    EXPECT_EQ(c.findChild<QLabel *>(QStringLiteral("LRyczaltMiesieczny"))->text(), "400,00");
    set("Kontakty", QString());
    EXPECT_TRUE(c.Phones().isEmpty());
    EXPECT_FALSE(c.BKontaktuj->isEnabled());
    set("okr_rozlicz", QStringLiteral("0"));
    // With a settlement period of 0 there is nothing to divide by, and the label is left empty.
    EXPECT_EQ(c.findChild<QLabel *>(QStringLiteral("LRyczaltMiesieczny"))->text(), "");

    // No dictionary places and no chart of accounts in this test.
    services.Screen->Calls.clear();
    c.findChild<QPushButton *>(QStringLiteral("BMiasto"))->click();
    EXPECT_EQ(calls().filter(QStringLiteral("nie jest dostępny")).size(), 1) << calls().join(u'\n').toStdString();
    services.Screen->Calls.clear();
    c.LinkLedgerAccounts();
    EXPECT_EQ(calls().filter(TLocalPlanKont::NoAccountsMessage).size(), 1) << calls().join(u'\n').toStdString();
    // Without a chart of accounts the attempt ends with the message, and the account already in
    // the row is kept.
    EXPECT_EQ(field("kontofk")->AsString(), "200-1");
    // Drops the changes made above to Kontakty and okr_rozlicz before the shell moves to another
    // row.
    c.CancelUpdates();
    TEKontrahent &fresh = open(QString());
    services.Screen->Calls.clear();
    // A counterparty that was never saved gets a different message, although the chart of accounts
    // is missing here as well; the saved row is required first.
    fresh.LinkLedgerAccounts();
    EXPECT_EQ(calls().filter(TEKontrahent::NotSavedMessage).size(), 1) << calls().join(u'\n').toStdString();
}

// --------------------------------------------------------------- relations

TEST_F(KontrahCard, ARelationIsAddedOnce)
{
    loggedSession(4);
    exec("INSERT INTO kontrah SET GUID = '{K2}', symbol = 'K2', nazwa = 'Oddział'");
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    // Replaces the choice of the relation kind: it moves the list to CENTRALA and reports whether
    // that was found, so the current row of the list is the choice.
    c.ChooseFromList = [](const QString &, TDataSet *list) {
        return list->Locate(QStringLiteral("ID_rel"), Variant(QStringLiteral("CENTRALA")));
    };
    // Replaces the choice of the other side; the key goes back through the reference, and true
    // means that one was chosen.
    c.ChooseKontrah = [](Variant &key, const QString &) {
        key = Variant(QStringLiteral("{K2}"));
        return true;
    };
    // Cleared so that the count below covers this one addition only.
    Trace.clear();
    c.RelationAdd();
    EXPECT_EQ(traced("insert.relacje"), 1);
    // The counterparty of the card is side A and the chosen one is side B.
    EXPECT_EQ(value("SELECT CONCAT(kontrGUID_A, Rel, kontrGUID_B) FROM kontrah_self_links"), "{K1}CENTRALA{K2}");
    // Both hooks give the same choice again, so the same pair and kind are refused with a warning
    // and no second row is written.
    c.RelationAdd();
    EXPECT_TRUE(calls().contains(QStringLiteral("Warning:Taka relacja już istnieje.")));
    EXPECT_EQ(value("SELECT COUNT(*) FROM kontrah_self_links"), "1");
    services.Screen->Answers = {true};
    c.RelationDelete();
    EXPECT_EQ(value("SELECT COUNT(*) FROM kontrah_self_links"), "0");
}

// --------------------------------------------------------------- dialogs

TEST_F(KontrahCard, TheOwnAddressGetsOneLinkAndSeveralAreChosenShortestFirst)
{
    loggedSession(4);
    {
        TEAreaGUIDLoc dlg;
        // '{K1}' has no address link yet, so Init creates one and says so in LinkCreated. For the
        // counterparty's own address the location panel stays hidden.
        ASSERT_TRUE(dlg.Init(QStringLiteral("{K1}"), QStringLiteral("{K1}"), QStringLiteral("kontrah"), false));
        EXPECT_TRUE(dlg.LinkCreated);
        // The dialog is not shown, so isVisible would be false for any panel; isVisibleTo tells
        // whether this one would appear with the dialog.
        EXPECT_FALSE(dlg.PanelLocation->isVisibleTo(&dlg));
        ASSERT_TRUE(dlg.Apply());
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM geo_kelt_adr_link WHERE objGUID = '{K1}'"), "1");
    {
        // One link: edited without a choice, nothing new.
        TEAreaGUIDLoc dlg;
        ASSERT_TRUE(dlg.Init(QStringLiteral("{K1}"), QStringLiteral("{K1}"), QStringLiteral("kontrah"), false));
        EXPECT_FALSE(dlg.LinkCreated);
    }
    exec("INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, Adres) VALUES "
         "('{L-LONG}', '{K1}', 'kontrah', 'ul. Bardzo Długa 100, 80-001 Gdańsk'), ('{L-S}', '{K1}', 'kontrah', 'Krótka "
         "1')");
    QStringList order;
    TEAreaGUIDLoc dlg;
    dlg.ChooseAddress = [&order](const QString &caption, TDataSet *links) {
        EXPECT_EQ(caption, "Wybór adresu");
        for (links->First(); !links->Eof(); links->Next())
            order << links->FieldByName(QStringLiteral("Adres"))->AsString();
        // Returning false stands for a cancelled choice; the addresses are noted in the order
        // offered before that.
        return false;
    };
    EXPECT_FALSE(dlg.Init(QStringLiteral("{K1}"), QStringLiteral("{K1}"), QStringLiteral("kontrah"), false))
        << "a cancelled choice ends the dialog";
    // One link comes from the first dialog and two from the insert above.
    ASSERT_EQ(order.size(), 3);
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LE(order[i - 1].size(), order[i].size()) << "shortest first";
}

TEST_F(KontrahCard, ANewLocationIsNamedFromItsAddressAndACancelLeavesNoLink)
{
    loggedSession(4);
    {
        TEAreaGUIDLoc dlg;
        ASSERT_TRUE(dlg.Init(QStringLiteral("{K1}"), QString(), QStringLiteral("erp_area_nodes"), true));
        // Init has already made a link for the new location, so a cancel must remove it, otherwise
        // it would stay in the table without a location.
        dlg.DropUnusedLink();
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM geo_kelt_adr_link"), "0") << "a cancel leaves no link";
    EXPECT_EQ(value("SELECT COUNT(*) FROM erp_area_nodes"), "0");
    TEAreaGUIDLoc dlg;
    ASSERT_TRUE(dlg.Init(QStringLiteral("{K1}"), QString(), QStringLiteral("erp_area_nodes"), true));
    EXPECT_EQ(dlg.CBSymbol->currentText(), "Biuro");
    // The name of the location is built when it is applied, from the symbol, a dash and this
    // caption: "Biuro - Polna 3, 80-100 Gdańsk".
    dlg.FRAdres->Caption = QStringLiteral("Polna 3, 80-100 Gdańsk");
    ASSERT_TRUE(dlg.Apply());
    EXPECT_EQ(value("SELECT CONCAT(Type, '|', KontrGUID, '|', Nazwa) FROM erp_area_nodes"),
              "LOC|{K1}|Biuro - Polna 3, 80-100 Gdańsk");
    // The link belongs to the new location's own key, LocGUID, and not to the counterparty.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM geo_kelt_adr_link WHERE objGUID = '%1'").arg(dlg.LocGUID)),
              "1");
}

TEST_F(KontrahCard, PaymentMethodsShowTheirDaysAndAreKeptPerCategory)
{
    exec("DELETE FROM platnosc");
    exec("INSERT INTO platnosc (idn, nazwa, dni) VALUES (1, 'Gotówka', 0), (2, 'Przelew', 14)");
    exec("INSERT INTO TreeDict (GUID, Id, Symbol, subsymbol, parentGUID, Opis) VALUES "
         "('{T1}', 300, '*|Farby', 'Farby', 'TREEDICT_300_ROOT', 'Farby'), "
         "('{T2}', 300, '*|Kleje', 'Kleje', 'TREEDICT_300_ROOT', 'Kleje')");
    TESposobyPlatnKontrahWizard wizard;
    wizard.Load(QStringLiteral("{K1}"), QStringLiteral("Hurtownia Żółw"));
    EXPECT_EQ(wizard.LTitle->text(), "Kontrahent: Hurtownia Żółw");
    QStringList methods;
    for (int i = 0; i < wizard.CBSposob->count(); ++i)
        methods << wizard.CBSposob->itemText(i);
    // Days are shown only when there are some: 0 leaves "Gotówka" as it is and 14 gives "Przelew
    // 14 dni".
    EXPECT_EQ(methods, QStringList({"Gotówka", "Przelew 14 dni"}));
    EXPECT_EQ(wizard.CBKategoria->itemText(0), "*|Kleje") << "last first";
    wizard.AddRow();
    wizard.Rows()->FieldByName(QStringLiteral("TreeNode"))->SetAsString(QStringLiteral("*|Farby"));
    wizard.Rows()->FieldByName(QStringLiteral("sposplat"))->SetAsInteger(2);
    // The added row becomes the current one, so the assignment below goes to it. It names the
    // category of the first row again, which is what the save must refuse.
    wizard.AddRow();
    wizard.Rows()->FieldByName(QStringLiteral("TreeNode"))->SetAsString(QStringLiteral("*|Farby"));
    EXPECT_FALSE(wizard.Save()) << "one method per category";
    // The whole save is refused: the first row, correct by itself, is not written either.
    EXPECT_EQ(value("SELECT COUNT(*) FROM sposobyplatn_kontrah"), "0");
    // Removes the current row, the repeated one; the first row with method 2 remains and can be
    // saved.
    wizard.DeleteRow();
    ASSERT_TRUE(wizard.Save());
    EXPECT_EQ(value("SELECT CONCAT(KontrGUID, TreeNode, sposplat) FROM sposobyplatn_kontrah"), "{K1}*|Farby2");
}

// --------------------------------------------------------------- window

TEST_F(KontrahCard, ThePlaceOpensTheCardAndAFailedSaveKeepsTheWindow)
{
    exec("INSERT INTO kontrah SET GUID = '{K2}', symbol = 'K2', nazwa = 'Drugi'");
    // With this setting a symbol used by another counterparty refuses the save. The typed 'K2'
    // already belongs to the second row, so each attempt in this test fails for the same reason.
    RegKelt()->WriteBool(QStringLiteral("kontr_blokada_powtorzenia_symbolu"), true, QStringLiteral("Kontrahent"));
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    EXPECT_EQ(c.windowTitle().isEmpty(), false);
    EXPECT_EQ(c.PageControl->tabText(0), " 1 Dane ogólne  ");
    set("symbol", QStringLiteral("K2"));
    set("uwagi", QStringLiteral("wpisane"));
    EXPECT_FALSE(c.ApplyUpdates()) << "a repeated symbol that the firm forbids";
    EXPECT_EQ(field("uwagi")->AsString(), "wpisane") << "typed values stay";
    EXPECT_EQ(value("SELECT uwagi FROM kontrah WHERE GUID = '{K1}'"), "stały klient");
    // Closing with changes asks; Cancel keeps the card, Yes tries the save
    // again, which fails and keeps the card with what was typed.
    Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    // TearDown in this class resets only IRegKelt, so the guard takes this service out again when
    // the test ends.
    const auto noGui = qScopeGuard([] { Services::Install<IDbGuiSupport>(nullptr); });
    services.Screen->Calls.clear();
    services.Screen->Buttons = {idCancel};
    c.close();
    // The question about unsaved changes may have either of two wordings; exactly one of them must
    // have been asked, once.
    EXPECT_EQ(
        calls().filter(QRegularExpression(QStringLiteral("Dane uległy zmianie!|Dokonano modyfikacji danych!"))).size(),
        1);
    EXPECT_TRUE(c.isVisible());
    services.Screen->Buttons = {idYes};
    // The symbol is still the repeated one, so the save chosen with Yes fails and the window must
    // not close.
    c.close();
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(field("uwagi")->AsString(), "wpisane");
    EXPECT_EQ(value("SELECT uwagi FROM kontrah WHERE GUID = '{K1}'"), "stały klient");
}

// A card destroyed while open (the program closing it, a window test)
// leaves the place's edit shell as it found it: a later save through the
// shell, or through a new card, is made or refused with a reason.
TEST_F(KontrahCard, ACardDestroyedWithoutClosingLeavesTheShellSaving)
{
    // The flags describe the state in which the card is destroyed: reduced and fresh choose the
    // card and the row, typed writes through the dataset, keyed types into a focused edit, and
    // hidden hides the card first. Only the first two cases give keyed; the others use its
    // default.
    const struct {
        const char *name;
        bool reduced, fresh, typed, hidden, keyed = false;
    } cases[] = {
        {"keys typed into a focused edit", false, false, false, false, true},
        {"keys typed, new row", false, true, false, false, true},
        {"typed, hidden", false, false, true, true},
        {"untouched, shown", false, false, false, false},
        {"reduced card", true, false, true, false},
        {"new row", false, true, true, false},
        {"new row untouched", false, true, false, true},
    };
    int n = 0;
    auto module = std::make_unique<TDKontrahent>();
    Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
    const auto noGui = qScopeGuard([] { Services::Install<IDbGuiSupport>(nullptr); });
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        {
            TEKontrahent &c = open(k.fresh ? QString() : QStringLiteral("{K1}"), k.reduced);
            if (k.typed) {
                set("symbol", QStringLiteral("PORZ%1").arg(n));
                set("nazwa", QStringLiteral("porzucone"));
            }
            if (k.keyed) {
                c.show();
                // An edit gets the keyboard focus only in the active window, so the card is made
                // active first. The typed keys are then still in a focused edit when the card is
                // destroyed.
                QApplication::setActiveWindow(&c);
                auto *name = c.findChild<QLineEdit *>(QStringLiteral("ENazwa"));
                EXPECT_NE(name, nullptr);
                if (name) {
                    name->setFocus();
                    QTest::keyClicks(name, QStringLiteral(" porzucona"));
                }
            }
            if (k.hidden)
                c.hide();
            // The card is destroyed with no close or cancel before it, so its destructor alone has
            // to leave the shell usable.
            card.reset();
        }
        // Cleared so that a failure below prints only what was said during the later saves.
        services.Screen->Calls.clear();
        ASSERT_TRUE(PlaceKontrahent()->OpenEditShell(Variant(QStringLiteral("{K1}")), pemEdit, Variant(), 0));
        // The counter gives each round its own text, so a remark saved in an earlier round cannot
        // satisfy the check.
        const QString text = QStringLiteral("po zamknięciu %1").arg(++n);
        set("uwagi", text);
        // First the shell saves by itself, with no card attached; the same row is then saved
        // through a new card.
        shell()->GetDataSet()->Post();
        shell()->ApplyChanges(-1);
        EXPECT_TRUE(shell()->ApplySucceeded) << calls().join(u'\n').toStdString();
        EXPECT_EQ(value("SELECT uwagi FROM kontrah WHERE GUID = '{K1}'"), text);

        TEKontrahent &again = open(QStringLiteral("{K1}"));
        set("uwagi", text + u'b');
        EXPECT_TRUE(again.ApplyUpdates()) << calls().join(u'\n').toStdString();
        EXPECT_EQ(value("SELECT uwagi FROM kontrah WHERE GUID = '{K1}'"), text + u'b');
        // The last card is gone before the module and the GUI service are taken away at the end of
        // the test.
        card.reset();
    }
}

// Each page of the card is narrower than 800 pixels at the normal font,
// so that the card needs no sideways scrolling on a small screen.
TEST_F(KontrahCard, EveryPageIsNarrowerThan800Pixels)
{
    TEKontrahent &c = open(QStringLiteral("{K1}"));
    c.show();
    // count() includes hidden tabs, so the hidden pages are measured too.
    for (int i = 0; i < c.PageControl->count(); ++i) {
        SCOPED_TRACE(c.PageControl->tabText(i).toStdString());
        // minimumSizeHint is the smallest width that the layout of the page accepts; below it the
        // page would have to scroll or be cut.
        EXPECT_LE(c.PageControl->widget(i)->minimumSizeHint().width(), 800);
    }
}

}   // namespace

// A new card opens on its first page whatever page the last card left, and
// a card without a symbol or a name is not saved: its save says which is
// missing.
TEST_F(KontrahCard, ANewCardStartsOnItsFirstPageAndNeedsASymbolAndAName)
{
    {
        TEKontrahent &c = open(QStringLiteral("{K1}"));
        // Leaves the first card on its third page, so that a remembered page would show in the
        // next card.
        c.PageControl->setCurrentIndex(2);
        c.CancelAndClose();
    }
    TEKontrahent &c = open(QString());
    EXPECT_EQ(c.PageControl->currentIndex(), 0);
    // The symbol is checked before the name, so with both missing only the symbol is reported. A
    // value made only of blanks counts as missing.
    const struct {
        const char *name, *symbol, *nazwa, *message;
    } cases[] = {
        {"neither", "", "", "Należy podać symbol kontrahenta."},
        {"no name", "NOWY", "  ", "Należy podać nazwę kontrahenta."},
        {"no symbol", " ", "Nowy odbiorca", "Należy podać symbol kontrahenta."},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        services.Screen->Calls.clear();
        set("symbol", QString::fromUtf8(k.symbol));
        set("nazwa", QString::fromUtf8(k.nazwa));
        // A missing symbol or name comes as an exception, unlike the repeated symbol above, where
        // ApplyUpdates returns false. Reaching ADD_FAILURE means that nothing was thrown.
        try {
            c.ApplyUpdates();
            ADD_FAILURE() << "saved";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(k.message));
        }
        // Only '{K1}' is in the table after each refusal; the same new card stays open and takes
        // the values of the next case.
        EXPECT_EQ(value("SELECT COUNT(*) FROM kontrah"), "1");
    }
}
