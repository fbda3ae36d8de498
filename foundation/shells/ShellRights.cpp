#include "shells/ShellRights.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include "services/ScreenApplication.h"

namespace {
// What the missing level keeps the user from.
QString missingRightText(int actionCode, int level)
{
    if (level <= 0)
        return QStringLiteral("do tej części programu");
    switch (actionCode) {
    case rtaInsert: return QStringLiteral("do wprowadzania danych");
    case rtaDelete: return QStringLiteral("do usuwania danych");
    default: return QStringLiteral("do tej operacji");
    }
}

bool refuse(int actionCode, int level, const QString &rightsKey)
{
    ScreenMessageBox(QStringLiteral("Nie masz uprawnień ") + missingRightText(actionCode, level),
                     QStringLiteral("Miejsce uprawnienia:\r\n\"%1\"").arg(rightsKey), mbkWarning);
    return false;
}

}   // namespace

IShellRights *ShellRights()
{
    return Services::Get<IShellRights>([] { return std::make_shared<TShellRightsPersist>(); });
}

bool TShellRightsPersist::CheckRightLevel(int ActionCode, int Level, const QString &RightsKey, const QString &)
{
    const bool allowed = Level > 0 && (ActionCode != rtaInsert || Level > 1) && (ActionCode != rtaDelete || Level > 4);
    return allowed || refuse(ActionCode, Level, RightsKey);
}

bool TShellRightsPersist::CheckRecordRight(int ActionCode, int Level, bool NotOwner, const QString &,
                                           const QString &RightsKey, TPersistentDataSetBrowseShell *Shell)
{
    if (Level <= 0)
        return refuse(ActionCode, Level, RightsKey);
    if (ActionCode == rtaEdit) {
        if (Level <= 2) {
            if (Shell)
                Shell->SetSkipApply(true);
            ScreenMessage(QStringLiteral("Brak uprawnień do zmiany zapisów (%1) - możesz wyłącznie przeglądać wprowadzone "
                                  "wcześniej dane")
                       .arg(RightsKey));
        } else if (Level == 3 && Shell) {
            Shell->SetSkipApply(NotOwner);
            const Variant key = Shell->GetKeyValue();
            if (Shell->SkipApply() && !(key == m_lastForeignKey)) {
                ScreenMessage(QStringLiteral("Możesz tylko przeglądać dane - operacja innego użytkownika!"));
                m_lastForeignKey = key;
            }
        }
        return true;
    }
    if (ActionCode == rtaInsert) {
        if (Level <= 1)
            return refuse(ActionCode, Level, RightsKey);
        if (Shell)
            Shell->SetSkipApply(false);
    }
    return true;
}
