// The browse shell's filters: the condition they add to the statement, the
// filter dialog, the description and the last used profile.
#include "shells/PersistentDataSetBrowseShell.h"

#include "sql/SQLText.h"

TPersistentDataSetBrowseShell *TPersistentDataSetBrowseShell::SetFilters(TFilterConteners *filters)
{
    m_filters = filters;
    return this;
}

bool TPersistentDataSetBrowseShell::IsFiltersComponent(const TComponent *) const { return false; }

bool TPersistentDataSetBrowseShell::FiltersAllInactive() const { return false; }

void TPersistentDataSetBrowseShell::AddFiltersToSQL(const QString &sql, QString &result)
{
    result = sql;
    const QString deleted = DeletedCondition();
    if (!deleted.isEmpty())
        result = AddSQLWhere(result, deleted, oaAND);
}

int TPersistentDataSetBrowseShell::NeedsFilterDialog()
{
    int answer = 0;
    if (m_filters && OnNeedsFilterDialog)
        OnNeedsFilterDialog(this, answer);
    return answer;
}

void TPersistentDataSetBrowseShell::GetFiltersDescription(QString &text) const { text.clear(); }

void TPersistentDataSetBrowseShell::Filters_OpenLastUsed() {}

void TPersistentDataSetBrowseShell::Filters_SaveCurrent() {}
