/*
 * Sets captions, visibility and widths on dataset fields from small tables, one for each kind of
 * list. The public functions hand their table to apply(), which passes over fields the dataset
 * lacks. The settings live on the field objects, so the shells call these functions again after an
 * open or a new clone.
 */
#include "dictionaries/slownpierw/SlownPierwLabels.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace {

struct Label {
    const char *field;
    const char *label;   // nullptr: the field's own name
    bool visible;
    int width = 0;       // in characters; 0: the field's own
};

// hideOthers decides about fields without a line in the table: true hides them, false leaves their
// visibility alone. A null or closed dataset is left untouched.
void apply(TDataSet *dataSet, std::initializer_list<Label> labels, bool hideOthers)
{
    if (!dataSet || !dataSet->Active())
        return;
    // Hiding comes first, so that the table below can show its own fields again.
    if (hideOthers)
        for (int i = 0; i < dataSet->FieldCount(); ++i)
            dataSet->Fields()[i]->SetVisible(false);
    for (const Label &l : labels)
        if (TField *f = dataSet->FindField(QString::fromLatin1(l.field))) {
            // A null label keeps the caption but not the visibility: poziom_upr is still hidden.
            if (l.label)
                f->SetDisplayLabel(QString::fromUtf8(l.label));
            f->SetVisible(l.visible);
            if (l.width > 0)
                f->SetDisplayWidth(l.width);
        }
}

}   // namespace

void ApplySlownPierwDefLabels(TDataSet *dataSet)
{
    apply(dataSet,
          {{"GUID", "ID Słownika", false},
           {"Nazwa", "Dostępne słowniki ...", true, 36},
           {"Opis", "Opis", true, 40},
           {"uniqueValue", "Unikalny", true, 8}},
          true);
}

void ApplySlownPierwValueLabels(TDataSet *dataSet)
{
    apply(dataSet,
          {{"Slownik_GUID", "ID słownika", false},
           {"Value", "Wartość", true, 14},
           {"DisplayValue", "Wartość wyświetlana", true, 36},
           {"MasterKey", "ID nadrzędny", false},
           {"System", "Systemowy?", true, 10},
           {"ParamExtra", "ParamExtra", false},
           {"lp", "Lp", true, 5},
           {"param1", "param1", false},
           {"param2", "param2", false},
           {"param3", "param3", false},
           {"param4", "param4", false},
           {"param5", "param5", false},
           {"poziom_upr", nullptr, false}},
          false);
    // Changes the shown text only: 1 reads "Systemowy", other numbers show as empty, and the
    // stored number stays, so AsInteger checks still work.
    if (TField *system = dataSet && dataSet->Active() ? dataSet->FindField(QStringLiteral("System")) : nullptr)
        system->OnGetText = [](TField *f, QString &text, bool) {
            text = f->AsInteger() == 1 ? QStringLiteral("Systemowy") : QString();
        };
}

void ApplyCatColValueLabels(TDataSet *dataSet)
{
    // A column without a line here keeps its own visibility, so one that must not show needs a
    // line with false.
    apply(dataSet,
          {{"typ", "typ", false},
           {"colnr", "colnr", false},
           {"klucz", "Wartość", true, 9},
           {"valuex", "Wartość wyświetlana", true, 30},
           {"descr", "Opis", false},
           {"nieaktywna", "Status", false},
           {"rok", "Rok", false},
           {"kontofk", "konto FK", true, 14},
           {"param1", "Param 1", true, 14},
           {"param2", "Param 2", true, 14},
           {"param3", "Param 3", true, 14},
           {"param4", "Param 4", true, 14},
           {"param5", "Param 5", true, 14},
           {"alocaltime", nullptr, false},
           {"guidlink", "Unikalna wartość", false}},
          false);
}

void ApplyCatColLookupLabels(TDataSet *dataSet)
{
    // Here a new column of the query stays hidden until it gets a line.
    apply(dataSet,
          {{"klucz", "Wartość", true, 9}, {"valuex", "Nazwa", true, 30}, {"descr", "Opis", true, 40}},
          true);
}
