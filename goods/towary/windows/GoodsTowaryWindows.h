#pragma once
// What the goods items' engine asks of the windows (IGoodsWindows, the
// goods module's check list of rows): the warehouses' and counterparties'
// places, the places' message bus and the choice dialog), and adds the
// registration of the substitutes' (1100) and unit converters' (123456)
// places with the other places.

void RegisterGoodsTowaryWindows();
