/*
 * Holds a document's VAT amounts as one row per rate and moves them between three places: the
 * header's rate columns, the rows and a computed table. A count sums the positions into an
 * accumulator, completes the sums into the computed table, then compares that with the rows and
 * writes the differences to both rows and header. The datasets must be bound before a count, since
 * both the kind and the gross mode come from the bound header. Position sums are also kept between
 * counts, so a later count can copy them when they still match the dataset. The summary function
 * at the end reads the finished rows for printouts.
 */
#include "trade/documents/ShellVatTable.h"

#include "calc/FixedPointMoney.h"

#include "datasets/ControlsDisabled.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QScopedValueRollback>

using namespace Qt::StringLiterals;
using namespace Money;

const QString TShellVatTable::RecalcQuestion =
    u"Suma wartości wynikająca z pozycji dokumentu\rróżni się od wartości w tabelce VAT.\rCzy przeliczyć wartości "
    u"na podstawie pozycji? \r(Wartości w tabelce VAT ulegną zmianie)"_s;

namespace {
// A missing dataset or column reads as zero, so callers need not know which rate columns a header
// has.
Currency money(TDataSet *ds, const QString &name)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f ? f->AsCurrency() : Currency();
}

// One raw unit is 0,0001, so a gap of exactly 0,001 (raw 10) still counts as equal and 0,0011 does
// not. Both subtractions are tested because the sign of the gap is unknown.
bool differs(Currency a, Currency b) { return (a - b).Raw() > 10 || (b - a).Raw() > 10; }   // 0,001
}   // namespace

// Only the columns are defined here; the table stays closed until BuildRateRows creates it. The
// base shell gets a plain pointer while m_table keeps ownership.
TShellVatTable::TShellVatTable(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    m_table = std::make_unique<TClientDataSet>();
    auto &defs = m_table->FieldDefs();
    defs.Add(u"IdVat"_s, ftInteger);
    defs.Add(u"Name"_s, ftString, 20);
    defs.Add(u"Stawka"_s, ftCurrency);
    defs.Add(u"Netto"_s, ftCurrency);
    defs.Add(u"Vat"_s, ftCurrency);
    defs.Add(u"Brutto"_s, ftCurrency);
    defs.Add(u"IdVatOrder"_s, ftString, 20);
    SetDataSet(m_table.get());
}

// The members are destroyed before the base class, so the shell has to let go of the table while
// it still exists.
TShellVatTable::~TShellVatTable() { SetDataSet(nullptr); }

// Adds a zero row for one index of the rate table. The row stores the VAT id, not the index, so
// later loops map it back with VatBucketOfIdVat.
void TShellVatTable::appendRow(int bucket)
{
    const TVatRateEntry &e = VatRateAt(bucket);
    m_table->Append();
    m_table->FieldByName(u"IdVat"_s)->SetAsInteger(e.Id);
    m_table->FieldByName(u"Name"_s)->SetAsString(e.ShortName);
    m_table->FieldByName(u"Stawka"_s)->SetAsCurrency(e.Rate);
    for (const char *f : {"Netto", "Vat", "Brutto"})
        m_table->FieldByName(QString::fromLatin1(f))->SetAsCurrency(Currency());
    m_table->FieldByName(u"IdVatOrder"_s)->SetAsString(OrderKeyOf(e.Id, bucket));
    m_table->Post();
}

// The leading digit splits ordered rates from unordered ones. Bucket 3 with the order "5" gives
// "05|03", and without an order "103", which sorts after every key that starts with 0. The bucket
// at the end settles equal orders.
QString TShellVatTable::OrderKeyOf(int IdVat, int Bucket) const
{
    const QString order = RateOrder.value(IdVat).trimmed();
    const QString built = QStringLiteral("%1").arg(Bucket, 2, 10, QLatin1Char('0'));
    // The key fits the row's 20 characters; unordered rates come last.
    return order.isEmpty() ? u"1"_s + built : u"0"_s + order.left(15) + u"|"_s + built;
}

// Recreates the table, so all earlier rows and typed amounts are lost and every new row starts at
// zero; the caller fills them afterwards. Hidden rates are chosen from m_computed, which must
// therefore be up to date before the call.
void TShellVatTable::BuildRateRows()
{
    if (m_table->Active())
        m_table->Close();
    m_table->CreateDataSet();
    for (int i = 0; i < VatRateCount; ++i) {
        const TVatAmounts &c = m_computed[size_t(i)];
        const bool used = c.Netto.Raw() != 0 || c.Vat.Raw() != 0 || c.Brutto.Raw() != 0;
        if (VatRateAt(i).Visible || used)
            appendRow(i);
    }
    m_table->FieldByName(u"Netto"_s)->SetDisplayLabel(u"Netto"_s);
    m_table->FieldByName(u"Vat"_s)->SetDisplayLabel(u"+ VAT"_s);
    m_table->FieldByName(u"Brutto"_s)->SetDisplayLabel(u"= Brutto"_s);
    m_table->FieldByName(u"Name"_s)->SetDisplayLabel(u"Stawka ..."_s);
    for (const char *f : {"IdVat", "Name", "Stawka"})
        m_table->FieldByName(QString::fromLatin1(f))->SetReadOnly(true);
    m_table->FieldByName(u"IdVatOrder"_s)->SetVisible(false);
    m_table->SetIndexFieldNames(u"IdVatOrder"_s);
    m_table->First();
}

// Touches the rows only: the computed table and the header keep their amounts. The cursor ends
// past the last row.
void TShellVatTable::ClearValues()
{
    for (m_table->First(); !m_table->Eof(); m_table->Next()) {
        m_table->Edit();
        for (const char *f : {"Netto", "Vat", "Brutto"})
            m_table->FieldByName(QString::fromLatin1(f))->SetAsCurrency(Currency());
        m_table->Post();
    }
}

// Overwrites every row with the header's amounts. The gross is not read from its column but
// derived, so 100,00 net and 23,00 VAT give 123,00.
void TShellVatTable::fillRowsFromHeader(TDataSet *Header)
{
    for (m_table->First(); !m_table->Eof(); m_table->Next()) {
        const int bucket = VatBucketOfIdVat(m_table->FieldByName(u"IdVat"_s)->AsInteger());
        const Currency net = money(Header, VatNettoColumn(bucket));
        const QString vatColumn = VatVatColumn(bucket);
        // An empty column name means the rate has no VAT column, and its VAT is then zero.
        const Currency vat = vatColumn.isEmpty() ? Currency() : money(Header, vatColumn);
        m_table->Edit();
        m_table->FieldByName(u"Netto"_s)->SetAsCurrency(net);
        m_table->FieldByName(u"Vat"_s)->SetAsCurrency(vat);
        m_table->FieldByName(u"Brutto"_s)->SetAsCurrency(RoundTo2(Ratio(net) + Ratio(vat)));
        m_table->Post();
    }
}

// Drops the accumulated sums and makes the computed table a copy of the rows, so the two agree
// until the next count. An open table keeps its set of rows and only gets new amounts.
void TShellVatTable::LoadFromHeader(TDataSet *Header)
{
    ClearComputed();
    if (!m_table->Active())
        BuildRateRows();
    fillRowsFromHeader(Header);
    for (m_table->First(); !m_table->Eof(); m_table->Next()) {
        const int bucket = VatBucketOfIdVat(m_table->FieldByName(u"IdVat"_s)->AsInteger());
        m_computed[size_t(bucket)] = {m_table->FieldByName(u"Netto"_s)->AsCurrency(),
                                      m_table->FieldByName(u"Vat"_s)->AsCurrency(),
                                      m_table->FieldByName(u"Brutto"_s)->AsCurrency()};
    }
    m_table->First();
}

// Expects a header already in an edit state and leaves posting to the caller. Columns that the
// header lacks are skipped.
void TShellVatTable::writeRowToHeader(TDataSet *Header, int bucket, const TVatAmounts &a)
{
    if (TField *f = Header->FindField(VatNettoColumn(bucket)))
        f->SetAsCurrency(a.Netto);
    const QString vatColumn = VatVatColumn(bucket);
    if (TField *f = vatColumn.isEmpty() ? nullptr : Header->FindField(vatColumn))
        f->SetAsCurrency(a.Vat);
    if (TField *f = Header->FindField(VatBruttoColumn(bucket)))
        f->SetAsCurrency(a.Brutto);
}

// The sums come from the table's rows, not from m_computed, so the rows must hold their final
// amounts first.
void TShellVatTable::writeTotals(TDataSet *Header, bool withNetWal)
{
    if (TField *f = Header->FindField(u"netto"_s))
        f->SetAsCurrency(SNetto());
    if (TField *f = Header->FindField(u"vat"_s))
        f->SetAsCurrency(SVat());
    // The amount in bezodliczen belongs to no rate and raises the gross only: rows of 123,00 and a
    // bezodliczen of 10,00 store 133,00.
    if (TField *f = Header->FindField(u"brutto"_s))
        f->SetAsCurrency(SBrutto() + money(Header, u"bezodliczen"_s));
    if (withNetWal)
        if (TField *f = Header->FindField(u"nettoWal"_s))
            f->SetAsCurrency(m_acc.SummedNetWal());
}

// Depends on the table's cursor, as only the current row's rate columns are written. A header
// already being edited or inserted is not opened again, but it is posted here all the same.
void TShellVatTable::StoreToHeader(TDataSet *Header, bool TotalsOnly)
{
    if (m_busy || !Header || !Header->Active())
        return;
    // The old value returns on every way out of the method, an exception included.
    QScopedValueRollback busy(m_busy, true);
    if (Header->State() == dsBrowse)
        Header->Edit();
    // At Eof, as in an empty table, there is no current row to write, and only the totals follow.
    if (!TotalsOnly && !m_table->Eof()) {
        const int bucket = VatBucketOfIdVat(m_table->FieldByName(u"IdVat"_s)->AsInteger());
        writeRowToHeader(Header, bucket,
                         {m_table->FieldByName(u"Netto"_s)->AsCurrency(), m_table->FieldByName(u"Vat"_s)->AsCurrency(),
                          m_table->FieldByName(u"Brutto"_s)->AsCurrency()});
    }
    // This path starts from the rows and not from a count, so nettoWal keeps its value.
    writeTotals(Header, false);
    Header->Post();
}

namespace {
// Gives zero for a closed table. The scan moves the cursor, so the bookmark brings back the row
// the caller or the user was on.
Currency sumOf(TClientDataSet *t, const QString &field)
{
    Currency s;
    if (!t->Active())
        return s;
    const TBookmark here = t->GetBookmark();
    for (t->First(); !t->Eof(); t->Next())
        s = s + t->FieldByName(field)->AsCurrency();
    if (here.IsValid())
        t->GotoBookmark(here);
    return s;
}
}   // namespace

Currency TShellVatTable::SNetto() const { return sumOf(m_table.get(), u"Netto"_s); }
Currency TShellVatTable::SVat() const { return sumOf(m_table.get(), u"Vat"_s); }
Currency TShellVatTable::SBrutto() const { return sumOf(m_table.get(), u"Brutto"_s); }

// The kept position sums are left alone, which lets the next count start from them.
void TShellVatTable::ClearComputed()
{
    m_acc.Clear();
    m_computed = TVatTableValues{};
}

void TShellVatTable::BindDataSets(TDataSet *Header, TDataSet *Positions, TDataSet *Before, TDataSet *Corrected,
                                  TDataSet *Bylo)
{
    m_header = Header;
    // Sums kept for another dataset say nothing about the new one. Binding the same positions
    // again keeps them, and a header of another kind is caught later by comparing m_keptKind.
    if (Positions != m_positions)
        ForgetPositions();
    m_positions = Positions;
    m_before = Before;
    m_corrected = Corrected;
    m_bylo = Bylo;
}

bool TShellVatTable::grossDocument() const { return IsGrossDocument(m_header); }

// Gives -1 when there is no header or it has no such field.
int TShellVatTable::rodzaj() const
{
    TField *f = m_header ? m_header->FindField(u"rodzaj"_s) : nullptr;
    return f ? f->AsInteger() : -1;
}

// Reads the current record. With the suffix "_Bylo" the same columns give the values before a
// correction; koszt_nabycia is read without the suffix in both cases. The Has flags let the
// accumulator tell an absent column from a zero amount.
TVatPositionValues TShellVatTable::PositionValues(TDataSet *ds, const QString &Suffix)
{
    TVatPositionValues p;
    const auto field = [&](const QString &name) { return ds->FindField(name + Suffix); };
    if (TField *f = field(u"idnvat"_s))
        p.IdVat = f->AsInteger();
    TField *net = field(u"WartNet"_s), *vat = field(u"WartVat"_s), *brt = field(u"WartBrt"_s);
    p.HasNet = net;
    p.HasVat = vat;
    p.HasBrt = brt;
    p.WartNet = net ? net->AsCurrency() : Currency();
    p.WartVat = vat ? vat->AsCurrency() : Currency();
    p.WartBrt = brt ? brt->AsCurrency() : Currency();
    if (TField *f = ds->FindField(u"koszt_nabycia"_s))
        p.KosztNabycia = f->AsCurrency();
    if (TField *f = field(u"WartNetWal"_s))
        p.WartNetWal = f->AsCurrency();
    return p;
}

namespace {
// The correction row equals the row it corrects in every compared column.
bool unchangedCorrection(TDataSet *ds)
{
    for (const char *name : {"ilosc", "cenanet", "rabat", "idnvat", "kurs", "wartnetWal", "wartBrt", "cenabrt"}) {
        TField *now = ds->FindField(QString::fromLatin1(name));
        TField *was = ds->FindField(QString::fromLatin1(name) + u"_Bylo"_s);
        // A pair is compared only when both columns exist, so a column missing on either side
        // counts as unchanged.
        if (now && was && now->AsCurrency() != was->AsCurrency())
            return false;
    }
    return true;
}

// Calls the function once per record and then restores the cursor. The function reads the current
// record and must not move the dataset itself.
template <typename F>
void walk(TDataSet *ds, F &&each)
{
    TControlsDisabled frozen(ds);
    const TBookmark here = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
        each();
    if (here.IsValid())
        ds->GotoBookmark(here);
}
}   // namespace

// Picks one of three sources: the kept sums or the positions, the correction rows that carry both
// old and new values, or the corrected positions minus those before. Even a correction needs the
// positions bound and open.
void TShellVatTable::RecalcFromPositions(bool Apply, bool FromCorrection, bool Ask, bool Full)
{
    if (m_busy)
        return;
    // Cleared before the checks below, so a count that cannot run leaves zeros in the computed
    // table and the header untouched.
    ClearComputed();
    if (!m_positions || !m_positions->Active())
        return;
    if (!m_positions->FindField(FieldNet) || !m_positions->FindField(FieldVat) || !m_positions->FindField(FieldBrt))
        return;
    const int kind = rodzaj();
    if (!FromCorrection) {
        if (!Full && KeepsPositions() && m_keptKind == kind) {
            m_acc = m_kept;
        } else {
            // Every position read, and the sums kept from here on.
            m_kept.Clear();
            m_keptRows.clear();
            // Assumed true until a record disproves it. An empty or repeated GUID ends the
            // keeping, because such a record could not be found again when it changes; m_acc is
            // still complete, as each record is added before this test.
            m_keeping = true;
            m_keptKind = kind;
            TField *key = m_positions->FindField(u"GUID"_s);
            walk(m_positions, [&] {
                const TVatPositionValues v = PositionValues(m_positions);
                m_acc.Add(v, +1, kind);
                ++PositionsRead;
                const QString guid = key ? key->AsString() : QString();
                if (guid.isEmpty() || m_keptRows.contains(guid))
                    m_keeping = false;
                else
                    m_keptRows.insert(guid, v);
            });
            if (m_keeping)
                m_kept = m_acc;
            else
                ForgetPositions();
        }
    } else if (m_bylo && m_bylo->Active()) {
        walk(m_bylo, [&] {
            m_acc.AddCorrection(PositionValues(m_bylo), PositionValues(m_bylo, u"_Bylo"_s), unchangedCorrection(m_bylo),
                                kind);
        });
    } else {
        // The result is the change alone: 80,00 net after the correction and 100,00 before it
        // leave -20,00.
        if (m_corrected && m_corrected->Active())
            walk(m_corrected, [&] { m_acc.Add(PositionValues(m_corrected), +1, kind); });
        if (m_before && m_before->Active())
            walk(m_before, [&] { m_acc.Add(PositionValues(m_before), -1, kind); });
    }
    CompleteComputed();
    // A "No" to the question is not reported further; the computed table then holds the new count
    // while the rows keep the typed amounts.
    if (Apply && m_header)
        ApplyToHeader(m_header, Ask);
}

// Comparing the record count catches positions that came or went without a call to PositionPosted
// or PositionDeleting.
bool TShellVatTable::KeepsPositions() const
{
    // A record being edited is not posted yet: its values are not kept.
    return m_keeping && m_positions && m_positions->Active() && m_positions->State() == dsBrowse &&
        m_keptRows.size() == m_positions->RecordCount();
}

// Expects the posted record to be current. Only the kept sums change; m_acc and the computed table
// follow at the next count.
void TShellVatTable::PositionPosted(TDataSet *Positions)
{
    if (!m_keeping || Positions != m_positions)
        return;
    TField *key = Positions->FindField(u"GUID"_s);
    const QString guid = key ? key->AsString() : QString();
    if (guid.isEmpty() || rodzaj() != m_keptKind) {
        ForgetPositions();
        return;
    }
    const TVatPositionValues now = PositionValues(Positions);
    // A changed position first takes back its stored values: from 100,00 to 120,00 net, the sum
    // loses 100,00 and gains 120,00. A new GUID has nothing to take back.
    if (const auto was = m_keptRows.constFind(guid); was != m_keptRows.constEnd())
        m_kept.Add(*was, -1, m_keptKind);
    m_kept.Add(now, +1, m_keptKind);
    m_keptRows.insert(guid, now);
}

// Has to run before the record is gone, since the GUID is read from it. The stored values are
// subtracted, not the fields, which may hold unposted edits.
void TShellVatTable::PositionDeleting(TDataSet *Positions)
{
    if (!m_keeping || Positions != m_positions)
        return;
    TField *key = Positions->FindField(u"GUID"_s);
    const auto was = key ? m_keptRows.constFind(key->AsString()) : m_keptRows.constEnd();
    if (was == m_keptRows.constEnd()) {
        ForgetPositions();
        return;
    }
    // The subtraction comes before the erase because the iterator points at the stored values.
    m_kept.Add(*was, -1, m_keptKind);
    m_keptRows.erase(was);
}

void TShellVatTable::ForgetPositions()
{
    m_keeping = false;
    m_kept.Clear();
    m_keptRows.clear();
}

void TShellVatTable::CompleteComputed() { m_computed = m_acc.Completed(grossDocument()); }

// Also returns true when it does nothing, being busy or without a header, so only false carries
// the user's refusal.
bool TShellVatTable::ApplyToHeader(TDataSet *Header, bool Ask)
{
    if (m_busy || !Header)
        return true;
    QScopedValueRollback busy(m_busy, true);
    TControlsDisabled frozen(m_table.get());
    // A hidden rate that the positions use gets its row.
    for (int i = 0; i < VatRateCount; ++i) {
        const TVatAmounts &c = m_computed[size_t(i)];
        if (!VatRateAt(i).Visible && (c.Netto.Raw() || c.Vat.Raw() || c.Brutto.Raw())) {
            bool present = false;
            for (m_table->First(); !m_table->Eof() && !present; m_table->Next())
                present = VatBucketOfIdVat(m_table->FieldByName(u"IdVat"_s)->AsInteger()) == i;
            if (!present) {
                // Rebuilding zeroes the rows, so they are filled from the header again to give the
                // comparison below the amounts the document had. One rebuild adds a row for every
                // hidden rate in use, hence the break.
                BuildRateRows();
                fillRowsFromHeader(Header);
                break;
            }
        }
    }
    bool replacing = false;
    for (m_table->First(); !m_table->Eof(); m_table->Next()) {
        const int bucket = VatBucketOfIdVat(m_table->FieldByName(u"IdVat"_s)->AsInteger());
        const TVatAmounts &c = m_computed[size_t(bucket)];
        const TVatAmounts row{m_table->FieldByName(u"Netto"_s)->AsCurrency(),
                              m_table->FieldByName(u"Vat"_s)->AsCurrency(),
                              m_table->FieldByName(u"Brutto"_s)->AsCurrency()};
        if (!replacing) {
            const std::pair<Currency, Currency> amounts[] = {{row.Netto, c.Netto}, {row.Vat, c.Vat}, {row.Brutto, c.Brutto}};
            for (const auto &[typed, computed] : amounts) {
                if (!differs(typed, computed))
                    continue;
                // Asked at most once, as the first accepted difference ends the comparing. A typed
                // 23,00 against a computed 23,01 asks; a typed 0 is replaced without asking, and
                // so are the rows after it. "No" returns before any computed amount is written.
                if (Ask && typed.Raw() != 0 && !ScreenQuestion(RecalcQuestion, true))
                    return false;
                replacing = true;
                break;
            }
        }
        if (!replacing)
            continue;
        m_table->Edit();
        m_table->FieldByName(u"Netto"_s)->SetAsCurrency(c.Netto);
        m_table->FieldByName(u"Vat"_s)->SetAsCurrency(c.Vat);
        m_table->FieldByName(u"Brutto"_s)->SetAsCurrency(c.Brutto);
        m_table->Post();
        // The header is opened for editing only once there is something to write, so equal amounts
        // leave it unmodified and unposted.
        if (Header->State() == dsBrowse)
            Header->Edit();
        writeRowToHeader(Header, bucket, c);
    }
    if (replacing) {
        if (Header->State() == dsBrowse)
            Header->Edit();
        // Runs after the loop because it sums the rows just replaced. The accumulator holds this
        // count's sums, so nettoWal is written too.
        writeTotals(Header, true);
        Header->Post();
    }
    m_table->First();
    return true;
}

// Scans the shell's own table and leaves its cursor at the end. When that table is closed, the
// result is an open dataset with no rows.
std::unique_ptr<TClientDataSet> VatSummaryDataSet(TShellVatTable *Shell)
{
    auto ds = std::make_unique<TClientDataSet>();
    auto &defs = ds->FieldDefs();
    defs.Add(u"StawkaSlownie"_s, ftString, 25);
    defs.Add(u"WartNetto"_s, ftCurrency);
    defs.Add(u"WartVAT"_s, ftCurrency);
    defs.Add(u"WartBrutto"_s, ftCurrency);
    ds->CreateDataSet();
    ds->FieldByName(u"StawkaSlownie"_s)->SetDisplayLabel(u"Stawka Słownie"_s);
    ds->FieldByName(u"WartNetto"_s)->SetDisplayLabel(u"Wartość netto"_s);
    ds->FieldByName(u"WartVAT"_s)->SetDisplayLabel(u"Wartość VAT"_s);
    ds->FieldByName(u"WartBrutto"_s)->SetDisplayLabel(u"Wartość Brutto"_s);
    TClientDataSet *t = Shell->Table();
    if (!t->Active())
        return ds;
    for (t->First(); !t->Eof(); t->Next()) {
        const int bucket = VatBucketOfIdVat(t->FieldByName(u"IdVat"_s)->AsInteger());
        // Hidden rates are left out even when they hold amounts, and so are rows with a zero
        // gross.
        if (!VatRateAt(bucket).Visible || t->FieldByName(u"Brutto"_s)->AsCurrency().Raw() == 0)
            continue;
        ds->Append();
        ds->FieldByName(u"StawkaSlownie"_s)->SetAsString(VatRateAt(bucket).Name);
        ds->FieldByName(u"WartNetto"_s)->SetAsCurrency(t->FieldByName(u"Netto"_s)->AsCurrency());
        ds->FieldByName(u"WartBrutto"_s)->SetAsCurrency(t->FieldByName(u"Brutto"_s)->AsCurrency());
        ds->Post();
    }
    ds->First();
    return ds;
}
