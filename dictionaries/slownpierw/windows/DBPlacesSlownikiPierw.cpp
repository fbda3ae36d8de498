/*
 * Connects the dictionaries and the category columns to the program's places: rights, browsing,
 * editing by key, and registration. Each place is held in one static shared pointer, set on
 * registration and cleared on release, and it forwards to the module's shells. Editing by key
 * first looks in the definition list, because a category column needs different dialogs from an
 * ordinary dictionary. Definitions are edited in the clone and sent from there, while values are
 * opened in a shell of their own before the editor is shown.
 */
#include "dictionaries/slownpierw/windows/DBPlacesSlownikiPierw.h"

#include "dictionaries/slownpierw/D_SlownPierw.h"
#include "dictionaries/slownpierw/CatColShells.h"
#include "dictionaries/slownpierw/SlownPierwShells.h"
#include "dictionaries/slownpierw/windows/CatColWindows.h"
#include "dictionaries/slownpierw/windows/SlownPierwWindows.h"

#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "user/UprawnieniaList.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"

#include <QApplication>
#include <optional>

namespace {

// Rows of the dictionary places' registration.
constexpr int SlownikiPierwRow = 10;
constexpr int KatColsNameRow = 43;

// Returns a reference so that registration and release can replace the pointer itself. It is empty
// before the first registration and after release.
std::shared_ptr<TDBPlacesSlownikiPierw> &slownikiPierw()
{
    static std::shared_ptr<TDBPlacesSlownikiPierw> place;
    return place;
}

std::shared_ptr<TDBPlacesKatColsName> &katColsName()
{
    static std::shared_ptr<TDBPlacesKatColsName> place;
    return place;
}

// The user's level of the key when the user has it; nothing otherwise.
std::optional<int> definedLevel(const QString &key)
{
    const IUser *user = CurrentUser();
    // The cast also gives null when there is no user, so the caller gets no level in that case
    // either. A missing key is thereby kept apart from a key with a low level.
    const auto *rights = dynamic_cast<const TUprawnieniaList *>(user);
    if (!rights || !rights->HasKey(key))
        return std::nullopt;
    return user->GetLevel(key);
}

// Asked for at the moment a dialog opens; without an active window it is null and the dialog has
// no parent.
QWidget *dialogOwner() { return QApplication::activeWindow(); }

}   // namespace

// ------------------------------------------------------------------ primary dictionaries

TDBPlacesSlownikiPierw::TDBPlacesSlownikiPierw(TDSlownPierw *module) : m_module(module)
{
    // The shell is set only when there is a module, so a place built without one stays usable but
    // empty.
    SetSysId(PlaceSysId);
    if (m_module)
        SetShell(m_module->ShellDefClone());
}

void TDBPlacesSlownikiPierw::RightsChanged()
{
    TDBPlaces::RightsChanged();
    if (!m_module)
        return;
    // The level goes to the definition list, not to the clone this place shows. When the user
    // lacks the key, the level set earlier is left as it is.
    if (const auto level = definedLevel(DefinicjaSlowPierwModyfi))
        m_module->ShellDef()->SetExternalUprawnienie(*level);
}

bool TDBPlacesSlownikiPierw::GUI_Browse()
{
    if (!m_module)
        return false;
    // The window is shown, yet the result is false in both cases, so it does not tell whether
    // anything was opened.
    ShowSlownPierw(BrowseCaption, QString(), true);
    return false;
}

TPersistentDataSetShell *TDBPlacesSlownikiPierw::GetEditShell()
{
    return m_module ? m_module->ShellEDef() : nullptr;
}

bool TDBPlacesSlownikiPierw::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    if (!m_module)
        return false;
    // Aborted is read only after OpenDictionary has succeeded, so it tells about this opening and
    // not an earlier one.
    return m_module->OpenDictionary(VarToStr(Key)) && !m_module->ShellEDef()->Aborted;
}

bool TDBPlacesSlownikiPierw::GUI_ExecuteEditor()
{
    if (!m_module)
        return false;
    // The null column list makes the editor work on the ordinary dictionary opened before. True
    // means that the editor was shown, not that something was saved.
    TESlownPierw editor(m_module, nullptr, dialogOwner());
    editor.exec();
    return true;
}

// Works on the clone's current row, so for an existing definition the caller must have located it.
// A cancelled dialog discards the clone's changes, and a confirmed one is sent at once.
bool TDBPlacesSlownikiPierw::editDefinition(int mode)
{
    TShellSlownPierwDefClone *definitions = m_module->ShellDefClone();
    TDataSet *ds = definitions->GetDataSet();
    // The place's clone sends its row through the list (CloneApply.h).
    if (!EditSlownPierwDef(ds, nullptr, false, mode, false)) {
        definitions->CancelChanges();
        return false;
    }
    // Any failed row counts as not edited, and the column names are then not refreshed.
    if (definitions->ApplyChanges(-1) != 0)
        return false;
    m_module->KatColsName()->RefreshAndNotify();
    return true;
}

// Decides by the kind of definition first and by the mode second. A category column is dealt with
// completely in its own branch; an ordinary dictionary has its definition created or changed, or
// its values opened in the editor.
bool TDBPlacesSlownikiPierw::GUI_Edit(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    if (!m_module)
        return false;
    const QString key = VarToStr(Key);
    TShellSlownPierwDef *list = m_module->ShellDef();
    // The list may not have been read yet, and Locate below needs its rows.
    if (!list->IsActive())
        list->RefreshCycle(false);
    TDataSet *defs = list->GetDataSet();
    // An empty key counts as not found, which still lets a new definition through further down.
    const bool found = !key.isEmpty() && defs->Locate(QStringLiteral("GUID"), Variant(key));

    // This comes before the check for a new definition, so asking for a new one while on a
    // category column gives the message instead of a dialog.
    if (found && defs->FieldByName(QStringLiteral("IsCatCol"))->AsInteger() != 0) {
        const int typ = defs->FieldByName(QStringLiteral("Typ"))->AsInteger();
        const int column = defs->FieldByName(QStringLiteral("ColNr"))->AsInteger();
        if (Mode == spmDefinition) {
            TShlKatColsName *names = m_module->KatColsName();
            // The order matters: rights first, then moving to the column's row, then the dialog on
            // that row. The names are refreshed only if all three succeed.
            if (ShellAllowsEditing(names) && names->LocateColumn(typ, column)
                && EditSlownPierwDef(names->GetDataSet(), dynamic_cast<TClientDataSet *>(names->GetDataSet()), false,
                                     spmDefinition, true))
                names->RefreshAndNotify();
        } else if (Mode == spmNew) {
            ScreenMessage(NoNewCatColText);
        } else if (Mode == spmEditValues) {
            TAllCatCols *all = m_module->AllCatCols();
            if (all && ShellAllowsEditing(all->Master())) {
                // Type and column must be set before the editor is built on the shared column
                // lists.
                all->CurrentTyp = typ;
                all->CurrentColumn = column;
                TESlownPierw editor(m_module, all, dialogOwner());
                editor.exec();
            }
        }
        // A category column gives false in every mode, even after a successful edit.
        return false;
    }

    // A new definition needs no existing row, so this stands before the check for a found key.
    if (Mode == spmNew)
        return editDefinition(spmNew);
    if (!found)
        return false;
    if (Mode == spmDefinition) {
        // Rights are asked of the main list, but the row is located in the clone, because that is
        // the dataset editDefinition changes.
        if (!ShellAllowsEditing(list) || !m_module->ShellDefClone()->LocateKey(Variant(key)))
            return false;
        return editDefinition(spmDefinition);
    }
    // The remaining modes open the values. The call passes pemEdit, so EditMode no longer holds
    // the caller's mode afterwards.
    if (!OpenEditShell(Key, pemEdit, Variant(), 0))
        return false;
    return GUI_ExecuteEditor();
}

// Opens the dictionary by key and applies its edit shell without showing the editor.
bool TDBPlacesSlownikiPierw::ApplyDefinitionEdit(const QString &key)
{
    if (!OpenEditShell(Variant(key), pemEdit, Variant(), 0) || !GetEditShell())
        return false;
    m_module->ShellEDef()->ApplyChanges(-1);
    return true;
}

// ------------------------------------------------------------------ category columns

TDBPlacesKatColsName::TDBPlacesKatColsName(TDSlownPierw *module) : m_module(module)
{
    SetSysId(PlaceSysId);
    if (m_module)
        SetShell(m_module->CatColMaster());
}

void TDBPlacesKatColsName::RightsChanged()
{
    TDBPlaces::RightsChanged();
    if (!m_module)
        return;
    // Two separate keys: one governs the shell with the columns' values, the other the shell with
    // their names. Each is applied only if the user has it.
    if (const auto level = definedLevel(KatColEdycja))
        m_module->CatColMaster()->SetExternalUprawnienie(*level);
    if (const auto level = definedLevel(DefinicjaKatColModyfi))
        m_module->KatColsName()->SetExternalUprawnienie(*level);
}

bool TDBPlacesKatColsName::GUI_Browse()
{
    if (!m_module)
        return false;
    ShowSlownPierwKatCols(BrowseCaption, QString(), false);
    return false;
}

QString TDBPlacesKatColsName::GetCatColName(int typ, int index)
{
    // The shell is set only together with a module, so testing it also guards the use of m_module.
    return GetShell() ? m_module->GetCatColName(typ, index) : QString();
}

void TDBPlacesKatColsName::SetCatColFilterCaption(TFilterConteners *filters, int typ, int index,
                                                  const QString &fieldName)
{
    // The leading colons are needed because the method hides the free function of the same name.
    if (GetShell())
        ::SetCatColFilterCaption(m_module->KatColsName(), filters, typ, index, fieldName);
}

void TDBPlacesKatColsName::SetCatColTypeFilterCaptions(TFilterConteners *filters, int typ)
{
    if (GetShell())
        ::SetCatColTypeFilterCaptions(m_module->KatColsName(), filters, typ);
}

void TDBPlacesKatColsName::SetCatColPairFilterCaptions(TFilterConteners *filters, bool swapped)
{
    if (GetShell())
        ::SetCatColPairFilterCaptions(m_module->KatColsName(), filters, swapped);
}

TClientDataSet *TDBPlacesKatColsName::GetColumnDataSet(int typ, int index)
{
    // Null when there is no module or it has no column lists, so callers must test the result.
    return m_module && m_module->AllCatCols() ? m_module->AllCatCols()->GetColumnDataSet(typ, index) : nullptr;
}

TShellECatCol *TDBPlacesKatColsName::GetColumnShell(int typ, int index)
{
    return m_module && m_module->AllCatCols() ? m_module->AllCatCols()->GetColumnShell(typ, index) : nullptr;
}

bool TDBPlacesKatColsName::EditRecordCatCols(int typ, TDataSet *record, const QStringList &fieldNames)
{
    // Without the leading colons this would call itself without end, as the free function takes
    // the same arguments.
    return ::EditRecordCatCols(typ, record, fieldNames);
}

bool TDBPlacesKatColsName::EditCatColsFree(int typ, QString &result) { return ::EditCatColsFree(typ, result); }

// ------------------------------------------------------------------ registration

TDBPlacesSlownikiPierw *PlaceSlownikiPierw() { return slownikiPierw().get(); }

TDBPlacesKatColsName *PlaceKatColsName() { return katColsName().get(); }

void RegisterPlaceSlownikiPierw(TDSlownPierw *module)
{
    slownikiPierw() = CreatePlace<TDBPlacesSlownikiPierw>(module ? module : DSlownPierw());
    // The user's rights were read before the places exist.
    slownikiPierw()->RightsChanged();
    // The action looks the place up when it runs instead of holding a pointer, so after a release
    // it finds null and does nothing.
    TPlaceDispatcher::PlaceActions()[TDBPlacesSlownikiPierw::NodeSysId] = [] {
        if (TDBPlacesSlownikiPierw *place = PlaceSlownikiPierw())
            place->GUI_Browse();
    };
}

void ReleasePlaceSlownikiPierw()
{
    // The action goes before the place it opens, under the same id that registration used.
    TPlaceDispatcher::PlaceActions().erase(TDBPlacesSlownikiPierw::NodeSysId);
    slownikiPierw().reset();
}

void RegisterPlaceKatColsName(TDSlownPierw *module)
{
    // Resolved up front because the module is needed again below, after the place has been
    // created.
    if (!module)
        module = DSlownPierw();
    katColsName() = CreatePlace<TDBPlacesKatColsName>(module);
    // Other code reaches this place through its interface, and the service holds a share in it, so
    // the release has to withdraw it there as well.
    Services::Install<IDBPlacesKatColsName>(katColsName());
    katColsName()->RightsChanged();
    // Every type's every column as the server has it now.
    if (module && module->CatColMaster()->IsActive())
        module->CatColMaster()->RefreshAndRelocate();
    TPlaceDispatcher::PlaceActions()[TDBPlacesKatColsName::PlaceSysId] = [] {
        if (TDBPlacesKatColsName *place = PlaceKatColsName())
            place->GUI_Browse();
    };
}

void ReleasePlaceKatColsName()
{
    TPlaceDispatcher::PlaceActions().erase(TDBPlacesKatColsName::PlaceSysId);
    // Withdrawn before the static pointer is cleared; otherwise the service's share would keep the
    // place alive.
    Services::Install<IDBPlacesKatColsName>(nullptr);
    katColsName().reset();
}

void AddSlownPierwPlaceRegistrations()
{
    // The lambdas call registration without an argument, so the module is taken from DSlownPierw
    // when the place is registered and not now. The release functions take no argument and are
    // passed as they are.
    AddPlaceRegistration(SlownikiPierwRow, [] { RegisterPlaceSlownikiPierw(); }, ReleasePlaceSlownikiPierw);
    AddPlaceRegistration(KatColsNameRow, [] { RegisterPlaceKatColsName(); }, ReleasePlaceKatColsName);
}
