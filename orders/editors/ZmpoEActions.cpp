/*
 * Changes the positions of an order's edit copy in one of two ways. Either a server procedure does
 * the work: PostPending sends local changes first, so that the server sees them, and RefreshAll
 * then brings its result back into the dataset. Or the rows are edited in the local dataset and
 * SendAfterPost passes them on. The module owns the dataset and the shells; this class only holds
 * a pointer to it, which must outlive the object.
 */
#include "orders/editors/ZmpoEActions.h"

#include "orders/editors/C_ZmngE.h"
#include "orders/editors/D_ZmngE.h"

#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

const QStringList &TZmpoEActions::CalculationKinds()
{
    static const QStringList kinds = {u"Od ceny do wartości"_s,
                                      u"Od wartości do ceny"_s,
                                      u"Od wartości do rabatu"_s,
                                      u"Od brutto do netto (fiskalny)"_s,
                                      u"Od wartosci brutto do netto"_s,
                                      u"Od ceny brutto do netto "_s,
                                      u"Od wartości do ceny z edyt. vat"_s,
                                      u"Od ceny brutto do netto POS"_s};
    return kinds;
}

TZmpoEActions::TZmpoEActions(TDZmngE *Module) : m_module(Module) {}

// Read from the shell at each call rather than stored, so it follows the shell when another order
// is opened. Without a module it is empty.
QString TZmpoEActions::OrderGuid() const { return m_module ? m_module->HeaderShell()->EditGuid : QString(); }

TDataSet *TZmpoEActions::Positions() const { return m_module ? m_module->PositionsData() : nullptr; }

// The width pads with spaces on the left: 12.5 becomes nine spaces and "12.500000". asprintf
// writes a dot as the decimal separator whatever the locale.
QString TZmpoEActions::Number(double Value) { return QString::asprintf("%18.6f", Value); }

// An invalid date gives an empty string.
QString TZmpoEActions::Date(const QDate &Value) { return Value.toString(u"yyyy-MM-dd"_s); }

void TZmpoEActions::PostPending()
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active())
        return;
    // The open row has to be posted before PositionsPending is asked, otherwise its typing would
    // not yet count among the changes to send.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    if (m_module->PositionsPending())
        m_module->SendAfterPost();
}

void TZmpoEActions::SendTaggedAction(const QString &Action, const QString &Value, bool All)
{
    PostPending();
    TDataSet *ds = Positions();
    // The GUID is remembered instead of a bookmark because RefreshAll reads the rows anew. An
    // empty list leaves it empty, and no row is looked for afterwards.
    const QString current = ds && ds->Active() && !ds->IsEmpty() ? ds->FieldByName(u"GUID"_s)->AsString() : QString();
    // The guard stands before the call so that it runs on an exception as well as on success. If
    // the action removed the remembered row, Locate finds nothing.
    const auto reread = qScopeGuard([this, current] {
        m_module->RefreshAll();
        if (TDataSet *p = Positions(); p && !current.isEmpty())
            p->Locate(u"GUID"_s, Variant(current), {});
    });
    // The order of creation matches the markers: action, order, value, flag.
    TParams p;
    p.CreateParam(ftString, u"a"_s).SetValue(Action);
    p.CreateParam(ftString, u"g"_s).SetValue(OrderGuid());
    p.CreateParam(ftString, u"v"_s).SetValue(Value);
    p.CreateParam(ftString, u"f"_s).SetValue(All ? u"1"_s : QString());
    EditCopyWork().ExecuteWithParams(u"CALL _po_e_dla_zaznaczonych(?, 'ZM', ?, ?, ?, '', '')"_s, &p);
}

// The column number picks the way: 3 sends "kat3" to the server, while 7 writes "kat7" into the
// local rows. Numbers outside 0..9 do nothing.
void TZmpoEActions::SetCategoryColumn(int Column, const QString &Key)
{
    if (Column < 0 || Column > 9)
        return;
    if (Column < 5) {
        PostPending();
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(OrderGuid());
        p.CreateParam(ftString, u"k"_s).SetValue(Key);
        p.CreateParam(ftString, u"c"_s).SetValue(u"kat%1"_s.arg(Column));
        const auto reread = qScopeGuard([this] { m_module->RefreshAll(); });
        EditCopyWork().ExecuteWithParams(u"CALL _po_e_dla_zaznaczonych('Katcole', 'ZM', ?, ?, ?, '', '')"_s, &p);
        return;
    }
    TDataSet *ds = Positions();
    if (!ds || !ds->Active())
        return;
    const QString name = u"kat%1"_s.arg(Column);
    // The loop walks through all rows, so the controls are held still meanwhile; the guard
    // releases them even when an Edit or Post throws.
    ds->DisableControls();
    const auto restore = qScopeGuard([ds] { ds->EnableControls(); });
    const TBookmark mark = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TField *tag = ds->FindField(u"Tag"_s);
        if (!tag || tag->AsInteger() != 1)
            continue;
        ds->Edit();
        ds->FieldByName(name)->SetAsString(Key);
        ds->Post();
    }
    // The bookmark is used before SendAfterPost, which reads the copy again and may replace the
    // rows it points to.
    ds->GotoBookmark(mark);
    m_module->SendAfterPost();
}

// With lp 1, 2, 4 the first pass finds the third row out of step, and only that row is written, as
// 3. The dataset's current order decides the numbers, not the old lp values.
bool TZmpoEActions::RenumberLp()
{
    TDataSet *ds = Positions();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    bool consecutive = true;
    int n = 0;
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName(u"lp"_s)->AsInteger() != ++n)
            consecutive = false;
    if (consecutive)
        return false;
    ds->DisableControls();
    const auto restore = qScopeGuard([ds] { ds->EnableControls(); });
    // The order is read first: a renumbered row may move in an index by lp.
    QStringList order;
    for (ds->First(); !ds->Eof(); ds->Next())
        order << ds->FieldByName(u"GUID"_s)->AsString();
    // Rows are found by GUID, so index i stands for lp i + 1 even if earlier posts have moved
    // rows. Rows with the right number are skipped and cause no change to send.
    for (int i = 0; i < order.size(); ++i)
        if (ds->Locate(u"GUID"_s, Variant(order[i]), {}) && ds->FieldByName(u"lp"_s)->AsInteger() != i + 1) {
            ds->Edit();
            ds->FieldByName(u"lp"_s)->SetAsInteger(i + 1);
            ds->Post();
        }
    m_module->SendAfterPost();
    return true;
}

void TZmpoEActions::Multiply(const QString &Position, int Count)
{
    if (Count > 1) {
        PostPending();
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(Position);
        // A user variable lives in the server session, so this statement and the CALL that reads
        // @GUID must go over the same connection.
        EditCopyWork().ExecuteWithParams(u"SET @GUID = ?"_s, &p);
        TParams q;
        q.CreateParam(ftString, u"n"_s).SetValue(QString::number(Count));
        (void)EditCopyWork().OpenQueryOwned(u"CALL zmpo_E_Let_Insert('Multiplikuj', @GUID, '', '', :n, 0, '', '', '', '')"_s,
                                      &q);
        m_module->RefreshAll();
        if (TDataSet *ds = Positions())
            ds->Locate(u"GUID"_s, Variant(Position), {});
    }
    // This stands outside the condition: a Count of 1 or less still closes gaps in the numbering.
    // After a split it runs on the rows just read again, so the new positions are numbered too.
    RenumberLp();
}

int TZmpoEActions::AddReturnablePackaging()
{
    PostPending();
    TDataSet *before = Positions();
    // Counted after PostPending, so a row the user had just entered is not taken for an added one.
    // With 7 rows here and 9 after the refresh the result is 2; an inactive dataset counts as 0.
    const int had = before && before->Active() ? before->RecordCount() : 0;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(OrderGuid());
    EditCopyWork().ExecuteWithParams(u"CALL zelto_opakowania_zwrotne_tool('DODAJ.DO.ZMNG_E', ?, '', '')"_s, &p);
    m_module->RefreshAll();
    RenumberLp();
    TDataSet *after = Positions();
    return (after && after->Active() ? after->RecordCount() : 0) - had;
}

std::unique_ptr<TClientDataSet> TZmpoEActions::CategoryValues(int Column)
{
    TParams p;
    // Column 7 becomes typ 1 and colnr 3, column 0 typ 0 and colnr 1. GROUP BY leaves one row for
    // each klucz, with the greatest valuex and descr among its duplicates, and ORDER BY 2 sorts by
    // that value.
    p.CreateParam(ftInteger, u"t"_s).SetValue(Column < 5 ? 0 : 1);
    p.CreateParam(ftInteger, u"c"_s).SetValue(Column % 5 + 1);
    return EditCopyWork().OpenQueryOwned(u"SELECT klucz, MAX(valuex) AS `Wartość`, MAX(descr) AS Opis FROM katcols "
                                         "WHERE typ = :t AND colnr = :c AND nieaktywna = 0 GROUP BY klucz ORDER BY 2, klucz"_s,
                                         &p);
}

QList<std::pair<int, QString>> TZmpoEActions::VatRates()
{
    QList<std::pair<int, QString>> rates;
    auto rows = EditCopyWork().OpenQueryOwned(u"SELECT ID, shortname FROM erp_vat WHERE visible = 1 ORDER BY ID"_s);
    for (rows->First(); !rows->Eof(); rows->Next())
        rates.append({rows->FieldByName(u"ID"_s)->AsInteger(), rows->FieldByName(u"shortname"_s)->AsString()});
    return rates;
}

// The rows go on the server; the positions dataset is not read again here.
void TZmpoEActions::DeleteEmptyGoods() { TShellZmngE::Let(u"DeletePozycjeZPustymIdnTowr"_s, OrderGuid(), {}, {}); }

bool TZmpoEActions::ColumnEditable(const QString &Field, int Status)
{
    // The status is judged before the field, so a closed position refuses even columns missing
    // from the list below.
    if (Status == ClosedStatus)
        return false;
    static const QStringList never = {u"towrsymb"_s, u"cIloscDoRealiz"_s, u"isDostawa"_s, u"MagTyp"_s,
                                      u"CenaNetWalzRabZ"_s, u"wartnetWal"_s, u"wartnet"_s, u"wartbrt"_s,
                                      u"wartvat"_s, u"cenabrt"_s, u"zrealizowano"_s, u"Tag"_s};
    // Names not listed are editable, so a new computed column has to be added to the list to be
    // protected. Case is ignored: "TAG" is refused like "Tag".
    return !never.contains(Field, Qt::CaseInsensitive);
}

QString TZmpoEActions::ValidationText(const QString &Errors, const QString &Warnings)
{
    QString text;
    // Errors end with "\r" so that the warnings start on a new line; warnings alone carry no
    // closing "\r".
    if (!Errors.isEmpty())
        text += u"Błędy: \r"_s + Errors + u"\r"_s;
    if (!Warnings.isEmpty())
        text += u"Ostrzeżenia: \r"_s + Warnings;
    return text;
}
