#pragma once
// What the application shell publishes for the foundation: the logged user,
// the key of the server session and the flag of a due stability call.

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
void SetCurrentUser(std::shared_ptr<IUser> user);

// The key of the server session obtained at logon (empty before it).
QString &SessionKey();
// Set by the main window on idle passes; the stability check clears it.
extern bool StabilityCallPending;
