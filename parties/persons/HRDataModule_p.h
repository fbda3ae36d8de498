#pragma once
// How the HR data modules make their datasets, shells and filter containers.

#include "connection/WorkConnection.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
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

struct TFilterSpec {
    const char *name, *field, *alias, *label;
    TFieldType type;
    TSetFilterFlag flags;
    TFilterFlag flag;
    const char *condition = nullptr;   // the condition of a yes/no item
};

// A filter container stored per user and saved after the filter dialog, with
// one item for each description in the list.
inline TFilterConteners *makeFilters(TComponent *owner, const char *name, TDataSet *ds,
                                     std::initializer_list<TFilterSpec> specs)
{
    auto *filters = new TFilterConteners(owner);
    filters->SetName(QString::fromLatin1(name));
    filters->SetSaveProfileAfterDlg(true);
    for (const TFilterSpec &s : specs) {
        TFilterItem *item = filters->Filters()->Add();
        item->SetName(QString::fromLatin1(s.name));
        item->SetFieldName(QString::fromLatin1(s.field));
        item->SetAliasName(QString::fromLatin1(s.alias));
        item->SetDisplayLabel(QString::fromUtf8(s.label));
        item->SetFieldType(s.type);
        item->SetAvaibleFlags(s.flags);
        item->SetFlag(s.flag);
        // Every item's condition is built, active or not: a number item
        // starts from a number.
        if (s.type == ftInteger) {
            item->SetValueDown(Variant(0));
            item->SetValueUp(Variant(0));
        }
        if (s.condition) {
            item->SetFlag(ffLogicSQL);
            item->SetLookUpSQL(QString::fromLatin1(s.condition));
        }
    }
    filters->SetDataSet(ds);
    return filters;
}

}   // namespace hr_module
