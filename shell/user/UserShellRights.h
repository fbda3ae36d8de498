#pragma once
// The rights checks of the browse shells with the logged user's denial
// messages: the start-up installs it as IShellRights in place of the
// foundation's own object.

#include "shells/ShellRights.h"

class TUserShellRights : public IShellRights {
public:
    // CheckRightLevel of the rights checks, the extra text as the message's prefix.
    bool CheckRightLevel(int ActionCode, int Level, const QString &RightsKey, const QString &ExtraText) override;
    // CheckRecordRight of the rights checks; a record the user does not own is a foreign one.
    bool CheckRecordRight(int ActionCode, int Level, bool NotOwner, const QString &ExtraText, const QString &RightsKey,
                          TPersistentDataSetBrowseShell *Shell) override;
};
