/*
 * Builds the goods module's datasets, pairs each with its shell and lays out the register's
 * columns. The register comes first, because the card shell takes it as both master and browse
 * shell. Column layout is not done at construction but hangs on the register's AfterOpen, when the
 * fields exist. Other code reaches the finished module through DTowary().
 */
#include "goods/towary/D_Towary.h"

#include "goods/towary/GoodsShellDescriptions.h"
#include "goods/towary/ShellETowary.h"
#include "goods/towary/ShellTowary.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/FieldFormats.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"

#include <QSet>
#include "shells/DescribedShell.h"

namespace {

// The owner destroys the dataset. Without connection support it is still returned, only with no
// connection set.
TJSQLClientDataSet *makeGoodsDataSet(TComponent *owner, const QString &name)
{
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(name);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    return ds;
}

// The leading columns of the register, in order, with their labels and widths.
struct TRegisterColumn {
    const char *Name, *Label;
    int Width;
};
// The order of the rows is the order on screen; moving a row moves the column.
const TRegisterColumn RegisterColumns[] = {
    {"symbol", "Symbol karty", 16},
    {"Nazwa", "Nazwa karty", 40},
    {"UslugaStr", "Rodzaj", 12},
    {"JednostkaNazwa", "J.m.", 6},
    {"vatStr", "VAT", 8},
    {"cena_sprzed", "Cena sprzed.", 12},
    {"cenazkpnet", "Cena zakupu net.", 12},
    {"marza", "Marża %", 8},
    {"cenaewid", "Cena ewid.", 12},
    {"cena_minimalna", "Min. cena sprzed.", 12},
    {"promocja_statusTEXT", "Status", 12},
    {"producent", "Producent", 20},
    {"NazwaDostawcy", "Dostawca", 14},
    {"kod_kreskowy", "Kod kreskowy", 15},
    {"treenode", "Klas. drzewiasta", 20},
    {"min_stan_alert", "Alarm stan min.", 10},
    {"default_na_zam", "Domyślnie na zam.", 10},
    {"symboludost", "Symbol u dost.", 14},
    {"kasafiskalnanazwa", "Nazwa skrócona", 16},
    {"GrupaDostep", "Grupa uprawnionych", 16},
};
}   // namespace

void TDTowary::ApplyRegisterColumns(TDataSet *ds)
{
    if (!ds)
        return;
    // The listed columns lead, in order; a category column shows when it has
    // its name; the rest (keys, marks, the columns the card shows) is hidden.
    QSet<TField *> shown;
    // Advances only for fields that exist, so a missing one leaves no gap: without "UslugaStr",
    // "JednostkaNazwa" takes index 2 right after "Nazwa".
    int index = 0;
    for (const TRegisterColumn &column : RegisterColumns)
        if (TField *field = ds->FindField(QString::fromLatin1(column.Name))) {
            field->SetIndex(index++);
            // Labels carry Polish letters and need UTF-8, while the field names are plain ASCII.
            field->SetDisplayLabel(QString::fromUtf8(column.Label));
            field->SetDisplayWidth(column.Width);
            shown.insert(field);
        }
    // Covers katcol0 to katcol4. A label equal to the field name, whatever the case, means no
    // category name was given: "katcol2" stays hidden, "Kolor" would show. These columns are not
    // moved.
    for (int i = 0; i < 5; ++i)
        if (TField *field = ds->FindField(QStringLiteral("katcol%1").arg(i));
            field && field->DisplayLabel().compare(field->FieldName(), Qt::CaseInsensitive) != 0)
            shown.insert(field);
    // Must follow both loops, since any field they did not collect is hidden here, including one
    // newly added to the query.
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (TField *field = ds->Fields().Fields(i))
            field->SetVisible(shown.contains(field));
    // Prices and the margin with two decimals.
    for (const char *name : {"cena_sprzed", "cenazkpnet", "marza", "cenaewid", "cena_minimalna"})
        if (TField *field = ds->FindField(QString::fromLatin1(name)))
            SetFieldDecimals(field, 2);
}

TDTowary::TDTowary(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DTowary"));

    cdsTowary = makeGoodsDataSet(this, QStringLiteral("cdsTowary"));
    ShellTowary = new TShellTowary(this);
    ShellTowary->Setup(cdsTowary, cdsTowary->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("T"),
                       QStringLiteral("GUID"));
    ShellTowary->PlaceNumber = 1100;
    // The register shows its first rows at once and reads the rest in the
    // background, as the counterparty register does.
    ShellTowary->BackgroundFetch = true;
    // Runs at every open, so the layout is applied again whenever the register is reopened.
    cdsTowary->AfterOpen = [](TDataSet *ds) { ApplyRegisterColumns(ds); };

    cdsETowary = makeGoodsDataSet(this, QStringLiteral("cdsETowary"));
    ShellETowary = new TShellETowary(this);
    ShellETowary->Setup(cdsETowary, cdsETowary->GetSQLDataSet(), TPersistentDataSetShell::kkGenerated,
                        QStringLiteral("T"), QStringLiteral("GUID"));
    ShellETowary->MasterShell = ShellTowary;
    ShellETowary->SetBrowseShell(ShellTowary);
    ShellETowary->PlaceNumber = 1100;

    // The descriptions have to be registered before CreateDescribedShell is asked for one of them
    // by class below.
    RegisterGoodsShellDescriptions();
    cdsTowaryGrupujace = makeGoodsDataSet(this, QStringLiteral("cdsTowaryGrupujace"));
    ShlTowaryGrupujace = CreateDescribedShell(ShlTowaryGrupujaceClass, this, cdsTowaryGrupujace);

    createCompanions();
}

// The name must match the one the module is adopted under. Callers test the result for null, as
// ShowDailyStockChanges does.
TDTowary *DTowary() { return ModuleReference<TDTowary>(QStringLiteral("DTowary")); }
