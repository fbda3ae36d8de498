#pragma once
// TSshScript: the remote script of an official form (kinds 2, 3 and 4). The
// prepared DTA text becomes the script's configuration file on the server
// (path + ".conf"), sent as a file's content, never as command text; then
// the script at the definition's path (an absolute path of plain characters,
// checked) runs, its output shown in the progress window, until it prints
// "KONIEC_SKRYPTU", ends, or the user stops it. The server's key must be
// known (the known-hosts file); an unknown key is saved only when an
// administrator accepts it, a changed one is refused. The account logs on
// with the workstation user's key (no password is kept anywhere). One
// script runs at a time in the whole program.

#include "tax/forms/BusinessResults.h"

#include <QString>
#include <QStringList>

class TSshScript {
public:
    static const QString EndMarker;   // "KONIEC_SKRYPTU"

    // The address the script runs on: the external host and port when the
    // database's host names this machine ("localhost", "127.0.0.1") and an
    // external host is set; the definition's host and port otherwise.
    static QPair<QString, int> Address(const QString &DatabaseHost, const TFormDefinition &Form);
    // The configuration file's lines: no section lines ("[...]") and no line
    // of at most one character; for the group "SSH" the value's \" pairs
    // become plain double quotes.
    static QStringList ConfigLines(const QStringList &Dta, bool SshGroup);
    // Whether the script's path may be run: absolute, letters, digits and
    // "_-./" only, no "..".
    static bool SafePath(const QString &Path);

    // Runs the form's script with the DTA lines; true when the end marker
    // came. DatabaseHost is the main connection's host.
    bool Run(const TFormDefinition &Form, const QStringList &Dta, const QString &DatabaseHost);

    // The key files; the user's own (~/.ssh/id_*, ~/.ssh/known_hosts) when empty.
    QString IdentityFile, KnownHostsFile;
    // Everything the script printed.
    QString Output;
    // The last message shown (tests read it).
    QString LastMessage;
};

// Installs the runner as the official forms' remote script road.
void RegisterSshScripts();
