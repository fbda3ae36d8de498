/*
 * Runs the server routine zelto_transze_tool through its keys and carries rows between the
 * server's work tables and client datasets. The usual path is settings opened and applied, grid
 * opened and applied, orders built, then orders written. The steps hand data on through tables of
 * the current connection, so they must all run on the same one; the object itself holds just the
 * customer and the date. The opening methods unlock rows for typing, and the apply methods send
 * changed rows back with bound values before telling the server to process them. The remaining
 * methods edit the open grid in memory or fill pick lists.
 */
#include "orders/tranches/OrderTranches.h"

#include "connection/ConnectSupport.h"
#include "goods/towary/ShellTowary.h"
#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// Asked for again at each use, so a replaced connection is picked up. It throws instead of
// returning null, which is why callers use the result unchecked.
IConnectSupport *tranchesWork()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return work;
}

// The columns of one tranche's cell the user types into.
const QStringList &cellSuffixes()
{
    // These must match both the grid table's column names and the cells AppendEditorRow fills. The
    // order here is also the order of the bound values in ApplyEditor.
    static const QStringList suffixes{u"GUID"_s, u"ilosc"_s, u"towrnazwa"_s, u"ilosc_L_do_przeliczen"_s,
                                      u"ilosc_M_do_przeliczen"_s, u"id_przelicznika"_s, u"wartnet"_s,
                                      u"transza_zamow"_s, u"RecepturaGUID"_s, u"uwagi"_s};
    return suffixes;
}

// Unlocks every column, although the apply methods write back just the columns they name. It
// reaches the fields that exist at the call, so it has to follow the opening of the query.
void makeEditable(TDataSet *Ds)
{
    for (int i = 0; i < Ds->FieldCount(); ++i)
        Ds->Fields()[i]->SetReadOnly(false);
}

}   // namespace

TOrderTranches::TOrderTranches(QString KontrGUID, TDateTime Date) : m_kontr(std::move(KontrGUID)), m_date(Date) {}

QString TOrderTranches::TrancheColumn(int Tranche, const QString &Suffix) { return u"tr%1_%2"_s.arg(Tranche).arg(Suffix); }

// The values are matched to the question marks by position, so they are created in the order key,
// customer, date, order GUID. Rows returned by the routine are not available this way; keys that
// answer with rows go through OpenQueryOwned.
QString TOrderTranches::CallTranchesTool(const QString &Key, bool Execute, const QString &OrderGUID) const
{
    const QString text = u"CALL zelto_transze_tool(?, ?, ?, ?, '', '')"_s;
    // Without Execute no connection is needed, and the answered text still holds question marks,
    // not values.
    if (Execute) {
        TParams p;
        p.CreateParam(ftString, u"a"_s).SetValue(Key);
        p.CreateParam(ftString, u"k"_s).SetValue(m_kontr);
        p.CreateParam(ftString, u"d"_s).SetValue(FormatDateTime(u"yyyy-mm-dd"_s, m_date));
        p.CreateParam(ftString, u"z"_s).SetValue(OrderGUID);
        tranchesWork()->ExecuteWithParams(text, &p);
    }
    return text;
}

std::unique_ptr<TClientDataSet> TOrderTranches::OpenSettings() const
{
    // Both keys come before the select, because they prepare the table it reads for this customer
    // and day.
    CallTranchesTool(u"ZM_INIT"_s, true);
    CallTranchesTool(u"ZM_TRANSZE_INIT"_s, true);
    auto ds = tranchesWork()->OpenQueryOwned(u"select * FROM `t_kontrah_transze` ORDER BY Id_Transzy"_s);
    makeEditable(ds.get());
    return ds;
}

void TOrderTranches::ApplySettings(TDataSet *Settings) const
{
    // A null or closed dataset ends here, so the closing key is not sent either.
    if (!Settings || !Settings->Active())
        return;
    IConnectSupport *work = tranchesWork();
    const TBookmark at = Settings->GetBookmark();
    for (Settings->First(); !Settings->Eof(); Settings->Next()) {
        // Untouched rows cost no statement. If every row is untouched, the closing key below is
        // still sent.
        if (Settings->UpdateStatus() == usUnmodified)
            continue;
        TParams p;
        // Stores strictly 1 or 0: a value of 2 becomes 0.
        p.CreateParam(ftInteger, u"a"_s).SetValue(Settings->FieldByName(u"Active"_s)->AsInteger() == 1 ? 1 : 0);
        p.CreateParam(ftInteger, u"m"_s).SetValue(Settings->FieldByName(u"MagazynWys"_s)->AsInteger());
        p.CreateParam(ftString, u"g"_s).SetValue(Settings->FieldByName(u"AkwizytorGUID"_s)->AsString());
        // Bound last because the WHERE marker is the last one in the text. The statement updates
        // and never inserts, so the tranche's row must already be in the table.
        p.CreateParam(ftInteger, u"i"_s).SetValue(Settings->FieldByName(u"Id_Transzy"_s)->AsInteger());
        work->ExecuteWithParams(u"UPDATE `t_kontrah_transze` SET Active = ?, MagazynWys = ?, AkwizytorGUID = ?, "
                                "RecordChanged = 1 WHERE Id_Transzy = ?"_s,
                                &p);
    }
    // The loop leaves the cursor past the last row; this puts the user back on the row he was on.
    if (Settings->BookmarkValid(at))
        Settings->GotoBookmark(at);
    // Must follow the loop, since the server stores what the temporary table holds at this moment.
    CallTranchesTool(u"ZM_TRANSZE_AFTER_APPLY"_s, true);
}

std::unique_ptr<TClientDataSet> TOrderTranches::OpenEditor() const
{
    CallTranchesTool(u"ZM_BUILD_EDITOR"_s, true);
    // Sorting by ID within the symbol keeps several rows of the same goods together and in the
    // order they were added.
    auto ds = tranchesWork()->OpenQueryOwned(u"select * from `t_zm_transze_editor` ORDER BY towrsymb, ID"_s);
    makeEditable(ds.get());
    return ds;
}

// One UPDATE text is built for all columns and run for each changed row. A row added by the user
// is first created with its ID alone, so the same UPDATE then fills old and new rows alike.
void TOrderTranches::ApplyEditor(TDataSet *Editor) const
{
    if (!Editor || !Editor->Active())
        return;
    IConnectSupport *work = tranchesWork();
    // Four goods columns plus ten suffixes for each of four tranches make 44 columns, so a changed
    // row binds 44 values and then its ID.
    QStringList columns{u"IdnTowr"_s, u"towrsymb"_s, u"towrnazwa"_s, u"jednostka"_s};
    for (int t = 0; t < TrancheCount; ++t)
        for (const QString &s : cellSuffixes())
            columns << TrancheColumn(t, s);
    QStringList sets;
    for (const QString &c : columns)
        sets << u"`%1` = ?"_s.arg(c);
    const QString update = u"UPDATE `t_zm_transze_editor` SET %1 WHERE ID = ?"_s.arg(sets.join(u", "_s));
    // Nothing here resets a row's update status, so applying the same dataset twice sends its new
    // rows twice. IGNORE lets an ID already present as a key pass, and the UPDATE fills that row
    // again.
    const QString insert = u"INSERT IGNORE INTO `t_zm_transze_editor` (ID) VALUES (?)"_s;
    const TBookmark at = Editor->GetBookmark();
    for (Editor->First(); !Editor->Eof(); Editor->Next()) {
        const TUpdateStatus status = Editor->UpdateStatus();
        if (status == usUnmodified)
            continue;
        const int id = Editor->FieldByName(u"ID"_s)->AsInteger();
        if (status == usInserted) {
            TParams key;
            key.CreateParam(ftInteger, u"i"_s).SetValue(id);
            work->ExecuteWithParams(insert, &key);
        }
        TParams p;
        for (const QString &c : columns) {
            // Numbers go bound as numbers: their text is the Polish locale's.
            const TField *f = Editor->FindField(c);
            // A column the dataset lacks is bound as an empty string, not skipped: leaving it out
            // would shift every later value to the wrong marker.
            if (f && dynamic_cast<const TNumericField *>(f))
                p.CreateParam(ftFloat, c).SetValue(f->AsFloat());
            else
                p.CreateParam(ftString, c).SetValue(f ? f->AsString() : QString());
        }
        p.CreateParam(ftInteger, u"ID"_s).SetValue(id);
        work->ExecuteWithParams(update, &p);
    }
    if (Editor->BookmarkValid(at))
        Editor->GotoBookmark(at);
    // Sent once after all rows, so the server checks the grid as a whole.
    CallTranchesTool(u"ZM_EDITOR_AFTER_APPLY"_s, true);
}

std::unique_ptr<TClientDataSet> TOrderTranches::BuildOrders() const
{
    // The build has to come first, as the query after it reads what the build left. The empty GUID
    // asks for the lines of all orders.
    CallTranchesTool(u"ZM_BUILD_ZMPO"_s, true);
    return ChangedPositions(QString());
}

std::unique_ptr<TClientDataSet> TOrderTranches::ChangedPositions(const QString &OrderGUID) const
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(u"ZM_ZMPO_CHANGED"_s);
    p.CreateParam(ftString, u"k"_s).SetValue(m_kontr);
    p.CreateParam(ftString, u"d"_s).SetValue(FormatDateTime(u"yyyy-mm-dd"_s, m_date));
    p.CreateParam(ftString, u"z"_s).SetValue(OrderGUID);
    return tranchesWork()->OpenQueryOwned(u"CALL zelto_transze_tool(:a, :k, :d, :z, '', '')"_s, &p);
}

// Sends no key: it reads the table as BuildOrders left it. The basic order, tranche 0, comes
// first.
std::unique_ptr<TClientDataSet> TOrderTranches::OpenOrders() const
{
    return tranchesWork()->OpenQueryOwned(
        u"select * from `t_zm_transze_zmng` where deleted = 0 ORDER BY transza_zamow"_s);
}

// The order GUID stays empty because the whole day is written at once. A refusal arrives as an
// exception, not as an empty result.
std::unique_ptr<TClientDataSet> TOrderTranches::WriteOrders() const
{
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(u"ZM_ZMPO_APPLY"_s);
    p.CreateParam(ftString, u"k"_s).SetValue(m_kontr);
    p.CreateParam(ftString, u"d"_s).SetValue(FormatDateTime(u"yyyy-mm-dd"_s, m_date));
    p.CreateParam(ftString, u"z"_s).SetValue(QString());
    return tranchesWork()->OpenQueryOwned(u"CALL zelto_transze_tool(:a, :k, :d, :z, '', '')"_s, &p);
}

// On success the cursor stays on the found row, ready for the caller to edit. A row with tr1_ilosc
// 5 and tr0_ilosc 0 is taken for tranche 1 but free for tranche 0 if that cell has no recipe.
bool TOrderTranches::FindFreeEditorRow(TDataSet *Editor, const QString &IdnTowr, int Tranche)
{
    if (!Editor || !Editor->Active() || Editor->IsEmpty())
        return false;
    // A negative number counts as the basic order. Columns exist for tranches 0 to 3, so the
    // caller must stay below TrancheCount.
    const int t = Tranche < 0 ? 0 : Tranche;
    const TBookmark at = Editor->GetBookmark();
    for (Editor->First(); !Editor->Eof(); Editor->Next()) {
        if (Editor->FieldByName(u"IdnTowr"_s)->AsString() == IdnTowr &&
            Editor->FieldByName(TrancheColumn(t, u"ilosc"_s))->AsFloat() == 0 &&
            Editor->FieldByName(TrancheColumn(t, u"RecepturaGUID"_s))->AsString().isEmpty())
            return true;
    }
    Editor->GotoBookmark(at);
    return false;
}

void TOrderTranches::AppendEditorRow(TDataSet *Editor, const QString &IdnTowr, const QString &Symbol,
                                     const QString &Name, int Unit)
{
    // The grid is sorted by symbol, so the last row need not have the highest ID and all are
    // scanned. IDs 3, 7, 5 give 8; an empty grid gives 1.
    int id = 0;
    for (Editor->First(); !Editor->Eof(); Editor->Next())
        id = std::max(id, Editor->FieldByName(u"ID"_s)->AsInteger());
    Editor->Append();
    Editor->FieldByName(u"ID"_s)->SetAsInteger(id + 1);
    Editor->FieldByName(u"IdnTowr"_s)->SetAsString(IdnTowr);
    Editor->FieldByName(u"towrsymb"_s)->SetAsString(Symbol);
    Editor->FieldByName(u"towrnazwa"_s)->SetAsString(Name);
    Editor->FieldByName(u"jednostka"_s)->SetAsInteger(Unit);
    // Every cell is filled, including those the user may never touch. The zero quantity and empty
    // recipe are what make FindFreeEditorRow accept the new row.
    for (int t = 0; t < TrancheCount; ++t) {
        // Each tranche gets its own GUID, because each cell can become a separate order line.
        Editor->FieldByName(TrancheColumn(t, u"GUID"_s))->SetAsString(QUuid::createUuid().toString().toUpper());
        Editor->FieldByName(TrancheColumn(t, u"ilosc"_s))->SetAsFloat(0);
        Editor->FieldByName(TrancheColumn(t, u"towrnazwa"_s))->SetAsString(Name);
        Editor->FieldByName(TrancheColumn(t, u"ilosc_L_do_przeliczen"_s))->SetAsFloat(0);
        Editor->FieldByName(TrancheColumn(t, u"ilosc_M_do_przeliczen"_s))->SetAsFloat(0);
        Editor->FieldByName(TrancheColumn(t, u"id_przelicznika"_s))->SetAsString(QString());
        Editor->FieldByName(TrancheColumn(t, u"wartnet"_s))->SetAsFloat(0);
        Editor->FieldByName(TrancheColumn(t, u"transza_zamow"_s))->SetAsInteger(t);
        Editor->FieldByName(TrancheColumn(t, u"RecepturaGUID"_s))->SetAsString(QString());
        Editor->FieldByName(TrancheColumn(t, u"uwagi"_s))->SetAsString(QString());
    }
    Editor->Post();
}

std::unique_ptr<TClientDataSet> TOrderTranches::OpenCustomers()
{
    return tranchesWork()->OpenQueryOwned(
        u"SELECT GUID, symbol, nazwa, NazwaMiasta FROM kontrah WHERE odbiorca <> 0 ORDER BY symbol"_s);
}

std::unique_ptr<TClientDataSet> TOrderTranches::OpenWarehouses()
{
    return tranchesWork()->OpenQueryOwned(u"SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY IdnMagazynu"_s);
}

std::unique_ptr<TClientDataSet> TOrderTranches::OpenAgents()
{
    return tranchesWork()->OpenQueryOwned(
        u"SELECT GUID, nazwa AS Nazwa FROM kontrah WHERE akwizytor <> 0 ORDER BY nazwa"_s);
}

// A recipe with several matching rows in rcpo would appear several times after the join; grouping
// by GUID leaves one. MAX merely picks the value shared by the group, as the columns are not
// grouped themselves.
std::unique_ptr<TClientDataSet> TOrderTranches::OpenRecipes(const QString &IdnTowr)
{
    TParams p;
    p.CreateParam(ftString, u"t"_s).SetValue(IdnTowr);
    return tranchesWork()->OpenQueryOwned(
        u"SELECT r.GUID, MAX(r.symbol) AS symbol, MAX(r.nazwa) AS Nazwa FROM rcng r JOIN rcpo o ON o.idnng = r.GUID "
        "AND o.przychod <> 0 WHERE o.idntowr = :t AND r.deleted = 0 GROUP BY r.GUID ORDER BY MAX(r.symbol)"_s,
        &p);
}

// The lookup also yields a symbol, which is dropped. A failed lookup gives an empty name, not an
// error.
QString TOrderTranches::CounterpartyGoodsName(const QString &IdnTowr, const QString &KontrGUID)
{
    QString symbol, name;
    if (!TShellTowary::GetTowarSymbolNazwa(tstKontrahent, IdnTowr, KontrGUID, QString(), symbol, name))
        return QString();
    return name;
}

std::unique_ptr<TClientDataSet> TOrderTranches::OpenGoods()
{
    return tranchesWork()->OpenQueryOwned(
        u"SELECT GUID, symbol, nazwa, jednostka FROM TowrNg WHERE deleted = 0 ORDER BY symbol"_s);
}
