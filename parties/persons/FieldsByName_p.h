#pragma once
// A field of a dataset read or written by name, where a missing field (or
// dataset) is no error: the value is empty, the write is skipped; a
// read-only field's write is skipped too.

#include "core/Variant.h"
#include "db/DataSet.h"
#include "db/Field.h"

namespace persons_fields {

inline QString fieldText(const TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}

inline void setField(TDataSet *ds, const char *name, const Variant &value)
{
    if (TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr)
        if (!f->ReadOnly())
            f->SetAsVariant(value);
}

}   // namespace persons_fields
