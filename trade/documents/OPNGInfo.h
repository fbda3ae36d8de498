#pragma once
// TOPNGInfo: the document settings many parts consult without reading the
// settings store themselves (decimals of quantities and prices, closing
// dates, default days of browse windows and orders, shortages, reservation,
// fiscal printer, gross price lists). One instance for the run (OPNGInfo());
// it holds its defaults until LoadDocumentSettings runs. It is the trade
// area's ITradeSettings, which the application module reloads on every
// session refresh.

#include "sorvan/AreaServices.h"

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>

class IRegKelt;
class TDataSet;

class TOPNGInfo : public ITradeSettings {
public:
    // The settings section of every key below.
    static inline const QString SettingsPath = QStringLiteral("OPNGINFOPATH");

    TOPNGInfo();

    bool AkceptujNiedobor = false;
    int IloscPrecision = 2;
    int IloscRecepturyPrecision = 4;
    int CenyPrecision = 2;
    int CenyPrecisionWalutowe = 4;
    int AmountPrecision = 4;   // not a setting: how stored amounts are read
    int CenyZamPrecision = 2;
    int ViewLastDni = 31;
    int ZamDniRealizacji = 5;
    TDateTime DataZabrOper;
    TDateTime DataZabrOperSprzedaz;
    TDateTime DataZabrOperZakupy;
    bool Rezerwacja = false;
    bool DrukarkaFiskalna = false;
    bool CenyBruttoWCenniku = false;

    // Sets every field to its default, then reads the store in the fixed
    // order; a key that is absent keeps the value the field had (so loading
    // twice keeps what the first load read). Without a store only the
    // defaults are set. When reading a closing date fails, it and the dates
    // after it keep their defaults and loading goes on.
    void LoadDocumentSettings(IRegKelt *Store);
    // The value of a field as a float: read as a float when AmountPrecision
    // is above 4, else as a fixed-point amount.
    double ReadAmount(TDataSet *DataSet, const QString &FieldName) const;

    // ITradeSettings: LoadDocumentSettings from the program's store.
    void Load() override;
    // The three closing dates (stored by the boundary dates dialog).
    TBoundaryDates GetBoundaryDates() const override { return {DataZabrOper, DataZabrOperSprzedaz, DataZabrOperZakupy}; }
    void SetBoundaryDates(const TBoundaryDates &Dates) override
    {
        DataZabrOper = Dates.Others;
        DataZabrOperSprzedaz = Dates.Sales;
        DataZabrOperZakupy = Dates.Purchases;
    }

private:
    void setDefaults();
};

// The instance of the run.
TOPNGInfo &OPNGInfo();
