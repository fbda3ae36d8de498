/*
 * Turns a change of one controlling field into the amounts that depend on it, written back into
 * the same record. FieldChanged picks the rule by column name; for percentage and valuation
 * changes it calls share, which fills the hour-based or the cost-based amount and zeroes the
 * other. The rules read the record, not the typed value, so the caller has to store the new value
 * before calling.
 */
#include "ledger/cost_orders/ZlecControlling.h"

#include "ledger/cost_orders/ZlecRecord.h"

using namespace Qt::StringLiterals;

namespace {

// ZUS or ZFŚS (Amount, ByCost, Percent columns) from the valuation in force.
void share(TZlecRecord &r, const QString &amount, const QString &byCost, const QString &percent, double rate)
{
    // With a base of 0 neither amount is touched: choosing valuation by cost with no labour cost
    // leaves the hour amount standing.
    if (r.Int(u"p_wycena_wg_kosztow"_s) != 0) {
        if (r.Float(u"p_koszt_robocizny"_s) > 0) {
            r.Set(byCost, r.Float(percent) * r.Float(u"p_koszt_robocizny"_s) / 100);
            r.Set(amount, 0.0);
        }
    } else if (r.Float(u"p_robocizna"_s) > 0) {
        // 10 hours at a rate of 40 with 20 percent give 10 * 40 * 20 / 100 = 80.
        r.Set(amount, r.Float(u"p_robocizna"_s) * rate * r.Float(percent) / 100);
        r.Set(byCost, 0.0);
    }
}

}   // namespace

bool TZlecControlling::FieldChanged(TZlecRecord &r, const QString &Field, double Rate)
{
    // Lower case serves the comparisons alone; the record's keys are case-sensitive, so the
    // literals used to read and write it keep the columns' own spelling.
    const QString f = Field.toLower();
    if (f == u"p_materialy"_s) {
        r.Set(u"p_koszty_zakupu"_s, r.Float(u"p_materialy"_s) * r.Float(u"p_koszty_zakupu_proc"_s) / 100);
    } else if (f == u"p_koszty_zakupu_proc"_s) {
        // Without materials a purchase cost already in the record stays, while changing the
        // materials to 0 does write 0.
        if (r.Float(u"p_materialy"_s) > 0)
            r.Set(u"p_koszty_zakupu"_s, r.Float(u"p_materialy"_s) * r.Float(u"p_koszty_zakupu_proc"_s) / 100);
    } else if (f == u"p_zus_proc"_s) {
        share(r, u"p_ZUS"_s, u"p_ZUS_wg_kosztow"_s, u"p_ZUS_proc"_s, Rate);
    } else if (f == u"p_zfss_proc"_s) {
        share(r, u"p_ZFSS"_s, u"p_ZFSS_wg_kosztow"_s, u"p_ZFSS_proc"_s, Rate);
    } else if (f == u"p_robocizna"_s) {
        if (r.Int(u"p_wycena_wg_kosztow"_s) == 0) {
            r.Set(u"p_ZUS"_s, r.Float(u"p_robocizna"_s) * Rate * r.Float(u"p_ZUS_proc"_s) / 100);
            r.Set(u"p_ZFSS"_s, r.Float(u"p_robocizna"_s) * Rate * r.Float(u"p_ZFSS_proc"_s) / 100);
        }
    } else if (f == u"p_koszt_robocizny"_s) {
        // Runs under either valuation and leaves the hour amounts alone; it is share that zeroes
        // one side.
        r.Set(u"p_ZUS_wg_kosztow"_s, r.Float(u"p_koszt_robocizny"_s) * r.Float(u"p_ZUS_proc"_s) / 100);
        r.Set(u"p_ZFSS_wg_kosztow"_s, r.Float(u"p_koszt_robocizny"_s) * r.Float(u"p_ZFSS_proc"_s) / 100);
    } else if (f == u"p_wycena_wg_kosztow"_s) {
        share(r, u"p_ZUS"_s, u"p_ZUS_wg_kosztow"_s, u"p_ZUS_proc"_s, Rate);
        share(r, u"p_ZFSS"_s, u"p_ZFSS_wg_kosztow"_s, u"p_ZFSS_proc"_s, Rate);
    } else {
        return false;
    }
    return true;
}
