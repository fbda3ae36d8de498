#include "services/ShellServices.h"

namespace {
std::shared_ptr<IUser> &userSlot()
{
    static std::shared_ptr<IUser> s;
    return s;
}
}   // namespace

IUser *CurrentUser() { return userSlot().get(); }
void SetCurrentUser(std::shared_ptr<IUser> user) { userSlot() = std::move(user); }

QString &SessionKey()
{
    static QString key;
    return key;
}
