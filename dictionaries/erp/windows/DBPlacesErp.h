#pragma once
// The places of the ERP registers of TDArea_Nodes: the places (5161, browse
// TFDBCErp_Area_Nodes, editor TEErp_Area_Nodes), the organisation schema
// (5162, TFDBCErp_Division_Schema, TEErp_Division_Schema) and the
// workgroups (5167, the dictionary window, editor TEERP_WorkGrp over the
// workgroups' edit shell). The nodes 5161, 5162 and 5167 of the main window
// open them; the schema window's "Brygady robocze" opens the third too.
// They exist only when the module does.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

class TDBPlacesErp_Area_Nodes : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static constexpr int SysIdPlaces = 5161, SysIdSchema = 5162, SysIdWorkgroups = 5167;

    TDBPlacesErp_Area_Nodes(int SysId, TPersistentDataSetBrowseShell *Shell, const QString &Caption);

    bool GUI_ExecuteEditor() override;
    int GUI_ShowDictionary(int Mode, const QString &Caption) override;
    // Marks the place of the key reserved (Value 1) or free (0); false when
    // the statement failed.
    bool SetIsRes(const QString &GUID, int Value);
};

class TDBPlacesErp_Workgroups : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    TDBPlacesErp_Workgroups(TPersistentDataSetBrowseShell *Shell, TPersistentDataSetBrowseShell *EditShell);

    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;

private:
    TPersistentDataSetBrowseShell *m_editShell;
};

// The place of the id (nullptr when it is not registered).
TDBPlacesSlowniki *PlaceErp(int SysId);
// Adds the registration of the three places to the places' data module.
void AddErpPlaceRegistrations();
