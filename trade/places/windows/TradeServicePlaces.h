#pragma once
// The trade module's service places, made by its start-up (TDGUI_Zelto):
// settlements (4000), cash (2500), bank (2510), bookkeeping entries (2600),
// the import bases, labour and media rates (5597) and production plans
// (5591). Their main-window nodes run through the places, so each node
// says which register is not there yet instead of doing nothing.

class TDBPlacesRozrachunki;
class TDBPlacesKasa;
class TDBPlacesBank;
class TDBPlacesZapisyKsiegowe;
class TDBPlacesBazyImportuFK;
class TDBPlacesProdRobociznaMedia;
class TDBPlacesPlanProd;

void InstallTradeServicePlaces();
void RemoveTradeServicePlaces();

// The places of the run; nullptr before the start-up.
TDBPlacesRozrachunki *DBPlacesRozrachunki();
TDBPlacesKasa *DBPlacesKasa();
TDBPlacesBank *DBPlacesBank();
TDBPlacesZapisyKsiegowe *DBPlacesZapisyKsiegowe();
TDBPlacesBazyImportuFK *DBPlacesBazyImportuFK();
TDBPlacesProdRobociznaMedia *DBPlacesProdRobociznaMedia();
TDBPlacesPlanProd *DBPlacesPlanProd();
