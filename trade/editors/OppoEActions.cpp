/*
 * Carries out the positions form's actions either as server calls on the edit copy or as edits of
 * the positions dataset. Both routes share one order: the row being edited is posted first, local
 * changes reach the copy before a server call that depends on them, and the shells are read again
 * or notified afterwards. Walks over the dataset run with its controls disabled and return to the
 * row they started from, found by its GUID. The three shells are borrowed pointers, and several
 * methods accept that one is absent.
 */
#include "trade/editors/OppoEActions.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QScopeGuard>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// An absent, closed or empty dataset and an unknown field all give an empty text, which the cursor
// guards below read as "no row to return to".
QString fieldText(TDataSet *ds, const QString &field)
{
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(field) : nullptr;
    return f ? f->AsString() : QString();
}

// The dataset's rows from the first: the cursor and the controls come back
// after the walk, also on an error.
template <typename Step> void walkRows(TDataSet *ds, Step step)
{
    const QString here = fieldText(ds, u"GUID"_s);
    ds->DisableControls();
    // The cursor goes back before the controls are enabled, so they show only the final row. If
    // the starting row can no longer be found, the first one becomes current.
    auto back = qScopeGuard([ds, &here] {
        if (here.isEmpty() || !ds->Locate(u"GUID"_s, Variant(here)))
            ds->First();
        ds->EnableControls();
    });
    // The step must leave the cursor on its row, because Next continues from wherever the step
    // ends.
    for (ds->First(); !ds->Eof(); ds->Next())
        step();
}

}   // namespace

TOppoEActions::TOppoEActions(TShellOpngE *Header, TShlPoE *Positions, TShlPoEgE *Instances)
    : m_header(Header),
      m_positions(Positions),
      m_instances(Instances)
{}

QString TOppoEActions::DocumentGuid() const { return m_positions ? m_positions->DocumentGuid : QString(); }

TDataSet *TOppoEActions::PositionsData() const { return m_positions ? m_positions->GetDataSet() : nullptr; }

int TOppoEActions::FvRuDoWz() const { return m_positions ? m_positions->FvRuDoWz : 0; }

// The text is padded on the left to 18 characters and has a decimal point whatever the locale:
// 12.5 becomes nine spaces and "12.500000".
QString TOppoEActions::Number(double Value) { return QString::asprintf("%18.6f", Value); }

QString TOppoEActions::Date(const QDate &Value) { return Value.toString(u"yyyy-MM-dd"_s); }

void TOppoEActions::PostPending()
{
    TDataSet *ds = PositionsData();
    if (!ds || !ds->Active())
        return;
    // An open edit enters the change log only when posted, so this has to come before ChangeCount
    // is asked; otherwise the last tick would stay behind.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    TClientDataSet *cds = m_positions->GetClientDataSet();
    if (cds && cds->ChangeCount() > 0)
        m_positions->DoApplyUpdates(-1);
}

void TOppoEActions::refreshBoth()
{
    if (m_instances && m_instances->GetDataSet() && m_instances->GetDataSet()->Active())
        m_instances->RefreshKeepPosition();
    if (m_positions)
        m_positions->RefreshKeepPosition();
}

void TOppoEActions::RunForTagged(const QString &Action, const QString &Value1, const QString &Value2,
                                 const QString &Value3, const QString &Value4)
{
    TDataSet *ds = PositionsData();
    if (ds)
        ds->DisableControls();
    // Set up before PostPending, so that a failure while sending the ticks also ends with fresh
    // data and enabled controls.
    auto back = qScopeGuard([this, ds] {
        refreshBoth();
        if (ds)
            ds->EnableControls();
    });
    PostPending();
    EditCopyWork().ExecSQLText(TEditCopyCall(u"_po_e_dla_zaznaczonych"_s)
                                   .Text(Action)
                                   .Text(u"OP"_s)
                                   .Text(DocumentGuid())
                                   .Text(Value1)
                                   .Text(Value2)
                                   .Text(Value3)
                                   .Text(Value4)
                                   .Sql());
}

// A column outside 0..9 is ignored without a message. Column 3 goes to the server as action
// "Katcole" with the key and "kat3"; column 7 is written here into the field kat7 of the rows
// whose Tag is 1.
void TOppoEActions::SetCategoryColumn(int Column, const QString &Key)
{
    if (Column < 0 || Column > 9)
        return;
    if (Column < 5) {
        RunForTagged(u"Katcole"_s, Key, u"kat%1"_s.arg(Column));
        return;
    }
    TDataSet *ds = PositionsData();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    const QString field = u"kat%1"_s.arg(Column);
    walkRows(ds, [ds, &field, &Key] {
        if (ds->FieldByName(u"Tag"_s)->AsInteger() != 1)
            return;
        ds->Edit();
        ds->FieldByName(field)->SetAsString(Key);
        ds->Post();
    });
    // Called once after the whole walk, not for each row.
    m_positions->SendAfterPost();
}

bool TOppoEActions::RenumberLp()
{
    TDataSet *ds = PositionsData();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    // The numbers are collected first and written in a second pass by GUID: if the dataset is
    // ordered by lp, writing during the walk could move rows under the cursor.
    std::vector<std::pair<QString, int>> rows;
    bool numbered = true;
    walkRows(ds, [ds, &rows, &numbered] {
        const int ordinal = int(rows.size()) + 1;
        // Compared as text, so an empty lp also counts as wrong. With lp 1, 2, 4 the third row
        // differs from 3, and then every row is rewritten, not just that one.
        if (numbered && ds->FieldByName(u"lp"_s)->AsString() != QString::number(ordinal))
            numbered = false;
        rows.emplace_back(ds->FieldByName(u"GUID"_s)->AsString(), ordinal);
    });
    if (numbered)
        return false;
    {
        // The block ends before PostPending below, so the cursor and the controls are already
        // restored when the changes are sent.
        const QString here = fieldText(ds, u"GUID"_s);
        ds->DisableControls();
        auto back = qScopeGuard([ds, &here] {
            if (here.isEmpty() || !ds->Locate(u"GUID"_s, Variant(here)))
                ds->First();
            ds->EnableControls();
        });
        for (const auto &[guid, ordinal] : rows) {
            if (!ds->Locate(u"GUID"_s, Variant(guid)))
                continue;
            ds->Edit();
            ds->FieldByName(u"lp"_s)->SetAsInteger(ordinal);
            ds->Post();
        }
    }
    PostPending();
    return true;
}

void TOppoEActions::Multiply(const QString &Position, int Count)
{
    if (Count > 1) {
        PostPending();
        // @GUID belongs to the database session, so this statement and the call that names the
        // variable must run on the same connection.
        EditCopyWork().ExecSQLText(u"SET @GUID = "_s + TEditCopyCall::Quoted(Position));
        EditCopyWork().ExecSQLText(TEditCopyCall(u"oppo_E_Let_Insert"_s)
                                       .Text(u"Multiplikuj"_s)
                                       .Variable(u"@GUID"_s)
                                       .Text(QString())
                                       .Text(QString())
                                       .Text(QString::number(Count))
                                       .Text(u"0"_s)
                                       .Text(QString())
                                       .Text(QString())
                                       .Text(QString())
                                       .Text(QString())
                                       .Sql());
        // The rows the server added must be in the dataset before RenumberLp walks it, or they
        // would get no number.
        m_positions->RefreshKeepPosition();
    }
    RenumberLp();
}

// Without a FullEditing field, or with a null in it, the position counts as not attached.
bool TOppoEActions::CurrentIsAttached() const
{
    TDataSet *ds = PositionsData();
    if (FvRuDoWz() <= 0 || !ds || !ds->Active() || ds->IsEmpty())
        return false;
    TField *full = ds->FindField(u"FullEditing"_s);
    return full && !full->IsNull() && full->AsInteger() == 0;
}

// False with an empty Refusal means there was nothing to act on: no open dataset or no goods
// given. Choosing the goods already set gives true and writes nothing, but only after both
// refusals were checked.
bool TOppoEActions::SetGoods(const QString &Goods, QString &Refusal)
{
    Refusal.clear();
    TDataSet *ds = PositionsData();
    if (!ds || !ds->Active() || Goods.isEmpty())
        return false;
    if (CurrentIsAttached()) {
        Refusal = QString::fromUtf8(AttachedGoodsRefusal);
        return false;
    }
    if (FvRuDoWz() > 0) {
        QString service;
        EditCopyWork().GetString(u"SELECT usluga FROM TowrNg WHERE GUID = "_s + TEditCopyCall::Quoted(Goods),
                                 u"usluga"_s, service);
        // A missing row or an empty usluga converts to 0, so unknown goods are refused like goods
        // that are no service.
        if (service.toInt() < 1) {
            Refusal = QString::fromUtf8(NotServiceRefusal);
            return false;
        }
    }
    const bool changed = ds->FieldByName(u"IdnTowr"_s)->AsString().compare(Goods, Qt::CaseInsensitive) != 0;
    if (!changed)
        return true;
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    ds->FieldByName(u"IdnTowr"_s)->SetAsString(Goods);
    ds->Post();
    // The GUID is taken while the changed row is still current. The change is then sent to the
    // copy before the price recalculation is asked for.
    const QString position = ds->FieldByName(u"GUID"_s)->AsString();
    PostPending();
    // The goods' own data and the price road's price for the new goods.
    if (m_header)
        m_header->RecalcPositionPrices(position, false, true);
    m_positions->SendAfterPost();
    return true;
}

void TOppoEActions::AddInstance(const QString &Position, const QString &Instance)
{
    EditCopyWork().ExecSQLText(TEditCopyCall(u"oppo_instancje_E_Let_Insert"_s)
                                   .Text(u"Instancja"_s)
                                   .Text(Position)
                                   .Text(Instance)
                                   .Text(QString())
                                   .Text(QString())
                                   .Sql());
    // Only the instances are read again here, while DeleteInstance refreshes the positions too. In
    // both an error from the server skips the refresh, unlike in RunForTagged.
    if (m_instances)
        m_instances->RefreshKeepPosition();
}

void TOppoEActions::DeleteInstance(const QString &InstanceRow)
{
    EditCopyWork().ExecSQLText(TEditCopyCall(u"oppo_instancje_E_Let_Delete"_s)
                                   .Text(QString())
                                   .Text(InstanceRow)
                                   .Text(QString())
                                   .Text(QString())
                                   .Text(QString())
                                   .Sql());
    refreshBoth();
}

// Without a positions shell the document GUID is empty and no call is made.
void TOppoEActions::DeleteEmptyGoods()
{
    if (!DocumentGuid().isEmpty())
        TShellOpngE::Let(u"DeletePozycjeZPustymIdnTowr"_s, DocumentGuid(), QString(), QString());
}
