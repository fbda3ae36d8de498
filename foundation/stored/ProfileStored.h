#pragma once
// TProfileStored: settings kept as one profile of the profiles store without
// being a component: a plain settings text with the identity the store
// needs (kind, IdStored, name, profile key, version).

#include "stored/ProfileInterfaces.h"

#include <QString>

class TProfileStored : public virtual IProfileStored {
public:
    TProfileStored() = default;
    ~TProfileStored() override = default;

    // IProfileStored
    void ExchangeWithStore(IProfile *store) override;
    void PutToStore(IProfile *store) override;
    // The settings text, as given.
    void SetStoredProps(const QString &text) override { m_storedProps = text; }
    QString GetStoredProps() override { return m_storedProps; }
    QString GetStored_Name() override { return Stored_Name; }
    void SetStored_Name(const QString &value) override { Stored_Name = value; }
    QString GetStored_IdStored() override { return Stored_IdStored; }
    void SetStored_IdStored(const QString &value) override { Stored_IdStored = value; }
    QString GetProfileKey() override { return ProfileKey; }
    void SetProfileKey(const QString &value) override { ProfileKey = value; }
    int GetStored_Type() override { return Stored_Type; }
    void SetStored_Type(int value) override { Stored_Type = value; }
    bool GetSupportLastUsed() override { return true; }
    // "6.0" while empty.
    QString GetStored_Version() override;
    void SetStored_Version(const QString &value) override { Stored_Version = value; }
    void RestoreInitialProps() override {}

    // Empty or zero at creation; the owner sets them.
    int Stored_Type = 0;
    QString Stored_Version;
    QString ProfileKey;
    QString Stored_IdStored;
    QString Stored_Name;

protected:
    QString m_storedProps;
};
