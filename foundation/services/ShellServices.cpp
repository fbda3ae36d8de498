#include "services/ShellServices.h"

IUser *CurrentUser() { return Services::Get<IUser>(); }

QString &SessionKey()
{
    static QString key;
    return key;
}
