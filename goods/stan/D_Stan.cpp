/*
 * Sets up the data module behind the stock statements: its constructor pairs datasets with browse
 * shells and gives four of the shells filter containers filled with items. The helpers before it
 * build shells, containers and items, and wire each container's lookups and starting dates. When a
 * filter item asks for a lookup, control comes back through lookupFor, which may open a dictionary
 * on demand. When rows of the two movement statements are calculated, calcGross writes the gross
 * value from the net value and the VAT id. Containers must have all their items before keepInitial
 * runs, and last used filters are loaded only after that.
 */
#include "goods/stan/D_Stan.h"

#include "goods/stan/C_Stan.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/StatementSupport.h"
#include "goods/towary/GoodsSettings.h"
#include "goods/towary/ShellTowary.h"

#include "sorvan/AreaServices.h"

#include "dictionaries/slowniki/D_Slowniki.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "datasets/FieldFormats.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"

namespace {

// Creates a shell of the wanted class, owned by the given component, and ties it to the dataset
// and that dataset's inner SQL dataset. The alias and key name are plain Latin-1 literals, so
// non-ASCII names would not come through correctly.
template <class Shell> Shell *bind(TComponent *owner, TJSQLClientDataSet *ds, const char *alias, const char *key)
{
    auto *shell = new Shell(owner);
    shell->Setup(ds, ds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString::fromLatin1(alias),
                 QString::fromLatin1(key));
    return shell;
}

// The trade documents' view period when "ViewLastDni" is not set.
constexpr int DefaultViewLastDays = 31;

using Flags = FilterFlagSet::TSetFilterFlag;

// The stored id is separate from the object name and need not match the dataset either: FCStanAll
// is stored as cdsStanAll while it works on cdsAll. The container belongs to the owner, so callers
// keep only a plain pointer.
TFilterConteners *makeContainer(TComponent *owner, const char *name, const char *storedId, TDataSet *ds)
{
    auto *fc = new TFilterConteners(owner);
    fc->setObjectName(QString::fromLatin1(name));
    fc->SetStored_Type(TFilterConteners::FilterStoredType);
    fc->SetStored_IdStored(QString::fromLatin1(storedId));
    fc->SetSaveProfileAfterDlg(true);
    fc->SetDataSet(ds);
    return fc;
}

// The category items katcol<first>.. (first -1: katcol0_kontr..): the
// goods' (typ 1) or counterparties' (typ 0) columns 1..5 with their lookups.
void addCategoryItems(TFilterConteners *fc, int first, const char *field, const char *alias, int typ,
                      const QStringList &labels)
{
    // The argument first changes the item names only; the column suffix still runs 0 to 4 and the
    // category number 1 to 5. With first 5 and i = 2 the item is katcol7, its column katcol2 and
    // its category number 3. The labels must hold at least five entries, since at(i) does not
    // allow a missing one.
    for (int i = 0; i < 5; ++i)
        AddCategoryFilterItem(fc,
                              first < 0 ? QStringLiteral("katcol%1_kontr").arg(i)
                                        : QStringLiteral("katcol%1").arg(first + i),
                              QString::fromLatin1(field) + QString::number(i), QString::fromLatin1(alias), labels.at(i),
                              i + 1, typ);
}

// Puts 0 to 4 in place of %1, so "katcol%1" gives katcol0 to katcol4, the five labels
// addCategoryItems needs.
QStringList numbered(const char *text)
{
    QStringList list;
    for (int i = 0; i < 5; ++i)
        list << QString::fromUtf8(text).arg(i);
    return list;
}

// The items the two movement statements share (the stock list differs in a
// few, given by the flag).
void addMovementItems(TFilterConteners *fc, bool list)
{
    const Flags dates = FilterFlags({ffEqu, ffLess, ffGreater, ffBetween});
    const Flags eqIn = FilterFlags({ffEqu, ffIN});
    // The movement rows have no dates of their own: the stock list filters
    // its dates on the positions. No item starts active: with no filter
    // dialog to show it, an active "up to" date would quietly turn the
    // statement into the stock of some days ago.
    AddStatementFilterItems(fc, {
                     {"DataWplywu", "DataWplywu", "o", "Data wpływu", dates, ffLess, ftDate},
                     {"idntowr", "idntowr", list ? "om" : "o", "Towar", eqIn, ffEqu, ftString},
                     {"wyroznik", "wyroznik", "t", "Wyróżnik towaru/usługi ...", eqIn, ffEqu, ftString},
                     {"dostawcaGUID", "dostawcaGUID", "t", "Dostawca", list ? FilterFlags({ffEqu}) : eqIn, ffEqu,
                      ftString},
                     {"treenode", "treenode", "t", "Klasyf. towarów", FilterFlags({ffEqu, ffBetween, ffLike, ffLikeBegin}),
                      ffLike, ftString},
                     {"rodzaj", "rodzaj", "o", "Rodzaj operacji...", eqIn, ffEqu, ftInteger},
                 });
    // This item filters on an expression, not on a column: the kind from N2 counts when there is
    // one, otherwise the kind from N. With N2.rodzaj null and N.rodzaj 3, the row is matched as 3.
    // The statement's SQL must therefore know both aliases.
    if (!list)
        AddStatementFilterItems(fc, {{"Field19", "ifnull(N2.rodzaj, N.rodzaj)", "", "Rodzaj dok. fin.",
                       FilterFlags({ffEqu, ffIN, ffLikeBegin}), ffEqu, ftInteger}});
    // An item's name and its column can differ: the product symbol text item filters column symbol
    // of t, while symbol_produktu filters the column of the same name in N.
    AddStatementFilterItems(fc, {
                     {"symbol_produktu", "symbol_produktu", "N", "Produkt",
                      FilterFlags({ffEqu, ffIN, ffLike, ffLikeBegin}), ffEqu, ftString},
                     {list ? "symbol_produktuText" : "symbol_produktutext", "symbol", "t",
                      list ? "Symbol towaru " : "Symbol produktu", FilterFlags({ffEqu, ffBetween, ffLike, ffLikeBegin}),
                      ffLike, ftString},
                     {"datasprzed", "datasprzed", "o", list ? "DataSprzedaży" : "Data Sprzedaży", dates, ffLess, ftDate},
                     {"KontrGUID", "KontrGUID", "N", "Kontrahent", eqIn, ffEqu, ftString},
                 });
    // The items are added in several calls so that the payer, which only the full statement has,
    // comes right after the counterparty.
    if (!list)
        AddStatementFilterItems(fc, {{"PlatnikGUID", "PlatnikGUID", "N", "Płatnik", eqIn, ffEqu, ftString}});
    AddStatementFilterItems(fc, {
                     {"zmagazynu", "zmagazynu", "o", list ? "z magazynu" : "zmagazynu", eqIn, ffEqu, ftInteger},
                     {"domagazynu", "domagazynu", "o", list ? "do magazynu" : "domagazynu", eqIn, ffEqu, ftInteger},
                 });
    addCategoryItems(fc, 0, "katcol", "t", 1, numbered("Kategoria kolumnowa %1"));
    AddStatementFilterItems(fc, {{"usluga", "usluga", "o", "Typ karty towarowej", eqIn, ffEqu, ftInteger}});
    // The goods' categories already use the names katcol0 to katcol4, so -1 asks for katcol0_kontr
    // to katcol4_kontr here. Both groups filter columns of the same names and are told apart by
    // the aliases t and K.
    addCategoryItems(fc, -1, "katcol", "K", 0,
                     list ? numbered("katcol%1")
                          : QStringList{QStringLiteral("katcol0 - kontrahent"), QStringLiteral("katcol1 - kontrah"),
                                        QStringLiteral("katcol2 -kontr"), QStringLiteral("katcol3-kontr"),
                                        QStringLiteral("katcol4")});
    AddStatementFilterItems(fc, {
                     {"pkwiu", "pkwiu", "t", "pkwiu", FilterFlags({ffEqu, ffLike, ffLikeBegin}), ffLike, ftString},
                     {"datawystaw", "datawystaw", "N", "Data wystawienia", dates, ffLess, ftDate},
                 });
}

// Opens the shell's dataset if it is still closed, so a lookup is loaded when first asked for.
// Gives null for a null shell or when the dataset is not a TClientDataSet.
TClientDataSet *opened(TClientDataSetBrowseShell *shell)
{
    if (!shell)
        return nullptr;
    shell->OpenIfClosed(false);
    return dynamic_cast<TClientDataSet *>(shell->GetDataSet());
}

// The lookup datasets of the items by their field names; other names get
// none (the item then offers its own lookup statement, if any).
TClientDataSet *lookupFor(TDStan *module, const QString &field)
{
    // The names are compared in lower case, so KontrGUID-style spelling does not matter for the
    // branches below; CounterpartyFilterLookup still gets the name as it was passed.
    const QString f = field.toLower();
    // The goods datasets are handed over as they are, without being opened here, unlike the
    // lookups that go through opened().
    if (f == u"idntowr" || f == u"c.idntowr")
        return DTowary() ? DTowary()->cdsTowary : nullptr;
    if (f == u"usluga")
        return DTowary() ? DTowary()->cds_Uslugi : nullptr;
    if (TClientDataSet *counterparties = CounterpartyFilterLookup(field))
        return counterparties;
    if (f == u"symbol_produktu")
        return opened(module->ShellSymbolePr);
    // Asked for only now, so the goods, counterparty and product symbol lookups work even when the
    // dictionaries module is not there.
    TDSlowniki *dictionaries = DSlowniki();
    if (!dictionaries)
        return nullptr;
    if (f == u"wyroznik")
        return opened(dictionaries->Shell(QStringLiteral("cdsWyrozniki")));
    if (f == u"zmagazynu" || f == u"domagazynu")
        return opened(dictionaries->Shell(QStringLiteral("cdsMagazyny")));
    return nullptr;
}

// Call this once all items are in the container: the lookup handler is set item by item, and an
// item added later would have none. The handlers hold plain pointers to the module and the
// container, so neither may be destroyed while the handlers can still be called.
void keepInitial(TDStan *module, TFilterConteners *fc)
{
    TFilterCollection *items = fc->Filters();
    for (int i = 0; i < items->Count(); ++i)
        items->Item(i)->OnGetLookUpDataSet = [module](QObject *, const QString &field, TClientDataSet *&ds) {
            // The caller's dataset is replaced only when a lookup was found; otherwise it keeps
            // the value it came with.
            if (TClientDataSet *found = lookupFor(module, field))
                ds = found;
        };
    // The dates are set before SaveInitialProps so that the saved state includes them. They are
    // set again after each restore, because the saved ones would be out of date in a program left
    // running past midnight.
    TDStan::InitDateFilters(fc);
    fc->OnAfterRestoreInitialProps = [fc](QObject *) { TDStan::InitDateFilters(fc); };
    fc->KeepInitialProps = true;
    fc->SaveInitialProps();
}

}   // namespace

// The datasets are created in the initialiser list, so they exist before the body binds shells and
// containers to them. All of them, like the shells and containers, get this module as owner.
TDStan::TDStan(TComponent *Owner)
    : TDataModule(Owner), cdsAll(MakeStatementDataSet(this, QStringLiteral("cdsAll"))),
      cdsLista(MakeStatementDataSet(this, QStringLiteral("cdsLista"))),
      cdsMinusy(MakeStatementDataSet(this, QStringLiteral("cdsMinusy"))),
      cdsAktualnyrStanWyborMag(MakeStatementDataSet(this, QStringLiteral("cdsAktualnyrStanWyborMag"))),
      cdsAktualnyrStanWyborMagWgDrzewa(MakeStatementDataSet(this, QStringLiteral("cdsAktualnyrStanWyborMagWgDrzewa"))),
      cdsZestawienieCennikow(MakeStatementDataSet(this, QStringLiteral("cdsZestawienieCennikow"))),
      cdsSymbProdukcji(MakeStatementDataSet(this, QStringLiteral("cdsSymbProdukcji")))
{
    setObjectName(QStringLiteral("DStan"));

    ShellAll = bind<TShellAll>(this, cdsAll, "o", "idntowr");
    cdsAll->OnCalcFields = [](TDataSet *ds) { cdsStanAllCalcFields(ds); };
    FCStanAll = makeContainer(this, "FCStanAll", "cdsStanAll", cdsAll);
    addMovementItems(FCStanAll, false);
    ShellAll->SetFilters(FCStanAll);

    ShellLista = bind<TShellLista>(this, cdsLista, "om", "idntowr");
    cdsLista->OnCalcFields = [](TDataSet *ds) { cdsStanListaCalcFields(ds); };
    FCStanLista = makeContainer(this, "FCStanLista", "cdsStanLista", cdsLista);
    addMovementItems(FCStanLista, true);
    ShellLista->SetFilters(FCStanLista);

    ShellAktualnyStan = bind<TShellAktualnyrStanWyborMag>(this, cdsAktualnyrStanWyborMag, "P", "GUID");
    FCAktualnyrStanWyborMag =
        makeContainer(this, "FCAktualnyrStanWyborMag", "cdsShellAktualnyrStanWyborMag", cdsAktualnyrStanWyborMag);
    // Shared by the current stock and the price list items further down.
    const Flags eqIn = FilterFlags({ffEqu, ffIN});
    AddStatementFilterItems(FCAktualnyrStanWyborMag,
             {
                 {"idntowr", "idntowr", "P", "Towar", eqIn, ffEqu, ftString},
                 {"dostawcaGUID", "dostawcaGUID", "t", "Dostawca", eqIn, ffEqu, ftString},
                 {"treenode", "treenode", "t", "Klasyf. towarów", FilterFlags({ffEqu, ffLike, ffLikeBegin}), ffLike,
                  ftString},
                 {"wyroznik", "wyroznik", "t", "Wyróżnik towaru/usługi ...", eqIn, ffEqu, ftString},
             });
    addCategoryItems(FCAktualnyrStanWyborMag, 0, "katcol", "t", 1, numbered("katcol%1"));
    {
        QStringList labels;
        for (int i = 5; i < 10; ++i)
            labels << QStringLiteral("katcol%1").arg(i);
        // Starts at 5 because the goods' categories above took katcol0 to katcol4. The items
        // katcol5 to katcol9 still filter columns katcol0 to katcol4, but of K.
        addCategoryItems(FCAktualnyrStanWyborMag, 5, "katcol", "K", 0, labels);
    }
    AddStatementFilterItems(FCAktualnyrStanWyborMag,
             {
                 {"SymbolTowaru", "symbol", "t", "Symbol towaru", FilterFlags({ffLike, ffLikeBegin}), ffLike, ftString},
                 {"kategoria", "kategoria", "t", "Kategoria", FilterFlags({ffEqu, ffLike, ffLikeBegin}), ffEqu, ftString},
             });
    ShellAktualnyStan->SetFilters(FCAktualnyrStanWyborMag);

    // This shell gets no filter container, so it has no part in the keepInitial loop below.
    ShellAktualnyStanWgDrzewa =
        bind<TShellAktualnyrStanWyborMagWgDrzewa>(this, cdsAktualnyrStanWyborMagWgDrzewa, "", "TN");

    ShellSymbolePr = bind<TClientDataSetBrowseShell>(this, cdsSymbProdukcji, "", "symbol");
    // A fixed statement with no filters; lookupFor opens it when the symbol_produktu item needs
    // its list.
    ShellSymbolePr->BaseSQL = QStringLiteral("select * from symbole_produktow order by symbol");

    MinusyNaDzienShell = bind<TMinusyNaDzienShell>(this, cdsMinusy, "o", "idntowr");
    // The quantities in the documents' quantity decimals.
    auto previous = cdsMinusy->AfterOpen;
    // The earlier handler is kept and runs first, since assigning AfterOpen replaces it. The
    // setting is read at each opening, so a changed number of decimals shows the next time the
    // dataset is opened; without a setting it is 2. Fields the result does not have are skipped.
    cdsMinusy->AfterOpen = [previous](TDataSet *ds) {
        if (previous)
            previous(ds);
        const int decimals = ReadGoodsSettingInt(QStringLiteral("IloscPrecision"), 2, TowarySettingsPath);
        for (const char *name : {"il_przych", "il_rozch", "stan"})
            if (TField *f = ds->FindField(QString::fromLatin1(name)))
                SetFieldDecimals(f, decimals);
    };

    ShellZestawienieCennikow = bind<TShellZestawienieCennikow>(this, cdsZestawienieCennikow, "t", "idntowr");
    FCZestawienieCennikow = makeContainer(this, "FCZestawienieCennikow", "cdsZestawienieCennikow", cdsZestawienieCennikow);
    AddStatementFilterItems(FCZestawienieCennikow, {
                                        {"treenode", "treenode", "t", "Klasyf. towarów",
                                         FilterFlags({ffLike, ffLikeBegin}), ffLike, ftString},
                                        {"symbol", "idntowr", "c", "Towar", eqIn, ffEqu, ftString},
                                    });
    addCategoryItems(FCZestawienieCennikow, 0, "katcol", "t", 1, numbered("Kategoria kolumnowa %1"));
    AddStatementFilterItems(FCZestawienieCennikow, {{"dostawca", "dostawca", "t", "Dostawca", eqIn, ffEqu, ftInteger}});
    // These are item names, not columns: the item symbol filters column idntowr. They must match
    // the names added above, because the found item is used directly.
    for (const char *name : {"symbol", "dostawca"})
        FCZestawienieCennikow->Filters()->ItemByName(QString::fromLatin1(name))->SetCaseSensitive(true);
    ShellZestawienieCennikow->SetFilters(FCZestawienieCennikow);

    // Has to come before the last used filters are loaded, otherwise the saved initial state would
    // hold the user's last values instead of the defaults.
    for (TFilterConteners *fc : {FCStanAll, FCStanLista, FCAktualnyrStanWyborMag, FCZestawienieCennikow})
        keepInitial(this, fc);
    // The last used filters of the movement statements, when profiles are kept.
    ShellAll->Filters_OpenLastUsed();
    ShellLista->Filters_OpenLastUsed();
}

// Index 1 gives mode 1 and any other index mode 0, including -1 for no selection.
int TDStan::StockViewModes(int index) { return index == 1 ? 1 : 0; }

void TDStan::SetStanAllViewMode(int index) { ShellAll->SetViewMode(StockViewModes(index), true); }
void TDStan::SetStanListaViewMode(int index) { ShellLista->SetViewMode(StockViewModes(index), true); }
void TDStan::SetAktualnyStanViewMode(int index) { ShellAktualnyStan->SetViewMode(StockViewModes(index), true); }

// Gives the date and time items a range from the set number of days ago up to today, without
// making any item active. With 31 days on 15 May the lower value is 14 April. Runs both at start
// and after a restore, and does nothing for a null container.
void TDStan::InitDateFilters(TFilterConteners *filters)
{
    if (!filters)
        return;
    const int days = ReadGoodsSettingInt(QStringLiteral("ViewLastDni"), DefaultViewLastDays, TowarySettingsPath);
    // The time of day is cut off, so both limits are whole days.
    const TDateTime today = DateOf(Now());
    TFilterCollection *items = filters->Filters();
    for (int i = 0; i < items->Count(); ++i) {
        TFilterItem *item = items->Item(i);
        if (item->FieldType() != ftDate && item->FieldType() != ftTime && item->FieldType() != ftDateTime)
            continue;
        item->SetValueDown(Variant::FromDateTime(today - days));
        item->SetValueUp(Variant::FromDateTime(today));
    }
}

// Rates are fractions: a value of 100 at a rate of 0.23 gives 100 × 1.23 = 123. An id that is not
// in the table gets the rate of the first entry, not zero.
double TDStan::GrossStockValue(double value, int vatId)
{
    const std::vector<TVatRateEntry> &rates = BuiltInVatRates();
    Currency rate;
    if (!rates.empty()) {
        rate = rates.front().Rate;
        // The last entry of the id counts, as the documents' buckets read it.
        for (auto it = rates.rbegin(); it != rates.rend(); ++it)
            if (it->Id == vatId) {
                rate = it->Rate;
                break;
            }
    }
    // (rate + 1) × value in four-decimal fixed point.
    return (Currency::FromDouble(value) * (rate + Currency::FromInt(1))).ToDouble();
}

namespace {

// Fills the calculated gross field of the current row. When the gross or the value field is
// missing it leaves the row alone; when only vat is missing, the rate is looked up for id 0.
void calcGross(TDataSet *ds, const char *valueField)
{
    TField *gross = ds->FindField(QStringLiteral("wartosc_brt_r"));
    TField *value = ds->FindField(QString::fromLatin1(valueField));
    TField *vat = ds->FindField(QStringLiteral("vat"));
    if (!gross || !value)
        return;
    gross->SetAsFloat(TDStan::GrossStockValue(value->AsFloat(), vat ? vat->AsInteger() : 0));
}

}   // namespace

// The two statements name their net value differently, wartosc here and wartosc_r in the stock
// list, but both write wartosc_brt_r.
void TDStan::cdsStanAllCalcFields(TDataSet *ds) { calcGross(ds, "wartosc"); }
void TDStan::cdsStanListaCalcFields(TDataSet *ds) { calcGross(ds, "wartosc_r"); }

// Asks for the module by the same name the constructor sets as its object name.
TDStan *DStan() { return ModuleReference<TDStan>(QStringLiteral("DStan")); }
