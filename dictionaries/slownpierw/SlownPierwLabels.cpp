#include "dictionaries/slownpierw/SlownPierwLabels.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace {

struct Label {
    const char *field;
    const char *label;   // nullptr: the field's own name
    bool visible;
};

void apply(TDataSet *dataSet, std::initializer_list<Label> labels, bool hideOthers)
{
    if (!dataSet || !dataSet->Active())
        return;
    if (hideOthers)
        for (int i = 0; i < dataSet->FieldCount(); ++i)
            dataSet->Fields()[i]->SetVisible(false);
    for (const Label &l : labels)
        if (TField *f = dataSet->FindField(QString::fromLatin1(l.field))) {
            if (l.label)
                f->SetDisplayLabel(QString::fromUtf8(l.label));
            f->SetVisible(l.visible);
        }
}

}   // namespace

void ApplySlownPierwDefLabels(TDataSet *dataSet)
{
    apply(dataSet,
          {{"GUID", "ID Słownika", false},
           {"Nazwa", "Dostępne słowniki ...", true},
           {"Opis", "Opis", true},
           {"uniqueValue", "Unikalny", true}},
          true);
}

void ApplySlownPierwValueLabels(TDataSet *dataSet)
{
    apply(dataSet,
          {{"Slownik_GUID", "ID słownika", false},
           {"Value", "Wartość", true},
           {"DisplayValue", "Wartość wyświetlana", true},
           {"MasterKey", "ID nadrzędny", false},
           {"System", "Systemowy?", true},
           {"ParamExtra", "ParamExtra", false},
           {"lp", "Lp", true},
           {"param1", "param1", false},
           {"param2", "param2", false},
           {"param3", "param3", false},
           {"param4", "param4", false},
           {"param5", "param5", false},
           {"poziom_upr", nullptr, false}},
          false);
    if (TField *system = dataSet && dataSet->Active() ? dataSet->FindField(QStringLiteral("System")) : nullptr)
        system->OnGetText = [](TField *f, QString &text, bool) {
            text = f->AsInteger() == 1 ? QStringLiteral("Systemowy") : QString();
        };
}

void ApplyCatColValueLabels(TDataSet *dataSet)
{
    apply(dataSet,
          {{"typ", "typ", false},
           {"colnr", "colnr", false},
           {"klucz", "Wartość", true},
           {"valuex", "Wartość wyświetlana", true},
           {"descr", "Opis", false},
           {"nieaktywna", "Status", false},
           {"rok", "Rok", false},
           {"kontofk", "konto FK", true},
           {"param1", "Param 1", true},
           {"param2", "Param 2", true},
           {"param3", "Param 3", true},
           {"param4", "Param 4", true},
           {"param5", "Param 5", true},
           {"alocaltime", nullptr, false},
           {"guidlink", "Unikalna wartość", false}},
          false);
}
