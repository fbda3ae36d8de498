#pragma once
// Captions, display widths and visibility of fields that a dataset takes
// from its statement (made afresh at each open): set now when the dataset
// is open, and again after every open, after what its AfterOpen did before.

#include <vector>

class TDataSet;

struct TFieldCaption {
    const char *Field;
    const char *Caption;   // UTF-8; nullptr keeps the field's caption
    int Width = 0;         // display width in characters; 0 keeps it
    bool Visible = true;   // false hides the field; true leaves it as it is
};

// Fields the dataset does not have are passed over.
void SetFieldCaptionsOnOpen(TDataSet *DataSet, std::vector<TFieldCaption> Captions);
