/*
 * Drives the mail sender against SmtpTestServer, an SMTP server on a local port: a test builds an
 * account and a message, sends it, and compares what the server received with what the sender
 * reports. PlainAccount and WriteFile supply the common account and the attachment files. One test
 * leaves the network out and calls the address and MIME helpers directly. The session test keeps
 * one sender object across its sends, because the shared connection lives in that object; the
 * other sending tests make a new sender for each message.
 */
#include "net/MailSenderServer.h"

#include "support/LogCapture.h"
#include "support/MailParts.h"
#include "support/SmtpTestServer.h"

#include <QTemporaryDir>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

// An account the test server lets in with its default options. It asks for no TLS, so the server
// can record the dialogue as plain lines; a test that wants a refusal changes a field afterwards.
// The timeout bounds how long a quiet server can hold up a test.
TSmtpAccount PlainAccount(quint16 Port)
{
    TSmtpAccount a;
    a.Host = QStringLiteral("127.0.0.1");
    a.Port = Port;
    a.User = QStringLiteral("jan");
    a.Password = QStringLiteral("tajne");
    a.Security = TSmtpSecurity::None;
    a.TimeoutSeconds = 3;
    return a;
}

// Returns the path of the written file. QFile closes in its destructor, so the bytes are on disk
// before Send opens the attachment.
QString WriteFile(const QTemporaryDir &Dir, const QString &Name, const QByteArray &Data)
{
    QFile f(Dir.filePath(Name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Data);
    return f.fileName();
}

}   // namespace

// A whole message through a real SMTP exchange: envelope, headers with Polish
// letters, a body with lines that SMTP would otherwise mangle, BCC only in the
// envelope, and attachments byte for byte.
TEST(MailSenderServer, MessageArrivesWhole)
{
    SmtpTestServer server;
    QTemporaryDir dir;
    // 7 shares no factor with 256, so i * 7 % 256 reaches every byte value within 256 steps (0, 7,
    // 14, and 3 at i = 37). Zero bytes, CR and LF are therefore all in the picture.
    QByteArray picture;
    for (int i = 0; i < 5000; ++i)
        picture += char(i * 7 % 256);
    TMailMessage m;
    m.From = QStringLiteral("\"Biuro Łódź\" <biuro@firma.pl>");
    // One string with two addresses parted by a semicolon: both become recipients, and the header
    // joins them with a comma.
    m.To = {QStringLiteral("Jan Kowalski <jan@klient.pl>; anna@klient.pl")};
    m.Cc = {QStringLiteral("ksiegowa@firma.pl")};
    m.Bcc = {QStringLiteral("archiwum@firma.pl")};
    m.Subject = QStringLiteral("Zażółć gęślą jaźń – raport błędu firmy ŻÓŁW sp. z o.o. z bardzo długim tematem wiadomości");
    // A lone dot would end the message in SMTP, and a leading dot is lost unless it is doubled.
    // The body also mixes CRLF, a bare LF and a bare CR, and ends in blanks without a line break.
    m.Body = QStringLiteral("Pierwsza linia\r\n.\r\n..kropki\nFrom nadawcy\r= równa się =\r\nkoniec   ");
    m.Attachments = {WriteFile(dir, QStringLiteral("ekran.jpg"), picture),
                     WriteFile(dir, QStringLiteral("zażółć.txt"), "tekst")};

    QString error;
    ASSERT_TRUE(TMailSenderServer().Send(PlainAccount(server.Port()), m, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(server.Messages().size(), 1);
    const SmtpTestServer::Message got = server.Messages().first();
    EXPECT_EQ(got.From, QStringLiteral("biuro@firma.pl"));
    EXPECT_EQ(got.Recipients, (QStringList{QStringLiteral("jan@klient.pl"), QStringLiteral("anna@klient.pl"),
                                           QStringLiteral("ksiegowa@firma.pl"), QStringLiteral("archiwum@firma.pl")}));

    const ParsedMail mail = ParsedMail::Parse(got.Data);
    EXPECT_EQ(mail.Headers.value("subject"), m.Subject);
    EXPECT_EQ(mail.Headers.value("from"), QStringLiteral("Biuro Łódź <biuro@firma.pl>"));
    EXPECT_EQ(mail.Headers.value("to"), QStringLiteral("\"Jan Kowalski\" <jan@klient.pl>, anna@klient.pl"));
    EXPECT_EQ(mail.Headers.value("cc"), QStringLiteral("ksiegowa@firma.pl"));
    EXPECT_FALSE(mail.Headers.contains("bcc"));
    // Searches the raw message too, so the hidden recipient is found wherever it might have
    // slipped in.
    EXPECT_FALSE(got.Data.contains("archiwum"));
    EXPECT_TRUE(mail.Headers.contains("date"));
    EXPECT_TRUE(mail.Headers.value("message-id").endsWith(QStringLiteral("@firma.pl>")));
    for (const QByteArray &line : got.Data.split('\n'))
        EXPECT_LE(line.size(), 78) << line.constData();
    // Bare LF and bare CR have become CRLF, the dots and trailing blanks are as written, and a
    // line break closes the last line.
    EXPECT_EQ(mail.Text, QStringLiteral("Pierwsza linia\r\n.\r\n..kropki\r\nFrom nadawcy\r\n= równa się =\r\nkoniec   \r\n"));
    ASSERT_EQ(mail.Attachments.size(), 2);
    EXPECT_EQ(mail.Attachments[0].FileName, QStringLiteral("ekran.jpg"));
    // The bytes are a number pattern and no real JPEG, so this type can only come from the file's
    // name.
    EXPECT_EQ(mail.Attachments[0].ContentType, QByteArray("image/jpeg"));
    EXPECT_EQ(mail.Attachments[0].Data, picture);
    EXPECT_EQ(mail.Attachments[1].FileName, QStringLiteral("zażółć.txt"));
    EXPECT_EQ(mail.Attachments[1].Data, QByteArray("tekst"));
}

// What fails says so in Polish, and nothing goes.
TEST(MailSenderServer, FailuresAreNamed)
{
    QTemporaryDir dir;
    // Listening for a moment yields a port that was free; once the probe is gone nobody answers
    // there and a connection is refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    TMailMessage good;
    good.From = QStringLiteral("biuro@firma.pl");
    good.To = {QStringLiteral("jan@klient.pl")};
    good.Subject = QStringLiteral("Test");

    // One way to fail: the behaviour of the server, the change made to a good account or message,
    // a part of the expected error text, and whether the server should have seen a connection.
    struct Case {
        const char *Name;
        SmtpTestServer::Options Server;
        std::function<void(TSmtpAccount &, TMailMessage &, quint16)> Change;
        QString Expected;
        bool Connects;
    };
    SmtpTestServer::Options normal;
    SmtpTestServer::Options refusing;
    refusing.RefusedRecipients = {QStringLiteral("jan@klient.pl")};
    SmtpTestServer::Options dropping;
    dropping.DropAfterMailFrom = true;
    // Without the server's final reply after the data the message counts as not sent.
    SmtpTestServer::Options droppingAtEnd;
    droppingAtEnd.DropAfterData = true;
    SmtpTestServer::Options silent;
    silent.Silent = true;
    // Cases ending in false leave the test server unvisited: a fault in the account or message
    // ends the send before it connects, and "server gone" tries the closed port instead. One
    // lambda refers to dir, which must outlive the list.
    const QList<Case> cases = {
        {"no account", normal, [](TSmtpAccount &a, TMailMessage &, quint16) { a.Host.clear(); },
         QStringLiteral("Nie ustawiono konta poczty wychodzącej"), false},
        {"refused login", normal, [](TSmtpAccount &a, TMailMessage &, quint16) { a.Password = QStringLiteral("zle"); },
         QStringLiteral("Serwer poczty 127.0.0.1 odrzucił logowanie użytkownika \"jan\""), true},
        {"server gone", normal, [closedPort](TSmtpAccount &a, TMailMessage &, quint16) { a.Port = closedPort; },
         QStringLiteral("Nie można połączyć się z serwerem poczty 127.0.0.1 (port %1).").arg(closedPort), false},
        {"connection dropped", dropping, [](TSmtpAccount &, TMailMessage &, quint16) {},
         QStringLiteral("Połączenie z serwerem poczty 127.0.0.1 zostało przerwane"), true},
        {"connection dropped before the message was taken", droppingAtEnd,
         [](TSmtpAccount &, TMailMessage &, quint16) {},
         QStringLiteral("Połączenie z serwerem poczty 127.0.0.1 zostało przerwane"), true},
        {"silent server", silent, [](TSmtpAccount &a, TMailMessage &, quint16) { a.TimeoutSeconds = 1; },
         QStringLiteral("nie odpowiedział w wyznaczonym czasie"), true},
        {"recipient refused", refusing, [](TSmtpAccount &, TMailMessage &, quint16) {},
         QStringLiteral("odmówił przyjęcia wiadomości (odpowiedź 550)"), true},
        {"STARTTLS not offered", normal,
         [](TSmtpAccount &a, TMailMessage &, quint16) { a.Security = TSmtpSecurity::StartTls; },
         QStringLiteral("nie pozwala na połączenie szyfrowane (STARTTLS)"), true},
        {"no recipient", normal, [](TSmtpAccount &, TMailMessage &m, quint16) { m.To.clear(); },
         QStringLiteral("Wiadomość nie ma adresata."), false},
        {"bad recipient", normal,
         [](TSmtpAccount &, TMailMessage &m, quint16) { m.To = {QStringLiteral("anna@klient.pl\r\nJan <jan@klient.pl")}; },
         QStringLiteral("Nieprawidłowy adres e-mail: \"Jan <jan@klient.pl\"."), false},
        {"no sender", normal, [](TSmtpAccount &, TMailMessage &m, quint16) { m.From.clear(); },
         QStringLiteral("Brak adresu nadawcy wiadomości."), false},
        {"missing attachment", normal,
         [&dir](TSmtpAccount &, TMailMessage &m, quint16) { m.Attachments = {dir.filePath(QStringLiteral("brak.jpg"))}; },
         QStringLiteral("Nie można odczytać załącznika"), false},
        {"host with a path", normal,
         [](TSmtpAccount &a, TMailMessage &, quint16) { a.Host = QStringLiteral("smtp.firma.pl/x"); },
         QStringLiteral("Nieprawidłowa nazwa serwera poczty"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new server for each case, so its counts of messages and connections start at zero.
        SmtpTestServer server(c.Server);
        TSmtpAccount account = PlainAccount(server.Port());
        TMailMessage message = good;
        c.Change(account, message, server.Port());
        QString error;
        EXPECT_FALSE(TMailSenderServer().Send(account, message, error));
        EXPECT_TRUE(error.contains(c.Expected)) << error.toStdString();
        EXPECT_TRUE(server.Messages().isEmpty());
        EXPECT_EQ(server.Connections() > 0, c.Connects);
    }
}

// Neither the password nor the login exchange that carries it reaches the log,
// whether the login succeeds or is refused; without STARTTLS offered the
// password never leaves the program.
TEST(MailSenderServer, PasswordNeverLogged)
{
    // Lets even debug lines of the program's categories through. The rules hold for the whole
    // process, so the guard puts the default ones back however the test ends.
    QLoggingCategory::setFilterRules(QStringLiteral("tarnik.*=true"));
    const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    const QString secret = QStringLiteral("Sekretne#Hasło9");
    SmtpTestServer::Options o;
    o.Password = secret;
    SmtpTestServer server(o);
    TMailMessage m;
    m.From = QStringLiteral("biuro@firma.pl");
    m.To = {QStringLiteral("jan@klient.pl")};
    m.Subject = QStringLiteral("Test");
    TSmtpAccount account = PlainAccount(server.Port());
    account.Password = secret;

    LogCapture log;
    QString error;
    EXPECT_TRUE(TMailSenderServer().Send(account, m, error)) << error.toStdString();
    account.Password = secret + QStringLiteral("x");
    EXPECT_FALSE(TMailSenderServer().Send(account, m, error));
    // With an empty log the searches below would pass without proving anything.
    EXPECT_FALSE(log.On("tarnik.mail").isEmpty());
    const QString all = log.Messages.join(QLatin1Char('\n')) + error;
    EXPECT_FALSE(all.contains(QStringLiteral("Sekretne")));
    // The login travels as base64, so searching for the password itself is not enough. The last
    // word of each line the server got is decoded; where the password shows up, that same word
    // must be missing from the log.
    for (const QString &line : server.Lines()) {
        const QString decoded = QString::fromUtf8(QByteArray::fromBase64(line.section(QLatin1Char(' '), -1).toLatin1()));
        if (decoded.contains(QStringLiteral("Sekretne"))) {
            EXPECT_FALSE(all.contains(line.section(QLatin1Char(' '), -1))) << "the login's base64 is in the log";
        }
    }

    // This server offers no STARTTLS while the account insists on it, so the send must stop before
    // any AUTH line.
    SmtpTestServer tlsOnly(o);
    TSmtpAccount tls = PlainAccount(tlsOnly.Port());
    tls.Password = secret;
    tls.Security = TSmtpSecurity::StartTls;
    EXPECT_FALSE(TMailSenderServer().Send(tls, m, error));
    for (const QString &line : tlsOnly.Lines())
        EXPECT_FALSE(line.toUpper().startsWith(QStringLiteral("AUTH"))) << line.toStdString();
}

// Covers splitting an address list, reading one mailbox, the read receipt header and the encoding
// of header text. Input that carries a line break with a further header behind it must not be able
// to add that header.
TEST(MailSenderServer, AddressesAndHeaderWords)
{
    // Semicolon, comma and line break all part addresses, and two in a row leave no empty entry.
    // The comma inside the quotes belongs to the name.
    EXPECT_EQ(SplitMailAddresses(QStringLiteral("a@b.pl;\r\n\"Kowalski, Jan\" <c@d.pl>, e@f.pl\r\n")),
              (QStringList{QStringLiteral("a@b.pl"), QStringLiteral("\"Kowalski, Jan\" <c@d.pl>"),
                           QStringLiteral("e@f.pl")}));
    struct Case {
        QString Text;
        bool Valid;
        QString Name, Address;
    };
    const QList<Case> cases = {
        {QStringLiteral("a@b.pl"), true, QString(), QStringLiteral("a@b.pl")},
        {QStringLiteral("\"Kowalski, Jan\" <c@d.pl>"), true, QStringLiteral("Kowalski, Jan"), QStringLiteral("c@d.pl")},
        {QStringLiteral("Łukasz <l@d.pl>"), true, QStringLiteral("Łukasz"), QStringLiteral("l@d.pl")},
        {QStringLiteral("a@@b.pl"), false, {}, {}},
        {QStringLiteral("ab.pl"), false, {}, {}},
        {QStringLiteral("a b@c.pl"), false, {}, {}},
        {QStringLiteral("<a@b.pl"), false, {}, {}},
        {QStringLiteral("a@b.pl>\r\nBcc: x@y.pl"), false, {}, {}},
        {QStringLiteral("żółw@b.pl"), false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TMailbox box;
        EXPECT_EQ(ParseMailbox(c.Text, box), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(box.Name, c.Name);
            EXPECT_EQ(box.Address, c.Address);
        }
    }
    // A read receipt is asked of the address named; a bad one stops the message.
    TMailMessage m;
    m.From = QStringLiteral("\"Biuro Żółw\" <biuro@firma.pl>");
    m.To = {QStringLiteral("a@b.pl")};
    m.ReadReceiptTo = QStringLiteral("biuro@firma.pl");
    QString error;
    const QByteArray text = BuildMimeMessage(m, QDateTime::currentDateTime(), "b", error);
    EXPECT_EQ(ParsedMail::Parse(text).Headers.value("disposition-notification-to"), QStringLiteral("biuro@firma.pl"));
    m.ReadReceiptTo = QStringLiteral("biuro@firma.pl>\r\nBcc: x@y.pl");
    EXPECT_TRUE(BuildMimeMessage(m, QDateTime::currentDateTime(), "b", error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(EncodeHeaderText(QStringLiteral("Raport"), 7), QByteArray("Raport"));
    // A line break in a subject cannot start a header of its own.
    const QByteArray folded = EncodeHeaderText(QStringLiteral("Raport\r\nBcc: x@y.pl"), 7);
    EXPECT_EQ(folded, QByteArray("Raport Bcc: x@y.pl"));
    // Polish letters are never split across two encoded words.
    const QString polish = QStringLiteral("ąęćłńóśźżĄĘĆŁŃÓŚŹŻ").repeated(4);
    // 18 letters repeated 4 times are 72 letters or 144 bytes of UTF-8, which make 192 characters
    // of base64, more than one encoded word may hold.
    const QByteArray words = EncodeHeaderText(polish, 7);
    EXPECT_EQ(ParsedMail::DecodeWords(words), polish);
    // mid(10) skips the 10 characters of "=?utf-8?B?" and chopped(2) the closing "?=". Each word
    // is decoded alone, so a letter cut in two would show as the replacement character U+FFFD.
    for (const QByteArray &word : words.split('\n'))
        EXPECT_FALSE(QString::fromUtf8(QByteArray::fromBase64(word.trimmed().mid(10).chopped(2))).contains(QChar(0xFFFD)));
}

// Inside a session the sends to one account share one connection and one
// login; a failed send leaves its connection, the next starts a new one; the
// session's end says QUIT. Outside a session each send connects anew.
TEST(MailSenderServer, SessionReusesOneConnection)
{
    SmtpTestServer::Options o;
    o.RefusedRecipients = {QStringLiteral("zly@klient.pl")};
    SmtpTestServer server(o);
    TMailMessage m;
    m.From = QStringLiteral("biuro@firma.pl");
    m.To = {QStringLiteral("jan@klient.pl")};
    m.Subject = QStringLiteral("Faktura");
    const TSmtpAccount account = PlainAccount(server.Port());
    TMailSenderServer sender;
    QString error;
    // The results are not looked at here; the count of messages at the end would show a lost one.
    sender.Send(account, m, error);
    sender.Send(account, m, error);
    EXPECT_EQ(server.Connections(), 2);

    sender.BeginSession();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sender.Send(account, m, error)) << error.toStdString();
    // Two connections from before the session and one shared by its three sends.
    EXPECT_EQ(server.Connections(), 3);
    TMailMessage refused = m;
    refused.To = {QStringLiteral("zly@klient.pl")};
    EXPECT_FALSE(sender.Send(account, refused, error));
    EXPECT_TRUE(sender.Send(account, m, error)) << error.toStdString();
    // The refused send gave up the third connection, so the send after it opened a fourth.
    EXPECT_EQ(server.Connections(), 4);
    sender.EndSession();
    // 2 sends before the session, 3 in it and 1 after the refusal.
    EXPECT_EQ(server.Messages().size(), 6);
    EXPECT_EQ(server.Lines().filter(QStringLiteral("AUTH")).size(), 4);
    // The session's end ends its connection politely (the server sees QUIT).
    for (int i = 0; i < 100 && server.Lines().filter(QStringLiteral("QUIT")).size() < 4; ++i)
        QThread::msleep(20);
    // One QUIT for each of the four connections. The server records its lines while the test runs
    // on, so the loop above waits for them, at most 100 times 20 ms.
    EXPECT_EQ(server.Lines().filter(QStringLiteral("QUIT")).size(), 4);
}
