// The saving half of the stock checker: order lines, stock rows, order
// counters and the positions, written in one transaction (the caller's,
// under a savepoint, or the checker's own).

#include "goods/delta/D_OperDelta.h"
#include "goods/prices/D_CenyRabaty.h"
#include "goods/delta/OperDelta_p.h"
#include "goods/towary/GoodsSettings.h"
#include "goods/towary/ShellTowary.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "db/TransactionGuard.h"
#include "services/ScreenApplication.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <utility>

// Writes the checker's results back as differences against the values it loaded, so another
// station's change made meanwhile is either kept or makes the save fail. PrepareWriteBack asks the
// user its questions; WriteBack then runs order lines, stock rows, order counters and positions in
// that order, or for an order just stock rows and positions. The first non-zero result leaves
// TDeltaTransaction uncommitted, and its destructor rolls the writes back. Messages wait in
// m_deferred until then; a caller with its own transaction ends it, then calls FinishAfterCommit
// and ShowDeferredMessages. The dialog datasets at the end are in-memory copies of the notebook
// and stock rows.
Q_LOGGING_CATEGORY(lcOperDelta, "tarnik.goods.stock")

// ---------------------------------------------------------------- field reads

TOperDeltaPositionsWalk::TOperDeltaPositionsWalk(TDataSet *positions)
    : m_ds(positions),
      m_filtered(positions->Filtered()),
      m_mark(positions->GetBookmark())
{
    // The filter state and bookmark were taken in the initialisers, before the filter goes off
    // here, so they describe what the user was looking at. The dataset must not be null: the
    // methods below that create a walk test m_positions first.
    m_ds->DisableControls();
    m_ds->SetFiltered(false);
}

// Puts back the filter, then the cursor, on whatever path the method leaves by. Exceptions are
// caught because one escaping a destructor would end the program.
TOperDeltaPositionsWalk::~TOperDeltaPositionsWalk()
{
    try {
        // The filter goes back before the bookmark, so the cursor is placed in the same view of
        // the records in which the bookmark was taken.
        m_ds->SetFiltered(m_filtered);
        if (!m_ds->IsEmpty())
            m_ds->GotoBookmark(m_mark);
    } catch (const std::exception &) {
        // The record was removed (a zero position): the first one.
        try {
            m_ds->First();
        } catch (const std::exception &) {}
    }
    // Outside the try block, so the DisableControls of the constructor is matched even when the
    // bookmark can no longer be reached.
    m_ds->EnableControls();
}

// The single entry to field values for the readers below: a null dataset and a field the dataset
// does not have both give Null, so callers can ask for optional columns without testing first.
// With old set, it returns the value from before the edit.
Variant OperDeltaValue(const TDataSet *ds, const char *name, bool old)
{
    TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    if (!f)
        return Variant::Null();
    return old ? f->OldValue() : f->Value();
}

// Null and missing fields give 0. Text is trimmed and parsed, so " 12 " gives 12, while text that
// is not a whole number, such as "12.5", gives 0 because toInt fails.
int OperDeltaInt(const TDataSet *ds, const char *name, bool old)
{
    const Variant v = OperDeltaValue(ds, name, old);
    if (!v.HasValue())
        return 0;
    if (v.IsText())
        return v.ToString().trimmed().toInt();
    return v.ToInt();
}

// Same rules as OperDeltaInt, for quantities and amounts. Text is parsed with a decimal point
// whatever the user's locale: "2.5" gives 2.5, but "2,5" does not parse and gives 0.
double OperDeltaNumber(const TDataSet *ds, const char *name, bool old)
{
    const Variant v = OperDeltaValue(ds, name, old);
    if (!v.HasValue())
        return 0.0;
    if (v.IsText())
        return v.ToString().trimmed().toDouble();
    return v.ToDouble();
}

QString OperDeltaText(const TDataSet *ds, const char *name, bool old)
{
    return VarToStr(OperDeltaValue(ds, name, old));
}

// Gives the day as yyyy-MM-dd, or an empty string for a missing or null field. A text field is cut
// to its first ten characters, the length of that form, and is not parsed, so it must already
// begin with a date written that way.
QString OperDeltaDate(const TDataSet *ds, const char *name)
{
    TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    if (!f || f->IsNull())
        return QString();
    if (f->Value().IsText())
        return f->AsString().left(10);
    return DateTimeToQDate(f->AsDateTime()).toString(QStringLiteral("yyyy-MM-dd"));
}

QString OperDeltaStatusText(int status, double ilosc)
{
    switch (status) {
    case usInserted: return QStringLiteral("Nowa pozycja");
    // A modified position whose quantity is now zero is shown to the user as a deleted one, the
    // same text as for usDeleted.
    case usModified: return ilosc != 0 ? QStringLiteral("Modyfikowana pozycja") : QStringLiteral("Usunięta pozycja");
    case usDeleted: return QStringLiteral("Usunięta pozycja");
    default: return QStringLiteral("?");
    }
}

QString OperDeltaReactionText(int reaction)
{
    switch (reaction) {
    case 0: return QStringLiteral("Dane do poprawienia ręcznie");
    case 1: return QStringLiteral("Pozycja powróci do dawnych wartości");
    case 2: return QStringLiteral("Dane do poprawienia");
    default: return QString::number(reaction);
    }
}

namespace {

// Setting, releasing and rolling back the savepoint must use the same name, so it is kept in one
// place.
const QString DeltaSavepointName = QStringLiteral("tarnik_oper_delta");

// Formats a number for SQL text as well as for messages: fixed notation, a decimal point in any
// locale, never an exponent. With four decimals -3 becomes "-3.0000".
QString deltaNumber(double value, int decimals) { return QString::number(value, 'f', decimals); }

// What the user is told of a position row the server refused.
QString operDeltaRefusedPosition(const TDeltaRecord &d, const EUpdateError &e, TUpdateKind kind)
{
    // Looks a field up by name regardless of case and gives an empty string when it is absent or
    // null, so the text below can leave that part out. A deleted row has no new values, so its old
    // ones are read.
    const auto value = [&](const char *name) {
        for (int i = 0; i < d.FieldCount(); ++i)
            if (d.Field(i).Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                const Variant v = kind == ukDelete ? d.OldValue(i) : d.NewValue(i);
                return v.IsNull() ? QString() : v.ToString().trimmed();
            }
        return QString();
    };
    QString which = QStringLiteral("Pozycja");
    if (const QString lp = value("lp"); !lp.isEmpty())
        which += QStringLiteral(" %1").arg(lp);
    const QString symbol = value("towrsymb");
    const QString name = value("towrnazwa");
    // Builds the most specific name the row allows: with lp 4, symbol AB and name Nut it reads
    // Pozycja 4 (AB "Nut"); with one of the two missing, just the other stands in the brackets.
    if (!symbol.isEmpty() || !name.isEmpty())
        which += name.isEmpty() ? QStringLiteral(" (%1)").arg(symbol)
            : symbol.isEmpty()  ? QStringLiteral(" (\"%1\")").arg(name)
                                : QStringLiteral(" (%1 \"%2\")").arg(symbol, name);
    const QString verb = kind == ukDelete ? QStringLiteral("nie została usunięta") : QStringLiteral("nie została zapisana");
    QString reason = e.Message().trimmed();
    // A refusal without a server text still tells the user something: the error code takes the
    // place of the reason.
    if (reason.isEmpty())
        reason = QStringLiteral("serwer odmówił zapisu (kod %1)").arg(e.ErrorCode());
    return QStringLiteral("%1 %2. Powód podany przez serwer:\r%3\rDokument nie został zapisany.")
        .arg(which, verb, reason);
}

}   // namespace

// While m_holdMessages is set, the text is queued with a prefix that records its kind, and
// ShowDeferredMessages takes that prefix off again. This keeps a dialog from waiting for the user
// while the transaction holds row locks.
void TDOperDelta::tell(bool error, const QString &text)
{
    if (m_holdMessages) {
        m_deferred.append((error ? QStringLiteral("Error:") : QStringLiteral("Message:")) + text);
        return;
    }
    if (error)
        ScreenErrorReport(text);
    else
        ScreenMessage(text);
}

// To be called once the transaction has ended. The queue is emptied before the first dialog opens,
// so a message is not shown twice if showing one leads back here, and the hold is lifted for the
// loop because tell would otherwise queue the texts again.
void TDOperDelta::ShowDeferredMessages()
{
    const QStringList held = std::exchange(m_deferred, {});
    const bool hold = std::exchange(m_holdMessages, false);
    for (const QString &m : held) {
        const bool error = m.startsWith(QStringLiteral("Error:"));
        // Cuts off the prefix tell added: "Error:" has 6 characters and "Message:" has 8. Changing
        // either prefix means changing these lengths too.
        tell(error, m.mid(error ? 6 : 8));
    }
    m_holdMessages = hold;
}

// ---------------------------------------------------------------- the save

namespace {

// The checker's writes inside the caller's transaction (a savepoint) or in
// a transaction of their own; Undo leaves nothing of them written.
class TDeltaTransaction {
public:
    // Whether a transaction is already open is read once, here, and decides for the object's whole
    // life between a savepoint and a guard of its own. If starting either throws, no object exists
    // and there is nothing to undo.
    explicit TDeltaTransaction(TSQLConnection &c) : m_c(c), m_joined(c.InTransaction())
    {
        if (m_joined)
            m_c.ExecuteDirect(QStringLiteral("SAVEPOINT ") + DeltaSavepointName);
        else
            m_own = std::make_unique<TTransactionGuard>(c);
    }
    // In a joined transaction this releases just the savepoint: the writes stay pending and the
    // caller still decides whether they are kept. m_done is set last, so if the commit itself
    // throws, the destructor still tries to roll back.
    void Commit()
    {
        if (m_own)
            m_own->Commit();
        else
            m_c.ExecuteDirect(QStringLiteral("RELEASE SAVEPOINT ") + DeltaSavepointName);
        m_done = true;
    }
    // Runs from the destructor, also while an exception unwinds, and so must not throw. After a
    // successful Commit it does nothing.
    void Undo() noexcept
    {
        if (m_done)
            return;
        // Set before the attempt, so a rollback that failed is not tried a second time by the
        // destructor.
        m_done = true;
        try {
            // For a joined transaction the session is asked whether it is still in one. If the
            // server has already ended it, the savepoint went with it and rolling back to it would
            // just raise an error.
            if (m_own)
                m_own->Rollback();
            else if (m_c.Connected() && m_c.SessionInTransaction())
                m_c.ExecuteDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + DeltaSavepointName);
        } catch (const std::exception &e) {
            // A deadlock has already rolled the whole transaction back.
            qCWarning(lcOperDelta) << "the stock write-back was not rolled back to its savepoint:" << e.what();
        }
    }
    ~TDeltaTransaction() { Undo(); }

private:
    TSQLConnection &m_c;
    bool m_joined;
    bool m_done = false;
    std::unique_ptr<TTransactionGuard> m_own;
};

}   // namespace

// Reads the settings and asks the questions the save depends on, so that no dialog has to open
// between its statements. WriteBack calls it when nobody has; a caller that opens its own
// transaction should call it before that, or the questions appear while the transaction is open.
void TDOperDelta::PrepareWriteBack()
{
    m_prepared = true;
    m_acceptShortage = AcceptShortageSetting();
    m_closeRealised =
        ReadGoodsSettingBool(QStringLiteral("Zmiana_statusu_zm_po_zrealizowaniu_pozycji"), false, TowarySettingsPath);
    m_removeUncorrected = false;
    // The conditions are ordered so that the positions are walked last, and the user is asked just
    // when the setting allows the removal and there is at least one position it would take. In all
    // other cases the answer stays false.
    if (m_correction && !m_orderMode &&
        ReadGoodsSettingBool(QStringLiteral("Mozliwosc_usuwania_pozycji_niekorygowanych"), false, TowarySettingsPath) &&
        uncorrectedZeroPositions())
        m_removeUncorrected = ScreenQuestion(
            QStringLiteral("Czy chesz usunąć pozycje niekorygowane (dotyczy pól wpływających na wartość brutto, "
                           "netto)?"),
            false);
    // Asked for a receipt that is not an order and has one of the listed header kinds. The answer
    // is merely stored here; WriteBack turns it into m_pricesDue if the save succeeds.
    m_recalcPrices = false;
    if (!m_orderMode && m_headerDirection == sdReceipt &&
        (m_headerKind == 5 || m_headerKind == 12 || m_headerKind == 62 || m_headerKind == 81) &&
        ReadGoodsSettingBool(QStringLiteral("Pytac_o_przeliczanie_cen_zakupu"), true, TowarySettingsPath))
        m_recalcPrices = ScreenQuestion(QStringLiteral("Czy chcesz przeliczać ceny zakupu?"), true);
}

// Does the price work that WriteBack left due. A caller that wrapped WriteBack in its own
// transaction calls this after its commit; otherwise WriteBack calls it itself.
void TDOperDelta::FinishAfterCommit()
{
    // The flag is cleared as it is read, so a second call does not write the prices again.
    if (!std::exchange(m_pricesDue, false))
        return;
    if (TDCenyRabaty *prices = DCenyRabaty())
        prices->WriteCenaZakupuIfZakup(m_header, m_positions);
}

// Returns 0 when everything was written. Any other value, -1 or the error count of ApplyPositions,
// means that nothing of this save remains in the database, and a caller with its own transaction
// must not treat the document as saved.
int TDOperDelta::WriteBack()
{
    if (!m_prepared)
        PrepareWriteBack();
    // Messages and the price flag left from an earlier save are dropped, so they cannot show up as
    // results of this one.
    m_deferred.clear();
    m_pricesDue = false;
    TSQLConnection *c = connection();
    // Inside a caller's transaction nothing is shown until it has ended.
    const bool joined = c->InTransaction();
    m_holdMessages = true;
    // Runs when the method returns, on the order path too, and by then the transaction object is
    // gone and its locks released. In a joined transaction the texts stay in m_deferred until the
    // caller asks for them with ShowDeferredMessages.
    auto show = qScopeGuard([&] {
        m_holdMessages = false;
        if (!joined)
            ShowDeferredMessages();
    });
    if (m_orderMode)
        return saveOrder();
    int result = 0;
    {
        // Declared outside the try but inside this block: after a non-zero result or an exception
        // the rollback happens at the closing brace, before the price work and the messages below.
        std::unique_ptr<TDeltaTransaction> transaction;
        try {
            transaction = std::make_unique<TDeltaTransaction>(*c);
            step(QStringLiteral("7. Zapis zamówień."));
            // Order lines come first, then stock, and each step runs just if the one before
            // returned 0. The counters are computed from the order lines as stored, so they have
            // to follow this step.
            result = WriteOrderLines();
            if (result == 0) {
                step(QStringLiteral("8. Zapis stanów magazynowych."));
                result = WriteStockRows(true);
            }
            if (result == 0) {
                UpdateOrderCounters();
                step(QStringLiteral("9. Zapis pozycji dokumentu."));
                result = ApplyPositions();
            }
            if (result == 0)
                transaction->Commit();
        } catch (const std::exception &e) {
            tell(true, 
                QStringLiteral("DELTA Oppo: cdsTowrPo.ApplyUpdates(0)\n%1").arg(QString::fromUtf8(e.what())));
            result = -1;
        }
    }
    // The prices ask about each goods: after the commit, never while rows are locked.
    m_pricesDue = result == 0 && m_recalcPrices;
    if (!joined)
        FinishAfterCommit();
    return result;
}

// The shorter path for orders: no order lines are realised and quantities in stock stay as they
// are, so just the ordered and reserved amounts and the positions are written. The transaction
// ends as this method returns, before the guard in WriteBack shows the messages.
int TDOperDelta::saveOrder()
{
    TSQLConnection *c = connection();
    int result = 0;
    std::unique_ptr<TDeltaTransaction> transaction;
    try {
        transaction = std::make_unique<TDeltaTransaction>(*c);
        step(QStringLiteral("6. Zapis stanów magazynowych."));
        result = WriteStockRows(false);
        if (result == 0) {
            step(QStringLiteral("7. Zapis pozycji dokumentu."));
            result = ApplyPositions();
        }
        if (result == 0)
            transaction->Commit();
    } catch (const std::exception &e) {
        tell(true, QStringLiteral("DELTA Oppo: cdsTowrPo.ApplyUpdates(0)\n%1").arg(QString::fromUtf8(e.what())));
        result = -1;
    }
    return result;
}

// Adds to each touched order line the difference this document makes. Lines whose realised
// quantity did not really change are left out, so they cannot fail the guard below.
int TDOperDelta::WriteOrderLines()
{
    const int decimals = m_mode.Decimals();
    std::vector<const TOrderLine *> lines;
    for (const TOrderLine &l : m_lines)
        if (l.Touched && !m_mode.IsZero(l.Zrealizowano - l.LoadedZrealizowano))
            lines.push_back(&l);
    // A fixed order by key makes two stations that save the same lines lock them in the same
    // sequence, so one waits for the other instead of both ending in a deadlock.
    std::sort(lines.begin(), lines.end(), [](auto *a, auto *b) { return a->Idn < b->Idn; });
    for (const TOrderLine *l : lines) {
        // Example: loaded 2, now 5, so d is 3 and the statement adds 3 where zrealizowano is still
        // 2. If another station has made it 4, no row matches, n is 0 and the save is refused.
        const double d = m_mode.Norm(l->Zrealizowano - l->LoadedZrealizowano);
        // Guarded by the realised quantity as loaded: a line another user
        // realised meanwhile is refused, not overwritten.
        const int n = exec(QStringLiteral("UPDATE zmpo SET zrealizowano = zrealizowano + %1 WHERE (idn = %2) AND "
                                          "(zrealizowano = %3)")
                               .arg(deltaNumber(d, decimals))
                               .arg(l->Idn)
                               .arg(deltaNumber(l->LoadedZrealizowano, decimals)));
        if (n == 0) {
            tell(false, QStringLiteral("BŁĄD: cdsZmPoUpdate_OneRow\rIRowsAffected = 0"));
            return -1;
        }
    }
    return 0;
}

// Writes the differences of the touched rows in m_stock. With withQuantities set, the stock
// quantity changes too and is guarded against falling below zero; without it, just the ordered and
// reserved amounts change and there is no such guard. Returns -1 after the first refused row,
// which has by then been reported through refuseStockRow.
int TDOperDelta::WriteStockRows(bool withQuantities)
{
    TSQLConnection *c = connection();
    // Stock is kept in the quantities' own fixed point (four decimals with
    // "IloscPrecision" up to 4), as the positions and movement rows are:
    // rounded to the shown precision it drifted from them by every sale of
    // 2.125 or 0.333.
    const int decimals = m_mode.Decimals();
    const bool accept = withQuantities && m_acceptShortage;
    // The loaded rows that change, in the order of their keys (m_stock's).
    struct TChange {
        const TStockRow *Row;
        double Il, Zam, OO, Rez;
    };
    std::vector<TChange> changes;
    for (const TStockRow &s : m_stock) {
        if (!s.Touched)
            continue;
        // Norm rounds each difference to the quantities' own precision, so the leftovers of
        // floating-point arithmetic compare equal to 0 below and cause no needless update.
        const double dIl = withQuantities ? m_mode.Norm(s.Ilosc - s.LoadedIlosc) : 0.0;
        const double dZam = m_mode.Norm(s.Zamowiono - s.LoadedZamowiono);
        const double dOO = m_mode.Norm(s.ZamowionoOO - s.LoadedZamowionoOO);
        const double dRez = m_mode.Norm(s.Zarezerwowano - s.LoadedZarezerwowano);
        // A row that was not in the database when loaded has no key to update by. With quantities
        // it is passed over; for an order it is inserted by goods and warehouse. If the pair
        // already exists, the amounts are added to it: 4 stored and 2 new give 6. That relies on a
        // unique key of the table covering the pair.
        if (!s.Loaded) {
            if (withQuantities)
                continue;
            // A row the order made: added to the row another station may have made meanwhile.
            exec(QStringLiteral(
                     "INSERT INTO TowrPo (IdnTowr, Magazyn, zamowiono, zamowiono_OO, zarezerwowano) VALUES "
                     "(%1, %2, %3, %4, %5) ON DUPLICATE KEY UPDATE zamowiono = zamowiono + VALUES(zamowiono), "
                     "zamowiono_OO = zamowiono_OO + VALUES(zamowiono_OO), zarezerwowano = zarezerwowano + "
                     "VALUES(zarezerwowano)")
                     .arg(c->QuotedString(s.IdnTowr))
                     .arg(s.Magazyn)
                     .arg(deltaNumber(dZam, decimals), deltaNumber(dOO, decimals), deltaNumber(dRez, decimals)));
            continue;
        }
        if (dIl == 0 && dZam == 0 && dOO == 0 && dRez == 0)
            continue;
        // Keeps a pointer into m_stock, so that container must not change until this method has
        // finished with the list.
        changes.push_back({&s, dIl, dZam, dOO, dRez});
    }
    // The server refuses a row that would fall below zero at this moment,
    // whatever the loaded copy said; a row that only grows passes, and
    // "Akceptuj niedobor" lets every row through.
    const auto guard = [&](const QString &il) { return accept ? QStringLiteral("999999999") : il; };
    // Rows are sent in groups of at most OperDeltaKeysPerStatement. A group that fails ends the
    // method at once; the groups already written are undone by the caller's rollback.
    for (size_t from = 0; from < changes.size(); from += size_t(OperDeltaKeysPerStatement)) {
        const size_t to = std::min(changes.size(), from + size_t(OperDeltaKeysPerStatement));
        if (to - from == 1) {
            // One row: one statement, guarded by its own condition.
            const TChange &ch = changes[from];
            const QString dIl = deltaNumber(ch.Il, decimals);
            // Example with four decimals: taking 3 gives -3.0000, and with 2 in stock ROUND(2 - 3,
            // 4) >= 0 is false, as is -3 > 0, so no row matches. Adding 1 to a row at -5 still
            // leaves it negative but passes through the second condition, so a receipt can repair
            // a shortage.
            const QString sql = withQuantities
                ? QStringLiteral("UPDATE TowrPo SET ilosc = ROUND(ilosc + %1, %2), zamowiono = zamowiono + %3, "
                                 "zamowiono_OO = zamowiono_OO + %4, zarezerwowano = zarezerwowano + %5 WHERE (idn = "
                                 "%6) AND ((ROUND(ilosc + %7, %2) >= 0) OR (%1 > 0))")
                      .arg(dIl)
                      .arg(decimals)
                      .arg(deltaNumber(ch.Zam, decimals), deltaNumber(ch.OO, decimals), deltaNumber(ch.Rez, decimals))
                      .arg(ch.Row->Idn)
                      .arg(guard(dIl))
                : QStringLiteral("UPDATE TowrPo SET zamowiono = zamowiono + %1, zamowiono_OO = zamowiono_OO + %2, "
                                 "zarezerwowano = zarezerwowano + %3 WHERE (idn = %4)")
                      .arg(deltaNumber(ch.Zam, decimals), deltaNumber(ch.OO, decimals), deltaNumber(ch.Rez, decimals))
                      .arg(ch.Row->Idn);
            // The rows the guard matched, not the rows changed: a change
            // that leaves the stored value as it was is no refusal.
            if (exec(sql) == 0 && c->LastRowsMatched() != 1) {
                refuseStockRow(*ch.Row, ch.Il);
                return -1;
            }
            continue;
        }
        // Several rows: their differences as a table joined by key, read
        // first in key order (each row found by its key, so only these rows
        // are locked, in the order every save locks them).
        QString diffs;
        QStringList keys;
        for (size_t i = from; i < to; ++i) {
            const TChange &ch = changes[i];
            // The first SELECT names the columns and the others follow by position, so both forms
            // must list the values in the same order. Two rows become SELECT 7 AS idn, -3.0000 AS
            // il and so on, UNION ALL SELECT 9, 1.0000 and so on.
            diffs += (i == from ? QStringLiteral("SELECT %1 AS idn, %2 AS il, %3 AS zam, %4 AS oo, %5 AS rez")
                                : QStringLiteral(" UNION ALL SELECT %1, %2, %3, %4, %5"))
                         .arg(ch.Row->Idn)
                         .arg(deltaNumber(ch.Il, decimals), deltaNumber(ch.Zam, decimals),
                              deltaNumber(ch.OO, decimals), deltaNumber(ch.Rez, decimals));
            keys << QString::number(ch.Row->Idn);
        }
        // The first row that is gone or would fall below zero is refused.
        const auto refuseFirst = [&](const QHash<int, bool> &passes) {
            for (size_t i = from; i < to; ++i)
                if (!passes.value(changes[i].Row->Idn, false)) {
                    refuseStockRow(*changes[i].Row, changes[i].Il);
                    return true;
                }
            return false;
        };
        // Tests the whole group before anything in it is written, because the joined update has no
        // condition that could tell which row failed. FOR UPDATE holds the rows until the
        // transaction ends, so the answer still holds when the update runs.
        if (withQuantities) {
            ++m_statements;
            std::unique_ptr<TSQLResult> r =
                c->ExecuteQuery(QStringLiteral("SELECT t.idn, (ROUND(t.ilosc + %1, %2) >= 0) OR (d.il > 0) FROM (%3) d "
                                               "STRAIGHT_JOIN TowrPo t ON t.idn = d.idn FOR UPDATE")
                                    .arg(guard(QStringLiteral("d.il")))
                                    .arg(decimals)
                                    .arg(diffs));
            QHash<int, bool> passes;
            for (int row = 0; r && row < r->RowCount(); ++row)
                passes.insert(r->Value(row, 0).ToInt(), r->Value(row, 1).ToInt() != 0);
            if (refuseFirst(passes))
                return -1;
        }
        // All columns change in one statement. STRAIGHT_JOIN makes the server read the list of
        // differences first and look each stock row up by key. The part with ilosc is added just
        // when quantities are written.
        exec(QStringLiteral("UPDATE (%1) d STRAIGHT_JOIN TowrPo t ON t.idn = d.idn SET %2t.zamowiono = t.zamowiono + "
                            "d.zam, t.zamowiono_OO = t.zamowiono_OO + d.oo, t.zarezerwowano = t.zarezerwowano + d.rez")
                 .arg(diffs,
                      withQuantities ? QStringLiteral("t.ilosc = ROUND(t.ilosc + d.il, %1), ").arg(decimals)
                                     : QString()));
        // Rows matched are compared, not rows changed, since a row whose stored values stay the
        // same is still a success. Fewer matches than rows in the group means one of them is gone.
        if (c->LastRowsMatched() != int64_t(to - from)) {
            // A row another station deleted meanwhile (rows read above are locked).
            ++m_statements;
            std::unique_ptr<TSQLResult> r = c->ExecuteQuery(
                QStringLiteral("SELECT idn FROM TowrPo WHERE idn IN (%1)").arg(keys.join(u',')));
            QHash<int, bool> passes;
            for (int row = 0; r && row < r->RowCount(); ++row)
                passes.insert(r->Value(row, 0).ToInt(), true);
            // If the second read finds all the keys after all, the first row of the group is
            // named, so a failed save is never left without a report.
            if (!refuseFirst(passes))
                refuseStockRow(*changes[from].Row, changes[from].Il);
            return -1;
        }
    }
    return 0;
}

// Explains a refused row to the user and adds it to m_report, and clears m_allClear. It changes
// nothing in the database; the callers return -1 straight after it. delta is the signed change,
// negative when the document takes goods.
void TDOperDelta::refuseStockRow(const TStockRow &row, double delta)
{
    TSQLConnection *c = connection();
    double now = 0, reserved = 0;
    bool exists = false;
    // Reads the row as it is now, since the loaded copy is what proved out of date. If the row no
    // longer exists, both amounts stay 0 and the message says so.
    if (auto r = c->ExecuteQuery(QStringLiteral("SELECT ilosc, zarezerwowano FROM TowrPo WHERE idn = %1").arg(row.Idn));
        r && r->RowCount()) {
        now = m_mode.Norm(r->Value(0, 0).ToDouble());
        reserved = m_mode.Norm(r->Value(0, 1).ToDouble());
        exists = true;
    }
    const auto names = m_goodsNames.value(row.IdnTowr);
    // Falls back to the goods key when no name is known, so the message still points at something.
    const QString name = names.second.isEmpty() ? row.IdnTowr : names.second;
    const QString why = exists
        ? QStringLiteral("na stanie jest %1, a dokument zabiera %2; stan zmienił w tym czasie inny użytkownik")
              .arg(deltaNumber(now, 2), deltaNumber(-delta, 2))
        : QStringLiteral("wiersza stanu nie ma już w bazie");
    tell(true, 
        QStringLiteral("Nie zapisano stanu towaru \"%1\" (%2) w magazynie %3: %4. Dokument nie został zapisany.")
            .arg(name, names.first)
            .arg(row.Magazyn)
            .arg(why));
    TReportRow r;
    r.GUID = row.PositionGUID;
    r.LP = row.PositionLP;
    r.IdnTowaru = r.IdnTowaruOld = row.IdnTowr;
    r.NazwaTowaru = r.NazwaTowaruOld = names.second;
    r.SymbolTowaru = names.first;
    // The sign is turned, so the report shows the amount taken as a positive number. Example: 2 in
    // stock, 1 reserved, delta -3 gives Ilosc 3, CurrIlosc -1 and CurrDostepne -2.
    r.Ilosc = r.IloscOld = -delta;
    r.UpdateStatus = usModified;
    r.ErrReaction = 0;
    r.AtomDescr = QStringLiteral("Stan towaru zmienił inny użytkownik w czasie zapisu");
    r.CurrIlosc = m_mode.Norm(now + delta);
    r.CurrReserve = reserved;
    r.CurrDostepne = m_mode.Norm(now + delta - reserved);
    r.Magazyn = row.Magazyn;
    m_report.push_back(r);
    m_allClear = false;
}

// Recounts the lines of each order touched by this document instead of adjusting the old counters,
// so they agree with the lines just written. It reads inside the same transaction and therefore
// sees what WriteOrderLines has done.
void TDOperDelta::UpdateOrderCounters()
{
    if (m_lines.empty())
        return;
    TSQLConnection *c = connection();
    QStringList headers;
    // Several lines can belong to one order; each order is recounted once.
    for (const TOrderLine &l : m_lines)
        if (!headers.contains(l.IdnNG))
            headers.append(l.IdnNG);
    const bool closeRealised = m_closeRealised;
    for (const QString &ng : headers) {
        const QString key = c->QuotedString(ng);
        int ile = 0, zreal = 0;
        ++m_statements;
        // The comparison yields 1 or 0 per line, so the sum is the number of fully realised lines.
        // Lines at 5 of 5 and 2 of 3 give ile 2 and zreal 1. SUM over no rows is NULL, hence the
        // HasValue tests.
        if (auto r = c->ExecuteQuery(QStringLiteral("SELECT COUNT(*) AS ilepoz, SUM(zrealizowano >= ilosc) AS "
                                                    "IlepozZreal FROM zmpo WHERE IdnNG = %1")
                                         .arg(key));
            r && r->RowCount()) {
            ile = r->Value(0, 0).HasValue() ? r->Value(0, 0).ToInt() : 0;
            zreal = r->Value(0, 1).HasValue() ? r->Value(0, 1).ToInt() : 0;
        }
        exec(QStringLiteral("UPDATE zmng SET ilepoz = %1, ilepozzreal = %2 WHERE GUID = %3")
                 .arg(ile)
                 .arg(zreal)
                 .arg(key));
        // With the setting on, the order's status is changed once its realised lines equal its
        // lines; a partly realised order keeps its status.
        if (closeRealised && ile == zreal)
            exec(QStringLiteral("UPDATE zmng SET status = 2 WHERE GUID = %1").arg(key));
    }
}

// ---------------------------------------------------------------- positions

int TDOperDelta::ApplyPositions()
{
    if (!m_positions)
        return -1;
    const TDataSetNotifyEvent calc = m_positions->OnCalcFields;
    const TDataSetNotifyEvent beforePost = m_positions->BeforePost;
    // The removal and renumbering below delete and post records, which would otherwise set off the
    // handlers meant for the user's own edits. Both are put back on any way out.
    m_positions->OnCalcFields = nullptr;
    m_positions->BeforePost = nullptr;
    auto restore = qScopeGuard([&] {
        m_positions->OnCalcFields = calc;
        m_positions->BeforePost = beforePost;
    });
    // The server's reason for a refused position row, with the position it
    // names, for the user: a refusal counted without its text left only a
    // bare "not saved".
    QStringList refusals;
    TDataSetProvider *provider = m_positions->Provider();
    TResolverErrorEvent previous;
    if (provider) {
        previous = provider->OnUpdateError;
        provider->OnUpdateError = [&](TComponent *sender, TDeltaRecord &d, EUpdateError &e, TUpdateKind kind,
                                      TResolverResponse &response) {
            // The handler already set runs first, since it may change the response; the refusal is
            // noted according to the response it leaves. The lambda refers to locals of this
            // method, so it must be taken off the provider before they are destroyed.
            if (previous)
                previous(sender, d, e, kind, response);
            if (response == rrSkip || response == rrAbort)
                refusals << operDeltaRefusedPosition(d, e, kind);
        };
    }
    // New positions go in multi-row inserts (the server numbers their keys),
    // not one statement each; a batch of many through the server's routine
    // that inserts it in one statement and does the rows' trigger work (the
    // guard, the movement rows, the kept volumes) once for all of them. A
    // few rows' trigger work costs less than the routine's two statements
    // and its hold of the table's key counter, which other stations' saves
    // wait for.
    const TProviderOptions options = provider ? provider->Options() : 0;
    TDataSetProvider::TStagedInserts staged;
    if (provider) {
        // Added to the options already set, which are restored afterwards, so other uses of the
        // same provider are not affected.
        provider->SetOptions(options | poBatchNumberedInserts);
        staged = provider->StagedInserts();
        provider->SetStagedInserts({
            .Table = QStringLiteral("oppo"),
            .Stage = QStringLiteral("oppo_nowe"),
            .Create = QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS oppo_nowe (lp_nowe BIGINT NOT NULL "
                                     "AUTO_INCREMENT PRIMARY KEY) ENGINE=InnoDB SELECT * FROM oppo LIMIT 0"),
            .Routine = QStringLiteral("oppo_wstaw_nowe"),
            .MinRows = 100,
        });
    }
    // Declared after the handler, options and staging values it uses, so it runs before they are
    // destroyed and the provider is never left holding the lambda above.
    auto back = qScopeGuard([&] {
        if (provider) {
            provider->OnUpdateError = previous;
            provider->SetOptions(options);
            provider->SetStagedInserts(std::move(staged));
        }
    });
    try {
        // Removal comes before renumbering, because it is what opens gaps: numbers 1, 2, 3 without
        // the second leave 1, 3, which then become 1, 2.
        DeleteZeroPositions();
        RenumberPositions();
        // No errors are tolerated: one refused row is enough for a non-zero result. The handler
        // above has by then collected the reasons.
        const int errors = m_positions->ApplyUpdates(0);
        if (errors != 0) {
            if (refusals.isEmpty())
                refusals << QStringLiteral("Pozycje dokumentu nie zostały zapisane.");
            for (const QString &text : std::as_const(refusals))
                tell(true, text);
        }
        return errors;
    } catch (const std::exception &e) {
        tell(true, QStringLiteral("DELTA Oppo: cds.ApplyUpdates(0)\n%1").arg(QString::fromUtf8(e.what())));
        return -1;
    }
}


// Removes positions that carry nothing, except in stock-taking, where a zero is kept. It gathers
// bookmarks first and deletes afterwards, so the walk is not disturbed by records vanishing under
// it. A field the dataset does not have reads as 0 and so counts as zero here.
void TDOperDelta::DeleteZeroPositions()
{
    if (m_stockTaking || !m_positions)
        return;
    TOperDeltaPositionsWalk walk(m_positions);
    TClientDataSet *ds = m_positions;
    auto zero = [&](const char *name) { return m_mode.IsZero(OperDeltaNumber(ds, name, false)); };
    const bool localDeleted = ds->FindField(QStringLiteral("LocalDeleted")) != nullptr;
    std::vector<TBookmark> all;   // last to first
    for (ds->Last(); !ds->IsEmpty(); ds->Prior()) {
        all.push_back(ds->GetBookmark());
        // Stops once the first record has been stored, so it is not added twice.
        if (ds->Bof() || ds->RecNo() <= 1)
            break;
    }
    // The positions that records in m_linked refer to. Its filter is lifted during the reading,
    // because a hidden record still refers to its position.
    QSet<QString> linked;
    if (m_linked && m_linked->FindField(QStringLiteral("guid_oppo"))) {
        const bool filtered = m_linked->Filtered();
        m_linked->SetFiltered(false);
        for (m_linked->First(); !m_linked->Eof(); m_linked->Next())
            linked.insert(m_linked->FieldByName(QStringLiteral("guid_oppo"))->AsString());
        m_linked->SetFiltered(filtered);
    }
    std::vector<TBookmark> doomed;
    for (const TBookmark &b : all) {
        ds->GotoBookmark(b);
        // In a correction a zero is not enough: quantity, net and gross value must be zero and the
        // position marked as deleted. In other documents Ilosc and Iloscdo must both be zero and
        // no linked record may refer to the position.
        if (m_correction) {
            if (localDeleted && zero("Ilosc") && zero("wartnet") && zero("wartbrt") &&
                OperDeltaInt(ds, "LocalDeleted", false) > 0)
                doomed.push_back(b);
        } else if (zero("Ilosc") && zero("Iloscdo") && !linked.contains(OperDeltaText(ds, "GUID", false))) {
            doomed.push_back(b);
        }
    }
    // The uncorrected positions go when the user agreed before the save.
    if (m_correction && m_removeUncorrected) {
        for (const TBookmark &b : all) {
            // Those already chosen are passed over; deleting through the same bookmark twice would
            // go to a record that no longer exists.
            if (std::find(doomed.begin(), doomed.end(), b) != doomed.end())
                continue;
            ds->GotoBookmark(b);
            if (zero("Ilosc") && zero("wartnet") && zero("wartbrt"))
                doomed.push_back(b);
        }
    }
    for (const TBookmark &b : doomed) {
        ds->GotoBookmark(b);
        ds->Delete();
    }
}

// Makes lp run 1, 2, 3 and so on without changing the order of the numbers. It edits just the
// records whose number differs, so a document already in order sends no extra updates.
void TDOperDelta::RenumberPositions()
{
    if (!m_positions || !m_positions->FindField(QStringLiteral("lp")))
        return;
    // An invoice for warehouse documents shows its documents' positions,
    // whose numbers are those documents' own.
    if (OperDeltaInt(m_header, "FVRUdoWZ", false) != 0)
        return;
    TOperDeltaPositionsWalk walk(m_positions);
    TClientDataSet *ds = m_positions;
    TField *lp = ds->FieldByName(QStringLiteral("lp"));
    bool consecutive = true;
    int expected = 1;
    // Checks the numbers in the order the dataset holds them. 1, 2, 4 stops at 4, where 3 was
    // expected. 3, 1, 2 also stops, but after the sort below it needs no edit.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (lp->AsInteger() != expected++) {
            consecutive = false;
            break;
        }
    if (consecutive)
        return;
    // Gaps closed in the positions' own order: the dataset may hold them in
    // the order they were read, which is not their numbers' order, and
    // numbering by it would swap positions at random; equal numbers keep
    // the order they are shown in.
    std::vector<std::pair<int, TBookmark>> order;
    for (ds->First(); !ds->Eof(); ds->Next())
        order.emplace_back(lp->AsInteger(), ds->GetBookmark());
    // Stable, so equal numbers stay in dataset order. Numbers 2, 5, 2 are sorted to 2, 2, 5: the
    // first becomes 1, the second stays 2 and the 5 becomes 3.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    int n = 0;
    // The positions are reached by bookmark, not by moving on from record to record, so the edits
    // cannot upset the walk.
    for (const auto &[number, b] : order) {
        ds->GotoBookmark(b);
        if (lp->AsInteger() != ++n) {
            ds->Edit();
            lp->SetAsInteger(n);
            ds->Post();
        }
    }
}

bool TDOperDelta::uncorrectedZeroPositions()
{
    // Positions of a correction left at zero that the removal of deleted
    // ones does not take: the ones the question is about.
    if (!m_positions || !m_positions->Active())
        return false;
    // Looks past the user's filter, so hidden positions count too, and restores it on the early
    // return as well.
    TOperDeltaPositionsWalk walk(m_positions);
    TClientDataSet *ds = m_positions;
    auto zero = [&](const char *name) { return m_mode.IsZero(OperDeltaNumber(ds, name, false)); };
    const bool localDeleted = ds->FindField(QStringLiteral("LocalDeleted")) != nullptr;
    for (ds->First(); !ds->Eof(); ds->Next())
        if (zero("Ilosc") && zero("wartnet") && zero("wartbrt") &&
            !(localDeleted && OperDeltaInt(ds, "LocalDeleted", false) > 0))
            return true;
    return false;
}

// ---------------------------------------------------------------- datasets for the dialogs

namespace {

// A column of a dialog's dataset: its name, type and caption (none: hidden).
struct TDialogColumn {
    const char *Name;
    TFieldType Type;
    const char *Label;
};

// An in-memory dataset of the columns: quantities in the program's number
// format, the symbol and name narrower than their 50 characters so the
// quantities stay in view.
std::unique_ptr<TClientDataSet> dialogDataSet(const char *name, std::initializer_list<TDialogColumn> columns,
                                              const char *symbolField, const char *nameField)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->setObjectName(QString::fromLatin1(name));
    // The definitions must be complete before CreateDataSet, which makes the fields from them.
    // Text columns hold 50 characters; the other types take no size.
    for (const TDialogColumn &d : columns)
        ds->FieldDefs().Add(QString::fromLatin1(d.Name), d.Type, d.Type == ftString ? 50 : 0);
    ds->CreateDataSet();
    for (const TDialogColumn &d : columns) {
        TField *f = ds->FieldByName(QString::fromLatin1(d.Name));
        if (d.Label)
            f->SetDisplayLabel(QString::fromUtf8(d.Label));
        else
            f->SetVisible(false);
        // Both tests are needed: whole-number columns such as L.p. may be numeric fields as well,
        // but must not be shown with two decimals.
        if (auto *n = qobject_cast<TNumericField *>(f); n && d.Type == ftFloat) {
            n->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
            n->SetDisplayWidth(12);
        }
    }
    ds->FieldByName(QString::fromLatin1(symbolField))->SetDisplayWidth(16);
    ds->FieldByName(QString::fromLatin1(nameField))->SetDisplayWidth(30);
    return ds;
}

}   // namespace

// Copies the checker's notebook rows, with their computed totals, into a dataset of its own;
// editing it does not reach m_notebook. The caller owns the result.
std::unique_ptr<TClientDataSet> TDOperDelta::NotebookDataSet() const
{
    auto ds = dialogDataSet("cdsNotatnik",
                            {{"LP", ftInteger, "L.p."},
                             {"Symbol", ftString, "Symbol towaru"},
                             {"Nazwa", ftString, "Nazwa towaru"},
                             {"IdnTowr", ftString, nullptr},
                             {"Magazyn", ftInteger, "Magazyn"},
                             {"Oddaje", ftFloat, "Oddaje (+)"},
                             {"Zabieram", ftFloat, "Zabieram (-)"},
                             {"Wypadkowa", ftFloat, "Wynik (+/-)"},
                             {"ilosc", ftFloat, "MAG Ilość"},
                             {"zamowiono", ftFloat, nullptr},
                             {"zarezerwowano", ftFloat, "MAG Rezerwacja"},
                             {"niedobor", ftFloat, nullptr},
                             {"MyReserve", ftFloat, "Moja Rezerw."},
                             {"Dostepne", ftFloat, "Dostępne"},
                             {"DostepneWypadkowa", ftFloat, "Ostatecznie"},
                             {"IsUsluga", ftBoolean, nullptr}},
                            "Symbol", "Nazwa");
    ds->FieldByName(QStringLiteral("LP"))->SetDisplayWidth(5);
    ds->FieldByName(QStringLiteral("Magazyn"))->SetDisplayWidth(8);
    // Values are matched to columns by position, so this list and the column list above must be
    // changed together.
    for (const TNotebookRow &n : m_notebook)
        ds->AppendRecord({Variant(n.LP), Variant(n.Symbol), Variant(n.Nazwa), Variant(n.IdnTowr), Variant(n.Magazyn),
                          Variant(n.Oddaje), Variant(n.Zabieram), Variant(n.Wypadkowa()), Variant(n.Ilosc),
                          Variant(n.Zamowiono), Variant(n.Zarezerwowano), Variant(n.Niedobor), Variant(n.MyReserve),
                          Variant(n.Dostepne()), Variant(n.DostepneWypadkowa()), Variant(n.IsUsluga)});
    // Turns the appended rows into plain loaded data; otherwise they would count as pending
    // inserts. The cursor then goes to the top, since appending left it on the last row.
    ds->MergeChangeLog();
    ds->First();
    return ds;
}

// The same kind of copy for the stock rows, with the quantities as the checker has computed them,
// not as they were loaded. A goods missing from m_goodsNames appears with an empty symbol and
// name.
std::unique_ptr<TClientDataSet> TDOperDelta::StockRowsDataSet() const
{
    auto ds = dialogDataSet("cdsTowrPo",
                            {{"idn", ftInteger, nullptr},
                             {"idnTowr", ftString, nullptr},
                             {"symbol", ftString, "Symbol towaru"},
                             {"nazwa", ftString, "Nazwa towaru"},
                             {"magazyn", ftInteger, "Magazyn"},
                             {"ilosc", ftFloat, "Ilość"},
                             {"zamowiono", ftFloat, "Zamówiono"},
                             {"zamowiono_OO", ftFloat, "Zamówienia odbiorców"},
                             {"zarezerwowano", ftFloat, "Rezerwacja"},
                             {"MyReserve", ftFloat, "Moja rezerwacja"},
                             {"Dostepne", ftFloat, "Dostępne"}},
                            "symbol", "nazwa");
    for (const TStockRow &s : m_stock) {
        const auto names = m_goodsNames.value(s.IdnTowr);
        ds->AppendRecord({Variant(s.Idn), Variant(s.IdnTowr), Variant(names.first), Variant(names.second),
                          Variant(s.Magazyn), Variant(s.Ilosc), Variant(s.Zamowiono), Variant(s.ZamowionoOO),
                          Variant(s.Zarezerwowano), Variant(s.MyReserve), Variant(s.Dostepne())});
    }
    ds->MergeChangeLog();
    ds->First();
    return ds;
}
