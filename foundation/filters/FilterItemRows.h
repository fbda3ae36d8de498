#pragma once
// Filter containers of the data modules described by data: one row per
// item, made into a container stored per user and saved after the filter
// dialog.

#include "filters/FilterConteners.h"

#include <initializer_list>

// One filter item: its name, the column and table alias it filters, its
// label, the column's type, the comparisons offered and the one set.
struct TFilterItemRow {
    const char *name, *field, *alias, *label;
    TFieldType type;
    TSetFilterFlag flags;
    TFilterFlag flag;
    const char *condition = nullptr;   // the fixed condition of a yes/no SQL item
    bool visible = true;
    const char *lookUpSQL = nullptr;   // the list of values: the key first, then what the user reads
};

// The values the items' ranges start from, so that every item's condition
// is built, active or not: integer items start from 0 always.
struct TFilterStarts {
    bool CurrencyFromZero = false;   // currency items from 0 as well
    int DateDaysBack = -1;           // date items from so many days before today up to today; below 0 none
};

// The container named Name on the dataset, with an item per description; an
// item with a condition compares by it (ffLogicSQL).
TFilterConteners *MakeFilterConteners(TComponent *owner, const QString &name, TDataSet *ds,
                                      std::initializer_list<TFilterItemRow> rows, const TFilterStarts &starts = {});
