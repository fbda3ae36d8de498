// The remote scripts of official forms against a loopback SSH host: the
// address chosen by where the database runs, the configuration file's
// lines sent as a file's content (no section nor empty line, the SSH
// group's quotes plain), the script run to its end marker, and the server's
// key: an unknown one saved only when an administrator accepts it, a
// changed one refused.

#include "tax/tests/forms/SshTestHost.h"

#include "tax/forms/SshScript.h"

#include "services/ScriptedScreenApplication.h"
#include "support/FakeServices.h"
#include "support/Printers.h"
#include "support/SuiteRights.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SshScripts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &client);
        identity = folder.filePath(u"id_test"_s);
        ssh_pki_export_privkey_file(client, nullptr, nullptr, nullptr, identity.toUtf8().constData());
        Services::Install<TScreenApplication>(screen);
        Services::Install<IUser>(std::make_shared<FakeUser>(u"admin"_s));
    }
    void TearDown() override
    {
        Services::Install<IUser>(nullptr);
        Services::Install<TScreenApplication>(nullptr);
        ssh_key_free(client);
    }
    TSshScript script()
    {
        TSshScript s;
        s.IdentityFile = identity;
        s.KnownHostsFile = folder.filePath(u"known_hosts"_s);
        return s;
    }
    TFormDefinition form(int port)
    {
        TFormDefinition f;
        f.Symbol = u"updater"_s;
        f.Group = u"SSH"_s;
        f.Kind = fkScript;
        f.Path = u"/opt/skrypty/updater.sh"_s;
        f.Host = u"192.0.2.1"_s;
        f.Port = 2222;
        f.HostExt = u"127.0.0.1"_s;
        f.PortExt = port;
        f.User = u"tarnik"_s;
        return f;
    }

    FakeServicesScope services;
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    QTemporaryDir folder;
    ssh_key client = nullptr;
    QString identity;
};

}   // namespace

TEST_F(SshScripts, AddressAndConfigurationLines)
{
    const TFormDefinition f = form(2200);
    const struct {
        const char *host;
        QString address;
        int port;
    } cases[] = {{"127.0.0.1", u"127.0.0.1"_s, 2200}, {"localhost", u"127.0.0.1"_s, 2200},
                 {"db.firma.pl", u"192.0.2.1"_s, 2222}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(TSshScript::Address(QLatin1String(c.host), f), qMakePair(c.address, c.port));
    }
    TFormDefinition noExternal = f;
    noExternal.HostExt.clear();
    EXPECT_EQ(TSshScript::Address(u"127.0.0.1"_s, noExternal), qMakePair(u"192.0.2.1"_s, 2222));
    const QStringList dta = {u"[Formularze]"_s, u"Count=1"_s, u"[Form_1]"_s, u""_s, u"x"_s,
                             u"BAZA=\\\"firma; rm -rf /\\\""_s, u"ROK=\\\"2026\\\""_s};
    EXPECT_EQ(TSshScript::ConfigLines(dta, true),
              (QStringList{u"Count=1"_s, u"BAZA=\"firma; rm -rf /\""_s, u"ROK=\"2026\""_s}));
    for (const char *bad : {"updater.sh", "/opt/../etc/passwd", "/opt/a b.sh", "/opt/a;reboot", "/opt/$(id)"})
        EXPECT_FALSE(TSshScript::SafePath(QLatin1String(bad))) << bad;
    EXPECT_TRUE(TSshScript::SafePath(u"/opt/skrypty/updater.sh"_s));
}

TEST_F(SshScripts, TheScriptRunsOnAKnownHostToItsEndMarker)
{
    SshTestHost host(folder.path(), client);
    ASSERT_TRUE(host.Listening);
    host.Reply = [](const QString &) { return QByteArray("Aktualizacja bazy...\nKONIEC_SKRYPTU\n"); };
    const QStringList dta = {u"[Formularze]"_s, u"Count=1"_s, u"[Form_1]"_s, u"BAZA=\\\"firma\\\""_s};

    // An unknown key: a user who is no administrator cannot accept it.
    {
        const Services::TInstalled<IUser> clerk(std::make_shared<OneLevelUser>(5));
        TSshScript s = script();
        EXPECT_FALSE(s.Run(form(host.Port), dta, u"127.0.0.1"_s));
        EXPECT_TRUE(s.LastMessage.contains(u"nieznany klucz"_s)) << s.LastMessage.toStdString();
        EXPECT_TRUE(host.commands().isEmpty());
    }
    // An administrator accepts it; the script runs to its marker.
    screen->Answers = {true};
    TSshScript s = script();
    ASSERT_TRUE(s.Run(form(host.Port), dta, u"127.0.0.1"_s)) << s.LastMessage.toStdString();
    QString file;
    EXPECT_EQ(host.written(&file), QByteArray("Count=1\nBAZA=\"firma\"\n"));
    EXPECT_EQ(file, u"/opt/skrypty/updater.sh.conf"_s);
    EXPECT_EQ(host.commands().constLast(), u"/opt/skrypty/updater.sh"_s);
    EXPECT_TRUE(s.Output.contains(TSshScript::EndMarker));
    EXPECT_EQ(s.LastMessage, u"Procedura zakończona"_s);
    // Known now: no question the second time.
    screen->Calls.clear();
    TSshScript again = script();
    EXPECT_TRUE(again.Run(form(host.Port), dta, u"127.0.0.1"_s)) << again.LastMessage.toStdString();
    EXPECT_FALSE(screen->Calls.join(u'\n').contains(u"Czy zapisać go jako zaufany?"_s));
}

TEST_F(SshScripts, AChangedHostKeyIsRefused)
{
    int port = 0;
    {
        SshTestHost first(folder.path(), client);
        ASSERT_TRUE(first.Listening);
        first.Reply = [](const QString &) { return QByteArray("KONIEC_SKRYPTU\n"); };
        port = first.Port;
        screen->Answers = {true};
        TSshScript s = script();
        ASSERT_TRUE(s.Run(form(port), {u"A=1"_s}, u"localhost"_s)) << s.LastMessage.toStdString();
    }
    // Another host, another key, on the address the first one had.
    SshTestHost second(folder.path(), client, port);
    ASSERT_TRUE(second.Listening);
    const TFormDefinition f = form(port);
    TSshScript s = script();
    EXPECT_FALSE(s.Run(f, {u"A=1"_s}, u"localhost"_s));
    EXPECT_TRUE(s.LastMessage.contains(u"zmienił się"_s)) << s.LastMessage.toStdString();
    EXPECT_TRUE(second.commands().isEmpty());
}

// A script that never prints the end marker runs until the user stops it
// and confirms the question.
TEST_F(SshScripts, AScriptWithoutItsEndMarkerRunsUntilTheUserStopsIt)
{
    SshTestHost host(folder.path(), client);
    ASSERT_TRUE(host.Listening);
    std::atomic<bool> stop{false};
    host.Reply = [&](const QString &) {
        // The user presses the progress window's cancel while the script works.
        screen->BusyState.Cancelled = true;
        for (int i = 0; i < 100 && !stop; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return QByteArray("jeszcze pracuję\n");
    };
    screen->Answers = {true, true};   // the host's key, then "Czy zakończyć operację połączenia?"
    TSshScript s = script();
    EXPECT_FALSE(s.Run(form(host.Port), {u"A=1"_s}, u"127.0.0.1"_s));
    stop = true;
    EXPECT_EQ(s.LastMessage, u"Procedura przerwana przez użytkownika"_s);
    EXPECT_TRUE(screen->Calls.join(u'\n').contains(u"Czy zakończyć operację połączenia?"_s))
        << screen->Calls.join(u'\n').toStdString();
}
