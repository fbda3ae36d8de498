#pragma once
// The main window's node of the discount-class table (6001, "Tabela rabatów
// (Kontrahent X Towar)"): for a user with a level of "Edycja_Tabeli_Rabatow"
// above 0 (an administrator always) it reloads the classes and the table of
// the prices module and opens the matrix of discount classes.

inline constexpr int DiscountTableSysId = 6001;
inline const char *const DiscountTableRightKey = "Edycja_Tabeli_Rabatow";

// Whether the logged user may edit the table.
bool CanEditDiscountTable();
// The node's action: the rights message, or the matrix.
void OpenDiscountTable();
void RegisterDiscountPlaces();
void ReleaseDiscountPlaces();
// Adds the registration above to the places' data module (its row 27).
void AddDiscountPlaceRegistrations();
