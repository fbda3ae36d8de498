/*
 * Runs a form's script on a remote server over libssh and follows its output. Run goes through
 * fixed steps: it takes the one-script flag, checks the path, connects, checks the server's key,
 * logs on with a user key, writes the configuration file and starts the script. The key check must
 * stay ahead of the logon and of any data sent. Both remote commands go through exec(), whose
 * callback collects the output and decides when to stop. Scope guards release the flag, the
 * session and the channels on every way out.
 */
#include "tax/forms/SshScript.h"

#include "connection/ConnectSupport.h"
#include "db/SqlConnection.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/BusyWindow.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <libssh/libssh.h>

#include <atomic>

namespace {

std::atomic<bool> running{false};

// The text belongs to the session, so it must be copied out before the session is freed.
QString sshError(ssh_session s) { return QString::fromUtf8(ssh_get_error(s)); }

// Runs the command on its own channel, Input sent as its standard input;
// Output gathers what it prints (standard output and errors). Reads stop
// when Stop says so. The command's exit status, or -1 when it did not run.
int exec(ssh_session s, const QByteArray &command, const QByteArray &input, const std::function<bool(const QString &)> &output)
{
    ssh_channel c = ssh_channel_new(s);
    if (!c)
        return -1;
    // Set before the first use of the channel, so that a failed open or request also frees it. The
    // channel goes before its session, which Run's own guard frees later.
    const auto freed = qScopeGuard([c] {
        ssh_channel_close(c);
        ssh_channel_free(c);
    });
    if (ssh_channel_open_session(c) != SSH_OK || ssh_channel_request_exec(c, command.constData()) != SSH_OK)
        return -1;
    // A short write counts as a failure too, so a configuration file sent only in part is not
    // taken as written.
    if (!input.isEmpty() && ssh_channel_write(c, input.constData(), uint32_t(input.size())) != int(input.size()))
        return -1;
    // Ends the command's standard input. Without it "cat" would go on waiting for more and the
    // file step would not finish.
    ssh_channel_send_eof(c);
    char buffer[1024];
    bool more = true;
    while (more && !ssh_channel_is_eof(c)) {
        for (int err : {0, 1}) {
            // Stream 0 is standard output, 1 standard errors. Each read waits at most 100 ms, so a
            // silent script holds the loop for about 200 ms a round; a read that brings nothing is
            // no error.
            const int n = ssh_channel_read_timeout(c, buffer, sizeof buffer, err, 100);
            if (n == SSH_ERROR)
                return -1;
            if (n > 0 && output && !output(QString::fromUtf8(buffer, n)))
                more = false;
        }
        // An empty chunk each round lets the callback look for a cancel and keep the window alive
        // while the script prints nothing.
        if (output && !output(QString()))
            more = false;
    }
    // A stop asked by the callback gives 0, since the command may still be running and have no
    // exit status yet.
    return more ? ssh_channel_get_exit_status(c) : 0;
}

}   // namespace

const QString TSshScript::EndMarker = QStringLiteral("KONIEC_SKRYPTU");

QPair<QString, int> TSshScript::Address(const QString &DatabaseHost, const TFormDefinition &Form)
{
    // A search inside the text, so "localhost:3306" counts as local too. Host and port are taken
    // as a pair from the same side, and a port of 0 or less means 22: HostExt set with PortExt 0
    // gives HostExt and 22.
    const bool local = DatabaseHost.contains(QStringLiteral("localhost")) || DatabaseHost.contains(QStringLiteral("127.0.0.1"));
    if (local && !Form.HostExt.isEmpty())
        return {Form.HostExt, Form.PortExt > 0 ? Form.PortExt : 22};
    return {Form.Host, Form.Port > 0 ? Form.Port : 22};
}

QStringList TSshScript::ConfigLines(const QStringList &Dta, bool SshGroup)
{
    QStringList lines;
    // Taken by value because the line is changed: for the SSH group A=\"x\" becomes A="x".
    for (QString line : Dta) {
        if (line.startsWith(u'[') || line.size() <= 1)
            continue;
        if (SshGroup)
            line.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        lines << line;
    }
    return lines;
}

bool TSshScript::SafePath(const QString &Path)
{
    // Run puts the path into two shell commands, once in single quotes and once bare, so the
    // pattern admits no quote, space, ";" or "$". "/opt/run.sh" passes, "opt/run.sh" fails for its
    // missing slash, and "/opt/../run.sh" fails the second test.
    static const QRegularExpression plain(QStringLiteral("^/[A-Za-z0-9_./-]+$"));
    return plain.match(Path).hasMatch() && !Path.contains(QStringLiteral(".."));
}

bool TSshScript::Run(const TFormDefinition &Form, const QStringList &Dta, const QString &DatabaseHost)
{
    // exchange tests and sets the flag in one step. The guard comes after this test: set earlier,
    // it would let a refused call clear the flag of the script still running.
    if (running.exchange(true)) {
        ScreenInfo(LastMessage = QStringLiteral("Skrypt nadal jest wykonywany"));
        return false;
    }
    const auto done = qScopeGuard([] { running = false; });
    IBusyWindow &busy = Screen().Busy();
    const auto tell = [&](const QString &text) {
        LastMessage = text;
        busy.SetBusyText(text);
    };
    const auto fail = [&](const QString &text) {
        busy.CloseBusy();
        ScreenError(LastMessage = text);
        return false;
    };
    if (!SafePath(Form.Path))
        return fail(QStringLiteral("Ścieżka skryptu „%1” nie jest dozwolona: podaj pełną ścieżkę z liter, cyfr i znaków "
                                   "_ - . /.").arg(Form.Path));
    busy.ShowBusyProgress(BusyAnimationNone, QStringLiteral("Wykonywanie komendy zdalnej via SSH"));
    busy.SetBusyCaption(QStringLiteral("Przygotowanie połączenia"));
    busy.SetBusyCancelAllowed(true);
    const auto [host, port] = Address(DatabaseHost, Form);
    tell(QStringLiteral("Otwieranie połączenia z %1:%2").arg(host).arg(port));

    ssh_session s = ssh_new();
    if (!s)
        return fail(QStringLiteral("Wystąpił problem w trakcie wykonywania"));
    const auto freed = qScopeGuard([s] {
        ssh_disconnect(s);
        ssh_free(s);
    });
    // Named arrays keep the bytes alive while libssh reads them through the pointers below.
    const QByteArray h = host.toUtf8(), u = Form.User.toUtf8(), known = KnownHostsFile.toUtf8();
    int p = port;
    // In seconds. libssh takes options through untyped pointers and reads this one as a long, so
    // the variable's type must stay.
    long timeout = 15;
    int noConfig = 0;
    ssh_options_set(s, SSH_OPTIONS_HOST, h.constData());
    ssh_options_set(s, SSH_OPTIONS_PORT, &p);
    ssh_options_set(s, SSH_OPTIONS_TIMEOUT, &timeout);
    // Keeps the OpenSSH configuration files out, so that they cannot change the host, port or user
    // set here.
    ssh_options_set(s, SSH_OPTIONS_PROCESS_CONFIG, &noConfig);
    if (!Form.User.isEmpty())
        ssh_options_set(s, SSH_OPTIONS_USER, u.constData());
    if (!KnownHostsFile.isEmpty())
        ssh_options_set(s, SSH_OPTIONS_KNOWNHOSTS, known.constData());
    tell(QStringLiteral("Próba połączenia się z serwerem SSH"));
    if (ssh_connect(s) != SSH_OK)
        return fail(QStringLiteral("Wystąpił problem w trakcie wykonywania. Kod błędu: %1").arg(sshError(s)));

    // The server's key against the known ones.
    QString fingerprint;
    // The fingerprint serves only the messages below. If it cannot be made it stays empty, and the
    // key check itself does not depend on it.
    if (ssh_key key = nullptr; ssh_get_server_publickey(s, &key) == SSH_OK) {
        unsigned char *hash = nullptr;
        size_t length = 0;
        if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) == 0) {
            char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
            fingerprint = QString::fromLatin1(text);
            ssh_string_free_char(text);
            ssh_clean_pubkey_hash(&hash);
        }
        ssh_key_free(key);
    }
    switch (ssh_session_is_known_server(s)) {
    case SSH_KNOWN_HOSTS_OK:
        break;
    case SSH_KNOWN_HOSTS_CHANGED:
    // The host is known, but with a key of another type. This is refused like a changed key.
    case SSH_KNOWN_HOSTS_OTHER:
        return fail(QStringLiteral("Klucz serwera SSH %1 zmienił się (odcisk %2). Połączenie odrzucono: może to być "
                                   "podszywanie się pod serwer. Sprawdź klucz u administratora serwera.")
                        .arg(host, fingerprint));
    default: {
        const IUser *user = CurrentUser();
        // With no user logged on, the key is refused as it is for an ordinary user.
        if (!user || !user->IsAdministrator())
            return fail(QStringLiteral("Serwer SSH %1 ma nieznany klucz (odcisk %2). Klucz może przyjąć tylko "
                                       "administrator.")
                            .arg(host, fingerprint));
        if (!ScreenQuestion(QStringLiteral("Serwer SSH %1 ma nieznany klucz (odcisk %2).\nCzy zapisać go jako zaufany?")
                                .arg(host, fingerprint),
                            false))
            return fail(QStringLiteral("Połączenie z serwerem %1 anulowano: klucz serwera nie został przyjęty.").arg(host));
        if (ssh_session_update_known_hosts(s) != SSH_OK)
            return fail(QStringLiteral("Nie mogę zapisać klucza serwera: %1").arg(sshError(s)));
    }
    }
    // Starts as denied: an identity file that cannot be read leaves it so, and the run ends below.
    // A set IdentityFile is the only key tried, with no falling back to the user's other keys.
    int auth = SSH_AUTH_DENIED;
    if (!IdentityFile.isEmpty()) {
        ssh_key key = nullptr;
        if (ssh_pki_import_privkey_file(IdentityFile.toUtf8().constData(), nullptr, nullptr, nullptr, &key) == SSH_OK) {
            auth = ssh_userauth_publickey(s, nullptr, key);
            ssh_key_free(key);
        }
    } else {
        auth = ssh_userauth_publickey_auto(s, nullptr, nullptr);
    }
    if (auth != SSH_AUTH_SUCCESS)
        return fail(QStringLiteral("Serwer SSH %1 nie przyjął klucza użytkownika %2.").arg(host, Form.User));
    tell(QStringLiteral("Połączenie SSH utworzone"));

    // The configuration file, then the script.
    tell(QStringLiteral("Wykonanie poleceń via SSH (1/3)"));
    // The last line gets its newline as well. With no lines left the file holds a single newline,
    // which also replaces the content of an earlier run.
    const QByteArray config = ConfigLines(Dta, Form.Group == u"SSH").join(u'\n').toUtf8() + '\n';
    if (exec(s, "cat > '" + Form.Path.toUtf8() + ".conf'", config, {}) != 0)
        return fail(QStringLiteral("Wystąpił problem w trakcie wykonywania. Kod błędu: nie zapisano pliku %1.conf")
                        .arg(Form.Path));
    tell(QStringLiteral("Wykonanie poleceń via SSH (2/3)"));
    tell(QStringLiteral("Wykonanie poleceń via SSH (3/3) - %1").arg(Form.Path));
    bool ended = false, stopped = false;
    Output.clear();
    // The exit status is not used here; the two flags set by the callback decide the result.
    exec(s, Form.Path.toUtf8(), {}, [&](const QString &chunk) {
        if (!chunk.isEmpty()) {
            Output += chunk;
            if (chunk.size() > 3)
                busy.SetBusyText(chunk.trimmed());
            // Searched in everything gathered so far, because the marker can be cut between two
            // reads, as "KONIEC_" and "SKRYPTU".
            if (Output.contains(EndMarker)) {
                ended = true;
                return false;
            }
        }
        if (busy.GetBusyCancelled()) {
            // Cleared before the question, so that after a "no" the script goes on and a later
            // cancel asks again.
            busy.SetBusyCancelled(false);
            if (ScreenQuestion(QStringLiteral("Czy zakończyć operację połączenia?"), false)) {
                stopped = true;
                return false;
            }
        }
        busy.ProcessMessages();
        return true;
    });
    busy.CloseBusy();
    // Must be tested before ended, which is false here too; otherwise the user's own stop would be
    // reported as a lost connection.
    if (stopped) {
        ScreenWarning(LastMessage = QStringLiteral("Procedura przerwana przez użytkownika"));
        return false;
    }
    if (!ended) {
        ScreenWarning(LastMessage = QStringLiteral("Utracono połączenie z serwerem!"));
        return false;
    }
    ScreenInfo(LastMessage = QStringLiteral("Procedura zakończona"));
    return true;
}

void RegisterSshScripts()
{
    TDBusinessResults::RemoteScript() = [](const TFormDefinition &form, const QStringList &dta) {
        IConnectSupport *support = ConnectSupport();
        // Without a connection the host is an empty text, which does not count as local, so
        // Address takes the definition's own host and port.
        TSQLConnection *c = support ? support->GetConnection() : nullptr;
        TSshScript script;
        return script.Run(form, dta, c ? c->ParamValue(QStringLiteral("HostName")) : QString());
    };
}
