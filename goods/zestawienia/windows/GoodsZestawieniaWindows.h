#pragma once
// The goods turnover's place (which, while registered, also takes the goods
// module's turnover action) and the counterparty card's turnover view.

void RegisterGoodsZestawieniaWindows();
