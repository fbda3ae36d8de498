/*
 * Connects the contact places with the edit shells of their data modules. Both places exist from
 * RegisterContactPlaces to ReleaseContactPlaces, held in function-level statics. The accessors
 * look the shell up on each call and forward to it, so owner mode and keys live in the shell and
 * not in the place. Opening a record goes through one shared helper for both places.
 */
#include "parties/commaddr/windows/DBPlacesKontakty.h"

#include "parties/commaddr/D_Kontakty.h"
#include "parties/commaddr/D_PimAdr.h"
#include "parties/commaddr/ShellsPim.h"
#include "parties/commaddr/windows/EPimAdr.h"

namespace {

// Returns a reference so that registering and releasing can replace the pointer itself.
std::shared_ptr<TDBPlacesKontakty> &kontakty()
{
    static std::shared_ptr<TDBPlacesKontakty> place;
    return place;
}

std::shared_ptr<TDBPlacesPimAdr> &pimAdr()
{
    static std::shared_ptr<TDBPlacesPimAdr> place;
    return place;
}

// A missing value and an empty text both mean no key; a number counts as a key, even 0.
bool noContactKey(const Variant &key) { return !key.HasValue() || (key.IsText() && key.ToString().isEmpty()); }

// Settles the key, runs the edit and reports whether it went through without an abort.
bool openEdit(TDBPlaces &place, TPersistentDataSetShell *shell, const Variant &Key, int Mode)
{
    // The cast also gives null for a null shell, so a missing data module ends in false.
    auto *edit = dynamic_cast<TPersistentDataSetBrowseShell *>(shell);
    if (!edit)
        return false;
    const Variant key = noContactKey(Key) ? place.GetCurrentKey() : Key;
    // Only pemNew inserts; any other mode edits.
    const auto action = Mode == pemNew ? TPersistentDataSetBrowseShell::saInsert : TPersistentDataSetBrowseShell::saEdit;
    edit->EditRecord(key, action);
    return !edit->Aborted;
}

}   // namespace

// Null when there is no data module. The callers test for this: getters then answer 0 or an empty
// value, and setters do nothing.
TShlEKontakty *TDBPlacesKontakty::shell() const
{
    TDKontakty *module = DKontakty();
    return module ? module->ShlEKontakty : nullptr;
}

bool TDBPlacesKontakty::GUI_ExecuteEditor()
{
    (void)GetCurrentKey();
    return true;
}

TPersistentDataSetShell *TDBPlacesKontakty::GetEditShell() { return shell(); }

bool TDBPlacesKontakty::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    // Set before the shell is opened, so the mode stays changed even when the opening fails.
    EditMode = Mode;
    return openEdit(*this, shell(), Key, Mode);
}

int TDBPlacesKontakty::GetOwnerMode() const { return shell() ? shell()->OwnerMode : 0; }
QString TDBPlacesKontakty::GetCounterpartyKey() const { return shell() ? shell()->KontrGUID : QString(); }
QString TDBPlacesKontakty::GetPersonKey() const { return shell() ? shell()->OsobaGUID : QString(); }

void TDBPlacesKontakty::SetOwnerMode(int Mode)
{
    if (TShlEKontakty *s = shell())
        s->OwnerMode = Mode;
}

// False without a shell; otherwise the shell's own answer.
bool TDBPlacesKontakty::SetCounterpartyKey(const QString &Key)
{
    TShlEKontakty *s = shell();
    return s && s->SetKontrGUID(Key);
}

void TDBPlacesKontakty::SetPersonKey(const QString &Key)
{
    if (TShlEKontakty *s = shell())
        s->OsobaGUID = Key;
}

Variant TDBPlacesKontakty::GetExtraKey() const { return shell() ? shell()->PlaceValue : Variant(); }

void TDBPlacesKontakty::SetExtraKey(const Variant &Value)
{
    if (TShlEKontakty *s = shell())
        s->PlaceValue = Value;
}

TPersistentDataSetShell *TDBPlacesPimAdr::GetEditShell()
{
    TDPimAdr *module = DPimAdr();
    return module ? module->ShellEPim : nullptr;
}

bool TDBPlacesPimAdr::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    return openEdit(*this, GetEditShell(), Key, Mode);
}

bool TDBPlacesPimAdr::EditContacts(const QString &OwnerKind, const QString &OwnerKey, const QString &CurrentKey,
                                   const QString &RecordMode)
{
    return ExecuteContactEditor(OwnerKind, OwnerKey, CurrentKey, RecordMode);
}

// The place stays owned by the static pointer. The result is null before registration and after
// release.
TDBPlacesKontakty *PlaceKontakty() { return kontakty().get(); }
TDBPlacesPimAdr *PlacePimAdr() { return pimAdr().get(); }

void RegisterContactPlaces()
{
    // Registering again drops this file's hold on the earlier place.
    kontakty() = CreatePlace<TDBPlacesKontakty>();
    kontakty()->SetSysId(TDBPlacesKontakty::PlaceSysId);
    pimAdr() = CreatePlace<TDBPlacesPimAdr>();
}

void ReleaseContactPlaces()
{
    pimAdr().reset();
    kontakty().reset();
}
