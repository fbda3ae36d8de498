/*
 * Builds the HR places over the data modules' shells, keeps them in one map by place id and gives
 * the dispatcher an action that opens each one's browse. RegisterHRPlaces fills the map and
 * ReleaseHRPlaces empties it; in between, callers and the actions find a place through
 * PlaceSlownikiHR, which gives null for an unregistered id. The map shares ownership of the
 * places, while the places keep plain pointers to their edit shells, which must stay alive
 * meanwhile. Editing takes two steps: OpenEditShell loads the record, then GUI_ExecuteEditor shows
 * the editor over it.
 */
#include "parties/persons/windows/DBPlacesSlownikiHR.h"

#include "parties/persons/windows/DBPlacesCechyHR.h"

#include "parties/persons/D_HR.h"
#include "parties/persons/D_SlownikiHR.h"
#include "parties/persons/PersonsLogging_p.h"
#include "parties/persons/ShellsHRDict.h"

#include "parties/persons/windows/EDekl_Oddzialy.h"
#include "parties/persons/windows/EJezykiEdycja.h"
#include "parties/persons/windows/EKlasyCech.h"
#include "parties/persons/windows/EStanowiska.h"
#include "parties/persons/windows/FDBCKlasyCech.h"
#include "parties/persons/windows/FDBCSlownikiHR.h"
#include "parties/persons/windows/FDBCStanowiska.h"

#include "dictionaries/slowniki/windows/FDBCSlowniki.h"

#include "bases/EData.h"
#include "bases/F_DBChild.h"
#include "dialogs/ApplicationSupport_.h"
#include "dialogs/EDBChoice.h"
#include "mainwin/PlaceDispatcher.h"
#include "records/EEditRecord.h"
#include "sorvan/RightCaches.h"
#include "user/UprawnieniaList.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "shells/DescribedShell.h"

#include <QScopeGuard>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The logged user's rights as the node rules read them.
class THRPlaceUserRights : public IRightsReader {
public:
    explicit THRPlaceUserRights(const IUser *User) : m_user(User) {}
    int Level(const QString &Key) override
    {
        // No user gives level 0, an administrator gets 5 whatever the key, and others get the
        // level their user object reports.
        return !m_user ? 0 : m_user->IsAdministrator() ? 5 : m_user->GetLevel(Key);
    }
    bool Defined(const QString &Key) override
    {
        // Only a TUprawnieniaList can report a key as missing; with another kind of user object,
        // or none, the key counts as defined.
        const auto *list = dynamic_cast<const TUprawnieniaList *>(m_user);
        return !list || list->HasKey(Key);
    }
    // The rights are only read here, so a default level handed in is dropped.
    void SetDefaultLevel(int) override {}

private:
    const IUser *m_user;
};

std::map<int, std::shared_ptr<TDBPlacesSlowniki>> &hrPlacesMap()
{
    static std::map<int, std::shared_ptr<TDBPlacesSlowniki>> registered;
    return registered;
}

void hrPlacesAdd(int SysId, std::shared_ptr<TDBPlacesSlowniki> place)
{
    // A place without a shell is left out completely, with neither a map entry nor a dispatcher
    // action.
    if (!place || !place->GetShell())
        return;
    hrPlacesMap()[SysId] = std::move(place);
    // The action captures the id and not the place. It looks the place up when it runs, so it
    // finds a place registered later under the same id and does nothing once the place is gone.
    TPlaceDispatcher::PlaceActions()[SysId] = [SysId] {
        if (TDBPlacesSlowniki *found = PlaceSlownikiHR(SysId))
            found->GUI_Browse();
    };
}

void hrPlacesNoRows() { ScreenInfo(TDBPlacesStanowiskaBase::NoRowsMessage); }

}   // namespace

bool HRPlaceAllowed(int SysId, bool Show)
{
    const IUser *user = CurrentUser();
    // With nobody logged in, nothing is refused and no message appears, whatever Show says.
    if (!user)
        return true;
    THRPlaceUserRights rights(user);
    if (TRightCaches::IsPlaceVisible(rights, SysId))
        return true;
    if (Show)
        ScreenWarning(TPlaceDispatcher::RightsMessage);
    return false;
}

// ---------------------------------------------------------------- dictionaries

TDBPlacesSlownikiHRBase::TDBPlacesSlownikiHRBase(int SysId, TPersistentDataSetBrowseShell *Shell,
                                                 const QString &Caption)
    : TDBPlacesSlowniki(SysId, Shell, Caption, true)
{
    RefreshMode = TPersistentDataSetBrowseShell::daReopenAndRelocate;
}

int TDBPlacesSlownikiHRBase::GUI_ShowDictionary(int Mode, const QString &Caption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    // The Caption parameter hides the member function of the same name, hence this->Caption() for
    // the fallback when no caption was given.
    return ShowBrowseWindowModal(
        GetSysId(), shell->GetDataSet(), [this] { return new TFDBCSlownikiHR(this); }, Mode, true, shell,
        Caption.isEmpty() ? this->Caption() : Caption);
}

// ---------------------------------------------------------------- GUS workplaces

TDBPlacesMiejZatrGUSBase::TDBPlacesMiejZatrGUSBase(TPersistentDataSetBrowseShell *Shell, TDescribedShell *EditShell)
    : TDBPlacesSlownikiHRBase(hrpMiejZatrGUS, Shell, QStringLiteral("Miejsca zatrudnienia (GUS)")),
      m_editShell(EditShell)
{}

TPersistentDataSetShell *TDBPlacesMiejZatrGUSBase::GetEditShell() { return m_editShell; }

bool TDBPlacesMiejZatrGUSBase::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    return OpenOwnEditShell(m_editShell, Key, Mode);
}

bool TDBPlacesMiejZatrGUSBase::GUI_ExecuteEditor()
{
    if (!m_editShell)
        return false;
    // The record has to be loaded by OpenEditShell beforehand, as its key is read from the shell
    // here. The shell's Aborted flag is read after the editor call and decides the result.
    ExecuteEditor([] { return new TEDekl_Oddzialy; }, m_editShell->GetKeyValue(), TEData::ModeEdit, m_editShell);
    return !m_editShell->Aborted;
}

// ---------------------------------------------------------------- positions

TDBPlacesStanowiskaBase::TDBPlacesStanowiskaBase(TPersistentDataSetBrowseShell *Shell, TDescribedShell *EditShell,
                                                 TShellEStanowiskaPo *Features)
    : TDBPlacesSlownikiHRBase(hrpStanowiska, Shell, QStringLiteral("Stanowiska")), m_editShell(EditShell),
      m_features(Features)
{}

TPersistentDataSetShell *TDBPlacesStanowiskaBase::GetEditShell() { return m_editShell; }

bool TDBPlacesStanowiskaBase::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    // The position opens first, and a failure there leaves the features shell untouched. Deleting
    // needs the position alone, so its features are not opened for pemDelete.
    if (!OpenOwnEditShell(m_editShell, Key, Mode))
        return false;
    // The position's features follow it into the editor.
    if (Mode != pemDelete && m_features)
        m_features->EditRecord(Variant::Null(), TPersistentDataSetBrowseShell::saEdit);
    return true;
}

bool TDBPlacesStanowiskaBase::GUI_ExecuteEditor()
{
    // The editor is run over the features shell, with the position's own shell used for the
    // result, so without features no editor is shown.
    if (!m_features)
        return false;
    TDataSet *ds = m_features->GetDataSet();
    // The key is that of the current feature row, not of the position. A position without features
    // gives Null; the tests come before FieldByName so that no field is read from a closed or
    // empty dataset.
    const Variant key = ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(u"idn"_s)->Value() : Variant::Null();
    ExecuteEditor([] { return new TEStanowiska; }, key, TEData::ModeEdit, m_features);
    return !m_editShell->Aborted;
}

int TDBPlacesStanowiskaBase::GUI_ShowDictionary(int Mode, const QString &Caption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    return ShowBrowseWindowModal(
        GetSysId(), shell->GetDataSet(), [this] { return new TFDBCStanowiska(this); }, Mode, true, shell,
        Caption.isEmpty() ? this->Caption() : Caption);
}

int TDBPlacesStanowiskaBase::SetFeatureForPositions()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    TScreenApplication &s = Screen();
    TDBPlacesSlowniki *features = PlaceSlownikiHR(hrpCechyStanowisk);
    if (!shell || !features || !m_features || !shell->IsActive())
        return 0;
    auto *source = dynamic_cast<TClientDataSet *>(shell->GetDataSet());
    if (!source)
        return 0;
    TClientDataSet clone;
    // The scan below walks a clone with a cursor of its own, so collecting the keys does not move
    // the row selected in the window.
    clone.CloneCursor(source, true);
    const bool replace = ScreenQuestion(ReplaceQuestion, true);
    // scope receives the index of the answer: 0 the current row, 1 the checked rows, 2 all rows. A
    // negative result means the question was cancelled, and nothing has been changed by then.
    int scope = 0;
    if (s.ValueDialogs().ExecuteRadioChoiceList(
            ScopePrompt, {u"Wskazanego zapisu"_s, u"Zaznaczonych zapisów"_s, u"Wszystkich zapisów"_s}, scope) < 0)
        return 0;
    Variant featureKey;
    if (!features->GUI_Choice(featureKey, u"wybierz cechę"_s) || IsEmptyPlaceKey(featureKey))
        return 0;
    // The class is read from the row the choice leaves the features' shell on, so this must
    // directly follow GUI_Choice, before anything can move that shell.
    const QString featureClass =
        features->BrowseShell()->GetDataSet()->FieldByName(u"idn_klasy_cech"_s)->AsString();
    // The rows of the answer, as keys: editing a position reads the browse again.
    QStringList keys;
    const QString current = VarToStr(shell->GetKeyValue());
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const QString key = clone.FieldByName(u"GUID"_s)->AsString();
        // With scope 1, a row whose Checked field reads "1" is taken and one with an empty field
        // is not; with scope 0 only the GUID equal to the current key passes.
        if (scope == 0 ? key == current
                       : scope == 1 ? clone.FieldByName(u"Checked"_s)->AsString() == u"1"_s : true)
            keys << key;
    }
    if (keys.isEmpty())
        return 0;
    s.Busy().ShowBusyProgress(0, ProgressCaption);
    s.Busy().SetBusyRange(0, int(keys.size()), 1);
    s.Busy().SetBusyText(ProgressText);
    // The guard closes the progress display on every way out from here on, an exception included.
    const auto close = qScopeGuard([] { Screen().Busy().CloseBusy(); });
    int changed = 0;
    for (int i = 0; i < keys.size(); ++i) {
        s.Busy().SetBusyPosition(i + 1, u"Zapis %1 z %2"_s.arg(i + 1).arg(keys.size()));
        // Opening the position also brings its features into m_features, which the steps below
        // work on. A position that fails to open is skipped and the run goes on with the rest.
        if (!OpenEditShell(Variant(keys[i]), pemEdit, Variant(), 0))
            continue;
        TDataSet *rows = m_features->GetDataSet();
        // Say the chosen feature is of class 7. A position with a class 7 row has that row
        // overwritten when replacing and is left alone otherwise; a position with none gets a new
        // row whatever the answer to the replace question was.
        const bool found = rows->Locate(u"klasa_cech"_s, Variant(featureClass));
        if (found && !replace) {
            s.Busy().ProcessMessages();
            continue;
        }
        if (found)
            rows->Edit();
        else
            rows->Append();
        rows->FieldByName(u"cecha"_s)->SetAsString(VarToStr(featureKey));
        rows->FieldByName(u"klasa_cech"_s)->SetAsString(featureClass);
        rows->Post();
        // Only positions whose change was applied are counted: 5 keys with 1 skipped and 1 refused
        // return 3.
        if (m_features->ApplyChanges(-1) == 0)
            ++changed;
        s.Busy().ProcessMessages();
    }
    return changed;
}

void TDBPlacesStanowiskaBase::ShowUnclassifiedPositions()
{
    TDBPlacesSlowniki *classes = PlaceSlownikiHR(hrpKlasyCechStanowisk);
    IConnectSupport *work = ConnectSupport();
    if (!classes || !work)
        return;
    Variant classKey;
    if (!classes->GUI_Choice(classKey, u"wybierz klasę"_s) || IsEmptyPlaceKey(classKey))
        return;
    const QString className = classes->BrowseShell()->GetDataSet()->FieldByName(u"nazwa_klasy"_s)->AsString();
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetAsString(VarToStr(classKey));
    // The class is tested in the join and not in the where clause, so a position classified only
    // in other classes still counts as unclassified here. With k = 7, a position having only a
    // class 3 row finds no match, its k columns are null and it is listed.
    std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"select Stanowisko from stanowiska s left join klasyfikacja_stanowisk k on k.guid_stanowiska=s.guid and "
        "k.klasa_cech = :k where isnull(k.guid_stanowiska) "_s,
        &p);
    if (!rows || rows->IsEmpty()) {
        hrPlacesNoRows();
        return;
    }
    ExecuteDBChoice(UnclassifiedCaption + u"'"_s + className + u"'"_s, rows.get(), 500, 400);
}

// ---------------------------------------------------------------- feature classes

TDBPlacesKlasyCechBase::TDBPlacesKlasyCechBase(TPersistentDataSetBrowseShell *Shell)
    : TDBPlacesSlowniki(hrpKlasyCech, Shell, QStringLiteral("Klasy cech osób"), true)
{}

bool TDBPlacesKlasyCechBase::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    // The browse shell doubles as the edit shell here, so the class is edited in the same dataset
    // that the list shows.
    return OpenOwnEditShell(BrowseShell(), Key, Mode);
}

bool TDBPlacesKlasyCechBase::GUI_ExecuteEditor()
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return false;
    ExecuteEditor([] { return new TEKlasyCech; }, shell->GetKeyValue(), TEData::ModeEdit, shell);
    // Besides not being aborted, the shell must still be active after the editor for the edit to
    // count as done.
    return !shell->Aborted && shell->IsActive();
}

int TDBPlacesKlasyCechBase::GUI_ShowDictionary(int Mode, const QString &Caption)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    TDataSet *ds = shell->GetDataSet();
    // The browse shows the date columns; a choice leaves the web flag as it is.
    for (const char *name : {"ma_date1", "ma_date2", "tekst_data1", "tekst_data2"})
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetVisible(true);
    // Visibility is set on the fields of the shell's dataset, not on the window, so it has to be
    // done before the window is built from them.
    if (Mode != TFDBChild::bmChoice)
        if (TField *f = ds->FindField(u"widoczna_web"_s))
            f->SetVisible(false);
    return ShowBrowseWindowModal(
        GetSysId(), ds, [this] { return new TFDBCKlasyCech(this); }, Mode, true, shell,
        Caption.isEmpty() ? this->Caption() : Caption);
}

// ---------------------------------------------------------------- persons' features held

TDBPlacesPotencjalHRBase::TDBPlacesPotencjalHRBase(TPersistentDataSetBrowseShell *Shell,
                                                   TPersistentDataSetBrowseShell *EditShell)
    : TDBPlacesSlowniki(hrpPotencjalHR, Shell, QStringLiteral("Umiejętności, uprawnienia i certyfikaty"), false),
      m_editShell(EditShell)
{}

TPersistentDataSetShell *TDBPlacesPotencjalHRBase::GetEditShell() { return m_editShell; }

bool TDBPlacesPotencjalHRBase::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    // The mode is recorded even when there is no edit shell and the call then fails.
    EditMode = Mode;
    if (!m_editShell)
        return false;
    // The mode is cast straight to a record action, so the pem values passed in and the
    // TRecordAction values have to agree in number.
    m_editShell->EditRecord(Key, TPersistentDataSetBrowseShell::TRecordAction(Mode));
    return !m_editShell->Aborted;
}

bool TDBPlacesPotencjalHRBase::GUI_ExecuteEditor()
{
    if (!m_editShell)
        return false;
    TDataSet *ds = m_editShell->GetDataSet();
    const Variant key = ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(u"idn"_s)->Value() : Variant::Null();
    ExecuteEditor([] { return new TEJezykiEdycja; }, key, TEData::ModeEdit, m_editShell);
    // Unlike the other editors here, true means only that the editor was run; whether the edit was
    // aborted is not looked at.
    return true;
}

bool TDBPlacesPotencjalHRBase::EditForPerson(const QString &PersonGUID, int Mode, int Value)
{
    // The right is checked here because THRPlaceRight guards only browse, choice and edit, and
    // this method is called directly. A shell of another type ends the call before the check, so
    // no refusal is shown then.
    auto *edit = dynamic_cast<TShellEPracUmiejetn *>(m_editShell);
    if (!edit || !HRPlaceAllowed(GetSysId()))
        return false;
    UseEditor = true;
    // The person has to be set before the shell opens, since the key passed on is Null and the
    // GUID is what ties the rows to somebody.
    edit->EmployeeGUID = PersonGUID;
    if (!OpenEditShell(Variant::Null(), Mode, Variant(Value), 0))
        return false;
    // UseEditor is tested after opening, so it can be switched off while the shell opens. The
    // editor's result is not used: AfterEdit runs and gives the answer with or without it.
    if (Mode != pemDelete && UseEditor)
        GUI_ExecuteEditor();
    return AfterEdit();
}

void TDBPlacesPotencjalHRBase::ShowStatement(int StatementId, int Variant_)
{
    TDHR *hr = DHR();
    // The id is compared before the right is checked, so an unsupported statement returns silently
    // instead of showing the refusal message.
    if (StatementId != LackingFeaturesStatement || !hr || !HRPlaceAllowed(GetSysId()))
        return;
    // The shell belongs to this call and is destroyed on return; the window below works on it only
    // while the modal call lasts.
    std::unique_ptr<TClientDataSetBrowseShell> shell = hr->CreateStatementShell(StatementId);
    if (!shell)
        return;
    TDataSet *ds = shell->GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        hrPlacesNoRows();
        return;
    }
    Q_UNUSED(Variant_)
    ShowBrowseWindowModal(
        StatementId, ds,
        [this] {
            // The statement is a list to read, so the general dictionary window is used with its
            // edit actions hidden.
            auto *window = new TFDBCSlowniki(this);
            window->SetEditActionsVisible(false);
            return window;
        },
        TFDBChild::bmClose, false, shell.get(), LackingFeaturesCaption);
}

// ---------------------------------------------------------------- registration

TDBPlacesSlowniki *PlaceSlownikiHR(int SysId)
{
    // find is used rather than the map's operator[], which would insert an empty entry for an
    // unknown id.
    const auto it = hrPlacesMap().find(SysId);
    return it == hrPlacesMap().end() ? nullptr : it->second.get();
}

// The cast gives null both when the place is not registered and when the id holds a place of
// another type, so callers must test the result.
TDBPlacesStanowiska *PlaceStanowiska() { return dynamic_cast<TDBPlacesStanowiska *>(PlaceSlownikiHR(hrpStanowiska)); }
TDBPlacesPotencjalHR *PlacePotencjalHR()
{
    return dynamic_cast<TDBPlacesPotencjalHR *>(PlaceSlownikiHR(hrpPotencjalHR));
}
TDBPlacesKlasyCech *PlaceKlasyCech() { return dynamic_cast<TDBPlacesKlasyCech *>(PlaceSlownikiHR(hrpKlasyCech)); }

void RegisterHRPlaces()
{
    // A run that is ending registers nothing more.
    if (TApplicationSupport_::Terminated())
        return;
    TDSlownikiHR *dict = DSlownikiHR();
    TDHR *hr = DHR();
    // A null shell is passed over quietly, so one missing dictionary does not stop the others from
    // being registered.
    const auto dictionary = [](int id, TPersistentDataSetBrowseShell *shell, const char *caption) {
        if (shell)
            hrPlacesAdd(id, CreatePlace<TDBPlacesSlownikiHR>(id, shell, QString::fromUtf8(caption)));
    };
    if (dict) {
        dictionary(hrpKategPracow, dict->ShellKategPracow, "Kategorie pracowników");
        dictionary(hrpGrupyMacierzyste, dict->ShellGrupyMacierzyste, "Grupy macierzyste");
        // The parent groups are read from the persons' group memberships
        // (a packet of the user service, with no table to write to): the
        // register lists them and offers no New, Edit or Delete, whose save
        // could only fail.
        if (TDBPlacesSlowniki *groups = PlaceSlownikiHR(hrpGrupyMacierzyste))
            groups->ReadOnly = true;
        // The feature classes are registered further down, so this place gets a function that
        // finds them when New is used rather than a pointer, which would still be null now.
        if (dict->ShellCechyHR)
            hrPlacesAdd(hrpCechyHR, CreatePlace<THRPlaceRight<TDBPlacesCechyHR>>(
                                     hrpCechyHR, dict->ShellCechyHR, QStringLiteral("Cechy osób"),
                                     [] { return PlaceSlownikiHR(hrpKlasyCech); }));
    }
    // The persons' features sit between two blocks that use dict, which keeps the registration
    // order while letting either data module be missing.
    if (hr && hr->ShellPotencjalHR)
        hrPlacesAdd(hrpPotencjalHR, CreatePlace<TDBPlacesPotencjalHR>(hr->ShellPotencjalHR, hr->ShellEPotencjalHR));
    if (dict) {
        if (dict->ShellMiejZatrGUS)
            hrPlacesAdd(hrpMiejZatrGUS, CreatePlace<TDBPlacesMiejZatrGUS>(dict->ShellMiejZatrGUS, dict->ShellEMiejZatrGUS));
        if (dict->ShellKlasyCech)
            hrPlacesAdd(hrpKlasyCech, CreatePlace<TDBPlacesKlasyCech>(dict->ShellKlasyCech));
        dictionary(hrpKlasyCechStanowisk, dict->ShellKlasyStanowisk, "Klasy cech stanowisk");
        dictionary(hrpCechyStanowisk, dict->ShellCechyStanowisk, "Cechy stanowisk");
        if (dict->ShellStanowiska)
            hrPlacesAdd(hrpStanowiska, CreatePlace<TDBPlacesStanowiska>(dict->ShellStanowiska, dict->ShellEStanowiska,
                                                                    dict->ShellEStanowiskaPo));
    }
    if (hr)
        dictionary(hrpKlasyfikacjaStanowisk, hr->ShellKlasyfStanowisk, "Klasyfikacja stanowisk");
}

void ReleaseHRPlaces()
{
    // The ids are taken from the map, so the actions have to be removed before it is cleared;
    // otherwise they would stay behind in the dispatcher.
    for (const auto &[id, place] : hrPlacesMap())
        TPlaceDispatcher::PlaceActions().erase(id);
    hrPlacesMap().clear();
}
