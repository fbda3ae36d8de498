// The kind of an order made from a demand order.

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

}   // namespace
