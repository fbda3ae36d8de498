#pragma once
// The data records of a logon session, the base locate object through which
// windows search a dataset by a field value, and two shared types.

#include <QString>
#include <functional>
#include <memory>

class TDataSet;

// The texts both session records share, in this order.
class TSessionUserCommon {
public:
    virtual ~TSessionUserCommon() = default;
    QString SystemOwner;
    QString LogonVersion;
    QString SessionKey;
    QString ConnectionId;
    QString Login;
    QString UserGUID;
};

// One logon attempt as the logon fills it.
class TSessionRegistrationPersist : public TSessionUserCommon {
public:
    TSessionRegistrationPersist() { LogonVersion = QStringLiteral("0"); }
    QString AdditionalMessage;
    QString InputSaltDigest = QStringLiteral("X");
    QString ComputerName;
    QString ApplicationName;
    QString ProgramVersion;
    QString IPAddress;
    QString MACAddress;
    QString Password;   // as typed; never logged
    QString Status = QStringLiteral("?");
};

// The logged user as the server describes him.
class TSessionUserPersist : public TSessionUserCommon {
public:
    QString GroupGUID;
    bool Administrator = false;
    QString DisplayName;
    QString Surname;
    QString FirstNames;
    QString SecondName;
    QString FirstName;
    int UserKind = 0;
    int AdministratorLevel = 0;
    QString Position;
    QString DepartmentText;   // department name, CR LF, department
};

// The base of the logon object: owns the two records.
class TDBSessionPersist {
public:
    TDBSessionPersist();
    virtual ~TDBSessionPersist();
    TDBSessionPersist(const TDBSessionPersist &) = delete;
    TDBSessionPersist &operator=(const TDBSessionPersist &) = delete;

    TSessionRegistrationPersist *Registration()
    {
        ensureRecords();
        return m_registration.get();
    }
    TSessionUserPersist *User()
    {
        ensureRecords();
        return m_user.get();
    }

protected:
    // Makes both records; a descendant may make its own kinds. Runs at the
    // first use of the records, since a constructor cannot call an override.
    virtual void CreateSessionRecords();

private:
    void ensureRecords()
    {
        if (!m_registration || !m_user)
            CreateSessionRecords();
    }

protected:
    std::unique_ptr<TSessionRegistrationPersist> m_registration;
    std::unique_ptr<TSessionUserPersist> m_user;
};

// Search of a dataset by a field value.
class IDBLocateObject {
public:
    virtual ~IDBLocateObject() = default;
    virtual TDataSet *GetDataSet() = 0;
    virtual bool CanLocate() = 0;
    virtual void SetDataSet(TDataSet *DataSet) = 0;
    virtual void Reset() = 0;
    virtual bool LocateValue(const QString &FieldName, const QString &Value, bool Exact, bool CaseSensitive) = 0;
    virtual bool LocateOrMoveToEnd(const QString &FieldName, const QString &Value, bool Exact, bool CaseSensitive,
                                   bool ToLast) = 0;
};

// The base locate object: finds nothing and keeps no dataset.
class TDBLocateObjectPersist : public IDBLocateObject {
public:
    TDataSet *GetDataSet() override { return nullptr; }
    bool CanLocate() override { return true; }
    void SetDataSet(TDataSet *) override {}
    void Reset() override {}
    bool LocateValue(const QString &, const QString &, bool, bool) override { return false; }
    // LocateValue; when nothing is found, an open dataset moves to its last
    // (ToLast) or first record.
    bool LocateOrMoveToEnd(const QString &FieldName, const QString &Value, bool Exact, bool CaseSensitive,
                           bool ToLast) override;
};

// Makes locate objects; the GUI framework installs its searching one
// (Services::Install<IDBLocateObjects>).
class IDBLocateObjects {
public:
    virtual ~IDBLocateObjects() = default;
    virtual std::shared_ptr<IDBLocateObject> Make() = 0;
};
// The installed maker's object; without one a TDBLocateObjectPersist.
std::shared_ptr<IDBLocateObject> NewDBLocateObject();

// What grid lists, tree views and editors keep of a found record.
struct TDataSetFindRec {
    QString Text1;
    QString Text2;
    int32_t Value1 = 0;
    int32_t Value2 = 0;
};

// A layout of a dataset's fields (labels, positions, formats, sort) that
// can be read from the dataset, kept as text and given back to it.
class ILayout {
public:
    virtual ~ILayout() = default;
    virtual bool GetActive() = 0;
    virtual void SetActive(bool Value) = 0;
    // Reads the layout from the dataset.
    virtual void StoreLayout() = 0;
    // Gives the layout to the dataset.
    virtual void ApplyLayout() = 0;
    virtual void SetLayoutText(const QString &Text) = 0;
    virtual QString GetLayoutText() = 0;
    virtual void SetDataSet(TDataSet *DataSet) = 0;
};

// A text layout of the dataset's fields.
std::shared_ptr<ILayout> NewLayout(TDataSet *dataSet);
