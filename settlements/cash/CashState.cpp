/*
 * Reads a cash desk's reports, their totals per salesman and the till's denominations from the
 * database, with the rows of opng as the common source. The denomination counts live as text in
 * the dotyczy column of the row of kind 22: CountsText writes that text for StoreCounts, and
 * ParseCounts reads it for Denominations. The two must therefore change together. The object keeps
 * no rows between calls, so each call queries again.
 */
#include "settlements/cash/CashState.h"

#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;

namespace {

// The statements use "?" marks, so values bind by position: desk first, then the report if asked
// for. The result stays null unless Execute fills it, which is why callers test it before reading
// rows.
std::unique_ptr<TSQLResult> run(TSQLConnection *c, const QString &sql, int desk, const QString &report = QString(),
                                bool withReport = false)
{
    TParams p;
    p.CreateParam(ftInteger, u"k"_s).SetValue(Variant(desk));
    if (withReport)
        p.CreateParam(ftString, u"r"_s).SetValue(Variant(report));
    std::unique_ptr<TSQLResult> r;
    c->Execute(sql, &p, &r);
    return r;
}

}   // namespace

Currency TDenomination::Wartosc() const { return Factor * Currency(Ilosc); }

std::vector<TCashReportItem> TCashState::Reports(int NrKasy) const
{
    std::vector<TCashReportItem> items;
    // A report's documents may bear different dates; the latest one dates the report, and equal
    // dates are ordered by number.
    const auto r = run(m_controller->Connection(),
                       u"SELECT nrraportu, MAX(datawystaw) FROM opng WHERE nrkasy = ? AND rodzaj IN (20, 21) AND "
                       "deleted = 0 GROUP BY nrraportu ORDER BY MAX(datawystaw), nrraportu"_s,
                       NrKasy);
    for (int i = 0; r && i < r->RowCount(); ++i)
        items.push_back({VarToStr(r->Value(i, 0)),
                         r->Value(i, 1).IsNull() ? QDate() : DateTimeToQDate(r->Value(i, 1).ToDateTime())});
    return items;
}

std::vector<TCashStateRow> TCashState::Summary(int NrKasy, const QString &NrRaportu) const
{
    std::vector<TCashStateRow> rows;
    // Grouping is by the shown name, so salesmen of the same name share a row, and a missing or
    // blank name falls under " pozostałe". Amounts with CWN set go to the second sum (MA), the
    // others to the first (WN).
    const auto r = run(m_controller->Connection(),
                       u"SELECT IF(IFNULL(k.nazwa, '') <> '', k.nazwa, ' pozostałe') AS kasa_wyr, "
                       "SUM(IF(o.CWN, 0, o.CKwota)), SUM(IF(o.CWN, o.CKwota, 0)) FROM opng o LEFT JOIN kontrah k ON "
                       "k.GUID = o.AkwizytorGUID WHERE o.nrkasy = ? AND o.nrraportu = ? AND o.rodzaj IN (20, 21) AND "
                       "o.deleted = 0 AND o.tymczasowa = 0 GROUP BY kasa_wyr ORDER BY kasa_wyr"_s,
                       NrKasy, NrRaportu, true);
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TCashStateRow row;
        row.Handlowiec = VarToStr(r->Value(i, 0));
        // SUM gives NULL when a group has only NULL amounts; that counts as zero. With WN 100 and
        // MA 30 the balance is 70.
        row.WN = r->Value(i, 1).IsNull() ? Currency() : r->Value(i, 1).ToCurrency();
        row.MA = r->Value(i, 2).IsNull() ? Currency() : r->Value(i, 2).ToCurrency();
        row.Saldo = row.WN - row.MA;
        rows.push_back(row);
    }
    return rows;
}

std::vector<TDenomination> TCashState::Denominations(int NrKasy, const QString &NrRaportu) const
{
    std::vector<TDenomination> list;
    TSQLConnection *c = m_controller->Connection();
    const auto kept = run(c,
                          u"SELECT dotyczy FROM opng WHERE nrkasy = ? AND nrraportu = ? AND rodzaj = 22 AND deleted = 0 "
                          "ORDER BY idn LIMIT 1"_s,
                          NrKasy, NrRaportu, true);
    // With no opening balance row the text is empty, the map too, and all counts stay 0.
    const std::map<int, int> counts = ParseCounts(kept && kept->RowCount() ? VarToStr(kept->Value(0, 0)) : QString());
    // Coins come first, then banknotes, each by rising value.
    const auto r = c->ExecuteQuery(
        u"SELECT idn, Nazwa, factor, Is_Bilon FROM waluty_nominaly WHERE id_waluty = 0 ORDER BY Is_Bilon DESC, factor"_s);
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TDenomination d;
        d.Idn = r->Value(i, 0).ToInt();
        d.Nominal = VarToStr(r->Value(i, 1));
        d.Factor = r->Value(i, 2).ToCurrency();
        d.Bilon = r->Value(i, 3).ToInt() != 0;
        // The table decides what is listed: a denomination without a kept count shows 0, and a
        // kept idn that the table lacks is passed over.
        if (const auto it = counts.find(d.Idn); it != counts.end())
            d.Ilosc = it->second;
        list.push_back(d);
    }
    return list;
}

bool TCashState::StoreCounts(int NrKasy, const QString &NrRaportu, const std::vector<TDenomination> &Counts) const
{
    // The order of these parameters must follow the "?" marks: text, desk, report. The new text
    // replaces the kept one as a whole.
    TParams p;
    p.CreateParam(ftString, u"t"_s).SetValue(Variant(CountsText(Counts)));
    p.CreateParam(ftInteger, u"k"_s).SetValue(Variant(NrKasy));
    p.CreateParam(ftString, u"r"_s).SetValue(Variant(NrRaportu));
    return m_controller->Connection()->Execute(
               u"UPDATE opng SET dotyczy = ? WHERE nrkasy = ? AND nrraportu = ? AND rodzaj = 22 AND deleted = 0"_s, &p) >
           0;
}

void TCashState::Sums(const std::vector<TDenomination> &Counts, Currency &Coins, Currency &Notes, Currency &All)
{
    // Cleared first because the caller's variables may hold earlier sums. Seven coins of 0.50 and
    // two notes of 10 give 3.50, 20 and 23.50.
    Coins = Notes = Currency();
    for (const TDenomination &d : Counts)
        (d.Bilon ? Coins : Notes) += d.Wartosc();
    All = Coins + Notes;
}

QString TCashState::CountsText(const std::vector<TDenomination> &Counts)
{
    QStringList lines;
    // Zero counts are left out; Denominations gives them back as 0 by default.
    for (const TDenomination &d : Counts)
        if (d.Ilosc != 0)
            lines << u"%1=%2"_s.arg(d.Idn).arg(d.Ilosc);
    return lines.join(u"\r\n"_s);
}

std::map<int, int> TCashState::ParseCounts(const QString &Text)
{
    std::map<int, int> counts;
    // Splitting at "\n" and trimming takes off the "\r", so both kinds of line ending are read.
    // "5=12\r\nabc\r\n7=3" gives 5 to 12 and 7 to 3; a repeated key keeps its last value.
    for (const QString &line : Text.split(u'\n', Qt::SkipEmptyParts)) {
        const QString l = line.trimmed();
        const qsizetype eq = l.indexOf(u'=');
        bool okKey = false, okValue = false;
        const int key = l.left(eq).toInt(&okKey);
        const int value = l.mid(eq + 1).toInt(&okValue);
        // Without "=" the index is -1 and both left and mid return the whole line, so a bare "12"
        // would pass as 12=12 if eq were not tested.
        if (eq > 0 && okKey && okValue)
            counts[key] = value;
    }
    return counts;
}
