/*
 * Serves the entities named in CIT-D attachments: browsing goes over the declarations module's
 * browse shell, editing over its edit shell. A deletion first counts the attachments that name the
 * entity and stops with a warning when there are some. One instance is held in a static pointer
 * that is filled by registering, emptied by releasing and handed out as a plain pointer.
 */
#include "tax/windows/DBPlacesEDeklPodmioty.h"

#include "tax/D_eDeklaracje.h"
#include "tax/windows/EDekl_Podmioty.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// How many CIT-D attachments name the entity as a donor or a recipient.
int attachmentsNaming(const QString &guid)
{
    IConnectSupport *work = ConnectSupport();
    int count = 0;
    if (!work)
        return count;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    // The usual IN is turned round: one GUID is looked for in six columns. An attachment that
    // names the entity in two of them still counts once.
    work->GetInteger(u"SELECT COUNT(*) AS ile FROM zelto_dekl_cit_d "
                     "WHERE :g IN (C1_guid, C2_guid, C3_guid, D1_guid, D2_guid, D3_guid)"_s,
                     u"ile"_s, count, &p);
    return count;
}

}   // namespace

TDBPlacesEDeklPodmioty::TDBPlacesEDeklPodmioty(TDeDeklaracje *module)
    : TDBPlacesSlowniki(PlaceSysId, module ? module->ShellEDeklPodmioty : nullptr, PlaceCaption, true),
      m_module(module)
{
    SetSearchFieldName(u"nazwa"_s);
    SetLookupFieldName(u"nazwa"_s);
}

TPersistentDataSetShell *TDBPlacesEDeklPodmioty::GetEditShell()
{
    return m_module ? m_module->EditShellEDeklPodmioty : nullptr;
}

bool TDBPlacesEDeklPodmioty::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    if (Mode == pemDelete) {
        // The key passed in may be empty, so EditKeyFor settles which entity is meant before it is
        // looked up. This happens before the shell opens, so a refused deletion never reaches the
        // record.
        Variant key;
        if (!EditKeyFor(Key, Mode, key))
            return false;
        if (attachmentsNaming(VarToStr(key)) > 0) {
            ScreenWarning(InDeclarationMessage);
            return false;
        }
    }
    return OpenOwnEditShell(m_module ? m_module->EditShellEDeklPodmioty : nullptr, Key, Mode);
}

bool TDBPlacesEDeklPodmioty::GUI_ExecuteEditor()
{
    TShellEDeklPodmioty *shell = m_module ? m_module->EditShellEDeklPodmioty : nullptr;
    if (!shell)
        return false;
    // The shell has to stand on its record already, since the key is read from it here.
    ExecuteEditor([] { return new TEDekl_Podmioty; }, shell->GetKeyValue(), TEData::ModeEdit, shell);
    return true;
}

void TDBPlacesEDeklPodmioty::GetKeyDisplayText(const Variant &Key, QString &Text)
{
    // Clearing first means that a missing connection or a null key gives an empty text, not the
    // caller's old one.
    Text.clear();
    IConnectSupport *work = ConnectSupport();
    if (!work || !Key.HasValue())
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(VarToStr(Key));
    work->GetString(u"SELECT nazwa FROM zelto_dekl_cit_podmioty WHERE GUID = :g"_s, u"nazwa"_s, Text, &p);
}

namespace {
std::shared_ptr<TDBPlacesEDeklPodmioty> &placeEntities()
{
    // Returned by reference, so registering and releasing change this same pointer.
    static std::shared_ptr<TDBPlacesEDeklPodmioty> place;
    return place;
}
}   // namespace

TDBPlacesEDeklPodmioty *PlaceEDeklPodmioty() { return placeEntities().get(); }

void RegisterPlaceEDeklPodmioty(TDeDeklaracje *module)
{
    placeEntities() = CreatePlace<TDBPlacesEDeklPodmioty>(module);
}

void ReleasePlaceEDeklPodmioty() { placeEntities().reset(); }
