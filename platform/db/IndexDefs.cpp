/*
 * Maintains a collection of index definitions with lookup by name, ignoring case, and passes
 * collection updates on to an optional OnChange callback.
 */
#include "db/IndexDefs.h"

#include "core/Exceptions.h"

void TIndexDef::Assign(const TPersistent *source)
{
    if (auto d = qobject_cast<const TIndexDef *>(source)) {
        m_name = d->m_name;
        m_fields = d->m_fields;
        m_descFields = d->m_descFields;
        m_caseInsFields = d->m_caseInsFields;
        m_options = d->m_options;
        m_groupingLevel = d->m_groupingLevel;
        Changed(false);
        return;
    }
    // A source of another class, or null, is left to the base class.
    TCollectionItem::Assign(source);
}

TIndexDef *TIndexDefs::Add(const QString &name, const QString &fields, TIndexOptions options)
{
    // Checked before anything is created, so a duplicate leaves the collection unchanged. "ByName"
    // and "BYNAME" count as the same name.
    if (IndexOf(name) >= 0)
        throw EDatabaseError(QStringLiteral("Indeks o nazwie %1 już istnieje").arg(name));
    // The new item and its three setters, each of which calls Changed, fall within one update
    // bracket.
    BeginUpdate();
    TIndexDef *d = AddIndexDef();
    d->SetName(name);
    d->SetFields(fields);
    d->SetOptions(options);
    EndUpdate();
    return d;
}

int TIndexDefs::IndexOf(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TIndexDef *TIndexDefs::FindIndexDef(const QString &name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : Items(i);
}

TIndexDef *TIndexDefs::Find(const QString &name) const
{
    TIndexDef *d = FindIndexDef(name);
    if (!d)
        throw EDatabaseError(QStringLiteral("Nie znaleziono indeksu %1").arg(name));
    return d;
}

void TIndexDefs::Update(TCollectionItem *item)
{
    // The base class handles the update first, so OnChange runs after it.
    TCollection::Update(item);
    if (OnChange)
        OnChange();
}
