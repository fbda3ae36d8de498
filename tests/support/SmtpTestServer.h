/*
 * Plays the server side of an SMTP conversation and records it for a test to check. The
 * constructor starts a thread and returns once the port is known. On that thread a new connection
 * gets a Session, Read cuts the incoming bytes into lines, and Answer replies to the commands and
 * moves the session between stages. The sockets and sessions stay on the server's thread; the test
 * sees only the records, copied out under m_mutex.
 */
#pragma once
// A small SMTP server for tests, on its own thread (a send blocks the
// thread that makes it): it listens on 127.0.0.1, speaks EHLO, AUTH PLAIN
// and LOGIN, MAIL, RCPT, DATA (undoing the dot-stuffing), RSET, NOOP and
// QUIT, and keeps every message it took and every line a client sent.
// Options make it refuse the login or a recipient, drop the connection
// after MAIL, or stay silent. Link Qt6::Network to use it.

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <map>
#include <memory>

class SmtpTestServer {
public:
    struct Options {
        QString User = QStringLiteral("jan");
        QString Password = QStringLiteral("tajne");
        // When false, MAIL is accepted without a login, but a login that is tried is still checked
        // against User and Password.
        bool RequireLogin = true;
        // Compared exactly, case included, with the address as Address() returns it, so without
        // angle brackets.
        QStringList RefusedRecipients;
        bool DropAfterMailFrom = false;
        // Takes the whole message, then closes without the final answer.
        bool DropAfterData = false;
        // Accepts connections and never answers.
        bool Silent = false;
    };
    struct Message {
        QString From;
        QStringList Recipients;
        QByteArray Data;
    };

    // Not a default argument on the constructor below: the initializers of a nested struct cannot
    // be used there until the enclosing class is complete.
    SmtpTestServer() : SmtpTestServer(Options{}) {}
    explicit SmtpTestServer(Options options) : m_options(std::move(options))
    {
        m_thread.reset(QThread::create([this] { Run(); }));
        m_thread->start();
        // Waits until Run has stored m_port; without this Port() could be read while the thread is
        // still writing it.
        m_ready.acquire();
    }
    ~SmtpTestServer()
    {
        // Ends the event loop in Run. The wait that follows must finish before the members are
        // destroyed, since the thread uses them.
        m_thread->quit();
        m_thread->wait();
    }
    SmtpTestServer(const SmtpTestServer &) = delete;
    SmtpTestServer &operator=(const SmtpTestServer &) = delete;

    quint16 Port() const { return m_port; }
    QList<Message> Messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }
    // Every line the clients sent, message texts excepted.
    QStringList Lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    int Connections() const
    {
        QMutexLocker lock(&m_mutex);
        return m_connections;
    }

private:
    enum class Stage { Command, AuthPlain, AuthUser, AuthPassword, Data };
    // One client's state between readyRead signals, as a command, a login or a message may arrive
    // in several pieces.
    struct Session {
        QByteArray Buffer;
        Stage Now = Stage::Command;
        bool LoggedIn = false;
        QString AuthUser;
        Message Current;
    };

    void Run()
    {
        // Before the server, so that it outlives the sockets the server frees.
        std::map<QTcpSocket *, Session> sessions;
        QTcpServer server;
        // No port is given, so the system picks a free one and servers running side by side do not
        // collide.
        server.listen(QHostAddress::LocalHost);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                {
                    QMutexLocker lock(&m_mutex);
                    ++m_connections;
                }
                // Counted, but left without a greeting, a session or a read handler; the socket
                // stays with the server as its child.
                if (m_options.Silent)
                    continue;
                sessions[socket] = Session();
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket, &sessions] { Read(socket, sessions[socket]); });
                // Can run inside Read, when disconnectFromHost() closes at once, and then erases
                // the Session that Read holds by reference. The socket is still emitting its
                // signal here, hence deleteLater().
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, &sessions] {
                    sessions.erase(socket);
                    socket->deleteLater();
                });
                socket->write("220 test.local ESMTP\r\n");
            }
        });
        m_ready.release();
        QEventLoop loop;
        loop.exec();
    }

    bool Login(const QString &User, const QString &Password) const
    {
        return User == m_options.User && Password == m_options.Password;
    }

    void Read(QTcpSocket *Socket, Session &S)
    {
        S.Buffer += Socket->readAll();
        for (;;) {
            // TCP keeps no line borders: with "NOOP\r\nQU" in the buffer, NOOP is answered and
            // "QU" waits for the next readyRead.
            const qsizetype end = S.Buffer.indexOf("\r\n");
            if (end < 0)
                return;
            const QByteArray line = S.Buffer.left(end);
            S.Buffer.remove(0, end + 2);
            if (S.Now == Stage::Data) {
                // The message is not added to m_messages in this case. S may be gone after the
                // disconnect, so nothing may use it before the return.
                if (line == "." && m_options.DropAfterData) {
                    Socket->disconnectFromHost();
                    return;
                }
                if (line == ".") {
                    {
                        // Stored before the 250 is written, so a client that has its answer finds
                        // the message in Messages().
                        QMutexLocker lock(&m_mutex);
                        m_messages << S.Current;
                    }
                    S.Current = Message();
                    S.Now = Stage::Command;
                    Socket->write("250 2.0.0 przyjeto\r\n");
                } else {
                    // A line "..a" is kept as ".a"; the lone "." was handled above. The line end
                    // that was cut off is put back.
                    S.Current.Data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
                }
                continue;
            }
            {
                // Login replies are recorded as sent, still in base64. Lines of the Data stage,
                // the closing dot included, do not reach this.
                QMutexLocker lock(&m_mutex);
                m_lines << QString::fromUtf8(line);
            }
            if (!Answer(Socket, S, line))
                return;
        }
    }

    // False when the connection was closed.
    bool Answer(QTcpSocket *Socket, Session &S, const QByteArray &Line)
    {
        // Used only to recognise commands; arguments are cut from Line, because base64 depends on
        // case.
        const QByteArray upper = Line.toUpper();
        auto decode = [](const QByteArray &b64) { return QString::fromUtf8(QByteArray::fromBase64(b64)); };
        switch (S.Now) {
        case Stage::AuthPlain: {
            // Zero bytes divide the parts: the default user sends an empty part, "jan" and
            // "tajne". The first part is ignored, and any count other than three fails the login.
            const QList<QByteArray> parts = QByteArray::fromBase64(Line).split('\0');
            LoginAnswer(Socket, S,
                        parts.size() == 3 && Login(QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2])));
            return true;
        }
        case Stage::AuthUser:
            S.AuthUser = decode(Line);
            S.Now = Stage::AuthPassword;
            Socket->write("334 UGFzc3dvcmQ6\r\n");
            return true;
        case Stage::AuthPassword:
            LoginAnswer(Socket, S, Login(S.AuthUser, decode(Line)));
            return true;
        default:
            break;
        }
        if (upper.startsWith("EHLO")) {
            Socket->write("250-test.local\r\n250-AUTH PLAIN LOGIN\r\n250-8BITMIME\r\n250 SIZE 20000000\r\n");
        } else if (upper.startsWith("HELO")) {
            Socket->write("250 test.local\r\n");
        } else if (upper.startsWith("AUTH PLAIN")) {
            const QByteArray rest = Line.mid(10).trimmed();
            if (rest.isEmpty()) {
                S.Now = Stage::AuthPlain;
                Socket->write("334 \r\n");
            } else {
                // The credentials came with the command, so the stage is set first and the nested
                // call handles them like a separate reply.
                S.Now = Stage::AuthPlain;
                return Answer(Socket, S, rest);
            }
        } else if (upper.startsWith("AUTH LOGIN")) {
            const QByteArray rest = Line.mid(10).trimmed();
            if (rest.isEmpty()) {
                S.Now = Stage::AuthUser;
                Socket->write("334 VXNlcm5hbWU6\r\n");
            } else {
                S.AuthUser = decode(rest);
                S.Now = Stage::AuthPassword;
                Socket->write("334 UGFzc3dvcmQ6\r\n");
            }
        } else if (upper.startsWith("MAIL FROM:")) {
            if (m_options.RequireLogin && !S.LoggedIn) {
                Socket->write("530 5.7.0 Authentication required\r\n");
            } else if (m_options.DropAfterMailFrom) {
                Socket->disconnectFromHost();
                return false;
            } else {
                // A new MAIL discards the sender and recipients gathered before it.
                S.Current = Message();
                S.Current.From = Address(Line.mid(10));
                Socket->write("250 2.1.0 Ok\r\n");
            }
        } else if (upper.startsWith("RCPT TO:")) {
            const QString to = Address(Line.mid(8));
            // A refusal only leaves this recipient out; the message goes on with the others.
            if (m_options.RefusedRecipients.contains(to)) {
                Socket->write("550 5.1.1 Nie ma takiej skrzynki\r\n");
            } else {
                S.Current.Recipients << to;
                Socket->write("250 2.1.5 Ok\r\n");
            }
        } else if (upper == "DATA") {
            S.Now = Stage::Data;
            Socket->write("354 End data with <CR><LF>.<CR><LF>\r\n");
        } else if (upper == "RSET" || upper == "NOOP") {
            Socket->write("250 2.0.0 Ok\r\n");
        } else if (upper == "QUIT") {
            Socket->write("221 2.0.0 Bye\r\n");
            // Closes only after the waiting bytes are sent, so the client still gets the 221.
            Socket->disconnectFromHost();
            return false;
        } else {
            Socket->write("502 5.5.2 Error: command not recognized\r\n");
        }
        return true;
    }

    void LoginAnswer(QTcpSocket *Socket, Session &S, bool Accepted)
    {
        // Commands are read again after either result, so a client may retry; a failed retry also
        // cancels an earlier login.
        S.Now = Stage::Command;
        S.LoggedIn = Accepted;
        Socket->write(Accepted ? "235 2.7.0 Authentication successful\r\n"
                               : "535 5.7.8 Error: authentication failed\r\n");
    }

    static QString Address(const QByteArray &Argument)
    {
        QByteArray a = Argument.trimmed();
        // Drops what follows the brackets: "<x> SIZE=10" gives "x" and "<>" gives an empty string.
        // Text without brackets is returned whole, trimmed.
        const qsizetype open = a.indexOf('<'), close = a.indexOf('>');
        if (open >= 0 && close > open)
            a = a.mid(open + 1, close - open - 1);
        return QString::fromUtf8(a);
    }

    Options m_options;
    std::unique_ptr<QThread> m_thread;
    QSemaphore m_ready;
    quint16 m_port = 0;
    // Guards the records below, which the server's thread writes and the test's thread reads.
    mutable QMutex m_mutex;
    QList<Message> m_messages;
    QStringList m_lines;
    int m_connections = 0;
};
