// The controlling parameters of a cost order typed one after another: each
// row types its fields in order and expects the amounts that follow.

#include "ledger/cost_orders/ZlecControlling.h"
#include "ledger/cost_orders/ZlecRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One step of typing: a column name and the value put into it. Flags are given as numbers too,
// since the record converts them on reading.
struct TTyped {
    const char *field;
    double value;
};

// The steps run in the order given, which matters because a rule uses what the record holds at
// that moment. The five amounts are those expected after the last step, not after each.
struct TCase {
    const char *name;
    double rate;
    std::vector<TTyped> typed;
    double zus, zfss, zusByCost, zfssByCost, purchase;
};

}   // namespace

TEST(ZlecControlling, TheAmountsFollowWhatIsTyped)
{
    // The order of typing decides the outcome. Hours 10 at rate 50 write ZUS 0 while the
    // percentage is still 0; typing 20 percent next gives 10 * 50 * 20 / 100 = 100. In the
    // valuation cases a labour cost of 1000 gives 1000 * 20 / 100 = 200 and 1000 * 5 / 100 = 50,
    // and returning to hours restores 80 and 20 from the hours still in the record.
    const std::vector<TCase> cases{
        {"hours with no ZUS percentage, then the percentage", 50, {{"p_robocizna", 10}, {"p_ZUS_proc", 20}}, 100, 0, 0, 0, 0},
        {"hours first leave ZUS 0 while the percentage is 0", 50, {{"p_robocizna", 10}}, 0, 0, 0, 0, 0},
        {"a percentage with no hours leaves ZUS as it was", 50, {{"p_ZUS_proc", 20}}, 0, 0, 0, 0, 0},
        {"no RBH rate: hour amounts 0", 0, {{"p_ZUS_proc", 20}, {"p_ZFSS_proc", 5}, {"p_robocizna", 10}}, 0, 0, 0, 0, 0},
        {"both percentages and hours", 40, {{"p_ZUS_proc", 20}, {"p_ZFSS_proc", 5}, {"p_robocizna", 10}}, 80, 20, 0, 0, 0},
        {"valuation by cost zeroes hour amounts and fills cost ones", 40,
         {{"p_ZUS_proc", 20}, {"p_ZFSS_proc", 5}, {"p_robocizna", 10}, {"p_koszt_robocizny", 1000}, {"p_wycena_wg_kosztow", 1}},
         0, 0, 200, 50, 0},
        {"valuation back to hours recomputes and zeroes cost ones", 40,
         {{"p_ZUS_proc", 20}, {"p_ZFSS_proc", 5}, {"p_robocizna", 10}, {"p_koszt_robocizny", 1000}, {"p_wycena_wg_kosztow", 1},
          {"p_wycena_wg_kosztow", 0}},
         80, 20, 0, 0, 0},
        {"valuation by cost without labour cost keeps hour amounts", 40,
         {{"p_ZUS_proc", 20}, {"p_robocizna", 10}, {"p_wycena_wg_kosztow", 1}}, 80, 0, 0, 0, 0},
        {"labour cost fills cost amounts whatever the valuation", 40,
         {{"p_ZUS_proc", 10}, {"p_ZFSS_proc", 2}, {"p_koszt_robocizny", 500}}, 0, 0, 50, 10, 0},
        {"purchase costs from materials", 0, {{"p_koszty_zakupu_proc", 3}, {"p_materialy", 2000}}, 0, 0, 0, 0, 60},
        {"a purchase percentage with no materials changes nothing", 0, {{"p_koszty_zakupu_proc", 3}}, 0, 0, 0, 0, 0},
        {"materials then the percentage", 0, {{"p_materialy", 2000}, {"p_koszty_zakupu_proc", 2.5}}, 0, 0, 0, 0, 50},
        {"no rounding: a third of a grosz stays", 1, {{"p_ZUS_proc", 1}, {"p_robocizna", 1.0 / 3}}, 1.0 / 300, 0, 0, 0, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TZlecRecord r = TZlecRecord::NewCostOrder();
        for (const TTyped &t : c.typed) {
            // Stored before the call, as the form would do it: FieldChanged is given the field's
            // name and takes the value from the record.
            r.Set(QLatin1String(t.field), t.value);
            EXPECT_TRUE(TZlecControlling::FieldChanged(r, QLatin1String(t.field), c.rate));
        }
        // Equality to within a few units in the last place, tight enough that rounding 1/300 to
        // 0.00 would fail.
        EXPECT_DOUBLE_EQ(r.Float(QStringLiteral("p_ZUS")), c.zus);
        EXPECT_DOUBLE_EQ(r.Float(QStringLiteral("p_ZFSS")), c.zfss);
        EXPECT_DOUBLE_EQ(r.Float(QStringLiteral("p_ZUS_wg_kosztow")), c.zusByCost);
        EXPECT_DOUBLE_EQ(r.Float(QStringLiteral("p_ZFSS_wg_kosztow")), c.zfssByCost);
        EXPECT_DOUBLE_EQ(r.Float(QStringLiteral("p_koszty_zakupu")), c.purchase);
    }
    // A field without a rule changes nothing.
    TZlecRecord r = TZlecRecord::NewCostOrder();
    // A full copy, so that the comparison covers all the columns and not just the amounts.
    const TZlecRecord before = r;
    EXPECT_FALSE(TZlecControlling::FieldChanged(r, QStringLiteral("opis"), 10));
    EXPECT_EQ(r, before);
}
