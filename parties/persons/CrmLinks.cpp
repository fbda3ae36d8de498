/*
 * Reads the links of one CRM object into an in-memory dataset, lets them be changed there and
 * writes the differences back in one transaction. CommisionGUID, Level and LinkKind steer the
 * query, the new rows and the captions, so they are set before the calls that use them. Open fills
 * the dataset and clears the change tracking. AddLink and SyncLevel then change rows, with the
 * keys of removed stored rows gathered in m_deleted, and Apply turns both into statements and
 * reads the links again. CopyLinksTo takes the persons from memory but inserts straight into the
 * table.
 */
#include "parties/persons/CrmLinks.h"

#include "parties/persons/ChoiceOsoby.h"
#include "parties/persons/PersonRecord.h"
#include "parties/persons/PersonsLogging_p.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/TransactionGuard.h"

using namespace Qt::StringLiterals;

namespace {

struct TLinkKindRow {
    const char *Name;
    const char *Levels[CrmLevelCount];
};

// A row's position is the kind number and the position in Levels is the link level: kind 4 with
// level 1 gives "Prowadzący spotkanie". A row put in the middle would shift the kinds after it.
// The texts are UTF-8, so they are read with fromUtf8.
const TLinkKindRow LinkKinds[CrmKindCount] = {
    {"Plan, projekt", {"Planuje", "Współtworzą", "Zainteresowani", "Do wiadomości", "Klient, zgłosił/postulował"}},
    {"Etap projektu", {"Planuje", "Odpowiedzialny", "Wykonawcy", "Do wiadomości", "Klient, zgłosił/postulował"}},
    {"Zgłoszenie, zlecenie",
     {"Przyjmujący", "Odpowiedzialny", "Wykonawcy", "Do wiadomości", "Klient, zgłosił/postulował"}},
    {"Wniosek, ustalenia",
     {"Właściciel", "Odpowiedzialny", "Wykonawcy/zainteresowani", "Do wiadomości", "Klient, zgłosił/postulował"}},
    {"Spotkanie, narada",
     {"Zwołuje", "Prowadzący spotkanie", "Uczestnicy", "Poinformowani", "Klient, zgłosił/postulował"}},
    {"Wizyta, szkolenie, wdrożenie u klienta, wyjazd",
     {"Zarządza", "Odpowiedzialny", "Biorą udział", "Poinformowani", "Klient, zgłosił/postulował"}},
    {"Notatka",
     {"Właściciel", "Odpowiedzialny", "Bezpośrednio związany", "Do wiadomości", "Klient, zgłosił/postulował"}},
    {"Przesyłki i korespondencja",
     {"Właściciel", "Odpowiedzialny", "Bezpośrednio związany", "Do wiadomości", "Klient, zgłosił/postulował"}},
    {"Zadanie", {"Rejestruje", "Odpowiedzialny", "Wykonawcy", "Do wiadomości", "Zgłosił/postulował"}},
    {"Czas pracy", {"Rejestruje", "Odpowiedzialny", "Wykonawcy", "Do wiadomości", "Zgłosił/postulował"}},
    {"Termin", {"Rejestruje", "Odpowiedzialny", "Wykonawcy", "Do wiadomości", "Zgłosił/postulował"}},
    {"Oferta,umowa ...", {"Rejestruje", "Odpowiedzialny", "Prowadzący", "Do wiadomości", "Inicjował"}},
    {"Zlecenia ...", {"Rejestruje", "Odpowiedzialny", "Nadzorujący", "Do wiadomości", "Inicjował"}},
    {"Zdarzenie inne ...", {"Rejestruje", "Odpowiedzialny", "Nadzorujący", "Do wiadomości", "Inicjował"}},
    {"Karty pracy", {"Rejestruje", "Nadzór", "Wykonawca", "Do wiadomości", "Inicjował"}},
    {"Korespondencja CRM", {"Rejestruje", "Nadzór", "Prowadzący", "Do wiadomości", "Inicjował"}},
};

// The link columns written back, besides the key.
const char *const LinkStoredColumns[] = {"commisionGUID", "osoba", "poziom", "stan", "typ", "KontrGUID",
                                     "Alert", "Alert_Tryb", "w_terminarzu", "stawka_h", "wydajnosc"};

// Null both when there is no connection service and when the service has no connection, so callers
// test a single value.
TSQLConnection *linksConnection()
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->GetConnection() : nullptr;
}

// Null means that there was no connection, which callers can tell from a query that ran and found
// no rows.
std::unique_ptr<TClientDataSet> linksOpenBound(const QString &sql, const TParams &params)
{
    IConnectSupport *work = ConnectSupport();
    return work && work->GetConnection() ? work->OpenQueryOwned(sql, &params) : nullptr;
}

QString linksText(TClientDataSet *ds, const char *name) { return ds->FieldByName(QString::fromLatin1(name))->AsString(); }

}   // namespace

QString CrmKindName(int Kind)
{
    // The range test must come before the access, because the table is a plain array that checks
    // no bounds.
    return Kind >= 0 && Kind < CrmKindCount ? QString::fromUtf8(LinkKinds[Kind].Name) : QString();
}

QString CrmLevelCaption(int Kind, int Level)
{
    return Kind >= 0 && Kind < CrmKindCount && Level >= 0 && Level < CrmLevelCount
               ? QString::fromUtf8(LinkKinds[Kind].Levels[Level])
               : QString();
}

TCrmUsrLinks::TCrmUsrLinks() : m_links(std::make_unique<TClientDataSet>())
{
    // The names equal the column names of Open's statement, because Open copies values by name. A
    // column added to one place only would not reach the rows.
    for (auto [name, type, size] :
         {std::tuple{"idn", ftInteger, 0}, {"commisionGUID", ftString, 38}, {"osoba", ftString, 38},
          {"poziom", ftInteger, 0}, {"stan", ftInteger, 0}, {"typ", ftInteger, 0}, {"KontrGUID", ftString, 38},
          {"Alert", ftInteger, 0}, {"AlertAt", ftDateTime, 0}, {"Alert_Tryb", ftInteger, 0},
          {"rodzaj", ftInteger, 0}, {"NazwiskoImie", ftString, 202}, {"nazwa_dzialu", ftString, 100},
          {"KontrahSymbol", ftString, 38}, {"KontrahNazwa", ftString, 250}, {"w_terminarzu", ftInteger, 0},
          {"stawka_h", ftFloat, 0}, {"wydajnosc", ftFloat, 0}})
        m_links->FieldDefs().Add(QString::fromLatin1(name), type, size);
    // The fields come into being here from the definitions above, so hiding and labelling them has
    // to follow.
    m_links->CreateDataSet();
    for (const char *hidden : {"idn", "commisionGUID", "osoba", "poziom", "stan", "typ", "KontrGUID", "Alert",
                               "AlertAt", "rodzaj"})
        m_links->FieldByName(QString::fromLatin1(hidden))->SetVisible(false);
    struct TLabel {
        const char *Name, *Label;
        int Width;
    };
    // The labels hold Polish letters and are decoded as UTF-8, while the field names are plain
    // ASCII and go through fromLatin1.
    for (const TLabel &l : {TLabel{"NazwiskoImie", "Osoba...", 26}, {"nazwa_dzialu", "Dział", 16},
                            {"KontrahSymbol", "Symbol kontrah.", 12}, {"KontrahNazwa", "Kontrahent", 24},
                            {"Alert_Tryb", "Typ alertu", 8}, {"w_terminarzu", "W terminarzu?", 10},
                            {"stawka_h", "Stawka", 13}, {"wydajnosc", "Wydajność", 9}}) {
        TField *f = m_links->FieldByName(QString::fromLatin1(l.Name));
        f->SetDisplayLabel(QString::fromUtf8(l.Label));
        f->SetDisplayWidth(l.Width);
    }
    // The field has a label and a width from the list above but starts hidden; a view that wants
    // it only has to show it.
    m_links->FieldByName(u"Alert_Tryb"_s)->SetVisible(false);
}

TCrmUsrLinks::~TCrmUsrLinks() = default;

bool TCrmUsrLinks::Open()
{
    m_links->DisableControls();
    // Unsaved rows and the pending deletions are dropped here, so changes that matter have to go
    // through Apply before another Open.
    m_links->EmptyDataSet();
    m_deleted.clear();
    TParams p;
    p.CreateParam(ftString, u"c"_s).SetAsString(CommisionGUID);
    // One named parameter serves both places in the statement: -1 makes ":l < 0" true and lets
    // each level through, while 2 leaves only the rows with poziom 2.
    p.CreateParam(ftInteger, u"l"_s).SetValue(Variant(Level));
    auto rows = linksOpenBound(
        u"SELECT cl.idn, cl.commisionGUID, cl.osoba, cl.poziom, cl.stan, cl.typ, cl.KontrGUID, cl.Alert, cl.AlertAt, "
        "cl.Alert_Tryb, cl.w_terminarzu, cl.stawka_h, cl.wydajnosc, IFNULL(O.rodzaj, -1) AS rodzaj, "
        "TRIM(CONCAT(IFNULL(O.Nazwisko, ''), ' ', IFNULL(O.imiona, ''))) AS NazwiskoImie, O.Nazwa_Dzialu AS "
        "nazwa_dzialu, K.symbol AS KontrahSymbol, K.nazwa AS KontrahNazwa FROM crm_usr_links cl "
        "LEFT JOIN osoby O ON O.GUID = cl.osoba LEFT JOIN kontrah K ON K.GUID = cl.KontrGUID AND cl.KontrGUID <> '' "
        "WHERE cl.commisionGUID = :c AND (:l < 0 OR cl.poziom = :l) ORDER BY cl.poziom, cl.idn"_s,
        p);
    // The rows pointer is tested before each use in the loop head, so without a connection the
    // loop body is skipped and the dataset stays empty.
    for (rows ? rows->First() : void(); rows && !rows->Eof(); rows->Next()) {
        m_links->Append();
        for (int i = 0; i < rows->FieldCount(); ++i) {
            TField *source = rows->Fields()[i];
            // Columns are matched by name and not by position, so the order in the SELECT may
            // differ from the order of the field definitions.
            if (TField *target = m_links->FindField(source->FieldName()))
                target->SetValue(source->Value());
        }
        // The name and kind of a pseudo-person come from the token's index and not from the osoby
        // join. The index picks the caption, so the token and caption lists must keep the same
        // order.
        if (const int token = PseudoOsobaIndex(linksText(m_links.get(), "osoba")); token >= 0) {
            m_links->FieldByName(u"NazwiskoImie"_s)->SetAsString(PseudoOsobaCaptions().at(token));
            m_links->FieldByName(u"rodzaj"_s)->SetAsInteger(PseudoOsobaKind);
        }
        m_links->Post();
    }
    // The rows appended above would otherwise count as new ones. Merging the log makes them
    // unmodified, so HasChanges starts out false and Apply does not write them a second time.
    m_links->MergeChangeLog();
    m_links->First();
    m_links->EnableControls();
    return rows != nullptr;
}

bool TCrmUsrLinks::HasChanges() const
{
    // A row still being edited counts before it is posted, and m_deleted counts even when no
    // remaining row has changed.
    return m_links->State() == dsEdit || m_links->State() == dsInsert || m_links->ChangeCount() > 0 ||
           !m_deleted.isEmpty();
}

bool TCrmUsrLinks::InPlannerByDefault(int Kind, int Level)
{
    // Kind 4 on level 2 gives true, on level 1 false; kind 9 gives true whatever the level.
    return Kind == 9 || Kind == 10 || ((Kind == 3 || Kind == 4 || Kind == 5) && Level == 2);
}

bool TCrmUsrLinks::AddLink(const QString &Osoba, int LinkLevel)
{
    // The check for duplicates looks at the rows in memory, so it also sees links added since Open
    // and not yet written. The same person may still be linked on another level.
    if (Osoba.isEmpty() || PersonsOfLevel(LinkLevel).contains(Osoba))
        return false;
    QString name, dzial, kontr, symbol, kontrName;
    double rate = 0;
    int kind = orPerson;
    // A token is resolved without a query, so it can be added with no connection; its counterparty
    // stays empty and its rate 0.
    if (const int token = PseudoOsobaIndex(Osoba); token >= 0) {
        name = PseudoOsobaCaptions().at(token);
        kind = PseudoOsobaKind;
    } else {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetAsString(Osoba);
        auto row = linksOpenBound(u"SELECT CONCAT(O.Nazwisko, ' ', O.Imiona) AS NazwiskoImie, O.KontrGUID, O.nazwa_dzialu, "
                             "K.Symbol, K.Nazwa, O.stawka_h, O.rodzaj FROM osoby O LEFT JOIN kontrah K ON "
                             "K.GUID = O.KontrGUID AND O.KontrGUID <> '' WHERE O.GUID = :g"_s,
                             p);
        // A person who is not found, or a missing connection, adds nothing; this is decided before
        // Append, so no half-filled row is left behind.
        if (!row || row->IsEmpty())
            return false;
        name = row->FieldByName(u"NazwiskoImie"_s)->AsString().trimmed();
        kontr = row->FieldByName(u"KontrGUID"_s)->AsString();
        dzial = row->FieldByName(u"nazwa_dzialu"_s)->AsString();
        symbol = row->FieldByName(u"Symbol"_s)->AsString();
        kontrName = row->FieldByName(u"Nazwa"_s)->AsString();
        rate = row->FieldByName(u"stawka_h"_s)->AsFloat();
        kind = row->FieldByName(u"rodzaj"_s)->AsInteger();
    }
    // The idn field is left unset in the new row, and that is how Apply knows later that it has to
    // insert and not update.
    m_links->Append();
    m_links->FieldByName(u"commisionGUID"_s)->SetAsString(CommisionGUID);
    m_links->FieldByName(u"osoba"_s)->SetAsString(Osoba);
    m_links->FieldByName(u"poziom"_s)->SetAsInteger(LinkLevel);
    m_links->FieldByName(u"stan"_s)->SetAsInteger(0);
    m_links->FieldByName(u"typ"_s)->SetAsInteger(0);
    m_links->FieldByName(u"Alert"_s)->SetAsInteger(0);
    m_links->FieldByName(u"Alert_Tryb"_s)->SetAsInteger(0);
    m_links->FieldByName(u"KontrGUID"_s)->SetAsString(kontr);
    m_links->FieldByName(u"stawka_h"_s)->SetAsFloat(rate);
    m_links->FieldByName(u"wydajnosc"_s)->SetAsFloat(100);
    m_links->FieldByName(u"w_terminarzu"_s)->SetAsInteger(InPlannerByDefault(LinkKind, LinkLevel) ? 1 : 0);
    // From here on the values serve the display only: they are not among LinkStoredColumns, so
    // Apply does not write them, and Open reads them again through its joins.
    m_links->FieldByName(u"rodzaj"_s)->SetAsInteger(kind);
    m_links->FieldByName(u"NazwiskoImie"_s)->SetAsString(name);
    m_links->FieldByName(u"nazwa_dzialu"_s)->SetAsString(dzial);
    m_links->FieldByName(u"KontrahSymbol"_s)->SetAsString(symbol);
    m_links->FieldByName(u"KontrahNazwa"_s)->SetAsString(kontrName);
    m_links->Post();
    return true;
}

QStringList TCrmUsrLinks::PersonsOfLevel(int LinkLevel) const
{
    QStringList persons;
    // The loop moves the cursor of the shared dataset, although the method is const. The bookmark
    // brings a grid or an editor back to the row it was on.
    const TBookmark keep = m_links->GetBookmark();
    for (m_links->First(); !m_links->Eof(); m_links->Next())
        if (m_links->FieldByName(u"poziom"_s)->AsInteger() == LinkLevel)
            persons << linksText(m_links.get(), "osoba");
    // With no rows there may be no position to return to, so the bookmark is tested first.
    if (m_links->BookmarkValid(keep))
        m_links->GotoBookmark(keep);
    return persons;
}

void TCrmUsrLinks::FillChoice(TChoiceOsoby &Choice) const
{
    for (int i = 0; i < Choice.Count(); ++i) {
        TOsobaPoziomItem &item = Choice.Item(i);
        // Replaces what the drawer held before, while its Enabled and PseudoAllowed flags stay as
        // the caller set them. A level outside 0..4 gets an empty caption.
        item.Persons = PersonsOfLevel(item.Level);
        item.Caption = CrmLevelCaption(LinkKind, item.Level);
    }
}

void TCrmUsrLinks::SyncLevel(int LinkLevel, const QStringList &Persons)
{
    // Removes first and adds afterwards. With A and B linked and B and C wanted, A is deleted
    // here, B is left with its rate and alert settings, and C is appended below.
    for (m_links->First(); !m_links->Eof();) {
        if (m_links->FieldByName(u"poziom"_s)->AsInteger() == LinkLevel &&
            !Persons.contains(linksText(m_links.get(), "osoba"))) {
            // Only a link that is already in the table needs a DELETE later. A row added since the
            // last Open has no idn and simply disappears from memory.
            if (TField *idn = m_links->FieldByName(u"idn"_s); !idn->IsNull() && idn->AsInteger() > 0)
                m_deleted << idn->AsString();
            m_links->Delete();
            // Delete leaves the cursor on the following row, so a call of Next here would skip
            // that row unchecked.
            continue;
        }
        m_links->Next();
    }
    // Persons that stayed are passed again as well; AddLink turns them down as duplicates, and
    // does the same with a person named twice in the list.
    for (const QString &person : Persons)
        AddLink(person, LinkLevel);
}

bool TCrmUsrLinks::EnsureCreatorLink()
{
    // Emptiness is judged by the rows in memory, so the object's links have to be read with Open
    // before this call.
    if (CommisionGUID.isEmpty() || !m_links->IsEmpty())
        return false;
    // When nobody is logged the GUID is empty, and AddLink then adds nothing and returns false.
    const QString logged = LoggedOsobaGUID();
    return AddLink(logged, 0);
}

int TCrmUsrLinks::Apply()
{
    // A row still being edited has to be posted first, or its latest values would not be among the
    // changes looked at below.
    if (m_links->State() == dsEdit || m_links->State() == dsInsert)
        m_links->Post();
    TSQLConnection *conn = linksConnection();
    if (!conn)
        throw EDatabaseError(u"Brak połączenia z bazą danych."_s);
    TTransactionGuard transaction(*conn);
    int written = 0;
    // Deletions run before the inserts, so a person who was removed and then added again loses the
    // old row and gets a new one.
    for (const QString &idn : m_deleted) {
        TParams p;
        p.CreateParam(ftInteger, u"i"_s).SetValue(Variant(idn.toInt()));
        written += int(conn->Execute(u"DELETE FROM crm_usr_links WHERE idn = ?"_s, &p));
    }
    for (m_links->First(); !m_links->Eof(); m_links->Next()) {
        const TUpdateStatus status = m_links->UpdateStatus();
        // Rows untouched since Open are passed over, so the result counts only real changes: two
        // deleted rows, one new and one edited link give 4.
        if (status == usUnmodified)
            continue;
        TParams p;
        QStringList assignments;
        for (const char *column : LinkStoredColumns) {
            const QString name = QString::fromLatin1(column);
            // The markers are bare question marks filled by position, so the parameter and its
            // assignment have to be added in the same step and in the same order.
            p.CreateParam(m_links->FieldByName(name)->DataType(), name).SetValue(m_links->FieldByName(name)->Value());
            assignments << name + u" = ?"_s;
        }
        TField *idn = m_links->FieldByName(u"idn"_s);
        if (idn->IsNull() || idn->AsInteger() <= 0) {
            conn->Execute(u"INSERT INTO crm_usr_links SET "_s + assignments.join(u", "_s), &p);
        } else {
            // The key belongs to the last marker of the UPDATE, so its parameter has to come after
            // those of the columns.
            p.CreateParam(ftInteger, u"idn"_s).SetValue(idn->Value());
            conn->Execute(u"UPDATE crm_usr_links SET "_s + assignments.join(u", "_s) + u" WHERE idn = ?"_s, &p);
        }
        ++written;
    }
    transaction.Commit();
    // Reading again brings the idn of the inserted rows and clears m_deleted. Without it a second
    // Apply would insert the same links once more. If a statement raises, this is not reached and
    // the pending changes stay in memory.
    Open();
    return written;
}

int TCrmUsrLinks::CopyLinksTo(const QString &ObjectGUID, int LinkLevel) const
{
    TSQLConnection *conn = linksConnection();
    // An empty ObjectGUID stands for the object itself, which writes the links held in memory to
    // its own rows where they are lacking.
    const QString object = ObjectGUID.isEmpty() ? CommisionGUID : ObjectGUID;
    if (!conn || object.isEmpty())
        return 0;
    int inserted = 0;
    // The one-row subselect with a LEFT JOIN gives a row even when osoby has no such GUID, so a
    // pseudo-person token is copied too, with an empty counterparty and rate 0.
    for (const QString &person : PersonsOfLevel(LinkLevel)) {
        // The object, person and level for the row, the person, and the
        // object, person and level of the check, in the markers' order.
        TParams p;
        for (const char *name : {"c", "o", "l", "p", "xc", "xo", "xl"}) {
            const QString n = QString::fromLatin1(name);
            // The last letter of the name picks the value: "l" and "xl" take the level, "c" and
            // "xc" the object, and "o", "p" and "xo" the person.
            if (n.endsWith(u'l'))
                p.CreateParam(ftInteger, n).SetValue(Variant(LinkLevel));
            else
                p.CreateParam(ftString, n).SetAsString(n.endsWith(u'c') ? object : person);
        }
        // The person's counterparty and rate at the time of the copy.
        inserted += int(conn->Execute(
            u"INSERT INTO crm_usr_links (commisionGUID, osoba, poziom, KontrGUID, stawka_h, typ) "
            "SELECT ?, ?, ?, IFNULL(O.kontrGUID, ''), IFNULL(O.stawka_h, 0), 0 FROM (SELECT 1) one "
            "LEFT JOIN osoby O ON O.GUID = ? WHERE NOT EXISTS (SELECT 1 FROM crm_usr_links x "
            "WHERE x.commisionGUID = ? AND x.osoba = ? AND x.poziom = ?)"_s,
            &p));
    }
    return inserted;
}

bool CrmObjectIsTemplate(const QString &ObjectGUID)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetAsString(ObjectGUID);
    auto row = linksOpenBound(u"SELECT template_osoba <> '' As What from crm_commisions WHERE GUID = :g"_s, p);
    // Without a connection there is no row either, and the answer is false.
    return row && !row->IsEmpty() && row->FieldByName(u"What"_s)->AsInteger() != 0;
}

namespace {

// Until the CRM module is there: every user may edit an object's links and
// nothing is rolled up; the log says what was left out.
class TLocalCrmLinks : public ICrmLinks {
public:
    bool CheckRight(const QString &ObjectGUID) override
    {
        qCInfo(lcPersons).noquote() << CrmMissingNotice.arg(QStringLiteral("sprawdzenie uprawnień"), ObjectGUID);
        return true;
    }
    void AfterLinksWritten(const QString &ObjectGUID, int LinkKind) override
    {
        // Kinds 5 and 8 therefore leave two lines in the log, other kinds only the one below.
        if (LinkKind == 5 || LinkKind == 8)
            qCInfo(lcPersons).noquote() << CrmMissingNotice.arg(QStringLiteral("przeliczenie kosztu własnego"),
                                                                ObjectGUID);
        qCInfo(lcPersons).noquote() << CrmMissingNotice.arg(
            QStringLiteral("przeniesienie terminów i postępu do nadrzędnych"), ObjectGUID);
    }
};

}   // namespace

ICrmLinks *CrmLinks() { return Services::Get<ICrmLinks>([]() -> ICrmLinks * { return new TLocalCrmLinks; }); }
