// The worker's one status request: its address from the setting's pattern
// and what reaches a loopback server.

#include "mainwin/MyThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Builds the request's address from a pattern without any network, then sends one such request
// from the worker thread to a server on the loopback address. That server lives in the test's own
// thread, so it answers only while the test keeps processing events.
TEST(MyThread, TheAddressIsFilledEncodedAndOnlyHttp)
{
    const QString pattern = QStringLiteral("https://dane.example.pl/ruvex/index.php?mode=NipStatus&nip=%s&OwnerApp=%s"
                                           "&IdSession=%s");
    // An empty expected address means that the pattern was refused. An empty owner becomes ALL,
    // and "A&x=1" becomes "A%26x%3D1", so it stays one value instead of adding a key.
    struct Case {
        const char *name;
        QString pattern, owner, expected;
    } cases[] = {
        {"filled", pattern, QStringLiteral("FIRMA1"),
         QStringLiteral("https://dane.example.pl/ruvex/index.php?mode=NipStatus&nip=1234567890&OwnerApp=FIRMA1"
                        "&IdSession=abc")},
        {"owner not read yet", pattern, QString(),
         QStringLiteral("https://dane.example.pl/ruvex/index.php?mode=NipStatus&nip=1234567890&OwnerApp=ALL"
                        "&IdSession=abc")},
        {"owner that would add a key", pattern, QStringLiteral("A&x=1"),
         QStringLiteral("https://dane.example.pl/ruvex/index.php?mode=NipStatus&nip=1234567890&OwnerApp=A%26x%3D1"
                        "&IdSession=abc")},
        {"no setting", QString(), QStringLiteral("F"), QString()},
        {"another scheme", QStringLiteral("ftp://dane.example.pl/%s"), QStringLiteral("F"), QString()},
        {"no host", QStringLiteral("https:///x?%s"), QStringLiteral("F"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TMyThread::RequestAddress(c.pattern, c.owner, QStringLiteral("abc")), c.expected);
    }
}

TEST(MyThread, OnePostWithAnEmptyBodyReachesTheService)
{
    QTcpServer server;
    // No port is named, so the system picks a free one, which serverPort gives below.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray received;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&received, socket] {
            received += socket->readAll();
            // The request may arrive in pieces; the blank line ends its headers and, with an empty
            // body, the whole request.
            if (received.contains("\r\n\r\n")) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                socket->disconnectFromHost();
            }
        });
    });
    // Here arg fills only %1, the port; the %s marks are left for RequestAddress.
    TMyThread thread(TMyThread::RequestAddress(
        QStringLiteral("http://127.0.0.1:%1/ruvex/index.php?nip=%s&OwnerApp=%s&IdSession=%s").arg(server.serverPort()),
        QStringLiteral("FIRMA1"), QStringLiteral("abc")));
    thread.start();
    QElapsedTimer clock;
    clock.start();
    // Waiting on the thread here instead would stop the server's handlers and leave the request
    // unanswered. The loop gives up after 20 seconds.
    while (!thread.isFinished() && clock.elapsed() < 20'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(thread.wait(1000));
    EXPECT_TRUE(received.startsWith("POST /ruvex/index.php?nip=1234567890&OwnerApp=FIRMA1&IdSession=abc HTTP/1.1"))
        << received.toStdString();
    EXPECT_TRUE(received.contains("Content-Length: 0")) << received.toStdString();
}

}   // namespace
