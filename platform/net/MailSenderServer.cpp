/*
 * Sends a message over SMTP with libcurl, one blocking call at a time, and turns failures into
 * texts for the user. Send checks the account, has the message built, gathers the envelope
 * recipients, sets up a curl handle and runs it. Outside a session the handle lives for one call;
 * between BeginSession and EndSession it stays in Kept, so that sends to the same account share a
 * connection. TMailSession wraps that pair around the one global sender, which
 * CreateMailSenderServer makes and FreeMailSenderServer destroys.
 */
#include "net/MailSenderServer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>

#include <curl/curl.h>

#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(lcMail, "tarnik.mail")

namespace {

// The connect phase is given at most this long even when the account allows more.
constexpr long MaxConnectSeconds = 20;

// The read position in a text owned by the caller, which must outlive the transfer.
struct TUpload {
    const QByteArray *Data = nullptr;
    qsizetype Position = 0;
};

// Curl calls this repeatedly until the text is used up. With 20000 bytes and room for 8000 it
// hands over 8000, 8000 and 4000; a further call returns 0, which means the end.
size_t ReadUpload(char *Buffer, size_t Size, size_t Count, void *User)
{
    auto *upload = static_cast<TUpload *>(User);
    const qsizetype left = upload->Data->size() - upload->Position;
    const qsizetype n = qMin(left, qsizetype(Size * Count));
    if (n > 0) {
        memcpy(Buffer, upload->Data->constData() + upload->Position, size_t(n));
        upload->Position += n;
    }
    return size_t(n);
}

// Refuses characters that would change how the URL is divided, and all outside ASCII. A colon
// passes, as IPv6 addresses need it; an empty host passes too, so Send tests for that first.
bool IsValidHost(const QString &Host)
{
    for (QChar c : Host)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || QStringLiteral("/@?#\\\"<>").contains(c))
            return false;
    return true;
}

struct CurlDeleter {
    void operator()(CURL *Handle) const { curl_easy_cleanup(Handle); }
};
struct CurlListDeleter {
    void operator()(curl_slist *List) const { curl_slist_free_all(List); }
};

// The curl code is judged before the server's reply: a denied login with reply 535 gets the login
// text, not the general refusal. A reply of 400 or more decides only for codes not listed, and
// without one the connection counts as broken.
QString ErrorFor(CURLcode Code, long Response, const QString &Host, int Port, const QString &User)
{
    switch (Code) {
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Serwer poczty %1 odrzucił logowanie użytkownika \"%2\". "
                              "Prosimy sprawdzić nazwę użytkownika i hasło konta poczty.")
            .arg(Host, User);
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Nie odnaleziono serwera poczty \"%1\".").arg(Host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Nie można połączyć się z serwerem poczty %1 (port %2).").arg(Host).arg(Port);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Serwer poczty %1 nie odpowiedział w wyznaczonym czasie.").arg(Host);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Serwer poczty %1 nie pozwala na połączenie szyfrowane (STARTTLS); "
                              "wiadomość nie została wysłana.")
            .arg(Host);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return QStringLiteral("Certyfikat serwera poczty %1 nie został potwierdzony; "
                              "wiadomość nie została wysłana.")
            .arg(Host);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Nie udało się nawiązać połączenia szyfrowanego z serwerem poczty %1.").arg(Host);
    default:
        break;
    }
    if (Response >= 400)
        return QStringLiteral("Serwer poczty %1 odmówił przyjęcia wiadomości (odpowiedź %2).").arg(Host).arg(Response);
    return QStringLiteral("Połączenie z serwerem poczty %1 zostało przerwane; wiadomość nie została wysłana.")
        .arg(Host);
}

// Empty until CreateMailSenderServer fills it, and again after FreeMailSenderServer.
std::unique_ptr<TMailSenderServer> &Instance()
{
    static std::unique_ptr<TMailSenderServer> instance;
    return instance;
}

}   // namespace

int DefaultSmtpPort(TSmtpSecurity Security)
{
    switch (Security) {
    case TSmtpSecurity::None:
        return 25;
    case TSmtpSecurity::StartTls:
        return 587;
    case TSmtpSecurity::Tls:
        return 465;
    }
    return 25;
}

TMailSenderServer::TMailSenderServer()
{
    // The flag is static, so curl is initialised once per process even when the sender is freed
    // and made anew.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The handle kept open by a session, and the account it is connected to.
struct TMailSenderServer::TKept {
    std::unique_ptr<CURL, CurlDeleter> Handle;
    QByteArray Account;
};

// Defined after TKept, because destroying Kept needs the complete type.
TMailSenderServer::~TMailSenderServer() = default;

// Sessions nest: after two begins the first end leaves the count at 1 and the handle open, and the
// second closes it. An end without a begin is ignored.
void TMailSenderServer::BeginSession() { ++Sessions; }

void TMailSenderServer::EndSession()
{
    if (Sessions > 0 && --Sessions == 0)
        Kept.reset();   // the handle's cleanup says QUIT on its connection
}

TMailSession::TMailSession()
{
    CreateMailSenderServer();
    Sender = MailSenderServer();
    Sender->BeginSession();
}

TMailSession::~TMailSession()
{
    // The sender may have been freed (and made anew) meanwhile.
    if (Sender && Sender == MailSenderServer())
        Sender->EndSession();
}

// Every false return leaves a text in ErrorText; success leaves it empty.
bool TMailSenderServer::Send(const TSmtpAccount &Account, const TMailMessage &Message, QString &ErrorText)
{
    ErrorText.clear();
    const QString host = Account.Host.trimmed();
    if (host.isEmpty()) {
        ErrorText = QStringLiteral("Nie ustawiono konta poczty wychodzącej (serwera SMTP) na tym stanowisku; "
                                   "wiadomość nie została wysłana.");
        return false;
    }
    if (!IsValidHost(host)) {
        ErrorText = QStringLiteral("Nieprawidłowa nazwa serwera poczty: \"%1\".").arg(host);
        return false;
    }
    const int port = Account.Port > 0 ? Account.Port : DefaultSmtpPort(Account.Security);

    // No encoded body can hold "=_": quoted-printable follows "=" with hex digits or a line end,
    // and base64 has no "_".
    const QByteArray boundary = "=_tarnik_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    const QByteArray text = BuildMimeMessage(Message, QDateTime::currentDateTime(), boundary, ErrorText);
    if (text.isEmpty())
        return false;
    TMailbox from;
    // The result needs no check here or in the loop below, as BuildMimeMessage has already
    // accepted the same texts.
    ParseMailbox(Message.From, from);
    std::unique_ptr<curl_slist, CurlListDeleter> recipients;
    QSet<QString> seen;
    for (const QStringList *list : {&Message.To, &Message.Cc, &Message.Bcc})
        for (const QString &entry : *list)
            for (const QString &one : SplitMailAddresses(entry)) {
                TMailbox box;
                ParseMailbox(one, box);
                if (seen.contains(box.Address.toLower()))
                    continue;
                seen.insert(box.Address.toLower());
                const QByteArray rcpt = '<' + box.Address.toLatin1() + '>';
                // The append copies the string and returns the list's head, which is new on the
                // first round, so ownership is released and taken back each time.
                recipients.reset(curl_slist_append(recipients.release(), rcpt.constData()));
            }

    QString hostInUrl = host;
    // The brackets keep an IPv6 address apart from the port: ::1 becomes [::1].
    if (hostInUrl.contains(QLatin1Char(':')) && !hostInUrl.startsWith(QLatin1Char('[')))
        hostInUrl = QLatin1Char('[') + hostInUrl + QLatin1Char(']');
    const QByteArray url = (Account.Security == TSmtpSecurity::Tls ? QByteArray("smtps://") : QByteArray("smtp://")) +
        hostInUrl.toLatin1() + ':' + QByteArray::number(port);
    const QByteArray mailFrom = '<' + from.Address.toLatin1() + '>';
    const QByteArray user = Account.User.toUtf8();
    QByteArray password = Account.Password.toUtf8();
    // Overwrites this call's copy on every way out. Curl copies string options, so the transfer
    // does not depend on it.
    const auto wipe = qScopeGuard([&password] { password.fill('\0'); });
    char errorBuffer[CURL_ERROR_SIZE] = {};
    TUpload upload{&text, 0};

    // Inside a session the handle (and with it its open connection) is
    // kept for the next send to the same account; a send to another
    // account closes it first. The account is known by a digest only.
    std::unique_ptr<CURL, CurlDeleter> own;
    CURL *c = nullptr;
    QByteArray accountKey;
    if (Sessions > 0) {
        QCryptographicHash digest(QCryptographicHash::Sha256);
        for (const QByteArray &part : {url, user, password, QByteArray::number(int(Account.Security))}) {
            digest.addData(QByteArray::number(part.size()) + ':');
            digest.addData(part);
        }
        accountKey = digest.result();
        if (Kept && Kept->Account != accountKey)
            Kept.reset();
        if (!Kept) {
            Kept = std::make_unique<TKept>();
            Kept->Handle.reset(curl_easy_init());
            Kept->Account = accountKey;
        }
        c = Kept->Handle.get();
    } else {
        own.reset(curl_easy_init());
        c = own.get();
    }
    if (!c) {
        // Drops a kept entry without a handle, so that the next send tries to make one again.
        Kept.reset();
        ErrorText = QStringLiteral("Nie można przygotować wysyłania poczty.");
        return false;
    }
    // The options below point into this call's locals: none may outlive it
    // in a kept handle.
    const auto unhook = qScopeGuard([this, c] {
        // Runs before the locals die, being declared after them. After a failed send Kept is
        // already empty, and the freed handle is not touched.
        if (Kept && Kept->Handle.get() == c) {
            curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
            curl_easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
            curl_easy_setopt(c, CURLOPT_READDATA, nullptr);
        }
    });
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    // CURLUSESSL_ALL makes the send fail when the server offers no encryption, instead of going on
    // in plain text.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     Account.Security == TSmtpSecurity::None ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a user no login is set. A kept handle cannot carry another account's login over,
    // because user and password are part of its key.
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    // By default curl gives up the whole send when the server refuses one of the recipients.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &ReadUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(text.size()));
    // At least 1, because 0 would mean curl's default for connecting and no limit for silence. An
    // account's 60 seconds give 20 for connecting and 60 for silence; 5 give 5 for both.
    const long timeout = qMax(1, Account.TimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, qMin(timeout, MaxConnectSeconds));
    // A server that stays silent ends the send; a slow but moving one does not.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeout);

    qCInfo(lcMail).noquote() << QStringLiteral("Wysyłanie wiadomości przez %1:%2%3 do %4 adresatów")
                                    .arg(host)
                                    .arg(port)
                                    .arg(user.isEmpty() ? QString() : QStringLiteral(" jako ") + Account.User)
                                    .arg(seen.size());
    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK) {
        qCInfo(lcMail) << "Wiadomość wysłana";
        return true;
    }
    // Read while the handle still exists; the reset below may free it.
    long response = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response);
    ErrorText = ErrorFor(rc, response, host, port, Account.User);

    qCWarning(lcMail).noquote() << QStringLiteral("Wysłanie nie powiodło się: %1 (%2, odpowiedź %3): %4")
                                       .arg(QString::fromUtf8(curl_easy_strerror(rc)))
                                       .arg(int(rc))
                                       .arg(response)
                                       .arg(QString::fromUtf8(errorBuffer));
    // A failed send may leave its connection half-way through a message:
    // the next send of the session starts on a new one.
    if (Kept && Kept->Handle.get() == c)
        Kept.reset();
    return false;
}

TMailSenderServer *MailSenderServer() { return Instance().get(); }

void CreateMailSenderServer()
{
    // A repeated call keeps the existing sender with its open sessions.
    if (!Instance())
        Instance() = std::make_unique<TMailSenderServer>();
}

void FreeMailSenderServer() { Instance().reset(); }
