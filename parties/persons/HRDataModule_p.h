#pragma once
// How the HR data modules make their datasets, shells and filter containers.

#include "connection/WorkConnection.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "filters/FilterItemRows.h"
#include "shells/PersistentDataSetShell.h"

#include <initializer_list>

namespace hr_module {

// A dataset of the module on the work connection, with its statement when given.
inline TJSQLClientDataSet *makeDataSet(TComponent *owner, const char *name, const QString &sql = QString())
{
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(QString::fromLatin1(name));
    ds->SetSQLConnection(WorkConnection());
    if (!sql.isEmpty())
        ds->SetCommandText(sql);
    return ds;
}

// A shell of class TShell over the dataset, with its alias and key column.
template <class TShell>
TShell *bind(TComponent *owner, TJSQLClientDataSet *ds, const char *alias, const char *key,
             TPersistentDataSetShell::TKeyKind kind = TPersistentDataSetShell::kkPlain)
{
    auto *shell = new TShell(owner);
    shell->Setup(ds, ds->GetSQLDataSet(), kind, QString::fromLatin1(alias), QString::fromLatin1(key));
    return shell;
}

// A filter container stored per user and saved after the filter dialog, with
// one item for each description in the list.
inline TFilterConteners *makeFilters(TComponent *owner, const char *name, TDataSet *ds,
                                     std::initializer_list<TFilterItemRow> rows)
{
    return MakeFilterConteners(owner, QString::fromLatin1(name), ds, rows);
}

}   // namespace hr_module
