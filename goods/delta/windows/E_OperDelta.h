#pragma once
// TEOperDelta: the reservation notebook of a stock check in the choice
// dialog, one row per goods and warehouse with what the document gives and
// takes against the available stock; a goods row whose final availability
// ("Ostatecznie") is below zero is painted red with white text. OK answers
// true, Cancel false.

#include "dialogs/EDBChoice.h"

class TEOperDelta : public TEDBChoice {
    Q_OBJECT
public:
    explicit TEOperDelta(QWidget *owner = nullptr);
    ~TEOperDelta() override;

    // True for a row painted red: goods (not a service) whose final
    // availability is below zero.
    static bool IsShortRow(const TDataSet *Notebook);
};
