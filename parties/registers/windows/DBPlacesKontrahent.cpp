/*
 * Runs the register of counterparties: browsing, choosing, editing and deleting rows of kontrah.
 * One shell over its own dataset serves the browse window, and a second pair loads the single row
 * being edited, so a card never works on the browsed data. Edits pass through GUI_Edit,
 * OpenEditShell and GUI_ExecuteEditor, with m_reducedCard telling the last which form of card to
 * show. Both shells exist only when the place was made with a connection. RegisterPlaceKontrahent
 * has to run before PlaceKontrahent gives a place, and ReleasePlaceKontrahent ends that.
 */
#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "parties/kontrah/KontrahCard.h"
#include "shells/ActivityLog.h"

#include "parties/kontrah/D_Kontrahent.h"
#include "parties/kontrah/ShlEKontrah.h"
#include "parties/kontrah/ShlKontrah.h"

#include "parties/registers/windows/EKontrahent.h"
#include "parties/registers/windows/FDBCKontrahent.h"

#include "bases/F_DBChild.h"
#include "mainwin/PlaceDispatcher.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "services/ScreenApplication.h"
#include "sql/MySQLEscape.h"
#include "stored/JProfile.h"
#include "stored/Upodobania.h"

#include "parties/commaddr/PartiesLogging_p.h"

#include <QScopedValueRollback>

namespace {

// Returned by reference so that registering and releasing can replace the pointer itself; it is
// null until the first registration.
std::shared_ptr<TDBPlacesKontrahent> &kontrahent()
{
    static std::shared_ptr<TDBPlacesKontrahent> place;
    return place;
}

// Only a valueless variant or an empty text counts as empty; a numeric 0 is still a key.
bool emptyKey(const Variant &key) { return !key.HasValue() || (key.IsText() && key.ToString().isEmpty()); }

}   // namespace

TDBPlacesKontrahent::TDBPlacesKontrahent(TSQLConnection *connection)
{
    SetSysId(PlaceSysId);
    // After an edit the register is read again and the edited row found.
    RefreshMode = TPersistentDataSetBrowseShell::daReopenAndRelocate;
    SetSearchFieldName(QStringLiteral("Nazwa"));
    SetLookupFieldName(QStringLiteral("Nazwa"));
    // Without a connection the place keeps its number and field names but has no datasets or
    // shells, which is why the methods below test the shell pointers first.
    if (!connection)
        return;
    m_cds = std::make_unique<TJSQLClientDataSet>();
    m_cds->SetName(QStringLiteral("cdsKontrah"));
    m_cds->SetSQLConnection(connection);
    m_shell = std::make_unique<TShlKontrah>();
    m_shell->Setup(m_cds.get(), m_cds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("K"),
                   QStringLiteral("GUID"));
    // The register's filter set, its saved views those of the counterparty
    // module's register; "Kategoria hier." takes its value in the classes
    // tree through this place.
    m_filtersOwner = std::make_unique<TComponent>();
    TFilterConteners *filters = TDKontrahent::MakeRegisterFilters(m_filtersOwner.get(), m_cds.get());
    m_shell->SetFilters(filters);
    // The handler captures this place, so the filter item must not be used after the place is
    // gone.
    if (TFilterItem *node = filters->Filters()->ItemByName(ClassFilterItem)) {
        node->SetUseCustomSettings(true);
        node->OnCustomSettings = [this](QObject *item) { GUI_ChooseClassForFilter(qobject_cast<TFilterItem *>(item)); };
    }
    m_editCds = std::make_unique<TJSQLClientDataSet>();
    m_editCds->SetName(QStringLiteral("cdsEKontrah"));
    m_editCds->SetSQLConnection(connection);
    m_editShell = std::make_unique<TShlEKontrah>();
    m_editShell->Setup(m_editCds.get(), m_editCds->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                       QStringLiteral("K"), QStringLiteral("GUID"));
    // The number and the switch are also read by the deletion in GUI_Edit: it writes its own log
    // entry under this number, and turns the switch off while the mark is saved.
    m_editShell->PlaceNumber = PlaceSysId;
    m_editShell->LogActions = true;
    SetShell(m_shell.get());
}

TDBPlacesKontrahent::~TDBPlacesKontrahent()
{
    // The base class outlives this body, so it lets go of the browse shell before that is
    // destroyed. The shells then go before the datasets they were set up over, whatever the order
    // of the members.
    SetShell(nullptr);
    m_editShell.reset();
    m_shell.reset();
}

void TDBPlacesKontrahent::GetKeyDisplayText(const Variant &Key, QString &Text)
{
    // Emptied first, so an empty key or no connection leaves an empty text and not the caller's
    // old one.
    Text.clear();
    const QString key = VarToStr(Key);
    IConnectSupport *work = ConnectSupport();
    if (key.isEmpty() || !work)
        return;
    work->GetString(QStringLiteral("SELECT Nazwa FROM kontrah WHERE GUID = '%1' ").arg(EscapeMySQLString(key)),
                    QStringLiteral("Nazwa"), Text);
}

std::shared_ptr<IUpodobania> TDBPlacesKontrahent::CreatePreferences()
{
    auto preferences = std::make_shared<TUpodobania>();
    preferences->SetStored_Name(UpodobaniaDefaultName);
    preferences->SetStored_Type(upkEditor);
    preferences->SetStored_IdStored(PreferencesKey);
    return preferences;
}

void TDBPlacesKontrahent::InitPreferences()
{
    TDBPlaces::InitPreferences();
    IUpodobania *preferences = GetPreferences();
    if (!preferences)
        return;
    IProfile *store = Profiles();
    if (store)
        store->LoadLastUsed(preferences);
    // Makes the option explicit: with no stored value true is written, while a stored false is
    // read and written back as false. The profile has to be loaded before this, or the default
    // would be saved over the user's choice.
    IRWSupport *values = preferences->GetSupport();
    values->WriteBool(FilterOption, values->ReadBoolDef(FilterOption, true));
    if (store)
        store->SaveProfile(preferences);
}

bool TDBPlacesKontrahent::FilterKontrahent()
{
    IUpodobania *preferences = GetPreferences();
    // Without preferences the filter counts as on, the same default as in InitPreferences.
    return !preferences || preferences->GetSupport()->ReadBoolDef(FilterOption, true);
}

TPersistentDataSetShell *TDBPlacesKontrahent::GetEditShell() { return m_editShell.get(); }

bool TDBPlacesKontrahent::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    if (!m_editShell)
        return false;
    // An empty key means the current row of the register, except for a new record, which gets
    // Null. A key given with pemNew is passed on unchanged.
    Variant key = Key;
    if (emptyKey(key))
        key = Mode == pemNew ? Variant::Null() : GetCurrentKey();
    // Tested a second time because the register may have no current row to take a key from.
    if (Mode != pemNew && emptyKey(key))
        return false;
    const auto action = Mode == pemNew ? TPersistentDataSetBrowseShell::saInsert : TPersistentDataSetBrowseShell::saEdit;
    if (!m_editShell->EditRecord(key, action) || m_editShell->Aborted)
        return false;
    // An edit can open without error and still find no row for the key, so an empty shell counts
    // as failure; a new record skips this test.
    return Mode == pemNew || !m_editShell->IsEmpty();
}

bool TDBPlacesKontrahent::GUI_ExecuteEditor()
{
    return m_editShell && ExecuteKontrahentCard(m_editShell.get(), m_reducedCard);
}

bool TDBPlacesKontrahent::GUI_EditHR(const Variant &Key, int Mode)
{
    // The former value returns on every way out, exceptions included, so the next ordinary edit
    // shows the full card again.
    const QScopedValueRollback reduced(m_reducedCard, true);
    return GUI_Edit(Key, Mode, Variant(), 0);
}

bool TDBPlacesKontrahent::GUI_EditAsPerson(const Variant &Key, int Mode, const Variant &Context)
{
    // A deletion shows no card, only a question, so the reduced form has no bearing on it.
    if (Mode == pemDelete)
        return GUI_Edit(Key, Mode, Context, 0);
    const QScopedValueRollback reduced(m_reducedCard, true);
    return GUI_Edit(Key, Mode, Context, 0);
}

bool TDBPlacesKontrahent::GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option)
{
    if (Mode != pemDelete)
        return TDBPlaces::GUI_Edit(Key, Mode, Context, Option);
    EditMode = Mode;
    // A deletion loads the row as for an edit, because it changes a field of that row and needs
    // its symbol and name for the question.
    if (!OpenEditShell(Key, pemEdit, Context, Option))
        return false;
    // Guards against marking another counterparty when the shell does not stand on the requested
    // key. An empty key has nothing to compare and accepts the current row.
    if (!emptyKey(Key) && VarToStr(m_editShell->GetKeyValue()) != VarToStr(Key)) {
        ScreenWarning(RecordGoneMessage);
        return false;
    }
    // The question names the counterparty and its documents.
    const QString guid = m_editShell->FieldByName(QStringLiteral("GUID"))->AsString();
    if (!ScreenQuestion(KontrahDeleteQuestionText(guid, m_editShell->FieldByName(QStringLiteral("symbol"))->AsString(),
                                                  m_editShell->FieldByName(QStringLiteral("nazwa"))->AsString()),
                        false))
        return false;
    // The row stays in the table: deletion only sets deleted to 1. The change is posted to the
    // dataset first, then sent by ApplyChanges.
    m_editShell->Edit();
    m_editShell->FieldByName(QStringLiteral("deleted"))->SetAsInteger(1);
    m_editShell->PostRecord();
    {
        // Logged once, as a deletion, not as a change of its mark.
        const QScopedValueRollback quiet(m_editShell->LogActions, false);
        // Any nonzero result stops here, so a failed save is neither logged as a deletion nor
        // followed by a refresh.
        if (m_editShell->ApplyChanges(-1) != 0)
            return false;
    }
    if (IActivityLog *log = ActivityLog(); log && m_editShell->PlaceNumber != 0)
        log->LogAction(m_editShell->PlaceNumber, alaDelete, guid, QStringLiteral("Usuwam"), QStringLiteral("kontrah"));
    RefreshAfterEdit(Variant(), pemDelete, Context, nullptr);
    return AfterEdit();
}

int TDBPlacesKontrahent::showWindow(int mode, const QString &caption)
{
    // Uses m_shell unchecked; callers must test it first, as GUI_Browse and GUI_Choice do.
    m_shell->OpenIfClosed(false);
    return ShowBrowseWindowModal(
        PlaceSysId, m_shell->GetDataSet(), [this] { return new TFDBCKontrahent(this); }, mode, true, m_shell.get(),
        caption);
}

bool TDBPlacesKontrahent::GUI_Browse()
{
    if (!m_shell)
        return false;
    return showWindow(TFDBChild::bmClose, RegisterCaption) == mrOk;
}

bool TDBPlacesKontrahent::GUI_Choice(Variant &Key, const QString &Caption)
{
    if (!m_shell)
        return false;
    // Opened before showWindow would do it, since the row of the given key can be located only in
    // an open dataset.
    m_shell->OpenIfClosed(false);
    if (!emptyKey(Key))
        m_shell->LocateKeyValue(Key);
    if (showWindow(TFDBChild::bmChoice, Caption.isEmpty() ? RegisterCaption : Caption) != mrOk)
        return false;
    // Key is written only after OK; on a cancel the caller's value stays as it was.
    Key = GetCurrentKey();
    return true;
}

TDBPlacesKontrahent *PlaceKontrahent() { return kontrahent().get(); }

void RegisterPlaceKontrahent(bool WithShell)
{
    IConnectSupport *work = ConnectSupport();
    // A null connection gives a place without shells, whether the caller asked for that or there
    // is no connection support. Registering again replaces the held place.
    kontrahent() = CreatePlace<TDBPlacesKontrahent>(WithShell && work ? work->GetConnection() : nullptr);
    // Node 1000 is the register window that lives merged in the main window,
    // made once over the place's browse shell.
    TPlaceDispatcher::PlaceWindows()[TDBPlacesKontrahent::PlaceSysId] = [](QWidget *owner) -> TFormMerge * {
        // Looked up when the window is made, not captured at registration, so a place registered
        // later is the one used. With no place or no shell the node gets no window.
        TDBPlacesKontrahent *place = PlaceKontrahent();
        TShlKontrah *shell = place ? place->ShlKontrah() : nullptr;
        if (!shell)
            return nullptr;
        shell->OpenIfClosed(false);
        TFDBChild *window = CreateBrowseWindow(
            TDBPlacesKontrahent::PlaceSysId, shell->GetDataSet(), [place, owner] { return new TFDBCKontrahent(place, owner); },
            TFDBChild::bmClose, true, shell);
        window->SetSysId(TDBPlacesKontrahent::PlaceSysId);
        window->SetTitle(TDBPlacesKontrahent::RegisterCaption);
        return window;
    };
}

void ReleasePlaceKontrahent()
{
    // The window maker is removed before the place is let go, so the node cannot ask for a window
    // in between.
    TPlaceDispatcher::PlaceWindows().erase(TDBPlacesKontrahent::PlaceSysId);
    kontrahent().reset();
}
