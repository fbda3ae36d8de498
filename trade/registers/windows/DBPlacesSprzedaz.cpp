/*
 * Opens the editors of sales documents for the places of the main window and keeps the two place
 * objects. OpenEditShell runs the whole edit and stores its outcome in m_saved, which
 * GUI_ExecuteEditor later only reports. The places exist between InstallTradeDocumentPlaces and
 * RemoveTradeDocumentPlaces; outside that span their accessors return null.
 */
#include "trade/registers/windows/DBPlacesSprzedaz.h"

#include "trade/registers/TradeOperations.h"
#include "trade/registers/windows/RegistryOfficeNewDocument.h"

#include "trade/documents/INgPoCOM.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/SprzedRequestOBJ.h"
#include "trade/sales/windows/E_Sprzedaz.h"

using namespace Qt::StringLiterals;

// The registry guard goes with new documents started from the registry office, the other one with
// all remaining edits.
TDBPlacesSprzedaz::TDBPlacesSprzedaz()
    : m_guard(std::make_unique<TSprzedRequestOBJ>()),
      m_registryGuard(std::make_unique<TKancelariaRequestOBJ>())
{}

TDBPlacesSprzedaz::~TDBPlacesSprzedaz() = default;

// The caller is recognised by its place id passed as Option. Without an installed office place the
// answer is false.
bool TDBPlacesSprzedaz::FromRegistryOffice(int Option)
{
    TDBPlacesKancelaria *office = DBPlacesKancelaria();
    return office && Option == office->GetSysId();
}

bool TDBPlacesSprzedaz::OpenEditShell(const Variant &Key, int Mode, const Variant &, int Option)
{
    EditMode = Mode;
    // Cleared first, so an early return cannot leave the result of the previous edit.
    m_saved = false;
    // The places delete no document.
    if (Mode == pemDelete)
        return false;
    if (Mode == pemNew) {
        TNgTransact params;
        params.Data = DocumentWorkingDate();
        if (FromRegistryOffice(Option)) {
            params.Rodzaj = RegistryOfficeKind;
            // The kind is already fixed for this caller, so the user is not asked.
            params.AskKind = false;
            m_saved = EditNewSalesDocument(params, m_registryGuard.get());
        } else {
            params.AskKind = true;
            params.Rodzaj = 1;
            m_saved = EditNewSalesDocument(params, m_guard.get());
        }
        return m_saved;
    }
    QString key = VarToStr(Key);
    // Without a key from the caller the current row's is used; if that is empty too, nothing
    // opens.
    if (key.isEmpty())
        key = VarToStr(GetCurrentKey());
    if (key.isEmpty())
        return false;
    m_saved = EditStoredSalesDocument(key, m_guard.get());
    return m_saved;
}

bool TDBPlacesSprzedaz::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    const bool result = TDBPlaces::GUI_Edit(Key, Mode, Context, Option);
    // Back to the initial state, ready to ask the kind of the next document.
    if (TDSprzedaz *module = DSprzedaz()) {
        // Done whether or not the edit succeeded, and AskKind is set after the reset so that it
        // holds for the next document.
        module->ResetController();
        module->Controller()->NewParams.AskKind = true;
    }
    return result;
}

bool TDBPlacesSprzedaz::GUI_ExecuteEditor()
{
    // The document was edited, in the editor of its kind, when its shell
    // was opened; this tells whether it was saved.
    return m_saved;
}

bool TDBPlacesSprzedaz::AfterEdit() { return true; }

namespace {

std::shared_ptr<TDBPlacesSprzedaz> &tradeDocumentsPlace()
{
    static std::shared_ptr<TDBPlacesSprzedaz> place;
    return place;
}

std::shared_ptr<TDBPlacesKancelaria> &registryOfficePlace()
{
    static std::shared_ptr<TDBPlacesKancelaria> place;
    return place;
}

}   // namespace

TDBPlacesSprzedaz *DBPlacesSprzedaz() { return tradeDocumentsPlace().get(); }

TDBPlacesKancelaria *DBPlacesKancelaria() { return registryOfficePlace().get(); }

void InstallTradeDocumentPlaces()
{
    tradeDocumentsPlace() = CreatePlace<TDBPlacesSprzedaz>();
    tradeDocumentsPlace()->SetSysId(TradeOperationsPlaceId);
    registryOfficePlace() = CreatePlace<TDBPlacesKancelaria>();
    // FromRegistryOffice compares against this id.
    registryOfficePlace()->SetSysId(RegistryOfficePlaceId);
}

void RemoveTradeDocumentPlaces()
{
    registryOfficePlace().reset();
    tradeDocumentsPlace().reset();
}
