#pragma once
// A throwaway SSH server on 127.0.0.1 for the remote scripts' tests, on
// libssh's server side in a thread of its own: it takes one public key,
// answers "cat > '<file>'" by keeping the file's content, and any other
// command by printing what Reply gives for it. Its host key is made anew
// for each host (so a second host on the same port is a changed key).

#include <libssh/libssh.h>
#include <libssh/server.h>

#include <QByteArray>
#include <QString>
#include <QTcpServer>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class SshTestHost {
public:
    // ClientPublicKey: the one key the host lets log on.
    // Port 0 takes a free one.
    SshTestHost(const QString &Folder, ssh_key ClientPublicKey, int OnPort = 0) : m_client(ClientPublicKey)
    {
        ssh_key host = nullptr;
        ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &host);
        m_hostKeyFile = (Folder + QStringLiteral("/host_%1").arg(quintptr(this))).toUtf8();
        ssh_pki_export_privkey_file(host, nullptr, nullptr, nullptr, m_hostKeyFile.constData());
        ssh_key_free(host);
        Port = OnPort;
        if (Port == 0) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            Port = probe.serverPort();
            probe.close();
        }
        m_bind = ssh_bind_new();
        int port = Port;
        ssh_bind_options_set(m_bind, SSH_BIND_OPTIONS_BINDADDR, "127.0.0.1");
        ssh_bind_options_set(m_bind, SSH_BIND_OPTIONS_BINDPORT, &port);
        ssh_bind_options_set(m_bind, SSH_BIND_OPTIONS_HOSTKEY, m_hostKeyFile.constData());
        Listening = ssh_bind_listen(m_bind) == SSH_OK;
        if (Listening)
            m_thread = std::thread([this] { serve(); });
    }
    ~SshTestHost()
    {
        m_stop = true;
        // A connection of our own wakes the accept.
        if (Listening) {
            ssh_session wake = ssh_new();
            int port = Port;
            long timeout = 1;
            ssh_options_set(wake, SSH_OPTIONS_TIMEOUT, &timeout);
            ssh_options_set(wake, SSH_OPTIONS_HOST, "127.0.0.1");
            ssh_options_set(wake, SSH_OPTIONS_PORT, &port);
            ssh_connect(wake);
            ssh_disconnect(wake);
            ssh_free(wake);
        }
        if (m_thread.joinable())
            m_thread.join();
        ssh_bind_free(m_bind);
    }

    int Port = 0;
    bool Listening = false;
    std::function<QByteArray(const QString &Command)> Reply;

    QByteArray written(QString *file = nullptr)
    {
        std::lock_guard lock(m_mutex);
        if (file)
            *file = m_file;
        return m_written;
    }
    QStringList commands()
    {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }

private:
    void serve()
    {
        while (!m_stop) {
            ssh_session s = ssh_new();
            if (ssh_bind_accept(m_bind, s) != SSH_OK || m_stop) {
                ssh_free(s);
                continue;
            }
            if (ssh_handle_key_exchange(s) == SSH_OK)
                session(s);
            ssh_disconnect(s);
            ssh_free(s);
        }
    }
    // The message interface of libssh's server side is marked deprecated in
    // favour of callbacks; for one test host it is the shortest road.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    void session(ssh_session s)
    {
        bool authenticated = false;
        ssh_channel channel = nullptr;
        while (ssh_message m = ssh_message_get(s)) {
            const int type = ssh_message_type(m), subtype = ssh_message_subtype(m);
            if (!authenticated) {
                if (type == SSH_REQUEST_AUTH && subtype == SSH_AUTH_METHOD_PUBLICKEY &&
                    ssh_key_cmp(ssh_message_auth_pubkey(m), m_client, SSH_KEY_CMP_PUBLIC) == 0) {
                    if (ssh_message_auth_publickey_state(m) == SSH_PUBLICKEY_STATE_NONE) {
                        ssh_message_auth_reply_pk_ok_simple(m);
                    } else {
                        ssh_message_auth_reply_success(m, 0);
                        authenticated = true;
                    }
                } else {
                    ssh_message_auth_set_methods(m, SSH_AUTH_METHOD_PUBLICKEY);
                    ssh_message_reply_default(m);
                }
            } else if (type == SSH_REQUEST_CHANNEL_OPEN && subtype == SSH_CHANNEL_SESSION) {
                channel = ssh_message_channel_request_open_reply_accept(m);
            } else if (type == SSH_REQUEST_CHANNEL && subtype == SSH_CHANNEL_REQUEST_EXEC && channel) {
                const QString command = QString::fromUtf8(ssh_message_channel_request_command(m));
                ssh_message_channel_request_reply_success(m);
                run(channel, command);
                channel = nullptr;
            } else {
                ssh_message_reply_default(m);
            }
            ssh_message_free(m);
        }
    }
#pragma GCC diagnostic pop
    void run(ssh_channel channel, const QString &command)
    {
        {
            std::lock_guard lock(m_mutex);
            m_commands << command;
        }
        if (command.startsWith(QStringLiteral("cat > '"))) {
            QByteArray content;
            char buffer[4096];
            int n;
            while ((n = ssh_channel_read(channel, buffer, sizeof buffer, 0)) > 0)
                content.append(buffer, n);
            std::lock_guard lock(m_mutex);
            m_written = content;
            m_file = command.mid(7).chopped(1);
        } else {
            const QByteArray out = Reply ? Reply(command) : QByteArray();
            if (!out.isEmpty())
                ssh_channel_write(channel, out.constData(), uint32_t(out.size()));
        }
        ssh_channel_request_send_exit_status(channel, 0);
        ssh_channel_send_eof(channel);
        ssh_channel_close(channel);
        ssh_channel_free(channel);
    }

    ssh_key m_client;
    QByteArray m_hostKeyFile;
    ssh_bind m_bind = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QByteArray m_written;
    QString m_file;
    QStringList m_commands;
};
