/*
 * Keeps the current value and the text of the key record in step, whichever side changes first. An
 * edit of the record arrives in keyChanged and goes on to SetValue, which sets the filter text and
 * then activates the filter. A value set in code takes the same path and is written back to the
 * record. The m_settingKey flag marks writes made here, so that they are not taken for edits.
 */
#include "filters/FilterLookUpManager.h"

#include "db/ClientDataSet.h"
#include "filters/FilterLiterals.h"

#include <QScopedValueRollback>

TFilterLookUpManager::TFilterLookUpManager(TComponent *owner)
    : TLocalFilterPersist(owner), m_allValue(QStringLiteral("ALL"))
{
    CreateKeyDataSet();
}

TFilterLookUpManager::~TFilterLookUpManager() = default;

void TFilterLookUpManager::CreateKeyDataSet()
{
    m_keyDataSet = std::make_unique<TClientDataSet>();
    m_keyDataSet->FieldDefs().Add(QStringLiteral("Key"), ftString, 250);
    m_keyDataSet->CreateDataSet();
    TField *key = m_keyDataSet->FieldByName(QStringLiteral("Key"));
    key->SetDisplayLabel(QStringLiteral("ID"));
    key->OnChange = [this](TField *) { keyChanged(); };
    {
        // The change handler is already attached and m_value is not yet set, so this first record
        // must not reach SetValue.
        const QScopedValueRollback guard(m_settingKey, true);
        m_keyDataSet->AppendRecord({m_allValue});
    }
    m_value = m_allValue;
}

void TFilterLookUpManager::SetValue(const Variant &value)
{
    if (value == m_value)
        return;
    m_value = value;
    ApplyValueFilter();
    Activate();
}

void TFilterLookUpManager::ApplyValueFilter()
{
    ++m_applyCount;
    // The value as a literal of the filter language, quotes doubled.
    SetFilterText(FilterEqualsCondition(FieldName, m_value.ToString()));
    SetAutoApply(!(m_value == m_allValue));
    SetKeyValue(m_value);
}

void TFilterLookUpManager::SetKeyValue(const Variant &value)
{
    TField *key = m_keyDataSet->FieldByName(QStringLiteral("Key"));
    // After an edit the record already holds this text, so it is not written again from inside its
    // own change event.
    if (key->AsString().compare(value.ToString(), Qt::CaseInsensitive) == 0)
        return;
    m_value = value;
    const QScopedValueRollback guard(m_settingKey, true);
    m_keyDataSet->Edit();
    key->SetAsString(value.ToString());
    m_keyDataSet->Post();
}

void TFilterLookUpManager::ResetFilter()
{
    SetKeyValue(m_allValue);
    SetAutoApply(false);
}

void TFilterLookUpManager::keyChanged()
{
    if (m_settingKey)
        return;
    const QString text = m_keyDataSet->FieldByName(QStringLiteral("Key"))->AsString();
    // A cleared key counts as "ALL".
    SetValue(text.isEmpty() ? m_allValue : Variant(text));
}
