#pragma once
// TDArea_Nodes: the data module of the ERP places, the organisation schema
// and the workgroups. The application makes it at start-up (ModuleClasses
// registers it) and keeps it under "DArea_Nodes". Its creation shows
// "Wczytywanie rejestru miejsc  " on the splash and opens, in this order,
// the places (a tree by GUID/ParentGUID, new nodes copying Symbol, Nazwa,
// AddrGUID and Dzial), the organisation schema (a tree copying Symbol and
// Nazwa), the workgroups (activity-log place 5167, sorted by Symbol) and the
// production divisions (schema nodes of kind "WPROD", by name); the
// workgroups' edit shell is opened by its place. A database error of an
// opening statement reaches the creation.

#include "ui/DataModule.h"

#include <memory>

class TJSQLClientDataSet;
class TShellErp_Area_Nodes;
class TShellErp_Division_Schema;
class TShellErp_workgroups;
class TShellEErp_workgroups;

class TDArea_Nodes : public TDataModule {
    Q_OBJECT
public:
    static inline const QString SplashText = QStringLiteral("Wczytywanie rejestru miejsc  ");
    // Activity-log place of the workgroups.
    static constexpr int PlaceWorkgroups = 5167;

    explicit TDArea_Nodes(TComponent *Owner = nullptr);
    ~TDArea_Nodes() override;

    // Owned by the module.
    TJSQLClientDataSet *cdsErp_Area_Nodes() const { return m_areaNodes.get(); }
    TJSQLClientDataSet *CdsErp_Division_Schema() const { return m_divisions.get(); }
    TJSQLClientDataSet *cdsErp_workgroups() const { return m_workgroups.get(); }
    TJSQLClientDataSet *cdsEErp_workgroups() const { return m_editWorkgroups.get(); }
    TJSQLClientDataSet *CdsErp_Division_SchemaLKprod() const { return m_production.get(); }
    TShellErp_Area_Nodes *ShellAreaNodes() const { return m_areaShell.get(); }
    TShellErp_Division_Schema *ShellDivisionSchema() const { return m_divisionShell.get(); }
    TShellErp_workgroups *ShellWorkgroups() const { return m_workgroupShell.get(); }
    TShellEErp_workgroups *ShellEWorkgroups() const { return m_editWorkgroupShell.get(); }

    // Reads the production divisions again.
    void ReloadProductionDivisions();

private:
    void create();

    std::unique_ptr<TJSQLClientDataSet> m_areaNodes, m_divisions, m_workgroups, m_editWorkgroups, m_production;
    std::unique_ptr<TShellErp_Area_Nodes> m_areaShell;
    std::unique_ptr<TShellErp_Division_Schema> m_divisionShell;
    std::unique_ptr<TShellErp_workgroups> m_workgroupShell;
    std::unique_ptr<TShellEErp_workgroups> m_editWorkgroupShell;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDArea_Nodes *DArea_Nodes();
