/*
 * Stores constraint texts and calls Changed only when a text differs; the collection's Update
 * passes notifications on to OnChange.
 */
#include "db/CheckConstraints.h"

void TCheckConstraint::SetCustomConstraint(const QString &v)
{
    if (v == m_customConstraint)
        return;
    m_customConstraint = v;
    Changed(false);
}

void TCheckConstraint::SetErrorMessage(const QString &v)
{
    if (v == m_errorMessage)
        return;
    m_errorMessage = v;
    Changed(false);
}

void TCheckConstraint::SetImportedConstraint(const QString &v)
{
    if (v == m_importedConstraint)
        return;
    m_importedConstraint = v;
    Changed(false);
}

void TCheckConstraint::Assign(const TPersistent *source)
{
    // Copies the members directly, so the whole assignment calls Changed once instead of once per
    // setter.
    if (auto c = qobject_cast<const TCheckConstraint *>(source)) {
        m_customConstraint = c->m_customConstraint;
        m_errorMessage = c->m_errorMessage;
        m_fromDictionary = c->m_fromDictionary;
        m_importedConstraint = c->m_importedConstraint;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(source);
}

QString TCheckConstraint::GetDisplayName() const
{
    // The custom text wins over the imported one; with both empty the inherited name is used.
    const QString &text = m_customConstraint.isEmpty() ? m_importedConstraint : m_customConstraint;
    return text.isEmpty() ? TCollectionItem::GetDisplayName() : text;
}

void TCheckConstraints::Update(TCollectionItem *item)
{
    TCollection::Update(item);
    // Calling an unset std::function would throw.
    if (OnChange)
        OnChange();
}
