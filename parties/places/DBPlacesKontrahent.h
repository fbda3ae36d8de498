#pragma once
// TDBPlacesKontrahent: the place of the counterparty register (1000). Other
// areas reach counterparties through it. So far it names a counterparty by
// its key (GetKeyDisplayText), which the branches window shows in its
// caption; the register's browse, choice and editors join it with their
// windows. The dictionary places' data module registers it (row 37).

#include "bases/DBPlaces.h"

class TDBPlacesKontrahent : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 1000;

    TDBPlacesKontrahent();

    // The counterparty's Nazwa; empty for an empty key, an unknown one or
    // without a connection.
    void GetKeyDisplayText(const Variant &Key, QString &Text) override;
};

// The place of the run (nullptr until registered).
TDBPlacesKontrahent *PlaceKontrahent();
void RegisterPlaceKontrahent();
void ReleasePlaceKontrahent();
