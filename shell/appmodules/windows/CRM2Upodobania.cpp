/*
 * Keeps two boolean preferences in fields and mirrors them in a stored profile. Construction
 * builds the profile object, loads it and copies both values into the fields, from which the
 * getters answer. A setter given a different value updates the field, then the profile, then the
 * store.
 */
#include "appmodules/windows/CRM2Upodobania.h"

#include "stored/JProfile.h"
#include "stored/Upodobania.h"

namespace {
const QString UseTimerLP = QStringLiteral("UseTimerLP");
const QString AktywacjaNaRuchMyszaLP = QStringLiteral("AktywacjaNaRuchMyszaLP");

std::unique_ptr<TDBPlacesCRM2Upodobania> &place()
{
    static std::unique_ptr<TDBPlacesCRM2Upodobania> p;
    return p;
}
}   // namespace

TDBPlacesCRM2Upodobania::TDBPlacesCRM2Upodobania(IProfile *Store) : m_store(Store ? Store : Profiles())
{
    m_preferences = CreatePreferences();
    InitPreferences();
}

TDBPlacesCRM2Upodobania::~TDBPlacesCRM2Upodobania() = default;

std::shared_ptr<IUpodobania> TDBPlacesCRM2Upodobania::CreatePreferences()
{
    auto preferences = std::make_shared<TUpodobania>();
    preferences->SetStored_Name(UpodobaniaDefaultName);
    preferences->SetStored_Type(CRM2UpodobaniaType);
    preferences->SetStored_IdStored(CRM2UpodobaniaStoredName);
    return preferences;
}

void TDBPlacesCRM2Upodobania::InitPreferences()
{
    // Loading has to come before the reads below; a key still absent after it reads as true.
    if (m_store)
        m_store->LoadLastUsed(m_preferences.get());
    IRWSupport *values = m_preferences->GetSupport();
    m_useTimer = values->ReadBoolDef(UseTimerLP, true);
    m_activateOnMouse = values->ReadBoolDef(AktywacjaNaRuchMyszaLP, true);
}

void TDBPlacesCRM2Upodobania::store(const QString &Name, bool Value)
{
    // Without a store the new value lives only as long as this object.
    m_preferences->GetSupport()->WriteBool(Name, Value);
    if (m_store)
        m_store->SaveProfile(m_preferences.get());
}

void TDBPlacesCRM2Upodobania::SetUseTimerLP(bool Value)
{
    if (Value == m_useTimer)
        return;
    m_useTimer = Value;
    store(UseTimerLP, Value);
}

void TDBPlacesCRM2Upodobania::SetAktywacjaNaRuchMyszaLP(bool Value)
{
    if (Value == m_activateOnMouse)
        return;
    m_activateOnMouse = Value;
    store(AktywacjaNaRuchMyszaLP, Value);
}

IDBPlacesCRM2Upodobania *DBPlacesCRM2Upodobania() { return place().get(); }

// The new place is complete before it replaces the old one, so a constructor that raises leaves
// the earlier place, or nullptr, in force.
void CreateCRM2Upodobania() { place() = std::make_unique<TDBPlacesCRM2Upodobania>(); }

void ReleaseCRM2Upodobania() { place().reset(); }
