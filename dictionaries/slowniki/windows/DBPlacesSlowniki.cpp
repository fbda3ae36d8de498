/*
 * Gives a dictionary its browse, choice, lookup and edit behaviour over one browse shell, opened
 * at first use. The search and lookup methods open the shell and then hand over to the base class.
 * Edits use the same shell unless a derived place overrides GetEditShell and OpenEditShell;
 * EditKeyFor and OpenOwnEditShell then settle the key and run the action. Places are kept by node
 * id in one map that shares their ownership, so the pointers PlaceSlowniki gives are only
 * borrowed.
 */
#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <QSet>

#include "dictionaries/slowniki/windows/FDBCSlowniki.h"

#include "bases/F_DBChild.h"
#include "places/D_GUI_Sorvan.h"
#include "records/EEditRecord.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"

// Only a text is tested for being empty, so a numeric 0 is a key like any other.
bool IsEmptyPlaceKey(const Variant &Key)
{
    return !Key.HasValue() || (Key.IsText() && Key.ToString().isEmpty());
}

TDBPlacesSlowniki::TDBPlacesSlowniki(int SysId, TPersistentDataSetBrowseShell *Shell, const QString &Caption,
                                     bool Deletable)
    : m_caption(Caption), m_deletable(Deletable)
{
    // After an edit the dictionary is read again and the edited row found.
    RefreshMode = TPersistentDataSetBrowseShell::daReopenAndRelocate;
    SetSysId(SysId);
    SetShell(Shell);
}

TDBPlacesSlowniki::~TDBPlacesSlowniki()
{
    // The shell lets its dataset go first.
    SetShell(nullptr);
    // The shell was set up with a pointer to the dataset, so it is destroyed first. For a place
    // over a borrowed shell both pointers are null and the resets do nothing.
    m_ownShell.reset();
    m_ownDataSet.reset();
}

std::shared_ptr<TDBPlacesSlowniki> TDBPlacesSlowniki::OverStatement(int SysId, const QString &SQL, const QString &Key,
                                                                    const QString &Caption, bool Deletable,
                                                                    int LogPlace)
{
    // The place is made before the connection is tested, so the caller gets an object in either
    // case. Without a shell, OpenShell, GUI_Browse and GUI_Choice return false.
    auto place = CreatePlace<TDBPlacesSlowniki>(SysId, nullptr, Caption, Deletable);
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return place;
    place->m_ownDataSet = std::make_unique<TJSQLClientDataSet>();
    // The id tells the datasets apart by name: id 5120 gives cdsPlace5120.
    place->m_ownDataSet->SetName(QStringLiteral("cdsPlace%1").arg(SysId));
    place->m_ownDataSet->SetSQLConnection(work->GetConnection());
    place->m_ownDataSet->SetCommandText(SQL);
    place->m_ownShell = std::make_unique<TClientDataSetBrowseShell>();
    place->m_ownShell->Setup(place->m_ownDataSet.get(), place->m_ownDataSet->GetSQLDataSet(),
                             TPersistentDataSetShell::kkPlain, QString(), Key);
    place->m_ownShell->BaseSQL = SQL;
    if (LogPlace > 0) {
        place->m_ownShell->PlaceNumber = LogPlace;
        place->m_ownShell->LogActions = true;
    }
    // The shell is handed over last, when it already has its dataset, key and logging.
    place->SetShell(place->m_ownShell.get());
    return place;
}

TPersistentDataSetShell *TDBPlacesSlowniki::GetEditShell() { return GetShell(); }

bool TDBPlacesSlowniki::OpenShell()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return false;
    shell->OpenIfClosed(false);
    // Opening may leave the shell closed, so the answer is read from the shell afterwards.
    return shell->IsActive();
}

bool TDBPlacesSlowniki::LocateKey(const Variant &Key)
{
    OpenShell();
    return TDBPlacesPersistant::LocateKey(Key);
}

bool TDBPlacesSlowniki::GUI_ChoiceList(const QString &Caption, const Variant &First, const Variant &Second,
                                       bool CheckMarks)
{
    OpenShell();
    return TDBPlacesPersistant::GUI_ChoiceList(Caption, First, Second, CheckMarks);
}

bool TDBPlacesSlowniki::GUI_Find(TDataSet *DataSet, const QString &InitialText, bool Compact)
{
    // With a null DataSet the place's own rows are opened first; a given dataset is passed on as
    // the caller left it.
    if (!DataSet)
        OpenShell();
    return TDBPlacesPersistant::GUI_Find(DataSet, InitialText, Compact);
}

bool TDBPlacesSlowniki::GUI_LookupToDataSet(TDataSet *Target, const QString &TargetFieldName, const QString &Value)
{
    OpenShell();
    return TDBPlacesPersistant::GUI_LookupToDataSet(Target, TargetFieldName, Value);
}

bool TDBPlacesSlowniki::GUI_LookupByShellFields(TDataSet *Target, const QString &TargetFieldName,
                                                const QString &Value)
{
    OpenShell();
    return TDBPlacesPersistant::GUI_LookupByShellFields(Target, TargetFieldName, Value);
}

void TDBPlacesSlowniki::GUI_ShowPosition(const Variant &Key)
{
    OpenShell();
    TDBPlacesPersistant::GUI_ShowPosition(Key);
}

bool TDBPlacesSlowniki::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    // The mode is stored before the checks, so EditMode holds the requested mode even when the
    // call returns false.
    EditMode = Mode;
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell || ReadOnly)
        return false;
    shell->OpenIfClosed(false);
    if (!shell->IsActive())
        return false;
    // A new record returns before the test for rows below, so an empty dictionary can take its
    // first one.
    if (Mode == pemNew) {
        shell->Append();
        return true;
    }
    // Without a key the shell stays on its current record, and that one is edited. An empty
    // dictionary has none and gives false.
    if (!IsEmptyPlaceKey(Key))
        shell->LocateKeyValue(Key);
    return !shell->IsEmpty();
}

bool TDBPlacesSlowniki::EditKeyFor(const Variant &Key, int Mode, Variant &Result)
{
    // An edit with key A gives A; an edit with an empty text gives the current record's key, and
    // false if that is empty too. A new record gets Null even when a key is passed.
    Result = Mode == pemNew ? Variant::Null() : IsEmptyPlaceKey(Key) ? GetCurrentKey() : Key;
    return Mode == pemNew || !IsEmptyPlaceKey(Result);
}

bool TDBPlacesSlowniki::OpenOwnEditShell(TPersistentDataSetBrowseShell *EditShell, const Variant &Key, int Mode)
{
    EditMode = Mode;
    Variant key;
    if (!EditShell || !EditKeyFor(Key, Mode, key))
        return false;
    // The mode is passed on by its number, so the pem constants and the TRecordAction values have
    // to stay in step.
    EditShell->EditRecord(key, TPersistentDataSetBrowseShell::TRecordAction(Mode));
    // The aborted flag is the action's answer, so it is read after it.
    return !EditShell->Aborted;
}

bool TDBPlacesSlowniki::GUI_ExecuteEditor()
{
    TPersistentDataSetShell *shell = GetShell();
    return shell && ExecuteRecordEditorShell(shell, EditorTitle(), false);
}

QString TDBPlacesSlowniki::EditorTitle()
{
    // The dictionaries whose one-record editor is titled with their caption;
    // any other says only that it edits.
    static const QSet<int> titled = {5017, 5015, 5014, 5000, 5100, 5300, 5515, 5900, 5700,
                                     5800, 5910, 5920, 5930, 5400, 5101, 5102, 5167, 5162, 1201};
    // For example, 5910 is titled with its caption, while 5911 is not in the set and gets
    // EditorDefaultTitle.
    return titled.contains(GetSysId()) ? m_caption : EditorDefaultTitle;
}

// The shell is used here without a test for null: GUI_Browse and GUI_Choice make sure of it before
// they call, and a new caller must do the same. An empty Caption falls back on the place's own.
int TDBPlacesSlowniki::GUI_ShowDictionary(int Mode, const QString &Caption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    return ShowBrowseWindowModal(
        GetSysId(), shell->GetDataSet(), [this] { return new TFDBCSlowniki(this); }, Mode, true, shell,
        Caption.isEmpty() ? m_caption : Caption);
}

bool TDBPlacesSlowniki::GUI_Browse()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return false;
    shell->OpenIfClosed(false);
    return GUI_ShowDictionary(TFDBChild::bmClose, QString()) == mrOk;
}

bool TDBPlacesSlowniki::GUI_Choice(Variant &Key, const QString &Caption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return false;
    shell->OpenIfClosed(false);
    // A given key puts the list on the present choice before the window is shown.
    if (!IsEmptyPlaceKey(Key))
        shell->LocateKeyValue(Key);
    if (GUI_ShowDictionary(TFDBChild::bmChoice, Caption) != mrOk)
        return false;
    // Key is written only after mrOk, so a cancelled choice leaves the caller's value as it was.
    Key = GetCurrentKey();
    return true;
}

// ------------------------------------------------------------------ registration

std::map<int, std::shared_ptr<TDBPlacesSlowniki>> &DictionaryPlaceMap()
{
    // The static is made at the first call, so the map is ready for whichever code registers
    // first.
    static std::map<int, std::shared_ptr<TDBPlacesSlowniki>> registered;
    return registered;
}

TDBPlacesSlowniki *PlaceSlowniki(int SysId)
{
    const auto it = DictionaryPlaceMap().find(SysId);
    // The search uses find because operator[] would add an empty entry for an unknown id.
    return it == DictionaryPlaceMap().end() ? nullptr : it->second.get();
}

bool IsReadOnlyDictionary(const IDBPlacesPersistant *place)
{
    // A null place, or one of another class, makes the cast give null, and the answer is then
    // false.
    const auto *dictionary = dynamic_cast<const TDBPlacesSlowniki *>(place);
    return dictionary && dictionary->ReadOnly;
}

bool IsEditOnlyDictionary(const IDBPlacesPersistant *place)
{
    const auto *dictionary = dynamic_cast<const TDBPlacesSlowniki *>(place);
    return dictionary && dictionary->EditOnly;
}
