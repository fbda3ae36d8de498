/*
 * Turns a stored allocation template and a month into ledger lines and writes them as one posting,
 * over one borrowed connection. A template is read by GUID within the fiscal year; Compute then
 * refills temp_obroty, opens the A, B and C sets over it and hands them to GenerateAllocation.
 * Save takes that finished preview and sends its lines without computing them again, so what was
 * shown is what is sent. The month check stands apart: neither Compute nor Save calls it, so a
 * caller has to ask it first. The temporary table belongs to the connection, and each Compute
 * replaces the previous one.
 */
#include "ledger/allocation/AllocationRun.h"

#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The fixed year-month-day form keeps dates independent of the locale, both as bound parameters
// and inside the JSON that Save sends.
QString dateText(const QDate &d) { return d.toString(u"yyyy-MM-dd"_s); }
QString cell(const TSQLResult &r, int row, int column) { return VarToStr(r.Value(row, column)); }
// A sum as the result gives it (its text may carry the locale's comma).
Currency money(QString text)
{
    Currency c;
    // "10,50" and "10.50" both reach the parser as 10.50, so one fixed separator is enough.
    text.replace(u',', u'.');
    Currency::TryParse(QStringView(text), u'.', c);
    return c;
}

}   // namespace

bool TAllocationRun::ReadTemplate(const QString &Guid, TAllocationTemplate &Out) const
{
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Guid);
    p.CreateParam(ftInteger, u"r"_s).SetValue(m_year.Idn);
    // The order of this list fixes the column numbers used below: 0 to 3 the head fields, 4 to 8
    // the accounts, 9 to 11 the amounts, 12 to 14 the kinds, 15 to 39 the selectors. A column put
    // in the middle shifts every index after it.
    QString columns = u"GUID, Symbol, Opis, Typ_formuly, A_konto, B_konto, C_konto, X_konto, Y_konto, A_kwota, B_kwota, "
                      u"C_kwota, A_rodzaj_kwoty, B_rodzaj_kwoty, C_rodzaj_kwoty"_s;
    // The letters run in the order of K's first index, so selector n of set s is column 15 + s * 5
    // + n; B_k3 is 15 + 5 + 3 = 23. IFNULL makes a missing selector 0.
    for (const char *set : {"A", "B", "C", "X", "Y"})
        for (int n = 0; n < 5; ++n)
            columns += u", IFNULL(%1_k%2, 0)"_s.arg(QLatin1String(set)).arg(n);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"SELECT "_s + columns + u" FROM wzordekr_alokacje WHERE GUID = ? AND rok = ?"_s, &p, &r);
    if (!r || !r->RowCount())
        return false;
    // Clears whatever the caller's object held, but only once a row is found; on false Out stays
    // untouched.
    Out = TAllocationTemplate();
    Out.Guid = cell(*r, 0, 0);
    Out.Symbol = cell(*r, 0, 1);
    Out.Opis = cell(*r, 0, 2);
    Out.TypFormuly = cell(*r, 0, 3).toInt();
    for (int i = 0; i < 5; ++i)
        Out.Konto[i] = cell(*r, 0, 4 + i);
    for (int i = 0; i < 3; ++i) {
        Out.Kwota[i] = cell(*r, 0, 9 + i).toInt();
        Out.Rodzaj[i] = cell(*r, 0, 12 + i).toInt();
    }
    for (int s = 0; s < 5; ++s)
        for (int n = 0; n < 5; ++n)
            Out.K[s][n] = cell(*r, 0, 15 + s * 5 + n).toInt();
    return true;
}

QString TAllocationRun::MonthRefusal(int Month, int Year) const
{
    const QDate first(Year, Month, 1);
    // A month forward and a day back gives the last day whatever the month's length. Month 13
    // makes first invalid, which leaves last null and is refused below.
    const QDate last = first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
    // An unset closing date blocks nothing. A last day equal to the closing date is refused, so
    // with 28 February closed February fails and March passes; a last day equal to DataBZ is still
    // allowed.
    if (!last.isValid() || (m_year.DataZamkniecia.isValid() && last <= m_year.DataZamkniecia) || last > m_year.DataBZ ||
        last < m_year.DataBO)
        return u"Wybrany miesiąc musi być większy niż miesiąc zamknięcia."_s;
    return {};
}

int TAllocationRun::ExistingLines(const QString &Key) const
{
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(Key);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"SELECT COUNT(*) AS aCount FROM zapisy WHERE idnoper = ?"_s, &p, &r);
    return r && r->RowCount() ? cell(*r, 0, 0).toInt() : 0;
}

void TAllocationRun::BuildTurnovers(int Month, int Year) const
{
    const QDate d1(Year, Month, 1);
    const QDate d2 = d1.addMonths(1).addDays(-1);
    // The connection may still hold the table of an earlier call, and CREATE would fail on it.
    m_conn->ExecuteDirect(u"DROP TEMPORARY TABLE IF EXISTS temp_obroty"_s);
    QString segments;
    // Accounts start with "*|", so segment n is piece n + 1: in "*|4|01" s1 is "4" and s2 is "01".
    // The appended bars make missing segments empty; without them SUBSTRING_INDEX would run out of
    // separators and s3 would repeat "01".
    for (int n = 1; n <= 8; ++n)
        segments += u"SUBSTRING_INDEX(SUBSTRING_INDEX(CONCAT(Z.konto, '||||||||||'), '|', %1), '|', -1) AS s%2, "_s.arg(n + 1).arg(n);
    TParams p;
    // Placeholders are filled by position: the month's start twice, once for each side's monthly
    // sum, then the start of the year, the month's end and the year.
    p.CreateParam(ftString, u"d1"_s).SetValue(dateText(d1));
    p.CreateParam(ftString, u"d1b"_s).SetValue(dateText(d1));
    p.CreateParam(ftString, u"bo"_s).SetValue(dateText(m_year.DataBO));
    p.CreateParam(ftString, u"d2"_s).SetValue(dateText(d2));
    p.CreateParam(ftInteger, u"r"_s).SetValue(m_year.Idn);
    // WHERE spans from DataBO to the month's end, which serves the yearly sums; the monthly sums
    // narrow it inside IF by the month's start and to rodzaj_fk 3 and 4. The yearly sums take
    // every rodzaj_fk.
    m_conn->Execute(u"CREATE TEMPORARY TABLE temp_obroty SELECT Z.konto, "_s + segments +
                        u"Z.katcol0 AS s10, Z.katcol1 AS s11, Z.katcol2 AS s12, Z.katcol3 AS s13, Z.katcol4 AS s14, "
                        u"SUM(IF(Z.rodzaj_fk IN (3, 4) AND Z.stronaWN AND Z.data_dowodu >= ?, Z.kwota, 0)) AS OBR_WN_MC, "
                        u"SUM(IF(Z.rodzaj_fk IN (3, 4) AND NOT Z.stronaWN AND Z.data_dowodu >= ?, Z.kwota, 0)) AS OBR_MA_MC, "
                        u"SUM(IF(Z.stronaWN, Z.kwota, 0)) AS OBR_WN_ROK, SUM(IF(NOT Z.stronaWN, Z.kwota, 0)) AS OBR_MA_ROK "
                        u"FROM zapisy Z WHERE Z.data_dowodu >= ? AND Z.data_dowodu <= ? AND Z.rok = ? "
                        u"GROUP BY Z.konto, s10, s11, s12, s13, s14"_s,
                    &p, nullptr);
}

TBalanceSet TAllocationRun::OpenBalanceSet(const QString &Pattern, const std::array<int, 5> &Selectors, int Kind) const
{
    TBalanceSet out;
    if (Pattern.isEmpty())
        return out;
    // Indexed by Kind, so the order matters: 0 and 1 are the month's WN and MA, 2 and 3 the
    // year's, 4 and 5 the year's balance seen from WN or from MA.
    static const char *const having[] = {"SUMobr_wn_mc <> 0", "SUMobr_ma_mc <> 0", "SUMobr_wn_rok <> 0",
                                         "SUMobr_ma_rok <> 0", "(SUMobr_wn_rok - SUMobr_ma_rok) <> 0",
                                         "(SUMobr_ma_rok - SUMobr_wn_rok) <> 0"};
    const TBalanceQuery q = BalanceQueryOf(Pattern, Selectors);
    // Column names come from fixed lists only; every value is bound.
    QStringList select, group, where;
    TParams p;
    for (int n : q.Grouped) {
        select << u"s%1"_s.arg(n);
        group << u"s%1"_s.arg(n);
    }
    for (int n : q.GroupedKat) {
        // Category columns are s10 to s14, built as "s1" plus the number; segments stop at s8, so
        // the names can't collide.
        select << u"s1%1"_s.arg(n);
        group << u"s1%1"_s.arg(n);
    }
    // Segment values are bound before category values, in the same order as their conditions join
    // where; swapping the loops on one side only would compare the wrong columns.
    int param = 0;
    for (const auto &[n, value] : q.Equal) {
        where << u"s%1 = ?"_s.arg(n);
        p.CreateParam(ftString, u"p%1"_s.arg(++param)).SetValue(value);
    }
    for (const auto &[n, value] : q.KatEqual) {
        where << u"s1%1 = ?"_s.arg(n);
        p.CreateParam(ftInteger, u"p%1"_s.arg(++param)).SetValue(value);
    }
    QString sql = u"SELECT "_s + (select.isEmpty() ? QString() : select.join(u", "_s) + u", "_s) +
                  u"SUM(OBR_WN_MC) AS SUMobr_wn_mc, SUM(OBR_MA_MC) AS SUMobr_ma_mc, SUM(OBR_WN_ROK) AS SUMobr_wn_rok, "
                  u"SUM(OBR_MA_ROK) AS SUMobr_ma_rok FROM temp_obroty"_s;
    if (!where.isEmpty())
        sql += u" WHERE "_s + where.join(u" AND "_s);
    if (!group.isEmpty())
        sql += u" GROUP BY "_s + group.join(u", "_s);
    // With nothing grouped, the sums give one row even when no account matches. Its sums are NULL,
    // and NULL <> 0 is not true, so HAVING drops it and the set comes back empty.
    if (Kind >= 0 && Kind <= 5)
        sql += u" HAVING "_s + QLatin1String(having[Kind]);
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(sql, &p, &r);
    // Open means that a pattern was queried, even if no row came back; an empty pattern returned
    // earlier.
    out.Open = true;
    // Grouped columns come first in the row, so their count is where the sums start: with one
    // segment and one category grouped, the sums are columns 2 to 5.
    const int sums = int(select.size());
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TBalanceRow row;
        int c = 0;
        for (int n : q.Grouped)
            row.S[n] = cell(*r, i, c++);
        for (int n : q.GroupedKat)
            row.Kat[n] = cell(*r, i, c++);
        row.ObrWnMc = money(cell(*r, i, sums));
        row.ObrMaMc = money(cell(*r, i, sums + 1));
        row.ObrWnRok = money(cell(*r, i, sums + 2));
        row.ObrMaRok = money(cell(*r, i, sums + 3));
        out.Rows.push_back(row);
    }
    return out;
}

TAllocationPreview TAllocationRun::Compute(const TAllocationTemplate &Template, int Month, int Year) const
{
    TAllocationPreview v;
    v.Template = Template;
    v.Key = AllocationPostingKey(Template.Guid, Month, Year, m_year.Idn);
    v.Number = AllocationDocumentNumber(Month, Template.Symbol).left(38);
    v.Date = QDate(Year, Month, 1).addMonths(1).addDays(-1);
    // Has to come before the three sets, which all read the table it fills. Lines of an earlier
    // run that lie in the month are counted too.
    BuildTurnovers(Month, Year);
    v.A = OpenBalanceSet(Template.Konto[asA], Template.K[asA], Template.Rodzaj[asA]);
    v.B = OpenBalanceSet(Template.Konto[asB], Template.K[asB], Template.Rodzaj[asB]);
    v.C = OpenBalanceSet(Template.Konto[asC], Template.K[asC], Template.Rodzaj[asC]);
    v.Result = GenerateAllocation(Template, v.A, v.B, v.C);
    return v;
}

QString TAllocationRun::Save(const TAllocationPreview &Preview) const
{
    // One unit: the template's row is locked first, so stations saving one
    // template's months wait for each other instead of meeting inside the
    // posting's save (two new postings of one key deadlock there).
    const bool own = !m_conn->InTransaction() && !m_conn->SessionInTransaction();
    // Inside a transaction the caller opened, Save neither commits nor rolls back; a refusal is
    // returned and the outcome is left to that caller.
    try {
        if (own)
            m_conn->ExecuteDirect(u"START TRANSACTION"_s);
        {
            TParams p;
            p.CreateParam(ftString, u"g"_s).SetValue(Preview.Template.Guid);
            std::unique_ptr<TSQLResult> r;
            // The year is not part of the condition, so runs of one GUID wait for each other
            // across years as well as months. The lock lasts until the transaction ends.
            m_conn->Execute(u"SELECT idn FROM wzordekr_alokacje WHERE GUID = ? FOR UPDATE"_s, &p, &r);
        }
        // Several lines may name one account, for example with different categories; each account
        // is asked for once.
        QSet<QString> made;
        for (const TAllocationLine &l : Preview.Result.Lines) {
            if (made.contains(l.Konto))
                continue;
            made.insert(l.Konto);
            TParams p;
            p.CreateParam(ftString, u"s"_s).SetValue(l.Konto);
            p.CreateParam(ftInteger, u"r"_s).SetValue(m_year.Idn);
            std::unique_ptr<TSQLResult> r;
            m_conn->Execute(u"CALL fk_konta_tools('CREATE_IF_NOT_EXIST', ?, ?, '', '', '', '')"_s, &p, &r);
            // A first column other than 0 is the procedure's refusal and the second its text.
            // Leaving here means the posting call below is never reached.
            if (r && r->RowCount() && cell(*r, 0, 0).toInt() != 0) {
                if (own)
                    m_conn->ExecuteDirect(u"ROLLBACK"_s);
                return u"Nie mogę stworzyć konta: %1\r%2"_s.arg(l.Konto, cell(*r, 0, 1));
            }
        }
        QJsonArray lines;
        for (const TAllocationLine &l : Preview.Result.Lines) {
            // The amount travels as text with four decimals and a dot, such as "37.5000", so it
            // doesn't pass through JSON as a floating-point number.
            QJsonObject o{{u"lp"_s, l.Lp},
                          {u"konto"_s, l.Konto},
                          {u"stronaWN"_s, l.StronaWN},
                          {u"kwota"_s, QString::number(l.Kwota.ToDouble(), 'f', 4)},
                          {u"opis"_s, Preview.Template.Opis},
                          {u"data_dowodu"_s, dateText(Preview.Date)},
                          {u"data_oper"_s, dateText(Preview.Date)},
                          {u"numer_dok"_s, Preview.Number},
                          {u"idnwaluty"_s, 0},
                          {u"kurs_waluty"_s, 1},
                          {u"rodzaj_fk"_s, l.RodzajFk}};
            for (int n = 0; n < 5; ++n)
                o.insert(u"katcol%1"_s.arg(n), l.Kat[n]);
            lines.append(o);
        }
        TParams p;
        p.CreateParam(ftString, u"k"_s).SetValue(Preview.Key);
        p.CreateParam(ftInteger, u"r"_s).SetValue(m_year.Idn);
        p.CreateParam(ftString, u"j"_s).SetValue(QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact)));
        std::unique_ptr<TSQLResult> r;
        m_conn->Execute(u"CALL fk_dekret_zapisz(?, ?, ?)"_s, &p, &r);
        if (own)
            m_conn->ExecuteDirect(u"COMMIT"_s);
    } catch (const Exception &e) {
        if (own) {
            // A rollback can fail too, for example on a lost connection; swallowing that keeps the
            // first error as the message returned.
            try {
                m_conn->ExecuteDirect(u"ROLLBACK"_s);
            } catch (const Exception &) {
            }
        }
        return e.Message();
    }
    return {};
}
