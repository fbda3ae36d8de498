#pragma once
// The browse shells of persons and groups (rows of osoby): the list of all
// of them with its counterparty filter, its clone, the persons of one
// counterparty and the search shell.
//
// The counterparty filter filters the loaded rows (no new query): "_" or
// empty all rows, "__" the own firm (employees and every group), any other
// value the persons of that counterparty. Inactive persons are left out
// unless the station's setting "Pokaz_nieaktywne_osoby_w_HR" (section "HR")
// shows them; persons invisible in HR only for users with the right
// InvisiblePersonsRight.

#include "shells/ObjectInfo.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <memory>

class TClientDataSet;
class TFilterConteners;
class TLocalFilterPersist;

// The counterparty filter's values for every row and for the own firm.
inline const QString KontrahFilterAll = QStringLiteral("_");
inline const QString KontrahFilterOwnFirm = QStringLiteral("__");
// The right to see persons marked invisible in HR.
inline const QString InvisiblePersonsRight = QStringLiteral("Możliwość oglądania \"niewidocznych\" osób w HR");
// The settings of the persons browse (section HRSettingsSection).
inline const QString ShowInactivePersonsSetting = QStringLiteral("Pokaz_nieaktywne_osoby_w_HR");
inline const QString HRSettingsSection = QStringLiteral("HR");
// The name of the yes/no filter item of invisible persons.
inline const QString InvisibleFilterName = QStringLiteral("niewidoczna_w_HR");
// The name of the filter item of the home address's town, and the alias of
// the view of the confidential data the browses join for the home address
// (only with SecureDataAccessRight; the filter is offered only then).
inline const QString ResidenceFilterName = QStringLiteral("AZAM_Miejscowosc");
inline const QString ResidenceFilterAlias = QStringLiteral("PO");

// The right to the persons' home addresses (the AZAM_ columns).
inline const QString SecureDataAccessRight = QStringLiteral("HR_SECURE_DATA_ACCESS");
// Whether the logged user has it (an administrator has; no user has not).
bool HasSecureDataAccess();
// The select-list part of the four home-address columns: with the right
// the columns of the view of the confidential data that SecureAddressJoin
// joins to the persons (alias O; the server gives their values only to a
// user with the right), empty texts under their names without it.
QString SecureAddressColumns();
// One home-address column as SecureAddressColumns reads it, without its name.
QString SecureAddressColumn(const QString &Column);
QString SecureAddressJoin();

// Whether the station shows inactive persons (false without a settings store).
bool ShowInactivePersons();

class TShellHR : public TClientDataSetBrowseShell, public IObjectInfo {
    Q_OBJECT
public:
    explicit TShellHR(TComponent *Owner = nullptr);
    ~TShellHR() override;

    // The statement of the counterparty list (KontrahList) without its two added rows.
    static const QString KontrahListSQL;

    // The counterparty the shell is bound to (empty: all).
    QString KontrahGUID;
    // Inactive persons are listed (read from the setting at creation).
    bool ShowInactive = false;
    // While set, the statement returns no rows (opens that only make the fields).
    bool EmptyOpen = false;

    // The counterparty filter value ("_", "__" or a counterparty GUID).
    [[nodiscard]] const QString &KontrahFilter() const { return m_kontrahFilter; }
    // Stores a new value and filters the loaded rows by it.
    void SetKontrahFilter(const QString &Value);
    // Filters the loaded rows by the stored value.
    void ApplyKontrahFilter();
    // The choices of the counterparty filter: the counterparties that have
    // active persons (Symbol, Nazwa, GUID hidden), with "  wszyscy" ("_")
    // and "  z naszej firmy" ("__") first. Not owned by the caller; nullptr
    // before it is built or when it could not be read. Nothing builds it but
    // BuildKontrahList: opening the browse does not (at 100 000
    // counterparties it is a statement of its own that only the view choice
    // of the persons register needs).
    [[nodiscard]] TClientDataSet *KontrahList() const { return m_kontrahList.get(); }
    void BuildKontrahList();
    // Drops the list (a person was added), so its next user reads it again.
    void FreeKontrahList();
    // Changes with every build and free, so a view that copied the list
    // knows when its copy is stale.
    [[nodiscard]] int KontrahListVersion() const { return m_kontrahListVersion; }
    // Hides the filter item of invisible persons from a user without the
    // right and makes it exclude them; a user with it keeps the item as it is.
    void ApplyInvisibleRight();

    void GetDefaultSQL(QString &sql) override;
    // The persons' table: the statement's first FROM belongs to a subquery
    // of the contacts, which has no change time.
    void GetTableNameOf(const QString &sql, QString &name) const override;
    void Data_PrepareSQLBeforeFilter() override;
    void Data_PrepareSQLAfterFilter() override;
    void DataSetBeforeOpen(TDataSet *dataSet) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // IObjectInfo: the person or group the browse stands on (attachments,
    // documents and printouts of a person).
    using TClientDataSetBrowseShell::GetTableName;
    // The current row's surname (a group's name).
    [[nodiscard]] QString GetObjectName() const override;
    // Empty while the browse is closed or stands on no row.
    [[nodiscard]] Variant GetObjectKey() const override;
    [[nodiscard]] QString GetKeyFieldName() const override { return QStringLiteral("GUID"); }
    [[nodiscard]] QString GetTableName() const override { return QStringLiteral("osoby"); }
    [[nodiscard]] QString GetRightsKey() const override { return RightsKey; }
    [[nodiscard]] QString GetMailAddress() const override { return QString(); }

protected:
    // The statement condition binding the shell to KontrahGUID; empty when unbound.
    [[nodiscard]] QString KontrahCondition() const;
    // The alias whose home address columns the residence filter reads: the
    // register's own rows (osoby_rejestr O); a statement joining
    // osoby_poufne for them names its alias (ResidenceFilterAlias).
    QString ResidenceAlias = QStringLiteral("O");

private:
    QString m_kontrahFilter;
    std::unique_ptr<TClientDataSet> m_kontrahList;
    int m_kontrahListVersion = 0;
    // "FMyLocalFilterPersist": the counterparty filter; owned by the shell.
    TLocalFilterPersist *m_localFilter = nullptr;
};

// A second view of the rows of the persons browse; no own operations.
class TShellHRClone : public TShellHR {
    Q_OBJECT
public:
    explicit TShellHRClone(TComponent *Owner = nullptr);
};

// The persons of one counterparty, with their first four e-mail addresses
// and measurements; a person who is an employee or a user is not deleted.
class TShellKontrahHR : public TShellHR {
    Q_OBJECT
public:
    explicit TShellKontrahHR(TComponent *Owner = nullptr);

    // The refusal of deleting an employee or a user.
    static const QString CannotDeleteMessage;

    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;
    void Data_PrepareSQLAfterFilter() override;
    bool CanDelete(const Variant &key, int mode) override;
    // Takes the person away from its counterparty without deleting it; true
    // when the statement ran.
    bool DetachFromKontrah(const QString &Key);
};

// The person search shell; no own operations.
class TShell_Search_HR : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShell_Search_HR(TComponent *Owner = nullptr);
};
