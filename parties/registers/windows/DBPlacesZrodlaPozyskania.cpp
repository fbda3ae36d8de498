/*
 * Offers the acquisition sources as a browse and choice place over a shell of the counterparty
 * module, with one shared instance that registration makes and release drops. Browse and choice
 * both work on the shell's dataset: the choice leaves the cursor on the chosen row, and the text
 * is then read from that row.
 */
#include "parties/registers/windows/DBPlacesZrodlaPozyskania.h"

#include "parties/kontrah/D_Kontrahent.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "shells/ClientDataSetBrowseShell.h"

namespace {

std::shared_ptr<TDBPlacesZrodlaPozyskania> &zrodla()
{
    static std::shared_ptr<TDBPlacesZrodlaPozyskania> place;
    return place;
}

}   // namespace

// The shell is read from the module once, here, so a shell the module gets later is not picked up
// until the place is registered again.
TDBPlacesZrodlaPozyskania::TDBPlacesZrodlaPozyskania(TDKontrahent *module)
    : TDBPlacesSlowniki(PlaceSysId, module ? module->ShlZrodlaPozyskania : nullptr, Caption, false),
      m_module(module)
{}

bool TDBPlacesZrodlaPozyskania::GUI_Choice(Variant &Key, const QString &ChoiceCaption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return false;
    shell->OpenIfClosed(false);
    return GUI_ChoiceGeneric(Key, ChoiceCaption.isEmpty() ? Caption : ChoiceCaption);
}

QString TDBPlacesZrodlaPozyskania::ChooseSourceText(const QString &Current)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return QString();
    shell->OpenIfClosed(false);
    // The list stands on the source the field names now, when it is one.
    TDataSet *ds = shell->GetDataSet();
    if (!Current.isEmpty() && ds && ds->Active())
        ds->Locate(QStringLiteral("DisplayValue"), Variant(Current));
    Variant key;
    // The returned key is not used: the cursor already stands on the chosen row. The further
    // checks cover an accepted choice over an empty or closed list.
    if (!GUI_Choice(key, QStringLiteral("Wybierz źródło pozyskania")) || !ds || !ds->Active() || ds->IsEmpty())
        return QString();
    return ds->FieldByName(QStringLiteral("DisplayValue"))->AsString();
}

TDBPlacesZrodlaPozyskania *PlaceZrodlaPozyskania() { return zrodla().get(); }

void RegisterPlaceZrodlaPozyskania(TDKontrahent *module)
{
    zrodla() = CreatePlace<TDBPlacesZrodlaPozyskania>(module ? module : DKontrahent());
}

void ReleasePlaceZrodlaPozyskania() { zrodla().reset(); }
