// The mail notifications wizard against the real server: the right and its
// levels, the kind question, the people added from the list and by address,
// the assignment written at Finish, Cancel discarding the work, and the
// server's checks of a caller who calls mail_alerty himself.
#include "tests/logon/LogonSuite.h"

#include "appdata/E_MailNotificationsWizard.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ScriptedScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "ui/Button.h"

#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

namespace {

const QString Record = QStringLiteral("{0F0E0D0C-0000-4000-8000-00000000A001}");
const QString DocumentChanged = QStringLiteral("{4D1A0001-6A11-4C0E-9B51-000000000002}");
const QString KindWZ = QStringLiteral("{4D1A0002-6A11-4C0E-9B51-000000000004}");
const QString ClerkPassword = QStringLiteral("Ola.Haslo.11");
const QString ChiefPassword = QStringLiteral("Szef.Haslo.22");

// Gives the same level whatever right is asked about, so the level passed to Logon decides what
// the client believes. The server judges by its own uprawnienia rows, and the two have to agree
// for a test to mean anything: ola has 1 in both, szef has 2, and bez is logged on with 0 and has
// no row.
class WizardUser : public IUser {
public:
    WizardUser(QString login, int level) : m_login(std::move(login)), m_level(level) {}
    QString GetLogin() const override { return m_login; }
    int GetLevel(const QString &) const override { return m_level; }
    bool IsAdministrator() const override { return false; }

private:
    QString m_login;
    int m_level;
};

// The wizard's steps without its modal loop.
class Wizard : public TEMailNotificationsWizard {
public:
    using TEMailNotificationsWizard::TEMailNotificationsWizard;
    using TEMailNotificationsWizard::CancelWizard;
    using TEMailNotificationsWizard::CloseQuery;
    using TEMailNotificationsWizard::InitWizard;
    using TEMailNotificationsWizard::NextButtonClick;
    // GoNext is reached when NextButtonClick accepts the page; a refused page gives false and the
    // wizard stays where it was.
    bool Next()
    {
        return NextButtonClick(CurrentPage()) && GoNext();
    }
    // Leaves the dataset on the first row whose field equals the value, so the step called next
    // works on that row. A miss returns false with the cursor at the end. It takes any dataset,
    // and the people list of the shell is searched with it too.
    bool Locate(TDataSet *ds, const QString &field, const QString &value)
    {
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FieldByName(field)->AsString() == value)
                return true;
        return false;
    }
};

class MailNotificationsWizard : public LogonSuite {
public:
    // Runs once for the whole suite: the accounts, rights, people and addresses written here are
    // shared by the tests, while the connection and the services are made anew for each test.
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        const QString clerk = AddAccount(QStringLiteral("ola"), ClerkPassword);
        const QString chief = AddAccount(QStringLiteral("szef"), ChiefPassword);
        // The returned GUID is dropped because this account gets no uprawnienia row; that gap is
        // what the test without the right depends on.
        AddAccount(QStringLiteral("bez"), QStringLiteral("Bez.Haslo.33"));
        auto a = AdminConnection();
        // One right at two levels: 1 for ola, who may not work with document kinds, and 2 for
        // szef, who may.
        a->ExecuteDirect(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES "
                                        "('%2', 'Definicje_alertow_opng', 1), ('%3', 'Definicje_alertow_opng', 2)")
                             .arg(Auth(), clerk, chief));
        a->ExecuteDirect(QStringLiteral("INSERT INTO osoby (GUID, Nazwisko, Imie1) VALUES ('{P-NOWAK}', 'Nowak', "
                                        "'Anna'), ('{P-ZIELINSKI}', 'Zieliński', 'Piotr')"));
        a->ExecuteDirect(QStringLiteral("INSERT INTO kontakty (osobaGUID, typ_medium, adres, nieaktywny, priorytet) "
                                        "VALUES ('{P-NOWAK}', 3, 'anna.nowak@firma.test', 0, 1), "
                                        "('{P-ZIELINSKI}', 3, 'stary@firma.test', 1, 9), "
                                        "('{P-ZIELINSKI}', 3, 'piotr.zielinski@firma.test', 0, 2)"));
    }

protected:
    // Each test starts logged on as ola at level 1. A test that needs another account calls Logon
    // again, which replaces the connection and the user.
    void SetUp() override
    {
        services.Support->Title = QStringLiteral("Tarnik");
        Services::Install<TScreenApplication>(screen);
        Logon(QStringLiteral("ola"), ClerkPassword, 1);
    }
    // The services are taken out before the fixture's members are destroyed, because the installed
    // TSqlWork was given a raw pointer to the connection that conn owns.
    void TearDown() override
    {
        Services::Install<IUser>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
        Services::Install<TScreenApplication>(nullptr);
    }
    void Logon(const QString &login, const QString &password, int level)
    {
        // On a second logon the assignment to conn below destroys the earlier connection. The work
        // object pointing at it is uninstalled first, so that no one reaches the old connection
        // through the service.
        Services::Install<IConnectSupport>(nullptr);
        conn = ProgramLoggedOn(login, password);
        ASSERT_TRUE(conn);
        conn->TraceCallback = [this](const QString &sql) {
            // The two spaces after CALL are part of the match. The wizard's own statements are
            // written that way, while those the tests put together by hand have one space and so
            // do not get into Calls.
            if (sql.contains(QStringLiteral("CALL  mail_alerty")))
                Calls << sql;
        };
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(conn.get());
        Services::Install<IConnectSupport>(work);
        Services::Install<IUser>(std::make_shared<WizardUser>(login, level));
    }
    // Asks through the administrator's connection and not through conn, so the answer does not
    // depend on the rights of the account under test.
    static QString Value(const QString &sql) { return LogonSuite::Value(*AdminConnection(), sql); }
    // The server's refusal of a statement; empty when it went.
    QString Refusal(const QString &sql)
    {
        // Runs on conn, and so with the rights and the work tables of the logged-on user. The
        // exception is turned into text, which lets a test compare a refusal like any other value.
        try {
            conn->ExecuteDirect(sql);
            return QString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }

    FakeServicesScope services;
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    // Must stay declared before work: members are destroyed in reverse order, so the work object
    // holding the raw pointer goes before the connection.
    std::unique_ptr<TSQLConnection> conn;
    std::shared_ptr<TSqlWork> work;
    QStringList Calls;
};

}   // namespace

// Without the right the user is told so, the wizard does not run and the
// server is not called.
TEST_F(MailNotificationsWizard, WithoutTheRightNothingRunsAndNothingIsCalled)
{
    Logon(QStringLiteral("bez"), QStringLiteral("Bez.Haslo.33"), 0);
    EXPECT_FALSE(ShowMailNotificationsWizard(Record, QStringLiteral("opng")));
    // The whole list is compared, so this also proves that no question was put to the user before
    // the refusal.
    EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("ShowError:Brak uprawnienia (\"Definicje_alertow_opng\").|")});
    EXPECT_TRUE(Calls.isEmpty()) << Calls.join(u'\n').toStdString();
}

// Level 1: no kind question, the notification page first; people added by
// address (cancelled, wrong, right) and from the list; Finish writes the
// assignment with their roles, and a second run shows it.
TEST_F(MailNotificationsWizard, ALevelOneUserAssignsPeopleToTheRecord)
{
    Wizard w(Record, QStringLiteral("opng"));
    ASSERT_TRUE(w.InitWizard());
    EXPECT_FALSE(screen->Calls.join(u'\n').contains(QStringLiteral("Question:"))) << "level 1 never asks";
    EXPECT_FALSE(w.IsPageEnabled(Wizard::pgDocumentType));
    EXPECT_EQ(w.CurrentPage(), int(Wizard::pgNotification));
    EXPECT_EQ(w.cdsNotification->RecordCount(), 4);
    // Next takes the notification from the current row, so the cursor has to be placed before it.
    // NotificationGUID then holds the GUID of that row.
    ASSERT_TRUE(w.Locate(w.cdsNotification, QStringLiteral("GUID"), DocumentChanged));
    ASSERT_TRUE(w.Next());
    EXPECT_EQ(w.CurrentPage(), int(Wizard::pgPeople));
    EXPECT_EQ(w.NotificationGUID, DocumentChanged);
    EXPECT_EQ(w.cdsPeople->RecordCount(), 0);

    // The answers are given in the order the wizard asks, first the address and then the role, and
    // an empty Variant stands for Cancel. The flag called says whether the server should hear of
    // it.
    struct Case {
        const char *name;
        QList<Variant> answers;
        bool called;
    };
    // Each of the first four cases breaks off at a different point: at the address prompt, at the
    // role prompt, on an address without @, and on the role Od. The last has a plus sign in the
    // address and the role in small letters, both of which have to survive the way to the server.
    const Case cases[] = {
        {"the address cancelled", {Variant()}, false},
        {"the role cancelled", {Variant(QStringLiteral("jan@firma.test")), Variant()}, false},
        {"no address", {Variant(QStringLiteral("jan firma.test")), Variant(QStringLiteral("To"))}, false},
        {"an unknown role", {Variant(QStringLiteral("jan@firma.test")), Variant(QStringLiteral("Od"))}, false},
        {"an address and a role", {Variant(QStringLiteral("biuro+alerty@firma.test")), Variant(QStringLiteral("cc"))}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Calls keeps growing through the test, so a case is judged by whether the count rose and
        // not by the list being empty.
        const qsizetype before = Calls.size();
        // Replaces the whole queue, so an answer that an earlier case left unused cannot be taken
        // for this one's address.
        screen->Values.assign(c.answers.begin(), c.answers.end());
        w.AddUnlinkedPersonClick();
        EXPECT_EQ(Calls.size() > before, c.called) << Calls.join(u'\n').toStdString();
    }
    // The parameter is percent-encoded: + becomes %2B and @ becomes %40. A bare + would read as a
    // space in such text. The role typed as cc is sent as Cc.
    EXPECT_TRUE(Calls.last().contains(QStringLiteral("'&Recipient=biuro%2Balerty%40firma.test&RecipientRole=Cc&'")))
        << Calls.last().toStdString();
    // Five attempts leave one row, so the four rejected ones added nothing to the list either.
    ASSERT_EQ(w.cdsPeople->RecordCount(), 1);
    EXPECT_EQ(w.cdsPeople->FieldByName(QStringLiteral("Rola"))->AsString(), QStringLiteral("Cc"));

    // Takes the place of the user in the list of people: it marks one row and returns true, as if
    // the choice had been confirmed.
    w.ChoosePeople = [&w](TPersistentDataSetBrowseShell *shell) {
        EXPECT_EQ(shell->CheckFieldName, QStringLiteral("checked"));
        TDataSet *ds = shell->GetDataSet();
        EXPECT_TRUE(w.Locate(ds, QStringLiteral("nazwisko"), QStringLiteral("Zieliński")));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("adres"))->AsString(), QStringLiteral("piotr.zielinski@firma.test"));
        // The mark is an ordinary field edit, and Post has to come before the return so that the
        // wizard finds the row stored as checked.
        ds->Edit();
        ds->FieldByName(QStringLiteral("checked"))->SetAsInteger(1);
        ds->Post();
        return true;
    };
    w.mAddPeopleClick();
    // One person by address and one from the list make two. Nowak was not marked and must not
    // appear.
    ASSERT_EQ(w.cdsPeople->RecordCount(), 2);
    // SetRole below changes the current row, so the cursor must be on Zieliński's address. The row
    // added earlier keeps Cc, and the stored result checks both.
    ASSERT_TRUE(w.Locate(w.cdsPeople, QStringLiteral("Adres"), QStringLiteral("piotr.zielinski@firma.test")));
    EXPECT_EQ(w.cdsPeople->FieldByName(QStringLiteral("Osoba"))->AsString(), QStringLiteral("Zieliński Piotr"));
    w.SetRole(QStringLiteral("Bcc"));
    // Finish is played without a window: the modal result is set first, because CloseQuery goes by
    // it when it decides to send the apply step.
    w.SetModalResult(mrOk);
    ASSERT_TRUE(w.CloseQuery()) << screen->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(Calls.last().startsWith(QStringLiteral("CALL  mail_alerty('ALERT_ASSIGN.apply','") + Record +
                                        QStringLiteral("','','opng','") + DocumentChanged + QStringLiteral("','','') ")));
    // The ORDER BY inside GROUP_CONCAT fixes the order of the text, with biuro before piotr, so
    // the comparison does not hang on how the rows were stored.
    EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(r.Adres, ':', r.Rola) ORDER BY r.Adres) FROM "
                                   "mail_alerty_odbiorcy r JOIN mail_alerty_schematy s ON s.GUID = r.SchemaGUID "
                                   "WHERE s.tabela = 'opng' AND s.obiektGUID = '%1' AND s.alertGUID = '%2'")
                        .arg(Record, DocumentChanged)),
              QStringLiteral("biuro+alerty@firma.test:Cc,piotr.zielinski@firma.test:Bcc"));

    // A fresh wizard for the same record has to get its state from the server, which shows that
    // the assignment was stored and not merely kept in the first wizard's datasets.
    Wizard again(Record, QStringLiteral("opng"));
    ASSERT_TRUE(again.InitWizard());
    again.cdsNotification->First();
    EXPECT_EQ(again.cdsNotification->FieldByName(QStringLiteral("GUID"))->AsString(), DocumentChanged)
        << "the used one first";
    EXPECT_EQ(again.cdsNotification->FieldByName(QStringLiteral("uzywany"))->DisplayText(), QStringLiteral("TAK"));
    ASSERT_TRUE(again.Next());
    EXPECT_EQ(again.cdsPeople->RecordCount(), 2);
    // Nobody left to receive it: the assignment goes.
    for (again.cdsPeople->First(); !again.cdsPeople->Eof(); again.cdsPeople->Next())
        again.ToggleChecked();
    // ToggleChecked turned over each of the two loaded rows, so both are now unchecked when Finish
    // is played.
    again.SetModalResult(mrOk);
    ASSERT_TRUE(again.CloseQuery());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM mail_alerty_schematy WHERE obiektGUID = '%1'").arg(Record)),
              QStringLiteral("0"));
}

// A higher level is asked about kinds; Yes starts on the kinds and the
// chosen kind becomes the target; Cancel sends 'clear' with the GUIDs known.
TEST_F(MailNotificationsWizard, AKindIsOfferedAboveLevelOneAndCancelClears)
{
    Logon(QStringLiteral("szef"), ChiefPassword, 2);
    // Yes to the question about kinds. It has to be queued before InitWizard, which asks it.
    screen->Answers = {true};
    Wizard w(Record, QStringLiteral("opng"));
    ASSERT_TRUE(w.InitWizard());
    EXPECT_EQ(screen->Calls.first(), QStringLiteral("Question:") + Wizard::KindQuestion);
    EXPECT_EQ(w.CurrentPage(), int(Wizard::pgDocumentType));
    ASSERT_TRUE(w.Locate(w.cdsDocType, QStringLiteral("nazwa"), QStringLiteral("WZ")));
    // Leaving this page makes the current kind the target: TargetGUID becomes KindWZ in place of
    // Record, and the clear call below carries it.
    ASSERT_TRUE(w.Next());
    EXPECT_EQ(w.TargetGUID, KindWZ);
    // Any notification will do here. The expected statement is built from NotificationGUID, so the
    // test does not depend on which one comes first.
    w.cdsNotification->First();
    ASSERT_TRUE(w.Next());
    w.CancelWizard();
    EXPECT_EQ(Calls.last(), QStringLiteral("CALL  mail_alerty('ALERT_ASSIGN.clear','%1','','opng','%2','','') ")
                                .arg(KindWZ, w.NotificationGUID));
    // The table is looked for on the same connection the wizard used, so the refusal tells of that
    // session's own work table.
    EXPECT_FALSE(Refusal(QStringLiteral("SELECT * FROM t_mail_alerty_osoby")).isEmpty()) << "the work tables went";
}

// The modal run: Cancel on the first page clears; No to the question starts
// on the notifications.
TEST_F(MailNotificationsWizard, CancelInTheWindowClears)
{
    Logon(QStringLiteral("szef"), ChiefPassword, 2);
    screen->Answers = {false};
    TEMailNotificationsWizard w(Record, QStringLiteral("opng"));
    // Has to be set up before Execute, which does not return until the window closes. The click on
    // Cancel inside is what ends it.
    WhenModalShown([&w](QWidget *) {
        EXPECT_EQ(w.CurrentPage(), int(TEMailNotificationsWizard::pgNotification));
        EXPECT_TRUE(SavePicture(&w, QStringLiteral("mail-wizard-notifications.png")));
        w.ButtonCancel->click();
    });
    EXPECT_FALSE(w.Execute());
    // The wizard was cancelled before any Next, so no notification was chosen and its argument is
    // empty. The target is still the record, as the question about kinds was answered No.
    EXPECT_EQ(Calls.last(), QStringLiteral("CALL  mail_alerty('ALERT_ASSIGN.clear','%1','','opng','','','') ").arg(Record));
}

// What the server holds against a caller of the program's role who calls
// the procedure himself.
TEST_F(MailNotificationsWizard, TheServerChecksWhatTheClientWouldHave)
{
    // Fills the four places with one arg call on purpose. The encoded parameters contain texts
    // such as %27 and %40, which a chain of separate arg calls could take for place markers and
    // overwrite.
    auto call = [](const QString &step, const QString &guid, const QString &second, const QString &alert) {
        return QStringLiteral("CALL mail_alerty('ALERT_ASSIGN.%1','%2','%3','opng','%4','','')")
            .arg(step, guid, second, alert);
    };
    const QString other = QStringLiteral("{0F0E0D0C-0000-4000-8000-00000000A002}");
    // Has to succeed and has to come first: the cases below are all refused, so this is the call
    // that prepares the work tables the later inserts write to and read SchemaGUID from.
    ASSERT_EQ(Refusal(call(QStringLiteral("alert_osoby_list"), Record, QString(), DocumentChanged)), QString());
    // The refusal is a fragment of the expected message, enough to tell which check answered.
    struct Case {
        const char *name;
        QString sql;
        const char *refusal;
    };
    // These run as ola at level 1. Each breaks one rule, so the fragment shows that the intended
    // check stopped it and not another one before it.
    const Case cases[] = {
        {"a kind at level 1", call(QStringLiteral("alert_osoby_list"), KindWZ, QString(), DocumentChanged),
         "rodzaju dokumentu"},
        {"the kinds at level 1", call(QStringLiteral("alert_list_rodzaj"), Record, QString(), QString()),
         "rodzaju dokumentu"},
        {"an address with a quote",
         call(QStringLiteral("add_mail"), Record, QStringLiteral("&Recipient=a%27b%20c@x.pl&RecipientRole=To&"),
              DocumentChanged),
         "Nieprawidłowy adres"},
        {"an unknown role",
         call(QStringLiteral("add_mail"), Record, QStringLiteral("&Recipient=a%40x.pl&RecipientRole=From&"),
              DocumentChanged),
         "Nieznana rola"},
        {"another record's apply", call(QStringLiteral("apply"), other, QString(), DocumentChanged), "nie została"},
        {"another table", QStringLiteral("CALL mail_alerty('ALERT_ASSIGN.alert_list','%1','','osoby','','','')").arg(Record),
         "nie dotyczą"},
        {"a table written directly",
         QStringLiteral("INSERT INTO mail_alerty_odbiorcy (SchemaGUID, Adres, GUID) VALUES ('x', 'a@x.pl', 'y')"),
         "denied"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A statement that went through gives an empty text, which contains none of the fragments,
        // so a missing check fails the case.
        const QString refusal = Refusal(c.sql);
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << refusal.toStdString();
    }

    // Rows put into the work table by hand: only valid ones are stored.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO t_mail_alerty_osoby (SchemaGUID, GUID, Adres, Rola, Checked) "
                                       "SELECT SchemaGUID, 'g1', 'dobry@firma.test', 'To', 1 FROM t_mail_praca"));
    // Here the role is valid and the address is not; in the next row it is the other way round.
    // Each row thus has one reason for being left out.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO t_mail_alerty_osoby (SchemaGUID, GUID, Adres, Rola, Checked) "
                                       "SELECT SchemaGUID, 'g2', 'zły adres', 'To', 1 FROM t_mail_praca"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO t_mail_alerty_osoby (SchemaGUID, GUID, Adres, Rola, Checked) "
                                       "SELECT SchemaGUID, 'g3', 'rola@firma.test', 'Xx', 1 FROM t_mail_praca"));
    // The inserts were made before the transaction was opened, so the ROLLBACK does not take them
    // away and the same apply can be tried again afterwards.
    conn->ExecuteDirect(QStringLiteral("START TRANSACTION"));
    EXPECT_TRUE(Refusal(call(QStringLiteral("apply"), Record, QString(), DocumentChanged)).contains(QStringLiteral("transakcji")));
    conn->ExecuteDirect(QStringLiteral("ROLLBACK"));
    // The apply is accepted although two of the three added rows are invalid: they are left out,
    // not reported as an error.
    EXPECT_EQ(Refusal(call(QStringLiteral("apply"), Record, QString(), DocumentChanged)), QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(r.Adres) FROM mail_alerty_odbiorcy r JOIN mail_alerty_schematy "
                                   "s ON s.GUID = r.SchemaGUID WHERE s.obiektGUID = '%1'")
                        .arg(Record)),
              QStringLiteral("dobry@firma.test"));

    auto gate = StationConnection();
    try {
        gate->ExecuteDirect(call(QStringLiteral("alert_list"), Record, QString(), QString()));
        // ADD_FAILURE records the failure without throwing, so the catch below cannot swallow it.
        // The refusal's wording is not checked here.
        ADD_FAILURE() << "the gate's account was let in";
    } catch (const std::exception &) {
    }
}

// Shows the people page without the modal loop, with one person added so that the list is not
// empty. CancelWizard at the end sends the clearing step for the work begun here.
TEST_F(MailNotificationsWizard, Pictures)
{
    Wizard w(Record, QStringLiteral("opng"));
    ASSERT_TRUE(w.InitWizard());
    ASSERT_TRUE(w.Next());
    screen->Values = {Variant(QStringLiteral("kierownik@firma.test")), Variant(QStringLiteral("To"))};
    w.AddUnlinkedPersonClick();
    w.show();
    EXPECT_TRUE(SavePicture(&w, QStringLiteral("mail-wizard-people.png")));
    EXPECT_TRUE(SaveLargePicture(&w, QStringLiteral("mail-wizard-people-large.png")));
    w.CancelWizard();
}
