#pragma once
// Persistent fields of the dictionaries' data modules, made in code.

#include "db/DataSet.h"
#include "datasets/DataSetRoutines.h"
#include "db/Field.h"

namespace dictionaries_detail {
// A data field (or a field of `kind`) of `type` named `name`, with the size
// when it is above 0 and the display label when one is given.
inline TField *addField(TDataSet *ds, TFieldType type, const QString &name, int size = 0, TFieldKind kind = fkData,
                        const QString &label = QString())
{
    TField *f = CreateDataSetField(DefaultFieldClass(type), ds, name, DefaultProviderFlags, kind, label);
    if (size > 0)
        f->SetSize(size);
    return f;
}
}   // namespace dictionaries_detail
