// The kind of an order made from a demand order.

#include "orders/documents/OrderEditingRules.h"
#include "orders/documents/OrderKinds.h"

namespace {

TEST(OrdersFromDemandTest, OnlyADemandOrderGivesAKindAndACancelledChoiceIsImport)
{
    int asked = 0;
    const auto choice = [&asked](int answer) {
        return [&asked, answer] {
            ++asked;
            return answer;
        };
    };
    const struct {
        int Kind, Currency, Answer;
        std::optional<int> Target;
        int Asked;
    } cases[] = {{27, 2, 1, std::nullopt, 0}, {28, 0, 1, std::nullopt, 0}, {87, 0, 0, 27, 0},
                 {87, 2, 1, 27, 1},           {87, 2, 0, 52, 1},           {87, 2, -1, 52, 1}};
    for (const auto &c : cases) {
        asked = 0;
        EXPECT_EQ(OrderFromDemandTargetKind(c.Kind, c.Currency, choice(c.Answer)), c.Target) << c.Kind << '/' << c.Currency;
        EXPECT_EQ(asked, c.Asked) << c.Kind << '/' << c.Currency;
    }
}

// A new order's due date when its issue date is set: the counterparty's
// delivery days, else the default; kept for 27 and 28 without the setting.
TEST(NewOrderDueDateTest, DeliveryDaysOrTheDefaultUnlessTheKindKeepsItsDate)
{
    const QDate issue(2026, 2, 26);
    const struct {
        int Kind, Days;
        bool Inicjuj;
        std::optional<QDate> Due;
    } cases[] = {{27, 3, true, QDate(2026, 3, 1)}, {27, 0, true, QDate(2026, 3, 3)}, {28, 0, false, std::nullopt},
                 {27, 4, false, std::nullopt},    {91, 0, false, QDate(2026, 3, 3)}, {87, -2, false, QDate(2026, 2, 24)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        EXPECT_EQ(NewOrderDueDate(c.Kind, issue, c.Days, c.Inicjuj, 5), c.Due);
    }
    EXPECT_EQ(NewOrderDueDate(27, QDate(), 3, true, 5), std::nullopt);
}

}   // namespace
