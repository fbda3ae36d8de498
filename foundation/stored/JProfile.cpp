/*
 * Keeps users' named component settings as rows of table profile, working on a client dataset
 * cache that is filled once OwnerGUID is set. takeIdentity copies a component's type, stored id
 * and version into members, an Open method puts the cache cursor on a row, and the component then
 * exchanges its text through ValueBuffer. Saving and renaming therefore depend on the current row
 * and on the members the previous step left. Edits stay in the cache until ApplyUpdates sends
 * them, while OpenFirst, ChooseProfile and GetProfileList query the database directly.
 */
#include "stored/JProfile.h"
#include "stored/StoredLogging_p.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/JClientDataSet.h"
#include "datasets/JSQLDataSet.h"
#include "datasets/VqDataSetProvider.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/ScreenApplication.h"
#include "sql/MySQLEscape.h"
#include "sql/SQLText.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// SetText puts these marks around the text it stores and UnframeText takes them off; changing them
// would leave rows already stored with marks that are no longer recognised.
const QString FrameOpen = QStringLiteral(">/");
const QString FrameClose = QStringLiteral("/<");
const QString SelectProfile = QStringLiteral("SELECT * FROM profile ");
// Profiles made by an account before its person was known get the person's GUID.
const QString OwnerRepairSQL = QStringLiteral(
    "UPDATE profile p, osoby o SET p.OwnerGUID=o.GUID WHERE p.useridn = o.idnuser AND p.ownerGUID='' AND "
    "o.idnuser<>'' ");

const QString Fidn = QStringLiteral("idn");
const QString Fid = QStringLiteral("id");
const QString Fuseridn = QStringLiteral("useridn");
const QString FOwnerGUID = QStringLiteral("OwnerGUID");
const QString Ftyp = QStringLiteral("typ");
const QString Fname = QStringLiteral("name");
const QString Fvaluex = QStringLiteral("valuex");
const QString Fuwagi = QStringLiteral("uwagi");
const QString Futworzona = QStringLiteral("utworzona");
const QString FIdStored = QStringLiteral("IdStored");
const QString Flastused = QStringLiteral("lastused");
const QString Fwersja = QStringLiteral("wersja");

// The columns of table profile as the cache holds them.
struct TProfileColumn {
    // Refers to one of the name constants above, which must stay defined before the table.
    const QString &name;
    TFieldType type;
    int size;
    bool required;
};
// A size of 0 means that defineCacheFields leaves the field's size alone.
const TProfileColumn ProfileColumns[] = {
    {Fidn, ftString, 38, true},        {Fid, ftInteger, 0, true},       {Fuseridn, ftString, 38, false},
    {FOwnerGUID, ftString, 38, false}, {Ftyp, ftInteger, 0, false},     {Fname, ftString, 100, false},
    {Fvaluex, ftMemo, 0, false},       {Fuwagi, ftMemo, 0, false},      {Futworzona, ftTimeStamp, 0, false},
    {FIdStored, ftString, 50, false},  {Flastused, ftInteger, 0, true}, {Fwersja, ftString, 10, true},
};

// Owns a query's dataset for one scope, so that early returns and exceptions free it too. It goes
// back through the connection support when there is one, otherwise by delete.
struct TQueryHolder {
    TClientDataSet *ds = nullptr;
    ~TQueryHolder()
    {
        if (ds) {
            TDataSet *d = ds;
            if (IConnectSupport *cs = ConnectSupport())
                cs->FreeDataSet(d);
            else
                delete d;
        }
    }
};

// A column the dataset lacks reads as empty text, so takeRow also works on narrower queries.
QString fieldText(TDataSet *ds, const QString &name)
{
    TField *f = ds->FindField(name);
    return f ? f->AsString() : QString();
}

// A missing column and a null value both read as 0.
int fieldInt(TDataSet *ds, const QString &name)
{
    TField *f = ds->FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

}   // namespace

// Builds the chain from query through provider to cache. The cache fields are defined first
// because the query's fields are cloned from them.
TDProfile::TDProfile(TComponent *owner) : TVqInterfacedComponent(owner)
{
    SetName(QStringLiteral("DProfile"));
    qrProfile = new TJSQLDataSet(this);
    qrProfile->SetName(QStringLiteral("qrProfile"));
    prvProfile = new TVqDataSetProvider(this);
    prvProfile->SetName(QStringLiteral("prvProfile"));
    prvProfile->SetOptions(poAllowCommandText);
    // Updates find their row by the key field alone, which defineCacheFields makes idn; a change
    // made meanwhile to other columns does not stop them.
    prvProfile->SetUpdateMode(upWhereKeyOnly);
    prvProfile->SetDataSet(qrProfile);
    cdsProfile = new TJClientDataSet(this);
    cdsProfile->SetName(QStringLiteral("cdsProfile"));
    cdsProfile->SetProvider(prvProfile);
    defineCacheFields();
    if (qrProfile->FieldCount() == 0)
        CloneFieldDefinitions(this, cdsProfile, qrProfile);
    cdsProfile->OnNewRecord = [this](TDataSet *) { newRecord(); };
    // Whatever a row held before, posting it gives it the current user's two owner columns.
    // ManageTemplates switches this off while it copies in another user's row.
    cdsProfile->BeforePost = [this](TDataSet *ds) {
        if (m_takingForeignRow)
            return;
        ds->FieldByName(Fuseridn)->SetAsString(UserIdn);
        ds->FieldByName(FOwnerGUID)->SetAsString(OwnerGUID);
    };
    // Only the first refusal is kept, as later ones would overwrite the text shown to the user;
    // ApplyUpdates empties it before each run.
    cdsProfile->OnReconcileError = [this](TClientDataSet *, EUpdateError &e, TUpdateKind, TReconcileAction &) {
        if (m_lastApplyError.isEmpty())
            m_lastApplyError = e.Message();
    };
}

// The query that OpenFirst leaves behind lives until the next OpenFirst or until here.
TDProfile::~TDProfile() { delete m_lastQuery; }

void TDProfile::defineCacheFields()
{
    for (const TProfileColumn &c : ProfileColumns) {
        const TProviderFlags flags = c.name == Fidn ? TProviderFlags(pfInUpdate | pfInKey) : TProviderFlags(pfInUpdate);
        TField *f = CreateDataSetField(DefaultFieldClass(c.type), cdsProfile, c.name, flags);
        if (c.size > 0)
            f->SetSize(c.size);
        f->SetRequired(c.required);
    }
}

// Cuts from after the first opening mark to the last closing one, so a closing mark inside the
// text survives: ">/a/<b/<" has from 2 and close 6 and gives "a/<b". Text without marks has from 0
// and close -1, and comes back whole. An empty framed text, ">//<", has both at 2 and gives an
// empty string.
QString TDProfile::UnframeText(const QString &value)
{
    const qsizetype open = value.indexOf(FrameOpen);
    const qsizetype from = open < 0 ? 0 : open + FrameOpen.size();
    const qsizetype close = value.lastIndexOf(FrameClose);
    if (close < from)
        return value.mid(from);
    return value.mid(from, close - from);
}

// A live connection does its own escaping; without one the general MySQL rules are used, so
// conditions can still be built.
QString TDProfile::esc(const QString &value) const
{
    IConnectSupport *cs = ConnectSupport();
    TSQLConnection *c = cs ? cs->GetConnection() : nullptr;
    return c && c->Connected() ? c->EscapeString(value) : EscapeMySQLString(value);
}

// Stored id, both owner columns and kind are always compared, even when empty. An empty version or
// name adds no condition, so rows of every version or name match.
QString TDProfile::userConditions(const QString &sql, int kind, const QString &idStored, const QString &version,
                                  const QString &name) const
{
    QString s = AddSQLWhere(sql, QStringLiteral("IdStored = '%1' ").arg(esc(idStored)));
    s = AddSQLWhere(s, QStringLiteral("useridn = '%1' ").arg(esc(UserIdn)));
    s = AddSQLWhere(s, QStringLiteral("OwnerGUID = '%1' ").arg(esc(OwnerGUID)));
    s = AddSQLWhere(s, QStringLiteral("typ = %1 ").arg(kind));
    if (!version.isEmpty())
        s = AddSQLWhere(s, QStringLiteral("wersja = '%1' ").arg(esc(version)));
    if (!name.isEmpty())
        s = AddSQLWhere(s, QStringLiteral("name = '%1' ").arg(esc(name)));
    return s;
}

void TDProfile::repairOwners() { ConnectSupport()->ExecSQL(OwnerRepairSQL); }

// Both owner setters come here, but the cache opens only once OwnerGUID is set and then stays as
// it is. UserIdn must therefore be set first: the query takes its value at that moment, and a
// later change does not reload the rows.
void TDProfile::loadCache()
{
    if (OwnerGUID.isEmpty() || cdsProfile->Active())
        return;
    IConnectSupport *cs = ConnectSupport();
    if (!cs || !cs->GetConnection())
        return;
    qrProfile->SetSQLConnection(cs->GetConnection());
    // Must run before the select: rows with an empty OwnerGUID would fail its owner condition and
    // be left out of the cache.
    repairOwners();
    cdsProfile->Close();
    // All kinds and stored ids of the user are loaded at once, but only in StoredVersion; the Open
    // methods then search in memory.
    QString sql = AddSQLWhere(SelectProfile, QStringLiteral("useridn = '%1' ").arg(esc(UserIdn)));
    sql = AddSQLWhere(sql, QStringLiteral("OwnerGUID = '%1' ").arg(esc(OwnerGUID)));
    sql = AddSQLWhere(sql, QStringLiteral("wersja = '%1' ").arg(esc(StoredVersion)));
    cdsProfile->SetCommandText(sql);
    cdsProfile->Open();
    // At each logon the default profile of every component opens first. A
    // row whose values stay as they are makes no change.
    TField *lastused = cdsProfile->FieldByName(Flastused);
    TField *wersja = cdsProfile->FieldByName(Fwersja);
    TField *name = cdsProfile->FieldByName(Fname);
    cdsProfile->DisableControls();
    const auto enable = qScopeGuard([this] { cdsProfile->EnableControls(); });
    // If the user last worked with profile "A", its flag goes from 1 to 0 and the default row's
    // from 0 to 1, so OpenLastUsed finds the default one first.
    for (cdsProfile->First(); !cdsProfile->Eof(); cdsProfile->Next()) {
        cdsProfile->Edit();
        lastused->SetAsInteger(name->AsString() == DefaultProfileName ? 1 : 0);
        wersja->SetAsString(StoredVersion);
        cdsProfile->Post();
    }
    ApplyUpdates();
}

void TDProfile::SetUserIdn(const QString &value)
{
    UserIdn = value;
    loadCache();
}

void TDProfile::SetOwnerGUID(const QString &value)
{
    OwnerGUID = value;
    loadCache();
}

// The values must follow the order of the field names: stored id, kind, then the caller's own
// field, such as the name or the last used flag.
bool TDProfile::locate(const QString &idStored, int kind, const QString &field, const Variant &value)
{
    return cdsProfile->Locate(FIdStored + u';' + Ftyp + u';' + field,
                              VarArrayOf({Variant(idStored), Variant(kind), value}));
}

// Runs on each append and fills the row from the members, so Kind, IdStored, Version, Name and
// ValueBuffer must be set before Append. Idn changes to the new row's key, which callers then hand
// to the component.
void TDProfile::newRecord()
{
    TDataSet *ds = cdsProfile;
    Idn = NewGUIDString();
    ds->FieldByName(Fidn)->SetAsString(Idn);
    ds->FieldByName(Fuseridn)->SetAsString(UserIdn);
    ds->FieldByName(FOwnerGUID)->SetAsString(OwnerGUID);
    ds->FieldByName(Fid)->SetAsInteger(0);
    ds->FieldByName(Ftyp)->SetAsInteger(Kind);
    ds->FieldByName(Fname)->SetAsString(Name);
    ds->FieldByName(Fvaluex)->SetAsString(ValueBuffer);
    ds->FieldByName(Fuwagi)->SetAsString(QString());
    ds->FieldByName(Futworzona)->SetAsDateTime(Now());
    ds->FieldByName(FIdStored)->SetAsString(IdStored);
    ds->FieldByName(Flastused)->SetAsInteger(0);
    ds->FieldByName(Fwersja)->SetAsString(Version);
}

// UserIdn and OwnerGUID are taken from the row as well, so the row read here decides whose name
// later posts carry. The stored text is not read; takeCurrent adds it.
void TDProfile::takeRow(TDataSet *ds)
{
    Idn = fieldText(ds, Fidn);
    UserIdn = fieldText(ds, Fuseridn);
    OwnerGUID = fieldText(ds, FOwnerGUID);
    IdStored = fieldText(ds, FIdStored);
    Name = fieldText(ds, Fname);
    Kind = fieldInt(ds, Ftyp);
    Version = fieldText(ds, Fwersja);
}

void TDProfile::takeCurrent()
{
    takeRow(cdsProfile);
    ValueBuffer = fieldText(cdsProfile, Fvaluex);
}

// Tries three things in turn: the row flagged as last used, the default profile, which then gets
// the flag, and a new empty default row. The version matters only for the new row, as the searches
// do not compare it.
void TDProfile::OpenLastUsed(int kind, const QString &idStored, const QString &version)
{
    cdsProfile->CheckBrowseMode();
    if (!locate(idStored, kind, Flastused, Variant(1))) {
        if (locate(idStored, kind, Fname, Variant(DefaultProfileName))) {
            cdsProfile->Edit();
            cdsProfile->FieldByName(Flastused)->SetAsInteger(1);
            cdsProfile->Post();
        } else {
            // The members are set before Append because newRecord copies them; text left in the
            // buffer would otherwise become the new profile's content.
            ValueBuffer.clear();
            Kind = kind;
            IdStored = idStored;
            // A new row carries the caller's version (never an empty one,
            // which the next logon would not load).
            Version = version.isEmpty() ? StoredVersion : version;
            Name = DefaultProfileName;
            cdsProfile->Append();
            // newRecord has just written 0 here, so the flag can be set only after Append.
            cdsProfile->FieldByName(Flastused)->SetAsInteger(1);
            cdsProfile->Post();
        }
    }
    takeCurrent();
}

// Idn takes the key even when no row has it; the other members change only on success. A caller
// that goes on after false must open or create a row itself.
bool TDProfile::OpenById(const QString &key)
{
    cdsProfile->CheckBrowseMode();
    Idn = key;
    if (!cdsProfile->Locate(Fidn, Variant(key)))
        return false;
    takeCurrent();
    return true;
}

// Reads from the database, not the cache, with the current user and Version. When no row matches,
// the members stay as they were; the stored text is not taken in either case.
void TDProfile::OpenFirst(int kind, const QString &idStored)
{
    repairOwners();
    delete m_lastQuery;
    // If OpenQuery throws, the destructor must not find a pointer to the deleted query.
    m_lastQuery = nullptr;
    m_lastQuery = ConnectSupport()->OpenQuery(userConditions(SelectProfile, kind, idStored, Version));
    if (m_lastQuery->IsEmpty())
        return;
    m_lastQuery->First();
    takeRow(m_lastQuery);
}

// Writes text and name to whichever row is current, so the cursor must be placed first. With no
// rows there is nothing to write to, and the call does nothing.
void TDProfile::Save()
{
    cdsProfile->CheckBrowseMode();
    if (cdsProfile->IsEmpty())
        return;
    cdsProfile->Edit();
    cdsProfile->FieldByName(Fvaluex)->SetAsString(ValueBuffer);
    cdsProfile->FieldByName(Fname)->SetAsString(Name);
    cdsProfile->Post();
}

// A name already used for the same stored id and kind is overwritten only after the user agrees.
// On refusal the rows, Idn and Name stay unchanged, though ValueBuffer keeps the text put there.
void TDProfile::SaveAs(const QString &name)
{
    cdsProfile->CheckBrowseMode();
    if (locate(IdStored, Kind, Fname, Variant(name))) {
        const QString question =
            QStringLiteral("Profil o nazwie \"%1\" już istnieje.\rCzy chcesz zastąpić go nowymi danymi?").arg(name);
        if (!ScreenQuestion(question, true))
            return;
        // Idn moves to the replaced row, so that the caller's component gets the key of the
        // profile that now holds its data.
        Idn = fieldText(cdsProfile, Fidn);
        Name = name;
        Save();
        return;
    }
    Name = name;
    cdsProfile->Append();
    cdsProfile->Post();
    Save();
}

// The buffer is emptied afterwards, so a row appended later does not inherit this component's
// text.
void TDProfile::LoadInto(IProfileStored *component)
{
    if (component)
        component->ExchangeWithStore(this);
    ValueBuffer.clear();
}

void TDProfile::PutFrom(IProfileStored *component)
{
    if (component)
        component->PutToStore(this);
}

// Takes the text from the current row each time, replacing anything unsaved in ValueBuffer. The
// buffer keeps the frame marks; only the caller's text is freed of them.
void TDProfile::ReadText(QString &text)
{
    cdsProfile->CheckBrowseMode();
    HasData = !cdsProfile->IsEmpty();
    ValueBuffer = HasData ? fieldText(cdsProfile, Fvaluex) : QString();
    text = UnframeText(ValueBuffer);
}

// Fills only the buffer; the row changes when Save or an append copies it.
void TDProfile::SetText(const QString &text) { ValueBuffer = FrameOpen + text + FrameClose; }

// A row with no text counts as empty, but one saved from an empty text does not, since its value
// still holds the frame marks ">//<".
bool TDProfile::IsEmpty()
{
    return !cdsProfile->Active() || cdsProfile->IsEmpty() || fieldText(cdsProfile, Fvaluex).isEmpty();
}

// Returns 0 when all changes went through or there were none, the number of refused rows
// otherwise, and -1 after an exception. Exceptions do not leave this method; their text stays in
// m_lastApplyError for applyWithPrompt.
int TDProfile::ApplyUpdates()
{
    if (!cdsProfile->Active())
        return 0;
    m_lastApplyError.clear();
    try {
        cdsProfile->CheckBrowseMode();
        if (!cdsProfile->UpdatesPending())
            return 0;
        // With -1 there is no error limit: one refused row does not stop the others from being
        // sent.
        const int failed = cdsProfile->ApplyUpdates(-1);
        repairOwners();
        if (failed > 0)
            qCWarning(lcStored) << "profile: rows refused on apply:" << failed << m_lastApplyError;
        return failed;
    } catch (const Exception &e) {
        m_lastApplyError = e.Message();
        LogIgnoredError(lcStored(), QStringLiteral("Zapis zmian profili"));
    } catch (const std::exception &e) {
        m_lastApplyError = QString::fromUtf8(e.what());
        LogIgnoredError(lcStored(), QStringLiteral("Zapis zmian profili"));
    }
    return -1;
}

// Refused rows and the -1 of an exception are both failures here, hence the test against 0 and not
// for a positive count.
bool TDProfile::applyWithPrompt()
{
    if (ApplyUpdates() == 0)
        return true;
    ScreenWarning(QStringLiteral("Nie udało się zapisać profilu w bazie danych.\r\n%1").arg(m_lastApplyError));
    return false;
}

// Must come before the Open methods and SaveAs, which search and create rows by these members. The
// component may not be null.
void TDProfile::takeIdentity(IProfileStored *component)
{
    Kind = component->GetStored_Type();
    IdStored = component->GetStored_IdStored();
    Version = component->GetStored_Version();
}

// The component gets the key of the row actually opened, which may have been created just now.
void TDProfile::LoadLastUsed(IProfileStored *component)
{
    takeIdentity(component);
    OpenLastUsed(Kind, IdStored, Version);
    LoadInto(component);
    component->SetProfileKey(Idn);
}

void TDProfile::LoadByKey(IProfileStored *component)
{
    takeIdentity(component);
    // A key that names no profile of the cache opens the last used one.
    if (!OpenById(component->GetProfileKey()))
        OpenLastUsed(Kind, IdStored, Version);
    LoadInto(component);
    // Set after loading because the key may have named no row; the component then takes over the
    // key and name of the last used profile.
    component->SetProfileKey(Idn);
    component->SetStored_Name(Name);
}

// The row is opened before the component writes its text, since opening fills ValueBuffer with the
// old one.
void TDProfile::SaveProfile(IProfileStored *component)
{
    takeIdentity(component);
    if (!OpenById(component->GetProfileKey()))
        OpenLastUsed(Kind, IdStored, Version);
    component->PutToStore(this);
    Save();
    component->SetProfileKey(Idn);
    component->SetStored_Name(Name);
}

void TDProfile::SaveProfileAs(IProfileStored *component, const QString &name)
{
    takeIdentity(component);
    // The result does not matter: SaveAs looks for the name itself and appends a row when there is
    // none.
    OpenById(component->GetProfileKey());
    component->PutToStore(this);
    SaveAs(name);
    component->SetProfileKey(Idn);
    component->SetStored_Name(Name);
}

void TDProfile::RenameProfile(IProfileStored *component, const QString &name)
{
    takeIdentity(component);
    // Only the component's own profile is renamed, never whatever row is current.
    if (!OpenById(component->GetProfileKey()))
        return;
    Name = name;
    component->SetStored_Name(name);
    // OpenById has read the row's text into ValueBuffer, so Save writes the same text back and
    // only the name changes.
    Save();
}

// The new profile goes to the database at once, and the user is told if that fails. Cancelling the
// question changes nothing.
void TDProfile::SaveAsWithPrompt(IProfileStored *component)
{
    QString name = component->GetStored_Name();
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Zapisz profil jako..."), QStringLiteral("Podaj nazwę:"),
                                            name))
        return;
    SaveProfileAs(component, name);
    applyWithPrompt();
}

// The list comes from the table while LoadByKey searches the cache, so changes not yet applied are
// missing from the list, and a picked key the cache lacks opens the last used profile.
void TDProfile::ChooseProfile(IProfileStored *component)
{
    takeIdentity(component);
    Idn = component->GetProfileKey();
    TQueryHolder q;
    q.ds = ConnectSupport()->OpenQuery(
        userConditions(QStringLiteral("SELECT Name, idn FROM profile"), Kind, IdStored, Version) +
        QStringLiteral(" ORDER BY lastused desc "));
    // The key is needed after the choice but is hidden from the user.
    if (TField *f = q.ds->FindField(QStringLiteral("idn")))
        f->SetVisible(false);
    if (TField *f = q.ds->FindField(QStringLiteral("Name")))
        f->SetDisplayLabel(QStringLiteral("Nazwa profilu"));
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(QStringLiteral("Wybierz profil..."), q.ds))
        return;
    // The chosen profile is the row on which the dialog leaves the query.
    component->SetProfileKey(fieldText(q.ds, QStringLiteral("idn")));
    component->SetStored_Name(fieldText(q.ds, QStringLiteral("Name")));
    LoadByKey(component);
}

// Changes the cache only; the new name reaches the database with the next ApplyUpdates.
void TDProfile::RenameWithPrompt(IProfileStored *component)
{
    QString name = component->GetStored_Name();
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Zmiana nazwy profilu"), QStringLiteral("Podaj nazwę:"),
                                            name))
        return;
    RenameProfile(component, name);
}

int TDProfile::ShowProfileDialog(IProfileStored *component)
{
    IProfileDialogs *dialogs = Services::Get<IProfileDialogs>();
    if (!dialogs)
        return 2;   // as cancelled
    return dialogs->ShowProfileDialog(this, component);
}

// Lists what the table holds, so profiles still waiting in the cache do not appear. An empty
// version lists all versions.
void TDProfile::GetProfileList(int kind, const QString &idStored, const QString &version, QString &text)
{
    ConnectSupport()->GetXMLText(
        userConditions(QStringLiteral("SELECT name, idn, lastused FROM profile"), kind, idStored, version) +
            QStringLiteral(" ORDER BY name "),
        text);
}

// Saves the component's settings under another name while the component stays tied to its own
// profile: SaveAs moves Idn and Name to the template, but the key and name noted at the start are
// given back.
void TDProfile::SaveAsTemplate(IProfileStored *component, const QString &name)
{
    const QString key = component->GetProfileKey();
    const QString storedName = component->GetStored_Name();
    takeIdentity(component);
    OpenById(key);
    component->PutToStore(this);
    SaveAs(name);
    component->SetProfileKey(key);
    component->SetStored_Name(storedName);
}

// Loads the picked template's content into the component without changing which profile the
// component belongs to. Without installed dialogs nothing is picked and the result is false.
bool TDProfile::ManageTemplates(IProfileStored *component)
{
    takeIdentity(component);
    Idn = component->GetProfileKey();
    QString chosen;
    IProfileDialogs *dialogs = Services::Get<IProfileDialogs>();
    const bool picked = dialogs && dialogs->TemplateManager(this, true, UserIdn, Kind, IdStored, chosen);
    if (picked) {
        if (!cdsProfile->Locate(Fidn, Variant(chosen))) {
            // Another user's row the cache does not hold yet comes in as it is
            // in the table: no change to apply.
            TQueryHolder q;
            q.ds =
                ConnectSupport()->OpenQuery(AddSQLWhere(SelectProfile, QStringLiteral("idn = '%1' ").arg(esc(chosen))));
            if (!q.ds->IsEmpty()) {
                const bool logChanges = cdsProfile->LogChanges();
                // A row posted while logging is on would join the pending changes and be sent to
                // the table, where it already exists.
                cdsProfile->SetLogChanges(false);
                const auto logBack = qScopeGuard([&] { cdsProfile->SetLogChanges(logChanges); });
                // Keeps BeforePost from putting the current user's owner columns on the copied
                // row.
                const QScopedValueRollback foreign(m_takingForeignRow, true);
                // Appending a row runs newRecord, which puts a fresh GUID into Idn; the earlier
                // value is put back after the post.
                const QString idn = Idn;
                CopyRecordValues(q.ds, cdsProfile, QString(), true);
                cdsProfile->Post();
                Idn = idn;
            }
        }
        // Searched again because the row may only now have come in; ReadText reads from the row
        // this leaves current.
        if (cdsProfile->Locate(Fidn, Variant(chosen))) {
            const QString key = component->GetProfileKey();
            const QString storedName = component->GetStored_Name();
            LoadInto(component);
            component->SetProfileKey(key);
            component->SetStored_Name(storedName);
        }
    }
    // Done after a cancel too: a filter left on would hide rows from later searches, and changes
    // already waiting in the cache still have to be sent.
    cdsProfile->SetFiltered(false);
    ApplyUpdates();
    return picked;
}

void TDProfile::SaveAsTemplatePrompt(IProfileStored *component)
{
    QString name = QStringLiteral("Wzorzec 1");
    if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Zapisz profil jako..."), QStringLiteral("Podaj nazwę:"),
                                            name))
        return;
    // The default name is reserved: OpenLastUsed falls back to that row and loadCache flags it, so
    // a template of this name could replace the user's default settings.
    if (name == DefaultProfileName) {
        ScreenMessage(QStringLiteral("Nie można utworzyć wzorca o nazwie \"<domyślny>\""));
        return;
    }
    component->PutToStore(this);
    SaveAs(name);
    applyWithPrompt();
}

// For looking through templates only: the chosen key is not used and the component is not loaded.
bool TDProfile::BrowseTemplates(IProfileStored *component)
{
    takeIdentity(component);
    QString chosen;
    IProfileDialogs *dialogs = Services::Get<IProfileDialogs>();
    const bool result = dialogs && dialogs->TemplateManager(this, false, UserIdn, Kind, IdStored, chosen);
    cdsProfile->SetFiltered(false);
    ApplyUpdates();
    return result;
}

// The maker is built once, at the first call, but each run of it creates a separate store. It is
// returned by reference, so assigning to it changes what later callers get.
TProfileFactory &ProfileFactory()
{
    static TProfileFactory factory = [] {
        TDProfile *p = TVqInterfacedComponent::CreateRefCounted<TDProfile>(nullptr);
        // The shared pointer holds the store's one reference.
        p->_AddRef();
        // The deleter gives back that one reference and does not delete, so the store's lifetime
        // stays with its reference count.
        return std::shared_ptr<IProfile>(p, [](IProfile *ip) { static_cast<TDProfile *>(ip)->_Release(); });
    };
    return factory;
}

IProfile *Profiles() { return Services::Get<IProfile>(); }
