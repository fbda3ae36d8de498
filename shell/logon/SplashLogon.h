#pragma once
// The logon on the start-up splash: what the main data module asks of the
// splash window (through the splash held by SplashScreen()).

#include <QString>

class TDBSessionPersist;
class TJConnectionObj;

class ISplashLogon {
public:
    virtual ~ISplashLogon() = default;
    // Asks for a login and a password: true on OK with both.
    virtual bool AskLogin(QString &Login, QString &Password, TDBSessionPersist *Session) = 0;
    // The logon loop with the session object: true when logged on.
    virtual bool LogOn(TJConnectionObj *Session) = 0;
};
