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

class QObject;

// The profiles store: the settings texts of every stored object of the
// logged user, one current profile at a time. One store per run (Profiles()).
class IProfile {
public:
    virtual ~IProfile() = default;
    virtual bool HasProfileData() = 0;
    // The last used profile of the kind and IdStored becomes current; the
    // default profile is made when there is none.
    virtual void OpenLastUsed(int kind, const QString &idStored, const QString &version) = 0;
    virtual bool OpenById(const QString &key) = 0;
    virtual void OpenFirst(int kind, const QString &idStored) = 0;
    // The current profile row is saved with the text given by SetText.
    virtual void Save() = 0;
    virtual void SaveAs(const QString &name) = 0;
    virtual void LoadInto(IProfileStored *component) = 0;
    virtual void PutFrom(IProfileStored *component) = 0;
    // The settings text of the current profile (without its frame).
    virtual void ReadText(QString &text) = 0;
    virtual QString GetIdn() = 0;
    virtual void SetText(const QString &text) = 0;
    virtual QString GetUserIdn() = 0;
    virtual void SetUserIdn(const QString &value) = 0;
    virtual QString GetOwnerGUID() = 0;
    virtual void SetOwnerGUID(const QString &value) = 0;
    virtual QString GetName() = 0;
    // No current profile, or one without a settings text.
    virtual bool IsEmpty() = 0;
    virtual QObject *GetObject() = 0;
    // Failed rows, -1 when applying raised, 0 with nothing to apply.
    virtual int ApplyUpdates() = 0;
    virtual void LoadLastUsed(IProfileStored *component) = 0;
    virtual void LoadByKey(IProfileStored *component) = 0;
    virtual void SaveProfile(IProfileStored *component) = 0;
    virtual void SaveProfileAs(IProfileStored *component, const QString &name) = 0;
    virtual void RenameProfile(IProfileStored *component, const QString &name) = 0;
    virtual void SaveAsWithPrompt(IProfileStored *component) = 0;
    virtual void ChooseProfile(IProfileStored *component) = 0;
    virtual void RenameWithPrompt(IProfileStored *component) = 0;
    virtual int ShowProfileDialog(IProfileStored *component) = 0;
    virtual void GetProfileList(int kind, const QString &idStored, const QString &version, QString &text) = 0;
    virtual void SaveAsTemplate(IProfileStored *component, const QString &name) = 0;
    virtual bool ManageTemplates(IProfileStored *component) = 0;
    virtual void SaveAsTemplatePrompt(IProfileStored *component) = 0;
    virtual bool BrowseTemplates(IProfileStored *component) = 0;
};
