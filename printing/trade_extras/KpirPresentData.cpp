/*
 * Prepare asks for the period in dialogs, reads the book through the KpirStatement functions and
 * keeps rows, sums and tax amounts in the object. AddDataSets and Value then only hand out what
 * Prepare stored, so it must run first. The report receives plain pointers to One and Two, which
 * this object owns.
 */
#include "printing/trade_extras/KpirPresentData.h"

#include "core/DateTime.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

using namespace Qt::StringLiterals;

namespace {

const char *const KpirSumColumns[] = {"col7", "col8", "col9", "col10", "col11", "col12", "col13", "col14", "col15"};

}   // namespace

bool TKpirPresentData::Prepare(const QString &Scenario, IConnectSupport *Work)
{
    // Cleared before any dialog, so a cancelled request keeps no rows or sums. An empty Params
    // also tells Value that the book is monthly.
    One.reset();
    Two.reset();
    Params.clear();
    Sums.clear();
    if (IsKpirMonthScenario(Scenario)) {
        TDateTime chosen = Date();
        if (!Screen().ValueDialogs().ChooseMonthYear(chosen, MonthCaption, Date()))
            return false;
        const TKpirMonthCall call = KpirMonthCall(Scenario, DateTimeToQDate(chosen));
        Period = call.From;
        Year = DateTimeToQDate(chosen).year();
        Month = DateTimeToQDate(chosen).month();
        One = KpirMonthRows(Work, call);
        // Starting every column at 0 lets Value answer "0,00" for an empty month, as it looks for
        // the key in Sums.
        for (const char *c : KpirSumColumns)
            Sums[QLatin1String(c)] = 0;
        for (One->First(); !One->Eof(); One->Next())
            for (const char *c : KpirSumColumns)
                Sums[QLatin1String(c)] += One->Value(QLatin1String(c)).ToDouble();
        if (One->RowCount() == 0)
            ScreenInfo(KpirEmptyMessage);
        // Only STZTMGZM_KPIR2016_narast sets a variant. The totals are read after the month's
        // call, on the same connection.
        if (!call.Variant.isEmpty())
            Two = KpirRunningTotals(Work);
        return true;
    }
    if (!IsKpirYearScenario(Scenario))
        return false;
    TDateTime statement = Date();
    if (!Screen().ValueDialogs().ExecuteEditDate(DateCaption, statement))
        return false;
    int fromMonth = 1;
    if (!Screen().ValueDialogs().ExecuteEditMonth(fromMonth, FromMonthCaption))
        return false;
    const QDate day = DateTimeToQDate(statement);
    // A statement dated 2024-05-10 accepts months 1 to 5. KpirYearRows would throw for a later
    // one; here the user gets a message.
    if (fromMonth < 1 || fromMonth > day.month()) {
        ScreenMessage(KpirMonthsMessage);
        return false;
    }
    Year = day.year();
    Month = day.month();
    Period = day.toString(u"yyyy-MM-dd"_s);
    // Fills Totals, which the tax below is computed from.
    One = KpirYearRows(Work, Year, fromMonth, Month, Totals);
    // The accounting year's inventories, exempt income, contributions,
    // deductions and reliefs are not kept by the program: they are 0 here.
    const TKpirYearValues year;
    Tax = CalcYearlyIncomeTax(Totals, year, KpirIncomeTaxSettings(RegKelt(), Year));
    Params = KpirIncomeTaxParams(Totals, year, Tax);
    return true;
}

void TKpirPresentData::AddDataSets(TReport *Report) const
{
    if (!Report)
        return;
    if (One)
        Report->AddDataSet(u"frxDBUniversalOne"_s, One.get());
    if (Two)
        Report->AddDataSet(u"frxDBUniversalTwo"_s, Two.get());
}

bool TKpirPresentData::Value(const QString &Name, Variant &Value) const
{
    if (Name == u"V_MiesiacRok") {
        // A yearly book shows the full statement date, "2024-05-10"; a monthly one cuts its first
        // day to "2024-05".
        Value = Period.size() == 10 && !Params.isEmpty() ? Period : Period.left(7);
        return true;
    }
    if (Name == u"V_ZaRok" || Name == u"V_Miesiac") {
        Value = Name == u"V_ZaRok" ? Year : Month;
        return true;
    }
    // The 7 characters of "V_Suma_" are cut off, leaving the column name that is the key in Sums.
    if (Name.startsWith(u"V_Suma_"_s) && Sums.contains(Name.mid(7))) {
        Value = KpirAmountText(Sums.value(Name.mid(7)));
        return true;
    }
    if (Name.startsWith(u"VV_"_s))
        for (const auto &[key, text] : Params)
            if (key == Name.mid(3)) {
                Value = text;
                return true;
            }
    return false;
}
