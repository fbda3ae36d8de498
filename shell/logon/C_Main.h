#pragma once
// The start-up connector of the main data module: the choice of the database
// (a connection name) from the station's list or the connections file, the
// user object, the settings store of the logged user and the session
// variables of every new server session.

#include "core/Component.h"

#include <QString>
#include <QStringList>
#include <memory>

class TSQLConnection;
class TJConnectionObj;
class TIUser60;

// Whether the user abandoned the last choice of the database.
bool StartAborted();
// Whether unhandled exceptions are shown: on once the main module is made,
// toggled by the main window's "Pokazuj komunikaty o błędach".
bool ShowErrorMessages();
void SetShowErrorMessages(bool on);

// The station's keys of the database list: the program's own
// ("Software\<program file's name>\DBCONNECT\BDEINI") and the family-wide one.
QString DatabaseListKey();
QString FamilyDatabaseListKey();
// The stored name when none was chosen yet.
inline const QString NoDatabaseName = QStringLiteral("(Brak bazy danych)");

// Chooses the database. With a stored "DATABASE NAME": from the station's
// list (the family list when the program's own is empty); below two names
// the stored one stays without a dialog, otherwise the choice dialog offers
// them and the chosen name is stored, with the list, chosen first, one name
// per line. Without a stored name the sections of the connections file are
// offered and nothing is stored. A cancel sets StartAborted.
void ChooseDatabase(QString &Name);

class TInitDMConnector : public TComponent {
    Q_OBJECT
public:
    explicit TInitDMConnector(TComponent *Owner = nullptr);
    ~TInitDMConnector() override;

    // Takes the connection (not owned), closes it and chooses the database;
    // an abandoned choice shows the fatal error and ends with exit code 10.
    void SetConnection(TSQLConnection *Connection);
    TSQLConnection *Connection() const { return m_connection; }
    const QString &DatabaseName() const { return m_databaseName; }
    // Not owned; set by the main module after its creation.
    void SetSession(TJConnectionObj *Session) { m_session = Session; }

    // A new user object with the session object; on failure the exception
    // box and nullptr.
    std::shared_ptr<TIUser60> NewUserObject();
    // Publishes the user object (current user and shell rights), gives it the
    // server type 2 and the chosen database, and hands the connection to the
    // work object; without a user object the application is terminated.
    void CreateUser();
    // Clears the user and ends the program with exit code 10.
    [[noreturn]] void AbortStart();
    void OpenSettingsStore();
    void CloseSettingsStore();
    void StoreDriverName();
    // The work object's session variables of the logged user, then its
    // stability check and the character set of the session.
    void SetSessionVariables();

private:
    TSQLConnection *m_connection = nullptr;
    QString m_databaseName;
    TJConnectionObj *m_session = nullptr;
};

// The driver name of the main connection (its "DriverName" parameter).
QString &ConnectionDriverName();
