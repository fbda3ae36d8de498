#pragma once
// TMailSenderServer: the program's one sender object, through which every
// e-mail the client sends leaves: it turns a message into its MIME text and
// hands it to an SMTP server over libcurl (STARTTLS or TLS with the
// server's certificate verified, unless the account asks for a plain
// connection), logging in when the account names a user.
//
// The password of the account is used for the login only: it is never
// logged, and the library's own tracing (which shows the login exchange)
// stays off. A send blocks the calling thread until the server has taken
// the message or the connection has failed; a server that sends nothing
// for TimeoutSeconds ends the send.
//
// Each send opens its own connection and closes it (QUIT) when done, except
// inside a session (TMailSession): there the connection of the first send
// stays open and the following sends to the same account reuse it, so a
// run of many messages logs in once; the session's end closes it.

#include "net/MailMessage.h"

#include <QLoggingCategory>
#include <QString>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcMail)

// How the connection to the SMTP server is protected.
enum class TSmtpSecurity : int {
    None = 0,       // plain text; the login travels readable
    StartTls = 1,   // plain connection turned into TLS before the login; refused when the server cannot
    Tls = 2,        // TLS from the first byte ("smtps")
};

// The SMTP port used when an account gives none: 25, 587 or 465.
int DefaultSmtpPort(TSmtpSecurity Security);

struct TSmtpAccount {
    QString Host;
    // 0: DefaultSmtpPort of the security.
    int Port = 0;
    // Empty: no login.
    QString User;
    QString Password;
    TSmtpSecurity Security = TSmtpSecurity::StartTls;
    int TimeoutSeconds = 60;
};

class TMailSenderServer {
public:
    TMailSenderServer();
    ~TMailSenderServer();
    TMailSenderServer(const TMailSenderServer &) = delete;
    TMailSenderServer &operator=(const TMailSenderServer &) = delete;

    // Sends the message: its From address is the envelope's sender, every
    // To, Cc and Bcc address one recipient. True when the server took the
    // message; otherwise ErrorText says in Polish what failed (no account,
    // a bad address, an unreadable attachment, a server that cannot be
    // reached, a refused login or message, a connection lost) and nothing
    // was sent. Without a host nothing is tried at all.
    bool Send(const TSmtpAccount &Account, const TMailMessage &Message, QString &ErrorText);

    // Sessions nest; the connection kept closes when the outermost ends.
    void BeginSession();
    void EndSession();

private:
    struct TKept;
    int Sessions = 0;
    std::unique_ptr<TKept> Kept;
};

// Keeps the program's sender's connection open while it lives (a serial
// mailing); does nothing when there is no sender object.
class TMailSession {
public:
    TMailSession();
    ~TMailSession();
    TMailSession(const TMailSession &) = delete;
    TMailSession &operator=(const TMailSession &) = delete;

private:
    TMailSenderServer *Sender = nullptr;
};

// The sender object of the program; nullptr until CreateMailSenderServer
// makes it and after FreeMailSenderServer.
TMailSenderServer *MailSenderServer();
// Makes the sender object when there is none.
void CreateMailSenderServer();
void FreeMailSenderServer();
