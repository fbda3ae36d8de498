#include "trade/registers/WeighingArchFilters.h"

#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"

using namespace Qt::StringLiterals;

namespace {

struct TWeighingFilter {
    const char *Name, *Field, *Alias;
    const char16_t *Label;
    TFieldType Type;
    const char *LookUpSQL;   // the key first, then what the user reads
};

// The times are compared by their day, so a day's range holds its last day.
constexpr TWeighingFilter WeighingArchFilterItems[] = {
    {"W1_AT", "DATE(wp.W1_AT)", "", u"Data ważenia 1", ftDate, nullptr},
    {"W2_AT", "DATE(wp.W2_AT)", "", u"Data ważenia 2", ftDate, nullptr},
    {"KontrGUID", "KontrGUID", "wp", u"Kontrahent", ftString,
     "SELECT GUID, CONCAT(symbol, ' - ', nazwa) AS nazwa FROM kontrah ORDER BY symbol"},
    {"KierowcaGUID", "KierowcaGUID", "wp", u"Kierowca", ftString,
     "SELECT GUID, CONCAT_WS(' ', NULLIF(Nazwisko, ''), NULLIF(imiona, '')) AS nazwa FROM osoby WHERE rodzaj = 1 "
     "ORDER BY Nazwisko, imiona"},
    {"DataWyjazdu", "DATE(wp.DataWyjazdu)", "", u"Data wyjazdu", ftDate, nullptr},
    {"Veh_GUID", "Veh_GUID", "wp", u"Samochód", ftString,
     "SELECT GUID, CONCAT_WS(' ', Nr_rej, NULLIF(Opis, '')) AS nazwa FROM erp_vehicles ORDER BY Nr_rej"},
};

}   // namespace

TFilterConteners *CreateWeighingArchFilters(TComponent *Owner, TDataSet *DataSet)
{
    auto *fc = new TFilterConteners(Owner);
    fc->setObjectName(u"FCWeighingArch"_s);
    fc->SetStored_Type(TFilterConteners::FilterStoredType);
    fc->SetStored_IdStored(WeighingArchFiltersStoredId);
    fc->SetSaveProfileAfterDlg(true);
    fc->SetDataSet(DataSet);
    for (const TWeighingFilter &d : WeighingArchFilterItems) {
        TFilterItem *item = fc->Filters()->Add();
        item->SetName(QString::fromLatin1(d.Name));
        item->SetFieldName(QString::fromLatin1(d.Field));
        item->SetAliasName(QString::fromLatin1(d.Alias));
        item->SetDisplayLabel(QString::fromUtf16(d.Label));
        item->SetFieldType(d.Type);
        if (d.Type == ftDate) {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffLess, ffGreater, ffBetween}));
            item->SetFlag(ffBetween);
        } else {
            item->SetAvaibleFlags(FilterFlags({ffEqu, ffIN}));
            item->SetFlag(ffEqu);
            item->SetLookUpSQL(QString::fromLatin1(d.LookUpSQL));
        }
        item->SetActive(false);
    }
    fc->KeepInitialProps = true;
    fc->SaveInitialProps();
    return fc;
}
