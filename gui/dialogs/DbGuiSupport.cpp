#include "dialogs/DbGuiSupport.h"

#include "bases/GuiLogging_p.h"
#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "db/DataSet.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

namespace {
int askChanges(const QString &title, const QString &question)
{
    IDBScreenApplication *screen = ScreenApplication();
    if (!screen)
        return idYes;
    return screen->ShowMessageFlags(title, question, MessageKindFlags(mbkQuestionCancel));
}
}   // namespace

// --- TDbGuiSupport

int TDbGuiSupport::AskCancelChanges()
{
    return askChanges(QStringLiteral("Anulowanie dokonanych zmian!"), QStringLiteral("Czy chcesz anulować dokonane zmiany ?"));
}

int TDbGuiSupport::AskSaveChanges()
{
    return askChanges(QStringLiteral("Dane uległy zmianie!"), QStringLiteral("Czy chcesz zachować dokonane zmiany ?"));
}

int TDbGuiSupport::AskConfirmOnServer()
{
    return askChanges(QStringLiteral("Dokonano modyfikacji danych!"),
                      QStringLiteral("Czy chcesz potwierdzić zmiany na serwerze ?"));
}

void TDbGuiSupport::ShowDatabaseError(int ErrorCode, const QString &Detail)
{
    if (IDBScreenApplication *screen = ScreenApplication())
        screen->ShowSystemError(DatabaseErrorText(ErrorCode, Detail), ErrorCode & 0xFFFF, mbkError);
    Abort();
}

// --- TDebugMiniModul

void TDebugMiniModul::AddLine(const QString &Text)
{
    const TDateTime now = Now();
    QString line = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), now);
    if (!m_name.isEmpty())
        line += QStringLiteral(" [%1]").arg(m_name);
    line += QStringLiteral(": ") + Text;
    if (m_start == 0)
        m_start = now;
    m_lines << line;
}

void TDebugMiniModul::Clear()
{
    m_lines.clear();
    m_start = 0;
    m_end = 0;
}

void TDebugMiniModul::Finish()
{
    m_end = Now();
    m_lines << QStringLiteral("Koniec! calosc wykonana w: ") +
            FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), m_end - m_start);
}

void TDebugMiniModul::SetName(const QString &Name)
{
    QString name = Name;
    if (name.contains(QStringLiteral("[login]"))) {
        QString login = CurrentUser() ? CurrentUser()->GetLogin() : QString();
        login.remove(u',').remove(u'.');
        name.replace(QStringLiteral("[login]"), u'_' + login);
    }
    if (Name != m_name)
        m_name = name;
    m_fileName = name;
}

// --- TDBLocateObject

bool TDBLocateObject::LocateValue(const QString &FieldName, const QString &Value, bool Exact, bool CaseSensitive)
{
    if (!m_dataSet || !m_dataSet->Active())
        return false;
    TLocateOptions options = 0;
    if (!Exact)
        options |= loPartialKey;
    if (!CaseSensitive)
        options |= loCaseInsensitive;
    try {
        return m_dataSet->Locate(FieldName, Variant(Value), options);
    } catch (...) {
        LogIgnoredError(lcGui(), QStringLiteral("Szukanie \"%1\" w polu %2").arg(Value, FieldName));
        return false;
    }
}

// ---

void InstallDbGuiServices()
{
    SetDbGuiSupport(std::make_shared<TDbGuiSupport>());
    SetDebugMiniModul(std::make_shared<TDebugMiniModul>());
    DBLocateObjectFactory() = [] { return std::make_shared<TDBLocateObject>(); };
}

void RemoveDbGuiServices()
{
    DBLocateObjectFactory() = [] { return std::make_shared<TDBLocateObjectPersist>(); };
    SetDebugMiniModul(nullptr);
    SetDbGuiSupport(nullptr);
}
