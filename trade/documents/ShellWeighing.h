#pragma once
// The browse shells of the trips and weighings lists, which the weighing
// windows show:
//  - TShellTrips: the trips list (server view v_crm_spedycje), newest
//    departure first.
//  - TShellWeighing: the current and recently closed weighings (server view
//    v_wazenia_po, one row per weighing); view 0 "Aktualne" the open ones,
//    view 1 "Zamknięte" the closed ones (state END or CANCEL) whose last
//    change came after 18:00 of the day before.
//  - TShellWeighingArch: every closed weighing, narrowed by the archive's
//    filters.
// Both weighing lists hold only the weighings of the user groups the
// session's person belongs to; the server tells the person
// (_sys_session_person()), so no value a station sets widens the list.

#include "shells/ClientDataSetBrowseShell.h"

#include <QStringList>

class TDataSet;

// The columns of a weighing list as the windows show them: the labels, the
// keys and helper columns hidden, and the departure and weighing dates
// shown as the view's text columns (Czas_wyj_str, W1_AT_str, W2_AT_str).
void ApplyWeighingFieldLabels(TDataSet &DataSet);
// The same for the trips list.
void ApplyTripFieldLabels(TDataSet &DataSet);

class TShellTrips : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    // The trips of the user groups the session's person belongs to (the
    // rule of the weighing lists, over the trip's group).
    static inline const QString Statement = QStringLiteral(
        "SELECT s.* FROM `v_crm_spedycje` s WHERE EXISTS(SELECT go.osobaGUID FROM `grupy_osob` go WHERE "
        "go.GrupaGUID = s.ugrpguid AND go.osobaGUID = _sys_session_person())  ORDER BY s.DataWyjazdu DESC, s.GUID ");

    explicit TShellTrips(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override { sql = Statement; }
    void SetDisplayLabels() override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
};

class TShellWeighing : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    enum TView : int { vCurrent = 0, vClosed = 1 };
    // The group rule over v_wazenia_po wp.
    static inline const QString GroupCondition =
        QStringLiteral("EXISTS(SELECT go.osobaGUID FROM `grupy_osob` go WHERE go.GrupaGUID = wp.ugrpguid AND "
                       "go.osobaGUID = _sys_session_person())");
    static inline const QString Statement =
        QStringLiteral("SELECT wp.* FROM `v_wazenia_po` wp  WHERE ") + GroupCondition +
        QStringLiteral("  ORDER BY wp.IDN DESC ");
    // The views' names, as the weighings window offers them.
    static const QStringList &ViewNames();
    // The condition of the view (empty for a view that adds nothing).
    static QString ViewCondition(int View);

    explicit TShellWeighing(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override { sql = Statement; }
    void Data_PrepareSQLBeforeFilter() override;
    void SetDisplayLabels() override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
    // The view chosen in the window: the list is read again only when the
    // view changes.
    void SetWeighingView(int View);
};

class TShellWeighingArch : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString Statement =
        QStringLiteral("SELECT wp.* FROM `v_wazenia_po` wp WHERE TRUE AND wp.State IN ('END', 'CANCEL')  AND ") +
        TShellWeighing::GroupCondition + QStringLiteral(" ");

    explicit TShellWeighingArch(TComponent *owner = nullptr);
    void GetDefaultSQL(QString &sql) override { sql = Statement; }
    void SetDisplayLabels() override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
};
