#pragma once
// The lists the modules of this area give their filter items: the item
// shows the result column of the row whose key column holds its value.

#include "db/ClientDataSet.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"

#include <functional>

// The list comes from List on each request (nullptr: none, e.g. before
// its module exists).
inline void SetFilterLookUp(TFilterConteners *Filters, const QString &Item, const QString &KeyField,
                              const QString &ResultField, std::function<TClientDataSet *()> List)
{
    TFilterItem *item = Filters ? Filters->Filters()->ItemByName(Item) : nullptr;
    if (!item)
        return;
    item->SetLookUpFieldName(KeyField);
    item->SetLookUpResultFieldName(ResultField);
    item->OnGetLookUpDataSet = [List = std::move(List)](QObject *, const QString &, TClientDataSet *&list) {
        list = List();
    };
}

// The list is the statement's rows, read by the item when first needed.
inline void SetFilterLookUpSQL(TFilterConteners *Filters, const QString &Item, const QString &KeyField,
                                 const QString &ResultField, const QString &SQL)
{
    TFilterItem *item = Filters ? Filters->Filters()->ItemByName(Item) : nullptr;
    if (!item)
        return;
    item->SetLookUpFieldName(KeyField);
    item->SetLookUpResultFieldName(ResultField);
    item->SetLookUpSQL(SQL);
}
