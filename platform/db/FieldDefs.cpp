/*
 * Keeps an ordered list of column definitions and builds dataset fields from them. The list owns
 * its definitions, and each one points back to the list so that a rename can reset the shared name
 * index. Lookups by name go through that index, so code that renames, removes or clears
 * definitions has to make it forget.
 */
#include "db/FieldDefs.h"
#include "db/DataSet.h"
#include "core/Exceptions.h"
#include "db/Field.h"

TFieldDef::TFieldDef(TFieldDefs *owner, const QString &name, TFieldType type, int size, bool required, int fieldNo)
    : m_owner(owner),
      m_name(name),
      m_dataType(type),
      m_size(size),
      m_fieldNo(fieldNo)
{
    SetRequired(required);
}

void TFieldDef::SetRequired(bool on)
{
    // Only the faRequired bit changes: with attributes 6 (read-only and required), switching it
    // off leaves 2.
    if (on)
        m_attributes |= faRequired;
    else
        m_attributes &= TFieldAttributes(~faRequired);
}

int TFieldDef::Index() const
{
    for (int i = 0; i < m_owner->Count(); ++i)
        if (&m_owner->Items(i) == this)
            return i;
    return -1;
}

TField *TFieldDef::CreateField(TDataSet *dataSet) const
{
    // Without a dataset the default class for the type is used, and the field returned at the end
    // belongs to no dataset.
    TFieldClass make = dataSet ? dataSet->GetFieldClass(m_dataType) : DefaultFieldClass(m_dataType);
    if (!make)
        throw EDatabaseError(
            QStringLiteral("Pole '%1' ma nieobsługiwany typ %2").arg(m_name, FieldTypeName(m_dataType)));
    TField *f = make(nullptr);
    f->SetFieldName(m_name);
    if (IsStringFieldType(m_dataType) || m_dataType == ftBytes || m_dataType == ftVarBytes ||
        IsBlobFieldType(m_dataType))
        f->SetSize(m_size);
    else if (m_dataType == ftBCD || m_dataType == ftFMTBcd) {
        f->SetSize(m_size);
        // The cast is unchecked, so a dataset's GetFieldClass must give a TBCDField or a
        // descendant for both BCD types. A precision of 0 or less becomes 18.
        static_cast<TBCDField *>(f)->SetPrecision(m_precision > 0 ? m_precision : 18);
    } else if (auto *floatField = qobject_cast<TFloatField *>(f); floatField && m_precision > 0) {
        floatField->SetPrecision(m_precision);
    }
    f->SetRequired(Required());
    f->SetReadOnly(m_attributes & faReadonly);
    if (m_attributes & faHiddenCol)
        f->SetVisible(false);
    if (m_internalCalc)
        f->SetFieldKind(fkInternalCalc);
    if (dataSet)
        f->SetDataSet(dataSet);
    return f;
}

void TFieldDef::SetName(const QString &name)
{
    m_name = name;
    if (m_owner)
        m_owner->m_names.Forget();
}

TFieldDef &TFieldDefs::Add(const QString &name, TFieldType type, int size, bool required)
{
    // Count() is read before the push, so the first definition gets field number 1, while the
    // index call below passes position 0.
    m_items.push_back(std::make_unique<TFieldDef>(this, name, type, size, required, Count() + 1));
    m_names.Appended(name, Count() - 1);
    return *m_items.back();
}

TFieldDef &TFieldDefs::AddFieldDef() { return Add(QString(), ftUnknown); }

void TFieldDefs::Assign(const TFieldDefs &other)
{
    Clear();
    for (const auto &d : other.m_items) {
        // The required flag is not passed here because SetAttributes copies the whole mask,
        // faRequired included. Field numbers are assigned afresh from 1.
        TFieldDef &n = Add(d->Name(), d->DataType(), d->Size());
        n.SetPrecision(d->Precision());
        n.SetAttributes(d->Attributes());
        n.SetInternalCalcField(d->InternalCalcField());
    }
}

void TFieldDefs::Clear()
{
    m_items.clear();
    m_names.Forget();
    m_updated = false;
}

void TFieldDefs::Delete(int index)
{
    // Called only for its range check, which throws before erase could get a bad iterator.
    Items(index);
    m_items.erase(m_items.begin() + index);
    m_names.Forget();
    // Later definitions move down one: deleting index 1 of four turns field numbers 3 and 4 into 2
    // and 3.
    for (int i = index; i < Count(); ++i)
        m_items[size_t(i)]->m_fieldNo = i + 1;
}

TFieldDef &TFieldDefs::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Indeks listy poza zakresem (%1)").arg(index));
    return *m_items[size_t(index)];
}

int TFieldDefs::IndexOf(const QString &name) const
{
    return m_names.Find(name, Count(), [this](int i) -> const QString & { return m_items[size_t(i)]->Name(); });
}

TFieldDef *TFieldDefs::FindDef(const QString &name) const
{
    int i = IndexOf(name);
    return i < 0 ? nullptr : m_items[size_t(i)].get();
}

TFieldDef &TFieldDefs::Find(const QString &name) const
{
    TFieldDef *d = FindDef(name);
    if (!d)
        throw EDatabaseError(QStringLiteral("Pole '%1' nie zostało znalezione").arg(name));
    return *d;
}

void TFieldDefs::GetItemNames(QStringList &list) const
{
    list.clear();
    for (const auto &d : m_items)
        list << d->Name();
}
