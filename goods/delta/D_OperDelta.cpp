/*
 * Works out what saving a document or an order would do to stock, ordered and reserved quantities
 * before the database is updated. PrepareOperDelta hands the datasets to one shared checker;
 * CheckDocument or CheckOrder then reads each position in its old and new version, loads the stock
 * rows concerned and replays the moves on these copies. Rows keep the loaded values beside the
 * running ones, and the difference is the change to store. A check gives 0 to go on, -1 for a
 * failure and -12 for a shortage, and WriteBack is reached only with 0 and saving asked for.
 */
#include "goods/delta/D_OperDelta.h"
#include "goods/delta/StockDeltaWindows.h"

#include "goods/delta/OperDelta_p.h"
#include "goods/towary/GoodsSettings.h"
#include "goods/towary/ShellTowary.h"
#include "goods/towary/StockMovement.h"

#include "calc/Rounding.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "shells/ActivityLog.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {

// The one checker of the program. PrepareOperDelta makes it on first use and reuses it for later
// documents, so state of the previous check stays in it until the next check clears it.
std::unique_ptr<TDOperDelta> &operDeltaInstance()
{
    static std::unique_ptr<TDOperDelta> delta;
    return delta;
}

// Order kinds whose positions move ordered and reserved quantities.
bool isOrderPositionKindOfDelta(int kind)
{
    // For these kinds readPosition compares the reservation and IdnMagazyn to see whether a
    // position matters; for the others it compares the source and target warehouses and the
    // delivery.
    return kind == 27 || kind == 28 || kind == 52 || kind == 73 || kind == 74 || kind == 91;
}

// The non-empty keys the positions' current and previous versions name,
// each once, in the order met.
template <class Positions, class Key> QStringList distinctKeys(const Positions &positions, Key key)
{
    // The list keeps the order and the set answers the lookups. Positions with Cur A and Prev B,
    // then Cur A and Prev C, give A, B, C.
    QStringList keys;
    QSet<QString> seen;
    for (const auto &p : positions)
        for (const QString &k : {key(p.Cur), key(p.Prev)})
            if (!k.isEmpty() && !seen.contains(k)) {
                seen.insert(k);
                keys.append(k);
            }
    return keys;
}

// The separator keeps the pairs apart: goods "T1" in warehouse 13 and goods "T11" in warehouse 3
// would both read "T113" without it, but give "T1|13" and "T11|3".
QString deltaStockKey(const QString &towr, int magazyn)
{
    return towr + u'|' + QString::number(magazyn);
}

QString deltaQuantityText(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

// ---------------------------------------------------------------- quantities

double TStockQuantityMode::Norm(double value) const
{
    // Running sums are rounded after each step, so that the binary residue of sums such as 0.1 +
    // 0.2 - 0.3 is not taken for a change or a shortage.
    return RoundToDecimals(Decimals(), value);
}

// A row that was not read from the database counts as changed whatever its quantities. For a
// loaded one, any of the four quantities differing from its loaded value is enough.
bool TDOperDelta::TStockRow::Changed(const TStockQuantityMode &m) const
{
    return !Loaded || !m.IsZero(Ilosc - LoadedIlosc) || !m.IsZero(Zamowiono - LoadedZamowiono) ||
           !m.IsZero(ZamowionoOO - LoadedZamowionoOO) || !m.IsZero(Zarezerwowano - LoadedZarezerwowano);
}

// ---------------------------------------------------------------- life

TDOperDelta::TDOperDelta(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DOperDelta"));
    m_reservation = ReadGoodsSettingBool(QStringLiteral("Rezerwacja aktywna"), false, TowarySettingsPath);
    // The stock delta's windows by default (StockDeltaWindows()).
    ShowReportDialog = [](TDOperDelta &delta) {
        // With no windows registered the answer is false, which CheckDocument takes as a refusal:
        // the shortage stands and the result stays -12.
        IStockDeltaWindows *windows = StockDeltaWindows();
        return windows && windows->ShortageReport(delta);
    };
    ShowNotebookDialog = [](TDOperDelta &delta) {
        IStockDeltaWindows *windows = StockDeltaWindows();
        return windows && windows->Notebook(delta);
    };
}

TDOperDelta::~TDOperDelta()
{
    // The module's own scratch table, if a session ever made one.
    try {
        // An exception leaving a destructor would end the program, so a failed clean-up is
        // swallowed. The table is dropped only over a connection that is still open.
        if (TSQLConnection *c = connection(); c && c->Connected())
            c->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_delta"));
    } catch (const std::exception &) {
    }
}

// Must run before CheckDocument or CheckOrder. The datasets are kept as plain pointers and are not
// owned, so they have to stay alive as long as the checker uses them. Returns true for the kinds
// SetHeader marks as offers; a header that is null or lacks "rodzaj" counts as kind 0 and gives
// false.
bool PrepareOperDelta(TDataSet *header, TClientDataSet *positions, bool isCorrection, TDataSet *linked)
{
    auto &delta = operDeltaInstance();
    if (!delta)
        delta = std::make_unique<TDOperDelta>();
    delta->SetHeader(header);
    delta->SetPositions(positions);
    delta->SetLinkedPositions(linked);
    delta->SetCorrection(isCorrection);
    const int kind = header && header->FindField(QStringLiteral("rodzaj"))
                         ? header->FieldByName(QStringLiteral("rodzaj"))->AsInteger()
                         : 0;
    return kind == 87 || kind == 108;
}

void FreeOperDelta()
{
    // Runs the checker's destructor, so a pointer got earlier from OperDelta() must not be used
    // after this.
    operDeltaInstance().reset();
}

TDOperDelta *OperDelta()
{
    // Null before the first PrepareOperDelta and after FreeOperDelta; callers test it.
    return operDeltaInstance().get();
}

// Everything that follows from the document's kind is settled here once. If the kind changes in
// the dataset later, SetHeader must be called again, or the checks go on with the old direction
// and reservation mode.
void TDOperDelta::SetHeader(TDataSet *header)
{
    m_header = header;
    m_headerKind = header ? OperDeltaInt(header, "rodzaj", false) : 0;
    m_headerDirection = DocumentKinds()->StockDirection(m_headerKind);
    m_stockTaking = m_headerKind == 39;
    m_offer = m_headerKind == 87 || m_headerKind == 108;
    m_reservation = ReadGoodsSettingBool(QStringLiteral("Rezerwacja aktywna"), false, TowarySettingsPath);
    // Reservations count only for sales and the warehouse issues and transfers.
    if (DocumentKinds()->Group(m_headerKind) != 0 && m_headerKind != 9 && m_headerKind != 10 && m_headerKind != 11 &&
        m_headerKind != 70)
        m_reservation = false;
}

void TDOperDelta::SetPositions(TClientDataSet *positions)
{
    m_positions = positions;
    // The clone is a cursor over the previous positions dataset, so it goes with it; the next
    // refreshClone makes a new one.
    m_clone.reset();
}

// The positions as they are now, deleted ones too, in a cursor of the
// checker's own (a copy: changes go to the positions dataset itself).
void TDOperDelta::refreshClone()
{
    m_clone = std::make_unique<TClientDataSet>();
    m_clone->CloneCursor(m_positions, true);
    // Deleted rows show up only because usDeleted is named here. Without it the quantity of a
    // removed position would not be given back to, or taken from, the stock.
    m_clone->SetStatusFilter(UpdateStatusBit(usUnmodified) | UpdateStatusBit(usModified) |
                             UpdateStatusBit(usInserted) | UpdateStatusBit(usDeleted));
}

TSQLConnection *TDOperDelta::connection() const
{
    // A connection set on the checker goes before the application's. The result can be null, which
    // CheckDocument and CheckOrder test before they start.
    if (m_connection)
        return m_connection;
    IConnectSupport *cs = ConnectSupport();
    return cs ? cs->GetConnection() : nullptr;
}

int TDOperDelta::exec(const QString &sql)
{
    ++m_statements;
    // Needs a connection that is not null; the tests at the start of the checks provide for that.
    return int(connection()->ExecuteDirect(sql));
}

void TDOperDelta::step(const QString &text) const
{
    if (IProgressWizard *p = ProgressWizard(); p && p->GetVisible())
        p->AddStep(text);
}

bool TDOperDelta::AcceptShortageSetting()
{
    return ReadGoodsSettingBool(QStringLiteral("Akceptuj niedobor"), false, TowarySettingsPath);
}

// ---------------------------------------------------------------- positions

std::vector<TDOperDelta::TPosition> TDOperDelta::readPositions(bool orderMode)
{
    std::vector<TPosition> list;
    // Cloned afresh on each reading, so edits made since the last check are seen.
    refreshClone();
    // A position added and deleted again before the save is shown deleted
    // but was never stored: it is not among the changes to apply and moves
    // nothing. The stored positions deleted are the changes' deleted rows
    // (read once, at the first deleted position).
    std::optional<QSet<QString>> storedDeleted;
    const auto stored = [&](const QString &guid) {
        // Once filled, even with no keys, the set counts as read, so the changes are not collected
        // again for each deleted row.
        if (!storedDeleted) {
            storedDeleted.emplace();
            const TClientDataContent changes = m_positions->Delta();
            for (size_t c = 0; c < changes.Columns.size(); ++c)
                if (changes.Columns[c].Name.compare(QStringLiteral("GUID"), Qt::CaseInsensitive) == 0)
                    for (const auto &row : changes.Rows)
                        if (row.Status == usDeleted)
                            storedDeleted->insert(VarToStr(row.Values[c]));
        }
        return storedDeleted->contains(guid);
    };
    list.reserve(size_t(m_clone->RecordCount()));
    for (m_clone->First(); !m_clone->Eof(); m_clone->Next()) {
        // Without a GUID column there is nothing to compare, and a deleted row is then kept as a
        // stored one.
        if (m_clone->UpdateStatus() == usDeleted && m_clone->FindField(QStringLiteral("GUID")) &&
            !stored(OperDeltaText(m_clone.get(), "GUID", false)))
            continue;
        list.push_back(readPosition(orderMode));
        // The old version goes in first and the current one after it, so when both name the same
        // goods the current symbol and name win.
        for (const TVersion *v : {&list.back().Prev, &list.back().Cur})
            if (!v->Towr.isEmpty())
                m_goodsNames.insert(v->Towr, {v->Symb, v->Nazwa});
    }
    return list;
}

// Reads the clone's current row into a position with two versions. The steps build on each other:
// the versions are filled first, then the status may turn from modified to deleted, and
// AffectsStock is judged last from that final status.
TDOperDelta::TPosition TDOperDelta::readPosition(bool orderMode) const
{
    TDataSet *ds = m_clone.get();
    TPosition p;
    p.Status = ds->UpdateStatus();
    p.Bookmark = ds->GetBookmark();
    p.GUID = OperDeltaText(ds, "GUID", false);
    p.LP = OperDeltaInt(ds, "LP", false);
    p.IdnOper = OperDeltaText(ds, "idnoper", false);
    auto read = [&](TVersion &v, bool old) {
        v.Kind = OperDeltaInt(ds, "rodzaj", old);
        // The save gives a correction's positions the correction's kind
        // (a new one still carries its corrected position's), so they move
        // as the server's movement rows count them; a delivery difference
        // (65-68) keeps its own.
        if (IsStockCorrectionKind(m_headerKind) && !(v.Kind >= 65 && v.Kind <= 68))
            v.Kind = m_headerKind;
        v.Direction = DocumentKinds()->StockDirection(v.Kind);
        v.Towr = OperDeltaText(ds, "IdnTowr", old);
        v.Nazwa = OperDeltaText(ds, "towrnazwa", old);
        v.Symb = OperDeltaText(ds, "towrsymb", old);
        // Rounded on reading, which is what lets the versions be compared further down with a
        // plain != on doubles.
        v.Ilosc = m_mode.Norm(OperDeltaNumber(ds, "Ilosc", old));
        v.Usluga = OperDeltaInt(ds, "Usluga", old) != 0;
        v.Draft = OperDeltaInt(ds, "Tymczasowa", old) != 0;
        v.ZMag = OperDeltaInt(ds, "ZMagazynu", old);
        v.DoMag = OperDeltaInt(ds, "DoMagazynu", old);
        v.GuidZm = OperDeltaText(ds, "GUIDzm", old);
        v.GuidDostawy = OperDeltaText(ds, "GUID_dostawy", old);
        v.Reserve = OperDeltaInt(ds, "reserve", old);
        v.IdnMagazyn = OperDeltaInt(ds, orderMode ? "IdnMagazyn" : "idnmagazyn", old);
        v.MagTyp = OperDeltaInt(ds, "MagTyp", old);
    };
    read(p.Cur, false);
    if (p.Status == usInserted) {
        // A new row has no old values. Copying the current ones makes every comparison of the two
        // versions come out equal.
        p.Prev = p.Cur;
    } else {
        read(p.Prev, true);
        // A warehouse the old row did not name is the current one.
        if (p.Prev.ZMag == 0)
            p.Prev.ZMag = p.Cur.ZMag;
        if (p.Prev.DoMag == 0)
            p.Prev.DoMag = p.Cur.DoMag;
        if (p.Prev.IdnMagazyn == 0)
            p.Prev.IdnMagazyn = p.Cur.IdnMagazyn;
    }
    // A position set to zero is the editors' way of removing it.
    if (p.Status == usModified && m_mode.IsZero(p.Cur.Ilosc) && p.Cur.Kind == p.Prev.Kind)
        p.Status = usDeleted;
    // Decides whether the walk has to look at the position. New and deleted rows always count; a
    // modified one counts when its quantity, goods, draft mark or the fields of its kind changed.
    // A row where just the price was edited from 10 to 12 moves nothing and is left out.
    if (p.Status != usUnmodified && !p.Cur.Towr.isEmpty()) {
        const bool basic = p.Status != usModified || p.Cur.Ilosc != p.Prev.Ilosc || p.Cur.Towr != p.Prev.Towr ||
                           p.Cur.Draft != p.Prev.Draft;
        const bool kindFields = isOrderPositionKindOfDelta(p.Cur.Kind)
                                    ? (p.Cur.Reserve != p.Prev.Reserve || p.Cur.IdnMagazyn != p.Prev.IdnMagazyn)
                                    : (p.Cur.ZMag != p.Prev.ZMag || p.Cur.DoMag != p.Prev.DoMag ||
                                       p.Cur.GuidDostawy != p.Prev.GuidDostawy);
        p.AffectsStock = basic || kindFields;
    }
    return p;
}

// ---------------------------------------------------------------- loading

void TDOperDelta::loadOrderLines(const std::vector<TPosition> &positions)
{
    m_lines.clear();
    m_lineIndex.clear();
    // Both versions' links are collected, so a position moved from one order line to another finds
    // the old line to release as well as the new one to fill.
    const QStringList keys = distinctKeys(positions, [](const auto &v) { return v.GuidZm; });
    TSQLConnection *c = connection();
    // A few statements of many keys each, not one per line.
    for (qsizetype from = 0; from < keys.size(); from += OperDeltaKeysPerStatement) {
        QStringList literals;
        for (qsizetype i = from; i < std::min(keys.size(), from + OperDeltaKeysPerStatement); ++i)
            literals.append(c->QuotedString(keys[i]));
        ++m_statements;
        auto r = c->ExecuteQuery(QStringLiteral("SELECT idn, GUID, rodzaj, idnNG, ilosc, idntowr, towrnazwa, reserve, "
                                                "permanentne, zrealizowano, usluga, MagTyp, idnmagazyn FROM zmpo "
                                                "WHERE GUID IN (%1) ORDER BY idn")
                                     .arg(literals.join(u',')));
        for (int row = 0; r && row < r->RowCount(); ++row) {
            // Values are taken by column number, so the reads below must follow the order of the
            // SELECT list.
            TOrderLine l;
            l.Idn = r->Value(row, 0).ToInt();
            l.GUID = VarToStr(r->Value(row, 1));
            l.Rodzaj = r->Value(row, 2).ToInt();
            l.IdnNG = VarToStr(r->Value(row, 3));
            l.Ilosc = m_mode.Norm(r->Value(row, 4).ToDouble());
            l.IdnTowr = VarToStr(r->Value(row, 5));
            l.TowrNazwa = VarToStr(r->Value(row, 6));
            l.Reserve = r->Value(row, 7).ToInt() != 0;
            l.Permanentne = r->Value(row, 8).ToInt() == 1;
            // The loaded value is kept apart from the running one, which updateOrderLine changes.
            l.LoadedZrealizowano = l.Zrealizowano = m_mode.Norm(r->Value(row, 9).ToDouble());
            l.Usluga = r->Value(row, 10).ToInt();
            l.MagTyp = r->Value(row, 11).ToInt();
            l.Magazyn = r->Value(row, 12).ToInt();
            // Rows come ordered by idn, so if a GUID is repeated the line with the lowest idn is
            // the one kept.
            if (m_lineIndex.contains(l.GUID))
                continue;
            // The index holds places in the vector and not pointers, since the vector may move its
            // elements as it grows.
            m_lineIndex.insert(l.GUID, int(m_lines.size()));
            m_lines.push_back(l);
        }
    }
    m_firstLineWarehouse = m_lines.empty() ? -1 : m_lines.front().Magazyn;
}

// Adds to the stock rows already held and skips pairs that are indexed, so loadStockRows can call
// it a second time for rows it has just inserted. Clearing is the caller's task.
void TDOperDelta::fetchStockRows(const QStringList &goods, const QList<int> &warehouses, bool everyWarehouse)
{
    TSQLConnection *c = connection();
    QStringList whs;
    for (int w : warehouses)
        whs.append(QString::number(w));
    // An empty IN () is not valid SQL; -1 fills the list.
    if (whs.isEmpty())
        whs.append(QStringLiteral("-1"));
    for (qsizetype from = 0; from < goods.size(); from += OperDeltaKeysPerStatement) {
        QStringList literals;
        for (qsizetype i = from; i < std::min(goods.size(), from + OperDeltaKeysPerStatement); ++i)
            literals.append(c->QuotedString(goods[i]));
        ++m_statements;
        // With everyWarehouse the condition reads "OR 1" and the warehouse list no longer limits
        // anything. The goods keys are put in by the last arg(), so a percent sign inside a key is
        // not taken for a marker.
        auto r = c->ExecuteQuery(QStringLiteral("SELECT idn, idntowr, magazyn, bo, ilosc, zamowiono, zamowiono_OO, "
                                                "zarezerwowano, niedobor FROM TowrPo p WHERE (p.magazyn IN (%1) OR %2) "
                                                "AND p.idntowr IN (%3)")
                                     .arg(whs.join(u','))
                                     .arg(everyWarehouse ? 1 : 0)
                                     .arg(literals.join(u',')));
        for (int row = 0; r && row < r->RowCount(); ++row) {
            TStockRow s;
            s.Idn = r->Value(row, 0).ToInt();
            s.IdnTowr = VarToStr(r->Value(row, 1));
            s.Magazyn = r->Value(row, 2).ToInt();
            s.Bo = r->Value(row, 3).ToDouble();
            s.LoadedIlosc = s.Ilosc = m_mode.Norm(r->Value(row, 4).ToDouble());
            s.LoadedZamowiono = s.Zamowiono = m_mode.Norm(r->Value(row, 5).ToDouble());
            s.LoadedZamowionoOO = s.ZamowionoOO = m_mode.Norm(r->Value(row, 6).ToDouble());
            s.LoadedZarezerwowano = s.Zarezerwowano = m_mode.Norm(r->Value(row, 7).ToDouble());
            s.Niedobor = r->Value(row, 8).ToDouble();
            // Tells rows read from the database from those the walk adds for pairs that had none;
            // Changed relies on it.
            s.Loaded = true;
            const QString key = deltaStockKey(s.IdnTowr, s.Magazyn);
            if (m_stockIndex.contains(key))
                continue;
            m_stockIndex.insert(key, int(m_stock.size()));
            m_stock.push_back(s);
        }
    }
}

// Fills the working copy of the stock for one check. It reads the rows, with insertMissing adds
// and reads the absent ones, then sorts, and only after that builds the index and the notebook,
// since both depend on the final order.
void TDOperDelta::loadStockRows(const std::vector<TPosition> &positions, const QList<int> &warehouses,
                                bool everyWarehouse, bool insertMissing)
{
    m_stock.clear();
    m_stockIndex.clear();
    const QStringList goods = distinctKeys(positions, [](const auto &v) { return v.Towr; });
    if (goods.isEmpty()) {
        rebuildNotebook();
        return;
    }
    fetchStockRows(goods, warehouses, everyWarehouse);
    if (insertMissing) {
        // The rows the positions will move must exist before the save
        // updates them. Only the missing ones are inserted: INSERT IGNORE on
        // an existing row would take a shared lock that two saves of the
        // same goods then both try to raise (a deadlock).
        TSQLConnection *c = connection();
        QStringList values;
        QSet<QString> wanted;
        QStringList missingGoods;
        QList<int> missingWarehouses;
        for (const TPosition &p : positions)
            for (const TVersion *v : {&p.Cur, &p.Prev}) {
                // Services keep no stock, so no row is made for them.
                if (v->Towr.isEmpty() || v->Usluga)
                    continue;
                // Both sides are looked at, which covers transfers: goods T1 moved from warehouse
                // 2 to 5 with neither row present give two inserts, (T1, 2) and (T1, 5). A
                // warehouse of 0 means the side is not used.
                for (int w : {v->ZMag, v->DoMag}) {
                    const QString key = deltaStockKey(v->Towr, w);
                    if (w <= 0 || m_stockIndex.contains(key) || wanted.contains(key))
                        continue;
                    wanted.insert(key);
                    values.append(QStringLiteral("(%1, %2)").arg(c->QuotedString(v->Towr)).arg(w));
                    if (!missingGoods.contains(v->Towr))
                        missingGoods.append(v->Towr);
                    if (!missingWarehouses.contains(w))
                        missingWarehouses.append(w);
                }
            }
        // IGNORE is still needed: another save may have inserted the same pair after it was found
        // missing here, and that must not fail this one.
        for (qsizetype from = 0; from < values.size(); from += OperDeltaKeysPerStatement)
            exec(QStringLiteral("INSERT IGNORE INTO TowrPo (IdnTowr, Magazyn) VALUES %1")
                     .arg(values.mid(from, OperDeltaKeysPerStatement).join(u',')));
        // Read back to get the idn the server gave, which the sorting below uses. Goods and
        // warehouses are matched crosswise, so T1 missing in 2 and T2 missing in 5 also bring T1
        // in 5 if that row exists.
        if (!values.isEmpty())
            fetchStockRows(missingGoods, missingWarehouses, false);
    }
    // The stock rows in the order of their keys: the order every save
    // writes them in, so that two saves never wait for each other crosswise.
    std::sort(m_stock.begin(), m_stock.end(),
              [](const TStockRow &a, const TStockRow &b) { return a.Idn < b.Idn; });
    // Sorting has moved the rows, so the places noted while fetching no longer hold.
    m_stockIndex.clear();
    for (size_t i = 0; i < m_stock.size(); ++i)
        m_stockIndex.insert(deltaStockKey(m_stock[i].IdnTowr, m_stock[i].Magazyn), int(i));
    rebuildNotebook();
}

// Copies the stock as it stands before the walk. What the positions give back and take is then
// gathered separately by updateStockRow, so this must run before the deltas are computed; running
// it later would drop those sums.
void TDOperDelta::rebuildNotebook()
{
    m_notebook.clear();
    m_notebookIndex.clear();
    int lp = 0;
    for (const TStockRow &s : m_stock) {
        TNotebookRow n;
        n.LP = ++lp;
        n.IdnTowr = s.IdnTowr;
        n.Magazyn = s.Magazyn;
        n.Ilosc = s.Ilosc;
        n.Zamowiono = s.Zamowiono;
        n.Zarezerwowano = s.Zarezerwowano;
        n.Niedobor = s.Niedobor;
        n.MyReserve = s.MyReserve;
        m_notebookIndex.insert(deltaStockKey(n.IdnTowr, n.Magazyn), int(m_notebook.size()));
        m_notebook.push_back(n);
    }
}

TDOperDelta::TStockRow *TDOperDelta::stockRow(const QString &towr, int magazyn)
{
    // The pointer holds only until a row is added to m_stock, which updateStockRow and
    // applyOrderSide may do. Look the row up again after calling them.
    const auto it = m_stockIndex.constFind(deltaStockKey(towr, magazyn));
    return it == m_stockIndex.constEnd() ? nullptr : &m_stock[size_t(*it)];
}

TDOperDelta::TNotebookRow *TDOperDelta::notebookRow(const QString &towr, int magazyn)
{
    const auto it = m_notebookIndex.constFind(deltaStockKey(towr, magazyn));
    return it == m_notebookIndex.constEnd() ? nullptr : &m_notebook[size_t(*it)];
}

TDOperDelta::TOrderLine *TDOperDelta::orderLine(const QString &guid)
{
    // A position not bound to an order has an empty key and so no line.
    if (guid.isEmpty())
        return nullptr;
    const auto it = m_lineIndex.constFind(guid);
    return it == m_lineIndex.constEnd() ? nullptr : &m_lines[size_t(*it)];
}

// ---------------------------------------------------------------- the walk

void TDOperDelta::computeDocumentDeltas(std::vector<TPosition> &positions)
{
    for (TPosition &p : positions) {
        // CorrectPositions acts on this value when the position ends up in the report: 1 reverts
        // the record, 2 lowers the quantity to what the stock allows, 0 leaves the position alone.
        p.Reaction = 0;
        p.Description.clear();
        if (!p.AffectsStock)
            continue;
        const TStockDirection cur = p.Cur.Direction;
        const bool sameDirection = p.Prev.Direction == cur;
        // The first flag picks the current or the old version, the second the target or the source
        // warehouse. Giving adds the quantity the version moves, taking subtracts it.
        auto give = [&](bool current, bool destination) { applySide(p, current, destination, true); };
        auto take = [&](bool current, bool destination) { applySide(p, current, destination, false); };
        const bool isNew = p.Status == usInserted, isDeleted = p.Status == usDeleted;
        // An old receipt of 5 into warehouse 2 changed to an issue of 3 from warehouse 1 takes 5
        // from warehouse 2 and then 3 from warehouse 1. Undoing the old version by the new
        // direction would move the wrong warehouse.
        if (p.Status == usModified && !sameDirection && (cur == sdIssue || cur == sdReceipt)) {
            // The old values go back by the old direction, the new ones come by the new.
            if (cur == sdIssue) {
                p.Reaction = 1;
                p.Description = QStringLiteral("Modyfikacja pozycji (za duży rozchód z magazynu)");
            } else {
                p.Reaction = 1;
                p.Description = m_mode.IsZero(p.Cur.Ilosc)
                                    ? QStringLiteral("Usuwana pozycja spowodowała zabranie towaru z magazynu w zbyt "
                                                     "dużej ilości")
                                    : QStringLiteral("Modyfikowana ilość towaru jest za mała");
            }
            switch (p.Prev.Direction) {
            case sdIssue: give(false, false); break;
            case sdReceipt: take(false, true); break;
            // Any other old direction, a transfer above all, is undone on both sides: back to the
            // source and out of the target. A side that names no warehouse changes no stock row.
            default:
                give(false, false);
                take(false, true);
                break;
            }
            if (cur == sdIssue)
                take(true, false);
            else
                give(true, true);
            continue;
        }
        switch (cur) {
        case sdIssue:
            if (isNew) {
                p.Reaction = 2;
                p.Description = QStringLiteral("Nowa pozycja (za duży rozchód z magazynu)");
                take(true, false);
            } else if (isDeleted) {
                give(false, false);
            } else {
                p.Reaction = 1;
                p.Description = QStringLiteral("Modyfikacja pozycji (za duży rozchód z magazynu)");
                // The old quantity goes back before the new one is taken, because a take tests the
                // stock at once. With 2 in stock and an issue raised from 5 to 6, 2 + 5 - 6 leaves
                // 1; taking first would pass through -4 and report a shortage that is not there.
                give(false, false);
                take(true, false);
            }
            break;
        case sdReceipt:
            if (isNew) {
                give(true, true);
            } else if (isDeleted) {
                p.Reaction = 1;
                p.Description =
                    QStringLiteral("Usuwana pozycja spowodowała zabranie towaru z magazynu w zbyt dużej ilości");
                take(false, true);
            } else {
                p.Reaction = 1;
                p.Description = m_mode.IsZero(p.Cur.Ilosc)
                                    ? QStringLiteral("Usuwana pozycja spowodowała zabranie towaru z magazynu w zbyt "
                                                     "dużej ilości")
                                    : QStringLiteral("Modyfikowana ilość towaru jest za mała");
                // Here too the gift comes first. With 3 in stock, a receipt lowered from 10 to 8
                // ends at 3 + 8 - 10 = 1; lowered to 6 it ends at -1 and is reported.
                give(true, true);
                take(false, true);
            }
            break;
        case sdTransfer:
            if (isNew) {
                p.Reaction = 0;
                // The source is tested by the take that follows. Reaction 0 means a shortage is
                // reported but CorrectPositions does not touch the new transfer.
                give(true, true);
                take(true, false);
            } else if (isDeleted) {
                p.Reaction = 1;
                give(false, false);
                take(false, true);
            } else {
                p.Reaction = 1;
                // Four moves undo the old transfer and make the new one. Both gifts come before
                // both takes, so a warehouse that gets and loses goods in the same position is not
                // judged halfway.
                give(false, false);
                give(true, true);
                take(true, false);
                take(false, true);
            }
            break;
        default:
            break;
        }
    }
}

// Makes one move of one version on one warehouse: the stock row, the order line it is bound to
// and, for a take, the shortage report. With counting switched off it does nothing, so the stock
// stays as loaded.
void TDOperDelta::applySide(const TPosition &p, bool current, bool destination, bool give)
{
    if (!m_count)
        return;
    const TVersion &v = current ? p.Cur : p.Prev;
    // A draft version moves nothing, so turning a draft into a proper document applies just the
    // new version and the reverse just the undoing of the old.
    if (v.Draft)
        return;
    // What the position moves in its kind's direction (a correction's
    // raised quantity goes against it).
    const double moved = StockMoved(v.Kind, v.Ilosc);
    const double q = give ? moved : -moved;
    // Warehouse 0 keeps services away from the stock rows and the shortage test, while their order
    // line may still be updated below.
    const int magazyn = v.Usluga ? 0 : (destination ? v.DoMag : v.ZMag);
    TOrderLine *line = orderLine(v.GuidZm);
    if (!v.Usluga) {
        updateStockRow(v, magazyn, q, line);
        // Looked up after updateStockRow, which may have just added the row. The first position to
        // touch a row is the one remembered on it.
        if (TStockRow *s = magazyn > 0 ? stockRow(v.Towr, magazyn) : nullptr; s && s->PositionGUID.isEmpty()) {
            s->PositionGUID = p.GUID;
            s->PositionLP = p.LP;
        }
    }
    if (line)
        updateOrderLine(*line, magazyn, q);
    if (give)
        return;
    // Looked up again and not carried over, since the row may be new and the vector may have
    // moved.
    const TStockRow *s = magazyn > 0 ? stockRow(v.Towr, magazyn) : nullptr;
    const double ilosc = s ? s->Ilosc : 0.0;
    if (!(ilosc < 0))
        return;
    // The report shows the stock at this moment of the walk, not at its end. If this position
    // brings the row to -2 and a later one gives 3, the report row stays although the final stock
    // is 1; checkShortages judges the final figures.
    TReportRow r;
    r.GUID = p.GUID;
    r.LP = p.LP;
    r.IdnTowaru = p.Cur.Towr;
    r.NazwaTowaru = p.Cur.Nazwa;
    r.Ilosc = p.Cur.Ilosc;
    r.IdnTowaruOld = p.Prev.Towr;
    r.NazwaTowaruOld = p.Prev.Nazwa;
    r.IloscOld = p.Prev.Ilosc;
    r.UpdateStatus = int(p.Status);
    r.ErrReaction = p.Reaction;
    r.AtomDescr = p.Description;
    r.When = current ? 1 : 0;
    r.CurrIlosc = ilosc;
    r.CurrDostepne = s->Dostepne();
    r.CurrReserve = s->Zarezerwowano;
    r.SymbolTowaru = p.Cur.Symb;
    r.Magazyn = magazyn;
    m_report.push_back(r);
}

// Moves the stock row by q and, for a position bound to an order, settles the ordered and reserved
// quantities too. Those are kept in the order line's warehouse, which may differ from the one the
// goods move through.
void TDOperDelta::updateStockRow(const TVersion &v, int magazyn, double q, TOrderLine *line)
{
    if (v.Towr.isEmpty())
        return;
    TStockRow *s = magazyn >= 1 ? stockRow(v.Towr, magazyn) : nullptr;
    if (s) {
        s->Ilosc = m_mode.Norm(s->Ilosc + q);
        s->Touched = true;
        if (TNotebookRow *n = notebookRow(v.Towr, magazyn)) {
            // The notebook keeps both directions as positive sums: q = 5 adds 5 to Oddaje and q =
            // -5 adds 5 to Zabieram.
            if (q > 0)
                n->Oddaje += q;
            else
                n->Zabieram += -q;
            n->IsUsluga = v.Usluga;
        }
        // An order of kind 91 is settled just by moves in its own warehouse; the other kinds by
        // moves in any.
        if (line && line->Magazyn > 0 && (line->Rodzaj != 91 || magazyn == line->Magazyn)) {
            if (TStockRow *o = stockRow(v.Towr, line->Magazyn)) {
                // Q is the line's quantity with the sign of q and limits what one move can settle.
                // For a line of 10 whose MagTyp is not 2, an issue of 4 (q = -4) gives d = 4,
                // while an issue of 12 is held at d = 10. With MagTyp 2 the same issue of 4 gives
                // d = -4 and goes to ZamowionoOO.
                const double Q = std::abs(line->Ilosc) * (q < 0 ? -1.0 : 1.0);
                const int k = line->Rodzaj;
                if (k == 27 || k == 52 || k == 73 || k == 91) {
                    double d;
                    if (line->MagTyp == 2) {
                        d = std::abs(q) > std::abs(Q) ? Q : q;
                        o->ZamowionoOO = m_mode.Norm(o->ZamowionoOO + d);
                    } else {
                        d = std::abs(q) > std::abs(Q) ? -Q : -q;
                        o->Zamowiono = m_mode.Norm(o->Zamowiono + d);
                    }
                    if (line->Reserve) {
                        // The reservation moves by the same limited amount as the ordered
                        // quantity, so the two stay in step.
                        o->Zarezerwowano = m_mode.Norm(o->Zarezerwowano + d);
                        o->MyReserve = line->Reserved();
                        if (TNotebookRow *n = notebookRow(v.Towr, line->Magazyn)) {
                            n->MyReserve += line->Reserved();
                            n->IsUsluga = false;
                        }
                    }
                    o->Touched = true;
                } else if (k == 28 || k == 74) {
                    // For these kinds the whole move counts, without the limit used above: a
                    // receipt of 4 lowers the ordered quantity by 4 even if the line was for 3.
                    o->Zamowiono = m_mode.Norm(o->Zamowiono - q);
                    o->Touched = true;
                }
            }
        }
        return;
    }
    if (magazyn >= 1) {
        // For a pair without a row the count starts from zero, so the row's stock is q itself. It
        // is added after the sorted rows and gets no notebook row. Adding it may move the vector,
        // which makes earlier stockRow pointers useless.
        TStockRow n;
        n.IdnTowr = v.Towr;
        n.Magazyn = magazyn;
        n.Ilosc = m_mode.Norm(q);
        n.Touched = true;
        m_stockIndex.insert(deltaStockKey(n.IdnTowr, n.Magazyn), int(m_stock.size()));
        m_stock.push_back(n);
    }
}

void TDOperDelta::updateOrderLine(TOrderLine &line, int magazyn, double q)
{
    if (line.Rodzaj == 91 && magazyn != line.Magazyn)
        return;
    // Lines with this MagTyp count their fulfilment the other way round: what leaves the warehouse
    // raises it.
    if (line.MagTyp == 2)
        q = -q;
    const double Q = std::abs(line.Ilosc) * (q < 0 ? -1.0 : 1.0);
    // One move can add no more than the line's quantity, but several together can pass it. A line
    // of 10 with 8 done and a move of q = 5 ends at 13, which checkOrderLines then reports.
    const double d = std::abs(q) > std::abs(Q) ? Q : q;
    // Permanent lines are not used up, so their fulfilment is held at 0 whatever is moved.
    line.Zrealizowano = line.Permanentne ? 0.0 : m_mode.Norm(line.Zrealizowano + d);
    line.Touched = true;
}

// ---------------------------------------------------------------- checks

bool TDOperDelta::CheckNotebook()
{
    // Without reservations the notebook is not judged and counts as clear. Otherwise the first
    // goods row whose resulting availability is below zero settles the matter, and HasShortages
    // reads the answer later.
    m_notebookClear = true;
    if (!m_reservation)
        return true;
    for (const TNotebookRow &n : m_notebook)
        if (!n.IsUsluga && m_mode.Norm(n.DostepneWypadkowa()) < 0) {
            m_notebookClear = false;
            break;
        }
    return m_notebookClear;
}

int TDOperDelta::checkShortages()
{
    // A receipt document passes without looking at the stock or the notebook.
    if (m_headerDirection == sdReceipt)
        return 0;
    bool ok = CheckNotebook();
    for (const TStockRow &s : m_stock) {
        if (!ok)
            break;
        // Only rows this document changed can stop it. Stock that was -3 and ends at -3 after
        // giving 2 and taking 2 does not block the save; stock that goes from -3 to -1 is still
        // negative and does.
        if (s.Touched && s.Changed(m_mode) && m_mode.Norm(s.Ilosc) < 0)
            ok = false;
    }
    m_allClear = ok;
    return ok ? 0 : -12;
}

bool TDOperDelta::HasShortages() const
{
    // With reservations the notebook decides; without them the per-position report does, so this
    // can be true although the final stock came out above zero.
    if (m_reservation)
        return !m_notebookClear;
    return !m_report.empty();
}

int TDOperDelta::checkStockOnDate(const std::vector<TPosition> &positions)
{
    if (m_header && OperDeltaInt(m_header, "FVRUdoWZ", false) == 1)
        return 0;
    bool ok = true;
    QStringList lines;
    if (CheckNotebook()) {
        TSQLConnection *c = connection();
        const QString date = OperDeltaDate(m_header, "datawplywu");
        for (const TPosition &p : positions) {
            // Receipts, services, untouched positions and those without goods take nothing from
            // the stock of the day, so no query is sent for them.
            if (p.Cur.Direction == sdReceipt || p.Status == usUnmodified || p.Cur.Usluga || p.Cur.Towr.isEmpty())
                continue;
            // The stock of the day: today's less what later documents (and
            // this document's stored positions) moved; drafts move nothing.
            // The document's key: its number in oppo, its GUID in an edit copy.
            bool numbered = false;
            p.IdnOper.toLongLong(&numbered);
            // The text becomes the second half of an OR, so "0" leaves just the date to decide
            // when the document has no key yet.
            const QString own = p.IdnOper.isEmpty() || p.IdnOper == u"0" ? QStringLiteral("0")
                                : numbered ? QStringLiteral("p.idnoper = %1").arg(c->QuotedString(p.IdnOper))
                                           : QStringLiteral("p.GUIDNg = %1").arg(c->QuotedString(p.IdnOper));
            ++m_statements;
            // Stock on the day is worked back from today's: with 10 now and later movements adding
            // up to 4, there were 6 on the day. The document's own stored movements are subtracted
            // as well, or its old quantity would be counted against the new one.
            auto r = c->ExecuteQuery(
                QStringLiteral("SELECT t.ilosc - IFNULL((SELECT SUM(o.ilosc) FROM oppo_mag o JOIN oppo p ON p.GUID = "
                               "o.guid WHERE o.idntowr = t.idntowr AND o.magazyn = t.magazyn AND o.tymczasowa = 0 "
                               "AND (p.datawplywu > %1 OR %2)), 0) AS ilosc_na_dzien, t.idntowr FROM TowrPo t "
                               "WHERE t.magazyn = %3 AND t.idntowr = %4")
                    .arg(c->QuotedString(date), own)
                    .arg(p.Cur.ZMag)
                    .arg(c->QuotedString(p.Cur.Towr)));
            if (!r || r->RowCount() == 0)
                continue;
            const double naDzien = m_mode.Norm(r->Value(0, 0).ToDouble());
            // The result is negative when goods are missing: 6 on the day against a position of 8
            // gives -2, which the message shows as it is.
            const double shortBy = m_mode.Norm(naDzien - std::abs(p.Cur.Ilosc));
            if (shortBy < 0) {
                ok = false;
                if (lines.isEmpty())
                    lines << QStringLiteral("Istnieją już późniejsze dokumenty zawierające te towary. ")
                          << QStringLiteral("Stworzenie dokumentu z taką datą spowoduje powstanie przejściowego "
                                            "niedoboru! ")
                          << QString();
                lines << QStringLiteral("Lp. %1, Towar: '%2', Ilość dostępna: '%3', Ilość: '%4', Braki: '%5' ")
                             .arg(p.LP)
                             .arg(p.Cur.Symb, deltaQuantityText(naDzien), deltaQuantityText(p.Cur.Ilosc), deltaQuantityText(shortBy));
            }
        }
    } else {
        ok = false;
    }
    if (!ok && !lines.isEmpty()) {
        Screen().Texts().ShowStrings(QStringLiteral("Uwaga"), lines);
        // Setting 1 lets the user save in spite of the shortage for any document, setting 2 for
        // kind 39 alone. In other cases the list is shown and the save is refused.
        if (m_stockOnDateSetting == 1 || (m_stockOnDateSetting == 2 && m_headerKind == 39)) {
            if (ScreenQuestion(QStringLiteral("Czy mimo to zapisać?"), true)) {
                ok = true;
                if (IActivityLog *log = ActivityLog()) {
                    QString text = lines.join(QString());
                    text.remove(u'\r').remove(u'\n');
                    // The user has already agreed to save, so a failure to write the activity log
                    // is noted and does not stop it.
                    try {
                        log->LogAction(3, 5, OperDeltaText(m_header, "idn", false),
                                       QStringLiteral("Zapis z komunikatem: ") + text, QStringLiteral("opng"));
                    } catch (const std::exception &e) {
                        qCWarning(lcOperDelta) << "the saving with a shortage on the day was not logged:" << e.what();
                    }
                }
            }
        }
    }
    m_allClear = ok;
    return ok ? 0 : -12;
}

// A warning only: the first line found over its quantity shows one message and the check's result
// is not changed.
void TDOperDelta::checkOrderLines()
{
    for (const TOrderLine &l : m_lines)
        if (l.Zrealizowano != 0 && m_mode.Norm(l.Zrealizowano - std::abs(l.Ilosc)) > 0) {
            ScreenMessage(QStringLiteral("W zamówieniu pole \"zrealizowano\" przekracza już wartość pola \"Ilość\""));
            return;
        }
}

// ---------------------------------------------------------------- CheckDocument

int TDOperDelta::CheckDocument(bool save, bool countStock)
{
    // Nothing has been counted yet at this point, so -1 here means the check could not start.
    if (!m_header || !m_positions || !m_positions->Active() || !connection())
        return -1;
    refreshClone();
    m_orderMode = false;
    // The clone shows deleted rows too, so a document whose positions were all removed is still
    // checked. An empty one returns before any write.
    if (m_clone->RecordCount() == 0)
        return 0;
    // Must be set before the positions are read, since their quantities are rounded on reading.
    m_mode.Precision = ReadGoodsSettingInt(QStringLiteral("IloscPrecision"), 2, TowarySettingsPath);
    m_statements = 0;
    m_prepared = false;
    m_count = countStock;
    step(QStringLiteral("1. Sprawdzenie towarów."));
    m_save = save;
    m_report.clear();
    int result = 0;
    std::vector<TPosition> positions;
    try {
        positions = readPositions(false);
        step(QStringLiteral("2. Buduję listę stanów magazynowych."));
        // The order lines come before the stock rows because their warehouses belong in the list
        // of those to load.
        loadOrderLines(positions);
        // The header's warehouses, the first order line's and every warehouse a position names.
        const int zmag = OperDeltaInt(m_header, "zmagazynu", false);
        const int domag = OperDeltaInt(m_header, "domagazynu", false);
        QList<int> warehouses{zmag, domag, m_firstLineWarehouse};
        for (const char *f : {"zmagazynu", "domagazynu"})
            if (const int old = OperDeltaInt(m_header, f, true); old > 0 && !warehouses.contains(old))
                warehouses.append(old);
        for (const TOrderLine &l : m_lines)
            if (!warehouses.contains(l.Magazyn))
                warehouses.append(l.Magazyn);
        for (const TPosition &p : positions)
            for (int w : {p.Cur.ZMag, p.Cur.DoMag, p.Prev.ZMag, p.Prev.DoMag})
                if (w > 0 && !warehouses.contains(w))
                    warehouses.append(w);
        // A header that names neither warehouse gives no limit, so the goods' rows in all
        // warehouses are read. Missing rows are inserted even when the call only checks.
        loadStockRows(positions, warehouses, zmag == 0 && domag == 0, true);
        step(QStringLiteral("3. Buduję listę stanów zamówień."));
        step(QStringLiteral("4. Proces naliczania przesunięć magazynowych."));
        computeDocumentDeltas(positions);
    } catch (const std::exception &e) {
        ScreenErrorReport(QStringLiteral("MainLoop Oppo Err\n%1.").arg(QString::fromUtf8(e.what())), nullptr);
        result = -1;
    }
    step(QStringLiteral("5. Proces sprawdzenia niedoborów."));
    if (result == 0)
        result = checkShortages();
    // The setting allows a shortage but does not hide it: if there is something to show, the
    // user's answer in the window decides between 0 and -12. With nothing to show the result goes
    // straight to 0.
    if (result == -12 && AcceptShortageSetting()) {
        if (!HasShortages())
            result = 0;
        else
            result = ShowShortages() ? 0 : -12;
    }
    m_stockOnDateSetting = ReadGoodsSettingInt(QStringLiteral("KontrolaStanowNaDzien"), 0, TowarySettingsPath);
    // Drafts are left out because they move no stock. A shortage accepted just above still goes
    // through this check, as its result is 0 by now.
    if (m_stockOnDateSetting >= 1 && OperDeltaInt(m_header, "Tymczasowa", false) == 0) {
        step(QStringLiteral("5a. Proces sprawdzenia stanów na dzień wystawienia dok."));
        if (result == 0) {
            try {
                result = checkStockOnDate(positions);
            } catch (const std::exception &e) {
                ScreenErrorReport(QString::fromUtf8(e.what()), nullptr);
                result = -1;
            }
        }
    }
    step(QStringLiteral("6. Proces sprawdzenia wiązań zamówień."));
    if (result == 0)
        checkOrderLines();
    // Reached only when each check before it passed or its shortage was accepted; any other result
    // leaves the write undone.
    if (result == 0 && m_save)
        result = WriteBack();
    step(QStringLiteral("10. Koniec sprawdzania towarów."));
    return result;
}

// ---------------------------------------------------------------- orders

void TDOperDelta::computeOrderDeltas(std::vector<TPosition> &positions)
{
    for (TPosition &p : positions) {
        p.Description.clear();
        if (!p.AffectsStock)
            continue;
        if (p.Status == usInserted) {
            p.Reaction = 0;
            p.Description = QStringLiteral("Nowa pozycja (za duży rozchód z magazynu)");
            applyOrderSide(p, true, true);
        } else if (p.Status == usModified) {
            p.Reaction = 1;
            p.Description = QStringLiteral("Modyfikacja pozycji (za duży rozchód z magazynu)");
            // The new quantity is added and the old one removed: an order raised from 5 to 8
            // changes the ordered quantity by 8 - 5 = 3. No shortage is tested here, so the order
            // of the two calls does not affect the sum.
            applyOrderSide(p, true, true);
            applyOrderSide(p, false, false);
        } else if (p.Status == usDeleted) {
            applyOrderSide(p, false, false);
        }
    }
}

// The order's counterpart of applySide. It changes the ordered and reserved quantities and leaves
// the stock itself alone, since an order moves no goods.
void TDOperDelta::applyOrderSide(const TPosition &p, bool current, bool give)
{
    if (!m_count)
        return;
    const TVersion &v = current ? p.Cur : p.Prev;
    if (v.Draft || p.Cur.Usluga || v.IdnMagazyn < 1 || v.Towr.isEmpty())
        return;
    const double q = give ? v.Ilosc : -v.Ilosc;
    const bool reserves = v.Reserve != 0;
    const bool reservingKind = m_headerKind == 27 || m_headerKind == 52 || m_headerKind == 73 || m_headerKind == 91;
    TStockRow *s = stockRow(v.Towr, v.IdnMagazyn);
    // CheckOrder does not insert missing rows, so a pair may have none here. A row is then added
    // that starts from the position's own quantity.
    if (!s) {
        TStockRow n;
        n.IdnTowr = v.Towr;
        n.Magazyn = v.IdnMagazyn;
        m_stockIndex.insert(deltaStockKey(n.IdnTowr, n.Magazyn), int(m_stock.size()));
        m_stock.push_back(n);
        // Taken after the push_back, which may have moved the vector.
        s = &m_stock.back();
        if (reserves && m_headerKind != 91 && reservingKind)
            s->Zarezerwowano = m_mode.Norm(q);
        (v.MagTyp == 2 ? s->ZamowionoOO : s->Zamowiono) = m_mode.Norm(q);
        s->Touched = true;
        return;
    }
    if (reserves && reservingKind)
        s->Zarezerwowano = m_mode.Norm(s->Zarezerwowano + q);
    // A reference, so the sum on the next line lands in the counter that MagTyp selects.
    double &ordered = v.MagTyp == 2 ? s->ZamowionoOO : s->Zamowiono;
    ordered = m_mode.Norm(ordered + q);
    s->Touched = true;
}

int TDOperDelta::CheckOrder(bool save, bool count)
{
    if (!m_header || !m_positions || !m_positions->Active() || !connection())
        return -1;
    m_mode.Precision = ReadGoodsSettingInt(QStringLiteral("IloscPrecision"), 2, TowarySettingsPath);
    m_statements = 0;
    m_prepared = false;
    m_orderMode = true;
    // Offers skip the reading and the walk altogether; their result is whatever ApplyPositions
    // returns.
    if (m_offer) {
        step(QStringLiteral("1. Oferta."));
        m_save = save;
        m_report.clear();
        return ApplyPositions();
    }
    refreshClone();
    if (m_clone->RecordCount() == 0)
        return 0;
    m_count = count;
    step(QStringLiteral("1. Sprawdzenie towarów."));
    m_save = save;
    m_report.clear();
    int result = 0;
    std::vector<TPosition> positions;
    try {
        positions = readPositions(true);
        step(QStringLiteral("2. Buduję listę stanów magazynowych."));
        // The checker is shared, so lines left by an earlier CheckDocument are dropped; an order's
        // positions are not matched against order lines.
        m_lines.clear();
        m_lineIndex.clear();
        QList<int> warehouses;
        for (const char *f : {"idnmagazyn"})
            for (bool old : {true, false})
                if (const int w = OperDeltaInt(m_header, f, old); !warehouses.contains(w))
                    warehouses.append(w);
        for (const TPosition &p : positions)
            for (int w : {p.Cur.IdnMagazyn, p.Prev.IdnMagazyn})
                if (w > 0 && !warehouses.contains(w))
                    warehouses.append(w);
        // Kind 73 reads the goods in all warehouses, the other kinds in those named by the header
        // and the positions. No shortage check follows: orders go straight from the deltas to the
        // write.
        loadStockRows(positions, warehouses, m_headerKind == 73, false);
        step(QStringLiteral("3. Buduję listę stanów zamówień."));
        step(QStringLiteral("4. Proces naliczania przesunięć magazynowych."));
        computeOrderDeltas(positions);
    } catch (const std::exception &e) {
        ScreenErrorReport(QStringLiteral("MainLoop Oppo Err\n%1.").arg(QString::fromUtf8(e.what())), nullptr);
        result = -1;
    }
    step(QStringLiteral("5. Proces sprawdzenia poprawności."));
    if (result == 0 && m_save)
        result = WriteBack();
    step(QStringLiteral("8. Koniec sprawdzania towarów."));
    return result;
}

// ---------------------------------------------------------------- names, corrections

void TDOperDelta::FillNotebookNames()
{
    if (!m_positions || !m_positions->Active())
        return;
    QHash<QString, std::pair<QString, QString>> names;
    // The positions are read again, so the names are those in the editor now. Notebook rows whose
    // goods no position names keep what they had.
    const std::vector<TPosition> positions = readPositions(false);
    for (const TPosition &p : positions)
        for (const TVersion *v : {&p.Prev, &p.Cur})
            if (!v->Towr.isEmpty())
                names.insert(v->Towr, {v->Symb, v->Nazwa});
    for (TNotebookRow &n : m_notebook)
        if (const auto it = names.constFind(n.IdnTowr); it != names.constEnd()) {
            n.Symbol = it->first;
            n.Nazwa = it->second;
        }
}

void TDOperDelta::CorrectPositions()
{
    // Works from the per-position report, so it has nothing to do in reservation mode, where the
    // notebook shows the shortage per goods and warehouse.
    if (!HasShortages() || m_reservation || !m_positions || !m_positions->Active())
        return;
    TOperDeltaPositionsWalk walk(m_positions);
    for (const TReportRow &r : m_report) {
        if (r.ErrReaction == 0 || r.GUID.isEmpty())
            continue;
        // A position that cannot be found, for instance one already deleted, is passed over.
        if (!m_positions->Locate(QStringLiteral("GUID"), Variant(r.GUID)))
            continue;
        if (r.ErrReaction == 1) {
            m_positions->RevertRecord();
        } else if (r.ErrReaction == 2 && m_headerDirection == sdIssue) {
            TField *f = m_positions->FieldByName(QStringLiteral("Ilosc"));
            const double ilosc = m_mode.Norm(f->AsFloat());
            const double s = r.CurrIlosc;
            m_positions->Edit();
            // The shortage is cut off the quantity: 10 issued with the stock at -3 becomes 7. If
            // the shortage is as large as the quantity or larger, say -12, the position is set to
            // 0, which readPosition treats as a removal of a stored position.
            f->SetAsFloat(s < 0 && std::abs(s) < ilosc ? m_mode.Norm(ilosc + s) : 0.0);
            m_positions->Post();
        }
    }
}

// Gives differences and not totals, so a row loaded at 10 and now at 7 yields -3. Rows that were
// touched but ended where they began are left out.
std::vector<TDOperDelta::TStockDelta> TDOperDelta::StockDeltas() const
{
    std::vector<TStockDelta> list;
    for (const TStockRow &s : m_stock) {
        if (!s.Touched || !s.Changed(m_mode))
            continue;
        TStockDelta d;
        d.Idn = s.Idn;
        d.IdnTowr = s.IdnTowr;
        d.Magazyn = s.Magazyn;
        d.Ilosc = m_mode.Norm(s.Ilosc - s.LoadedIlosc);
        d.Zamowiono = m_mode.Norm(s.Zamowiono - s.LoadedZamowiono);
        d.ZamowionoOO = m_mode.Norm(s.ZamowionoOO - s.LoadedZamowionoOO);
        d.Zarezerwowano = m_mode.Norm(s.Zarezerwowano - s.LoadedZarezerwowano);
        list.push_back(d);
    }
    return list;
}

// ---------------------------------------------------------------- dialogs

bool TDOperDelta::ShowShortages()
{
    // False means the shortage was not accepted, and it is also the answer when there is nothing
    // to show; CheckDocument therefore asks HasShortages first.
    if (AllClear() || !HasShortages())
        return false;
    if (ReservationMode())
        return ShowNotebook();
    return ShowReportDialog ? ShowReportDialog(*this) : false;
}

bool TDOperDelta::ShowNotebook()
{
    // The notebook is built from stock rows, which carry keys but no names, so these are filled in
    // just before it is shown.
    FillNotebookNames();
    return ShowNotebookDialog ? ShowNotebookDialog(*this) : false;
}

bool ShowStockShortages()
{
    TDOperDelta *delta = OperDelta();
    // False also when no checker has been prepared.
    return delta && delta->ShowShortages();
}

bool ShowReservationNotebook()
{
    TDOperDelta *delta = OperDelta();
    return delta && delta->ShowNotebook();
}
