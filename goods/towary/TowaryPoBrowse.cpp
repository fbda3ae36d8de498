/*
 * Gives a browse shell its table alias and key, and its quantity columns their decimals and Polish
 * labels. The base class creates the fields first, then each column is looked up by name, so a
 * dataset lacking some of them is accepted. The decimals are read once per field creation and fall
 * back to 2 when there is no settings store or the read throws.
 */
#include "goods/towary/TowaryPoBrowse.h"

#include "goods/towary/GoodsLogging_p.h"
#include "goods/towary/ShellTowary.h"

#include "datasets/FieldFormats.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "settings/RegKelt.h"

int TowaryIloscPrecision()
{
    IRegKelt *store = RegKelt();
    if (!store)
        return 2;
    try {
        return store->ReadIntegerForYear(0, QStringLiteral("IloscPrecision"), 2, TowarySettingsPath);
    } catch (const std::exception &e) {
        qCWarning(lcGoods) << "IloscPrecision:" << e.what();
        return 2;
    }
}

TTowaryPoBrowse::TTowaryPoBrowse(TComponent *owner) : TPersistentDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("TowaryPoBrowse"));
    TableAlias = QStringLiteral("P");
    KeyFieldName = QStringLiteral("idn");
}

void TTowaryPoBrowse::CreateShellFields()
{
    TPersistentDataSetBrowseShell::CreateShellFields();
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    const int decimals = TowaryIloscPrecision();
    const struct {
        const char *Name, *Label;
    } columns[] = {
        {"ilosc", "Ilość"},          {"zamowiono", "Zamówiono"}, {"zarezerwowano", "Zarezerwowano"},
        {"Potencjalnie", "Potencjalnie"}, {"Minimalnie", "Minimalnie"}, {"Zamowic", "Zamówic"},
        {"DefaultZam", "Na Zam."},    {"Dostepne", "Dostępne"},   {"niedobor", "Niedobór"},
    };
    for (const auto &column : columns)
        if (TField *field = ds->FindField(QString::fromLatin1(column.Name))) {
            SetFieldDecimals(field, decimals);
            field->SetDisplayLabel(QString::fromUtf8(column.Label));
        }
    if (TField *braki = ds->FindField(QStringLiteral("braki"))) {
        SetFieldDecimals(braki, decimals);
        // A value of -3 reads OK and 0 reads Minimum; the empty first section gives a positive
        // shortage no word of its own.
        SetFieldDisplaySections(braki, QString(), QStringLiteral("\"OK\""), QStringLiteral("\"Minimum\""), true);
        braki->SetDisplayLabel(QStringLiteral("Braki ..."));
    }
}
