#pragma once
// A small HTTP/1.x responder on 127.0.0.1 standing in for the company-data
// service in tests. Each request's head is kept (Requests: the request line,
// Heads: the whole head); the answer comes from Answer, a function of the
// query's values by key. An answer may be delayed, never sent (a hung
// service), refused (the connection closed at once) or carry any status.

#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class TCompanyDataStub : public QObject {
public:
    struct TReply {
        QByteArray Body;
        int Status = 200;
        int DelayMs = 0;
        bool Never = false;    // keep the connection, answer nothing
        bool Refuse = false;   // close the connection without an answer
    };
    // The query's decoded values by key (mode, nip, OwnerApp, ...).
    std::function<TReply(const QHash<QString, QString> &Query)> Answer = [](const QHash<QString, QString> &) {
        return TReply{"{}"};
    };
    QStringList Requests;
    QList<QByteArray> Heads;

    TCompanyDataStub()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    quint16 Port() const { return m_server.serverPort(); }
    // A pattern of the service's form for the mode, on this stub.
    QString Pattern(const QString &Mode) const
    {
        if (Mode == QLatin1String("IBANStatus"))
            return QStringLiteral("http://127.0.0.1:%1/ruvex/index.php?mode=IBANStatus&nip=%s&OwnerApp=%s&iban=%s&"
                                  "date=%s&IdInst=%s")
                .arg(Port());
        return QStringLiteral("http://127.0.0.1:%1/ruvex/index.php?mode=%2&nip=%s&OwnerApp=%s&IdInst=%s")
            .arg(Port())
            .arg(Mode);
    }
    QHash<QString, QString> LastQuery() const
    {
        QHash<QString, QString> values;
        if (Requests.isEmpty())
            return values;
        const QUrlQuery query(QUrl(Requests.last().section(u' ', 1, 1)).query());
        for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
            values.insert(key, value);
        return values;
    }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (qsizetype end; (end = buffer.indexOf("\r\n\r\n")) >= 0;) {
            const QByteArray head = buffer.left(end);
            buffer.remove(0, end + 4);   // the POST's body is empty
            const QString line = QString::fromLatin1(head.left(head.indexOf("\r\n")));
            Requests << line;
            Heads << head;
            const TReply reply = Answer(LastQuery());
            if (reply.Never)
                continue;
            if (reply.Refuse) {
                socket->abort();
                return;
            }
            const QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.Status) +
                                      " X\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                                      QByteArray::number(reply.Body.size()) + "\r\nConnection: close\r\n\r\n" +
                                      reply.Body;
            QTimer::singleShot(reply.DelayMs, socket, [socket, answer] {
                socket->write(answer);
                socket->disconnectFromHost();
            });
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
