// The browse shell's filters: the condition they add to the statement, the
// filter dialog, the description and the last used profile.
#include "shells/PersistentDataSetBrowseShell.h"

#include "filters/FilterConteners.h"
#include "services/FiltersEditor.h"
#include "services/ScreenApplication.h"
#include "sql/SQLText.h"
#include "stored/JProfile.h"

TPersistentDataSetBrowseShell *TPersistentDataSetBrowseShell::SetFilters(TFilterConteners *filters)
{
    watchComponent(m_filters, filters);
    return this;
}

bool TPersistentDataSetBrowseShell::IsFiltersComponent(const TComponent *component) const
{
    return m_filters && component == m_filters;
}

bool TPersistentDataSetBrowseShell::FiltersAllInactive() const
{
    return m_filters && m_filters->Filters()->Count() > 0 && !m_filters->Filters()->IsEmptyOrAnyActive();
}

void TPersistentDataSetBrowseShell::AddFiltersToSQL(const QString &sql, QString &result)
{
    result = sql;
    if (m_filters) {
        const QString condition = m_filters->GetSQLWhere();
        if (!condition.isEmpty())
            result = AddSQLWhere(result, condition, oaAND);
    }
    const QString deleted = DeletedCondition();
    if (!deleted.isEmpty())
        result = AddSQLWhere(result, deleted, oaAND);
}

int TPersistentDataSetBrowseShell::NeedsFilterDialog()
{
    if (!m_filters)
        return 0;
    if (OnNeedsFilterDialog) {
        int answer = 0;
        OnNeedsFilterDialog(this, answer);
        return answer;
    }
    if (m_filters->Filters()->CountNonParamItems() == 0)
        return 0;
    IFiltersEditor *editor = dynamic_cast<IFiltersEditor *>(m_filterEditor.data());
    if (!editor)
        editor = GlobalFiltersEditor();
    // Without any editor the dialog counts as cancelled.
    if (!editor || !editor->EditFilters(m_filters))
        return -1;
    if (m_filters->SaveProfileAfterDlg())
        Filters_SaveCurrent();
    return 0;
}

void TPersistentDataSetBrowseShell::GetFiltersDescription(QString &text) const
{
    text.clear();
    if (!m_filters)
        return;
    const QString lines = m_filters->Filters()->GetDescription();
    if (lines.isEmpty() || lines == QLatin1String("\r\n") || lines == QLatin1String("\r") ||
        lines == QLatin1String("\n"))
        text = QStringLiteral("(brak filtru)");
    else
        text = QStringLiteral("Filtr:\r\n") + lines;
}

namespace {
// The screen service's context names the operation while profiles are read
// or written, so that an error shown meanwhile says where it came from.
class TOperationContext {
public:
    explicit TOperationContext(const QString &process) { Screen().Errors().SetErrorContext(process, nullptr); }
    ~TOperationContext() { Screen().Errors().ClearErrorContext(); }
    TOperationContext(const TOperationContext &) = delete;
    TOperationContext &operator=(const TOperationContext &) = delete;
};
}   // namespace

void TPersistentDataSetBrowseShell::Filters_OpenLastUsed()
{
    IProfile *profiles = Profiles();
    if (!m_filters || !profiles)
        return;
    const TOperationContext context(QStringLiteral("TPersistentDataSetBrowseShell.Filters_OpenLastUsed;"));
    profiles->LoadLastUsed(m_filters);
}

void TPersistentDataSetBrowseShell::Filters_SaveCurrent()
{
    IProfile *profiles = Profiles();
    if (!m_filters || !profiles)
        return;
    // Saved as the last used profile: the name and key of the profile the
    // user chose are set aside meanwhile.
    const bool lastUsed = RememberLastUsedFilters;
    const QString name = m_filters->GetStored_Name();
    const QString key = m_filters->GetProfileKey();
    TFilterConteners *filters = m_filters;
    const TFinally restore([&] {
        if (!lastUsed)
            return;
        filters->SetStored_Name(name);
        filters->SetProfileKey(key);
        filters->LastUsedEnabled = false;
    });
    if (lastUsed) {
        filters->LastUsedEnabled = true;
        filters->SetStored_Name(QString());
        filters->SetProfileKey(QString());
    }
    const TOperationContext context(QStringLiteral("TPersistentDataSetBrowseShell.Filters_SaveCurrent;"));
    profiles->SaveProfile(filters);
}
