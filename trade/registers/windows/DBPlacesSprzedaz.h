#pragma once
// The trade documents' places: 2000 "Operacje - sprzedaż/zakup/magazynowe"
// (TDBPlacesSprzedaz) and 2001, the registry office (TDBPlacesKancelaria).
// They hold no data: GUI_Edit edits through the documents' data module and
// its classic editor, with the place's request guard. Modes: pemNew a new
// document (the kind asked among the groups of sales, purchase, warehouse,
// other sales, other purchase and internal documents), pemDelete nothing
// (these places delete no document: False, no editor), any other mode the
// stored document of the key (the current row's when the key is empty).
// A new document asked for by the registry office (Option = 2001, the
// registry office's SysId) is of kind 104 with its direction asked
// (TKancelariaRequestOBJ), without the kind choice. After every request the
// controller is back in its initial state, ready to ask the kind.
//
// The trade module's start-up (TDGUI_Zelto) makes both places and installs
// them; DBPlacesSprzedaz() and DBPlacesKancelaria() read them.

#include "bases/DBPlaces.h"

#include <memory>

class TSprzedRequestOBJ;

class TDBPlacesSprzedaz : public TDBPlaces {
    Q_OBJECT
public:
    TDBPlacesSprzedaz();
    ~TDBPlacesSprzedaz() override;

    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    bool AfterEdit() override;
    bool GUI_Browse() override { return false; }
    bool GUI_Choice(Variant &, const QString &) override { return false; }

    // The request guard handed to the controller for every document.
    TSprzedRequestOBJ *Guard() const { return m_guard.get(); }

protected:
    // Whether the request comes from the registry office's window.
    static bool FromRegistryOffice(int Option);

private:
    std::unique_ptr<TSprzedRequestOBJ> m_guard;
    std::unique_ptr<TSprzedRequestOBJ> m_registryGuard;
    bool m_saved = false;
};

class TDBPlacesKancelaria : public TDBPlacesSprzedaz {
    Q_OBJECT
public:
    using TDBPlacesSprzedaz::TDBPlacesSprzedaz;
};

// The places of the run; nullptr before the trade module's start-up.
TDBPlacesSprzedaz *DBPlacesSprzedaz();
TDBPlacesKancelaria *DBPlacesKancelaria();
// Made and installed by the start-up (SysIds 2000 and 2001); Remove takes
// them back.
void InstallTradeDocumentPlaces();
void RemoveTradeDocumentPlaces();
