/*
 * Turns the document settings' precisions and the station's switch into decimals, either returned
 * to the caller or written to a dataset's fields. No result is kept here, so a changed setting
 * reaches a dataset's fields only when ApplyQuantityPrecision runs on it again.
 */
#include "trade/documents/QuantityPrecision.h"

#include "trade/documents/OPNGInfo.h"

#include "datasets/FieldFormats.h"
#include "db/DataSet.h"
#include "settings/RegKelt.h"

#include <algorithm>

using namespace Qt::StringLiterals;

bool MorePrecisionAllowed()
{
    IRegKelt *store = RegKelt();
    return store && store->ReadBool(u"Dopusc_wieksza_precyzje"_s, false);
}

int DocumentPriceDecimals(bool Foreign)
{
    return Foreign ? OPNGInfo().CenyPrecisionWalutowe : OPNGInfo().CenyPrecision;
}

int QuantityInputDecimals()
{
    // With IloscPrecision 2 the switch raises the answer to 4; with 5 it stays 5, and without the
    // switch 2 stays 2.
    const int decimals = OPNGInfo().IloscPrecision;
    return MorePrecisionAllowed() ? std::max(decimals, StoredQuantityDecimals) : decimals;
}

void ApplyQuantityPrecision(TDataSet *DataSet, int PriceDecimals)
{
    if (!DataSet)
        return;
    const bool more = MorePrecisionAllowed();
    const int quantity = OPNGInfo().IloscPrecision;
    // A name the dataset lacks is passed over, so one list serves both position and correction
    // rows.
    for (const QString &name :
         {u"ilosc"_s, u"iloscdo"_s, u"iloscbylo"_s, u"iloscjest"_s, u"iloscDiff"_s, u"Ilosc_Bylo"_s})
        if (TField *f = DataSet->FindField(name))
            SetFieldDecimals(f, quantity, more);
    if (PriceDecimals < 0)
        return;
    for (const QString &name :
         {u"cenanet"_s, u"CCenaNetzRab"_s, u"CCenaZWspolPlatnosc"_s, u"cenanet_Bylo"_s, u"wartnetDiff"_s,
          u"wartvatDiff"_s, u"wartbrtDiff"_s, u"wartnet_Bylo"_s, u"wartvat_Bylo"_s, u"wartbrt_Bylo"_s})
        if (TField *f = DataSet->FindField(name))
            SetFieldDecimals(f, PriceDecimals, more);
}
