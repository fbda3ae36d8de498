#pragma once
// What the logged user asks of the session object to check a login and a
// password with the server (the administrator's confirmation, a second
// user's credentials): the logon's session object answers it.

#include <QString>

class ISessionCredentials {
public:
    virtual ~ISessionCredentials() = default;
    // Whether the server knows the login with this password, within the
    // logged session; Administrator whether the account is an
    // administrator's. Errors of the server calls propagate.
    virtual bool CheckCredentials(const QString &Login, const QString &Password, bool &Administrator) = 0;
};
