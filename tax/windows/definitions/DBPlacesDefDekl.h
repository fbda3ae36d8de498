#pragma once
// TDBPlacesDefDekl: the places of the summary returns' definitions, VAT-27
// (44016, "Definicje VAT-27") and VAT-UE (44021, "Definicje VAT-UE"). The
// browse lists the definitions with the registers' names; a definition is
// only edited (TEDef_VAT27, TEDef_VAT_UE over the module's edit shell):
// the rows are the program's, so New and Delete are not offered. Without
// the declarations' module the place has no shell.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

class TDeDeklaracje;
class TShellDefDekl;

class TDBPlacesDefDekl : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static constexpr int Vat27SysId = 44016;
    static constexpr int VatUeSysId = 44021;

    // SysId one of the two above; module not owned (nullptr: no shell).
    TDBPlacesDefDekl(int SysId, TDeDeklaracje *module);

    TPersistentDataSetShell *GetEditShell() override;
    // Edit only: a new definition or a deletion is refused.
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;

private:
    TShellDefDekl *m_editShell;
};

// The places of the run, made by the tax area's GUI module; nullptr outside.
TDBPlacesDefDekl *PlaceDefVat27();
TDBPlacesDefDekl *PlaceDefVatUe();
void RegisterPlacesDefDekl(TDeDeklaracje *module);
void ReleasePlacesDefDekl();
