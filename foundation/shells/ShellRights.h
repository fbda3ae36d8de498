#pragma once
// The rights checks of record actions. The application shell owns the
// rights of the logged user and installs its own object; until it does, the
// foundation's object below answers by the rules every register follows:
// levels 0..5 per rights key, new needs a level above 1, delete above 4,
// edit at levels 1 and 2 is read-only and at level 3 limited to the user's
// own records. Refusals are shown through the screen service.

#include "services/ServiceRegistry.h"
#include <QString>
#include "core/Variant.h"
#include <memory>

class TPersistentDataSetBrowseShell;

// The action codes of the rights checks.
enum TRightsAction : int { rtaView = 4, rtaInsert = 17, rtaEdit = 18, rtaDelete = 19 };

class IShellRights {
public:
    virtual ~IShellRights() = default;
    // Whether the level allows the action: any action needs a level above
    // 0, insert above 1, delete above 4. A refusal is shown ("Nie masz
    // uprawnień ..." with the rights key as its detail) and answers false.
    virtual bool CheckRightLevel(int ActionCode, int Level, const QString &RightsKey, const QString &ExtraText) = 0;
    // The check of one record: as CheckRightLevel for level 0; an edit at
    // levels 1 and 2 is allowed read-only (the shell's SetSkipApply(true)
    // and a message), at level 3 read-only unless the user owns the record
    // (NotOwner); an insert above level 1 clears the shell's SkipApply.
    virtual bool CheckRecordRight(int ActionCode, int Level, bool NotOwner, const QString &ExtraText,
                                  const QString &RightsKey, TPersistentDataSetBrowseShell *Shell) = 0;
};

// The rules above, with the messages of the screen service.
class TShellRightsPersist : public IShellRights {
public:
    bool CheckRightLevel(int ActionCode, int Level, const QString &RightsKey, const QString &ExtraText) override;
    bool CheckRecordRight(int ActionCode, int Level, bool NotOwner, const QString &ExtraText, const QString &RightsKey,
                          TPersistentDataSetBrowseShell *Shell) override;

private:
    // The key of the record last refused as another user's, so that moving
    // within one record does not repeat the message.
    Variant m_lastForeignKey;
};

// Never nil: the installed object, or the foundation's one.
IShellRights *ShellRights();
// nullptr puts the foundation's object back.
