/*
 * Builds a filter container over the given dataset, with three day filters and three key filters
 * picked from SQL lists, then sets where its profile is stored and saves the initial state last.
 */
#include "trade/registers/WeighingArchFilters.h"

#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItemRows.h"

using namespace Qt::StringLiterals;

TFilterConteners *CreateWeighingArchFilters(TComponent *Owner, TDataSet *DataSet)
{
    // The times are compared by their day, so a day's range holds its last
    // day; the people, counterparties and vehicles are chosen from lists.
    const TSetFilterFlag dates = FilterFlags({ffEqu, ffLess, ffGreater, ffBetween});
    // Keys are GUIDs, which have no useful order, so only equality and membership are offered.
    const TSetFilterFlag keys = FilterFlags({ffEqu, ffIN});
    // DATE() turns a weighing at 14:30 on 5 May into 5 May, so a range ending that day keeps it.
    // These rows carry the wp alias inside the expression and leave the alias column empty. In the
    // lists, NULLIF makes an empty part NULL, which CONCAT_WS skips together with its separator.
    TFilterConteners *fc = MakeFilterConteners(
        Owner, u"FCWeighingArch"_s, DataSet,
        {
            {"W1_AT", "DATE(wp.W1_AT)", "", "Data ważenia 1", ftDate, dates, ffBetween},
            {"W2_AT", "DATE(wp.W2_AT)", "", "Data ważenia 2", ftDate, dates, ffBetween},
            {"KontrGUID", "KontrGUID", "wp", "Kontrahent", ftString, keys, ffEqu, nullptr, true,
             "SELECT GUID, CONCAT(symbol, ' - ', nazwa) AS nazwa FROM kontrah ORDER BY symbol"},
            {"KierowcaGUID", "KierowcaGUID", "wp", "Kierowca", ftString, keys, ffEqu, nullptr, true,
             "SELECT GUID, CONCAT_WS(' ', NULLIF(Nazwisko, ''), NULLIF(imiona, '')) AS nazwa FROM osoby WHERE rodzaj = 1 "
             "ORDER BY Nazwisko, imiona"},
            {"DataWyjazdu", "DATE(wp.DataWyjazdu)", "", "Data wyjazdu", ftDate, dates, ffBetween},
            {"Veh_GUID", "Veh_GUID", "wp", "Samochód", ftString, keys, ffEqu, nullptr, true,
             "SELECT GUID, CONCAT_WS(' ', Nr_rej, NULLIF(Opis, '')) AS nazwa FROM erp_vehicles ORDER BY Nr_rej"},
        });
    fc->SetStored_Type(TFilterConteners::FilterStoredType);
    fc->SetStored_IdStored(WeighingArchFiltersStoredId);
    fc->KeepInitialProps = true;
    fc->SaveInitialProps();
    return fc;
}
