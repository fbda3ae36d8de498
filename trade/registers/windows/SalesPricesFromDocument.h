#pragma once
// The goods' sale prices set from a stored document ("Ustal ceny sprzedaży
// na podstawie dokumentu" in the operations register): the document's goods
// (each once, in the order of its positions; positions without a goods card
// left out) go to the prices module's sale-price walk in the document's
// currency (TDCenyRabaty::NaliczCenySprzedZPozycji): the price classes are
// chosen, each goods' sale price in each class is worked out from its
// purchase price and price components and written after the module's
// questions. A document without goods says so and changes nothing.

#include <QString>

class TDCenyRabaty;

namespace SalesPricesFromDocumentTexts {
inline constexpr const char *NoGoods = "Dokument nie ma pozycji z towarami z kartoteki: nie ma czego wycenić.";
inline constexpr const char *NoPrices = "Moduł cen i rabatów nie jest dostępny.";
}   // namespace SalesPricesFromDocumentTexts

// Prices: the module that does the walk (DCenyRabaty() when null). Whether
// the walk ran.
bool SetSalesPricesFromDocument(const QString &GUID, TDCenyRabaty *Prices = nullptr);
