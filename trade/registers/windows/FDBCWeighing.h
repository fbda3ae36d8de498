#pragma once
// The weighing desk's lists, each opened from its node of the main window:
//  - TFDBCTrips ("Wyjazdy", node 4111): the trips of TShellTrips;
//  - TFDBCWeighing ("Ważenie", node 4112): the weighings of TShellWeighing,
//    with the view box CBView ("Aktualne" the open weighings, "Zamknięte"
//    those closed since 18:00 of the day before);
//  - TFDBCWeighingArch ("Ważenie", node 4113): every closed weighing
//    (TShellWeighingArch), narrowed by the archive's filters
//    (CreateWeighingArchFilters).
// The lists show the weighings and trips of the user groups of the
// session's person only. Both weighing lists print the current weighing's
// sheet ("Specyfikacja ważenia", scenario ZELTO_WAZENIE, asked for
// by the weighing's number). Taking, correcting and cancelling weighings are
// the weighing desk's own actions and are not offered here.

#include "bases/F_DBChild.h"

class QComboBox;

class TFDBCTrips : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int SysId = 4111;
    static inline const QString Caption = QStringLiteral("Wyjazdy");
    explicit TFDBCTrips(QWidget *owner = nullptr);
};

class TFDBCWeighing : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int SysId = 4112;
    static inline const QString Caption = QStringLiteral("Ważenie");
    explicit TFDBCWeighing(QWidget *owner = nullptr);

    // The view box: its index is the shell's view (TShellWeighing::TView);
    // choosing the view already shown reads nothing again.
    QComboBox *CBView;

protected:
    void ShellChanged() override;
    void InitChild() override;
    void ExecuteReportById(int id, int kind, const Variant &params) override;

private:
    void CBViewChange(int index);
};

class TFDBCWeighingArch : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int SysId = 4113;
    static inline const QString Caption = QStringLiteral("Ważenie");
    explicit TFDBCWeighingArch(QWidget *owner = nullptr);

protected:
    void InitChild() override;
    void ExecuteReportById(int id, int kind, const Variant &params) override;
};

// The report number of the weighing sheet in both weighing lists.
inline constexpr int WeighingSheetReport = 1;

// Each list in its window, modally (the node's action).
void ShowTripsList();
void ShowWeighingList();
void ShowWeighingArchive();
// Registers the actions of nodes 4111, 4112 and 4113 with the place dispatcher.
void AddWeighingRegistrations();
