/*
 * Loads a document and its possible partners, keeps the user's ticks and their order in a plain
 * vector, and saves the choice through server routines. LoadCandidates fills the list; the static
 * methods then change or read only that list and need no connection. Checked and LP belong
 * together: LP orders the ticked rows and is 0 for the others. Selection gives Save its partners
 * in that order, and Preview runs the pairing rule over the same order.
 */
#include "settlements/pairing/SettlingCalls.h"

#include "settlements/state/ServerCall.h"

#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The columns of a document as the candidate list and the pairing rule read
// it; #DOC# is the settled document (its own pairs are left out of the sums).
const QString DocumentColumns = uR"(O.GUID, O.rodzaj, O.platnikGUID, O.CWN, O.CKwota, O.CKwotaWal, O.kurs_rozliczen,
 O.waluta_rozliczen, O.datawystaw, O.dataplatnosci, LEFT(O.KontrNazwa, 75) AS Kontrahent, RS.opis AS RodzajStr,
 CASE WHEN O.rodzaj IN (20, 21, 22) THEN O.nrdokkas WHEN O.rodzaj IN (36, 37) THEN O.nrraportu ELSE O.nrdokfin END AS Nr,
 IF(O.CWN, O.CKwota, 0) AS WN, IF(O.CWN, 0, O.CKwota) AS MA, WR.symbol AS SymbolWaluty,
 IFNULL((SELECT SUM(R.kwotawal) FROM rozrach R WHERE R.idnoper = O.GUID AND R.idnoper2 <> #DOC#), 0) AS SumWal,
 IFNULL((SELECT SUM(R.kwota) FROM rozrach R WHERE R.idnoper = O.GUID AND R.idnoper2 <> #DOC#), 0) AS SumKw,
 IFNULL((SELECT R.lp FROM rozrach R WHERE R.idnoper = #DOC# AND R.idnoper2 = O.GUID), 0) AS ParaLP
 FROM opng O LEFT JOIN operdoc RS ON RS.rodzaj = O.rodzaj LEFT JOIN waluty WR ON WR.idn = O.waluta_rozliczen )"_s;

// NULL reads as zero, so a missing amount does not disturb the sums.
Currency money(const TSQLResult &r, int row, const char *column)
{
    const Variant v = r.Value(row, r.IndexOf(QLatin1String(column)));
    return v.IsNull() ? Currency() : v.ToCurrency();
}

QString text(const TSQLResult &r, int row, const char *column)
{
    const Variant v = r.Value(row, r.IndexOf(QLatin1String(column)));
    return v.IsNull() ? QString() : VarToStr(v);
}

// The columns for the settled document's quoted key; the rest of a statement
// is put together after, so no value is read again as a marker.
QString columnsFor(const QString &quotedDoc)
{
    // The replacement works on a copy; the shared column text keeps its markers for the next
    // document.
    QString columns = DocumentColumns;
    return columns.replace(u"#DOC#"_s, quotedDoc);
}

TPairingDocument pairingOf(const TSQLResult &r, int row)
{
    TPairingDocument d;
    d.GUID = text(r, row, "GUID");
    d.PayerGUID = text(r, row, "platnikGUID");
    d.CWN = r.Value(row, r.IndexOf(u"CWN"_s)).ToInt() != 0;
    d.CKwota = money(r, row, "CKwota");
    d.CKwotaWal = money(r, row, "CKwotaWal");
    // A NULL rate arrives as 0, which makes the pairing rule derive the rate from CKwota and
    // CKwotaWal.
    d.KursRozliczen = money(r, row, "kurs_rozliczen");
    d.SumKwotaWal = money(r, row, "SumWal");
    d.SumKwota = money(r, row, "SumKw");
    return d;
}

}   // namespace

bool TSettlingCalls::LoadDocument(const QString &DocGUID, TPairingDocument &Doc, int &WalutaRozliczen) const
{
    // The same key fills the column markers and the WHERE, so the sums read here cover all pairs
    // of the document itself. Doc and WalutaRozliczen are not changed when the answer is false.
    const QString guid = m_connection->QuotedString(DocGUID);
    const auto r = m_connection->ExecuteQuery(u"SELECT "_s + columnsFor(guid) +
                                              u" WHERE O.GUID = %1 AND O.deleted = 0"_s.arg(guid));
    if (!r || r->RowCount() == 0)
        return false;
    Doc = pairingOf(*r, 0);
    WalutaRozliczen = r->Value(0, r->IndexOf(u"waluta_rozliczen"_s)).ToInt();
    return true;
}

int TSettlingCalls::DocumentKind(const QString &DocGUID) const
{
    const auto r = m_connection->ExecuteQuery(u"SELECT rodzaj FROM opng WHERE GUID = %1 AND deleted = 0"_s.arg(
        m_connection->QuotedString(DocGUID)));
    return r && r->RowCount() ? r->Value(0, 0).ToInt() : 0;
}

// The list comes back in the order of payment date, issue date and idn, with the ticked partners
// left in their places; only their LP is rewritten. It is empty when the document can't be loaded.
std::vector<TSettlementCandidate> TSettlingCalls::LoadCandidates(const QString &DocGUID) const
{
    std::vector<TSettlementCandidate> list;
    TPairingDocument doc;
    int waluta = 0;
    if (!LoadDocument(DocGUID, doc, waluta))
        return list;
    const QString guid = m_connection->QuotedString(DocGUID);
    // The open documents on the other side, and the present partners whatever their remainder.
    const QString sign = TPairingCore::SignOf(doc) > 0 ? u"<"_s : u">"_s;
    // For a positive document the sign is "<": a credit of 80 with CRozliczone of -30 gives -80 +
    // 30 = -50 and is listed. The second branch asks for neither payer nor remainder, so a present
    // partner that is fully settled can still be unticked, but the conditions before the bracket
    // hold for it as well.
    const auto r = m_connection->ExecuteQuery(
        u"SELECT "_s + columnsFor(guid) +
        u" WHERE O.deleted = 0 AND O.rozrachunek = 1 AND O.rodzaj <> 104 AND O.GUID <> %1 AND ("
        u"(O.platnikGUID = %2 AND (IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone) %3 0) OR "
        u"O.GUID IN (SELECT idnoper2 FROM rozrach WHERE idnoper = %1)) ORDER BY O.dataplatnosci, O.datawystaw, O.idn"_s
            .arg(guid, m_connection->QuotedString(doc.PayerGUID), sign));
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TSettlementCandidate c;
        c.Pairing = pairingOf(*r, i);
        c.GUID = c.Pairing.GUID;
        c.Nr = text(*r, i, "Nr");
        c.RodzajStr = text(*r, i, "RodzajStr");
        c.Kontrahent = text(*r, i, "Kontrahent");
        c.SymbolWaluty = text(*r, i, "SymbolWaluty");
        c.Rodzaj = r->Value(i, r->IndexOf(u"rodzaj"_s)).ToInt();
        c.WalutaRozliczen = r->Value(i, r->IndexOf(u"waluta_rozliczen"_s)).ToInt();
        const Variant wystaw = r->Value(i, r->IndexOf(u"datawystaw"_s));
        const Variant platn = r->Value(i, r->IndexOf(u"dataplatnosci"_s));
        c.DataWystaw = wystaw.IsNull() ? 0 : wystaw.ToDateTime();
        c.DataPlatnosci = platn.IsNull() ? 0 : platn.ToDateTime();
        c.WN = money(*r, i, "WN");
        c.MA = money(*r, i, "MA");
        // The sums leave out the pair with the settled document, so this is what the partner could
        // give if that pair were made again. A credit of 100 paired for 40 here and 25 elsewhere
        // shows -75, not -35.
        c.CPozostaloWal = TPairingCore::RemainderWal(c.Pairing);
        c.CPozostalo = (c.Pairing.CWN ? c.Pairing.CKwota : -c.Pairing.CKwota) - c.Pairing.SumKwota;
        c.LP = r->Value(i, r->IndexOf(u"ParaLP"_s)).ToInt();
        // ParaLP is 0 when no pair exists, so a positive number marks a present partner.
        c.Checked = c.LP > 0;
        list.push_back(c);
    }
    // The present partners keep their order; numbered from 1.
    std::vector<TSettlementCandidate *> checked;
    // The pointers are taken only now that the list is complete; a later push_back could move the
    // elements and leave them dangling.
    for (auto &c : list)
        if (c.Checked)
            checked.push_back(&c);
    // Gaps in the stored numbers close up: 2, 5 and 9 become 1, 2 and 3. Equal numbers keep the
    // list's order.
    std::stable_sort(checked.begin(), checked.end(), [](auto *a, auto *b) { return a->LP < b->LP; });
    for (size_t i = 0; i < checked.size(); ++i)
        checked[i]->LP = int(i) + 1;
    return list;
}

bool TSettlingCalls::ToggleChecked(std::vector<TSettlementCandidate> &List, size_t Row, int DocWaluta)
{
    // A row outside the list changes nothing and answers false, the same answer as for a different
    // currency.
    if (Row >= List.size())
        return false;
    TSettlementCandidate &c = List[Row];
    if (c.Checked) {
        // The number is kept before it is cleared, because the rows after it move up by one:
        // unticking 2 of 1, 2, 3 turns 3 into 2.
        const int lp = c.LP;
        c.Checked = false;
        c.LP = 0;
        for (auto &o : List)
            if (o.Checked && o.LP > lp)
                --o.LP;
        return true;
    }
    // Tested only when ticking, so a partner in another currency can still be taken off.
    if (c.WalutaRozliczen != DocWaluta)
        return false;
    // The next number follows the highest in use, not the count: after a row was set to 7 by hand,
    // the new one gets 8.
    int maxLp = 0;
    for (const auto &o : List)
        maxLp = std::max(maxLp, o.Checked ? o.LP : 0);
    c.Checked = true;
    c.LP = maxLp + 1;
    return true;
}

int TSettlingCalls::ParseLP(const QString &Text)
{
    // Blanks around the number are dropped, so " 12 " is 12. Empty text and a number too large for
    // int both give 1, while zero and negative numbers pass as typed.
    bool ok = false;
    const int lp = Text.trimmed().toInt(&ok);
    return ok ? lp : 1;
}

// The other rows are not shifted, so two rows may share a number; the sorts here are stable and
// leave such rows in list order.
void TSettlingCalls::SetLP(std::vector<TSettlementCandidate> &List, size_t Row, int LP)
{
    if (Row < List.size() && List[Row].Checked)
        List[Row].LP = LP;
}

// The old numbers are ignored and the position in the list decides. To keep an order set by hand,
// call SortByLP first: rows numbered 5 and 2 become 1 and 2 as they stand, but after the sort the
// row that had 2 comes first.
void TSettlingCalls::RenumberLP(std::vector<TSettlementCandidate> &List)
{
    int lp = 0;
    for (auto &c : List)
        if (c.Checked)
            c.LP = ++lp;
}

void TSettlingCalls::SortByLP(std::vector<TSettlementCandidate> &List)
{
    // Two unticked rows compare as equal, so a stable sort leaves them in their former order
    // behind the ticked ones.
    std::stable_sort(List.begin(), List.end(), [](const TSettlementCandidate &a, const TSettlementCandidate &b) {
        if (a.Checked != b.Checked)
            return a.Checked;
        return a.Checked && a.LP < b.LP;
    });
}

Currency TSettlingCalls::CheckedSum(const std::vector<TSettlementCandidate> &List)
{
    Currency sum;
    // Each remainder is added without its sign, so credits of -80.00 and -20.00 give 100.00, which
    // can be compared with an unsigned payment amount.
    for (const auto &c : List)
        if (c.Checked)
            sum += c.CPozostaloWal < Currency() ? -c.CPozostaloWal : c.CPozostaloWal;
    return sum;
}

bool TSettlingCalls::PaymentAmountDiffers(int Rodzaj, Currency Amount, Currency Sum)
{
    // Kinds outside this list answer false whatever the amounts. For those in it the comparison is
    // exact, with no tolerance for a grosz.
    static constexpr int payments[] = {20, 21, 36, 37, 55, 56, 88, 89};
    return std::find(std::begin(payments), std::end(payments), Rodzaj) != std::end(payments) && Amount != Sum;
}

QStringList TSettlingCalls::Selection(const std::vector<TSettlementCandidate> &List)
{
    std::vector<const TSettlementCandidate *> checked;
    for (const auto &c : List)
        if (c.Checked)
            checked.push_back(&c);
    // The order matters beyond display: earlier partners are settled first, and the last ones may
    // get nothing.
    std::stable_sort(checked.begin(), checked.end(), [](auto *a, auto *b) { return a->LP < b->LP; });
    QStringList guids;
    for (const auto *c : checked)
        guids << c->GUID;
    return guids;
}

TPairingResult TSettlingCalls::Preview(const TPairingDocument &Doc, const std::vector<TSettlementCandidate> &List)
{
    std::vector<const TSettlementCandidate *> checked;
    for (const auto &c : List)
        if (c.Checked)
            checked.push_back(&c);
    // Must stay the same ordering as in Selection, or the preview would share the amount out
    // differently from the list handed to Save.
    std::stable_sort(checked.begin(), checked.end(), [](auto *a, auto *b) { return a->LP < b->LP; });
    std::vector<TPairingDocument> partners;
    for (const auto *c : checked)
        partners.push_back(c->Pairing);
    return TPairingCore::Settle(Doc, partners);
}

// Three calls in a fixed order: the pairs are stored, the document is recomputed from them, and
// the settlement dates are set last. Partners has to come in settling order, as Selection returns
// it, since the GUIDs are joined with semicolons just as they stand.
TSettleOutcome TSettlingCalls::Save(const QString &DocGUID, const QStringList &Partners) const
{
    const TServerCall call(m_connection);
    TSettleOutcome out;
    QStringList messages;
    const TServerAnswer applied =
        call.Call(u"zelto_rozrach_rozlicz"_s, {u"ROZLICZ.APPLY"_s, DocGUID, Partners.join(u';'), QString(), QString(), QString()});
    if (!applied.Message().isEmpty())
        messages << applied.Message();
    out.Concerns = applied.Text(u"dotyczy"_s);
    out.Pairs = applied.Count();
    const TServerAnswer calc = call.Call(u"zelto_rozrach_rozlicz"_s,
                                         {u"ROZLICZ.CALC.OPNG"_s, DocGUID, QString(), QString(), QString(), u"GETMSG"_s});
    // Both calls may answer with the same text; it is then shown once.
    if (!calc.Message().isEmpty() && !messages.contains(calc.Message()))
        messages << calc.Message();
    // The answer to this call is not read, so a message in it does not reach the outcome.
    call.Call(u"zelto_rozrach_tools"_s, {u"Ustaw_Date_Rozliczenia_ALL"_s, DocGUID, QString(), QString(), QString(), QString()});
    out.Messages = messages.join(u"\r\n"_s);
    return out;
}
