/*
 * Passes both checks of the browse shells on to the free functions of c_User60. The leading :: is
 * needed: the bare name would find the method itself and call it without end.
 */
#include "user/UserShellRights.h"
#include "user/c_User60.h"

#include "shells/PersistentDataSetBrowseShell.h"

bool TUserShellRights::CheckRightLevel(int ActionCode, int Level, const QString &RightsKey, const QString &ExtraText)
{
    return ::CheckRightLevel(ActionCode, Level, RightsKey, ExtraText);
}

bool TUserShellRights::CheckRecordRight(int ActionCode, int Level, bool NotOwner, const QString &ExtraText,
                                        const QString &RightsKey, TPersistentDataSetBrowseShell *Shell)
{
    return ::CheckRecordRight(ActionCode, Level, NotOwner, ExtraText, RightsKey, Shell);
}
