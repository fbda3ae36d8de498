#pragma once
// The shells of the HR dictionaries and per-employee lists: positions with
// their classes, features and classifications, person feature classes and
// features, the features held by employees (seen by the members of each
// row's rights group), employee categories, parent groups, GUS workplaces,
// leave plans and the statement of employees lacking a feature; and the
// check of a leave against the leaves of the employee's substitutes.

#include "core/Variant.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/DescribedShell.h"

#include <QDate>
#include <QPointer>

class TFilterConteners;

// The rights-group condition of feature rows: a non-administrator sees the
// rows of the groups he is a member of (LoggedOsobaGUID); an administrator
// every row. Empty for an administrator.
QString FeatureRightsCondition(const QString &Alias);

// Whether a leave from DateFrom to DateTo overlaps a leave of either
// substitute (an empty GUID is no substitute). The employee's own leaves do
// not count; a count that cannot be read counts as no collision.
bool HasSubstituteLeaveCollision(const QString &EmployeeGUID, const QString &Substitute1GUID,
                                 const QString &Substitute2GUID, const QDate &DateTo, const QDate &DateFrom);

// The HR dictionaries that are a statement and nothing more are described
// shells (shells/DescribedShell.h), registered under their class names:
// TShellKlasyfikacjaCech (the classifications of positions), TShellCechyStanowisk
// (position features), TShellCechyHR (person features), TShellKategPracow
// (employee categories), TShellGrupyMacierzyste (parent groups),
// TShellEMiejZatrGUS (GUS workplaces), TShellStanowiska (the positions, rows
// checked) and TShellEStanowiska (one position being edited). Registers them
// once.
void RegisterHRDictionaryShells();

// The classification rows (position, class, feature) of the master's position
// (the edit shell of one position, TShellEStanowiska).
class TShellEStanowiskaPo : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellEStanowiskaPo(TComponent *Owner = nullptr);
    QPointer<TClientDataSetBrowseShell> Position;
    void GetDefaultSQL(QString &sql) override;
    // A new row belongs to the master's current position.
    void DataSetNewRecord(TDataSet *dataSet) override;
    // The position first; its rows only when it was saved, then read again.
    // The first result that is not a success is answered.
    int ApplyChanges(int maxErrors) override;
    // The rows' changes and the position's are dropped.
    void CancelChanges() override;

private:
    [[nodiscard]] QString positionGUID() const;
};

class TShellKlasyStanowisk : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellKlasyStanowisk(TComponent *Owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    // A new class gets a new GUID.
    void DataSetNewRecord(TDataSet *dataSet) override;
};

// Classes of person features; a class needs a name.
class TShellKlasyCech : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellKlasyCech(TComponent *Owner = nullptr);
    static const QString NoNameMessage;
    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    // A class without a name: the warning and 1 (nothing saved).
    int ApplyChanges(int maxErrors) override;
};

// The employees' features browse.
class TShellPotencjalHR : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellPotencjalHR(TComponent *Owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLAfterFilter() override;
};

// The persons that hold features.
class TShellOsobyZUprawnieniami : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellOsobyZUprawnieniami(TComponent *Owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
    void Data_PrepareSQLBeforeFilter() override;
};

// The features of one employee (EmployeeGUID); read again after a save.
class TShellEPracUmiejetn : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellEPracUmiejetn(TComponent *Owner = nullptr);
    QString EmployeeGUID;
    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    int ApplyChanges(int maxErrors) override;
};

// A feature row edited from the employees' features browse: a new row's
// rights group is "ALL", or the logged person's group when the setting
// "Inicjuj_grupe_upr_pracownik" (section "Place") is on.
class TShellEPotencjalHR : public TShellEPracUmiejetn {
    Q_OBJECT
public:
    explicit TShellEPotencjalHR(TComponent *Owner = nullptr);
    static const QString InitGroupSetting;
    void DataSetNewRecord(TDataSet *dataSet) override;
    bool CanApplyChanges() override { return !SkipApply(); }
};

// The leave plan of one employee, by start.
class TShellEPlanUrlopow : public TShellEPracUmiejetn {
    Q_OBJECT
public:
    explicit TShellEPlanUrlopow(TComponent *Owner = nullptr);
    void GetDefaultSQL(QString &sql) override;
};

// Employees lacking a feature, by the filters of the employees' features
// place (PlaceFilters: "IdnDetalu" restricts the join; "Stanowisko",
// "KategoriaPracownicza", "ToPracownik" and "CzyObecniePracuje" the rows).
class TShellZestBrakiCech : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellZestBrakiCech(TComponent *Owner = nullptr);
    // Not owned; nullptr: no filters.
    QPointer<TFilterConteners> PlaceFilters;
    void GetDefaultSQL(QString &sql) override;
};
