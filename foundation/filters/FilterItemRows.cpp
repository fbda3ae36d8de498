/*
 * Turns a table of row descriptions into a filter container: each row becomes one item, filled in
 * the order of the table, and the dataset is attached once the items exist.
 */
#include "filters/FilterItemRows.h"

#include "core/DateTime.h"

TFilterConteners *MakeFilterConteners(TComponent *owner, const QString &name, TDataSet *ds,
                                      std::initializer_list<TFilterItemRow> rows, const TFilterStarts &starts)
{
    auto *filters = new TFilterConteners(owner);
    filters->SetName(name);
    filters->SetSaveProfileAfterDlg(true);
    for (const TFilterItemRow &s : rows) {
        TFilterItem *item = filters->Filters()->Add();
        item->SetName(QString::fromLatin1(s.name));
        item->SetFieldName(QString::fromLatin1(s.field));
        item->SetAliasName(QString::fromLatin1(s.alias));
        item->SetDisplayLabel(QString::fromUtf8(s.label));
        item->SetFieldType(s.type);
        item->SetAvaibleFlags(s.flags);
        item->SetFlag(s.flag);
        // The other types get no starting bounds here. With DateDaysBack = 30 a date item runs
        // from 30 days ago to today; with 0 both bounds are today.
        if (s.type == ftInteger || (s.type == ftCurrency && starts.CurrencyFromZero)) {
            item->SetValueDown(Variant(0));
            item->SetValueUp(Variant(0));
        } else if (s.type == ftDate && starts.DateDaysBack >= 0) {
            item->SetValueDown(Variant::FromDateTime(Date() - starts.DateDaysBack));
            item->SetValueUp(Variant::FromDateTime(Date()));
        }
        // Has to follow SetFlag(s.flag), which it overrides. The condition takes the place of the
        // lookup statement, so a row's lookUpSQL is ignored when both are given.
        if (s.condition) {
            item->SetFlag(ffLogicSQL);
            item->SetLookUpSQL(QString::fromLatin1(s.condition));
        } else if (s.lookUpSQL) {
            item->SetLookUpSQL(QString::fromLatin1(s.lookUpSQL));
        }
        item->SetVisible(s.visible);
    }
    filters->SetDataSet(ds);
    return filters;
}
