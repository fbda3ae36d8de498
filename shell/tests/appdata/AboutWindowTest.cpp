// The about window against the real server: what it shows of the program
// and the session, who is logged on (and that the station's gate alone
// learns nothing of it), this station's printers stored as they are named,
// the mail to the support with no blank in its address, the test mail
// through a local SMTP sink, and the window as pictures.
#include "tests/logon/LogonSuite.h"

#include "appdata/F_About.h"
#include "places/D_GUI_Sorvan.h"
#include "sorvan/ReportMail.h"
#include "sorvan/VersionCheck.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "mail/StationMailAccount.h"
#include "services/ScriptedScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/D_RegKelt.h"
#include "settings/RegistryWin.h"
#include "ui/Button.h"

#include "support/FakeServices.h"
#include "support/Picture.h"
#include "support/SmtpTestServer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTemporaryDir>

namespace {

// Used both to create the account and to log on in SetUp; the two must agree, or SetUp gets no
// connection.
const QString Password = QStringLiteral("Jan.Haslo.68");

// Stands in for the logged user with one fixed level. GetLevel ignores the key it is asked for and
// IsAdministrator is always false, so a test controls what the window allows by the level number
// alone.
class LevelUser : public IUser {
public:
    LevelUser(QString login, int level) : m_login(std::move(login)), m_level(level) {}
    QString GetLogin() const override { return m_login; }
    int GetLevel(const QString &) const override { return m_level; }
    bool IsAdministrator() const override { return false; }

private:
    QString m_login;
    int m_level;
};

// Gives the tests a logged-on connection, a settings store and a scripted screen, installed as the
// services the window looks up. The order of the members matters: work holds a plain pointer to
// conn, so it is declared after conn and gives up its share before the connection is destroyed.
class AboutWindow : public LogonSuite {
public:
    // This static method hides the one of LogonSuite, so it has to call it itself. The account is
    // added once for the whole suite, before the first SetUp logs on with it.
    static void SetUpTestSuite()
    {
        LogonSuite::SetUpTestSuite();
        AddAccount(QStringLiteral("jan"), Password);
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The old value is kept before it is overwritten, for TearDown to put back. The variable
        // is changed before the settings store is created, so that configuration looked up through
        // it lands in the temporary directory and goes away with it.
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        Services::Install<IRegistryWin>(nullptr);
        services.Support->Title = QStringLiteral("Tarnik");
        Services::Install<TScreenApplication>(screen);
        conn = ProgramLoggedOn(QStringLiteral("jan"), Password);
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so the tests may use
        // conn without checking it for null.
        ASSERT_TRUE(conn);
        work = std::make_shared<TSqlWork>();
        // Only a plain pointer is handed over; the fixture's unique_ptr stays the owner of the
        // connection.
        work->SetConnectionIfSQL(conn.get());
        Services::Install<IConnectSupport>(work);
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        // Level 0 is the starting point. A test that needs another level installs a new LevelUser
        // over this one, before it creates its window.
        Services::Install<IUser>(std::make_shared<LevelUser>(QStringLiteral("jan"), 0));
    }
    // Runs before the fixture's members are destroyed. Emptying the services here keeps a later
    // test from reaching a TSqlWork whose connection is already gone.
    void TearDown() override
    {
        Services::Install<IUser>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
        Services::Install<TScreenApplication>(nullptr);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }
    // Writes into the same store that is installed as IRegKelt, so what a test sets here is what
    // code asking for that service reads.
    void Setting(const QString &key, const QString &value, const QString &path)
    {
        IRegKelt &settings = *store;
        settings.WriteString(key, value, path, 0);
    }
    // Builds the window on the fixture's connection and replaces its three questions about the
    // machine with fixed answers. They are replaced before any page is filled, so the SQL checks
    // know exactly which MAC address, host name and printers to look for. The caller owns the
    // window and must let it go before the fixture closes the connection.
    std::unique_ptr<TFAbout> Window()
    {
        auto window = std::make_unique<TFAbout>(nullptr, conn.get());
        window->MacAddress = [] { return QStringLiteral("0a-1b-2c-3d-4e-5f"); };
        // The apostrophe is deliberate: put unescaped into an SQL text, it would end the literal
        // early.
        window->HostName = [] { return QStringLiteral("KSIĘGOWOŚĆ'1"); };
        window->LocalPrinters = [] {
            return QStringList{QStringLiteral("\\\\serwer\\HP 'Biuro' \\"), QStringLiteral("Zebra ZD420")};
        };
        return window;
    }

    FakeServicesScope services;
    QTemporaryDir home;
    QByteArray savedConfig;
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    std::unique_ptr<TSQLConnection> conn;
    std::shared_ptr<TSqlWork> work;
    std::shared_ptr<TDRegKelt> store;
};

}   // namespace

// The information lines name the database, the server and the libraries;
// the memory page has seven rows; the options keep their order and flags;
// the help and the test mail buttons show only when they can work.
TEST_F(AboutWindow, TheShowFillsTheVersionTextsAndHidesWhatCannotWork)
{
    auto window = Window();
    // Called directly, so the texts are filled without the window being put on the screen.
    window->FormShow();
    const QString memo = window->VersionInfo->toPlainText();
    // The numbers 68 and 0 appear again in the mail test as 68%2F0, so a change of either number
    // has to be made in both tests.
    for (const char *line : {" Wersja SQL_Zmian: 68", " Wersja SQL_Zmian(51): 0", " Wersja bazy MySQL: ",
                             " Nazwa bazy: ", " Wersja Qt: ", " Wersja MariaDB Connector/C: ",
                             " Data na serwerze SQL: "}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(memo.contains(QString::fromUtf8(line))) << memo.toStdString();
    }
    // Compared with the connection's own parameter, so the test holds whatever the test database
    // is called.
    EXPECT_TRUE(memo.contains(QStringLiteral(" Nazwa bazy: ") + conn->ParamValue(QStringLiteral("DataBase"))));
    EXPECT_TRUE(window->LWersja->text().contains(QStringLiteral(" wersja z dnia: ")));
    // Captions and values are two separate labels, matched line by line. Equal counts keep each
    // value beside its caption; a line break too many in one of them would shift the rows below
    // it.
    EXPECT_EQ(window->MemoryCaptionsLabel->text().split(u'\n').size(), 7);
    EXPECT_EQ(window->MemoryValuesLabel->text().split(u'\n').size(), 7);
    EXPECT_TRUE(window->MemoryValuesLabel->text().contains(QStringLiteral(" KB")));
    // Fatal, because the checks below dereference item(0) and item(26), and QListWidget returns
    // null for a row outside the list. With 27 rows, 26 is the last one.
    ASSERT_EQ(window->ModList->count(), 27);
    EXPECT_EQ(window->ModList->item(0)->text(), QStringLiteral("Obsługa zamówień"));
    // The option's flag is stored in the item's user role, apart from its text.
    EXPECT_TRUE(window->ModList->item(0)->data(Qt::UserRole).toBool());
    EXPECT_FALSE(window->ModList->item(1)->data(Qt::UserRole).toBool());
    EXPECT_EQ(window->ModList->item(26)->text(), QStringLiteral("Obsługa spedycji"));
    EXPECT_TRUE(window->UpdateInfoBrowser->toPlainText().contains(TFAbout::VersionServiceKey));
    EXPECT_TRUE(window->cdsIPSNg->Active());

    struct Case {
        const char *name;
        QString helpFile;
        int level;
        bool help, testMail;
    };
    const QString existing = home.filePath(QStringLiteral("pomoc.html"));
    // An empty file is enough, as it only has to exist. The temporary QFile closes it at the end
    // of the statement.
    QFile(existing).open(QIODevice::WriteOnly);
    const Case cases[] = {
        {"no help file set", QString(), 0, false, false},
        {"a help file that does not exist", home.filePath(QStringLiteral("brak.html")), 0, false, false},
        {"a help file, and the test mail's right", existing, 1, true, true},
    };
    // Setting and user are put in place before the window is created, and a fresh window is made
    // for each case, so nothing carries over. The help button needs a path that is set and a file
    // that exists; the test mail button is hidden at level 0 and shown at level 1.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Setting(TFAbout::HelpFileKey, c.helpFile, TFAbout::SystemSettingsPath);
        Services::Install<IUser>(std::make_shared<LevelUser>(QStringLiteral("jan"), c.level));
        auto w = Window();
        // A real show is needed here: isVisible is false for any child of a window that is not
        // shown, which would let the two hidden cases pass for the wrong reason.
        w->show();
        EXPECT_EQ(w->btnPomoc->isVisible(), c.help);
        EXPECT_EQ(w->ButtonTestMail->isVisible(), c.testMail);
    }
}

// The logged persons come from the server for a caller with a session; the
// workstation's gate account alone is refused.
TEST_F(AboutWindow, TheLoggedPersonsNeedASession)
{
    auto window = Window();
    // Turning to the page is what opens the dataset; no refresh is called. The check further down
    // shows that leaving the page closes it again.
    window->Tabs->setCurrentWidget(window->LoggedPersonsPage);
    TDataSet *ds = window->CDSZalogOsoby;
    ASSERT_TRUE(ds->Active());
    bool found = false;
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName(QStringLiteral("USER_CALL"))->AsString() == QLatin1String("jan")) {
            found = true;
            // At least 1 rather than exactly 1, since the same account may hold further sessions
            // on the server.
            EXPECT_GE(ds->FieldByName(QStringLiteral("Ile_logowan_na"))->AsInteger(), 1);
            EXPECT_FALSE(ds->FieldByName(QStringLiteral("INFO_MEMO"))->Visible());
        }
    // Without this check an empty list would pass, as the expectations inside the loop would never
    // run.
    EXPECT_TRUE(found);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("USER_CALL"))->DisplayLabel(), QStringLiteral("Login"));
    window->Tabs->setCurrentWidget(window->SystemPage);
    EXPECT_FALSE(ds->Active()) << "closed when the page is left";

    // The question is put to the server directly on the gate account's connection, with no window
    // between, so it is the server itself that has to refuse.
    auto gate = StationConnection();
    EXPECT_THROW(gate->ExecuteQuery(QStringLiteral("CALL _sys_connection_Tool('tool/Select active connections', '', "
                                                   "'', 'SELECT', '', '', '', '', '')")),
                 std::exception);
}

// The station's name and its printers reach the server as they are named,
// a backslash and an apostrophe included; a second renewal adds nothing.
TEST_F(AboutWindow, ThePrintersAreStoredAsTheyAreNamed)
{
    auto window = Window();
    window->ButtonRefreshPrintersClick();
    window->ButtonRefreshPrintersClick();
    // The rows are read back over a separate connection, which shows what the server holds and not
    // what the window's datasets remember.
    auto admin = AdminConnection();
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM station_printers WHERE MacAddress = '0a-1b-2c-3d-4e-5f'")),
              QStringLiteral("2"));
    // Escaped twice, once for C++ and once for SQL. The server receives '\\\\serwer\\HP \'Biuro\'
    // \\' and reads it as \\serwer\HP 'Biuro' \, the very name that Window() reports.
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT COUNT(*) FROM station_printers WHERE Printer_Name = "
                                           "'\\\\\\\\serwer\\\\HP \\'Biuro\\' \\\\'")),
              QStringLiteral("1"));
    EXPECT_EQ(Value(*admin, QStringLiteral("SELECT Nazwa FROM workstations WHERE MacAddress = '0a-1b-2c-3d-4e-5f'")),
              QStringLiteral("KSIĘGOWOŚĆ'1"));
    EXPECT_TRUE(Value(*admin, QStringLiteral("SELECT Opis FROM workstations WHERE MacAddress = '0a-1b-2c-3d-4e-5f'"))
                    .startsWith(QStringLiteral("<rekord uaktual. automatycznie: ")));
    EXPECT_EQ(window->cdsStationPrinter->RecordCount(), 2);
    EXPECT_TRUE(screen->Calls.contains(QStringLiteral("Info:") + TFAbout::PrintersUpdatedMessage));
}

// The mail to the support: no blank left in the address, the body's texts
// percent-encoded; without the support's address nothing opens.
TEST_F(AboutWindow, TheMailToTheSupportHasNoBlanks)
{
    auto window = Window();
    window->FormShow();
    window->ButtonPrepareMailClick();
    EXPECT_EQ(screen->Calls.last(), QStringLiteral("Message:") + NoReportAddressText());
    // Written after the window was created and shown, so this also checks that the address is read
    // when the mail is prepared and not kept from the start.
    Setting(ReportMailKey, QStringLiteral("pomoc@firma.test"), MailSettingsPath);
    const QString url = window->SupportMailUrl();
    EXPECT_FALSE(url.contains(u' ')) << url.toStdString();
    // The blanks and the colon of "Wersja programu: " arrive as %20 and %3A.
    EXPECT_TRUE(url.startsWith(QStringLiteral("mailto:pomoc@firma.test?subject=problem&body=Wersja%20programu%3A%20")))
        << url.toStdString();
    // Decoded, this is a line break, "SQL Zmiany: 68/0", a row of dashes and an empty line. The
    // slash must be encoded as %2F and the line breaks as %0A.
    EXPECT_TRUE(url.contains(QStringLiteral("%0ASQL%20Zmiany%3A%2068%2F0%0A--------%0A%0A"))) << url.toStdString();
    window->ButtonPrepareMailClick();
    // The recorded call ends with a bar and nothing after it, so the address is all that was
    // passed on.
    EXPECT_EQ(screen->Calls.last(), QStringLiteral("ShellOpen:") + url + u'|');

    window->ActionCopyClipboardExecute();
    EXPECT_EQ(QApplication::clipboard()->text(),
              window->LWersja->text() + QStringLiteral("|[DBName:") + conn->ParamValue(QStringLiteral("DataBase")) +
                  QStringLiteral("][Usr:jan][Firm:") + GetClientSymbol() + u']');
    EXPECT_EQ(screen->Calls.last(), QStringLiteral("Message:") + TFAbout::CopiedMessage);
}

// The test mail goes through the program's mail service, one message to
// each address of the setting; without addresses nothing is sent.
TEST_F(AboutWindow, TheTestMailGoesToEachAddressThroughTheMailService)
{
    TDGUI_Sorvan module;
    SmtpTestServer::Options o;
    o.Password = QStringLiteral("Sekret.Stacji.9");
    // The sink is started before the account is filled in, because its port is only known from the
    // running server.
    SmtpTestServer server(o);
    TStationMailAccount a;
    a.Smtp.Host = QStringLiteral("127.0.0.1");
    a.Smtp.Port = server.Port();
    a.Smtp.User = QStringLiteral("jan");
    // Taken from the sink's own options, so that the logon to it matches.
    a.Smtp.Password = o.Password;
    a.Smtp.Security = TSmtpSecurity::None;
    a.From = QStringLiteral("Stacja <stacja@firma.test>");
    QString error;
    ASSERT_TRUE(WriteStationMailAccount(a, error)) << error.toStdString();

    auto window = Window();
    // No address is set yet. The click must leave the sink empty and tell the user the name of the
    // setting to fill in.
    window->ButtonTestMailClick();
    EXPECT_TRUE(server.Messages().isEmpty());
    EXPECT_TRUE(screen->Calls.last().contains(TFAbout::TestMailAddressesKey));
    // Two addresses parted by a semicolon must give two messages with one recipient each, not one
    // message to both.
    Setting(TFAbout::TestMailAddressesKey, QStringLiteral("test1@firma.test;test2@firma.test"), MailSettingsPath);
    window->ButtonTestMailClick();
    const auto messages = server.Messages();
    // Fatal, because the lines below index the first two messages. On failure the screen's calls
    // are printed, which hold what the program told the user.
    ASSERT_EQ(messages.size(), 2) << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(messages[0].Recipients, QStringList{QStringLiteral("test1@firma.test")});
    EXPECT_EQ(messages[1].Recipients, QStringList{QStringLiteral("test2@firma.test")});
    EXPECT_TRUE(messages[0].Data.contains("TEST maila!"));
    // All calls are joined, so a password in any message shown during the test is found, not just
    // one in the last.
    EXPECT_FALSE(screen->Calls.join(u'\n').contains(o.Password)) << "the password never shows";
}

// Checks that the pictures can be saved; their content is compared with nothing and is meant to be
// looked at. The printers are renewed before their page is pictured, so the list has rows to show.
TEST_F(AboutWindow, Pictures)
{
    Setting(TFAbout::TestMailAddressesKey, QString(), MailSettingsPath);
    auto window = Window();
    window->show();
    window->ButtonRefreshPrintersClick();
    window->Tabs->setCurrentWidget(window->LoggedPersonsPage);
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("about-persons.png")));
    window->Tabs->setCurrentWidget(window->SystemPage);
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("about-system.png")));
    window->Tabs->setCurrentWidget(window->TSPrinter);
    EXPECT_TRUE(SaveLargePicture(window.get(), QStringLiteral("about-printers-large.png")));
    window->Tabs->setCurrentWidget(window->OptionsPage);
    EXPECT_TRUE(SavePicture(window.get(), QStringLiteral("about-options-large.png")));
}
