#pragma once
// The price windows' nodes and the choices they share:
//   6000 "Matryca rabatów"          the discounts editor over every row
//   5535 "Składowe cen sprzedaży"   the price components editor (a node asked)
//   5525 "Składniki naliczania cen" the components' dictionary
// and the counterparty register's discounts (view 2), installed into the
// counterparty services. The dispatcher checks the nodes' rights.

#include "dictionaries/treedict/TreeDictShells.h"

#include <QString>

inline constexpr int DiscountsEditorSysId = 6000;
inline constexpr int PriceComponentsSysId = 5535;
inline constexpr int PriceComponentsDictSysId = 5525;

// A node of the tree (tdGoods: "Klasy usług/towarów", tdKontrahKategorie:
// "Klasyfikacja kontrahentów"; root "Wszystkie"); true and its path on OK.
bool ChooseClassificationNode(int Tree, QString &Path);
// The GUID of the tree's node of the path; empty without one.
QString ClassificationNodeGUID(int Tree, const QString &Path);
// A goods discount class from their list ("Wybierz klasę rabatową
// towaru"); true and its idn on OK.
bool ChooseGoodsDiscountClass(int &Idn);
// The components' dictionary, edited in a list; OK applies.
void ShowPriceComponentsDict();

// The discounts editor of a goods (view 1) or a counterparty (view 2),
// their tree nodes read from their cards; the settings of the discounts
// are read first.
void ShowGoodsDiscounts(const QString &GoodsGUID);
void ShowKontrahDiscounts(const QString &KontrGUID);

void RegisterPriceWindowPlaces();
void ReleasePriceWindowPlaces();
// Adds the registration above to the places' data module.
void AddPriceWindowPlaceRegistrations();
