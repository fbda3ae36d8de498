/*
 * Gives a plain settings holder the same store exchange and the same fallback version as the
 * stored component.
 */
#include "stored/ProfileStored.h"
#include "stored/PersistStoredComponent.h"

void TProfileStored::ExchangeWithStore(IProfile *store) { ExchangeStoredWithStore(this, store); }

void TProfileStored::PutToStore(IProfile *store) { PutStoredToStore(this, store); }

QString TProfileStored::GetStored_Version() { return Stored_Version.isEmpty() ? StoredVersion : Stored_Version; }
