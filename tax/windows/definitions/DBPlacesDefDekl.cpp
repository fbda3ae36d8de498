/*
 * Builds the two definition places and keeps them in function-local static pointers. The SysId
 * picks what differs between them: browse shell, caption, edit shell and editor class.
 * RegisterPlacesDefDekl fills the pointers, the two accessors lend them out, and
 * ReleasePlacesDefDekl empties them again.
 */
#include "tax/windows/definitions/DBPlacesDefDekl.h"

#include "tax/D_eDeklaracje.h"
#include "tax/windows/definitions/EDef_VAT.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {
TShellDefDekl *listShell(int SysId, TDeDeklaracje *module)
{
    // Called while the base class is being initialized, so a null module is caught here before a
    // shell is read from it.
    if (!module)
        return nullptr;
    return SysId == TDBPlacesDefDekl::Vat27SysId ? module->ShellDefVAT27 : module->ShellDefVAT_UE;
}
}   // namespace

TDBPlacesDefDekl::TDBPlacesDefDekl(int SysId, TDeDeklaracje *module)
    : TDBPlacesSlowniki(SysId, listShell(SysId, module),
                        SysId == Vat27SysId ? u"Definicje VAT-27"_s : u"Definicje VAT-UE"_s, false),
      m_editShell(!module ? nullptr : SysId == Vat27SysId ? module->ShellEDefVAT27 : module->ShellEDefVAT_UE)
{
    EditOnly = true;
    SetSearchFieldName(u"DateFrom"_s);
    SetLookupFieldName(u"DateFrom"_s);
}

TPersistentDataSetShell *TDBPlacesDefDekl::GetEditShell() { return m_editShell; }

bool TDBPlacesDefDekl::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    // Refused before EditMode is set, so a rejected mode leaves the place's state as it was.
    if (Mode != pemEdit)
        return false;
    EditMode = Mode;
    return OpenOwnEditShell(m_editShell, Key, Mode);
}

bool TDBPlacesDefDekl::GUI_ExecuteEditor()
{
    if (!m_editShell)
        return false;
    // A SysId other than 44016 gets the VAT-UE editor, the same split as in listShell and the
    // constructor.
    if (GetSysId() == Vat27SysId)
        ExecuteEditor([] { return new TEDef_VAT27; }, m_editShell->GetKeyValue(), TEData::ModeEdit, m_editShell);
    else
        ExecuteEditor([] { return new TEDef_VAT_UE; }, m_editShell->GetKeyValue(), TEData::ModeEdit, m_editShell);
    return true;
}

namespace {
std::shared_ptr<TDBPlacesDefDekl> &vat27Place()
{
    static std::shared_ptr<TDBPlacesDefDekl> place;
    return place;
}
std::shared_ptr<TDBPlacesDefDekl> &vatUePlace()
{
    static std::shared_ptr<TDBPlacesDefDekl> place;
    return place;
}
}   // namespace

// Null before registration and after release; a caller must not keep the pointer past the release.
TDBPlacesDefDekl *PlaceDefVat27() { return vat27Place().get(); }
TDBPlacesDefDekl *PlaceDefVatUe() { return vatUePlace().get(); }

void RegisterPlacesDefDekl(TDeDeklaracje *module)
{
    vat27Place() = CreatePlace<TDBPlacesDefDekl>(TDBPlacesDefDekl::Vat27SysId, module);
    vatUePlace() = CreatePlace<TDBPlacesDefDekl>(TDBPlacesDefDekl::VatUeSysId, module);
}

void ReleasePlacesDefDekl()
{
    vat27Place().reset();
    vatUePlace().reset();
}
