#pragma once
// The main window's nodes of discount classes: "Klasy Rabatowe" (5520; the
// dispatcher checks its right) opens the list of classes, "Tabela rabatów
// (Kontrahent X Towar)" (6001), for a user with a level of
// "Edycja_Tabeli_Rabatow" above 0 (an administrator always), reloads the
// classes and the table of the prices module and opens the matrix.

inline constexpr int DiscountClassesSysId = 5520;
inline constexpr int DiscountTableSysId = 6001;
inline const char *const DiscountTableRightKey = "Edycja_Tabeli_Rabatow";

// Whether the logged user may edit the table.
bool CanEditDiscountTable();
// The table node's action: the rights message, or the matrix.
void OpenDiscountTable();
// The classes node's action.
void OpenDiscountClasses();
void RegisterDiscountPlaces();
void ReleaseDiscountPlaces();
// Adds the registration above to the places' data module (its row 27).
void AddDiscountPlaceRegistrations();
