#pragma once
// A field of the class added to a closed dataset (which owns it).

#include "db/DataSet.h"

template <class F> F *AddTestField(TDataSet &ds, const QString &name, int size = 0)
{
    auto *f = new F(&ds);
    f->SetFieldName(name);
    if (size)
        f->SetSize(size);
    f->SetDataSet(&ds);
    return f;
}
