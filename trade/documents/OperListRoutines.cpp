/*
 * Answers what the operation lists ask about a kind or a record, and changes status, flow status
 * and lock on the server. The kind routines work from the OperKinds table, the record routines
 * start from the rodzaj field of the current row, and the server routines go through listWork,
 * which throws when there is no connection. ChooseStatus ends in SetStatus, while
 * ChangeStatusObiegu writes its own update and log entry. A lock taken with LockDocumentRecord is
 * given back with UnlockDocumentRecord.
 */
#include "trade/documents/OperListRoutines.h"

#include "trade/documents/DocumentDictionaries.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperRoutines.h"

#include "connection/ConnectSupport.h"
#include "connection/ConnectSupportPersist.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/SystemInfo.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetShell.h"

using namespace Qt::StringLiterals;

namespace {

// Returns a reference, so callers need no null check: a missing connection ends the routine with
// EDatabaseError.
IConnectSupport &listWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

// The lookup runs on the dictionary as already loaded; one that is missing or closed gives an
// empty text and is not opened here.
QString dictionarySymbol(const QString &dataSetName, const QString &keyField, int key)
{
    TDSlowniki *dictionaries = DSlowniki();
    TClientDataSet *ds = dictionaries ? dictionaries->DataSet(dataSetName) : nullptr;
    if (!ds || !ds->Active())
        return QString();
    const Variant v = ds->Lookup(keyField, key, u"symbol"_s);
    return v.HasValue() ? VarToStr(v) : QString();
}

// The built-in statuses of documents and orders (opng.status, zmng.status).
std::unique_ptr<TClientDataSet> builtInStatuses(const QString &, int)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(u"idn"_s, ftInteger);
    ds->FieldDefs().Add(u"opis"_s, ftString, 60);
    ds->CreateDataSet();
    // Statuses are combined as bits, so sent and realised together need a row of their own. Each
    // text comes from OperStatusText, which keeps the list in step with other places that show it.
    for (int status : {0, int(osSent), int(osRealised), osSent | osRealised, int(osPacking), int(osCancelled)})
        ds->AppendRecord({status, OperStatusText(status)});
    return ds;
}

// The choice of a row of the dataset in the screen service's list; true when one was chosen.
bool chooseRow(const QString &caption, TDataSet *ds)
{
    // The tests run left to right, so a closed or empty dataset counts as "nothing chosen" and no
    // dialog opens.
    return ds->Active() && !ds->IsEmpty() && Screen().ValueDialogs().ExecuteDBChoiceEditable(caption, ds);
}

}   // namespace

QString RodzajToSymbol(int Rodzaj)
{
    const TOperKind *k = OperKindOf(Rodzaj);
    return k ? k->nazwa : u"-"_s;
}

QString RodzajToOpis(int Rodzaj)
{
    const TOperKind *k = OperKindOf(Rodzaj);
    return k ? k->opis : u"-"_s;
}

// The result 0 is also a real kind, so it doesn't tell "none found" from a match on kind 0.
int FirstRodzajOfGroups(uint32_t Groups)
{
    for (int r = 0; r < OperKindCount; ++r) {
        const int g = OperKinds()[size_t(r)].grupa;
        // Shifting a 32-bit value by 32 or more is undefined, hence the range test before the
        // shift.
        if (g < 32 && (Groups & (1u << g)))
            return r;
    }
    return 0;
}

void FixRodzajToGroups(int &Rodzaj, uint32_t Groups)
{
    const int g = GrupaOfRodzaj(Rodzaj);
    // GrupaOfRodzaj gives -1 outside the table; testing that first avoids a negative shift and
    // sends such a kind to the replacement too.
    if (g < 0 || g >= 32 || !(Groups & (1u << g)))
        Rodzaj = FirstRodzajOfGroups(Groups);
}

QString RodzajeOfGroupsSQL(uint32_t Groups, const QString &Alias)
{
    // With alias "O" and groups that hold kinds 3 and 4 the result is "(O.rodzaj in (3,4))". The
    // empty text for no kinds avoids "in ()", which is not valid SQL, so a caller must not put it
    // after a bare AND.
    const QString kinds = RodzajeOfGroupsList(Groups, u","_s);
    if (kinds.isEmpty())
        return QString();
    return u"(%1rodzaj in (%2))"_s.arg(Alias.isEmpty() ? QString() : Alias + u'.', kinds);
}

// Works in two steps: the stock direction gives the bits, then the switch replaces them for single
// kinds. Kind 91 ends with both bits (3) whatever its direction.
void WarehouseNeedsOfRodzaj(int Rodzaj, int &Flags)
{
    const TOperKind *k = OperKindOf(Rodzaj);
    if (!k)
        return;
    Flags = 0;
    if (k->kierunek_mag == sdIssue)
        Flags = wnIssuing;
    if (k->kierunek_mag == sdReceipt)
        Flags |= wnReceiving;
    if (k->kierunek_mag == sdTransfer || Rodzaj == 91)
        Flags |= wnIssuing | wnReceiving;
    switch (Rodzaj) {
    // Plain assignment, not |=, so the direction's bits are dropped: kind 27 ends as 1 and kind 28
    // as 2 even if the table calls them transfers.
    case 27: case 52: case 73: case 83: case 84: case 87: case 92: case 108: Flags = wnIssuing; break;
    case 28: case 74: Flags = wnReceiving; break;
    default: break;
    }
}

int SettlementAccountCode(int Rodzaj, int &Code)
{
    const int side = SettlementSideOfRodzaj(Rodzaj);
    // A kind outside the table has side 0 and so gets 210.
    Code = (side == 1 || side == 4 || side == 6 || side == 7) ? 300 : 210;
    return Code;
}

bool IsDeliveryDifferenceRecord(TDataSet *DataSet)
{
    TField *f = DataSet ? DataSet->FindField(u"rodzaj"_s) : nullptr;
    // Without a dataset or a rodzaj field the kind becomes -1, which matches none of the three.
    const int r = f ? f->AsInteger() : -1;
    return r == 64 || r == 65 || r == 66;
}

int DocumentMagazyn(TDataSet *DataSet)
{
    TField *rodzaj = DataSet ? DataSet->FindField(u"rodzaj"_s) : nullptr;
    if (!rodzaj)
        return 0;
    const int direction = StockDirectionOfRodzaj(rodzaj->AsInteger());
    // Other directions leave the name empty, and the lookup below then yields 0, the same answer
    // as for a field the dataset lacks.
    const QString field = direction == sdReceipt                              ? u"DoMagazynu"_s
                          : (direction == sdTransfer || direction == sdIssue) ? u"ZMagazynu"_s
                                                                              : QString();
    TField *f = field.isEmpty() ? nullptr : DataSet->FindField(field);
    return f ? f->AsInteger() : 0;
}

QString MagazynSymbol(int Magazyn) { return dictionarySymbol(u"cdsMagazyny"_s, u"IdnMagazynu"_s, Magazyn); }
QString KasaSymbol(int Kasa) { return dictionarySymbol(u"cdsKasy"_s, u"idn"_s, Kasa); }

QString DocumentNumberText(TPersistentDataSetShell *Shell)
{
    TDataSet *ds = Shell ? Shell->GetDataSet() : nullptr;
    TField *rodzaj = ds ? ds->FindField(u"rodzaj"_s) : nullptr;
    if (!rodzaj)
        return QString();
    QString field;
    // A kind outside the table has group -1 and falls to the default, nrdokfin.
    switch (GrupaOfRodzaj(rodzaj->AsInteger())) {
    case kgKS: field = u"nrdokkas"_s; break;
    case kgBN: field = u"nrraportu"_s; break;
    case kgMG: field = u"nrdokmag"_s; break;
    default: field = u"nrdokfin"_s; break;
    }
    TField *f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

QString KindSymbolOfRecord(TPersistentDataSetShell *Shell)
{
    TDataSet *ds = Shell ? Shell->GetDataSet() : nullptr;
    TField *rodzaj = ds ? ds->FindField(u"rodzaj"_s) : nullptr;
    // The -1 for a missing record or field lies outside the table, so the text shown is "-".
    return RodzajToSymbol(rodzaj ? rodzaj->AsInteger() : -1);
}

void ShowKindSymbols(TField *Field)
{
    if (!Field)
        return;
    // The handler captures nothing and reads the sender, so it depends on no object of the caller.
    // It takes the place of a handler set earlier; the stored value stays a number.
    Field->OnGetText = [](TField *sender, QString &text, bool) { text = RodzajToSymbol(sender->AsInteger()); };
}

bool SetStatus(const QString &Guid, int Status, const QString &Table)
{
    TParams p;
    p.CreateParam(ftString, u"t"_s).SetValue(Table);
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftInteger, u"s"_s).SetValue(Status);
    // Whether the row changed is read before and after: the call's count of
    // rows also counts the server's own reads of the rights.
    const bool known = Table == u"opng"_s || Table == u"zmng"_s;
    // A table name can't be bound, so only the two known names reach this text. For another table
    // the call below still runs, but the result is false because status() reads nothing.
    const QString read = u"SELECT status FROM %1 WHERE GUID = :g"_s.arg(known ? Table : u"opng"_s);
    const auto status = [&](int &Value) {
        TParams k;
        k.CreateParam(ftString, u"g"_s).SetValue(Guid);
        return known && listWork().GetInteger(read, u"status"_s, Value, &k);
    };
    int before = 0;
    const bool found = status(before);
    // The three marks bind by position: table, GUID, status.
    listWork().ExecuteWithParams(u" call zelto_set_status('SET', ?, ?, ?, '', '', '')"_s, &p);
    int after = 0;
    // Setting a status the row already has gives false, though the call was made. True needs the
    // row found, a different status before and the requested one after.
    return found && before != Status && status(after) && after == Status;
}

bool ChooseStatus(const QString &Guid, int Rodzaj, const QString &Table)
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    int current = 0;
    // The table name is spliced in, so it passes through CheckSqlIdentifier first; the GUID is
    // bound.
    listWork().GetInteger(u"select status from %1 where guid = :g "_s.arg(CheckSqlIdentifier(Table)), u"status"_s,
                      current, &p);
    IDocumentDictionaries *dictionaries = DocumentDictionaries();
    std::unique_ptr<TClientDataSet> list = dictionaries ? dictionaries->StatusList(Table, Rodzaj) : nullptr;
    if (!list)
        list = builtInStatuses(Table, Rodzaj);
    if (!list)
        return false;
    // The choice dialog can edit its dataset, so the fields are locked to make it a pure
    // selection.
    for (int i = 0; i < list->FieldCount(); ++i)
        list->Fields()[i]->SetReadOnly(true);
    // Puts the cursor on the present status, so the dialog starts there.
    list->Locate(u"idn"_s, current);
    if (!chooseRow(StatusListCaption, list.get()))
        return false;
    const int chosen = list->FieldByName(u"idn"_s)->AsInteger();
    // Picking the present status again returns false without a server call.
    return chosen != current && SetStatus(Guid, chosen, Table);
}

bool ChangeStatusObiegu(const QString &Guid, int Miejsce, int Status, bool IsOrder)
{
    const QString table = IsOrder ? u"zmng"_s : u"opng"_s;
    const IUser *user = CurrentUser();
    const int level = user ? user->GetLevel(StatusObieguRightKey) : 0;
    // Only orders are refused at level 0; with no current user the level is 0 as well.
    if (IsOrder && level == 0) {
        ScreenWarning(StatusObieguRefusedMessage);
        return false;
    }
    QString name;
    // Both ways in must fill name for the log entry: the list gives it with the chosen row, a
    // given status has it looked up.
    if (Status == -1) {
        std::unique_ptr<TClientDataSet> list;
        if (IsOrder) {
            TParams p;
            p.CreateParam(ftInteger, u"level"_s).SetValue(level);
            list = listWork().OpenQueryOwned(u"select DisplayValue as Opis, `VALUE` as Wartosc, poziom_upr from "
                                         u"v_statusy_obiegu_zm WHERE poziom_upr <= :level ORDER BY `VALUE`;"_s,
                                         &p);
        } else {
            list = listWork().OpenQueryOwned(u"SELECT DisplayValue as Opis, _VarInt(`VALUE`) as Wartosc, poziom_upr "
                                         u"FROM slowniki_pierwotne WHERE Slownik_GUID='STATUSY_OBIEGU' "
                                         u"ORDER BY _VarInt(`VALUE`) "_s);
        }
        // Leaving here or after a cancelled choice happens before the first write, so neither
        // status nor log changes.
        if (!list || list->IsEmpty())
            return false;
        list->FieldByName(u"Opis"_s)->SetDisplayWidth(50);
        list->FieldByName(u"Wartosc"_s)->SetDisplayWidth(7);
        list->FieldByName(u"Wartosc"_s)->SetDisplayLabel(u"ID"_s);
        list->FieldByName(u"poziom_upr"_s)->SetVisible(false);
        if (!chooseRow(StatusObieguCaption, list.get()))
            return false;
        Status = list->FieldByName(u"Wartosc"_s)->AsInteger();
        name = list->FieldByName(u"Opis"_s)->AsString();
    } else {
        TParams p;
        p.CreateParam(ftString, u"v"_s).SetValue(QString::number(Status));
        listWork().GetString(u"SELECT DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID='STATUSY_OBIEGU' and "
                         u"`VALUE` = :v "_s,
                         u"DisplayValue"_s, name, &p);
    }
    TParams u;
    u.CreateParam(ftInteger, u"s"_s).SetValue(Status);
    u.CreateParam(ftString, u"g"_s).SetValue(Guid);
    // The update goes before the log entry, so if it throws, no change is logged that didn't
    // happen.
    listWork().ExecuteWithParams(u"update %1 set status_obieg = ? where guid = ? "_s.arg(table), &u);
    // The entry's text is bound, never spliced into the statement; the
    // server puts in the person of the session.
    TParams log;
    // These values bind by position as well and follow the columns of the INSERT below.
    log.CreateParam(ftString, u"login"_s).SetValue(user ? user->GetLogin() : QString());
    log.CreateParam(ftString, u"osoba"_s).SetValue(QString());
    log.CreateParam(ftInteger, u"miejsce"_s).SetValue(Miejsce);
    log.CreateParam(ftInteger, u"czynnosc"_s).SetValue(LogActionStatusObiegu);
    log.CreateParam(ftString, u"guid"_s).SetValue(Guid);
    log.CreateParam(ftString, u"ip"_s).SetValue(GetLocalIPAddress());
    log.CreateParam(ftString, u"info"_s).SetValue(u"Zmiana statusu obiegu na: \"%1\""_s.arg(name));
    listWork().ExecuteWithParams(u"INSERT INTO log SET useridn = ?, osobaguid = ?, miejsce = ?, czynnosc = ?, "
                             u"guidlink = ?, ip = ?, info = ?"_s,
                             &log);
    return true;
}

bool LockDocumentRecord(const QString &Guid)
{
    // False means the lock was not obtained; the user is told here, and the caller must neither go
    // on nor unlock.
    if (listWork().TryLockRow(u"opng"_s, u"GUID"_s, u"LockFlag"_s, Guid))
        return true;
    ScreenMessage(DocumentInUseMessage);
    return false;
}

void UnlockDocumentRecord(const QString &Guid) { listWork().UnlockRow(u"opng"_s, u"GUID"_s, u"LockFlag"_s, Guid); }

// Both forms are correlated subqueries, so the query they go into must name the operation table O.
// With the setting on, the accounts of all matching entries in zapisy are joined into one text;
// with it off, the default, one account is found through O.kontofk, or an empty text when that is
// blank.
QString AccountColumnSQL()
{
    IRegKelt *store = RegKelt();
    if (store && store->ReadBool(u"Kartoteka_operacji_filtracja_wg_zapisow"_s, false))
        return u"((select GROUP_CONCAT(PP.symbol_fmt) from plankont PP, zapisy Z where PP.symbol = Z.konto AND "
               u"PP.Rok = Z.rok and Z.idnoper=O.guid))"_s;
    return u"if(O.kontofk<>'',(select PP.symbol_fmt from plankont PP where PP.symbol = O.kontofk    limit 1 ) ,'')"_s;
}
