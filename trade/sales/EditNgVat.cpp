/*
 * Keeps a document's VAT table in work tables on the server and offers the result as a dataset
 * with its totals. Init has the server fill the tables for a given document, while AfterPositions
 * fills them from the header and positions in memory. Both must create the tables first, then call
 * the server procedure and then reopen the shared m_table, as each step reads what the one before
 * it left. A lock of 1 in the header stops this after the server call, and the dataset stays as it
 * was.
 */
#include "trade/sales/EditNgVat.h"

#include "connection/ConnectSupport.h"
#include "core/Currency.h"
#include "datasets/ControlsDisabled.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A money value as an SQL number: "." and the four decimals the field keeps.
QString editNgVatNumber(const Currency &c)
{
    // Raw counts ten-thousandths, so -12.5 is -125000 and gives -12.5000. The sign is written
    // apart because -5 / 10000 is 0 and would lose it. Adding 1 before negating avoids overflow
    // for the lowest qint64.
    const qint64 raw = c.Raw();
    const quint64 magnitude = raw < 0 ? quint64(-(raw + 1)) + 1 : quint64(raw);
    return u"%1%2.%3"_s.arg(raw < 0 ? u"-"_s : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

Currency editNgVatMoney(TDataSet *ds, const QString &name)
{
    TField *f = ds->FindField(name);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

int editNgVatInt(TDataSet *ds, const QString &name)
{
    TField *f = ds->FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

}   // namespace

TEditNgVat::TEditNgVat() = default;
TEditNgVat::~TEditNgVat() = default;

void TEditNgVat::Init(const QString &Guid)
{
    IConnectSupport *work = ConnectSupport();
    work->ExecSQLText(CreateSQL);
    work->ExecSQLText(u"CALL erp_vat_tools('t_edit_ng_vat.Init', %1, '', '', '', '')"_s.arg(ConnectionQuotedText(Guid)));
    reopen();
}

// True means that the table was counted again and replaced, so a pointer taken earlier from
// Table() is no longer valid.
bool TEditNgVat::AfterPositions(TDataSet *Header, TDataSet *Positions)
{
    if (!Header || !Header->Active() || Header->IsEmpty())
        return false;
    const QString guid = Header->FindField(u"GUID"_s) ? Header->FindField(u"GUID"_s)->AsString() : QString();
    if (guid.isEmpty())
        return false;
    const int lock = editNgVatInt(Header, u"blokada_przeliczenia_tab_vat"_s);
    IConnectSupport *work = ConnectSupport();
    const QString afterApply =
        u"CALL zelto_oppo_edit('edit.pozycje.after.apply', %1, '', %2, '') "_s.arg(ConnectionQuotedText(guid)).arg(lock);
    if (lock == 1) {
        // A typed table: the server leaves it, and so does the window.
        work->ExecSQLText(afterApply);
        return false;
    }
    // The tables made anew (also where a lost connection's new session has
    // none): the table is counted again below anyway.
    work->ExecSQLText(CreateSQL);
    work->ExecSQLText(u"INSERT INTO t_edit_ng_vat_ng (GUID, rodzaj, rodzaj2, Przeliczenie_B_N, paragon_printed) "
                      "VALUES (%1, %2, %3, %4, %5)"_s.arg(ConnectionQuotedText(guid))
                          .arg(editNgVatInt(Header, u"rodzaj"_s))
                          .arg(editNgVatInt(Header, u"rodzaj2"_s))
                          .arg(editNgVatInt(Header, u"Przeliczenie_B_N"_s))
                          .arg(editNgVatInt(Header, u"paragon_printed"_s)));
    if (Positions && Positions->Active() && !Positions->IsEmpty()) {
        // Read from a still cursor: the positions' controls and events stay
        // as they are.
        TControlsDisabled frozen(Positions);
        // The walk below moves the cursor, so the user's row is remembered and restored afterwards
        // if it still exists.
        const TBookmark here = Positions->GetBookmark();
        QStringList rows;
        // An INSERT without values is a syntax error, so an empty batch is skipped. That happens
        // at the final call when the row count is a multiple of HandBatch.
        const auto send = [&] {
            if (!rows.isEmpty())
                work->ExecSQLText(u"INSERT INTO t_edit_ng_vat_poz (idnvat, wartnet, wartbrt, koszt_nabycia) VALUES "_s +
                                  rows.join(u", "_s));
            rows.clear();
        };
        for (Positions->First(); !Positions->Eof(); Positions->Next()) {
            rows.append(u"(%1, %2, %3, %4)"_s.arg(editNgVatInt(Positions, u"idnvat"_s))
                            .arg(editNgVatNumber(editNgVatMoney(Positions, u"WartNet"_s)),
                                 editNgVatNumber(editNgVatMoney(Positions, u"WartBrt"_s)),
                                 editNgVatNumber(editNgVatMoney(Positions, u"koszt_nabycia"_s))));
            if (rows.size() >= HandBatch)
                send();
        }
        send();
        if (here.IsValid() && Positions->BookmarkValid(here))
            Positions->GotoBookmark(here);
    }
    // The procedure counts from the work tables, so it must follow the last batch.
    work->ExecSQLText(afterApply);
    reopen();
    return true;
}

TDataSet *TEditNgVat::Table() const { return m_table.get(); }

TEditNgVat::TSums TEditNgVat::Sums() const
{
    TSums s;
    if (!m_table || !m_table->Active())
        return s;
    // Adds in fixed-point Currency and converts to double once at the end, so 0.10 and 0.20 make
    // exactly 0.30 before the conversion.
    Currency n, v, b;
    TControlsDisabled frozen(m_table.get());
    for (m_table->First(); !m_table->Eof(); m_table->Next()) {
        n += editNgVatMoney(m_table.get(), u"netto"_s);
        v += editNgVatMoney(m_table.get(), u"vat"_s);
        b += editNgVatMoney(m_table.get(), u"brutto"_s);
    }
    // The cursor ends on the first row, not on the one it had before the call.
    m_table->First();
    s.Netto = n.ToDouble();
    s.Vat = v.ToDouble();
    s.Brutto = b.ToDouble();
    return s;
}

// Replaces the dataset. If the query gives none, Table() returns null and Sums() returns its
// initial values.
void TEditNgVat::reopen()
{
    m_table = ConnectSupport()->OpenQueryOwned(TableSQL);
    if (!m_table)
        return;
    m_table->SetIndexFieldNames(u"IdOrder"_s);
    for (const QString &name : {u"netto"_s, u"vat"_s, u"brutto"_s})
        if (auto *num = dynamic_cast<TNumericField *>(m_table->FindField(name)))
            num->SetDisplayFormat(u"###,###,##0.00"_s);
    m_table->First();
}
