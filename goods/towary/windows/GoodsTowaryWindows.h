#pragma once
// What the goods items' engine asks of the windows (IGoodsWindows, the
// goods module's check list of rows): the warehouses' and counterparties'
// places, the places' message bus and the choice dialog.

void RegisterGoodsTowaryWindows();
