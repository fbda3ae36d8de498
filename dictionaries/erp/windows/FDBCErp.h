#pragma once
// The browse windows of the ERP places ("Miejsca", TFDBCErp_Area_Nodes) and
// of the organisation schema ("Schemat organizacyjny",
// TFDBCErp_Division_Schema): the dictionary window whose grid gives way to
// an organisation chart of the tree (TDBOrgChart, object "FDBChart1": key GUID,
// parent ParentGUID, the node's text "Nazwa - Symbol", children in the
// order of Symbol). New, Edit and Delete go to the register's place as in
// every dictionary window; double-clicking a node edits it; F5 reads the
// tree again. The schema window reads the production divisions again after
// New and Edit. The places window's pop-up "Kreowanie" makes a warehouse or
// its storage elements under the current place through the server's
// erp_area_nodes_Magazyny_Regaly and then shows the new node.

#include "dictionaries/slowniki/windows/FDBCSlowniki.h"

class TDBOrgChart;

class TFDBCErp_Area_Nodes : public TFDBCSlowniki {
    Q_OBJECT
public:
    explicit TFDBCErp_Area_Nodes(IDBPlacesPersistant *place, QWidget *owner = nullptr);

    TDBOrgChart *OrgChart;
    QMenu *MenuKreowanie;
    QAction *ActionKreujMagazyn, *ActionKreujRegaly, *ActionOdswiez;

    // "Kreuj magazyn": asks the symbol, calls the server, shows the node.
    bool CreateWarehouse();
    // "Kreuj elementy składowania": asks racks, sections and shelves.
    bool CreateStorageElements();

protected:
    // The chart in place of the grid, its double-click editing.
    void installChart(const QString &Caption);
    // Calls the procedure with the values bound; reopens and shows the new
    // node. Its errors reach the user through the screen service.
    bool createNodes(const QString &Action, const QString &Symbol, int Racks, int Sections, int Shelves);
};

class TFDBCErp_Division_Schema : public TFDBCErp_Area_Nodes {
    Q_OBJECT
public:
    explicit TFDBCErp_Division_Schema(IDBPlacesPersistant *place, QWidget *owner = nullptr);

    void ExecuteNew() override;
    void ExecuteEdit() override;
};
