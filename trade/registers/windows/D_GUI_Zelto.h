#pragma once
// TDGUI_Zelto: the trade module's start-up. The application makes it at
// start-up (ModuleClasses registers it under its name, after the data
// modules whose shells the places read) and keeps it under "DGUI_Zelto".
// Its creation makes the trade module object (TM_Zelto, which brings the
// kinds table in line with operdoc; installed as IM_Zelto), reads the
// product-fee switch, makes the places of trade documents (2000) and of the
// registry office (2001, DBPlacesSprzedaz.h) and broadcasts
// "UPDATEREGSETTINGS", so every place and window reads its settings again
// now that the trade module is there.
// Without a connection (a logon given up) it does nothing. A server error
// of the synchronisation ends the creation, which the application reports.

#include "ui/DataModule.h"

class TDGUI_Zelto : public TDataModule {
public:
    explicit TDGUI_Zelto(TComponent *Owner = nullptr);
    // Takes back the trade module object it installed.
    ~TDGUI_Zelto() override;

private:
    bool m_installed = false;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_Zelto *DGUI_Zelto();
