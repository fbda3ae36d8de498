#pragma once
// The weighings' archive's filters (FCWeighingArch, stored under
// "cdsWeighingArch"): the dates of the two weighings and of the departure
// (by day), the counterparty, the trip's driver and its vehicle, each
// person, counterparty and vehicle chosen from its list; the profile is
// saved after the filter dialog.

#include <QString>

class TComponent;
class TDataSet;
class TFilterConteners;

inline const QString WeighingArchFiltersStoredId = QStringLiteral("cdsWeighingArch");

// The container over the archive's dataset; owned by Owner.
TFilterConteners *CreateWeighingArchFilters(TComponent *Owner, TDataSet *DataSet);
