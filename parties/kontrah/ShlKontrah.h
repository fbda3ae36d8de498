#pragma once
// The counterparty register and the lists built on the counterparties
// table (kontrah), every one reading only rows with deleted = 0:
//
//   TShlKontrah          the register: every column of the record and the
//                        computed ones, filtered by role and, for users
//                        outside the administrator mode, by the user group
//                        of each row (ugrpGUID) the user's person belongs to
//   TShlKontrahDisct     a checkable short list (symbol, name, NIP, address)
//                        with an extra condition; its four role subclasses
//                        list suppliers, forwarders, sales agents and groups
//   TShlKontrahMailing   the e-mail addresses of the counterparties the
//                        register's filters select, with their persons
//
// and the routines other areas call: the statement of a group's members,
// the contact-persons shell and the VAT-payer flag.

#include "shells/CategoryBrowseShell.h"
#include "shells/FlatCDSShell.h"

#include <QStringList>
#include <memory>

// The roles of the register's role filter (SetRoleFilter).
enum TKontrahRole : int {
    krAll = 0,
    krOdbiorcy = 1,
    krDostawcy = 2,
    krGrupy = 3,
    krAkwizytorzy = 4,
    krNieaktywni = 5,
};
inline constexpr int KontrahRoleCount = 6;
// The captions of the register's filter list, by role.
QString KontrahRoleCaption(int role);
// The condition of a role on the register's rows ("" for all or a role
// outside 0..5).
QString KontrahRoleCondition(int role);

// The row-rights condition on the alias's ugrpGUID for the logged user's
// person; empty for a user in the administrator mode or without a logged user.
QString KontrahRowRightsCondition(const QString &alias);
// The register's statement as it stands, or, when its WHERE names a column
// of the branches (alias B, as the branch filter does), with the branches
// joined and the rows grouped back by the counterparty.
QString KontrahStatementWithBranches(const QString &sql);

class TShlKontrah : public TCategoryBrowseShell {
    Q_OBJECT
public:
    // The category-column type of counterparties.
    static constexpr int CatColTyp = 0;
    static inline const QString YearMarker = QStringLiteral("#rok#");
    static inline const QString BrowserRightsKey = QStringLiteral("K_BROWSER");

    explicit TShlKontrah(TComponent *owner = nullptr);

    // The statement with its "#rok#" markers; GetDefaultSQL replaces them.
    static QString StatementText();

    // The current role (0..5) and its condition.
    [[nodiscard]] int RoleFilter() const { return m_role; }
    [[nodiscard]] QString RoleCondition() const { return m_roleCondition; }
    // Nothing when the role is the current one; otherwise it becomes current
    // and an open register reopens on the current record (a closed one
    // takes it at its next open).
    void SetRoleFilter(int role);

    // A new flat shell (the caller's) with the contact persons of the
    // counterparty (the current row's when the key is empty), opened;
    // nullptr when there is no key.
    std::unique_ptr<TFlatCDSShell> CreateContactsShell(const QString &kontrGUID);

    void GetTableNameOf(const QString &sql, QString &name) const override;
    // The statement, "#rok#" replaced by the working year.
    void GetDefaultSQL(QString &sql) override;
    // The filters, the row rights, then the role condition.
    void Data_PrepareSQLAfterFilter() override;
    void GetBeforeOpenSQL(QString &sql) override { sql.clear(); }

    // IObjectInfo (the rest from TCategoryBrowseShell)
    using TClientDataSetBrowseShell::GetTableName;
    [[nodiscard]] QString GetKeyFieldName() const override { return QStringLiteral("GUID,platnikGUID"); }
    [[nodiscard]] QString GetTableName() const override { return QStringLiteral("kontrah"); }

protected:
    // The category filter items, and the filter item "rewir" hidden and off.
    void UpdateFilterItems() override;

private:
    int m_role = krAll;
    QString m_roleCondition;
};

class TShlKontrahDisct : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString DefaultSQLText = QStringLiteral(
        "SELECT '0' as Checked, K.Symbol, K.localtime, K.GUID, SUBSTRING(K.nazwa,1,70) As Nazwa,  K.nip, "
        "left(K.nip,20) as nip2,  K.Analityka, SUBSTRING(concat(K.ulica,' ',K.zipcode,' ',K.NazwaMiasta),1,70) As "
        "Adres, K.NazwaMiasta, K.kontofk, K.kontofk2, K.podzialnip  FROM kontrah K WHERE K.Deleted = 0 ");

    explicit TShlKontrahDisct(TComponent *owner = nullptr);
    // The extra condition; empty for the plain list.
    QString ExtraCondition;

    void GetDefaultSQL(QString &sql) override;
    // The filters, the row rights, the extra condition; sorted by symbol.
    void Data_PrepareSQLAfterFilter() override;
    // Sorted by symbol when no sort is set; GUID, localtime and Checked
    // hidden; the widths of the list.
    void OpenData() override;
};

// The lists of one role (suppliers, forwarders, canvassers, counterparty
// groups) are TShlKontrahDisct with the role's condition, described by data
// over it under their class names (docs/shells.md): made by
// MakeShell<TShlKontrahDisct>(ShlKontrahDostawcyClass) or CreateShell once
// RegisterKontrahRoleListShells has run.
inline const QString ShlKontrahDisctClass = QStringLiteral("TShlKontrahDisct");
inline const QString ShlKontrahDostawcyClass = QStringLiteral("TShlKontrahDostawcy");
inline const QString ShlKontrahSpedytorzyClass = QStringLiteral("TShlKontrahSpedytorzy");
inline const QString ShlKontrahAkwizytorzyClass = QStringLiteral("TShlKontrahAkwizytorzy");
inline const QString ShlKontrahGrupyKontrahClass = QStringLiteral("TShlKontrahGrupyKontrah");
// Registers TShlKontrahDisct as a base and the four role lists over it;
// running it again changes nothing.
void RegisterKontrahRoleListShells();

class TShlKontrahMailing : public TFlatCDSShell {
    Q_OBJECT
public:
    static inline const QString DefaultSQLText = QStringLiteral(
        "select distinct '0' as checked,  o.imiona, o.nazwisko, LEFT(o.stanowisko,50) as stanowisko, Dz.opis as "
        "dzial,  K.nazwa, K.Symbol, n.adres, K.GUID FROM kontrah K LEFT JOIN osoby o on (o.kontrguid=K.guid) and "
        "(korespondencja) LEFT JOIN kontakty n on (K.guid=n.kontrguid) and typ_medium=3 LEFT JOIN kontrah_branze B ON "
        "B.KontrGUID = K.GUID LEFT JOIN wojewodztwa Woj ON Woj.idn=K.wojewodztwo LEFT JOIN Miasta M ON "
        "K.NazwaMiasta=M.NazwaMiasta LEFT JOIN dzialy Dz on Dz.idn=o.dzial where  (isnull(n.osobaguid) or "
        "n.osobaguid = '' or (n.osobaguid=o.guid)) and (n.adres IS NOT NULL) and K.deleted = 0 ORDER BY K.guid, n.priorytet DESC");

    explicit TShlKontrahMailing(TComponent *owner = nullptr);

    // The register whose filters the list follows (not owned; cleared when
    // it is freed).
    TShlKontrah *KontrahShell() const { return m_kontrah; }
    void SetKontrahShell(TShlKontrah *shell);

    void GetDefaultSQL(QString &sql) override;
    // The WHERE text of the register's active filters.
    void Data_PrepareSQLAfterFilter() override;
    // Opens, then the labels and widths of the list's columns.
    void OpenSQL(const QString &sql = QString()) override;

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    TShlKontrah *m_kontrah = nullptr;
};

// The members of a counterparty group that are not deleted (its key escaped
// into the statement).
QString KontrahGroupMembersSQL(const QString &groupGUID);
inline const QString KontrahGroupMembersCaption = QStringLiteral("Kontrahenci grupy \"%1\"");
// vat = 1 when the status converts to the integer 2, else 0 (no value, a
// text that is no number); false when the statement failed.
bool SetKontrahVatPayer(const Variant &status, const QString &kontrGUID);
