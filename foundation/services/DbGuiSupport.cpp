#include "services/DbGuiSupport.h"

namespace {
std::shared_ptr<IDbGuiSupport> &supportSlot()
{
    static std::shared_ptr<IDbGuiSupport> s;
    return s;
}

std::shared_ptr<IDebugMiniModul> &debugSlot()
{
    static std::shared_ptr<IDebugMiniModul> s;
    return s;
}
}   // namespace

QString DatabaseErrorText(int ErrorCode, const QString &Detail)
{
    QString text;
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
    if (!Detail.isEmpty())
        text += QStringLiteral(" \r") + Detail;
    return text;
}

IDbGuiSupport *DbGuiSupport() { return supportSlot().get(); }
void SetDbGuiSupport(std::shared_ptr<IDbGuiSupport> support) { supportSlot() = std::move(support); }
IDebugMiniModul *DebugMiniModul() { return debugSlot().get(); }
void SetDebugMiniModul(std::shared_ptr<IDebugMiniModul> log) { debugSlot() = std::move(log); }
