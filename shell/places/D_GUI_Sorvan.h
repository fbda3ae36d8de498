#pragma once
// TDGUI_Sorvan: the data module of the shared dictionaries' places. The
// program body makes it after the application's data modules and keeps it
// under "DGUI_Sorvan"; the places registry fills it.

#include "ui/DataModule.h"

class TDGUI_Sorvan : public TDataModule {
public:
    explicit TDGUI_Sorvan(TComponent *Owner = nullptr);
};

// The module of the run; nullptr until it is made.
TDGUI_Sorvan *DGUI_Sorvan();
