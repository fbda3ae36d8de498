#pragma once
// The cash and bank windows: the cash register (node 2500) and the bank
// statements (node 2510), made over the application's cash and bank
// module once the places are registered, and the cash places' editor of a
// document by its key.

void RegisterSettlementsCashWindows();
