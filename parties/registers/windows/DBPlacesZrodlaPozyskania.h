#pragma once
// TDBPlacesZrodlaPozyskania: the place of the sources a counterparty was
// acquired from (5168), the primary-dictionary rows "K_ZrodloPozyskania"
// of TDKontrahent. It browses them in the dictionary window like the simple
// dictionaries (New and Edit in the one-record editor over the shell); its
// choice is the generic choice list. The counterparty card's "Wybierz"
// writes the chosen source's DisplayValue into zrodlo_pozyskania.
//
// Without TDKontrahent the place has no shell: browse and choice answer false.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

class TDKontrahent;

class TDBPlacesZrodlaPozyskania : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 5168;
    static inline const QString Caption = QStringLiteral("Źródła pozyskania kontrahentów");

    // module: the counterparties' data module (not owned; nullptr leaves the
    // place without a shell).
    explicit TDBPlacesZrodlaPozyskania(TDKontrahent *module);

    // The generic choice list over the sources; on OK the chosen row's key
    // ("K_ZrodloPozyskania;<Value>") and the shell stands on that row.
    bool GUI_Choice(Variant &Key, const QString &Caption) override;

    // The choice, then the chosen source's DisplayValue; empty on cancel.
    QString ChooseSourceText(const QString &Current);

private:
    TDKontrahent *m_module;
};

// The place of the run (nullptr until registered).
TDBPlacesZrodlaPozyskania *PlaceZrodlaPozyskania();
// Makes the place over the module (DKontrahent() when nullptr); the release
// drops it.
void RegisterPlaceZrodlaPozyskania(TDKontrahent *module = nullptr);
void ReleasePlaceZrodlaPozyskania();
