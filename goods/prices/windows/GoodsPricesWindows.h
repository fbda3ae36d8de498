#pragma once
// The price and discount windows' places (the discount classes and table,
// the discounts editor, the price components) and the prices module's
// yes/no/all question.

void RegisterGoodsPricesWindows();
