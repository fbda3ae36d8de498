/*
 * Checks how a station's mail account is stored and how the application's mail service sends with
 * it, against SMTP servers run by the test. The fixture points the configuration folder at a
 * temporary one, so settings and key start anew for each test. One test writes an account, reads
 * it back and then spoils the stored password or the key file. The other sends repeatedly through
 * one manager while the stored account changes, calling Clear between the cases.
 */
#include "mail/ApplicationMailSender.h"
#include "mail/StationMailAccount.h"
#include "settings/RegistryWin.h"
#include "settings/StationSecret.h"

#include "support/LogCapture.h"
#include "support/MailParts.h"
#include "support/SmtpTestServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The station's settings and key in a temporary configuration folder.
class StationMail : public ::testing::Test {
protected:
    // The folder is changed before the registry service is cleared, so a service made afterwards
    // starts with the temporary folder.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
        Services::Install<IRegistryWin>(nullptr);
    }
    void TearDown() override
    {
        Services::Install<IApplicationMailSender>(nullptr);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    // Overwrites the station's account; only port and password vary. A failed assertion here ends
    // this helper, not the calling test.
    void SetStationAccount(quint16 Port, const QString &Password = QStringLiteral("tajne"))
    {
        TStationMailAccount a;
        a.Smtp.Host = QStringLiteral("127.0.0.1");
        a.Smtp.Port = Port;
        a.Smtp.User = QStringLiteral("jan");
        a.Smtp.Password = Password;
        a.Smtp.Security = TSmtpSecurity::None;
        a.From = QStringLiteral("Biuro <biuro@firma.pl>");
        QString error;
        ASSERT_TRUE(WriteStationMailAccount(a, error)) << error.toStdString();
    }

    // Gives an empty text when the file cannot be opened, which a check that something is absent
    // would pass.
    static QByteArray SettingsText()
    {
        QFile f(StationSettingsFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir root;
    QByteArray savedConfig;
};

}   // namespace

// The password is in the settings file only enciphered, the key owner-only;
// a changed value, a foreign key or a key others may read is refused.
TEST_F(StationMail, PasswordProtectedInSettings)
{
    SetStationAccount(2525, QStringLiteral("Zażółć#Hasło7"));
    const QByteArray settings = SettingsText();
    // Comes first, so the two absence checks below are made on a file that was really read.
    EXPECT_TRUE(settings.contains("SMTP_host=127.0.0.1"));
    EXPECT_FALSE(settings.contains("Hasło7")) << settings.constData();
    // Base64 would hide the password from a plain search without enciphering it.
    EXPECT_FALSE(settings.contains(QStringLiteral("Zażółć#Hasło7").toUtf8().toBase64()));
    QFile key(StationSecretKeyFileName());
    ASSERT_TRUE(key.exists());
    // Qt reports the current user's rights beside the owner's, so the user bits are masked out
    // before the comparison.
    EXPECT_EQ(key.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QString error;
    TStationMailAccount read = ReadStationMailAccount(&error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(read.Smtp.Password, QStringLiteral("Zażółć#Hasło7"));
    EXPECT_EQ(read.Smtp.Port, 2525);
    EXPECT_EQ(read.Smtp.Security, TSmtpSecurity::None);
    EXPECT_EQ(read.From, QStringLiteral("Biuro <biuro@firma.pl>"));

    // Two protections of one secret differ (a fresh nonce each).
    QString a, b;
    ASSERT_TRUE(ProtectStationSecret(QStringLiteral("x"), a, error));
    ASSERT_TRUE(ProtectStationSecret(QStringLiteral("x"), b, error));
    EXPECT_NE(a, b);

    // Read from the settings directly, to have the enciphered form and not the password.
    const QString stored = RegistryWin()->ReadString(HKEY_CURRENT_USER, StationMailKey, QStringLiteral("SMTP_password"),
                                                     QString(), false);
    QString plain;
    struct Case {
        const char *Name;
        QString Stored;
    };
    QString flipped = stored;
    // An A becomes B and anything else becomes A, so the character is sure to differ while the
    // length stays the same.
    flipped[flipped.size() - 5] = flipped[flipped.size() - 5] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    for (const Case &c : {Case{"clear text", QStringLiteral("tajne")}, Case{"changed", flipped},
                          Case{"cut", stored.left(20)}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(UnprotectStationSecret(c.Stored, plain, error));
        // A refused value leaves no partial text in plain.
        EXPECT_TRUE(plain.isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }

    // One extra right, read for the group, stops both reading and protecting.
    ASSERT_TRUE(key.setPermissions(key.permissions() | QFileDevice::ReadGroup));
    EXPECT_FALSE(UnprotectStationSecret(stored, plain, error));
    EXPECT_TRUE(error.contains(QStringLiteral("dostępny dla innych użytkowników"))) << error.toStdString();
    EXPECT_FALSE(ProtectStationSecret(QStringLiteral("x"), a, error));

    // Another station's key reads nothing.
    ASSERT_TRUE(key.remove());
    // With the key file gone, protecting succeeds again under a new key, which cannot open the
    // value stored under the old one.
    ASSERT_TRUE(ProtectStationSecret(QStringLiteral("y"), a, error));
    EXPECT_FALSE(UnprotectStationSecret(stored, plain, error));
    // An unreadable password does not stop the account from being returned; the password comes
    // back empty, with a message asking to enter it again.
    read = ReadStationMailAccount(&error);
    EXPECT_TRUE(read.Smtp.Password.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("prosimy wpisać je ponownie"))) << error.toStdString();
}

// The application's mail service sends with the station's account, the way
// the program's silent sends set the manager up.
TEST_F(StationMail, SilentSendThroughTheStationAccount)
{
    // Lives for the whole test, so the check at the end covers the log of every send.
    LogCapture log;
    auto sender = std::make_shared<TApplicationMailSenderPersist>();
    sender->Init();
    Services::Install<IApplicationMailSender>(sender);
    TMAIL_GUI_ManagerPersist *manager = ApplicationMailSender()->GetManager();

    // No account: a clear error, no connection, nothing else.
    manager->Clear();
    manager->SetSenderMode(QStringLiteral("ORG;"));
    manager->Subject = QStringLiteral("Próba");
    manager->Body = QStringLiteral("Treść");
    manager->ToAddresses = QStringLiteral("pomoc@dostawca.pl");
    QString error;
    EXPECT_FALSE(ApplicationMailSender()->SendSilent(error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie ustawiono konta poczty wychodzącej"))) << error.toStdString();

    // The account set later is found at the next send, with the mode unchanged.
    SmtpTestServer server;
    SetStationAccount(server.Port(), QStringLiteral("Sekretne#Hasło9"));
    SmtpTestServer::Options o;
    o.Password = QStringLiteral("Sekretne#Hasło9");
    SmtpTestServer good(o);
    SetStationAccount(good.Port(), o.Password);
    manager->Clear();
    manager->SetSenderMode(QStringLiteral("ORG;"));
    manager->Subject = QStringLiteral("Informacje o systemie Tarnik w firmie DEMO");
    manager->Body = QStringLiteral("Raport");
    manager->Attachments.clear();
    manager->ToAddresses = QStringLiteral("pomoc@dostawca.pl;\r\nserwis@dostawca.pl");
    manager->SerialMode = smPerRecipient;
    manager->ChooseRecipientsFirst = false;
    manager->EditBeforeSend = false;
    EXPECT_TRUE(ApplicationMailSender()->SendSilent(error)) << error.toStdString();
    // error still held the first send's message, so a successful send must empty it.
    EXPECT_TRUE(error.isEmpty());
    // Two addresses, separated by a semicolon and a line break, give one message each, in the
    // order listed.
    ASSERT_EQ(good.Messages().size(), 2);
    EXPECT_EQ(good.Messages()[0].Recipients, QStringList{QStringLiteral("pomoc@dostawca.pl")});
    EXPECT_EQ(good.Messages()[1].Recipients, QStringList{QStringLiteral("serwis@dostawca.pl")});
    const ParsedMail mail = ParsedMail::Parse(good.Messages()[1].Data);
    // The sender comes from the account, with the display name put in quotes.
    EXPECT_EQ(mail.Headers.value("from"), QStringLiteral("\"Biuro\" <biuro@firma.pl>"));
    EXPECT_EQ(mail.Headers.value("subject"), QStringLiteral("Informacje o systemie Tarnik w firmie DEMO"));
    // This server's account was overwritten before the send, so nothing reached it.
    EXPECT_EQ(server.Connections(), 0);

    // One refused address among several: the send fails and names it.
    SmtpTestServer::Options refusing = o;
    refusing.RefusedRecipients = {QStringLiteral("zly@dostawca.pl")};
    SmtpTestServer picky(refusing);
    SetStationAccount(picky.Port(), o.Password);
    manager->SetSenderMode(QStringLiteral("GUID;"));
    manager->AccountGUID = StationAccountGUID;
    manager->SetSenderMode(QStringLiteral("ORG;"));
    manager->Clear();
    manager->ToAddresses = QStringLiteral("zly@dostawca.pl;dobry@dostawca.pl");
    manager->SerialMode = smPerRecipient;
    EXPECT_FALSE(ApplicationMailSender()->SendSilent(error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("zly@dostawca.pl: Serwer poczty"))) << error.toStdString();
    // The refusal of the first address does not stop the second: its message arrives although the
    // send as a whole reports failure.
    EXPECT_EQ(picky.Messages().size(), 1);

    // One message per address, but the addresses are separators alone: an
    // error, not a success with nothing sent.
    manager->Clear();
    manager->ToAddresses = QStringLiteral(" ; \r\n;");
    manager->SerialMode = smPerRecipient;
    EXPECT_FALSE(ApplicationMailSender()->SendSilent(error));
    EXPECT_EQ(error, QStringLiteral("Wiadomość nie ma adresata."));
    // Still the one message of the previous send.
    EXPECT_EQ(picky.Messages().size(), 1);

    EXPECT_FALSE(log.Messages.join(QLatin1Char('\n')).contains(QStringLiteral("Sekretne")));
}
