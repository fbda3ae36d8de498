/*
 * Connects one place of the program, its shell of records and its SysId, with editing, choosing,
 * finding and showing. An object registers with Places() for its lifetime and reacts to the named
 * messages it gets there. The browse shell in m_shell is the shared state: choices, lookups and
 * refreshes read or move its cursor. GUI_Edit works through a separate edit shell and then has
 * RefreshAfterEdit bring the browse shell up to date. Dialogs come from DbGuiSupport(), and
 * without it the methods that need one return false.
 */
#include "bases/DBPlaces.h"

#include "bases/AppCenter.h"
#include "bases/Places.h"
#include "dialogs/DbGuiSupport.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "stored/JProfile.h"
#include "stored/Upodobania.h"

#include <QScopeGuard>

namespace {

// How far above the active control's top left corner GUI_Find places its dialog: a control at
// screen y 400 gives 310.
constexpr int FindDialogRaise = 90;

bool hasValue(const Variant &v) { return v.HasValue(); }

// Leaves a record that is already being edited or inserted in its state, so values entered so far
// stay pending.
void editUnlessEditing(TDataSet *dataSet)
{
    if (dataSet->State() != dsEdit && dataSet->State() != dsInsert)
        dataSet->Edit();
}

}   // namespace

TDBPlacesPersistant::TDBPlacesPersistant() { Places().AddActor(this); }

// Must mirror the constructor, or Places() would keep a pointer to a destroyed actor.
TDBPlacesPersistant::~TDBPlacesPersistant() { Places().RemoveActor(this); }

// Overwrites RefreshMode, so a call of SetRefreshMode lasts only when it comes after this one.
void TDBPlacesPersistant::Initialize()
{
    InitPreferences();
    RefreshMode = DefaultRefreshMode;
}

void TDBPlacesPersistant::InitPreferences()
{
    m_preferences = CreatePreferences();
    // This text is the baseline SavePreferences compares with; it is empty when CreatePreferences
    // gives no object.
    m_savedPreferences = m_preferences ? m_preferences->GetStoredProps() : QString();
}

// Null both without a shell and with one that is no browse shell, so callers have to test the
// result.
TPersistentDataSetBrowseShell *TDBPlacesPersistant::BrowseShell() const
{
    return dynamic_cast<TPersistentDataSetBrowseShell *>(m_shell);
}

IDBPlacesPersistant *TDBPlacesPersistant::SetRefreshMode(int Mode)
{
    RefreshMode = Mode;
    // Returning the interface lets a caller chain the setting with the next call.
    return this;
}

void TDBPlacesPersistant::SetShell(TPersistentDataSetShell *Shell)
{
    if (Shell == m_shell)
        return;
    // Stored before ShellChanged runs, so that code called from there already sees the new shell.
    // Setting the same shell again notifies nobody.
    m_shell = Shell;
    ShellChanged();
}

IDBPlacesPersistant *TDBPlacesPersistant::SetUseEditor(bool Flag)
{
    UseEditor = Flag;
    return this;
}

QIcon TDBPlacesPersistant::GetIcon()
{
    const TAppItems *items = CurrentAppItems();
    const TAppNode *node = items ? items->FindBySysId(m_sysId) : nullptr;
    return node ? node->Icon16() : QIcon();
}

Variant TDBPlacesPersistant::GetCurrentKey() { return m_shell ? m_shell->GetKeyValue() : Variant(); }

// False also when the shell is closed; the choice methods therefore open a browse shell before
// they locate.
bool TDBPlacesPersistant::LocateKey(const Variant &Key)
{
    if (!m_shell || !m_shell->IsActive())
        return false;
    return m_shell->LocateKeyValue(Key);
}

// The name is compared with exact case, and an unknown one is ignored.
void TDBPlacesPersistant::HandlePlacesMessage(QObject *, const Variant &, const Variant &First, const Variant &,
                                              bool &)
{
    const QString name = VarToStr(First);
    if (name == QLatin1String("UPDATEUPRAWNIENIA"))
        RightsChanged();
    else if (name == QLatin1String("UPDATEREGSETTINGS"))
        SettingsChanged();
    else if (name == QLatin1String("CATCOLCHANGED"))
        CategoryColumnsChanged();
}

// ---------------------------------------------------------------- editing

bool TDBPlacesPersistant::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    // Set before OpenEditShell, so a value assigned while the shell opens is the one tested
    // further down.
    UseEditor = true;
    EditMode = Mode;
    if (!OpenEditShell(Key, Mode, Context, Option))
        return false;
    TPersistentDataSetShell *editShell = GetEditShell();
    // The key is the edit shell's: a record deleted meanwhile by another
    // user leaves the shell on some other row, which is then neither edited
    // nor deleted in its place.
    if ((Mode == pemEdit || Mode == pemDelete) && editShell && !VarToStr(Key).isEmpty() &&
        VarToStr(editShell->GetKeyValue()) != VarToStr(Key)) {
        ScreenWarning(RecordGoneMessage);
        return false;
    }
    bool result = true;
    if (Mode == pemDelete) {
        // The delete goes through its checks before anything changes: permission, the user's
        // answer, then an open dataset with a row. Failing one of them ends the call with false
        // and no refresh.
        if (!CanDelete() || !editShell)
            return false;
        if (!ScreenQuestion(DeleteQuestion, true))
            return false;
        TDataSet *ds = editShell->GetDataSet();
        if (!ds || !ds->Active() || ds->IsEmpty())
            return false;
        ds->Delete();
        auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(editShell);
        // Only a browse shell has updates to apply, and 0 is its success. Without one the delete
        // counts as done, so result can be false only when browse is set, and the CancelUpdates
        // below needs no null test.
        result = browse ? browse->DoApplyUpdates(-1) == 0 : true;
        // A delete the server refused (the shell has said why) brings the
        // row back, as the server still holds it.
        if (!result)
            browse->CancelUpdates();
    } else if (UseEditor) {
        result = GUI_ExecuteEditor();
    }
    if (!result)
        return false;
    // Read again after the edit, because the shell's key may differ from the argument, as for a
    // record that had no key when the call began. After a delete it is the key of the row the edit
    // shell now stands on.
    const Variant key = editShell ? editShell->GetKeyValue() : Key;
    RefreshAfterEdit(key, Mode, Context, nullptr);
    return AfterEdit();
}

// Refreshes the browse shell and puts its cursor on the edited record. With daRefreshKeys only the
// keys the edit shell recorded as deleted, modified and inserted are passed on; other modes run
// their action without key lists. Does nothing while the browse shell is closed.
void TDBPlacesPersistant::RefreshAfterEdit(const Variant &Key, int, const Variant &, TPersistentDataSetShell *EditShell)
{
    TPersistentDataSetBrowseShell *browse = BrowseShell();
    if (!browse || !browse->IsActive())
        return;
    Variant relocate = Key;
    if (RefreshMode == TPersistentDataSetBrowseShell::daRefreshKeys) {
        // GUI_Edit passes null here, which selects the current edit shell.
        TPersistentDataSetShell *edit = EditShell ? EditShell : GetEditShell();
        if (auto *editBrowse = dynamic_cast<TClientDataSetBrowseShell *>(edit)) {
            relocate = editBrowse->GetKeyValue();
            browse->DoAction(TPersistentDataSetBrowseShell::daRefreshKeys, editBrowse->DeletedKeys(),
                             editBrowse->ModifiedKeys(), editBrowse->InsertedKeys());
        }
    } else {
        browse->DoAction(RefreshMode, nullptr, nullptr, nullptr);
    }
    // Has to follow the refresh, which may move the cursor or bring in the row being looked for.
    // An empty key leaves the cursor alone.
    if (hasValue(relocate))
        browse->LocateKeyValue(relocate);
}

void TDBPlacesPersistant::GUI_EditInShell(const Variant &Key, const Variant &HookArgument, bool HookFlag, int Option)
{
    // An empty Key means the record the browse shell stands on.
    const Variant key = hasValue(Key) ? Key : GetCurrentKey();
    OpenEditShell(key, pemEdit, Variant(0), Option);
    AfterEditInShell(HookArgument, HookFlag);
}

// ---------------------------------------------------------------- choosing

bool TDBPlacesPersistant::GUI_Choice(Variant &Key, const QString &Caption)
{
    IDbGuiSupport *support = DbGuiSupport();
    return support && m_shell && support->ChoiceByKey(m_shell, Key, Caption, QString());
}

bool TDBPlacesPersistant::GUI_ChoiceGeneric(Variant &Key, const QString &Caption)
{
    // The qualified call runs this class's GUI_Choice even when a descendant has its own.
    return TDBPlacesPersistant::GUI_Choice(Key, Caption);
}

// Lets the user choose a record and writes its key into Field. The shell is opened and moved to
// the field's present value first, so the choice starts there. The target dataset enters edit
// state only after a choice, so cancelling leaves it untouched; the change is not posted here.
bool TDBPlacesPersistant::GUI_ChoiceForField(TField *Field, const QString &Caption)
{
    if (!Field || !Field->DataSet() || !m_shell)
        return false;
    Variant value = Field->Value();
    if (auto *browse = BrowseShell(); browse && !browse->IsActive())
        browse->RefreshCycle(false);
    if (hasValue(value))
        LocateKey(value);
    const bool chosen = GUI_Choice(value, Caption);
    TScreenApplication &screen = Screen();
    // Names the runtime class, so an error raised while the value is written can be traced to the
    // place concerned.
    screen.Errors().SetErrorContext(QStringLiteral("TDBPlacesPersistant.GUI_ChoiceForField - After GUI_Choice\r") +
                                        QString::fromLatin1(metaObject()->className()),
                                    nullptr);
    // The context ends with the routine, also when the user cancels.
    const auto clear = qScopeGuard([] { Screen().Errors().ClearErrorContext(); });
    if (!chosen)
        return false;
    editUnlessEditing(Field->DataSet());
    Field->SetValue(value);
    return true;
}

// For a field that stores KeyFieldName's value instead of the shell's key. The value is translated
// to a key before the choice and back after it: a field holding 705 is located in KeyFieldName,
// and if that row's key is 12, GUI_Choice starts with 12.
bool TDBPlacesPersistant::GUI_ChoiceForFieldByKey(TField *Field, const QString &KeyFieldName, const QString &Caption)
{
    if (!Field || !Field->DataSet() || !m_shell || KeyFieldName.isEmpty())
        return false;
    Variant value = Field->Value();
    if (auto *browse = BrowseShell(); browse && !browse->IsActive())
        browse->RefreshCycle(false);
    if (hasValue(value)) {
        if (TDataSet *ds = m_shell->GetDataSet(); ds && ds->Active())
            ds->Locate(KeyFieldName, value, {});
        value = m_shell->GetKeyValue();
    }
    const bool chosen = GUI_Choice(value, Caption);
    TScreenApplication &screen = Screen();
    screen.Errors().SetErrorContext(QStringLiteral("TDBPlacesPersistant.GUI_ChoiceForField - After GUI_Choice\r") +
                                        QString::fromLatin1(metaObject()->className()),
                                    nullptr);
    // The context ends with the routine, also when the user cancels.
    const auto clear = qScopeGuard([] { Screen().Errors().ClearErrorContext(); });
    if (!chosen)
        return false;
    // Taken from the row the shell stands on after the choice, since value holds the shell's key
    // and not what Field stores. Without such a field in the shell, Field becomes Null.
    TField *source = m_shell->FieldByName(KeyFieldName);
    editUnlessEditing(Field->DataSet());
    Field->SetValue(source ? source->Value() : Variant::Null());
    return true;
}

bool TDBPlacesPersistant::GUI_ChoiceList(const QString &Caption, const Variant &, const Variant &, bool CheckMarks)
{
    IDbGuiSupport *support = DbGuiSupport();
    if (!m_shell || !support)
        return false;
    const QIcon icon = GetIcon();
    if (CheckMarks)
        return support->ChoiceChecked(Caption, m_shell, 0, 0, &icon, QString());
    return support->ChoiceFromShell(Caption, m_shell, 0, 0, &icon, QString());
}

bool TDBPlacesPersistant::GUI_Find(TDataSet *DataSet, const QString &InitialText, bool Compact)
{
    IDbGuiSupport *support = DbGuiSupport();
    if (!support)
        return false;
    // An explicit dataset wins over the shell's; with neither, null is passed on.
    TDataSet *ds = DataSet ? DataSet : (m_shell ? m_shell->GetDataSet() : nullptr);
    QPoint at;
    at = Screen().Desktop().ActiveControlToScreen(QPoint(0, 0)) - QPoint(0, FindDialogRaise);
    // An empty field name goes to the dialog unless the find dialog is the preferred one.
    const QString field = TDbGuiSupport::FindDialogPreferred() ? m_searchFieldName : QString();
    return support->FindOrSearch(ds, field, InitialText, Compact, at.x(), at.y());
}

bool TDBPlacesPersistant::GUI_FindText(const QString &Text)
{
    return GUI_Find(m_shell ? m_shell->GetDataSet() : nullptr, Text, true);
}

bool TDBPlacesPersistant::GUI_LookupToDataSet(TDataSet *Target, const QString &TargetFieldName, const QString &Value)
{
    IDbGuiSupport *support = DbGuiSupport();
    if (!support || !m_shell)
        return false;
    return support->LookupCopyField(Target, m_shell->GetDataSet(), TargetFieldName, m_lookupFieldName,
                                    m_searchFieldName, Value);
}

// Differs from GUI_LookupToDataSet in the source fields: the shell's own key and display fields
// are used, not the ones set on this object.
bool TDBPlacesPersistant::GUI_LookupByShellFields(TDataSet *Target, const QString &TargetFieldName,
                                                  const QString &Value)
{
    IDbGuiSupport *support = DbGuiSupport();
    if (!support || !m_shell)
        return false;
    // Read as a Qt property, so a shell that has none gives an empty name.
    return support->LookupCopyField(Target, m_shell->GetDataSet(), TargetFieldName, m_shell->KeyFieldName,
                                    m_shell->property("DisplayFieldName").toString(), Value);
}

// ---------------------------------------------------------------- showing and refreshing

void TDBPlacesPersistant::GUI_ShowPosition(const Variant &Key)
{
    if (!m_shell)
        return;
    TDataSet *ds = m_shell->GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        ScreenMessage(QStringLiteral("Brak danych"));
        return;
    }
    if (!m_shell->LocateKeyValue(Key)) {
        ScreenMessage(QStringLiteral("Brak takiej pozycji w tym widoku"));
        return;
    }
    // The cursor is already on the record when the window opens. Without a positive id there is no
    // window to open, and only the cursor moves.
    if (m_sysId > 0)
        if (const TAppItems *items = CurrentAppItems())
            items->ExecuteBySysId(m_sysId);
}

void TDBPlacesPersistant::GUI_Open(int SysId)
{
    const TAppItems *items = CurrentAppItems();
    if (!items)
        return;
    // The object's own id goes first: with m_sysId 40 an argument of 7 still opens 40, and with -1
    // it opens 7.
    items->ExecuteBySysId(m_sysId > 0 ? m_sysId : SysId);
}

void TDBPlacesPersistant::RefreshKey(const Variant &Key)
{
    if (auto *browse = BrowseShell())
        browse->RefreshKeyKeepPosition(Key);
}

void TDBPlacesPersistant::RefreshKeys(const TArrayIN *Keys)
{
    if (auto *browse = BrowseShell())
        browse->RefreshRecordsByKeys(Keys);
}

void TDBPlacesPersistant::RefreshChangedRows()
{
    // Needs the narrower client dataset shell; with another kind of shell nothing happens.
    if (auto *browse = dynamic_cast<TClientDataSetBrowseShell *>(m_shell))
        browse->RefreshChangedRows();
}

void TDBPlacesPersistant::RefreshData()
{
    if (auto *browse = BrowseShell())
        browse->Refresh(false);
}

bool TDBPlacesPersistant::SavePreferences()
{
    if (!m_preferences)
        return false;
    const QString text = m_preferences->GetStoredProps();
    // Comparing the stored text avoids a write when nothing changed; true tells the caller that
    // the preferences differed from the last saved text.
    if (text == m_savedPreferences)
        return false;
    if (IProfile *store = Profiles())
        store->SaveProfile(m_preferences.get());
    m_savedPreferences = text;
    return true;
}
