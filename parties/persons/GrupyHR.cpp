/*
 * Reads key files for the group wizard, keeps the wizard's key lists on the server, and edits one
 * HR group with its members. Keys parsed from a file go to TGroupTempLists, which sends them to
 * the server and resends them when the server session changes, so the statements read through Open
 * find their lists. AddGroupMembers and MarkGroupMemberRemoved only change the in-memory member
 * list and record the change in RecState. TGroupEdit must Load before it can Apply: Apply turns
 * the RecState marks into two key lists, writes them with the group row in one transaction, then
 * loads the group again.
 */
#include "parties/persons/GrupyHR.h"

#include "parties/persons/PersonsLogging_p.h"

#include "connection/ConnectSupport.h"
#include "objects/Guid.h"

#include "core/Cp1250.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlErrors.h"
#include "db/TransactionGuard.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Turns a missing connection into an exception, so callers use the result without a null check.
// AddGroupMembers and TGroupEdit::Load do not go through it: there a missing connection gives 0 or
// false.
TSQLConnection *groupsConnection()
{
    IConnectSupport *work = ConnectSupport();
    TSQLConnection *conn = work ? work->GetConnection() : nullptr;
    if (!conn)
        throw EDatabaseError(u"Brak połączenia z bazą danych."_s);
    return conn;
}

// A key as the lists take it: at most 38 characters of letters, digits and
// the marks GUIDs and symbols are written with.
bool groupsPlausibleKey(const QString &key)
{
    // A GUID in braces fits exactly: 36 characters and 2 braces make 38. An empty key does not
    // match, and ParseGroupWizardFile relies on that to report rows without a key.
    static const QRegularExpression allowed(u"^[A-Za-z0-9{}\\-_.:/]{1,38}$"_s);
    return allowed.match(key).hasMatch();
}

// Both call tables are indexed by the TList value, so their entries must stay in the order of that
// enum and in step with each other.
const char *const GroupInitCalls[] = {"CALL crm_hr_GrupyHrKontrah_Init()", "CALL crm_hr_GrupyHrOsoby_Init()",
                                 "CALL crm_hr_GrupyHr_Init()"};
const char *const GroupInsertCalls[] = {"CALL crm_hr_GrupyHrKontrah_InsertToTemp(?)",
                                   "CALL crm_hr_GrupyHrOsoby_InsertToTemp(?)", "CALL crm_hr_GrupyHr_InsertToTemp(?)"};

// Server error: a table this statement names does not exist.
constexpr unsigned GroupNoSuchTable = 1146;

// The columns copied by name from a query into a member list, by AddGroupMembers and
// TGroupEdit::Load. Each must also be a field made by CreateGroupMemberList, because the target
// field is used without a check. The two GUID keys of a row and RecState are left out, since the
// callers set them separately.
const QStringList &groupMemberColumns()
{
    static const QStringList columns = {u"idnuser"_s,  u"NazwiskoImiona"_s, u"nazwisko"_s,          u"Imiona"_s,
                                        u"NrPesel"_s,  u"NrNIP"_s,          u"korespondencja"_s,    u"priorytet"_s,
                                        u"nazwa_dzialu"_s, u"KontrGUID"_s,  u"Kontrahent_Symbol"_s, u"Kontrahent_Nazwa"_s,
                                        u"dzial"_s};
    return columns;
}

// A column the dataset lacks reads as an empty string, the same as an empty value.
QString groupsText(TDataSet *ds, const QString &name)
{
    TField *f = ds->FindField(name);
    return f ? f->AsString() : QString();
}

}   // namespace

const QString GroupPersonsOfKontrahSQL = u"CALL crm_hr_GrupyHr_Get_Osoby_Kontrahenta()"_s;
// The inner join drops keys from the file that match no row of kontrah; lp keeps the order of the
// list.
const QString GroupKontrahFromFileSQL =
    u"SELECT NAME_CONST('Checked', '0'), k.GUID, k.Symbol, k.nazwa FROM temp_grupy_hr_kontrahenci tk "
    "INNER JOIN kontrah k ON k.GUID = tk.KontrGUID ORDER BY tk.lp"_s;
// Keys without a person, or with a deleted one, drop out, while a person without a department,
// company or confidential row stays with NULLs there. Dzial is text, so dzial_idn is its number
// only when it is all digits: '12' gives 12, 'A3' gives 0.
const QString GroupPersonsFromFileSQL =
    u" SELECT  NAME_CONST('Checked', '1'),  O.GUID,  O.idnuser, CONCAT(O.Nazwisko, ' ', O.imiona) AS NazwiskoImiona, "
    "O.Nazwisko AS nazwisko, O.imiona AS Imiona, P.NrPesel, O.NrNIP, O.korespondencja, O.priorytet, "
    "O.Nazwa_Dzialu AS nazwa_dzialu, O.kontrGUID AS KontrGUID, K.symbol AS Kontrahent_Symbol, "
    "K.nazwa AS Kontrahent_Nazwa, D.opis AS dzial, CAST(IF(O.Dzial REGEXP '^[0-9]+$', O.Dzial, 0) AS SIGNED) AS dzial_idn "
    "FROM temp_grupy_hr_osoby tho JOIN osoby O ON O.GUID = tho.OsobaGUID "
    "LEFT JOIN osoby_poufne P ON P.GUID = O.GUID LEFT JOIN dzialy D ON D.idn = O.Dzial "
    "LEFT JOIN kontrah K ON K.GUID = O.kontrGUID WHERE O.deleted = 0 ORDER BY tho.lp"_s;
const QString GroupPersonInfoSQL = u"CALL hr_GetOsobaInfo_For_Lookup(:k)"_s;
const QString TGroupEdit::NoNameMessage = u"Podaj nazwę grupy."_s;

// Packs a key list into one statement parameter: the keys A and B become ["A","B"], an empty list
// becomes [].
QString KeysAsJson(const QStringList &Keys)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(Keys)).toJson(QJsonDocument::Compact));
}

// ------------------------------------------------------------------ the file

bool ParseGroupWizardFile(const QByteArray &Bytes, TGroupWizardFile &File, QString &Error)
{
    // The result is cleared first and filled only at the end, so after a bad row the caller gets
    // false, the message and no keys from the rows before it.
    File = TGroupWizardFile();
    Error.clear();
    // A UTF-8 byte order mark selects UTF-8 and is cut off, as it would otherwise stick to the
    // first column name; all other input is decoded as CP1250.
    const QString all = Bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(Bytes.mid(3)) : Cp1250Decode(Bytes);
    // The pair \r\n comes first in the pattern, so a Windows line end counts as one break and the
    // row numbers in the messages stay right.
    const QStringList lines = all.split(QRegularExpression(u"\r\n|\n|\r"_s));
    int header = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (!lines.at(i).trimmed().isEmpty()) {
            header = i;
            break;
        }
    // An empty or blank file is no error: it gives no keys.
    if (header < 0)
        return true;
    const QStringList names = lines.at(header).split(u'\t');
    int column = 0;
    const auto find = [&names](const QString &name) {
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // The header decides the kind: osobaGUID wins over kontrGUID when both are present. With
    // neither, the first column is read as company keys. The header line itself is not read as a
    // key in any of these cases.
    TGroupWizardFile::TKind kind = TGroupWizardFile::gfKontrahenci;
    if (const int persons = find(u"osobaGUID"_s); persons >= 0) {
        kind = TGroupWizardFile::gfOsoby;
        column = persons;
    } else if (const int kontrah = find(u"kontrGUID"_s); kontrah >= 0) {
        column = kontrah;
    }
    QStringList keys;
    QSet<QString> seen;   // each key once, in the order of the file
    for (int i = header + 1; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        const QStringList cells = lines.at(i).split(u'\t');
        // A row with too few cells gets an empty key and so fails the check below with the message
        // about a missing key.
        const QString key = column < cells.size() ? cells.at(column).trimmed() : QString();
        if (!groupsPlausibleKey(key)) {
            Error = key.isEmpty()
                        ? u"Wiersz %1 pliku nie ma klucza w kolumnie \"%2\". Z pliku nie dodano nic."_s.arg(i + 1).arg(
                              names.value(column).trimmed())
                        : u"Wiersz %1 pliku ma niepoprawny klucz \"%2\". Z pliku nie dodano nic."_s.arg(i + 1).arg(
                              key.left(60));
            return false;
        }
        // The comparison is case-sensitive, so two spellings of a key that differ in case are both
        // kept.
        if (!seen.contains(key)) {
            seen.insert(key);
            keys << key;
        }
    }
    File.Kind = kind;
    File.Keys = keys;
    return true;
}

bool ReadGroupWizardFile(const QString &Path, TGroupWizardFile &File, QString &Error)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) {
        File = TGroupWizardFile();
        Error = u"Nie można odczytać pliku \"%1\": %2"_s.arg(Path, f.errorString());
        return false;
    }
    return ParseGroupWizardFile(f.readAll(), File, Error);
}

// ------------------------------------------------------------------ temporary lists

void TGroupTempLists::fillOnServer(TList List)
{
    // The init call runs even for an empty list; then no insert call follows. Keys go in batches,
    // the last one shorter: with a BatchSize of 500, 1200 keys would go as 500, 500 and 200.
    TSQLConnection *conn = groupsConnection();
    conn->ExecuteDirect(QString::fromLatin1(GroupInitCalls[List]));
    const QStringList &keys = m_keys[List];
    for (qsizetype at = 0; at < keys.size(); at += BatchSize) {
        TParams p;
        p.CreateParam(ftString, u"k"_s).SetAsString(KeysAsJson(keys.mid(at, BatchSize)));
        conn->Execute(QString::fromLatin1(GroupInsertCalls[List]), &p);
    }
    // Set only after all batches went through. The connection id tells Fill and Open later whether
    // the lists still belong to the current session.
    m_filled[List] = true;
    m_connectionId = conn->ConnectionId();
}

void TGroupTempLists::Fill(TList List, const QStringList &Keys)
{
    // The keys are stored before the session check, so a refill already sends the new keys. The
    // refill is needed for the other lists, which were filled in the earlier session; an id of 0
    // means there is no earlier session to compare with.
    m_keys[List] = Keys;
    if (m_connectionId != 0 && m_connectionId != groupsConnection()->ConnectionId())
        refillAll();
    fillOnServer(List);
}

void TGroupTempLists::refillAll()
{
    // Temporary tables end with their server session, so each list filled before is sent again
    // from the keys kept in m_keys. Lists never filled are left alone.
    ++m_refills;
    qCInfo(lcPersons) << "Listy kreatora grup wypełnione ponownie w nowej sesji serwera";
    for (int list = tlKontrahenci; list <= tlWybrane; ++list)
        if (m_filled[list])
            fillOnServer(static_cast<TList>(list));
}

// Reads a statement that may use the temporary lists. A changed connection id triggers a refill
// before the read; a missing table triggers one refill and one more try, whose errors go to the
// caller.
std::unique_ptr<TClientDataSet> TGroupTempLists::Open(const QString &SQL, const TParams *Params)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych."_s);
    if (m_connectionId != work->GetConnection()->ConnectionId())
        refillAll();
    try {
        return work->OpenQueryOwned(SQL, Params);
    } catch (const ESQLError &e) {
        // Other server errors are passed on, as filling the lists again would not cure them.
        if (e.ErrorCode() != GroupNoSuchTable)
            throw;
    }
    // The session changed between the check and the read.
    refillAll();
    return work->OpenQueryOwned(SQL, Params);
}

// ------------------------------------------------------------------ member lists

std::unique_ptr<TClientDataSet> CreateGroupMemberList()
{
    auto list = std::make_unique<TClientDataSet>();
    struct TDef {
        const char *Name;
        TFieldType Type;
        int Size;
        const char *Label;
    };
    // NazwiskoImiona has room for both parts: 100 for the surname, 1 for the space and 101 for the
    // first names make 202.
    for (const TDef &d : {TDef{"grupaGUID", ftString, 38, ""}, {"osobaGUID", ftString, 38, ""},
                          {"idnuser", ftString, 38, "NIK"}, {"NazwiskoImiona", ftString, 202, "Nazwisko imiona"},
                          {"nazwisko", ftString, 100, "Nazwisko"}, {"Imiona", ftString, 101, "Imiona"},
                          {"NrPesel", ftString, 11, "PESEL"}, {"NrNIP", ftString, 20, "NIP"},
                          {"korespondencja", ftInteger, 0, "Koresp."}, {"priorytet", ftInteger, 0, "Priorytet"},
                          {"nazwa_dzialu", ftString, 100, "Nazwa działu"}, {"KontrGUID", ftString, 38, ""},
                          {"Kontrahent_Symbol", ftString, 38, "Symbol kontrah."},
                          {"Kontrahent_Nazwa", ftString, 250, "Kontrahent"}, {"dzial", ftString, 50, "Dział"},
                          {"RecState", ftString, 1, ""}})
        list->FieldDefs().Add(QString::fromLatin1(d.Name), d.Type, d.Size);
    list->CreateDataSet();
    // Labels are set once CreateDataSet has made the fields. They are decoded as UTF-8 because of
    // the Polish letters, while the field names are plain ASCII.
    for (const TDef &d : {TDef{"idnuser", ftString, 0, "NIK"}, {"NazwiskoImiona", ftString, 0, "Nazwisko imiona"},
                          {"nazwisko", ftString, 0, "Nazwisko"}, {"Imiona", ftString, 0, "Imiona"},
                          {"NrPesel", ftString, 0, "PESEL"}, {"NrNIP", ftString, 0, "NIP"},
                          {"korespondencja", ftInteger, 0, "Koresp."}, {"priorytet", ftInteger, 0, "Priorytet"},
                          {"nazwa_dzialu", ftString, 0, "Nazwa działu"},
                          {"Kontrahent_Symbol", ftString, 0, "Symbol kontrah."},
                          {"Kontrahent_Nazwa", ftString, 0, "Kontrahent"}, {"dzial", ftString, 0, "Dział"}})
        list->FieldByName(QString::fromLatin1(d.Name))->SetDisplayLabel(QString::fromUtf8(d.Label));
    // The keys and RecState stay in the list for the code only; surname and first names are hidden
    // because NazwiskoImiona shows them together.
    for (const char *hidden : {"grupaGUID", "osobaGUID", "KontrGUID", "RecState", "nazwisko", "Imiona"})
        list->FieldByName(QString::fromLatin1(hidden))->SetVisible(false);
    list->FieldByName(u"NazwiskoImiona"_s)->SetDisplayWidth(30);
    list->FieldByName(u"idnuser"_s)->SetDisplayWidth(10);
    list->FieldByName(u"NrNIP"_s)->SetDisplayWidth(13);
    list->FieldByName(u"nazwa_dzialu"_s)->SetDisplayWidth(16);
    list->FieldByName(u"Kontrahent_Symbol"_s)->SetDisplayWidth(12);
    list->FieldByName(u"dzial"_s)->SetDisplayWidth(14);
    list->FieldByName(u"Kontrahent_Nazwa"_s)->SetDisplayWidth(30);
    return list;
}

// Adds the persons the lookup returns for Key and gives the number of rows added or brought back.
// Persons already listed do not count, so 3 found with 1 already listed gives 2. An inactive list
// or a missing connection gives 0.
int AddGroupMembers(TDataSet *Members, const QString &Key, const QString &GroupGUID, TGroupTempLists *Lists)
{
    if (!Members || !Members->Active())
        return 0;
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetAsString(Key);
    std::unique_ptr<TClientDataSet> found;
    // An empty key with Lists given goes through Lists->Open, so the temporary lists are refilled
    // first if the session changed.
    if (Key.isEmpty() && Lists)
        found = Lists->Open(GroupPersonInfoSQL, &p);
    else if (IConnectSupport *work = ConnectSupport())
        found = work->OpenQueryOwned(GroupPersonInfoSQL, &p);
    if (!found)
        return 0;
    // The rows already listed, by person.
    QHash<QString, TBookmark> present;
    Members->DisableControls();
    const TBookmark keep = Members->GetBookmark();
    // One pass builds an index by person, so each person found is looked up without scanning the
    // list again.
    for (Members->First(); !Members->Eof(); Members->Next())
        present.insert(groupsText(Members, u"osobaGUID"_s), Members->GetBookmark());
    int added = 0;
    for (found->First(); !found->Eof(); found->Next()) {
        const QString person = groupsText(found.get(), u"GUID"_s);
        // A group is not listed as its own member; the query in TGroupEdit::Load leaves out that
        // row too.
        if (person.isEmpty() || person == GroupGUID)
            continue;
        if (const auto it = present.constFind(person); it != present.cend()) {
            Members->GotoBookmark(*it);
            // Only a row that came from the database can carry the removed mark, as
            // MarkGroupMemberRemoved deletes added ones outright. Putting it back to loaded
            // therefore cancels the removal, and Apply sends nothing for it.
            if (groupsText(Members, u"RecState"_s) == RecStateRemoved) {
                Members->Edit();
                Members->FieldByName(u"RecState"_s)->SetAsString(RecStateLoaded);
                Members->Post();
                ++added;
            }
            continue;
        }
        Members->Append();
        Members->FieldByName(u"grupaGUID"_s)->SetAsString(GroupGUID);
        Members->FieldByName(u"osobaGUID"_s)->SetAsString(person);
        Members->FieldByName(u"RecState"_s)->SetAsString(RecStateAdded);
        // A column missing from the lookup result is left unset in the new row.
        for (const QString &column : groupMemberColumns())
            if (TField *source = found->FindField(column))
                Members->FieldByName(column)->SetValue(source->Value());
        Members->Post();
        // Indexed at once, so a person returned twice by the lookup is added only once.
        present.insert(person, Members->GetBookmark());
        ++added;
    }
    // The cursor goes back only when nothing was added; otherwise it stays at the row handled
    // last.
    if (added == 0 && Members->BookmarkValid(keep))
        Members->GotoBookmark(keep);
    Members->EnableControls();
    return added;
}

// Takes one person off the list; an empty Key means the current row. Gives false when the list is
// closed or empty, or the person is not in it.
bool MarkGroupMemberRemoved(TDataSet *Members, const QString &Key)
{
    if (!Members || !Members->Active() || Members->IsEmpty())
        return false;
    if (!Key.isEmpty() && !Members->Locate(u"osobaGUID"_s, Variant(Key)))
        return false;
    // A row added since loading is unknown to the database, so it is simply deleted. Any other row
    // must stay with its mark, because Apply reads from it whom to remove.
    if (groupsText(Members, u"RecState"_s) == RecStateAdded) {
        Members->Delete();
        return true;
    }
    Members->Edit();
    Members->FieldByName(u"RecState"_s)->SetAsString(RecStateRemoved);
    Members->Post();
    return true;
}

// ------------------------------------------------------------------ one group

TGroupEdit::TGroupEdit() : m_group(std::make_unique<TClientDataSet>()), m_members(CreateGroupMemberList())
{
    // The group is kept as a dataset of a single row. The 38 characters of idnuser are also the
    // length to which Apply cuts a symbol made from the name.
    for (auto [name, type, size] : {std::tuple{"GUID", ftString, 38}, {"nazwisko", ftString, 100},
                                    {"idnuser", ftString, 38}, {"kontrGUID", ftString, 38}, {"dzial", ftString, 20},
                                    {"group_type", ftInteger, 0}})
        m_group->FieldDefs().Add(QString::fromLatin1(name), type, size);
    m_group->CreateDataSet();
    m_group->FieldByName(u"nazwisko"_s)->SetDisplayLabel(u"Nazwa grupy"_s);
    m_group->FieldByName(u"idnuser"_s)->SetDisplayLabel(u"Symbol"_s);
}

TGroupEdit::~TGroupEdit() = default;

QString TGroupEdit::GroupGUID() const { return groupsText(m_group.get(), u"GUID"_s); }

// An empty GUID starts a new group, any other reads an existing one. Unsaved edits are dropped in
// both cases. Gives false when there is no connection or no such undeleted group.
bool TGroupEdit::Load(const QString &GUID)
{
    m_group->EmptyDataSet();
    m_members->EmptyDataSet();
    m_new = GUID.isEmpty();
    m_group->Append();
    m_group->FieldByName(u"group_type"_s)->SetAsInteger(GroupTypeGroup);
    if (m_new) {
        // The key is made now rather than on saving, so member rows can refer to the group before
        // it is stored.
        m_group->FieldByName(u"GUID"_s)->SetAsString(NewGUIDString());
        m_group->Post();
        m_group->MergeChangeLog();
        m_members->MergeChangeLog();
        m_loadedName.clear();
        m_loadedSymbol.clear();
        return true;
    }
    IConnectSupport *work = ConnectSupport();
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetAsString(GUID);
    auto row = work ? work->OpenQueryOwned(u"SELECT G.GUID, G.nazwisko, G.idnuser, G.kontrGUID, G.dzial, G.group_type "
                                           "FROM osoby G WHERE G.rodzaj = 0 AND G.group_type = 2 AND G.deleted = 0 "
                                           "AND G.GUID = :g"_s,
                                           &p)
                     : nullptr;
    if (!row || row->IsEmpty()) {
        // Drops the row appended above, so both datasets are left empty after a failed load.
        m_group->Cancel();
        return false;
    }
    for (const char *name : {"GUID", "nazwisko", "idnuser", "kontrGUID", "dzial"})
        m_group->FieldByName(QString::fromLatin1(name))->SetAsString(groupsText(row.get(), QString::fromLatin1(name)));
    m_group->Post();
    m_group->MergeChangeLog();
    // IsModified compares the current name and symbol with these two.
    m_loadedName = groupsText(row.get(), u"nazwisko"_s);
    m_loadedSymbol = groupsText(row.get(), u"idnuser"_s);
    auto members = work->OpenQueryOwned(
        u"SELECT G.grupaGUID, G.osobaGUID, O.idnuser, CONCAT(O.nazwisko, ' ' , O.Imiona) As NazwiskoImiona, "
        "O.nazwisko, O.Imiona, P.NrPesel, O.NrNIP, O.korespondencja, O.priorytet, O.nazwa_dzialu, O.KontrGUID, "
        "K.symbol AS Kontrahent_Symbol, K.Nazwa AS Kontrahent_Nazwa, D.opis AS dzial, '0' AS RecState "
        "FROM grupy_osob G JOIN osoby O ON O.GUID = G.osobaGUID LEFT JOIN osoby_poufne P ON P.GUID = O.GUID "
        "LEFT JOIN dzialy D ON D.idn = O.dzial "
        "LEFT JOIN kontrah K ON K.GUID = O.kontrGUID WHERE G.grupaGUID <> G.osobaGUID AND G.grupaGUID = :g "
        "ORDER BY NazwiskoImiona"_s,
        &p);
    m_members->DisableControls();
    for (members->First(); !members->Eof(); members->Next()) {
        m_members->Append();
        // A copy of the shared list, extended by the two keys that the query returns here.
        QStringList columns = groupMemberColumns();
        columns << u"grupaGUID"_s << u"osobaGUID"_s;
        for (const QString &column : columns)
            if (TField *source = members->FindField(column))
                m_members->FieldByName(column)->SetValue(source->Value());
        m_members->FieldByName(u"RecState"_s)->SetAsString(RecStateLoaded);
        m_members->Post();
    }
    m_members->MergeChangeLog();
    m_members->First();
    m_members->EnableControls();
    return true;
}

// Unposted edits of the group row count as a change. After that, a new group is modified once it
// has a name or a member row, and a loaded one when its name, its symbol or the mark of a member
// row differs from the loaded state.
bool TGroupEdit::IsModified() const
{
    if (m_group->State() == dsEdit || m_group->State() == dsInsert)
        return true;
    if (m_new || groupsText(m_group.get(), u"nazwisko"_s) != m_loadedName ||
        groupsText(m_group.get(), u"idnuser"_s) != m_loadedSymbol)
        return m_new ? !groupsText(m_group.get(), u"nazwisko"_s).isEmpty() || m_members->RecordCount() > 0 : true;
    // The scan moves the cursor of the member list, so the position is remembered and restored.
    const TBookmark keep = m_members->GetBookmark();
    bool changed = false;
    for (m_members->First(); !m_members->Eof() && !changed; m_members->Next())
        changed = groupsText(m_members.get(), u"RecState"_s) != RecStateLoaded;
    if (m_members->BookmarkValid(keep))
        m_members->GotoBookmark(keep);
    return changed;
}

// Saves the group and the changes to its members. An empty name or a missing connection throws
// before the transaction starts.
void TGroupEdit::Apply()
{
    // An edit still open is posted first, so that the values read below include it.
    if (m_group->State() == dsEdit || m_group->State() == dsInsert)
        m_group->Post();
    const QString name = groupsText(m_group.get(), u"nazwisko"_s).trimmed();
    if (name.isEmpty())
        throw EDatabaseError(NoNameMessage);
    QString symbol = groupsText(m_group.get(), u"idnuser"_s).trimmed();
    // Without a symbol the start of the name serves: a name of 50 characters gives its first 38.
    if (symbol.isEmpty())
        symbol = name.left(38);
    const QString guid = GroupGUID();
    QStringList added, removed;
    // Rows still marked as loaded go to neither list, so unchanged memberships are not sent.
    for (m_members->First(); !m_members->Eof(); m_members->Next()) {
        const QString state = groupsText(m_members.get(), u"RecState"_s);
        if (state == RecStateAdded)
            added << groupsText(m_members.get(), u"osobaGUID"_s);
        else if (state == RecStateRemoved)
            removed << groupsText(m_members.get(), u"osobaGUID"_s);
    }
    TSQLConnection *conn = groupsConnection();
    // The group row and both member lists belong together; Commit is reached only when each
    // statement has succeeded.
    TTransactionGuard transaction(*conn);
    // The values in the order of the statements' markers.
    const auto values = [&](bool keyFirst) {
        // The ? markers are filled by position, not by name: the INSERT has the GUID first, the
        // UPDATE has it last, in its WHERE. A change to either statement must keep this order.
        TParams p;
        if (keyFirst)
            p.CreateParam(ftString, u"g"_s).SetAsString(guid);
        p.CreateParam(ftString, u"n"_s).SetAsString(name);
        p.CreateParam(ftString, u"s"_s).SetAsString(symbol);
        p.CreateParam(ftString, u"k"_s).SetAsString(groupsText(m_group.get(), u"kontrGUID"_s));
        p.CreateParam(ftString, u"d"_s).SetAsString(groupsText(m_group.get(), u"dzial"_s));
        if (!keyFirst)
            p.CreateParam(ftString, u"g"_s).SetAsString(guid);
        return p;
    };
    if (m_new) {
        const TParams p = values(true);
        conn->Execute(u"INSERT INTO osoby SET GUID = ?, nazwisko = ?, idnuser = ?, kontrGUID = ?, dzial = ?, "
                      "rodzaj = 0, group_type = 2, user_type = 0"_s,
                      &p);
        TParams own;
        own.CreateParam(ftString, u"g"_s).SetAsString(guid);
        conn->Execute(u"CALL grupy_osob_own(?)"_s, &own);
    } else {
        const TParams p = values(false);
        conn->Execute(u"UPDATE osoby SET nazwisko = ?, idnuser = ?, kontrGUID = ?, dzial = ?, group_type = 2 "
                      "WHERE GUID = ? AND rodzaj = 0"_s,
                      &p);
    }
    // One call for each list that is not empty, with 1 for the persons to add and 0 for those to
    // take out.
    for (const auto &[keys, member] : {std::pair{added, u"1"_s}, std::pair{removed, u"0"_s}}) {
        if (keys.isEmpty())
            continue;
        TParams m;
        m.CreateParam(ftString, u"g"_s).SetAsString(guid);
        m.CreateParam(ftString, u"o"_s).SetAsString(KeysAsJson(keys));
        m.CreateParam(ftString, u"m"_s).SetAsString(member);
        conn->Execute(u"CALL grupy_osob_set_list(?, ?, ?)"_s, &m);
    }
    transaction.Commit();
    // Reads back the stored state: the member rows are marked as loaded again and the group is no
    // longer new, so the next Apply updates it instead of inserting it a second time.
    Load(guid);
}
