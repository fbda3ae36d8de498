#pragma once
// The fields a list shows of a dataset read with more columns than it shows:
// their order, captions and widths, the rest hidden.

#include <initializer_list>
#include <span>

class TDataSet;

struct TShownField {
    const char16_t *name, *label;
    int width;
};

// Hides every field of the dataset but the listed ones, which come first in
// the list's order with their captions and widths (in characters); a name
// the dataset lacks is passed over.
void ShowOnlyFields(TDataSet &ds, std::span<const TShownField> fields);
inline void ShowOnlyFields(TDataSet &ds, std::initializer_list<TShownField> fields)
{
    ShowOnlyFields(ds, std::span<const TShownField>(fields.begin(), fields.size()));
}
