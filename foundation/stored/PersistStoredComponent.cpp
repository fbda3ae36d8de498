/*
 * Links a component's settings to a profiles store through IProfileStored. Both directions end in
 * the virtual GetPropsText and SetPropsText, which here give an empty text and ignore their input,
 * so a class with settings overrides them. The two free functions need only the interface, so an
 * object that is no component can use them too.
 */
#include "stored/PersistStoredComponent.h"

TPersistStoredComponent::TPersistStoredComponent(TComponent *owner) : TVqInterfacedComponent(owner) {}

QString TPersistStoredComponent::Stored_Version() const
{
    return m_storedVersion.isEmpty() ? StoredVersion : m_storedVersion;
}

QString TPersistStoredComponent::GetPropsText() { return QString(); }

void TPersistStoredComponent::SetPropsText(const QString &) {}

void TPersistStoredComponent::NewProfile() { ClearProps(); }

void ExchangeStoredWithStore(IProfileStored *stored, IProfile *store)
{
    if (!store)
        return;
    if (store->IsEmpty()) {
        // A profile that does not exist yet starts with the current settings.
        store->SetText(stored->GetStoredProps());
        // Save stores the text given by SetText, so it has to come second.
        store->Save();
        return;
    }
    QString text;
    store->ReadText(text);
    stored->SetStoredProps(text);
}

void PutStoredToStore(IProfileStored *stored, IProfile *store)
{
    // Unlike the exchange, this does not call Save; that is left to the caller.
    if (store)
        store->SetText(stored->GetStoredProps());
}

void TPersistStoredComponent::ExchangeWithStore(IProfile *store) { ExchangeStoredWithStore(this, store); }

void TPersistStoredComponent::PutToStore(IProfile *store) { PutStoredToStore(this, store); }

void TPersistStoredComponent::SetStoredProps(const QString &text) { SetPropsText(text); }

QString TPersistStoredComponent::GetStoredProps() { return GetPropsText(); }
