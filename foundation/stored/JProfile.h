#pragma once
// The profiles store: every settings text of the logged user's stored
// objects, read from table profile once at logon into a client dataset (the
// cache), searched and changed in memory, and written back through its
// provider, row by row by key, when applied.

#include "services/ServiceRegistry.h"
#include "stored/PersistStoredComponent.h"
#include "stored/ProfileInterfaces.h"
#include "objects/VqInterfacedComponent.h"
#include "core/Variant.h"

#include <QString>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;
class TJClientDataSet;
class TJSQLDataSet;
class TVqDataSetProvider;

class TDProfile : public TVqInterfacedComponent, public IProfile {
    Q_OBJECT
public:
    explicit TDProfile(TComponent *owner = nullptr);
    ~TDProfile() override;

    // IProfile
    bool HasProfileData() override { return HasData; }
    void OpenLastUsed(int kind, const QString &idStored, const QString &version) override;
    bool OpenById(const QString &key) override;
    void OpenFirst(int kind, const QString &idStored) override;
    void Save() override;
    void SaveAs(const QString &name) override;
    void LoadInto(IProfileStored *component) override;
    void PutFrom(IProfileStored *component) override;
    void ReadText(QString &text) override;
    QString GetIdn() override { return Idn; }
    void SetText(const QString &text) override;
    QString GetUserIdn() override { return UserIdn; }
    void SetUserIdn(const QString &value) override;
    QString GetOwnerGUID() override { return OwnerGUID; }
    void SetOwnerGUID(const QString &value) override;
    QString GetName() override { return Name; }
    bool IsEmpty() override;
    QObject *GetObject() override { return this; }
    // Never raises: a failure gives -1 (or the number of refused rows), keeps
    // the changes for the next apply and leaves its message in
    // LastApplyError.
    int ApplyUpdates() override;
    void LoadLastUsed(IProfileStored *component) override;
    void LoadByKey(IProfileStored *component) override;
    void SaveProfile(IProfileStored *component) override;
    void SaveProfileAs(IProfileStored *component, const QString &name) override;
    void RenameProfile(IProfileStored *component, const QString &name) override;
    // The prompts apply at once and warn the user when that fails.
    void SaveAsWithPrompt(IProfileStored *component) override;
    void ChooseProfile(IProfileStored *component) override;
    void RenameWithPrompt(IProfileStored *component) override;
    int ShowProfileDialog(IProfileStored *component) override;
    void GetProfileList(int kind, const QString &idStored, const QString &version, QString &text) override;
    void SaveAsTemplate(IProfileStored *component, const QString &name) override;
    bool ManageTemplates(IProfileStored *component) override;
    void SaveAsTemplatePrompt(IProfileStored *component) override;
    bool BrowseTemplates(IProfileStored *component) override;

    // The text between the first ">/" and the last "/<" after it (the whole
    // value without ">/", to its end without a closing "/<"), so a settings
    // text that itself holds "/<" comes back whole.
    static QString UnframeText(const QString &value);

    // Why the last apply failed (empty after one that succeeded).
    const QString &LastApplyError() const { return m_lastApplyError; }

    // The cache (the profile dialogs show, filter and change it), its
    // provider (key-only updates) and the SQL dataset the provider reads;
    // owned by the store. Its current record is the current profile.
    TJClientDataSet *cdsProfile;
    TVqDataSetProvider *prvProfile;
    TJSQLDataSet *qrProfile;

    bool HasData = false;
    int Kind = 0;
    QString IdStored;
    QString Version;
    QString Name;
    QString Idn;
    QString UserIdn;
    QString OwnerGUID;
    QString ValueBuffer;

private:
    void defineCacheFields();
    void loadCache();
    void repairOwners();
    void takeIdentity(IProfileStored *component);
    // The current row's identity (key, owner, name, kind, version), without its text.
    void takeRow(TDataSet *ds);
    void takeCurrent();
    bool locate(const QString &idStored, int kind, const QString &field, const Variant &value);
    void newRecord();
    bool applyWithPrompt();
    QString esc(const QString &value) const;
    QString userConditions(const QString &sql, int kind, const QString &idStored, const QString &version,
                           const QString &name = QString()) const;

    QString m_lastApplyError;
    bool m_takingForeignRow = false;         // a row comes into the cache as the table holds it
    TClientDataSet *m_lastQuery = nullptr;   // the dataset of the last direct read
};

// The profile dialog and the template manager, installed by the window layer
// (Services::Install<IProfileDialogs>); without them the store answers as if
// they had been cancelled.
class IProfileDialogs {
public:
    virtual ~IProfileDialogs() = default;
    // The modal result of the profile dialog.
    virtual int ShowProfileDialog(IProfile *Store, IProfileStored *Component) = 0;
    // The template manager over the cache, choosing (or browsing) templates
    // of the user, kind and IdStored; true and the chosen row's key when a
    // template was chosen.
    virtual bool TemplateManager(TDProfile *Store, bool Choosing, const QString &UserIdn, int Kind,
                                 const QString &IdStored, QString &ChosenIdn) = 0;
};

// The store of the run, made by the shell through the factory at logon.
using TProfileFactory = std::function<std::shared_ptr<IProfile>()>;
// Set to the maker of a TDProfile without owner.
TProfileFactory &ProfileFactory();
IProfile *Profiles();
