#pragma once
// The two sides of user profiles: an object whose settings live in profiles
// (IProfileStored) and the profiles store (IProfile).

#include <QString>

class IProfile;

class IProfileStored {
public:
    virtual ~IProfileStored() = default;
    // Takes the store's text of its current profile, or fills an empty
    // profile with the object's current settings.
    virtual void ExchangeWithStore(IProfile *store) = 0;
    // Hands the current settings to the store (its SetText).
    virtual void PutToStore(IProfile *store) = 0;
    virtual void SetStoredProps(const QString &text) = 0;
    virtual QString GetStoredProps() = 0;
    virtual QString GetStored_Name() = 0;
    virtual void SetStored_Name(const QString &value) = 0;
    virtual QString GetStored_IdStored() = 0;
    virtual void SetStored_IdStored(const QString &value) = 0;
    virtual QString GetProfileKey() = 0;
    virtual void SetProfileKey(const QString &value) = 0;
    virtual int GetStored_Type() = 0;
    virtual void SetStored_Type(int value) = 0;
    // Whether the object works with a last used profile.
    virtual bool GetSupportLastUsed() = 0;
    virtual QString GetStored_Version() = 0;
    virtual void SetStored_Version(const QString &value) = 0;
    // Back to the initial settings.
    virtual void RestoreInitialProps() = 0;
};

// The profiles store as the stored objects use it. The store's other
// operations (opening, saving under a name, the dialogs) are declared with
// the store itself.
class IProfile {
public:
    virtual ~IProfile() = default;
    // The current profile row is saved with the text given by SetText.
    virtual void Save() = 0;
    // The settings text of the current profile (without its frame).
    virtual void ReadText(QString &text) = 0;
    virtual void SetText(const QString &text) = 0;
    // No current profile, or one without a settings text.
    virtual bool IsEmpty() = 0;
};
