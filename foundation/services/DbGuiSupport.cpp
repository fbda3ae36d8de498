/*
 * Turns database error codes into messages for the user and looks up the window framework's two
 * services, creating no default for either.
 */
#include "services/DbGuiSupport.h"

QString DatabaseErrorText(int ErrorCode, const QString &Detail)
{
    QString text;
    // The high bits are masked off, so 75265 (65536 + 9729) still reads as dbeKeyViol.
    switch (ErrorCode & 0xFFFF) {
    case dbeKeyViol: text = QStringLiteral("Nie można potwierdzić zmian. Taki klucz już istnieje"); break;
    case dbeRequiredField: text = QStringLiteral("Proszę wprowadzić pozycję"); break;
    case dbePartNumber: text = QStringLiteral("Part number is invalid"); break;
    case dbeDetailRecordsExist:
        text = QStringLiteral("Aby usunąć tę pozycję, usuń najpierw odpowiednie pozycje w podległej tabeli");
        break;
    case dbeRecordLocked:
        text = QStringLiteral("Pozycja jest aktualnie edytowana przez innego użytkownika.\rInny użytkownik");
        break;
    default: break;
    }
    // For a code without a text the result is the separator and the detail alone, so it begins
    // with " \r".
    if (!Detail.isEmpty())
        text += QStringLiteral(" \r") + Detail;
    return text;
}

IDbGuiSupport *DbGuiSupport() { return Services::Get<IDbGuiSupport>(); }
IDebugMiniModul *DebugMiniModul() { return Services::Get<IDebugMiniModul>(); }
