/*
 * Turns rows of opng, the table of cash documents and bank statement lines, into TKasaBankLine
 * values and back, and computes register balances from the same rows. Statements with values run
 * through query(), their values bound by TBound in placeholder order, and lineOf maps a result row
 * to a line. Save completes, checks and writes the lines, then reads them back through Load. The
 * record kinds follow m_cash at the time of the call, so the mode must be set before a method is
 * used. Save turns exceptions into its answer text, while the loading and balance methods let them
 * pass.
 */
#include "settlements/cash/KasaBankController.h"

#include "settlements/pairing/SettlingCalls.h"

#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "db/TransactionGuard.h"

#include <QUuid>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace KasaBankKinds;

namespace {

// Values are bound as text (amounts exact in their decimal form, dates
// "yyyy-MM-dd") or as integers.
struct TBound {
    TParams params;
    // Names run p0, p1 and so on from the count so far, but the SQL holds bare question marks, so
    // the calls must come in the order of the placeholders.
    TBound &text(const QString &v)
    {
        params.CreateParam(ftString, u"p%1"_s.arg(params.Count())).SetValue(Variant(v));
        return *this;
    }
    TBound &number(int v)
    {
        params.CreateParam(ftInteger, u"p%1"_s.arg(params.Count())).SetValue(Variant(v));
        return *this;
    }
    TBound &money(Currency v) { return text(moneyText(v)); }
    // An invalid date is bound as an empty text, so the count of values still matches the count of
    // placeholders.
    TBound &date(const QDate &d) { return text(d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString()); }
    // Raw counts ten-thousandths: 12.5 is raw 125000 and gives "12.5000". The sign is written
    // apart because the whole part can lose it: raw -500 divides to 0, so without the separate
    // minus -0.05 would be sent as "0.0500".
    static QString moneyText(Currency v)
    {
        const int64_t raw = v.Raw();
        const int64_t a = raw < 0 ? -raw : raw;
        return u"%1%2.%3"_s.arg(raw < 0 ? u"-"_s : QString()).arg(a / 10000).arg(a % 10000, 4, 10, QChar(u'0'));
    }
};

// The pointer stays null when Execute hands back no result, so callers test it before they read a
// row.
std::unique_ptr<TSQLResult> query(TSQLConnection *c, const QString &sql, const TBound &b)
{
    std::unique_ptr<TSQLResult> r;
    c->Execute(sql, &b.params, &r);
    return r;
}

Variant cell(const TSQLResult &r, int row, const char *column)
{
    return r.Value(row, r.IndexOf(QLatin1String(column)));
}

QString text(const TSQLResult &r, int row, const char *column)
{
    const Variant v = cell(r, row, column);
    return v.IsNull() ? QString() : VarToStr(v);
}

Currency money(const TSQLResult &r, int row, const char *column)
{
    const Variant v = cell(r, row, column);
    return v.IsNull() ? Currency() : v.ToCurrency();
}

// Meant for sums: SUM over no rows gives one row holding NULL, so an empty report comes out as
// zero, just as an empty result does.
Currency firstMoney(TSQLConnection *c, const QString &sql, const TBound &b)
{
    const auto r = query(c, sql, b);
    if (!r || r->RowCount() == 0 || r->Value(0, 0).IsNull())
        return Currency();
    return r->Value(0, 0).ToCurrency();
}

// Load and LoadSet share this text, which ends in the FROM clause so that each can add its own
// WHERE. lineOf reads the columns by name, so their order is free, but a field it reads must be
// listed here.
const QString LineColumns =
    u"O.GUID, O.idn, O.rodzaj, O.nrkasy, O.nrraportu, O.nrdokkas, O.datawystaw, O.zaplacono, O.kurs, O.kontofk, "
    "O.kontrGUID, O.KontrNazwa, O.kontrsymbol, O.opis, O.uwagi, O.rozrachunek, O.tymczasowa, O.deleted, "
    "O.pozycjawyciagu, O.podpozycja, O.status, O.kontofk2, O.katcol0, O.katcol1, O.katcol2, O.katcol3, O.katcol4, "
    "O.zaksiegowana, O.blokada_fifo FROM opng O "_s;

// NULL texts and amounts become empty and zero, and a NULL date becomes 0, which dateOf turns back
// into an invalid QDate. ZewnRef is not among the columns read, so a loaded line holds its default
// there.
TKasaBankLine lineOf(const TSQLResult &r, int row)
{
    TKasaBankLine l;
    l.GUID = text(r, row, "GUID");
    l.Idn = cell(r, row, "idn").ToInt();
    l.Rodzaj = cell(r, row, "rodzaj").ToInt();
    l.NrKasy = cell(r, row, "nrkasy").ToInt();
    l.NrRaportu = text(r, row, "nrraportu");
    l.NrDokKas = text(r, row, "nrdokkas");
    const Variant d = cell(r, row, "datawystaw");
    l.DataWystaw = d.IsNull() ? 0 : d.ToDateTime();
    l.Zaplacono = money(r, row, "zaplacono");
    l.Kurs = money(r, row, "kurs");
    l.KontoFK = text(r, row, "kontofk");
    l.KontrGUID = text(r, row, "kontrGUID");
    l.KontrNazwa = text(r, row, "KontrNazwa");
    l.KontrSymbol = text(r, row, "kontrsymbol");
    l.Opis = text(r, row, "opis");
    l.Uwagi = text(r, row, "uwagi");
    l.Rozrachunek = cell(r, row, "rozrachunek").ToInt() != 0;
    l.Tymczasowa = cell(r, row, "tymczasowa").ToInt() != 0;
    l.Deleted = cell(r, row, "deleted").ToInt() != 0;
    l.PozycjaWyciagu = cell(r, row, "pozycjawyciagu").ToInt();
    l.Podpozycja = cell(r, row, "podpozycja").ToInt();
    l.Status = cell(r, row, "status").ToInt();
    l.KontoFK2 = text(r, row, "kontofk2");
    l.Zaksiegowana = cell(r, row, "zaksiegowana").ToInt();
    l.BlokadaFifo = cell(r, row, "blokada_fifo").ToInt() != 0;
    static const char *const categories[] = {"katcol0", "katcol1", "katcol2", "katcol3", "katcol4"};
    for (int i = 0; i < 5; ++i)
        l.KatCol[i] = cell(r, row, categories[i]).ToInt();
    return l;
}

QDate dateOf(TDateTime d) { return d == 0 ? QDate() : DateTimeToQDate(d); }

}   // namespace

TINgPoCOMKasaBank::TINgPoCOMKasaBank(TSQLConnection *Connection, bool Cash) : m_connection(Connection), m_cash(Cash) {}

QString TINgPoCOMKasaBank::RightsKey() const { return m_cash ? u"opng|rodzaj|KS"_s : u"opng|rodzaj|BN"_s; }

// The key has 38 characters with its braces, in upper case.
QString TINgPoCOMKasaBank::NewKey() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

// Fixed text that is placed into IN lists, so no outside value enters the SQL this way. The
// opening kinds are part of it: a sum over kinds() counts an opening balance like any other
// amount, while LoadSet and ReportSums use shorter lists without them.
QString TINgPoCOMKasaBank::kinds() const { return m_cash ? u"20, 21, 22"_s : u"36, 37, 38, 63"_s; }

QString TINgPoCOMKasaBank::openingKinds() const { return m_cash ? u"22"_s : u"38, 63"_s; }

// Line is left untouched when the answer is false, so a caller can keep what it had.
bool TINgPoCOMKasaBank::Load(const QString &GUID, TKasaBankLine &Line) const
{
    const auto r = query(m_connection, u"SELECT "_s + LineColumns + u"WHERE O.GUID = ? AND O.deleted = 0"_s,
                         TBound().text(GUID));
    if (!r || r->RowCount() == 0)
        return false;
    Line = lineOf(*r, 0);
    return true;
}

std::vector<TKasaBankLine> TINgPoCOMKasaBank::LoadSet(int NrKasy, const QString &NrRaportu, const QDate &Date) const
{
    std::vector<TKasaBankLine> set;
    TBound b;
    b.text(NrRaportu).number(NrKasy);
    QString sql = u"SELECT "_s + LineColumns + u"WHERE O.nrraportu = ? AND O.nrkasy = ? AND O.deleted = 0 AND "_s +
                  (m_cash ? u"O.rodzaj IN (20, 21)"_s : u"O.rodzaj IN (36, 37)"_s);
    // The date narrows bank statements only; a cash report is read whole whatever Date holds. Its
    // placeholder is added to the SQL last, so it is bound last too.
    if (!m_cash && Date.isValid()) {
        sql += u" AND O.datawystaw = ?"_s;
        b.date(Date);
    }
    // idn settles ties, so lines that share a position and sub-position come in the same order
    // each time.
    sql += u" ORDER BY O.pozycjawyciagu, O.podpozycja, O.idn"_s;
    const auto r = query(m_connection, sql, b);
    for (int i = 0; r && i < r->RowCount(); ++i)
        set.push_back(lineOf(*r, i));
    return set;
}

TKasaBankLine TINgPoCOMKasaBank::NewSetLine(const std::vector<TKasaBankLine> &Set, int Rodzaj, int NrKasy,
                                            const QString &NrRaportu, TDateTime Date)
{
    TKasaBankLine l;
    l.Rodzaj = Rodzaj;
    l.NrKasy = NrKasy;
    l.NrRaportu = NrRaportu;
    l.DataWystaw = Date;
    // The highest position counts, not the number of lines, because positions can have gaps: a set
    // at 1, 2 and 5 gives 6, where counting would give 4.
    int top = 0;
    for (const TKasaBankLine &o : Set)
        top = std::max(top, o.PozycjaWyciagu);
    l.PozycjaWyciagu = top + 1;
    l.Podpozycja = 1;
    // The rate comes from the last line in list order, which need not be the one with the highest
    // position.
    if (!Set.empty())
        l.Kurs = Set.back().Kurs;
    return l;
}

QString TINgPoCOMKasaBank::Save(std::vector<TKasaBankLine> &Lines, const std::map<size_t, QStringList> &Partners)
{
    // Completion runs first so that the checks judge the lines as they will be written. It changes
    // the caller's lines even when the answer is a refusal.
    for (TKasaBankLine &l : Lines)
        TKasaBankRules::CompleteRecord(l);
    if (const QString refusal = TKasaBankRules::CheckLines(Lines); !refusal.isEmpty())
        return refusal;
    // One key per line, in the order of Lines. A key stays empty when its line was not written,
    // and the read-back after the commit relies on that, so the list is declared outside the try.
    std::vector<QString> keys(Lines.size());
    try {
        // A desk's first report opens before the documents join it.
        std::map<int, QDate> desks;
        // emplace keeps the first entry of a desk: two new documents on desk 3 lead to one check
        // and at most one opening, with the date of the earlier one in the list. Lines that
        // already name a report are passed over.
        for (const TKasaBankLine &l : Lines)
            if (IsCash(l.Rodzaj) && l.GUID.isEmpty() && !l.Deleted && l.NrRaportu.isEmpty())
                desks.emplace(l.NrKasy, dateOf(l.DataWystaw));
        for (const auto &[desk, date] : desks)
            if (CurrentReport(desk).isEmpty())
                query(m_connection, u"CALL kasabank_raport_otworz(?, ?)"_s, TBound().number(desk).date(date));
        // All lines share this transaction, so an exception on the third line keeps the first two
        // from being committed as well.
        TTransactionGuard transaction(*m_connection);
        for (size_t i = 0; i < Lines.size(); ++i) {
            TKasaBankLine &l = Lines[i];
            const QDate date = dateOf(l.DataWystaw);
            if (l.GUID.isEmpty()) {
                // Added and removed before it was ever saved: there is no row to mark, and the
                // continue also skips its partners.
                if (l.Deleted)
                    continue;
                keys[i] = NewKey();
                TBound b;
                // The values follow the column list of the INSERT one by one. The rate is bound
                // twice, for kurs and kurs_rozliczen, and so is the counterparty key, for
                // kontrGUID and platnikGUID, so a new line starts with the payer equal to the
                // counterparty. A new column needs its value at the same place in both lists.
                b.text(keys[i]).number(l.Rodzaj).number(IsCash(l.Rodzaj) ? GroupCash : GroupBank).number(l.NrKasy);
                // Report numbers are compared as text, so a bank number loses its outer blanks
                // before it is stored; a cash number goes in unchanged.
                b.text(IsCash(l.Rodzaj) ? l.NrRaportu : l.NrRaportu.trimmed()).date(date).money(l.Zaplacono);
                b.money(l.Kurs).money(l.Kurs).text(l.KontoFK).text(l.KontrGUID).text(l.KontrGUID);
                b.text(l.KontrNazwa).text(l.KontrSymbol).text(l.Opis).text(l.Uwagi).number(l.Rozrachunek ? 1 : 0);
                b.number(l.Tymczasowa ? 1 : 0).number(l.PozycjaWyciagu).number(l.Podpozycja).text(l.ZewnRef);
                b.text(l.KontoFK2);
                for (const int k : l.KatCol)
                    b.number(k);
                b.number(l.BlokadaFifo ? 1 : 0);
                query(m_connection,
                      u"INSERT INTO opng (GUID, rodzaj, grupaoper, nrkasy, nrraportu, datawystaw, zaplacono, kurs, "
                      "kurs_rozliczen, kontofk, kontrGUID, platnikGUID, KontrNazwa, kontrsymbol, opis, uwagi, "
                      "rozrachunek, tymczasowa, pozycjawyciagu, podpozycja, GUID_zewn, kontofk2, katcol0, katcol1, "
                      "katcol2, katcol3, katcol4, blokada_fifo, dzial, waluta_rozliczen) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, ''), ?, ?, ?, ?, ?, "
                      "?, ?, 1, 0)"_s,
                      b);
                // The number is given by key, so the row must be in the table first. Other kinds
                // and later updates do not come through here.
                if (l.Rodzaj == KP || l.Rodzaj == KW)
                    query(m_connection, u"CALL kasabank_numeruj(?)"_s, TBound().text(keys[i]));
            } else if (l.Deleted) {
                // The row stays in the table and is only marked. The reads in this class filter on
                // deleted = 0, so it drops out of sets and balances.
                query(m_connection, u"UPDATE opng SET deleted = 1 WHERE GUID = ? AND deleted = 0"_s,
                      TBound().text(l.GUID));
                keys[i] = l.GUID;
            } else {
                keys[i] = l.GUID;
                // A saved line paid by another payer loses its pairs (its
                // partners are recomputed) in this transaction; new ones
                // given for it are paired after its update.
                const auto payer = query(m_connection,
                                         u"SELECT platnikGUID, (SELECT COUNT(*) FROM rozrach WHERE idnoper = O.GUID) "
                                         "FROM opng O WHERE O.GUID = ? AND O.deleted = 0 FOR UPDATE"_s,
                                         TBound().text(l.GUID));
                // True only when the stored payer differs from the new one and the line has pairs;
                // with none there is nothing to clear. FOR UPDATE holds the row until the
                // transaction ends, so the payer cannot change between this test and the update.
                const bool payerChanged = payer && payer->RowCount() > 0 &&
                                          VarToStr(payer->Value(0, 0)) != l.KontrGUID && payer->Value(0, 1).ToInt() > 0;
                // The pairs go before the payer changes (the server keeps
                // the payer of a line its pairs name).
                if (payerChanged)
                    TSettlingCalls(m_connection).Save(l.GUID, {});
                TBound b;
                // tymczasowa is not among these values, so editing a draft does not approve it
                // here; SetTemporary does that. In the SET list platnikGUID must stay after
                // kontrGUID: MySQL assigns from left to right, so it takes the new key, and placed
                // earlier it would copy the old one.
                b.number(l.Rodzaj).number(l.NrKasy).text(l.NrRaportu).date(date).money(l.Zaplacono).money(l.Kurs);
                b.text(l.KontoFK).text(l.KontrGUID).text(l.KontrNazwa).text(l.KontrSymbol).text(l.Opis).text(l.Uwagi);
                b.number(l.Rozrachunek ? 1 : 0).number(l.PozycjaWyciagu).number(l.Podpozycja).text(l.KontoFK2);
                for (const int k : l.KatCol)
                    b.number(k);
                b.number(l.BlokadaFifo ? 1 : 0).text(l.GUID);
                query(m_connection,
                      u"UPDATE opng SET rodzaj = ?, nrkasy = ?, nrraportu = ?, datawystaw = ?, zaplacono = ?, "
                      "kurs = ?, kontofk = ?, kontrGUID = ?, platnikGUID = kontrGUID, KontrNazwa = ?, "
                      "kontrsymbol = ?, opis = ?, uwagi = ?, rozrachunek = ?, pozycjawyciagu = ?, podpozycja = ?, "
                      "kontofk2 = ?, katcol0 = ?, katcol1 = ?, katcol2 = ?, katcol3 = ?, katcol4 = ?, blokada_fifo = ? "
                      "WHERE GUID = ? AND deleted = 0"_s,
                      b);
            }
            // Runs after the row is written, since the pairs name its key. Partners is looked up
            // by the index in Lines, so the lines must not be reordered before this point. An
            // entry with an empty list is still sent, while a line without an entry is not paired
            // here.
            if (const auto p = Partners.find(i); p != Partners.end() && !l.Deleted)
                TSettlingCalls(m_connection).Save(keys[i], p->second);
        }
        transaction.Commit();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    // The last line in the list with an account wins: accounts A, none and B leave B. Deleted
    // lines do not count, and nothing is remembered when the save failed.
    for (const TKasaBankLine &l : Lines)
        if (!l.Deleted && !l.KontoFK.isEmpty())
            LastKontoFK = l.KontoFK;
    // What the server stored: keys, numbers, reports, positions, amounts.
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (keys[i].isEmpty())
            continue;
        const bool deleted = Lines[i].Deleted;
        TKasaBankLine stored;
        // If the stored row cannot be loaded, the line keeps its values but still gets its key, so
        // the next Save updates it instead of inserting it a second time. A deleted line is not
        // read back, as Load would not find it.
        if (!deleted && Load(keys[i], stored))
            Lines[i] = stored;
        else
            Lines[i].GUID = keys[i];
    }
    return QString();
}

// Where fiscal years overlap, the one that starts last is taken. A row with an open end counts as
// none, and the range is then 1 January to 31 December of the date's own year.
TFiscalRange TINgPoCOMKasaBank::FiscalRange(const QDate &Date) const
{
    const QDate d = Date.isValid() ? Date : QDate::currentDate();
    const auto r = query(m_connection,
                         u"SELECT databo, databz FROM lata_obrachunkowe WHERE ? BETWEEN databo AND databz "
                         "ORDER BY databo DESC LIMIT 1"_s,
                         TBound().date(d));
    if (r && r->RowCount() > 0 && !r->Value(0, 0).IsNull() && !r->Value(0, 1).IsNull())
        return {DateTimeToQDate(r->Value(0, 0).ToDateTime()), DateTimeToQDate(r->Value(0, 1).ToDateTime())};
    return {QDate(d.year(), 1, 1), QDate(d.year(), 12, 31)};
}

// Works in two steps: it finds the first date of the report, then the earliest opening document of
// the fiscal year not later than that date. An empty number, or a report without lines, stands at
// today.
QDate TINgPoCOMKasaBank::GetOpeningBalanceDate(const QString &NrRaportu, int NrKasy, const QDate &InYear) const
{
    QDate reportDate = QDate::currentDate();
    if (!NrRaportu.isEmpty()) {
        const auto r = query(m_connection,
                             u"SELECT MIN(datawystaw) FROM opng WHERE deleted = 0 AND tymczasowa = 0 AND nrkasy = ? "
                             "AND nrraportu = ? AND rodzaj IN (%1)"_s.arg(m_cash ? u"20, 21, 22"_s
                                                                                : u"36, 37, 38, 63"_s),
                             TBound().number(NrKasy).text(NrRaportu));
        if (r && r->RowCount() > 0 && !r->Value(0, 0).IsNull())
            reportDate = DateTimeToQDate(r->Value(0, 0).ToDateTime());
    }
    // A valid InYear decides the fiscal year; otherwise the date of the report does.
    const TFiscalRange year = FiscalRange(InYear.isValid() ? InYear : reportDate);
    const auto r = query(m_connection,
                         u"SELECT MIN(datawystaw) FROM opng WHERE deleted = 0 AND tymczasowa = 0 AND nrkasy = ? "
                         "AND datawystaw <= ? AND datawystaw BETWEEN ? AND ? AND rodzaj IN (%1)"_s.arg(openingKinds()),
                         TBound().number(NrKasy).date(reportDate).date(year.From).date(year.To));
    if (r && r->RowCount() > 0 && !r->Value(0, 0).IsNull())
        return DateTimeToQDate(r->Value(0, 0).ToDateTime());
    return QDate();
}

// CWN marks the side that is subtracted: a receipt of 300 and a payment of 120 sum to 180. The
// three queries find the report's date, look for its own opening documents, and only without those
// add up what came before.
Currency TINgPoCOMKasaBank::GetOpeningBalance(const QString &NrRaportu, int NrKasy, const QDate &InYear,
                                              const QDate &WorkingDate) const
{
    const TFiscalRange year = FiscalRange(InYear);
    const QString signedSum = u"SUM(IF(CWN, -CKwotaWal, CKwotaWal))"_s;
    const auto r = query(m_connection,
                         u"SELECT MIN(datawystaw) FROM opng WHERE deleted = 0 AND tymczasowa = 0 AND nrkasy = ? "
                         "AND nrraportu = ? AND datawystaw BETWEEN ? AND ? AND rodzaj IN (%1)"_s.arg(kinds()),
                         TBound().number(NrKasy).text(NrRaportu).date(year.From).date(year.To));
    const QDate reportDate = r && r->RowCount() > 0 && !r->Value(0, 0).IsNull()
                                 ? DateTimeToQDate(r->Value(0, 0).ToDateTime())
                                 : WorkingDate;
    const auto own = query(m_connection,
                           u"SELECT COUNT(*), "_s + signedSum +
                               u" FROM opng WHERE deleted = 0 AND tymczasowa = 0 AND nrkasy = ? AND nrraportu = ? "
                               "AND datawystaw BETWEEN ? AND ? AND rodzaj IN (%1)"_s.arg(openingKinds()),
                           TBound().number(NrKasy).text(NrRaportu).date(year.From).date(year.To));
    // The count, not the sum, decides: a report whose own opening balance is zero returns zero
    // here and does not fall through to the sum of earlier lines.
    if (own && own->RowCount() > 0 && own->Value(0, 0).ToInt() > 0)
        return own->Value(0, 1).IsNull() ? Currency() : own->Value(0, 1).ToCurrency();
    // Report numbers compare as text (the server's collation), as they are stored.
    return firstMoney(m_connection,
                      u"SELECT "_s + signedSum +
                          u" FROM opng WHERE deleted = 0 AND tymczasowa = 0 AND nrkasy = ? AND rodzaj IN (%1) "
                          "AND datawystaw BETWEEN ? AND ? AND (datawystaw < ? OR (datawystaw = ? AND nrraportu < ?))"_s
                              .arg(kinds()),
                      TBound().number(NrKasy).date(year.From).date(year.To).date(reportDate).date(reportDate).text(
                          NrRaportu));
}

// LeaveOutIdn lets a caller see the balance as it stands without one document: with an opening of
// 500, a KP of 200 and a KW of 50 the answer is 650, and 700 when the KW is left out.
Currency TINgPoCOMKasaBank::GetReportBalance(const QString &NrRaportu, int NrKasy, const QDate &InYear,
                                             int LeaveOutIdn) const
{
    if (!m_cash)
        return Currency();
    const Currency lines =
        firstMoney(m_connection,
                   u"SELECT SUM(IF(CWN, -CKwotaWal, CKwotaWal)) FROM opng WHERE deleted = 0 AND tymczasowa = 0 "
                   "AND nrkasy = ? AND nrraportu = ? AND rodzaj IN (20, 21) AND idn <> ?"_s,
                   TBound().number(NrKasy).text(NrRaportu).number(LeaveOutIdn));
    return lines + GetOpeningBalance(NrRaportu, NrKasy, InYear);
}

// The sum starts on the date of the latest opening document and includes it, so that amount is the
// base. With an opening of 100, then 50 in and 20 out, it gives 130; lines dated on Date itself do
// not count. Without an opening document it starts in 1900. Here zaplacono is added as stored,
// with no sign taken from CWN.
Currency TINgPoCOMKasaBank::BalanceBefore(int NrKasy, const QDate &Date) const
{
    const auto r = query(m_connection,
                         u"SELECT MAX(datawystaw) FROM opng WHERE nrkasy = ? AND rodzaj IN (%1) AND deleted = 0 "
                         "AND tymczasowa = 0"_s.arg(openingKinds()),
                         TBound().number(NrKasy));
    const QDate from = r && r->RowCount() > 0 && !r->Value(0, 0).IsNull() ? DateTimeToQDate(r->Value(0, 0).ToDateTime())
                                                                          : QDate(1900, 1, 1);
    return firstMoney(m_connection,
                      u"SELECT SUM(zaplacono) FROM opng WHERE nrkasy = ? AND datawystaw >= ? AND datawystaw < ? "
                      "AND rodzaj IN (%1) AND deleted = 0 AND tymczasowa = 0"_s.arg(kinds()),
                      TBound().number(NrKasy).date(from).date(Date));
}

// Each line goes to one side only: to Ma where CWN is set, else to Wn. Wn less Ma therefore equals
// the signed sum of the same lines. Opening balances are not included, and an empty report sets
// both to zero.
void TINgPoCOMKasaBank::ReportSums(const QString &NrRaportu, int NrKasy, Currency &Wn, Currency &Ma) const
{
    const auto r = query(m_connection,
                         u"SELECT SUM(IF(CWN, 0, CKwotaWal)), SUM(IF(CWN, CKwotaWal, 0)) FROM opng WHERE "
                         "nrraportu = ? AND nrkasy = ? AND rodzaj IN (%1) AND deleted = 0 AND tymczasowa = 0"_s
                             .arg(m_cash ? u"20, 21"_s : u"36, 37"_s),
                         TBound().text(NrRaportu).number(NrKasy));
    Wn = r && r->RowCount() && !r->Value(0, 0).IsNull() ? r->Value(0, 0).ToCurrency() : Currency();
    Ma = r && r->RowCount() && !r->Value(0, 1).IsNull() ? r->Value(0, 1).ToCurrency() : Currency();
}

// Save uses the empty answer as the sign that the desk's first report must be opened.
QString TINgPoCOMKasaBank::CurrentReport(int NrKasy) const
{
    const auto r = query(m_connection, u"CALL kasabank_raport_biezacy(?)"_s, TBound().number(NrKasy));
    return r && r->RowCount() ? text(*r, 0, "nrraportu") : QString();
}

// The kinds are the cash ones whatever the mode, so the question makes sense for a cash desk only.
bool TINgPoCOMKasaBank::HasTemporaryInReport(const QString &NrRaportu, int NrKasy) const
{
    const auto r = query(m_connection,
                         u"SELECT COUNT(*) FROM opng WHERE rodzaj IN (20, 21, 22) AND nrraportu = ? AND nrkasy = ? "
                         "AND tymczasowa <> 0 AND deleted = 0"_s,
                         TBound().text(NrRaportu).number(NrKasy));
    return r && r->RowCount() && r->Value(0, 0).ToInt() > 0;
}

void TINgPoCOMKasaBank::SetTemporary(const QString &GUID, bool Flag) const
{
    query(m_connection, u"CALL rozrach_Change_Tymczasowa('', ?, ?, '', '')"_s, TBound().text(GUID).number(Flag ? 1 : 0));
}

// The call names the desk and no report, so the server picks the one to close. The three flags are
// bound as 1 or 0. Without a result row the outcome comes back with empty texts and a zero
// balance.
TCloseReportOutcome TINgPoCOMKasaBank::CloseCashReport(int NrKasy, bool CloseDocuments, bool GenerateOpening,
                                                       bool OpeningNextDay) const
{
    const auto r = query(m_connection, u"CALL kasabank_raport_zamknij(?, ?, ?, ?)"_s,
                         TBound().number(NrKasy).number(CloseDocuments).number(GenerateOpening).number(OpeningNextDay));
    TCloseReportOutcome o;
    if (r && r->RowCount()) {
        o.Closed = text(*r, 0, "Zamkniety");
        o.Next = text(*r, 0, "Nastepny");
        o.Balance = money(*r, 0, "Saldo");
        o.OpeningGUID = text(*r, 0, "GUID");
    }
    return o;
}

std::vector<TRegisterItem> TINgPoCOMKasaBank::Registers() const
{
    std::vector<TRegisterItem> items;
    // The aliases give both tables the same column names, so one loop reads desks and bank
    // accounts alike; a column added to one query needs its counterpart in the other.
    const auto r = m_connection->ExecuteQuery(
        m_cash ? u"SELECT idn, nazwakasy AS nazwa, symbol, waluta FROM kasy WHERE nieaktywna = 0 ORDER BY idn"_s
               : u"SELECT Idn AS idn, NazwaKonta AS nazwa, NazwaBanku AS symbol, Waluta AS waluta FROM banki "
                 "WHERE nieaktywna = 0 ORDER BY Idn"_s);
    for (int i = 0; r && i < r->RowCount(); ++i)
        items.push_back({cell(*r, i, "idn").ToInt(), text(*r, i, "nazwa"), text(*r, i, "symbol"),
                         cell(*r, i, "waluta").ToInt()});
    return items;
}

std::vector<TPartyItem> TINgPoCOMKasaBank::Counterparties() const
{
    std::vector<TPartyItem> items;
    // The list ends after the first 5000 symbols, and names are cut to 80 characters, so Name
    // suits display and may be shorter than the stored one.
    const auto r = m_connection->ExecuteQuery(
        u"SELECT GUID, symbol, LEFT(nazwa, 80) AS nazwa, kontofk FROM kontrah ORDER BY symbol LIMIT 5000"_s);
    for (int i = 0; r && i < r->RowCount(); ++i)
        items.push_back({text(*r, i, "GUID"), text(*r, i, "symbol"), text(*r, i, "nazwa"), text(*r, i, "kontofk")});
    return items;
}

// A line without a key has no pairs yet, so the server is not asked. The count is the same one
// Save makes before it clears the pairs.
QString TINgPoCOMKasaBank::PlatnikChanged(const QString &LineGUID) const
{
    if (LineGUID.isEmpty() || !m_connection)
        return QString();
    try {
        const auto r = query(m_connection, u"SELECT COUNT(*) FROM rozrach WHERE idnoper = ?"_s, TBound().text(LineGUID));
        return r && r->RowCount() > 0 && r->Value(0, 0).ToInt() > 0 ? PayerChangeText : QString();
    } catch (const std::exception &) {
        // Not known: the save clears the pairs of a changed payer anyway.
        return QString();
    }
}

// The answer has five entries whatever the server holds, and entry 0 belongs to katcol0, while the
// tables count the columns from 1; hence i + 1 in the queries.
std::vector<TCategoryColumn> TINgPoCOMKasaBank::CategoryColumns(const QDate &InYear) const
{
    std::vector<TCategoryColumn> columns(5);
    const QDate d = InYear.isValid() ? InYear : QDate::currentDate();
    // The calendar year stands in when no fiscal year holds the date or the lookup fails. Errors
    // of the later queries are not caught here.
    int year = d.year();
    try {
        const auto y = query(m_connection,
                             u"SELECT idn FROM lata_obrachunkowe WHERE ? BETWEEN databo AND databz ORDER BY databo DESC "
                             "LIMIT 1"_s,
                             TBound().date(d));
        if (y && y->RowCount() > 0)
            year = y->Value(0, 0).ToInt();
    } catch (const std::exception &) {
    }
    for (int i = 0; i < 5; ++i) {
        TCategoryColumn &c = columns[size_t(i)];
        c.Name = u"Kategoria kolumnowa %1"_s.arg(i + 1);
        const auto n = query(m_connection,
                             u"SELECT Nazwa FROM slowniki_pierwotne_def WHERE IsCatCol = 1 AND Typ = 0 AND ColNr = ? "
                             "AND Unvisible = 0 LIMIT 1"_s,
                             TBound().number(i + 1));
        // A missing or blank name keeps the default one, such as "Kategoria kolumnowa 1", so a
        // column is not left without a caption.
        if (n && n->RowCount() > 0 && !VarToStr(n->Value(0, 0)).trimmed().isEmpty())
            c.Name = VarToStr(n->Value(0, 0)).trimmed();
        // One value per key: the year's own, else the one of every year.
        const auto v = query(m_connection,
                             u"SELECT K.klucz, K.valuex FROM katcols K WHERE K.typ = 0 AND K.colnr = ? "
                             "AND K.nieaktywna = 0 AND (K.rok = ? OR K.rok = 0 AND NOT EXISTS (SELECT 1 FROM katcols Y "
                             "WHERE Y.typ = 0 AND Y.colnr = K.colnr AND Y.klucz = K.klucz AND Y.rok = ? AND Y.rok <> 0)) "
                             "ORDER BY K.valuex"_s,
                             TBound().number(i + 1).number(year).number(year));
        // If key 7 has one text under rok 0 and another under the chosen year, only the year's
        // text arrives; a key known under rok 0 alone arrives with that text.
        for (int r = 0; v && r < v->RowCount(); ++r)
            c.Values.push_back({v->Value(r, 0).ToInt(), VarToStr(v->Value(r, 1))});
    }
    return columns;
}
