// TDTowary: prices, stock, shortage list, cloning, card calculation, the
// companion shells and instances of one goods, and the exchange with the
// outside warehouse system.

#include "goods/towary/D_Towary.h"

#include "goods/towary/ShellTowrInstancje.h"
#include "goods/towary/ShlEECeny.h"
#include "goods/towary/ShlPrzeliczniki.h"
#include "goods/towary/ShlZamienniki.h"
#include "goods/towary/ShlZestStan_mag_towaru.h"
#include "goods/towary/SilosExchange.h"
#include "goods/towary/StatementSupport.h"
#include "goods/towary/GoodsLogging_p.h"
#include "goods/towary/GoodsSettings.h"
#include "goods/towary/GoodsWindows.h"
#include "goods/towary/ShellETowary.h"
#include "goods/towary/ShellTowary.h"
#include "goods/towary/TowaryPoBrowse.h"

#include "dictionaries/slowniki/D_Slowniki.h"

#include "connection/ConnectSupport.h"
#include "datasets/FieldFormats.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/ScreenApplication.h"
#include "services/screen/TextViews.h"
#include "services/screen/ValueDialogs.h"
#include "services/ShellServices.h"
#include "shells/FlatCDSShell.h"
#include "sorvan/D_Sorvan.h"
#include "sorvan/RightCaches.h"
#include "sql/SQLText.h"

#include "core/DateTime.h"

namespace {

// Creates a named dataset on the shared work connection. When ConnectSupport gives nothing, the
// dataset is still created and returned, just without a connection, so callers get a usable
// pointer but can't open it until one is set.
TJSQLClientDataSet *makeDataSet(TComponent *owner, const QString &name)
{
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(name);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    return ds;
}

// The table the dataset's changes are written to, whatever table its first
// column comes from (the joined names lead some statements).
void writeTo(TJSQLClientDataSet *ds, const QString &table)
{
    // The table name is captured by value because the handler outlives this call and the caller's
    // temporary string. It overwrites whatever name the provider proposes.
    ds->VqProvider()->OnGetTableName = [table](TComponent *, TDataSet *, QString &name) { name = table; };
}

// Builds a browse shell over an existing dataset. The alias and key have to match the statement
// the shell runs: TowaryPoBrowse is bound with "P" and "idn", and StockPanelStatement selects
// P.idn from TowrPo P. The dataset must be created first, since its inner SQL dataset is read
// here.
template <class Shell>
Shell *bindShell(TComponent *owner, TJSQLClientDataSet *ds, const char *alias, const char *key)
{
    auto *shell = new Shell(owner);
    shell->Setup(ds, ds->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString::fromLatin1(alias),
                 QString::fromLatin1(key));
    return shell;
}

// Closing first drops the rows of the previous statement, so a second call for another goods can't
// keep showing the old ones.
void reopen(TJSQLClientDataSet *ds, const QString &sql)
{
    ds->Close();
    ds->SetCommandText(sql);
    ds->Open();
}

// The cloning options: the server's keys with their captions.
struct TCloneOption {
    // Key is what travels to the server's clone procedure, Setting is the name the user's
    // preference is read under, and Caption is both the text shown and the link back from the
    // dialog to Key.
    const char *Key, *Setting, *Caption;
    // The fallback handed to the settings reader in CloneOptionsFromSettings.
    bool Default;
};
// The order here is the order of the entries in the dialog and of the keys sent to the server.
// Captions must stay distinct and free of semicolons, because the dialog's answer is split on that
// character and matched back by caption.
const TCloneOption CloneOptions[] = {
    {"CENNIK", "towr_klonuj_cennik", "Cennik", true},
    {"TRANSL", "towr_klonuj_transl", "Tłumaczenia", true},
    {"OFERTY", "towr_klonuj_oferty", "Oferty", true},
    {"CECHY", "towr_klonuj_cechy", "Cechy", false},
    {"DOKUMENTY", "towr_klonuj_dokumenty", "Dokumenty", false},
};

}   // namespace

// Wires the companions in dependency order: a dataset before the shell bound to it, and the stock
// summary shell before its filters are attached. The datasets get no statement here; the open
// methods, such as OpenCennik and OpenBraki, supply it. cdsETowary is dereferenced near the end,
// so it has to exist by then.
void TDTowary::createCompanions()
{
    createLists();
    qrCennik = makeDataSet(this, QStringLiteral("qrCennik"));
    qrTowrPo = makeDataSet(this, QStringLiteral("qrTowrPo"));
    TowaryPoBrowse = bindShell<TTowaryPoBrowse>(this, qrTowrPo, "P", "idn");
    cdsBraki = makeDataSet(this, QStringLiteral("cdsBraki"));

    cdsEECeny = makeDataSet(this, QStringLiteral("cdsEECeny"));
    ShlEECeny = bindShell<TShlEECeny>(this, cdsEECeny, "C", "GUID");
    ShlECennik = new TShlECennik(this);

    cdsZamienniki = makeDataSet(this, QStringLiteral("cdsZamienniki"));
    ShlZamienniki = bindShell<TShlZamienniki>(this, cdsZamienniki, "Z", "idn");
    cdsEZamienniki = makeDataSet(this, QStringLiteral("cdsEZamienniki"));
    ShlEZamienniki = bindShell<TShlEZamienniki>(this, cdsEZamienniki, "Z", "idn");

    cdsPrezliczniki = makeDataSet(this, QStringLiteral("cdsPrezliczniki"));
    ShlPrzeliczniki = bindShell<TShlPrzeliczniki>(this, cdsPrezliczniki, "p", "GUID");
    cdsZestStan_mag_towaru = makeDataSet(this, QStringLiteral("cdsZestStan_mag_towaru"));
    ShlZestStan_mag_towaru = bindShell<TShlZestStan_mag_towaru>(this, cdsZestStan_mag_towaru, "", "idnmag");
    cdsETowrng_instancje = makeDataSet(this, QStringLiteral("cdsETowrng_instancje"));
    ShellTowrInstancje = bindShell<TShellTowrInstancje>(this, cdsETowrng_instancje, "ti", "GUID");
    FCZestStan_mag_towaru = new TFilterConteners(this);
    FCZestStan_mag_towaru->setObjectName(QStringLiteral("FCZestStan_mag_towaru"));
    FCZestStan_mag_towaru->SetStored_Type(TFilterConteners::FilterStoredType);
    FCZestStan_mag_towaru->SetStored_IdStored(QStringLiteral("cdsZestStan_mag_towaru"));
    FCZestStan_mag_towaru->SetSaveProfileAfterDlg(true);
    // Each name serves as both the item name and the field name. SetZestStanFilters finds the
    // items by these same names, so a rename has to be made in both places.
    const struct {
        const char *Name, *Label;
        TFieldType Type;
        FilterFlagSet::TSetFilterFlag Available;
        TFilterFlag Flag;
    } items[] = {
        {"magazyn", "Magazyn", ftInteger, FilterFlags({ffEqu, ffIN}), ffEqu},
        {"DataOd", "Data od", ftDate, FilterFlags({ffEqu}), ffEqu},
        {"DataDo", "Data do", ftDate, FilterFlags({ffEqu}), ffEqu},
        {"akwizytorGUID", "Akwizytor", ftString, FilterFlags({ffEqu}), ffEqu},
        {"kontrGUID", "Kontrahent", ftString, FilterFlags({ffEqu}), ffEqu},
        {"rodzaj", "Rodzaj operacji", ftInteger, FilterFlags({ffEqu}), ffEqu},
    };
    // The item starts with one active comparison out of those it allows. Only the warehouse item
    // also allows an IN list, which SetZestStanFilters uses for several warehouses.
    for (const auto &i : items) {
        TFilterItem *item = FCZestStan_mag_towaru->Filters()->Add();
        item->SetName(QString::fromLatin1(i.Name));
        item->SetFieldName(QString::fromLatin1(i.Name));
        item->SetDisplayLabel(QString::fromUtf8(i.Label));
        item->SetFieldType(i.Type);
        item->SetAvaibleFlags(i.Available);
        item->SetFlag(i.Flag);
    }
    // The agents and counterparties through the counterparty place's lists,
    // the warehouses from the dictionaries, the kinds from their table.
    for (int i = 0; i < FCZestStan_mag_towaru->Filters()->Count(); ++i)
        FCZestStan_mag_towaru->Filters()->Item(i)->OnGetLookUpDataSet = [](QObject *, const QString &field,
                                                                          TClientDataSet *&ds) {
            // The counterparty lookup is asked first for every field and answers null for the ones
            // it doesn't know. A field that neither branch recognises leaves ds as the caller
            // passed it.
            if (TClientDataSet *counterparties = CounterpartyFilterLookup(field)) {
                ds = counterparties;
            } else if (field.compare(u"magazyn", Qt::CaseInsensitive) == 0) {
                if (TDSlowniki *dictionaries = DSlowniki())
                    if (TClientDataSetBrowseShell *shell = dictionaries->Shell(QStringLiteral("cdsMagazyny"))) {
                        // The dictionary list may not have been opened yet, so it is opened before
                        // its dataset is handed out as the source of choices.
                        shell->OpenIfClosed(false);
                        ds = dynamic_cast<TClientDataSet *>(shell->GetDataSet());
                    }
            }
        };
    // The kinds of operation have no dictionary shell in the handler above, so this item gets its
    // choices from its own statement.
    FCZestStan_mag_towaru->Filters()->ItemByName(QStringLiteral("rodzaj"))->SetLookUpSQL(
        QStringLiteral("select rodzaj, nazwa from operdoc order by rodzaj"));
    // Until SetZestStanFilters is called, the list is limited to warehouse 1 by an active equal
    // filter.
    FCZestStan_mag_towaru->Filters()->ItemByName(QStringLiteral("magazyn"))->SetValueDown(Variant(1));
    FCZestStan_mag_towaru->Filters()->ItemByName(QStringLiteral("magazyn"))->SetActive(true);
    FCZestStan_mag_towaru->SetDataSet(cdsZestStan_mag_towaru);
    ShlZestStan_mag_towaru->SetFilters(FCZestStan_mag_towaru);

    // These statements join several tables, or may do so, while edits have to land in a single
    // one. Both substitutes datasets write to the same table, zamienniki.
    writeTo(cdsEECeny, QStringLiteral("cennik"));
    writeTo(cdsZamienniki, QStringLiteral("zamienniki"));
    writeTo(cdsEZamienniki, QStringLiteral("zamienniki"));
    writeTo(cdsPrezliczniki, QStringLiteral("przeliczniki"));
    writeTo(cdsETowrng_instancje, QStringLiteral("towrng_instancje"));
    createOferty();

    // The card's own typing rules, bound whenever the card opens.
    auto previous = cdsETowary->AfterOpen;
    cdsETowary->AfterOpen = [previous](TDataSet *ds) {
        if (previous)
            previous(ds);
        BindCardFieldHandlers(ds);
    };

    // The default chooser, held in a replaceable member that CloneTowar calls. It takes keys,
    // shows captions and gives keys back: CENNIK and OFERTY come up as "Cennik;Oferty", and
    // unticking Oferty leaves just CENNIK. On cancel it returns false with the list untouched.
    ChooseCloneOptions = [](QStringList &options) {
        QStringList entries, ticked;
        for (const TCloneOption &o : CloneOptions) {
            entries << QString::fromUtf8(o.Caption);
            if (options.contains(QString::fromLatin1(o.Key)))
                ticked << QString::fromUtf8(o.Caption);
        }
        QString text = ticked.join(u';');
        if (!Screen().ValueDialogs().ExecuteCheckList(text, entries.join(u';'), QStringLiteral(";"), false, false,
                                                      QStringLiteral("Co skopiować z karty towaru?"),
                                                      QStringLiteral(";")))
            return false;
        // Skipping empty parts makes an answer with nothing ticked an empty list rather than one
        // blank caption. The method still returns true then, so the clone goes ahead with no
        // extras.
        const QStringList chosen = text.split(u';', Qt::SkipEmptyParts);
        options.clear();
        // The result is rebuilt by walking the table, so the keys come out in table order whatever
        // order the dialog returned.
        for (const TCloneOption &o : CloneOptions)
            if (chosen.contains(QString::fromUtf8(o.Caption)))
                options << QString::fromLatin1(o.Key);
        return true;
    };
}

// Loads the caller's choices into the stock summary filter. It sets the items only and doesn't
// open the list. Every item is either activated or deactivated on each call, so a condition left
// from an earlier call can't linger.
void TDTowary::SetZestStanFilters(const QList<int> &magazyny, const QDate &od, const QDate &doDnia,
                                  const QString &kontrGUID, const QString &akwizytorGUID, int rodzaj)
{
    TFilterCollection *items = FCZestStan_mag_towaru->Filters();
    TFilterItem *magazyn = items->ItemByName(QStringLiteral("magazyn"));
    // The IN values survive between calls, so they are cleared first; otherwise warehouses 1 and 4
    // followed by 2 and 3 would filter on all four.
    magazyn->ValueArrayIN()->Clear();
    // One warehouse is an equal item; none or several an IN list (an empty
    // list asks the user to choose a warehouse).
    if (magazyny.size() == 1) {
        magazyn->SetFlag(ffEqu);
        magazyn->SetValueDown(Variant(magazyny.first()));
    } else {
        magazyn->SetFlag(ffIN);
        for (int m : magazyny)
            magazyn->ValueArrayIN()->AddValue(Variant(m));
    }
    // For example, a list holding 3 gives an active "equals 3", one holding 1 and 4 gives an
    // active IN of both, and an empty list leaves the item inactive.
    magazyn->SetActive(!magazyny.isEmpty());
    auto date = [items](const char *name, const QDate &value) {
        TFilterItem *item = items->ItemByName(QString::fromLatin1(name));
        // An invalid date means no limit on that side. The old value stays in the item, but
        // deactivating it takes it out of the filter.
        if (value.isValid())
            item->SetValueDown(Variant::FromDateTime(QDateToDateTime(value)));
        item->SetActive(value.isValid());
    };
    date("DataOd", od);
    date("DataDo", doDnia);
    auto text = [items](const char *name, const QString &value) {
        TFilterItem *item = items->ItemByName(QString::fromLatin1(name));
        item->SetValueDown(Variant(value));
        item->SetActive(!value.isEmpty());
    };
    text("kontrGUID", kontrGUID);
    text("akwizytorGUID", akwizytorGUID);
    TFilterItem *kind = items->ItemByName(QStringLiteral("rodzaj"));
    kind->SetValueDown(Variant(rodzaj));
    // Kind 0 is a real value to filter by, so "any kind" is expressed by a negative number.
    kind->SetActive(rodzaj >= 0);
}

// ------------------------------------------------------------------ prices

void TDTowary::Prepare()
{
    CenyBrutto = ReadGoodsSettingBool(QStringLiteral("Ceny brutto w cenniku"), false, TowarySettingsPath);
    if (!cds_Uslugi->Active())
        FillDictionaries();
}

bool TDTowary::CanSeePurchasePrices() const { return CanSeePurchasePricesOfUser(); }

// This hides the columns of the goods list and nothing more; the values are still in the dataset.
// It has no counterpart that shows them again.
void TDTowary::HidePurchasePrices()
{
    if (CanSeePurchasePrices() || !cdsTowary)
        return;
    for (const char *name : {"cenaewid", "cenazkpnet"})
        if (TField *f = cdsTowary->FindField(QString::fromLatin1(name)))
            f->SetVisible(false);
}

// Builds the price list of one goods as seen by one person. A sale price appears only if its class
// belongs to a group the person is in. Class 0 is let through separately, and without
// purchaseVisible the rows marked czyzakup are left out. The rate is a left join, so a price with
// no matching rate keeps its row but has null converted prices.
QString TDTowary::CennikStatement(const QString &towarGUID, bool purchaseVisible, bool cenyBrutto,
                                  const QString &personGUID)
{
    // The home-currency price by the current rate (kursy_calc holds the
    // home currency's own rate 1); R the goods' VAT rate in hundredths of a
    // percent.
    const QString orig = QStringLiteral("(C.cena*K.Kurs)");
    // Without a VAT row the rate becomes 0, so net and gross come out equal instead of null.
    const QString r = QStringLiteral("IFNULL(ROUND(V.`VALUE` * 10000), 0)");
    // A rate of 0.23 gives R = 2300. With net prices stored, 100 becomes (2300 + 10000) * 100 /
    // 10000 = 123.00 gross; with gross prices stored, 123 becomes 123 / 12300 * 10000 = 100.00
    // net. The stored side is only rounded.
    const QString net = cenyBrutto ? QStringLiteral("_Rnd(%1 / (%2 + 10000) * 10000, 2)").arg(orig, r)
                                   : QStringLiteral("_Rnd(%1, 2)").arg(orig);
    const QString gross = cenyBrutto ? QStringLiteral("_Rnd(%1, 2)").arg(orig)
                                     : QStringLiteral("_Rnd((%2 + 10000) * %1 / 10000, 2)").arg(orig, r);
    // All six values go into one arg call, which fills the places in a single pass, so a percent
    // sign inside a quoted key isn't taken for another place.
    return QStringLiteral(
               "select  IF(C.klasa = 0, _varStr('_Zakup_'), KC.nazwa) as KlasaStr, K.Kurs, C.klasa, C.idn, C.idnTowr, "
               "C.cena, C.waluta, %1 as CenaOrig, %2 as CenaPLN, %3 as CenaBrtPLN, C.cena_promocyjna, "
               "C.cena_promocyjna*K.Kurs as Cena_PromocyjnaPLN, C.waznoscod, C.waznoscdo, KC.czy_ceny_brt, "
               "C.localtime, C.czyzakup  from cennik C  "
               "left join kursy_calc K on K.idnwaluty1 = C.waluta and K.idnwaluty2 = 0 and K.idn_tab_kurs = 0 "
               "join TowrNg T on T.GUID = C.idntowr left join v_erp_vat V on V.ID = T.vat "
               "left join klasycen KC on KC.idn = C.klasa where C.idntowr = %4 %5 "
               "and (KC.ugrpGUID IN (SELECT grupaGUID FROM grupy_osob WHERE osobaGUID = %6) or C.klasa = 0 ) "
               "order by C.czyzakup desc, C.klasa, C.waluta")
        .arg(orig, net, gross, ConnectionQuotedText(towarGUID),
             purchaseVisible ? QStringLiteral(" ") : QStringLiteral("/*  `cennik|cenyzakupu` */ and C.czyzakup = 0 "),
             ConnectionQuotedText(personGUID));
}

void TDTowary::OpenCennik(const QString &towarGUID)
{
    // Prepare has to come first, because the statement built on the next line depends on
    // CenyBrutto.
    Prepare();
    reopen(qrCennik, CennikStatement(towarGUID, CanSeePurchasePrices(), CenyBrutto, LoggedPersonGUID()));
    const struct {
        const char *Name, *Label;
    } labels[] = {{"KlasaStr", "Klasa cen"}, {"cena", "Cena"},          {"CenaPLN", "Cena netto PLN"},
                  {"CenaBrtPLN", "Cena brutto PLN"}, {"waznoscod", "Ważność od"}, {"waznoscdo", "Ważność do"},
                  {"czyzakup", "Zakup"}, {"cena_promocyjna", "Cena promocyjna"}};
    for (const auto &l : labels)
        if (TField *f = qrCennik->FindField(QString::fromLatin1(l.Name)))
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
    // Only the displayed text changes; the field keeps its value. The empty case matters too,
    // since a price whose class has no row in klasycen gets a null name from the left join.
    if (TField *f = qrCennik->FindField(QStringLiteral("KlasaStr")))
        f->OnGetText = [](TField *field, QString &text, bool) {
            text = field->AsString() == QStringLiteral("_Zakup_") || field->AsString().isEmpty()
                       ? QStringLiteral("Cena zakupu")
                       : field->AsString();
        };
    if (TField *f = qrCennik->FindField(QStringLiteral("czyzakup")))
        f->OnGetText = [](TField *field, QString &text, bool) {
            text = field->AsInteger() == 1 ? QStringLiteral("zakup") : QString();
        };
    for (const char *name : {"CenaPLN", "CenaBrtPLN", "CenaOrig", "cena"})
        if (TField *f = qrCennik->FindField(QString::fromLatin1(name)))
            SetFieldDecimals(f, 2);
}

// ------------------------------------------------------------------ stock

QString TDTowary::StockPanelStatement(const QString &towarGUID, const QString &warehouseList)
{
    QString sql = QStringLiteral(
        "SELECT  P.idn, P.stan_minimalny As Minimalnie,  (P.stan_minimalny - (P.ilosc-P.zamowiono_OO+P.zamowiono)) as "
        "Braki, IF((P.ilosc-P.zarezerwowano+zamowiono) < P.stan_minimalny, CEILING( (P.stan_minimalny - "
        "(P.ilosc-P.zamowiono_OO+zamowiono))   /T.default_na_zam)*T.default_na_zam,    0) As Zamowic, P.zarezerwowano, "
        "T.default_na_zam As DefaultZam, J.Nazwa as Jednostka, m.Opis, (P.ilosc-P.zamowiono_OO) As Dostepne, "
        "(P.ilosc-P.zamowiono_OO+zamowiono) As Potencjalnie, P.IdnTowr, P.Magazyn, P.bo, P.ilosc, P.zamowiono, "
        "P.zamowiono_OO, P.wartosc, P.niedobor FROM  TowrPo P   inner join Magazyny m on m.IdnMagazynu = P.Magazyn  "
        "inner join TowrNg T on  T.GUID = P.IdnTowr left join Jednostki J on J.idn = T.jednostka WHERE P.IdnTowr = %1 "
        " ORDER BY  P.Magazyn ")
                      .arg(ConnectionQuotedText(towarGUID));
    if (!warehouseList.isEmpty())
        sql = AddSQLWhere(sql, QStringLiteral("m.IdnMagazynu IN (%1)").arg(warehouseList), oaAND);
    return sql;
}

// Turns the user's rights into the list for StockPanelStatement. An empty result means every
// warehouse, and is returned when allLevel is at least 1 or when there are no caches to read. It
// takes its inputs as parameters, so it depends on no logged user.
QString TDTowary::StockPanelWarehousesFrom(const TRightCaches *caches, int allLevel)
{
    if (allLevel >= 1 || !caches)
        return QString();
    QStringList list;
    // Either right is enough, but it must be above level 1. Issue level 2 in warehouse 1 and
    // receipt level 3 in warehouse 3 give "1,3"; level 1 in warehouse 2 adds nothing.
    for (int w = 1; w <= WarehouseCount; ++w)
        if (caches->IssueLevel(w) > 1 || caches->ReceiptLevel(w) > 1)
            list << QString::number(w);
    // No warehouse of his: no rows, not every warehouse.
    return list.isEmpty() ? QStringLiteral("-1") : list.join(u',');
}

// Gathers the inputs for StockPanelWarehousesFrom. An administrator counts as level 1 without the
// right being looked up, and so does a session with no current user.
QString TDTowary::StockPanelWarehouses()
{
    TDSorvan *app = DSorvan();
    IUser *user = CurrentUser();
    const int all = !user ? 1
                    : user->IsAdministrator()
                        ? 1
                        : user->GetLevel(QStringLiteral("Towary_dolny_panel_widoczne_wszystkie_magazyny"));
    return StockPanelWarehousesFrom(app ? &app->Caches : nullptr, all);
}

void TDTowary::OpenStockPanel(const QString &towarGUID)
{
    if (towarGUID.isEmpty())
        ScreenWarning(QStringLiteral("Brak klucza towaru."));
    // The shell must be closed before its statement is replaced: OpenIfClosed does nothing to an
    // open list, so the panel would go on showing the previous goods.
    TowaryPoBrowse->Close();
    TowaryPoBrowse->BaseSQL = StockPanelStatement(towarGUID, StockPanelWarehouses());
    TowaryPoBrowse->OpenIfClosed(false);
}

// Lists the goods whose potential stock in one warehouse is below their alert minimum. Potential
// is on hand plus zamowiono minus zamowiono_OO. With a minimum of 10, 3 on hand, 2 and 1, it is 4,
// so 6 are missing; with default_na_zam 4 the proposal is 4 * CEILING(6 / 4) = 8.
QString TDTowary::BrakiStatement(int magazyn)
{
    // The warehouse is part of the join: a goods without a row in this
    // warehouse has nothing there, also when other warehouses hold it.
    return QStringLiteral(
               "select T.GUID, Substring(T.nazwa, 1, 50) as NazwaTowaru, T.symbol as SybolTowaru, P.idn, "
               "T.GUID as idntowr, IFNULL(P.ilosc, 0) as ilosc, IFNULL(P.zarezerwowano, 0) as zarezerwowano, "
               "IFNULL(P.zamowiono_OO, 0) as zamowiono_OO, (IFNULL(P.ilosc, 0)-IFNULL(P.zamowiono_OO, 0)) As Dostepne, "
               "IFNULL(P.zamowiono, 0) as zamowiono, "
               "(IFNULL(P.ilosc, 0)+IFNULL(P.zamowiono, 0)-IFNULL(P.zamowiono_OO, 0)) As Potencjalnie, "
               "T.min_stan_alert As Minimalnie, T.dostawcaGUID, T.default_na_zam, "
               "SUBSTRING(K.nazwa, 1, 50) as DostawcaStr, T.cenazkpnet, (T.cenazkpnet*IFNULL(P.ilosc, 0))as wartosc, "
               "IF(T.min_stan_alert - (IFNULL(P.ilosc, 0)+IFNULL(P.zamowiono, 0)-IFNULL(P.zamowiono_OO, 0)) > 0 "
               "and T.default_na_zam <> 0, T.default_na_zam * CEILING((T.min_stan_alert - (IFNULL(P.ilosc, 0)"
               "+IFNULL(P.zamowiono, 0)-IFNULL(P.zamowiono_OO, 0))) / T.default_na_zam), 0) as Zamowic "
               "FROM TowrNg T LEFT JOIN TowrPo P ON P.idntowr=T.GUID and P.Magazyn = %1 "
               "LEFT JOIN kontrah K ON T.dostawcaGUID=K.GUID "
               "WHERE (T.usluga = 0) and T.min_stan_alert > 0 and T.deleted = 0 "
               "and (IFNULL(P.ilosc, 0)+IFNULL(P.zamowiono, 0)-IFNULL(P.zamowiono_OO, 0) < T.min_stan_alert) "
               "ORDER BY DostawcaStr")
        .arg(magazyn);
}

void TDTowary::OpenBraki(int magazyn)
{
    reopen(cdsBraki, BrakiStatement(magazyn));
    // All the quantity columns share one precision, taken from the goods settings, so that they
    // can be compared at a glance. The value column wartosc is not among them.
    const int decimals = TowaryIloscPrecision();
    for (const char *name : {"ilosc", "zarezerwowano", "zamowiono_OO", "Dostepne", "zamowiono", "Potencjalnie",
                             "Minimalnie", "default_na_zam", "Zamowic"})
        if (TField *f = cdsBraki->FindField(QString::fromLatin1(name))) {
            SetFieldDecimals(f, decimals);
            SetFieldDisplaySections(f, QString(), QString(), QStringLiteral("\"-\""), true);
        }
    const struct {
        const char *Name, *Label;
    } labels[] = {{"NazwaTowaru", "Nazwa towaru"}, {"SybolTowaru", "Symbol"},     {"ilosc", "Ilość"},
                  {"Dostepne", "Dostępne"},        {"Potencjalnie", "Potencjalnie"}, {"Minimalnie", "Minimalnie"},
                  {"Zamowic", "Zamówić"},          {"DostawcaStr", "Dostawca"},   {"wartosc", "Wartość"}};
    for (const auto &l : labels)
        if (TField *f = cdsBraki->FindField(QString::fromLatin1(l.Name)))
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
}

// ------------------------------------------------------------------ cloning and the card calculation

QStringList TDTowary::CloneOptionsFromSettings()
{
    QStringList options;
    for (const TCloneOption &o : CloneOptions)
        if (ReadGoodsSettingBool(QString::fromLatin1(o.Setting), o.Default, QString()))
            options << QString::fromLatin1(o.Key);
    return options;
}

// Copies one goods the given number of times and returns the key of the last copy. An empty result
// means the user declined or cancelled, there was no connection or source, or copies was below 1.
// Every copy is made from the source, not from the copy before it.
QString TDTowary::CloneTowar(const QString &towarGUID, int copies)
{
    if (!ScreenQuestion(QStringLiteral("Czy chcesz wprowadzić nową pozycję ?"), true))
        return QString();
    // Without an explicit key, the goods open in the card is the one copied.
    const QString source = !towarGUID.isEmpty() ? towarGUID : VarToStr(ShellETowary->GetKeyValue());
    QStringList options = CloneOptionsFromSettings();
    if (ChooseCloneOptions && !ChooseCloneOptions(options))
        return QString();
    IConnectSupport *work = ConnectSupport();
    if (!work || source.isEmpty())
        return QString();
    QString last;
    for (int i = 0; i < copies; ++i) {
        QString guid;
        // The options travel as one quoted, comma-separated text such as 'CENNIK,TRANSL', and the
        // procedure's GUID column identifies the new goods.
        work->GetString(QStringLiteral("CALL zelto_towr_clone('CLONE.TOWR', %1, %2)")
                            .arg(ConnectionQuotedText(source), ConnectionQuotedText(options.join(u','))),
                        QStringLiteral("GUID"), guid);
        last = guid;
    }
    return last;
}

// Lets the server recalculate the open card. Init prepares t_calc_edit_towrNg, the rows with
// rodzaj 0 receive the card's current values, Calc runs, and the rows with rodzaj 1 are written
// back to the card. Which columns take part is decided by that table, not by this code.
void TDTowary::RunEditCalc()
{
    IConnectSupport *work = ConnectSupport();
    TDataSet *card = cdsETowary;
    if (!work || !card || !card->Active())
        return;
    const QString g = ConnectionQuotedText(VarToStr(ShellETowary->GetKeyValue()));
    work->ExecSQL(QStringLiteral("CALL zelto_towr_tool('Edit_Calc.Init',%1,'','','','')").arg(g));
    // Every return below must still send the End call, so a guard does it. It is declared before
    // rows, and locals are destroyed in reverse order, so the query is released before End runs.
    auto end = qScopeGuard([work] { work->ExecSQL(QStringLiteral("CALL zelto_towr_tool('Edit_Calc.End','','','','','')")); });
    // The inputs: the card's current values, bound.
    auto rows = work->OpenQueryOwned(QStringLiteral("SELECT * FROM t_calc_edit_towrNg"));
    if (!rows || rows->IsEmpty())
        return;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // The table holds inputs and results together; only the inputs are filled here.
        if (rows->FieldByName(QStringLiteral("rodzaj"))->AsInteger() != 0)
            continue;
        // A column the card doesn't have is passed over, leaving its row as Init set it.
        const TField *source = card->FindField(rows->FieldByName(QStringLiteral("nazwa_kolumny"))->AsString());
        if (!source)
            continue;
        TParams params;
        // An empty field is sent as null rather than 0, so the calculation can tell "not given"
        // from zero. The two parameters are created in the order of the question marks in the
        // update.
        params.CreateParam(ftFloat, QStringLiteral("w")).SetValue(source->IsNull() ? Variant::Null() : Variant(source->AsFloat()));
        params.CreateParam(ftInteger, QStringLiteral("idn")).SetValue(rows->FieldByName(QStringLiteral("idn"))->AsInteger());
        work->ExecuteWithParams(QStringLiteral("UPDATE t_calc_edit_towrNg SET wartosc = ? WHERE idn = ?"), &params);
    }
    // Calc has to follow the updates, since it works on the values just stored.
    work->ExecSQL(QStringLiteral("CALL zelto_towr_tool('Edit_Calc.Calc',%1,'','','','')").arg(g));
    rows = work->OpenQueryOwned(QStringLiteral("SELECT * FROM t_calc_edit_towrNg WHERE rodzaj = 1"));
    if (!rows || rows->IsEmpty())
        return;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TField *target = card->FindField(rows->FieldByName(QStringLiteral("nazwa_kolumny"))->AsString());
        const TField *value = rows->FieldByName(QStringLiteral("wartosc"));
        // A null result means nothing to write, so the card keeps its own value.
        if (!target || value->IsNull())
            continue;
        // Edit mode is entered at the first value actually written. A card with no usable results
        // is therefore not switched to editing.
        if (card->State() != dsEdit && card->State() != dsInsert)
            card->Edit();
        target->SetAsFloat(value->AsFloat());
    }
    // This also posts a card that was already being edited or inserted on entry, once the result
    // query has returned rows. If it returned none, the method has left earlier and the card stays
    // in its state.
    if (card->State() == dsEdit || card->State() == dsInsert)
        card->Post();
}

// Drops one leading # from a typed or scanned code and keeps at most 255 characters. The mark is
// removed before the cut, so it doesn't use up a place: "#5901" gives "5901", and "##12" gives
// "#12".
QString TDTowary::BarcodeText(const QString &typed)
{
    return (typed.startsWith(u'#') ? typed.mid(1) : typed).left(255);
}

// Attaches the card's typing rules to its fields. It runs after each opening, and as handlers are
// assigned rather than added, repeated calls don't stack them. A column absent from the statement
// is skipped.
void TDTowary::BindCardFieldHandlers(TDataSet *card)
{
    if (!card)
        return;
    for (const char *name : {"Kod_kreskowy", "kod_kreskowy1", "Kod_kreskowy2"})
        if (TField *f = card->FindField(QString::fromLatin1(name)))
            f->OnSetText = [](TField *field, const QString &text) { field->SetAsString(BarcodeText(text)); };
    // A status whose param1 is 1 (withdrawn) clears the minimum stock.
    if (TField *f = card->FindField(QStringLiteral("promocja_status")))
        f->OnChange = [](TField *field) {
            IConnectSupport *work = ConnectSupport();
            QString param;
            if (!work || field->IsNull() ||
                !work->GetString(QStringLiteral("SELECT param1 FROM status_zapisu WHERE rodzaj = 0 AND idn = %1")
                                     .arg(field->AsInteger()),
                                 QStringLiteral("param1"), param))
                return;
            // The neighbouring field is reached through the changed field's own dataset, so the
            // handler keeps no pointer to the card.
            if (param.trimmed() == QStringLiteral("1"))
                if (TField *minimum = field->DataSet()->FindField(QStringLiteral("min_stan_alert")))
                    minimum->SetAsFloat(0);
        };
    // A returnable-free goods is tracked piece by piece.
    if (TField *f = card->FindField(QStringLiteral("towar_bezzwr")))
        f->OnChange = [](TField *field) {
            if (!field->IsNull() && field->AsInteger() == 1)
                if (TField *multi = field->DataSet()->FindField(QStringLiteral("is_multi_instancje")))
                    multi->SetAsInteger(1);
        };
}

// ------------------------------------------------------------------ the outside warehouse system

QString TDTowary::SilosPositionsStatement(const QDate &from, const QDate &to)
{
    return QStringLiteral(
               "SELECT \"0\" as checked, o.datawystaw, t.nazwa, t.obcyGUID, t.GUID as towrGUID, o.ilosc, o.GUID  "
               "FROM oppo o  LEFT JOIN opng n ON n.idn=o.idnoper  LEFT JOIN TowrNg t ON o.idntowr=t.GUID  "
               "WHERE t.obcyGUID<>'' and o.exported=0 and n.rodzaj in (5,6)  and (o.datawystaw>='%1' and "
               "o.datawystaw<='%2') ORDER BY o.datawystaw, t.nazwa")
        .arg(from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd")));
}

// Sends the chosen positions as XML and marks them as exported, returning the result of the
// marking update. It returns 0 when there is nothing to send or no one to send it to, leaving
// message untouched, and also when the exchange refuses, with its text in message.
int TDTowary::ExportPositions(const QStringList &positionGUIDs, ISilosExchange *exchange, QString &message)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !exchange || positionGUIDs.isEmpty())
        return 0;
    // The same quoted keys serve both the select and the update, so the rows marked are the rows
    // that were requested for sending.
    QStringList keys;
    for (const QString &g : positionGUIDs)
        keys << ConnectionQuotedText(g);
    QString xml;
    work->GetXMLText(QStringLiteral("SELECT o.GUID, o.datawystaw, t.nazwa, t.obcyGUID, t.GUID as towrGUID, o.ilosc "
                                    "FROM oppo o LEFT JOIN TowrNg t ON o.idntowr=t.GUID WHERE o.GUID IN (%1)")
                         .arg(keys.join(u',')),
                     xml);
    const TSilosAnswer answer = exchange->ImportToSilos(xml);
    message = answer.Text;
    if (!answer.Ok)
        return 0;
    // Marked only once the outside system took them.
    return work->ExecSQL(QStringLiteral("update oppo set exported=1 where exported=0 and GUID IN (%1)").arg(keys.join(u',')));
}

// Walks the user through the export: a date range, a list to tick, then ExportPositions. Nothing
// is sent or marked until the choice is confirmed with at least one position ticked.
void TDTowary::ExportToSilos()
{
    TScreenApplication *screen = &Screen();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TDateTime from = DateOf(Now()), to = DateOf(Now());
    // Both dates start as today. Cancelling the first also skips the second question.
    if (!screen->ValueDialogs().ExecuteEditDate(QStringLiteral("Podaj datę startową zakresu dat..."), from) ||
        !screen->ValueDialogs().ExecuteEditDate(QStringLiteral("Podaj datę zakończenia zakresu dat..."), to))
        return;
    // The shell lives only for this call and holds the rows being ticked, so the chosen keys are
    // copied out of it as plain strings.
    TFlatCDSShell shell;
    shell.CheckFieldName = QStringLiteral("checked");
    shell.KeyFieldName = QStringLiteral("GUID");
    shell.SetDefaultSQL(SilosPositionsStatement(DateTimeToQDate(from), DateTimeToQDate(to)));
    shell.BaseSQL = shell.DefaultSQL;
    shell.RefreshCycle(false);
    TDataSet *rows = shell.GetDataSet();
    if (!rows || rows->IsEmpty()) {
        screen->Messages().ShowMessage(QStringLiteral("Brak pozycji zamówień możliwych\ndo zrealizowania."));
        return;
    }
    const struct {
        const char *Name, *Label;
    } labels[] = {{"nazwa", "Towar"}, {"obcyGUID", "Symbol zewn."}, {"ilosc", "Ilość"}, {"datawystaw", "Data"}};
    for (const auto &l : labels)
        if (TField *f = rows->FindField(QString::fromLatin1(l.Name)))
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
    IGoodsWindows *windows = GoodsWindows();
    // Without a window provider there is no way to choose, so the export ends here as if
    // cancelled.
    if (!windows || !windows->ChooseCheckedRows(QStringLiteral("Wybór zamówień do realizacji"), &shell))
        return;
    QStringList chosen;
    // The ticks are read back from the dataset itself, where a ticked row holds 1.
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName(QStringLiteral("checked"))->AsString() == QStringLiteral("1"))
            chosen << rows->FieldByName(QStringLiteral("GUID"))->AsString();
    if (chosen.isEmpty()) {
        screen->Messages().ShowMessage(QStringLiteral("Nie zaznaczono żadnej pozycji do eksportu."));
        return;
    }
    QString message;
    // The exchange may be null here; ExportPositions then returns 0 and the failure text is shown.
    const int marked = ExportPositions(chosen, SilosExchange(), message);
    screen->Messages().ShowMessage(
        marked > 0 ? QStringLiteral("%1\nWykonano: oznaczono jako wyeksportowane pozycje: %2.").arg(message).arg(marked)
                   : QStringLiteral("Eksport nie powiódł się; pozycje nie zostały oznaczone.\n%1").arg(message));
}

// Fetches a packet from the outside system and shows it. No data is written to the database here.
void TDTowary::ImportFromSilos()
{
    TScreenApplication *screen = &Screen();
    QString packet;
    const TSilosAnswer answer = SilosExchange()->ExportFromSilos(packet);
    if (!answer.Ok) {
        screen->Messages().ShowMessage(answer.Text);
        return;
    }
    // Its rows in the data viewer; a text that is no data packet as text.
    if (IDataPacketViewer *viewer = DataPacketViewer(); viewer && viewer->ShowDataPacket(packet))
        return;
    screen->Texts().ShowText(QStringLiteral("Podgląd danych..."), packet);
}
