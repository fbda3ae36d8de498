/*
 * Offers the ERP places, the organisation schema and the workgroups as dictionary places with
 * their windows and editors. Registration builds them over the data module's shells and keeps them
 * in one map by id; PlaceErp() reads that map, also for the actions that open a place. One class
 * serves both trees and picks window and editor by its id, while the workgroups have a class of
 * their own with a second shell for editing.
 */
#include "dictionaries/erp/windows/DBPlacesErp.h"

#include "dictionaries/erp/C_Area_Nodes.h"
#include "dictionaries/erp/D_Area_Nodes.h"
#include "dictionaries/erp/windows/EErp.h"
#include "dictionaries/erp/windows/FDBCErp.h"

#include "bases/F_DBChild.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "sorvan/C_Sorvan.h"

#include "db/DataSet.h"

#include <QAction>
#include <QMenu>
#include <map>
#include <memory>

namespace {

// The rows of the place table after the dictionaries' places.
constexpr int ErpRow = 51;

// The map owns the places, but their shells belong to TDArea_Nodes, so a place must not be used
// once that module is gone.
std::map<int, std::shared_ptr<TDBPlacesSlowniki>> &erpPlaces()
{
    static std::map<int, std::shared_ptr<TDBPlacesSlowniki>> registered;
    return registered;
}

void registerErpPlaces()
{
    TDArea_Nodes *module = DArea_Nodes();
    // Without the data module there are no shells to build on; nothing is registered and
    // PlaceErp() returns nullptr for these ids.
    if (!module)
        return;
    erpPlaces()[TDBPlacesErp_Area_Nodes::SysIdPlaces] = CreatePlace<TDBPlacesErp_Area_Nodes>(
        TDBPlacesErp_Area_Nodes::SysIdPlaces, module->ShellAreaNodes(), QStringLiteral("Miejsca"));
    erpPlaces()[TDBPlacesErp_Area_Nodes::SysIdSchema] = CreatePlace<TDBPlacesErp_Area_Nodes>(
        TDBPlacesErp_Area_Nodes::SysIdSchema, module->ShellDivisionSchema(), QStringLiteral("Schemat organizacyjny"));
    erpPlaces()[TDBPlacesErp_Area_Nodes::SysIdWorkgroups] =
        CreatePlace<TDBPlacesErp_Workgroups>(module->ShellWorkgroups(), module->ShellEWorkgroups());
    // Each action keeps the id and not the place, and looks it up when it runs; once the places
    // are released it finds nothing and does nothing.
    for (const int id : {TDBPlacesErp_Area_Nodes::SysIdPlaces, TDBPlacesErp_Area_Nodes::SysIdSchema,
                         TDBPlacesErp_Area_Nodes::SysIdWorkgroups})
        TPlaceDispatcher::PlaceActions()[id] = [id] {
            if (TDBPlacesSlowniki *place = PlaceErp(id))
                place->GUI_Browse();
        };
}

void releaseErpPlaces()
{
    // The ids to erase come from the map itself, so this loop has to run before clear().
    for (const auto &[id, place] : erpPlaces())
        TPlaceDispatcher::PlaceActions().erase(id);
    erpPlaces().clear();
}

}   // namespace

TDBPlacesErp_Area_Nodes::TDBPlacesErp_Area_Nodes(int SysId, TPersistentDataSetBrowseShell *Shell,
                                                 const QString &Caption)
    : TDBPlacesSlowniki(SysId, Shell, Caption, true)
{
}

// Any Value other than 0 marks the place reserved; 0 frees it.
bool TDBPlacesErp_Area_Nodes::SetIsRes(const QString &GUID, int Value)
{
    return SetIsResFlag(QStringLiteral("erp_area_nodes"), GUID, Value != 0);
}

int TDBPlacesErp_Area_Nodes::GUI_ShowDictionary(int Mode, const QString &Caption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    const bool schema = GetSysId() == SysIdSchema;
    return ShowBrowseWindowModal(
        GetSysId(), shell->GetDataSet(),
        [this, schema]() -> TFDBChild * {
            if (!schema)
                return new TFDBCErp_Area_Nodes(this);
            auto *window = new TFDBCErp_Division_Schema(this);
            // The workgroups belong to the divisions of the schema.
            auto *workgroups = new QAction(QStringLiteral("Brygady robocze"), window);
            workgroups->setObjectName(QStringLiteral("ActionBrygady"));
            window->MenuDane->addAction(workgroups);
            // The window is the context of the connection, so the handler ends with it. The place
            // is looked up at the click and may be missing.
            QObject::connect(workgroups, &QAction::triggered, window, [] {
                if (TDBPlacesSlowniki *place = PlaceErp(SysIdWorkgroups))
                    place->GUI_Browse();
            });
            return window;
        },
        Mode, true, shell, Caption.isEmpty() ? this->Caption() : Caption);
}

bool TDBPlacesErp_Area_Nodes::GUI_ExecuteEditor()
{
    std::unique_ptr<TEErp_Area_Nodes> editor(GetSysId() == SysIdSchema ? new TEErp_Division_Schema
                                                                        : new TEErp_Area_Nodes);
    // The key is read from the shell, which must already stand on the record to edit; pemNew opens
    // the editor for appending instead.
    editor->Execute(GetShell()->GetKeyValue(), EditMode == pemNew ? TEData::ModeAppend : TEData::ModeEdit,
                    GetShell());
    return true;
}

TDBPlacesErp_Workgroups::TDBPlacesErp_Workgroups(TPersistentDataSetBrowseShell *Shell,
                                                 TPersistentDataSetBrowseShell *EditShell)
    : TDBPlacesSlowniki(TDBPlacesErp_Area_Nodes::SysIdWorkgroups, Shell, QStringLiteral("Brygady robocze"), true), m_editShell(EditShell)
{
}

TPersistentDataSetShell *TDBPlacesErp_Workgroups::GetEditShell() { return m_editShell; }

bool TDBPlacesErp_Workgroups::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    // Through the edit shell's record action, which makes a new brigade's
    // key (the table does not number it) and checks the action's right.
    return OpenOwnEditShell(m_editShell, Key, Mode);
}

bool TDBPlacesErp_Workgroups::GUI_ExecuteEditor()
{
    TEERP_WorkGrp editor;
    // The mode is always edit: a new brigade has been started by the edit shell's record action
    // before the editor opens.
    editor.Execute(m_editShell->GetKeyValue(), TEData::ModeEdit, m_editShell);
    // The editor wrote through the edit shell's own dataset, so the browse list has to be read
    // again to show the change. The result is that of the edit shell's last apply.
    if (BrowseShell())
        BrowseShell()->ReopenAndRelocate();
    return m_editShell->ApplySucceeded;
}

// Returns a borrowed pointer, or nullptr for an unknown id, before the registration and after the
// release.
TDBPlacesSlowniki *PlaceErp(int SysId)
{
    const auto it = erpPlaces().find(SysId);
    return it == erpPlaces().end() ? nullptr : it->second.get();
}

void AddErpPlaceRegistrations() { AddPlaceRegistration(ErpRow, registerErpPlaces, releaseErpPlaces); }
