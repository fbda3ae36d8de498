/*
 * Access to dataset fields by name, resting on fieldOf, which gives nullptr for a null dataset as
 * well as for an unknown name. The readers turn that into 0 or an empty string, and the writers do
 * nothing.
 */
#pragma once
// The field helpers the order engine's files share: a field that is absent
// is read as empty and is not written.

#include "db/DataSet.h"
#include "db/Field.h"

namespace order_fields {

inline TField *fieldOf(TDataSet *ds, const QString &name) { return ds ? ds->FindField(name) : nullptr; }

inline void setIf(TDataSet *ds, const QString &name, const Variant &v)
{
    if (TField *f = fieldOf(ds, name))
        f->SetValue(v);
}

inline void copyIf(TDataSet *from, const QString &source, TDataSet *to, const QString &target)
{
    TField *s = fieldOf(from, source);
    TField *t = fieldOf(to, target);
    if (s && t)
        t->SetValue(s->Value());
}

inline int intOf(TDataSet *ds, const QString &name)
{
    TField *f = fieldOf(ds, name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

inline double floatOf(TDataSet *ds, const QString &name)
{
    TField *f = fieldOf(ds, name);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

inline QString textOf(TDataSet *ds, const QString &name)
{
    TField *f = fieldOf(ds, name);
    return f ? f->AsString() : QString();
}

// An insert in progress is left as it is. Unlike the other helpers this one needs a non-null
// dataset.
inline void intoEdit(TDataSet *ds)
{
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

// A dataset that is not being edited is left alone, so calling this twice is harmless.
inline void post(TDataSet *ds)
{
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
}

}   // namespace order_fields
