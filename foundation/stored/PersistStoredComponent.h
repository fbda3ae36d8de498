#pragma once
// The identity of settings kept in user profiles: which profile (name and
// key), which settings of their kind (IdStored), the kind and the version.

#include "stored/ProfileInterfaces.h"
#include "objects/VqInterfacedComponent.h"

// The name of every component's default profile.
inline const QString DefaultProfileName = QStringLiteral("<domyślny>");
// The settings version of every stored component.
inline const QString StoredVersion = QStringLiteral("6.0");

// The exchange of an object with the profiles store: the store's text of
// its current profile is given to the object, or an empty profile takes the
// object's current settings and is saved. Nothing without a store.
void ExchangeStoredWithStore(IProfileStored *stored, IProfile *store);
// The object's current settings handed to the store (its SetText).
void PutStoredToStore(IProfileStored *stored, IProfile *store);

class TPersistStoredComponent : public TVqInterfacedComponent, public IProfileStored {
    Q_OBJECT
    Q_PROPERTY(QString Stored_Name READ Stored_Name WRITE SetStored_Name_)
    Q_PROPERTY(QString Stored_IdStored READ Stored_IdStored WRITE SetStored_IdStored_)
    Q_PROPERTY(int Stored_Type READ Stored_Type WRITE SetStored_Type_)
    Q_PROPERTY(QString Stored_Version READ Stored_Version WRITE SetStored_Version_)
    Q_PROPERTY(QString CoreID READ CoreID WRITE SetCoreID STORED false)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle STORED false)
    Q_CLASSINFO("Type.Stored_Name", "WideString")
    Q_CLASSINFO("Type.Stored_IdStored", "WideString")
    Q_CLASSINFO("Type.Stored_Version", "WideString")
    Q_CLASSINFO("Type.CoreID", "WideString")
    Q_CLASSINFO("Type.Title", "WideString")
public:
    explicit TPersistStoredComponent(TComponent *owner = nullptr);

    QString Stored_Name() const { return m_storedName; }
    QString Stored_IdStored() const { return m_storedIdStored; }
    int Stored_Type() const { return m_storedType; }
    // "6.0" while empty.
    QString Stored_Version() const;
    QString ProfileKey() const { return m_profileKey; }
    QString CoreID() const { return m_coreId; }
    void SetCoreID(const QString &v) { m_coreId = v; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &v) { m_title = v; }

    bool StoreAsText = false;
    bool StoreCustomText = false;

    // The settings text and its reading (empty and nothing here).
    virtual QString GetPropsText();
    virtual void SetPropsText(const QString &text);
    virtual void DoBeforeSave() {}
    virtual void DoAfterLoad() {}
    virtual void DoAfterRestoreInitialProps() {}
    // A new profile starts from cleared settings.
    virtual void NewProfile();
    virtual void ClearProps() {}

    // IProfileStored
    void ExchangeWithStore(IProfile *store) override;
    void PutToStore(IProfile *store) override;
    void SetStoredProps(const QString &text) override;
    QString GetStoredProps() override;
    QString GetStored_Name() override { return m_storedName; }
    void SetStored_Name(const QString &value) override { m_storedName = value; }
    QString GetStored_IdStored() override { return m_storedIdStored; }
    void SetStored_IdStored(const QString &value) override { m_storedIdStored = value; }
    QString GetProfileKey() override { return m_profileKey; }
    void SetProfileKey(const QString &value) override { m_profileKey = value; }
    int GetStored_Type() override { return m_storedType; }
    void SetStored_Type(int value) override { m_storedType = value; }
    bool GetSupportLastUsed() override { return true; }
    QString GetStored_Version() override { return Stored_Version(); }
    void SetStored_Version(const QString &value) override { m_storedVersion = value; }
    void RestoreInitialProps() override {}

private:
    // The property setters (the interface's setters are virtual; these are
    // what object texts call).
    void SetStored_Name_(const QString &v) { SetStored_Name(v); }
    void SetStored_IdStored_(const QString &v) { SetStored_IdStored(v); }
    void SetStored_Type_(int v) { SetStored_Type(v); }
    void SetStored_Version_(const QString &v) { SetStored_Version(v); }

    QString m_storedName = DefaultProfileName;
    QString m_profileKey = QStringLiteral("{0}");
    QString m_storedIdStored;
    int m_storedType = 3000;
    QString m_storedVersion = StoredVersion;
    QString m_coreId;
    QString m_title;
};
