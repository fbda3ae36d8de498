#pragma once
// The profiles store: every settings text of the logged user's stored
// objects, read from table profile once at logon into a cache, searched and
// changed in memory, and written back row by row by key when applied.

#include "stored/PersistStoredComponent.h"
#include "stored/ProfileInterfaces.h"
#include "base/VqInterfacedComponent.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;

// One row of table profile as the cache holds it.
struct TProfileRow {
    enum TStatus { usUnmodified, usModified, usInserted, usDeleted };
    QString idn;
    int id = 0;
    QString useridn;
    QString OwnerGUID;
    int typ = 0;
    QString name;
    QString valuex;
    QString uwagi;
    QString utworzona;   // 'yyyy-MM-dd hh:mm:ss' of a row made here
    QString IdStored;
    int lastused = 0;
    QString wersja;
    TStatus status = usUnmodified;
};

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
    int ApplyUpdates() override;
    void LoadLastUsed(IProfileStored *component) override;
    void LoadByKey(IProfileStored *component) override;
    void SaveProfile(IProfileStored *component) override;
    void SaveProfileAs(IProfileStored *component, const QString &name) override;
    void RenameProfile(IProfileStored *component, const QString &name) override;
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

    // The cache (for the profile dialogs): whether it is loaded, its rows
    // (deleted ones included, marked), the current row, and deleting a row
    // until the next apply.
    bool CacheOpen() const { return m_cacheOpen; }
    const std::vector<TProfileRow> &Rows() const { return m_rows; }
    const TProfileRow *CurrentRow() const;
    bool DeleteProfile(const QString &idn);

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
    void checkCache() const;
    void loadCache();
    void repairOwners();
    void takeIdentity(IProfileStored *component);
    // The row's identity (key, owner, name, kind, version), without its text.
    void takeRow(const TProfileRow &row);
    void takeCurrent();
    int findRow(const std::function<bool(const TProfileRow &)> &match) const;
    int findByIdn(const QString &idn) const;
    int appendRow();
    void post(TProfileRow &row);
    QString esc(const QString &value) const;
    QString userConditions(const QString &sql, int kind, const QString &idStored, const QString &version,
                           const QString &name = QString()) const;
    static TProfileRow rowFrom(TClientDataSet *ds);
    static TProfileRow rowFrom(const class TSQLResult &res, int row);
    bool applyRow(const TProfileRow &row);

    std::vector<TProfileRow> m_rows;
    int m_current = -1;
    bool m_cacheOpen = false;
    TClientDataSet *m_lastQuery = nullptr;   // the dataset of the last direct read
};

// The profile dialog and the template manager are installed by the profile
// dialogs; without them the store answers as if they had been cancelled.
struct TProfileDialogs {
    // The modal result of the profile dialog.
    std::function<int(IProfile *, IProfileStored *)> ShowProfileDialog;
    // The template manager over the cache, choosing (or browsing) templates
    // of the user, kind and IdStored; true and the chosen row's key when a
    // template was chosen.
    std::function<bool(TDProfile *, bool choosing, const QString &userIdn, int kind, const QString &idStored,
                       QString &chosenIdn)>
        TemplateManager;
};
TProfileDialogs &ProfileDialogs();

// The store of the run, made by the shell through the factory at logon.
using TProfileFactory = std::function<std::shared_ptr<IProfile>()>;
// Set to the maker of a TDProfile without owner.
TProfileFactory &ProfileFactory();
IProfile *Profiles();
void SetProfiles(std::shared_ptr<IProfile> profiles);
