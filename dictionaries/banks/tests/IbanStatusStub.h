#pragma once
// A small HTTP responder on 127.0.0.1 standing in for the company-data
// service: it answers each POST by the nip of its query after Latency
// milliseconds, and keeps the request lines it got. The answers by NIP:
// 1111111111 valid, 2222222222 not valid, 3333333333 a long plain text,
// 4444444444 never (a hung service), 5555555555 an object without source,
// 6666666666 a source full of quotes and Polish letters; any other valid.

#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>

class TIbanStatusStub : public QObject {
public:
    static inline const QString QuotedSource = QStringLiteral("Wykaz \"VAT\" ' \\ -- ; Żółć – Ministerstwo");
    static QString PlainText() { return QStringLiteral("Usługa chwilowo niedostępna. ").repeated(12); }

    int Latency = 0;
    QStringList Requests;
    // Connections the client opened.
    int Connections = 0;
    // Requests got and not answered yet, and the most of them at one time.
    int InFlight = 0;
    int PeakInFlight = 0;

    TIbanStatusStub()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                ++Connections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    quint16 Port() const { return m_server.serverPort(); }
    QString Pattern() const
    {
        return QStringLiteral("http://127.0.0.1:%1/ruvex/index.php?mode=IBANStatus&nip=%s&OwnerApp=%s&iban=%s&"
                              "date=%s&IdSession=%s")
            .arg(Port());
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
            PeakInFlight = std::max(PeakInFlight, ++InFlight);
            const QUrlQuery query(QUrl(line.section(u' ', 1, 1)).query());
            const QString nip = query.queryItemValue(QStringLiteral("nip"));
            if (nip == QLatin1String("4444444444"))
                continue;
            QByteArray body;
            if (nip == QLatin1String("2222222222"))
                body = R"({"valid": false, "id": "B2", "source": "Wykaz"})";
            else if (nip == QLatin1String("3333333333"))
                body = PlainText().toUtf8();
            else if (nip == QLatin1String("5555555555"))
                body = R"({"valid": true, "id": "C3"})";
            else if (nip == QLatin1String("6666666666"))
                body = "{\"valid\": true, \"id\": 77, \"source\": \"" +
                       QString(QuotedSource).replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\"")).toUtf8() +
                       "\"}";
            else
                body = R"({"valid": true, "id": "A1", "source": "Wykaz podatników VAT"})";
            const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                                      "Content-Length: " +
                                      QByteArray::number(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" + body;
            QTimer::singleShot(Latency, socket, [this, socket, answer] {
                --InFlight;
                socket->write(answer);
            });
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
