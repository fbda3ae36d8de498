/*
 * Keeps one goods key and works two substitutes shells with it: the browse shell for listing and
 * choosing, the edit shell for editing. SetGoodsKey passes the key to both; PrepareFor also sets
 * the warehouse and reads the browse rows again, and GUI_ChooseSubstitute runs the choice over
 * them and hands back the GUID of the row left current. OpenEditShell reads the edit shell for the
 * same key and goes to one pair. Either shell pointer may be null, so it is tested before a call
 * goes through it.
 */
#include "goods/towary/windows/DBPlacesZamienniki.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/ShlZamienniki.h"
#include "goods/towary/windows/EZamienniki.h"
#include "goods/towary/windows/GoodsRegisterAccess.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"

namespace {
// The list's and the choice's size on the screen.
constexpr int SubstitutesWidth = 700;
constexpr int SubstitutesHeight = 400;
}   // namespace

TDBPlacesZamienniki::TDBPlacesZamienniki(TShlZamienniki *Substitutes, TShlEZamienniki *Editing)
    : m_browse(Substitutes), m_edit(Editing)
{
    SetSysId(PlaceSysId);
    SetShell(Substitutes);
}

void TDBPlacesZamienniki::SetGoodsKey(const Variant &Key)
{
    m_goodsKey = VarToStr(Key);
    if (m_edit)
        m_edit->SetTowarGUID(m_goodsKey);
    if (m_browse)
        m_browse->SetTowarGUID(m_goodsKey);
}

QString TDBPlacesZamienniki::GetGoodsName() const { return m_browse ? m_browse->TowarText() : QString(); }

void TDBPlacesZamienniki::SetGoodsName(const QString &Name)
{
    if (m_browse)
        m_browse->SetTowarText(Name);
    if (m_edit)
        m_edit->SetTowarText(Name);
}

int TDBPlacesZamienniki::GetWarehouse() const { return m_browse ? m_browse->Magazyn : 0; }

void TDBPlacesZamienniki::SetWarehouse(int Warehouse)
{
    if (m_browse)
        m_browse->Magazyn = Warehouse;
}

void TDBPlacesZamienniki::PrepareFor(const Variant &GoodsKey, int Warehouse)
{
    if (!m_browse)
        return;
    // The key and the warehouse change while the shell is closed, and the single RefreshCycle then
    // reads the rows with both new values in place.
    m_browse->Close();
    SetGoodsKey(GoodsKey);
    SetWarehouse(Warehouse);
    m_browse->RefreshCycle(false);
}

bool TDBPlacesZamienniki::GUI_ChooseSubstitute(const Variant &GoodsKey, Variant &Substitute, const QString &Caption,
                                               int Warehouse)
{
    IDbGuiSupport *support = DbGuiSupport();
    if (!m_browse || !support)
        return false;
    PrepareFor(GoodsKey, Warehouse);
    TDataSet *ds = m_browse->GetDataSet();
    // The row can be sought only now, because PrepareFor has just replaced the rows. An empty
    // Substitute skips the search and leaves the cursor where the read put it.
    if (ds && ds->Active() && !VarToStr(Substitute).isEmpty())
        ds->Locate(QStringLiteral("GUID"), Substitute, {});
    // The name is asked for after PrepareFor, so it belongs to the new goods. For goods named Bolt
    // and an empty Caption the result is: Wybierz zamiennik towaru..."Bolt".
    const QString caption = Caption.isEmpty() ? ChooseCaption.arg(GetGoodsName()) : Caption;
    TDBPlacesSlowniki *goods = GoodsRegisterPlace();
    const QIcon icon = goods ? goods->GetIcon() : QIcon();
    if (!support->ChoiceFromShell(caption, m_browse, SubstitutesWidth, SubstitutesHeight, &icon, QString()))
        return false;
    // The answer is the row the dataset stands on after OK. An empty list, a missing GUID column
    // or an empty GUID counts as no choice, and Substitute then keeps its old value.
    const TField *guid = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(QStringLiteral("GUID")) : nullptr;
    if (!guid || guid->AsString().isEmpty())
        return false;
    Substitute = Variant(guid->AsString());
    return true;
}

bool TDBPlacesZamienniki::GUI_Browse()
{
    IDbGuiSupport *support = DbGuiSupport();
    if (!m_browse || !support)
        return false;
    // A shell that is already open is shown with the rows it has; only a closed one is read here.
    if (!m_browse->IsActive())
        m_browse->RefreshCycle(false);
    const QIcon icon = GetIcon();
    return support->ChoiceFromShell(BrowseCaption, m_browse, SubstitutesWidth, SubstitutesHeight, &icon, QString());
}

bool TDBPlacesZamienniki::GUI_Choice(Variant &Key, const QString &Caption)
{
    Variant chosen = Key;
    if (!GUI_ChooseSubstitute(GetGoodsKey(), chosen, Caption, ChoiceWarehouse))
        return false;
    Key = chosen;
    return true;
}

bool TDBPlacesZamienniki::GUI_ExecuteEditor()
{
    const Variant key = m_edit && m_edit->IsActive() && !m_edit->IsEmpty() ? m_edit->GetKeyValue() : Variant();
    ExecuteEditor([] { return new TEZamienniki; }, key, TEData::ModeEdit, m_edit);
    return true;
}

TPersistentDataSetShell *TDBPlacesZamienniki::GetEditShell() { return m_edit; }

bool TDBPlacesZamienniki::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    if (!m_edit)
        return false;
    Variant key = Key;
    if (VarToStr(key).isEmpty() && m_browse && m_browse->IsActive() && !m_browse->IsEmpty())
        key = GetCurrentKey();
    m_edit->SetTowarGUID(m_goodsKey);
    // Closing before the read drops rows left from an earlier opening, which may belong to another
    // goods item.
    m_edit->Close();
    m_edit->RefreshCycle(false);
    if (!m_edit->IsActive()) {
        // The shell keeps the server's reason instead of raising it.
        if (!m_edit->LastErrorMessage.isEmpty())
            ScreenError(m_edit->LastErrorMessage);
        return false;
    }
    if (!VarToStr(key).isEmpty())
        m_edit->LocateKeyValue(key);
    return true;
}

// ---------------------------------------------------------------- registration

TDBPlacesZamienniki *PlaceZamienniki() { return Services::Get<TDBPlacesZamienniki>(); }

void RegisterPlaceZamienniki()
{
    TDTowary *module = DTowary();
    // Both shells are required. If either is lacking nothing is installed, and PlaceZamienniki()
    // goes on answering as before the call.
    if (!module || !module->ShlZamienniki || !module->ShlEZamienniki)
        return;
    Services::Install<TDBPlacesZamienniki>(
        CreatePlace<TDBPlacesZamienniki>(module->ShlZamienniki, module->ShlEZamienniki));
}

void ReleasePlaceZamienniki() { Services::Install<TDBPlacesZamienniki>(nullptr); }
