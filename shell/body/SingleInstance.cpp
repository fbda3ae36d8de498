/*
 * Probes a per-folder local socket with short blocking connects and serves it through signals. The
 * constructor fixes the socket name, so OtherRunning and ActivateOther work before Listen is
 * called, while Listen creates the server that the destructor closes. The exchange is one way:
 * ActivateOther writes one request line, and the serving side responds by raising a single window,
 * which needs its event loop to be running.
 */
#include "body/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {
constexpr int ConnectTimeoutMs = 500;
const QByteArray ShowRequest = QByteArrayLiteral("pokaz\n");
}   // namespace

const QString TSingleInstance::AlreadyRunningQuestion = QStringLiteral(
    "Program jest już uruchomiony na tym stanowisku przez tego użytkownika.\r\n\r\n"
    "Czy uruchomić kolejną kopię programu?\r\n"
    "Nie: przejście do uruchomionego programu.");

TSingleInstance::TSingleInstance(QObject *parent) : QObject(parent)
{
    // The settings folder tells the user (and a test's own home) apart.
    m_name = ServerName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString TSingleInstance::ServerName(const QString &ConfigFolder)
{
    // Sixteen hex digits, 8 of the hash's 32 bytes, keep the name short and free of path
    // separators whatever the folder is called.
    return QStringLiteral("tarnik-%1")
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(ConfigFolder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16)));
}

TSingleInstance::~TSingleInstance()
{
    if (m_server)
        m_server->close();
}

bool TSingleInstance::OtherRunning() const
{
    QLocalSocket probe;
    probe.connectToServer(m_name);
    const bool running = probe.waitForConnected(ConnectTimeoutMs);
    // Nothing was written, so the serving program sees a connection without a request and leaves
    // its windows alone.
    probe.abort();
    return running;
}

bool TSingleInstance::ActivateOther() const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(ShowRequest);
    const bool sent = socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    // True means the request was written to the socket, not that a window has come forward.
    return sent;
}

void TSingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // Removal comes only after a failed listen: on Unix the socket file of a crashed program
        // stays behind and blocks the name.
        QLocalServer::removeServer(m_name);
        m_server->listen(m_name);
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(ShowRequest.trimmed()))
                    activateWindows();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void TSingleInstance::activateWindows()
{
    // A modal window blocks input to the others, so it goes first. Otherwise the first visible
    // window is taken until a visible main window replaces it.
    QWidget *target = QApplication::activeModalWidget();
    if (!target)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && (!target || w->inherits("QMainWindow")))
                target = w;
    if (!target)
        return;
    if (target->isMinimized())
        target->showNormal();
    target->raise();
    target->activateWindow();
}
