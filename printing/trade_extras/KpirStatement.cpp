/*
 * Reads the book's rows from the server and returns them as in-memory report data. Each read goes
 * through kpirQuery, which binds the values and throws when there is no connection or no result.
 * KpirMonthCall prepares the arguments for KpirMonthRows, while KpirYearRows runs one summing
 * query per month and also hands back the totals the tax needs.
 */
#include "printing/trade_extras/KpirStatement.h"

#include "printing/presenter/TradePresentSql.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "report/Report.h"

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<TSQLResult> kpirQuery(IConnectSupport *Work, const QString &Sql, const std::vector<Variant> &Args)
{
    if (!Work)
        throw Exception(u"Brak połączenia z bazą danych."_s);
    TParams p;
    int i = 0;
    // Parameters are created in the order of Args, which must match the question marks in the SQL.
    // Whatever is not text is declared an integer, so dates are passed as text.
    for (const Variant &a : Args)
        p.CreateParam(a.IsText() ? ftString : ftInteger, u"p%1"_s.arg(++i)).SetValue(a);
    std::unique_ptr<TSQLResult> r;
    Work->ExecuteWithParams(Sql, &p, &r);
    if (!r)
        throw Exception(u"Serwer nie zwrócił danych księgi przychodów i rozchodów."_s);
    return r;
}

std::unique_ptr<TMemoryReportData> kpirData(const TSQLResult &Rows) { return TradePresentSql::Data(Rows); }

const QStringList KpirMonthNames = {u"Styczeń"_s,   u"Luty"_s,     u"Marzec"_s,   u"Kwiecień"_s,
                                    u"Maj"_s,       u"Czerwiec"_s, u"Lipiec"_s,   u"Sierpień"_s,
                                    u"Wrzesień"_s,  u"Październik"_s, u"Listopad"_s, u"Grudzień"_s};

}   // namespace

bool IsKpirMonthScenario(const QString &Scenario)
{
    return Scenario == u"STZTMGZM_KPIR" || Scenario == u"STZTMGZM_KPIR_KR" || Scenario == u"STZTMGZM_KPIR2016_narast";
}

bool IsKpirYearScenario(const QString &Scenario)
{
    return Scenario == u"STZTMGZM_KPIR_ROCZNE" || Scenario == u"STZTMGZM_KPIR_ROCZNE2";
}

TKpirMonthCall KpirMonthCall(const QString &Scenario, const QDate &AnyDayOfMonth)
{
    const QDate first(AnyDayOfMonth.year(), AnyDayOfMonth.month(), 1);
    TKpirMonthCall c;
    c.Mode = Scenario == u"STZTMGZM_KPIR_KR" ? u"KR"_s : u"KPIR"_s;
    c.Variant = Scenario == u"STZTMGZM_KPIR2016_narast" ? u"NARAST"_s : QString();
    c.From = first.toString(u"yyyy-MM-dd"_s);
    // Going to the next month's first day and one day back handles month lengths, leap years and
    // December: 2024-02-15 gives 2024-02-01 to 2024-02-29.
    c.To = first.addMonths(1).addDays(-1).toString(u"yyyy-MM-dd"_s);
    return c;
}

std::unique_ptr<TMemoryReportData> KpirMonthRows(IConnectSupport *Work, const TKpirMonthCall &Call)
{
    // The four question marks take mode, variant, first day and last day, in this order.
    return kpirData(*kpirQuery(Work, u"CALL fr_zelto_zest(?, ?, '', '', '', ?, ?, '', '', '', '', '')"_s,
                               {Variant(Call.Mode), Variant(Call.Variant), Variant(Call.From), Variant(Call.To)}));
}

std::unique_ptr<TMemoryReportData> KpirRunningTotals(IConnectSupport *Work)
{
    return kpirData(*kpirQuery(Work, u"SELECT * FROM t_kpir_narast ORDER BY Okres"_s, {}));
}

std::unique_ptr<TMemoryReportData> KpirYearRows(IConnectSupport *Work, int Year, int FromMonth, int StatementMonth,
                                                TKpirYearTotals &Totals)
{
    // Checked before Totals is touched; it also keeps the month name's index and the dates valid,
    // and ensures the loop adds at least one row.
    if (FromMonth < 1 || FromMonth > 12 || StatementMonth < FromMonth || StatementMonth > 12)
        throw Exception(KpirMonthsMessage);
    Totals = {};
    const QString amount = u"o.netto + o.bezodliczen + o.vat_bez_odliczenia_paliwo + o.vat_bez_odliczenia_pojazd"_s;
    // Each %1 becomes the whole amount expression. The brackets in -(%1) matter: without them the
    // minus would apply to o.netto alone. IFNULL turns the NULL that SUM gives for a period
    // without entries into 0, and a sum without GROUP BY returns one row even then.
    const QString sql =
        u"SELECT ? AS Miesiac, "
        "IFNULL(SUM(IF(o.kolumnaKPR IN (7, 8), %1, 0)), 0) AS col9, "
        "IFNULL(SUM(IF(o.kolumnaKPR = 10, %1, 0)), 0) AS col10, "
        "IFNULL(SUM(IF(o.kolumnaKPR = 11, %1, 0)), 0) AS col11, "
        "IFNULL(SUM(IF(o.kolumnaKPR IN (12, 13, 14), %1, 0)), 0) AS col15, "
        "IFNULL(SUM(IF(o.kolumnaKPR IN (7, 8), %1, IF(o.kolumnaKPR IN (10, 11, 12, 13, 14), -(%1), 0))), 0) AS Dochod "
        "FROM opng o WHERE o.deleted = 0 AND IFNULL(o.kolumnaKPR, 0) <> 0 "
        "AND o.datawplywu BETWEEN ? AND ?"_s.arg(amount);
    std::unique_ptr<TMemoryReportData> data;
    // Every row starts at FromMonth and is cumulative. From March with a statement in May, the
    // March row sums March, April sums March and April, May sums all three, and June to December
    // repeat May's figures.
    for (int month = FromMonth; month <= 12; ++month) {
        const QDate from(Year, FromMonth, 1);
        const QDate upTo(Year, std::min(month, StatementMonth), 1);
        const auto r = kpirQuery(Work, sql,
                                 {Variant(KpirMonthNames[month - 1]), Variant(from.toString(u"yyyy-MM-dd"_s)),
                                  Variant(upTo.addMonths(1).addDays(-1).toString(u"yyyy-MM-dd"_s))});
        // The columns are taken from the first month's result; the same query serves the later
        // months, so they fit.
        if (!data) {
            QStringList columns;
            for (const TSQLColumn &c : r->Columns())
                columns << c.Name;
            data = std::make_unique<TMemoryReportData>(columns);
        }
        std::vector<Variant> values;
        for (int c = 0; c < r->ColumnCount(); ++c)
            values.push_back(r->Value(0, c));
        data->AddRow(std::move(values));
        const auto number = [&r](const char *Name) { return r->Value(0, r->IndexOf(QLatin1String(Name))).ToDouble(); };
        // Overwritten for each month, not added up: the rows are already cumulative, so the last
        // one holds the whole period.
        Totals = {number("col9"), number("col10"), number("col11"), number("col15")};
    }
    return data;
}
