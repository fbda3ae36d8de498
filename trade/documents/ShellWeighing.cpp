#include "trade/documents/ShellWeighing.h"

#include "sql/SQLText.h"

using namespace Qt::StringLiterals;

TShellTrips::TShellTrips(TComponent *owner) : TClientDataSetBrowseShell(owner) { setObjectName(u"ShellTrips"_s); }

TShellWeighing::TShellWeighing(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellWeighing"_s);
}

const QStringList &TShellWeighing::ViewNames()
{
    static const QStringList names{u"Aktualne"_s, u"Zamknięte"_s};
    return names;
}

QString TShellWeighing::ViewCondition(int View)
{
    switch (View) {
    case vCurrent:
        return u" NOT wp.State IN ('END', 'CANCEL') "_s;
    case vClosed:
        // Closed since 18:00 of the day before; older ones are the archive's.
        return u" wp.State IN ('END', 'CANCEL') AND wp.Last_At > CURRENT_DATE() - INTERVAL 6 HOUR "_s;
    default:
        return {};
    }
}

void TShellWeighing::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (const QString condition = ViewCondition(GetViewMode()); !condition.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, condition));
}

void TShellWeighing::SetWeighingView(int View)
{
    if (GetViewMode() != View)
        SetViewMode(View, true);
}

TShellWeighingArch::TShellWeighingArch(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellWeighingArch"_s);
}
