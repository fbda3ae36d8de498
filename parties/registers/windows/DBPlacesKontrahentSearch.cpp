// The counterparty place's searches, role choices and information about a
// counterparty. Typed values reach the server only as bound parameters.

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "parties/kontrah/ShlEKontrah.h"
#include "parties/kontrah/KontrahInfo.h"
#include "parties/kontrah/KontrahServices.h"
#include "parties/kontrah/ShlKontrah.h"
#include "parties/kontrah/D_Kontrahent.h"
#include "parties/commaddr/windows/EPimAdr.h"
#include "parties/kontrah/windows/ESimilarKontrahWizard.h"

#include "dictionaries/banks/windows/DBPlacesRachBankowe.h"
#include "dictionaries/banks/RachBankowe.h"

#include "places/MailGuiManager.h"
#include "mail/ApplicationMailSender.h"
#include "connection/ConnectSupport.h"
#include "core/ScopeGuard.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "filters/FilterItem.h"
#include "filters/FilterLiterals.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScopeGuard>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The program's mail manager, for the e-invoice marks of an address list;
// nullptr without the application's mail service.
TMAIL_GUI_Manager *applicationMailManager()
{
    IApplicationMailSender *sender = ApplicationMailSender();
    // The cast answers nullptr for a manager of another type as well, so callers have one test for
    // both cases.
    return sender ? dynamic_cast<TMAIL_GUI_Manager *>(sender->GetManager()) : nullptr;
}

// Without a settings store, and for a key that is not stored, the setting counts as off.
bool settingOn(const QString &key, const QString &section)
{
    IRegKelt *store = RegKelt();
    return store && store->ReadBool(key, false, section);
}

// The outer % signs are added after the escaping and stay the only wildcards: a typed 50% looks
// for texts that contain 50% literally. An empty text gives %%, which matches every value that is
// not null.
QString likeContaining(const QString &typed) { return u'%' + EscapeLikeLiteral(typed) + u'%'; }

// Answers nullptr without a connection, so a caller has to test the result before it looks for
// rows.
std::unique_ptr<TClientDataSet> openBound(const QString &sql, const TParams &params)
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->OpenQueryOwned(sql, &params) : nullptr;
}

// A field the dataset lacks is passed over, and a width of 0 leaves the field's own width.
void label(TDataSet *ds, const QString &name, const QString &text, int width = 0)
{
    if (TField *f = ds->FindField(name)) {
        f->SetDisplayLabel(text);
        if (width > 0)
            f->SetDisplayWidth(width);
    }
}

// Hidden fields stay in the dataset: the searches below still read their GUID columns from the
// chosen row.
void hide(TDataSet *ds, const QStringList &names)
{
    for (const QString &name : names)
        if (TField *f = ds->FindField(name))
            f->SetVisible(false);
}

}   // namespace

void TDBPlacesKontrahent::GUI_FindByDocumentNumber(const QString &Initial, Variant &Result, const QString &FieldName)
{
    // Cleared before the first question, so that every early return leaves Result empty and never
    // holding a value from an earlier call.
    Result = Variant();
    QString number = Initial;
    if (!Screen().ValueDialogs().InputQuery(NumberCaption, u"Podaj szukany numer"_s, number))
        return;
    TParams p;
    // The one typed number is bound four times, once for each number column that the statement
    // compares.
    for (const char *name : {"kas", "rap", "fin", "list"})
        p.CreateParam(ftString, QString::fromLatin1(name)).SetValue(likeContaining(number));
    // O.rodzaj decides which number counts: 20 to 22 compare nrdokkas, 36 and 37 nrraportu, the
    // others nrdokfin or the consignment note's nrlistu. The numer column follows the same split
    // but shows nrdokfin for the last group, so a row found by its consignment note is listed
    // under its nrdokfin.
    auto ds = openBound(
        u"SELECT SubString(D.Nazwa, 1, 10) as Operacja, IF(O.rodzaj in (20,21,22), O.nrdokkas, IF(O.rodzaj in (36,37), "
        "O.nrraportu, O.nrdokfin)) as numer, O.rodzaj, datawystaw, kontrsymbol, CKwota, kontrnazwa, platnikGUID as "
        "kontrGUID, O.GUID, kontridn FROM opng O INNER JOIN operdoc D ON D.rodzaj = O.rodzaj LEFT JOIN PaczkiNg PN ON "
        "PN.IdnOper = O.GUID WHERE O.deleted = 0 and IF(O.rodzaj in (20,21,22), O.nrdokkas like :kas, IF(O.rodzaj in "
        "(36,37), (O.nrraportu like :rap), (O.nrdokfin like :fin)or(PN.nrlistu like :list)))"_s,
        p);
    if (!ds)
        return;
    hide(ds.get(), {u"rodzaj"_s, u"GUID"_s, u"kontrGUID"_s, u"kontridn"_s});
    label(ds.get(), u"numer"_s, u"Numer"_s, 25);
    label(ds.get(), u"datawystaw"_s, u"Data wystaw."_s);
    label(ds.get(), u"kontrnazwa"_s, u"Nazwa Kontrahenta"_s, 50);
    label(ds.get(), u"kontrsymbol"_s, u"Symbol Kontr."_s, 30);
    label(ds.get(), u"CKwota"_s, u"Kwota"_s);
    IDbGuiSupport *choice = DbGuiSupport();
    // A cancel leaves without a message; NotFoundMessage is kept for a choice that was confirmed
    // but gave no value.
    if (!choice || !choice->ChoiceFromDataSet(NumberCaption, ds.get(), 600, 350))
        return;
    TField *field = ds->IsEmpty() ? nullptr : ds->FindField(FieldName);
    // An empty string counts as missing, just as null does: an operation with an empty platnikGUID
    // gives the message when kontrGUID is asked for. m_lastDocument changes only on success, so
    // after a failed search it still names the earlier document.
    if (field && !field->IsNull() && !(field->DataType() == ftString && field->AsString().isEmpty())) {
        Result = field->Value();
        m_lastDocument = ds->FieldByName(u"GUID"_s)->Value();
        return;
    }
    Result = Variant();
    ScreenMessage(NotFoundMessage);
}

bool TDBPlacesKontrahent::GUI_FindByPattern(QString &GUID)
{
    // The question starts with the pattern of the last confirmed search, and a cancel keeps that
    // one.
    QString pattern = m_lastPattern;
    if (!Screen().ValueDialogs().InputQuery(u"Podaj szukany wzorzec"_s, u"Wzorzec:"_s, pattern))
        return false;
    // Remembered before the search runs, so a pattern that finds nothing is offered again for
    // correction.
    m_lastPattern = pattern;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    // The typed words match literally: their wildcards are escaped before
    // the phrase search quotes them.
    const QString condition =
        BuildLikeSearchSQL(u"K.symbol;K.nazwa;K.nip;K.NazwaMiasta"_s, EscapeLikeLiteral(pattern));
    // Limits the rows to those that the user's rights allow. Either condition may be empty, and it
    // then brings no AND with it, which keeps the statement well formed.
    const QString rights = KontrahRowRightsCondition(u"K"_s);
    // One row more than the limit is asked for, 1001 with a limit of 1000. Without it exactly 1000
    // matches could not be told from a longer result that was cut off.
    const QString sql = u"SELECT K.symbol,K.nazwa,K.nip,K.NazwaMiasta, K.guid FROM kontrah K WHERE K.deleted = 0"_s +
                        (condition.isEmpty() ? QString() : u" AND "_s + condition) +
                        (rights.isEmpty() ? QString() : u" AND "_s + rights) +
                        u" ORDER BY K.symbol LIMIT %1"_s.arg(PatternRowLimit + 1);
    auto ds = work->OpenQueryOwned(sql);
    if (!ds || ds->IsEmpty())
        return false;
    // Counted before the extra row is removed, because the caption below depends on it: 1001 rows
    // are shown as 1000 with the text for more, while 1000 rows are reported as 1000.
    const int count = ds->RecordCount();
    if (count > PatternRowLimit) {
        // The row past the limit only tells that more exist.
        ds->Last();
        // Removes the row from the client dataset in memory only; no updates are applied, so the
        // counterparty on the server is not touched.
        ds->Delete();
        // Puts the list back on its first row, as the removal leaves the cursor at the end.
        ds->First();
    }
    label(ds.get(), u"nazwa"_s, u"Nazwa"_s, 60);
    label(ds.get(), u"symbol"_s, u"Symbol"_s);
    label(ds.get(), u"nip"_s, u"NIP"_s);
    label(ds.get(), u"NazwaMiasta"_s, u"Miasto"_s);
    hide(ds.get(), {u"guid"_s});
    const QString caption =
        count > PatternRowLimit
            ? u"Znaleziono ponad %1 pozycji (pokazano pierwsze %1), zawęź wzorzec lub wybierz kontrahenta"_s.arg(
                  PatternRowLimit)
            : u"Znaleziono %1 pozycji, wybierz kontrahenta"_s.arg(count);
    // The fallback size serves when no primary screen is reported. Otherwise the window nearly
    // fills the free area: 1920 by 1040 gives 1910 by 990.
    QSize area(1024, 600);
    if (QScreen *primary = QGuiApplication::primaryScreen())
        area = primary->availableSize();
    // Kept in a local because the choice takes the icon by address, and it has to exist for the
    // whole call.
    const QIcon icon = GetIcon();
    IDbGuiSupport *choice = DbGuiSupport();
    if (!choice || !choice->ChoiceFromDataSetWithGraphic(caption, ds.get(), area.width() - 10, area.height() - 50, &icon))
        return false;
    // The choice leaves the dataset on the picked row, so the hidden guid column belongs to the
    // counterparty chosen.
    GUID = ds->FieldByName(u"guid"_s)->AsString();
    return true;
}

bool TDBPlacesKontrahent::GUI_FindSimilar(QString &GUID) { return ExecuteSimilarKontrahWizard(GUID); }

int TDBPlacesKontrahent::GUI_ChoiceOrCancel(Variant &Key)
{
    return GUI_Choice(Key, u"Wybierz kontrahenta"_s) ? 1 : 2;
}

bool TDBPlacesKontrahent::GetIdnByGUID(const QString &GUID, int &Idn)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    // There is no condition on deleted, so a counterparty marked deleted is still resolved to its
    // idn. Idn is left unchanged when no row is found.
    auto ds = work->OpenQueryOwned(u"SELECT idn FROM kontrah WHERE GUID = :g"_s, &p);
    if (!ds || ds->IsEmpty())
        return false;
    Idn = ds->FieldByName(u"idn"_s)->AsInteger();
    return true;
}

bool TDBPlacesKontrahent::GetGUIDByIdn(int Idn, QString &GUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    // Idn is an int, so %1 can only become a number and no parameter is bound. Deleted
    // counterparties are found here as well.
    return work->GetString(u"SELECT GUID FROM kontrah WHERE idn = %1"_s.arg(Idn), u"GUID"_s, GUID);
}

bool TDBPlacesKontrahent::GUI_ChoiceWithRoleForField(int Role, TField *Field, const QString &Caption)
{
    if (!m_shell)
        return false;
    // Has to be read before the new role is set, or the guard would put back the role of this
    // choice.
    const int previous = m_shell->RoleFilter();
    // The guard is armed before the change and runs when the method is left, by return or by
    // exception. The field is therefore filled while the role filter still holds, and only then
    // does the register return to the user's filter.
    const auto restore = qScopeGuard([this, previous] { m_shell->SetRoleFilter(previous); });
    m_shell->SetRoleFilter(Role);
    return GUI_ChoiceForField(Field, Caption);
}

bool TDBPlacesKontrahent::GUI_ChoiceSupplierForField(TField *Field, const QString &Caption)
{
    return GUI_ChoiceWithRoleForField(krDostawcy, Field, Caption);
}

bool TDBPlacesKontrahent::GUI_ChoiceAcquirerForField(TField *Field, const QString &Caption)
{
    return GUI_ChoiceWithRoleForField(krAkwizytorzy, Field, Caption);
}

bool TDBPlacesKontrahent::GUI_ChoiceGroupForField(TField *Field, const QString &Caption)
{
    return GUI_ChoiceWithRoleForField(krGrupy, Field, Caption);
}

void TDBPlacesKontrahent::ShowRemarksAlert(const QString &GUID)
{
    // This setting switches the whole alert; while it is off, the payer's setting is not even
    // read.
    if (!settingOn(u"KontrahAlert_ZMSTZTMG"_s, u"Edit"_s))
        return;
    // The alert is only additional information, so a failed query ends in a message here and does
    // not break the caller's work.
    try {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(GUID);
        QString payer;
        // The query gives no row for a counterparty that is its own payer, which keeps the same
        // remarks from being shown twice.
        if (settingOn(u"KontrahAlert_UwagiPlatnika"_s, u"Edit"_s))
            if (auto ds = openBound(u"Select (Select p.uwagi from kontrah p WHERE p.GUID = k.PlatnikGUID ) as uwagi "
                                    "from kontrah k WHERE k.GUID = :g And k.PlatnikGUID <> k.GUID "_s,
                                    p);
                ds && !ds->IsEmpty())
                payer = ds->FieldByName(u"uwagi"_s)->AsString();
        QString own;
        if (auto ds = openBound(u"Select IFNULL(uwagi, '') AS uwagi from kontrah WHERE GUID = :g"_s, p);
            ds && !ds->IsEmpty())
            own = ds->FieldByName(u"uwagi"_s)->AsString();
        // One non-empty text is enough for the message. With only the payer's remarks, it still
        // starts with the counterparty's heading, with nothing under it.
        if (own.isEmpty() && payer.isEmpty())
            return;
        QString text = u"Uwagi kontrahenta: \r\n"_s + own;
        if (!payer.isEmpty())
            text += u"\r\n\r\nUwagi płatnika: \r\n"_s + payer;
        ScreenMessage(text);
    } catch (const std::exception &) {
        ScreenError(u"Wystąpił problem z pobraniem uwag kontrahenta"_s);
    }
}

void TDBPlacesKontrahent::ShowPromotionalNotice(const QString &GUID) { ShowKontrahPromotionalNotice(GUID); }

int TDBPlacesKontrahent::ShowLimitsInfo(const QString &GUID, const QString &Second)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    p.CreateParam(ftString, u"m"_s).SetValue(Second);
    // The server procedure composes the text, and only the info field of its first row is used. No
    // row or no such field means that no window opens.
    auto ds = openBound(u"CALL zelto_rozrach_tools('KONTRAH_LIMITY_INFO', :g, :m, '', '', '')"_s, p);
    if (ds && !ds->IsEmpty())
        if (TField *info = ds->FindField(u"info"_s))
            Screen().Texts().ShowText(u"Limity kontrahenta"_s, info->AsString());
    return 0;
}

void TDBPlacesKontrahent::GetContactAddress(int Medium, const QString &GUID, QString &Text)
{
    Text.clear();
    QString key = GUID;
    // The edit shell is asked only while it is active and holds a row, since only then is there a
    // counterparty whose key could be read.
    if (key.isEmpty() && m_editShell && m_editShell->IsActive() && !m_editShell->IsEmpty())
        key = VarToStr(m_editShell->GetKeyValue());
    if (key.isEmpty())
        return;
    TParams p;
    p.CreateParam(ftInteger, u"m"_s).SetValue(Variant(Medium));
    p.CreateParam(ftString, u"g"_s).SetValue(key);
    // Sorting by osobaGUID first puts the addresses without a person ahead of the persons' ones,
    // and priority decides only within each group: a firm's address of priority 1 comes before a
    // person's of priority 5.
    auto ds = openBound(u"SELECT DISTINCT osobaGUID, typ_medium, rodzaj, adres, priorytet FROM kontakty WHERE "
                        "typ_medium = :m AND kontrGUID = :g ORDER BY osobaGUID, priorytet DESC, typ_medium "_s,
                        p);
    if (ds && !ds->IsEmpty())
        Text = ds->FieldByName(u"adres"_s)->AsString();
}

void TDBPlacesKontrahent::GetBankAccountsText(const QString &GUID, bool OnlyFirst, QString &Text)
{
    Text.clear();
    if (GUID.isEmpty())
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(GUID);
    // The order by idn makes OnlyFirst mean the account with the lowest idn, whatever its kind.
    auto ds = openBound(u"SELECT * From rachbankowe WHERE KontrGUID = :g and nieaktywny = 0 ORDER BY idn"_s +
                            (OnlyFirst ? u" LIMIT 0, 1"_s : QString()),
                        p);
    if (!ds)
        return;
    QStringList rows;
    // The same line break parts name from number and row from row, so two accounts give four
    // lines: name, number, name, number. A reader has to take them in pairs.
    for (ds->First(); !ds->Eof(); ds->Next())
        rows << ds->FieldByName(u"NazwaKonta"_s)->AsString() + u'\n' + ds->FieldByName(u"NrRachunku"_s)->AsString();
    Text = rows.join(u'\n');
}

void TDBPlacesKontrahent::GUI_ExecuteCommand(const Variant &Key, int Command, const Variant &)
{
    // The key falls back to the current counterparty for all commands alike, and without any key
    // none of them runs.
    const QString key = VarToStr(Key).isEmpty() ? VarToStr(GetCurrentKey()) : VarToStr(Key);
    if (key.isEmpty())
        return;
    switch (Command) {
    // When the bank accounts' place is not there, the cast gives nullptr and the save simply goes
    // without its message.
    case 101:
        // Told only after a save that leaves the counterparty a main account.
        if (ExecuteBankAccountsEditor(key))
            if (auto *banks = dynamic_cast<TDBPlacesRachBankowe *>(PlaceSlowniki(TRachBankowe::PlaceId));
                banks && banks->LocateAccount(key, MainAccountKind))
                ScreenInfo(BankAccountsDoneMessage);
        break;
    case 102:
        ScreenMessage(u"Zestawienia użytkownika nie są jeszcze dostępne w programie; "
                      "prezentacji kontrahenta nie można pokazać."_s);
        break;
    // Without a user, or at level 0, the command ends silently.
    case 103:
        // The discounts editor of the goods area, for users allowed to see them.
        if (IUser *user = CurrentUser(); user && user->GetLevel(u"Edycja_Rabatow_Hierarchicznych"_s) > 0)
            OpenKontrahDiscounts(key);
        break;
    case 104:
        if (TDKontrahent *module = DKontrahent())
            module->ShowGoodsTurnover(key);
        break;
    // This one goes through the counterparty module and does nothing without it; 110 does not need
    // the module.
    case 105:
        if (TDKontrahent *module = DKontrahent())
            module->ShowPersons(key);
        break;
    case 110:
        // The persons register filtered to the counterparty.
        ShowKontrahPersons(key);
        break;
    case 111:
        ExecuteContactEditor(u"K"_s, key, QString(), QString());
        break;
    default:
        break;
    }
}

std::unique_ptr<TClientDataSet> TDBPlacesKontrahent::CreateMailAddressList()
{
    auto list = std::make_unique<TClientDataSet>();
    // Only the first entry names std::tuple; the element type is deduced from it and the other
    // braces convert to it. Key must have room for a person's GUID and an address together: 38 and
    // 100 make 138, within its 250.
    for (auto [name, type, size] :
         {std::tuple{"Key", ftString, 250}, {"checked", ftString, 1}, {"email", ftString, 100}, {"name", ftString, 250},
          {"opis", ftString, 250}, {"typ", ftInteger, 0}, {"duplicate", ftInteger, 0}, {"KontrGUID", ftString, 38},
          {"OsobaGUID", ftString, 38}, {"KontrNazwa", ftString, 100}, {"priorytet", ftInteger, 0},
          {"newsletter", ftInteger, 0}, {"stanowisko", ftString, 250}})
        list->FieldDefs().Add(QString::fromLatin1(name), type, size);
    // The definitions must be complete before this call, and the labels and hiding come after it,
    // because they look for the created fields.
    list->CreateDataSet();
    struct TLabel {
        const char *Name, *Label;
        int Width;
    };
    for (const TLabel &l : {TLabel{"email", "Adres", 30}, {"name", "Nazwa", 30}, {"opis", "Opis", 40},
                            {"priorytet", "Priorytet", 10}, {"newsletter", "Newsletter", 10}, {"stanowisko", "Nazwa", 30}})
        label(list.get(), QString::fromLatin1(l.Name), QString::fromUtf8(l.Label), l.Width);
    // These columns serve the code, not the user: the later methods read and set them by name
    // while the grid leaves them out.
    hide(list.get(), {u"Key"_s, u"checked"_s, u"typ"_s, u"duplicate"_s, u"KontrGUID"_s, u"OsobaGUID"_s, u"KontrNazwa"_s});
    return list;
}

int TDBPlacesKontrahent::AppendMailAddressRows(TDataSet *List, TDataSet *Rows, bool DuplicateCheck)
{
    if (!List || !Rows)
        return 0;
    // The persons that have an address in the list already, and the keys.
    QSet<QString> persons, keys;
    // Starting from the rows already in the list lets several calls fill one list without
    // repeating an entry.
    for (List->First(); !List->Eof(); List->Next()) {
        persons.insert(List->FieldByName(u"OsobaGUID"_s)->AsString());
        keys.insert(List->FieldByName(u"Key"_s)->AsString());
    }
    int added = 0;
    List->DisableControls();
    // Turns the controls on again also when a row fails with an exception; otherwise they would
    // stay frozen on the list.
    const TFinally enable([List] { List->EnableControls(); });
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        const QString person = Rows->FieldByName(u"OsobaGUID"_s)->AsString();
        // Person and address together make the key, so two persons who share an address get a row
        // each, while the same address repeated for one person, or for the firm itself, is added
        // once.
        const QString rowKey = person + Rows->FieldByName(u"email"_s)->AsString();
        if (keys.contains(rowKey))
            continue;
        keys.insert(rowKey);
        List->Append();
        List->FieldByName(u"Key"_s)->SetAsString(rowKey);
        // The columns are copied by name, so the source statement has to deliver every one of them
        // under exactly these names.
        for (const QString &f : {u"checked"_s, u"email"_s, u"name"_s, u"opis"_s, u"typ"_s, u"KontrGUID"_s,
                                 u"OsobaGUID"_s, u"KontrNazwa"_s, u"priorytet"_s, u"newsletter"_s, u"stanowisko"_s})
            List->FieldByName(f)->SetValue(Rows->FieldByName(f)->Value());
        // Must be set before the person is added to the set below, or each first address would
        // count as a second. A person with two addresses gets 0 and then 1; rows without a person
        // always get 0.
        List->FieldByName(u"duplicate"_s)
            ->SetAsInteger(DuplicateCheck && !person.isEmpty() && persons.contains(person) ? 1 : 0);
        persons.insert(person);
        List->Post();
        ++added;
    }
    return added;
}

bool TDBPlacesKontrahent::ChooseInMailAddressList(TDataSet *List, bool WithDialog)
{
    List->First();
    if (!WithDialog) {
        // An empty list is no failure here: nothing is checked and the answer is still true, so
        // callers have to look at the rows themselves.
        if (!List->IsEmpty()) {
            List->Edit();
            List->FieldByName(u"checked"_s)->SetAsString(u"1"_s);
            List->Post();
        }
        return true;
    }
    // The addresses ticked in the check list, the rows checked already
    // ticked at first.
    QStringList entries, checked;
    for (List->First(); !List->Eof(); List->Next()) {
        // The dialog knows the rows only by this text, the address and the name, and the ticks are
        // matched back by it.
        entries << List->FieldByName(u"email"_s)->AsString() + u" - "_s + List->FieldByName(u"name"_s)->AsString();
        if (List->FieldByName(u"checked"_s)->AsString() == u"1"_s)
            checked << entries.last();
    }
    QString ticked = checked.join(u'\n');
    // A cancel leaves before any row is written, so the marks set earlier stay as they were.
    if (!Screen().ValueDialogs().ExecuteCheckList(ticked, entries.join(u'\n'), u"\n"_s, false, false,
                                                  u"Wybierz konto e-mail"_s, u"\n"_s))
        return false;
    const QStringList chosen = ticked.split(u'\n', Qt::SkipEmptyParts);
    int i = 0;
    // The index i relies on this pass meeting the rows in the same order as the pass that built
    // entries. Unticked rows are written as 0, which also clears a mark that was set before the
    // dialog.
    for (List->First(); !List->Eof(); List->Next(), ++i) {
        List->Edit();
        List->FieldByName(u"checked"_s)->SetAsString(chosen.contains(entries[i]) ? u"1"_s : u"0"_s);
        List->Post();
    }
    List->First();
    return true;
}

std::unique_ptr<TClientDataSet> TDBPlacesKontrahent::GetMailAddressDataSet(bool OnlyFirst, const QString &GUID,
                                                                         bool WithDialog)
{
    QString key = GUID;
    if (key.isEmpty())
        key = VarToStr(GetCurrentKey());
    auto list = CreateMailAddressList();
    if (!key.isEmpty()) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(key);
        // The order decides what comes first: rows described as e-invoice addresses, then the
        // firm's before the persons', then the higher priority. LIMIT 1 therefore takes the best
        // row of that order. Rows without a person have no match in osoby, and IFNULL keeps them
        // while inactive persons drop out.
        auto rows = openBound(
            u"select IF(K.opis LIKE '%efaktur%',1,0) AS xlp, '0' as checked, KO.Nazwa as KontrNazwa, if (osobaGUID<>'', "
            "1, 0) as typ, if (osobaGUID<>'',CONCAT(O.Nazwisko,' ', O.Imiona), IF(K.opis LIKE '%efaktur%','Wysylka "
            "eFAKTUR','Adres firmowy')) as name, REPLACE(K.adres,\"'\",\"\") as email, K.newsletter, K.priorytet, "
            "K.opis as opis, K.KontrGUID, K.OsobaGUID, O.stanowisko from kontakty K left join osoby O on "
            "O.GUID=K.osobaGUID left join kontrah KO on KO.GUID=K.kontrGUID where K.kontrGUID = :g and "
            "K.typ_medium=3 AND IFNULL(O.nieaktywny,0)=0 order by xlp DESC, typ,K.priorytet DESC, name"_s +
                (OnlyFirst ? u" LIMIT 1"_s : QString()),
            p);
        // A failed query passes nullptr, which adds no rows and leaves the list empty.
        AppendMailAddressRows(list.get(), rows.get(), true);
        // An e-invoice goes to the firm's e-invoice address, offered ticked.
        if (TMAIL_GUI_Manager *manager = applicationMailManager();
            manager && manager->MessageKind == u"eFV"_s && !list->IsEmpty()) {
            // Looking at the first row is enough, since the query sorts the e-invoice addresses to
            // the top.
            list->First();
            if (list->FieldByName(u"opis"_s)->AsString().contains(u"eFaktur"_s)) {
                list->Edit();
                list->FieldByName(u"checked"_s)->SetAsString(u"1"_s);
                list->Post();
            }
        }
    }
    // nullptr stands for a cancel, an empty dataset for a counterparty without addresses; callers
    // must allow for both.
    if (!ChooseInMailAddressList(list.get(), WithDialog))
        return nullptr;
    return list;
}

bool TDBPlacesKontrahent::CollectCheckedAddresses(TDataSet *List, QString &Addresses, bool OnlyChecked,
                                                  bool KeepExisting)
{
    // Without KeepExisting the collection starts empty, so the former content of Addresses is
    // replaced.
    QStringList lines = KeepExisting ? Addresses.split(u'\n', Qt::SkipEmptyParts) : QStringList();
    bool any = false;
    if (List && List->Active())
        for (List->First(); !List->Eof(); List->Next()) {
            if (OnlyChecked && List->FieldByName(u"checked"_s)->AsString() != u"1"_s)
                continue;
            const QString email = List->FieldByName(u"email"_s)->AsString().trimmed();
            if (email.isEmpty())
                continue;
            // Set before the duplicate test: true means that a usable address was met, even if it
            // was in Addresses already and no line was added.
            any = true;
            if (!lines.contains(email))
                lines << email;
            // Runs for repeated addresses too, so an e-invoice row switches the manager even when
            // its address was listed before.
            if (TMAIL_GUI_Manager *manager = applicationMailManager();
                manager && (manager->SendsEInvoice() ||
                            List->FieldByName(u"opis"_s)->AsString().contains(u"efaktur"_s, Qt::CaseInsensitive)))
                manager->SwitchToEInvoice();
        }
    // Written also when nothing was collected: Addresses then holds just its former non-empty
    // lines, or becomes empty without KeepExisting.
    Addresses = lines.join(u'\n');
    return any;
}

bool TDBPlacesKontrahent::ChooseMailRecipients(QString &Addresses, bool OnlyFirst, bool WithDialog, const QString &GUID)
{
    auto list = GetMailAddressDataSet(OnlyFirst, GUID, WithDialog);
    // This text is only for the log and for the test below. Each checked row adds a separator and
    // its address, so it is empty exactly when no row was checked.
    QString chosen;
    if (list)
        for (list->First(); !list->Eof(); list->Next())
            if (list->FieldByName(u"checked"_s)->AsString() == u"1"_s)
                chosen += u", "_s + list->FieldByName(u"email"_s)->AsString();
    // A cancelled dialog, an empty list and a list with nothing ticked all end here with the same
    // message, and Addresses is not changed.
    if (chosen.isEmpty()) {
        ScreenMessage(NoRecipientMessage);
        return false;
    }
    if (IActivityLog *log = ActivityLog())
        log->LogAction(0, 8, GUID, chosen, u"kontrah"_s);
    // The list cannot be nullptr at this point, because a non-empty chosen comes only from its
    // rows. Recipients already in Addresses are kept and the new ones follow them.
    CollectCheckedAddresses(list.get(), Addresses, true, true);
    return true;
}
