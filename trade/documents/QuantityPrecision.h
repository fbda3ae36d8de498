#pragma once
// The decimals with which a document's quantities and prices are shown and
// typed: quantities with the document settings' quantity decimals
// ("IloscPrecision"), prices with its price decimals; with the station's
// setting "Dopusc_wieksza_precyzje" a quantity or price also shows four
// more decimals when it has them (SetFieldDecimals). The document's module
// sets them when the positions open; its windows use the same rule.

class TDataSet;

// The decimals the server keeps of a position's quantity (oppo.ilosc).
inline constexpr int StoredQuantityDecimals = 4;

// Whether the setting "Dopusc_wieksza_precyzje" (root path, default false)
// allows the further decimals.
bool MorePrecisionAllowed();
// The price decimals of a document: those of foreign-currency prices
// ("CenyPrecisionWalutowe") for a foreign currency, else "CenyPrecision".
int DocumentPriceDecimals(bool Foreign);
// The decimals a user types a quantity with: the quantity decimals, with
// the setting as many as the server keeps (when that is more).
int QuantityInputDecimals();
// The display and edit formats of the quantity and price fields the
// dataset has: of positions ilosc, iloscdo, iloscbylo and iloscjest (with
// the quantity decimals), cenanet, CCenaNetzRab and CCenaZWspolPlatnosc
// (with PriceDecimals); of correction rows also iloscDiff and Ilosc_Bylo,
// and wartnetDiff, wartvatDiff, wartbrtDiff, wartnet_Bylo, wartvat_Bylo,
// wartbrt_Bylo and cenanet_Bylo. A negative PriceDecimals leaves the
// prices as they are. Other fields keep their formats.
void ApplyQuantityPrecision(TDataSet *DataSet, int PriceDecimals);
