/*
 * Ties the branch shells of the counterparties' module to the place framework: a modal browse
 * window, a record editor and the branch tree. An edit takes two steps that share the edit shell:
 * OpenEditShell loads and positions it, then GUI_ExecuteEditor shows the editor on the key the
 * shell stands on. Browse and choice share one window and differ in its mode and in what they hand
 * back. Registration fills a single static holder and release empties it; the last function queues
 * this place with its neighbours under their row numbers.
 */
#include "parties/registers/windows/DBPlacesBranze.h"

#include "parties/registers/windows/KontrahForwarders.h"
#include "parties/registers/windows/KontrahStartOpen.h"
#include "parties/commaddr/windows/DBPlacesKontakty.h"
#include "parties/commaddr/windows/DBPlacesPhoneCall.h"
#include "parties/registers/windows/DBPlacesZrodlaPozyskania.h"

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/ShlKontrahBranze.h"
#include "parties/registers/windows/DBPlacesKontrahent.h"
#include "parties/registers/windows/DBPlacesPartiesRegisters.h"
#include "parties/kontrah/windows/EBranze.h"
#include "parties/registers/windows/FDBCBranze.h"

#include "dictionaries/treedict/TreeDictShells.h"
#include "dictionaries/treedict/windows/ETreeDict.h"
#include "dictionaries/treedict/windows/ETreeDictEx.h"

#include "bases/EData.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "filters/FilterItem.h"
#include "services/ScreenApplication.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Rows of the dictionary places' registration.
constexpr int KontrahentRow = 37;
constexpr int BranzeRow = 41;
constexpr int PhoneCallRow = 48;
constexpr int ContactsRow = 38;
// The sources of acquisition are registered last of all.
constexpr int ZrodlaPozyskaniaRow = 56;
// The persons place's row; the contacts and HR dictionaries follow it.
constexpr int PersonsRow = 34;
// The root name the path dialog gives an empty tree.
const QString TreeRootName = QStringLiteral("Wszystkie");

// Built on the first call, so it does not depend on the order in which statics of different files
// are constructed. The reference lets registration and release replace the pointer itself.
std::shared_ptr<TDBPlacesBranze> &branze()
{
    static std::shared_ptr<TDBPlacesBranze> place;
    return place;
}

}   // namespace

TDBPlacesBranze::TDBPlacesBranze(TDKontrahent *module) : m_module(module)
{
    SetSysId(PlaceSysId);
    if (m_module)
        SetShell(m_module->ShlKontrahBranze);
}

TPersistentDataSetShell *TDBPlacesBranze::GetEditShell()
{
    return m_module ? m_module->ShlEKontrahBranze : nullptr;
}

bool TDBPlacesBranze::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    // Set before the module test, so the editor flag and the mode change even when the call then
    // answers false.
    UseEditor = true;
    EditMode = Mode;
    if (!m_module)
        return false;
    // A new branch ignores the key passed in. In the other modes a missing or empty key is
    // replaced by the browse shell's current one, so "" with the list standing on branch B opens
    // B.
    Variant key = Key;
    if (Mode == pemNew)
        key = Variant::Null();
    else if (!key.HasValue() || (key.IsText() && key.ToString().isEmpty()))
        key = GetCurrentKey();
    // An empty list has no branch to edit or delete.
    if (Mode != pemNew && (!key.HasValue() || (key.IsText() && key.ToString().isEmpty())))
        return false;
    // The edit shell reads the branches of its master's counterparty.
    TShlEKontrahBranze *edit = m_module->ShlEKontrahBranze;
    edit->EditRecord(key, TPersistentDataSetBrowseShell::TRecordAction(Mode));
    if (edit->Aborted)
        return false;
    // A branch deleted meanwhile is not among them, and the shell stands on
    // another branch of the counterparty: editing or deleting would hit that one.
    if (Mode != pemNew && key.HasValue() && VarToStr(edit->GetKeyValue()) != VarToStr(key)) {
        ScreenWarning(BranchGoneMessage);
        return false;
    }
    return true;
}

bool TDBPlacesBranze::GUI_ExecuteEditor()
{
    if (!m_module)
        return false;
    TShlEKontrahBranze *edit = m_module->ShlEKontrahBranze;
    // The key comes from the edit shell, so OpenEditShell must have succeeded first. The editor
    // gets ModeEdit even when a new branch was opened.
    ExecuteEditor([] { return new TEBranze; }, edit->GetKeyValue(), TEData::ModeEdit, edit);
    // Whatever the editor left pending goes to the server too.
    if (auto *ds = dynamic_cast<TClientDataSet *>(edit->GetDataSet()); ds && ds->Active() && ds->UpdatesPending())
        edit->ApplyChanges(-1);
    // Tells only that the editor was shown; its own result is not used.
    return true;
}

// Precondition: m_module is set; GUI_Browse and GUI_Choice test it before calling. The result is
// the window's modal result.
int TDBPlacesBranze::showWindow(int mode, const QString &caption)
{
    TShlKontrahBranze *shell = m_module->ShlKontrahBranze;
    // Closed first so that the window starts from rows read now and not from those of an earlier
    // opening.
    shell->Close();
    shell->RefreshCycle(false);
    return ShowBrowseWindowModal(
        PlaceSysId, shell->GetDataSet(), [this] { return new TFDBCBranze(this); }, mode, true, shell, caption);
}

bool TDBPlacesBranze::GUI_Browse()
{
    if (!m_module)
        return false;
    try {
        return showWindow(TFDBChild::bmClose, BrowseCaption) == mrOk;
    } catch (const Exception &e) {
        ScreenErrorReport(BrowseCaption + QStringLiteral(": GUI_Browse"), &e);
        return false;
    }
}

bool TDBPlacesBranze::GUI_Choice(Variant &Key, const QString &Caption)
{
    if (!m_module)
        return false;
    try {
        // Key is written only after OK, so a cancelled choice leaves the caller's value as it was.
        if (showWindow(TFDBChild::bmChoice, Caption.isEmpty() ? BrowseCaption : Caption) != mrOk)
            return false;
        Key = GetCurrentKey();
        return true;
    } catch (const Exception &e) {
        ScreenErrorReport(BrowseCaption + QStringLiteral(": GUI_Choice"), &e);
        return false;
    }
}

QString TDBPlacesBranze::GetBranchPath() { return m_module ? m_module->ShlKontrahBranze->KontrGUID : QString(); }

// Does not reopen the list; showWindow does that the next time the window is shown.
void TDBPlacesBranze::SetBranchPath(const QString &kontrGUID)
{
    if (m_module)
        m_module->ShlKontrahBranze->KontrGUID = kontrGUID;
}

bool TDBPlacesBranze::GUI_ChooseBranchForFilter(TFilterItem *item)
{
    if (!m_module || !item)
        return false;
    TShlTreeDictEx *tree = m_module->ShlTreeDictEx;
    tree->Close();
    tree->RefreshCycle(false);
    QString path = VarToStr(item->ValueDown());
    if (!ChooseTreeDictNode(TreeCaption, TreeRootName, tree, path))
        return false;
    // Reached only on OK; after a cancel the filter item keeps its value.
    item->SetValueDown(Variant(path));
    return true;
}

bool TDBPlacesBranze::GUI_EditBranchTree()
{
    if (!m_module)
        return false;
    QString key;
    return EditTreeDictEx(TreeCaption, key, m_module->ShlTreeDictEx, true);
}

// ------------------------------------------------------------------ registration

TDBPlacesBranze *PlaceBranze() { return branze().get(); }

void RegisterPlaceBranze(TDKontrahent *module)
{
    branze() = CreatePlace<TDBPlacesBranze>(module ? module : DKontrahent());
    // The action looks the place up when it runs and holds no pointer of its own, so it does
    // nothing after a release and finds the new place after another registration.
    TPlaceDispatcher::PlaceActions()[TDBPlacesBranze::PlaceSysId] = [] {
        if (TDBPlacesBranze *place = PlaceBranze())
            place->GUI_EditBranchTree();
    };
}

void ReleasePlaceBranze()
{
    // The action goes first, so node 10500 stops leading here before the place is let go.
    TPlaceDispatcher::PlaceActions().erase(TDBPlacesBranze::PlaceSysId);
    branze().reset();
}

// Each call hands over a row number with a function that registers and one that releases. The
// calls are not in row order: 41 is added before 38.
void AddPartiesPlaceRegistrations()
{
    AddPlaceRegistration(PersonsRow, RegisterPartiesRegisterPlaces, ReleasePartiesRegisterPlaces);
    AddPlaceRegistration(
        KontrahentRow,
        [] {
            // Without the counterparties' module the place has no shell.
            RegisterPlaceKontrahent(DKontrahent() != nullptr);
            InstallForwarderHooks();
            OpenKontrahentAtStart(PlaceKontrahent(), QCoreApplication::arguments(), QDir::currentPath());
        },
        [] {
            // Undone in reverse order: the hooks were installed after the place, so they are
            // removed before it.
            RemoveForwarderHooks();
            ReleasePlaceKontrahent();
        });
    // The lambda is needed for the default argument, which a plain function pointer would lose;
    // the null module then makes the registration use DKontrahent().
    AddPlaceRegistration(BranzeRow, [] { RegisterPlaceBranze(); }, ReleasePlaceBranze);
    AddPlaceRegistration(ContactsRow, RegisterContactPlaces, ReleaseContactPlaces);
    AddPlaceRegistration(PhoneCallRow, RegisterPlacePhoneCall, ReleasePlacePhoneCall);
    AddPlaceRegistration(ZrodlaPozyskaniaRow, [] { RegisterPlaceZrodlaPozyskania(); }, ReleasePlaceZrodlaPozyskania);
}
