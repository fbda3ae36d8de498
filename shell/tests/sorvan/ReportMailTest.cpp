// The error report, the diagnostic report and the screen capture mailed to
// the support's address through the application's mail service, against a
// real SMTP exchange with the station's account and the settings on the
// server; and what the places' data module checks and reads from those
// settings as it is made.
#include "tests/logon/LogonSuite.h"

#include "places/D_GUI_Sorvan.h"
#include "places/SystemDateFormat.h"
#include "sorvan/windows/ApplicationSupport_Sorvan.h"
#include "sorvan/OwnerApp.h"
#include "sorvan/ReportMail.h"
#include "sorvan/VersionCheck.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlWork.h"
#include "grids/ReportPages.h"
#include "mail/ApplicationMailSender.h"
#include "mail/StationMailAccount.h"
#include "services/ProgressWizard.h"
#include "services/ServiceRegistry.h"
#include "services/screen/ScriptedDesktop.h"
#include "settings/D_RegKelt.h"
#include "settings/RegistryWin.h"

#include "support/LogCapture.h"
#include "support/MailParts.h"
#include "support/SmtpTestServer.h"
#include "support/FakeServices.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Used both for the test server and for the station's account, so the login succeeds unless a test
// changes one side. The first test also looks for its beginning in the captured log.
const QString StationPassword = QStringLiteral("Sekretne#Hasło9");
const QString Support = QStringLiteral("pomoc@tarnik.test");

// Writes a real JPEG where the scripted screen only records the call.
class PictureDesktop : public TScriptedDesktop {
public:
    // Script and Folder are kept as references, so both have to outlive the desktop.
    PictureDesktop(TScreenScript &Script, const QString &Folder)
        : TScriptedDesktop(Script),
          m_script(Script),
          m_folder(Folder)
    {}
    // Position, size and the other arguments are ignored. The call is recorded like the scripted
    // ones, so a test can tell from Calls whether a picture was taken, and SavedName returns the
    // file's path to the caller.
    bool SaveScreenshot(const QString &, QString &SavedName, int, int, int, int, bool) override
    {
        m_script.Calls.append(QStringLiteral("Screenshot"));
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        SavedName = m_folder + QStringLiteral("/ekran.jpg");
        // The format is named outright because the tests check the attachment's first bytes for
        // JPEG. The file name is fixed, so a later picture replaces the earlier one.
        return image.save(SavedName, "JPG", 40);
    }

private:
    TScreenScript &m_script;
    // A reference, because the folder is still empty when the desktop is made; SetUp fills it in
    // later, and a copy would stay empty.
    const QString &m_folder;
};

class PictureScreen : public TScriptedScreenApplication {
public:
    // The screen passes itself as the script, so the desktop adds to the same Calls that the tests
    // read. Folder already exists here, as members are built before the constructor's body runs.
    PictureScreen() { m_desktop = std::make_unique<PictureDesktop>(*this, Folder); }
    QString Folder;
};

// Fixture that joins a scripted screen, settings kept on the server, a station mail account in a
// temporary folder and a local SMTP server. Each test starts with settings under which a report
// can be sent, and then changes what it needs. Calls on the screen shows what the user saw,
// Messages on the server what was really mailed.
class ReportMail : public LogonSuite {
public:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        // The station's account is written under this folder, so the tests neither read nor change
        // the one of the user who runs them. The registry object is dropped right after the
        // change, so the next use does not go on with one made for the former folder.
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        Services::Install<IRegistryWin>(nullptr);
        conn = AdminConnection();
        work = std::make_shared<TSqlWork>();
        work->SetConnectionIfSQL(conn.get());
        Services::Install<IConnectSupport>(work);
        // Made after the connection service is installed, as these settings live on the server.
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        screen->Folder = home.path();
        Services::Install<TScreenApplication>(screen);
        Services::Install<IApplicationSupport>(support);
        SmtpTestServer::Options o;
        o.Password = StationPassword;
        // The server has to run before the account is written, because the account needs its port.
        server = std::make_unique<SmtpTestServer>(o);
        SetStation(server->Port(), StationPassword);
        // Sending allowed, an address given and the attachment on: the state from which the tests
        // depart.
        Settings(MailModeSend, Support, true);
        // The company's address belongs to the whole program, so it is kept here and put back in
        // TearDown, whatever a test set.
        savedMail = OwnerApp().Mail;
        // No progress window: its report would wait for a click.
        noProgress = std::make_unique<Services::TInstalled<IProgressWizards>>(nullptr);
    }
    void TearDown() override
    {
        OwnerApp().Mail = savedMail;
        noProgress.reset();
        Services::Install<IApplicationSupport>(nullptr);
        Services::Install<TScreenApplication>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IConnectSupport>(nullptr);
        // A variable that was not set comes back as an empty one, which the XDG rules treat the
        // same way.
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    // Has to be called again after each new server, since the port changes with it. A wrong
    // password given here makes the server refuse the login. The assertion inside ends only this
    // helper; the test that called it goes on with its failure recorded.
    void SetStation(quint16 Port, const QString &Password)
    {
        TStationMailAccount a;
        a.Smtp.Host = QStringLiteral("127.0.0.1");
        a.Smtp.Port = Port;
        a.Smtp.User = QStringLiteral("jan");
        a.Smtp.Password = Password;
        // The exchange stays on the loopback address and goes without encryption.
        a.Smtp.Security = TSmtpSecurity::None;
        a.From = QStringLiteral("Stacja <stacja@firma.test>");
        QString error;
        ASSERT_TRUE(WriteStationMailAccount(a, error)) << error.toStdString();
    }
    // Writes all three settings every time, so a value set for one case does not linger in the
    // next. An empty address stands for one that was not given.
    void Settings(int Mode, const QString &Address, bool Attachment)
    {
        IRegKelt &settings = *store;
        settings.WriteInteger(MailModeKey, Mode, MailSettingsPath);
        settings.WriteString(ReportMailKey, Address, MailSettingsPath);
        settings.WriteBool(ReportAttachmentKey, Attachment, MailSettingsPath);
    }

    // Declared first and so destroyed last: the folder is still there while the other members are
    // taken down.
    QTemporaryDir home;
    QByteArray savedConfig;
    QString savedMail;
    std::unique_ptr<Services::TInstalled<IProgressWizards>> noProgress;
    std::unique_ptr<TSQLConnection> conn;
    std::shared_ptr<TSqlWork> work;
    std::shared_ptr<TDRegKelt> store;
    std::shared_ptr<PictureScreen> screen = std::make_shared<PictureScreen>();
    std::shared_ptr<TApplicationSupport_Sorvan> support = std::make_shared<TApplicationSupport_Sorvan>();
    std::unique_ptr<SmtpTestServer> server;
    // Built with the fixture, before SetUp installs the services. A test of what the module reads
    // when it is made therefore has to make one of its own.
    TDGUI_Sorvan module;
};

}   // namespace

// The user's comment, the error and the whole diagnostic report go to the
// support's address from the company's address, with one screenshot.
TEST_F(ReportMail, AnErrorReportGoesWithTheCommentAndAScreenshot)
{
    // Started before the report goes, so it catches whatever is logged during the login and the
    // sending.
    LogCapture log;
    OwnerApp().Mail = QStringLiteral("biuro@firma.test");
    // The answer to the comment prompt. Its two lines have to arrive as separate lines of the
    // mail.
    screen->Values = {Variant(QStringLiteral("Zapisałem fakturę\r\ni pojawił się błąd"))};
    EXPECT_EQ(support->ReportError(QStringLiteral("Błąd zapisu dokumentu"), QStringLiteral("Tarnik")), 1)
        << screen->Calls.join(u'\n').toStdString();
    // The prompt comes first, so the user can cancel before a picture is taken or anything is
    // mailed.
    EXPECT_EQ(screen->Calls.first(),
              QStringLiteral("EditMemo:Prosimy opisać czynności poprzedzajace błąd (Anulowanie=nie wysyłaj)|"));
    ASSERT_EQ(server->Messages().size(), 1);
    const SmtpTestServer::Message got = server->Messages().first();
    EXPECT_EQ(got.From, QStringLiteral("biuro@firma.test"));
    EXPECT_EQ(got.Recipients, QStringList{Support});
    const ParsedMail mail = ParsedMail::Parse(got.Data);
    EXPECT_EQ(mail.Headers.value("subject"), QStringLiteral("ERROR firmie %1").arg(GetClientSymbol()));
    const QString underscores(72, u'_'), dots(72, u'.');
    // The expected beginning of the mail, line by line. The empty last element makes the join end
    // with a line break, so the second row of underscores has to be a whole line.
    const QString head = QStringList{underscores, QStringLiteral("Błąd zapisu dokumentu"), QStringLiteral("Tarnik"),
                                     dots, QStringLiteral("Komentarz użytkonika"), dots,
                                     QStringLiteral("Zapisałem fakturę"), QStringLiteral("i pojawił się błąd"),
                                     underscores, QString()}
                             .join(QStringLiteral("\r\n"));
    EXPECT_TRUE(mail.Text.startsWith(head)) << mail.Text.left(800).toStdString();
    EXPECT_EQ(mail.Text.count(QStringLiteral("\r\nSQL:\r\n")), 1) << "the diagnostic report's sections once";
    EXPECT_TRUE(mail.Text.contains(QStringLiteral("Nazwa bazy: ") + conn->ParamValue(QStringLiteral("Database"))));
    ASSERT_EQ(mail.Attachments.size(), 1);
    EXPECT_EQ(mail.Attachments[0].ContentType, QByteArray("image/jpeg"));
    // FF D8 FF is how a JPEG file begins, so the attachment holds the picture itself and not just
    // its type.
    EXPECT_TRUE(mail.Attachments[0].Data.startsWith("\xFF\xD8\xFF"));
    // Not even the beginning of the account's password may show up in the log.
    EXPECT_FALSE(log.Messages.join(u'\n').contains(QStringLiteral("Sekretne")));
}

// Nothing leaves when the user cancels, the mail mode forbids it, there is
// no address or no account; the user is told why.
TEST_F(ReportMail, AnErrorReportThatCannotGoSaysWhy)
{
    struct Case {
        const char *Name;
        // Changes the one thing the case is about, after the loop has set up a state in which the
        // report would go.
        std::function<void(ReportMail &)> Arrange;
        QString Shown;   // the last box, empty: none
        // What SendErrorReport answers: 1 when the report went, 0 when it did not, for whatever
        // reason.
        int Result;
        int Attachments;   // of the one message sent, -1: none sent
        // Tells how far the sending got. A forbidden mode or a missing address is found before the
        // screen is captured, while a refused login or a missing account shows only afterwards,
        // when the picture already exists.
        bool Screenshot;
    };
    // The message names the program by its title.
    const QString savedTitle = QGuiApplication::applicationDisplayName();
    // The title belongs to the whole program; the guard puts it back even when an assertion ends
    // the test early.
    const auto restoreTitle = qScopeGuard([savedTitle] { QGuiApplication::setApplicationDisplayName(savedTitle); });
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarnik"));
    const QString modeText = QStringLiteral(
        "MessageBox0:Bieżący tryb wysyłania wiadomości e-mail uniemożliwia wykonanie tej operacji.\r\n"
        "Prosimy zmienić tryb w programie Tarnik.\r\n"
        "Klucz w rejestrze Tarnik: \"Tryb wydruku\", wymagana wartość: 1\r\n"
        "Kod błędu: IREG_Mail_Tryb_wydruku|");
    // Clearing the scripted values leaves the prompt without an answer, which counts as
    // cancelling: no box, no picture, no mail. With the attachment off the report still goes, with
    // 0 attachments and no capture.
    const QList<Case> cases = {
        {"cancelled comment", [](ReportMail &t) { t.screen->Values.clear(); }, QString(), 0, -1, false},
        {"mail mode 0", [](ReportMail &t) { t.Settings(0, Support, true); }, modeText, 0, -1, false},
        {"mail mode 2", [](ReportMail &t) { t.Settings(2, Support, true); }, modeText, 0, -1, false},
        {"no support address", [](ReportMail &t) { t.Settings(MailModeSend, QString(), true); },
         QStringLiteral("MessageBox4:") + NoReportAddressText() + u'|', 0, -1, false},
        {"refused login", [](ReportMail &t) { t.SetStation(t.server->Port(), QStringLiteral("zle")); },
         QStringLiteral("MessageBox4:Serwer poczty 127.0.0.1 odrzucił logowanie użytkownika \"jan\". "
                        "Prosimy sprawdzić nazwę użytkownika i hasło konta poczty.|"),
         0, -1, true},
        {"attachment off", [](ReportMail &t) { t.Settings(MailModeSend, Support, false); }, QString(), 1, 0, false},
        // After a report went: the account loaded for it is not used again.
        {"no account",
         [](ReportMail &t) {
             // Only the host is emptied; an account without a host counts as not set, even though
             // its other values remain.
             RegistryWin()->WriteString(HKEY_CURRENT_USER, StationMailKey, QStringLiteral("SMTP_host"), QString());
         },
         QStringLiteral("MessageBox4:Nie ustawiono konta poczty wychodzącej (serwera SMTP) na tym stanowisku; "
                        "wiadomość nie została wysłana.|"),
         0, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        SmtpTestServer::Options o;
        o.Password = StationPassword;
        // A server for each case, so its message list starts empty. The new one is made before the
        // old one is released, so the account has to be written again for its port.
        server = std::make_unique<SmtpTestServer>(o);
        SetStation(server->Port(), StationPassword);
        Settings(MailModeSend, Support, true);
        screen->Calls.clear();
        screen->Values = {Variant(QStringLiteral("komentarz"))};
        // Runs after the defaults, otherwise they would overwrite what the case changed.
        c.Arrange(*this);
        // A fresh mode, so that the account is resolved for this case.
        ApplicationMailSender()->GetManager()->SetSenderMode(QStringLiteral("GUID;"));
        EXPECT_EQ(support->SendErrorReport(QStringLiteral("diagnoza"), QStringLiteral("Błąd"), QStringLiteral("Tarnik")),
                  c.Result);
        const QStringList boxes = screen->Calls.filter(QStringLiteral("MessageBox"));
        // Only the last box is compared. For the cases without a box both sides are empty strings.
        EXPECT_EQ(boxes.isEmpty() ? QString() : boxes.last(), c.Shown) << screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(screen->Calls.contains(QStringLiteral("Screenshot")), c.Screenshot);
        if (c.Attachments < 0) {
            EXPECT_TRUE(server->Messages().isEmpty());
        } else {
            // Asserted, not only expected, because the next line takes the first message.
            ASSERT_EQ(server->Messages().size(), 1);
            EXPECT_EQ(ParsedMail::Parse(server->Messages().first().Data).Attachments.size(), c.Attachments);
        }
    }
}

// The about window's report: the whole diagnostic text, silently, from the
// station's account; a failure is shown and answered.
TEST_F(ReportMail, TheDiagnosticReportGoesToTheSupport)
{
    EXPECT_EQ(SendDiagnosticReport(), QString()) << screen->Calls.join(u'\n').toStdString();
    ASSERT_EQ(server->Messages().size(), 1);
    const SmtpTestServer::Message got = server->Messages().first();
    // This test sets no company address, so the sender is the station's account, reduced from its
    // full form with a name to the bare address.
    EXPECT_EQ(got.From, QStringLiteral("stacja@firma.test"));
    EXPECT_EQ(got.Recipients, QStringList{Support});
    const ParsedMail mail = ParsedMail::Parse(got.Data);
    EXPECT_EQ(mail.Headers.value("subject"),
              QStringLiteral("Informacje o systemie %1 w firmie %2").arg(support->GetTitle(), GetClientSymbol()));
    const QString report = support->GetDiagnosticText(QString(), QString());
    // The report is built again for the comparison, and only the part before "SYSTEM:" is
    // compared, so later sections may differ between the two calls. If the marker were missing,
    // left would get -1 and return the whole text.
    EXPECT_TRUE(mail.Text.startsWith(report.left(report.indexOf(QStringLiteral("SYSTEM:"))))) << mail.Text.toStdString();
    EXPECT_EQ(mail.Text.count(QStringLiteral("\r\nSQL:\r\n")), 1) << "each section once";
    EXPECT_TRUE(mail.Attachments.isEmpty());

    Settings(MailModeSend, QString(), true);
    screen->Calls.clear();
    EXPECT_EQ(SendDiagnosticReport(), NoReportAddressText());
    // The whole list of calls is compared: the box is all the user sees, and its text is the one
    // the function returned.
    EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("MessageBox4:") + NoReportAddressText() + u'|'});
    // Still the one message from the first sending, so the second attempt mailed nothing.
    EXPECT_EQ(server->Messages().size(), 1);
}

// Ctrl+Alt+F12's capture: one JPEG picture with the fixed subject and body
// from the company's address; without the support's address nothing is
// taken or sent, and a refused mail is said to have failed.
TEST_F(ReportMail, TheScreenCaptureGoesToTheSupportOnlyWithAnAddress)
{
    OwnerApp().Mail = QStringLiteral("biuro@firma.test");
    EXPECT_EQ(SendScreenCaptureToSupport(), QString()) << screen->Calls.join(u'\n').toStdString();
    ASSERT_EQ(server->Messages().size(), 1);
    const SmtpTestServer::Message got = server->Messages().first();
    EXPECT_EQ(got.From, QStringLiteral("biuro@firma.test"));
    EXPECT_EQ(got.Recipients, QStringList{Support});
    const ParsedMail mail = ParsedMail::Parse(got.Data);
    EXPECT_EQ(mail.Headers.value("subject"), QStringLiteral("Automatyczny Zrzut ekranu"));
    EXPECT_TRUE(mail.Text.startsWith(QStringLiteral("Patrz zalacznik"))) << mail.Text.toStdString();
    ASSERT_EQ(mail.Attachments.size(), 1);
    EXPECT_EQ(mail.Attachments[0].ContentType, QByteArray("image/jpeg"));
    EXPECT_TRUE(mail.Attachments[0].Data.startsWith("\xFF\xD8\xFF"));
    // The user is told of the success as well, and only after the picture was taken and mailed.
    EXPECT_EQ(screen->Calls.last(),
              QStringLiteral("MessageBox0:Zrzut ekranu został wysłany na adres pomoc@tarnik.test.|"));

    Settings(MailModeSend, QString(), true);
    screen->Calls.clear();
    const QString noAddress = SendScreenCaptureToSupport();
    EXPECT_TRUE(noAddress.startsWith(QStringLiteral("Nie podano adresu pomocy technicznej")))
        << noAddress.toStdString();
    // Comparing the full list also proves that no "Screenshot" call was made: the address is
    // checked before the capture.
    EXPECT_EQ(screen->Calls, QStringList{QStringLiteral("MessageBox4:") + noAddress + u'|'}) << "no picture taken";

    Settings(MailModeSend, Support, true);
    SetStation(server->Port(), QStringLiteral("zle"));
    // The first sending already loaded the account. Setting the mode again makes the sender read
    // it anew, so the wrong password is really used.
    ApplicationMailSender()->GetManager()->SetSenderMode(QStringLiteral("GUID;"));
    screen->Calls.clear();
    // Only the fixed beginning is compared; the reason for the failure follows after the line
    // break.
    EXPECT_TRUE(SendScreenCaptureToSupport().startsWith(QStringLiteral("Zrzut ekranu nie został wysłany:\r")));
    EXPECT_TRUE(screen->Calls.last().startsWith(QStringLiteral("MessageBox4:Zrzut ekranu nie został wysłany:\r")))
        << screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(server->Messages().size(), 1);
}

// As the places' module is made: the program's own short date format is the
// required one, whatever the desktop's locale, so the program starts without
// the warning; a format of another kind is warned about (the program named
// by its title) and the start goes on; the
// print-time flag comes from "Drukuj czas w stopce" of "Wydruki", the
// flag's value standing for a missing setting.
TEST_F(ReportMail, ThePlacesModuleWarnsOfTheDateFormatAndReadsThePrintTimeFlag)
{
    // A copy of the function now in use. The accessor gives access to the stored source itself,
    // which is why assigning to its result below replaces it for the whole program.
    const auto savedSource = SystemShortDateFormatSource();
    const bool savedFlag = PrintTimeInFooter();
    const QString savedTitle = QGuiApplication::applicationDisplayName();
    const auto restore = qScopeGuard([savedSource, savedFlag, savedTitle] {
        SystemShortDateFormatSource() = savedSource;
        SetPrintTimeInFooter(savedFlag);
        QGuiApplication::setApplicationDisplayName(savedTitle);
    });
    // Asks the program's own source, before the test puts its replacement in.
    EXPECT_EQ(savedSource(), RequiredShortDateFormat);
    SystemShortDateFormatSource() = [] { return RequiredShortDateFormat; };
    // A missing setting takes the flag's value (and the store keeps it).
    SetPrintTimeInFooter(true);
    {
        const TDGUI_Sorvan made;
    }
    EXPECT_TRUE(PrintTimeInFooter());
    IRegKelt &settings = *store;
    // The flag is first set to the opposite of the stored setting. For stored = true it goes from
    // false to true only if making the module reads the setting, so a module that left it alone
    // would fail.
    for (const bool stored : {false, true}) {
        settings.WriteBool(PrintTimeSetting, stored, PrintSettingsSection);
        SetPrintTimeInFooter(!stored);
        {
            const TDGUI_Sorvan made;
        }
        EXPECT_EQ(PrintTimeInFooter(), stored);
    }

    // The warning names the program by this title, so it is set before the modules below are made.
    support->SetTitle(QStringLiteral("Tarnik"));
    const QString warning = QStringLiteral("MessageBox7:W systemie ustawiony jest inny format daty niż wymagany przez "
                                           "Tarnik!\rAplikacja wymaga formatu daty: rrrr-MM-dd|");
    struct Case {
        const char *Format;
        bool Warned;
    };
    // Besides another order of the parts, the same order with dots and an empty format have to be
    // warned about as well.
    for (const Case &c : {Case{"yyyy-MM-dd", false}, Case{"d.MM.yyyy", true}, Case{"M/d/yy", true},
                          Case{"yyyy.MM.dd", true}, Case{"", true}}) {
        SCOPED_TRACE(c.Format);
        // The lambda holds its own copy of the text, so the source does not depend on the loop's
        // variable.
        SystemShortDateFormatSource() = [format = QString::fromLatin1(c.Format)] { return format; };
        screen->Calls.clear();
        const TDGUI_Sorvan made;
        // Filtered by the kind of box, so other calls on the screen do not matter. A wrong format
        // gives exactly one warning.
        EXPECT_EQ(screen->Calls.filter(QStringLiteral("MessageBox7")), c.Warned ? QStringList{warning} : QStringList());
    }
}
