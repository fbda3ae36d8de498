#pragma once
// Display labels and visibility of the fields of the value lists, applied
// to an open dataset (its fields are made at every open).

class TDataSet;

// Definitions: "ID Słownika" (hidden), Nazwa "Dostępne słowniki ...", Opis,
// uniqueValue "Unikalny"; the other columns hidden.
void ApplySlownPierwDefLabels(TDataSet *dataSet);
// Values of a primary dictionary ("Wartość", "Wartość wyświetlana", ...).
void ApplySlownPierwValueLabels(TDataSet *dataSet);
// Values of a category column: typ, colnr, nieaktywna, alocaltime,
// guidlink and descr hidden.
void ApplyCatColValueLabels(TDataSet *dataSet);
// A category column's look-up as the lists show it: klucz "Wartość",
// valuex "Nazwa" and descr "Opis"; the other columns hidden.
void ApplyCatColLookupLabels(TDataSet *dataSet);
