#pragma once
// The registration of the dictionary places: the places of the general
// dictionaries of TDSlowniki under their node ids (countries, cities,
// districts, communes, voivodeships, payment methods, vehicles, departments,
// warehouses, price classes, production symbols, cash desks, banks, units,
// correction reasons, forwarding, guarantees, bank definitions, bank
// accounts, VAT registers, kinds of accounting proofs, posting
// distinguishers, ADR classes, feature classes and features, unacceptable
// products, allergens and the statuses of operations, orders and production
// orders), each main-window node bound to its place's browse (the statuses
// have no node: their ids are no nodes or other registers' nodes). The
// members with operations of their own are the places of their features
// (DBPlacesMembers.h, DBPlacesMagazyny.h, erp/windows/DBPlacesErpCechy.h,
// banks/windows/DBPlacesRachBankowe.h). It also makes the chart-of-accounts
// place, the places of the calendar, the languages, the currencies and rate
// tables and, in the demo firm's database only, the demo register. A
// dictionary whose shell the module lacks gets no place (its node says it is
// not available). The places are found by PlaceSlowniki
// (dictionaries/slowniki/windows/DBPlacesSlowniki.h).

// Makes the places over the shells of TDSlowniki and binds the nodes.
void RegisterDictionaryPlaces();
void ReleaseDictionaryPlaces();
// Adds the registration above to the dictionary places' data module.
void AddDictionaryPlaceRegistrations();
