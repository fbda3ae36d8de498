#pragma once
// What the application shell publishes for the foundation: the logged user
// and the key of the server session.

#include "services/ServiceRegistry.h"
#include <QString>
#include <memory>

// The logged user.
class IUser {
public:
    virtual ~IUser() = default;
    virtual QString GetLogin() const = 0;
    // The user's level 0..5 for a rights key.
    virtual int GetLevel(const QString &RightsKey) const = 0;
    virtual bool IsAdministrator() const = 0;
};

// Nil until the shell makes the user object.
IUser *CurrentUser();

// The key of the server session obtained at logon (empty before it).
QString &SessionKey();
