#pragma once
// A new, empty-of-user-data program database on the server of the shared
// connection, copied table by table from the template database. The copy
// runs on the server (_sys_new_database), which lets only an administrator
// of this database do it, checks every name again and only ever reads the
// template; every statement names its databases, so the shared connection
// never leaves its own database. What the server cannot copy (its routines,
// the logon schema and the program's grants) the project's database loader
// (scripts/db-create) adds to the new database right after, as it upgrades
// any older one: the program runs it when its connection goes through the
// unix socket of a server on this machine.

#include <QString>
#include <QStringList>

class IProgressWizard;

// The results of CreateDatabaseFromTemplate.
enum TNewDatabaseResult : int {
    ndbCreated = 0,
    ndbBadName = 1,
    ndbExists = 2,
    ndbCopyError = 3,
    ndbNoTemplate = 4,
    ndbCreateFailed = 5,
    // The server refused: the session's user is no administrator.
    ndbRefused = 6,
    // Copied whole, but the loader could not add the routines and grants.
    ndbNotCompleted = 7
};

// The template's name for the run ("wzorzec" until changed).
QString &TemplateDatabaseName();

// The name a typed one becomes: Polish letters made plain, the blanks and
// "!,-./:;?_" removed, every other character outside [a-z0-9] (after
// lower-casing) dropped, at most 15 characters.
QString CleanDatabaseName(const QString &Name);

// The program databases of the server (those holding IReg), comma-separated
// in name order. Raises the server's refusal.
QString ListProgramDatabases();
// The template's base tables, comma-separated in name order. Raises the
// server's refusal.
QString ListTemplateTables(const QString &Template);

class TNewDatabaseFromTemplate {
public:
    // The progress window the steps, errors and the counter go to (not
    // owned; nullptr: only Lines keeps them).
    explicit TNewDatabaseFromTemplate(IProgressWizard *Progress = nullptr) : m_progress(Progress) {}

    // Cleans the name (written back), checks it against the program
    // databases, creates the database and copies every table of the
    // template; a table that fails is named and the next one copied, and
    // the result is then ndbCopyError. Cancelling the progress window stops
    // the copy (ndbCopyError). A whole copy is then completed by the loader
    // (CompleteNewDatabase); when it cannot be, the result is ndbNotCompleted.
    int Create(QString &Name);

    // Every step and error line, in order.
    const QStringList &Lines() const { return m_lines; }
    // The error lines only.
    const QStringList &Errors() const { return m_errors; }
    int TablesCopied() const { return m_copied; }

private:
    void step(const QString &Text);
    void error(const QString &Text);

    IProgressWizard *m_progress;
    QStringList m_lines, m_errors;
    int m_copied = 0;
};

// The workstation account of the database Name for one station: every
// station has its own, so that the connections one station holds open count
// against its own account's limit, never against another station's. The
// station's key is its host name and the OS user's name in [a-z0-9]
// (StationKeyOf); StationAccountOf(Name) is this station's.
QString StationKeyOf(const QString &HostName, const QString &OsUser);
QString StationAccountOf(const QString &Name, const QString &StationKey);
QString StationAccountOf(const QString &Name);

// Runs the project's database loader on the new database Name (of
// [a-z0-9]): its routines, logon schema, roles and the program's grants, and
// a workstation account of its own (StationAccountOf, holding its gate role,
// with a new random password) whose connection is written as the section
// [Name] into the station's connections file (ConnectionsFileName). The
// loader is scripts/db-create under the folder that TARNIK_ROOT names (the
// project's scripts set it), else TARNIK_SOURCE_DIR; it reaches the server
// through the socket of the shared connection. False with the reason in
// Why (Polish) when there is no such loader, the connection is not through a
// local socket, the loader fails (its last output lines), or the connections
// file cannot be written.
bool CompleteNewDatabase(const QString &Name, QString &Why);

// CreateDatabaseFromTemplate with the shared progress window, when there is one.
int CreateDatabaseFromTemplate(QString &Name);

// The main window's "Tworzenie nowej bazy danych": asks for the name, then
// makes the database with the progress window and its report (or, without
// one, a message per result). Only for a user whose account has the
// administrator flag; the server checks that as well.
void ActionNewDBExecute();
