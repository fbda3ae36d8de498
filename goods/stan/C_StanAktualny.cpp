// The statements of the stock rows and the price list: the price-list
// statement, the current stock in chosen warehouses and the current stock by
// goods-tree branch.

#include "goods/stan/C_Stan.h"

#include "goods/towary/ShlEECeny.h"
#include "goods/towary/StatementSupport.h"
#include "goods/towary/GoodsSettings.h"
#include "goods/towary/ShellTowary.h"

#include "dictionaries/slowniki/DictionaryWindows.h"
#include "dictionaries/slownpierw/CatColNames.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/FormatDateTime.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/AggregateField.h"
#include "db/Field.h"
#include "filters/FilterLiterals.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "sql/SQLText.h"

namespace {

const QString StockNumberFormat = QStringLiteral("###,###,##0.00");
const QString PriceListNumberFormat = QStringLiteral("###,###,###,##0.00");

// The goods' own rights condition (its group among the person's groups).
QString goodsRights()
{
    // The alias t is fixed here, so a statement that takes this condition must call TowrNg t, as
    // the price list and the current stock do. Both put the text straight behind a finished WHERE
    // condition, so it has to bring its own leading AND or be empty.
    return GoodsRightsCondition(QStringLiteral("t"), StatementRightsPerson(GoodsRightsSetting));
}

// The name of a category-column key: one name even when the key has one in
// year 0 and one in the active year (the active year's), so that no row of
// the statement is repeated by the names.
QString categoryName(const QString &key, int colnr, int typ, const QString &as)
{
    // The #rok# stays in the text; the builder of the statement swaps it for the active year at
    // its end. As a scalar subquery, a key without a name gives null and does not drop the goods
    // row.
    return QStringLiteral("(select kc.valuex from katcols kc where kc.klucz = %1 and kc.colnr=%2 and kc.typ=%3 "
                          "AND kc.rok IN(0, #rok#) order by kc.rok desc limit 1) as %4")
        .arg(key)
        .arg(colnr)
        .arg(typ)
        .arg(as);
}

IDBPlacesKatColsName *categoryNames() { return CatColNames(); }

void look(TDataSet *ds, const QString &name, const QString &label, bool shown, int width = 0,
          const QString &format = StockNumberFormat)
{
    // A field the statement lacks is passed over, so a table of looks may name absent columns.
    // Width 0 leaves the width as it was. A numeric field gets the stock format when the caller
    // names none, so one that needs other decimals has to be passed with its own format.
    TField *f = ds->FindField(name);
    if (!f)
        return;
    f->SetDisplayLabel(label);
    f->SetVisible(shown);
    if (width > 0)
        f->SetDisplayWidth(width);
    if (auto *n = qobject_cast<TNumericField *>(f))
        n->SetDisplayFormat(format);
}

// The category columns: the column's name, shown only when it has one.
void categoryLooks(TDataSet *ds, int first, int count, int typ)
{
    IDBPlacesKatColsName *names = categoryNames();
    for (int i = 0; i < count; ++i) {
        // The name is asked for by the column's place within its kind, from 0, while the field
        // number starts at first: with first 5 and i 2 the name of column 2 goes to katcol7.
        // Without a name, or without a source of names, the field keeps its own name as the label
        // and is hidden.
        const QString name = names ? names->GetCatColName(typ, i) : QString();
        look(ds, QStringLiteral("katcol%1").arg(first + i), name.isEmpty() ? QStringLiteral("katcol%1").arg(first + i) : name,
             !name.isEmpty(), 20);
    }
}

void addStockSum(TDataSet *ds, const QString &name, const QString &label, const QString &column)
{
    // A second call for the same name adds nothing, so a warehouse that comes up twice still gets
    // one sum.
    if (!ds->FindField(name))
        AddSumField(ds, name, label, QStringLiteral("Sum(%1)").arg(column), StockNumberFormat);
}

void clearStatementFields(TClientDataSetBrowseShell *shell)
{
    // The columns depend on the chosen warehouses, so those of the last statement must go before
    // new ones are made: after 1 and 4, a statement for 1 alone has no ilosc_4. The dataset is
    // closed first, because the field list of an open dataset cannot be changed.
    if (TDataSet *ds = shell->GetDataSet()) {
        ds->Close();
        ds->Fields().Clear();
        ds->FieldDefs().Clear();
    }
    // The links were made from the fields just cleared, so they go in the same step. The empty
    // statement stays until the caller sets the new one at its end.
    shell->AggLinks().clear();
    shell->SetDefaultSQL(QString());
}

// The persistent fields of the statement as the server describes it.
void makeFields(TClientDataSetBrowseShell *shell, QString probe)
{
    // The probe is a copy, so taking the marker out leaves the caller's text whole for
    // Data_PrepareSQLAfterFilter. The marker is not SQL, and the server must be able to read the
    // statement to describe it. The rights add conditions and no columns, so the fields fit the
    // final statement too.
    if (auto *ds = dynamic_cast<TJSQLClientDataSet *>(shell->GetDataSet()))
        MakeStatementFields(ds, probe.replace(TShellAktualnyrStanWyborMag::RightsMarker, QString()));
}

}   // namespace

// ==================================================================== price list

TShellZestawienieCennikow::TShellZestawienieCennikow(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShellZestawienieCennikow"));
    // The alias under which BuildStatement selects t.guid; a new name there needs the same change
    // here and in the looks of DataSetAfterOpen.
    KeyFieldName = QStringLiteral("idntowr");
}

// The price condition goes into the ON part of the cennik join, so goods without a matching price
// still show, with empty price columns. Purchase prices are withheld the same way: the condition
// becomes "c.czyzakup = 1 and 0", which matches no row, and the goods are still listed. The class
// is passed a second time to the klasycen join, so its name also shows beside goods that have no
// price in it.
QString TShellZestawienieCennikow::BuildStatement(int priceClass, bool purchaseVisible)
{
    // Class 0 reads the purchase rows, any other class its sale rows: the
    // price list keeps both kinds in one table.
    const QString rows = priceClass == 0
                             ? QStringLiteral("c.czyzakup = 1%1").arg(purchaseVisible ? QString() : QStringLiteral(" and 0"))
                             : QStringLiteral("c.czyzakup = 0 and c.klasa in (%1)").arg(priceClass);
    // A price of 10.00 with a Waga of 0.5 gives a cena_za_kg of 20. Further down, the class's
    // gross flag tells whether the stored price is net or gross, and the other one is worked out.
    // With v.value 0.23, a net 100 gives cenaBRT 123.00 and cenaNET 100; a gross 123 gives cenaNET
    // 100.00 and cenaBRT 123. A price whose currency has no rate gives cenapln 0, not null.
    QString sql = QStringLiteral(
        " SELECT t.guid as idntowr, t.dostawca, ko.nazwa as DostawcaNazwa,  k.nazwa  as nazwaklasy, t.symbol, j.nazwa "
        "as jednostka,    t.SymbolProducenta, t.SymbolUDost, t.nazwa, t.treenode,  c.cena * (1/t.Waga) as cena_za_kg, ");
    QStringList names;
    // The number stands three times in the text and one arg call fills them all, so the view, the
    // goods' key and the alias cannot drift apart.
    for (int i = 0; i < 5; ++i)
        names << QStringLiteral("(select kc.valuex from v_ktw%1 kc where kc.klucz = t.katcol%1 and kc.rok IN(0, #rok#) "
                                "order by kc.rok desc limit 1) as katcol%1")
                     .arg(i);
    sql += names.join(QStringLiteral(", "));
    // A class's gross flag is 0 when the class has no row (the purchase
    // prices are net).
    sql += QStringLiteral(
               ",  c.klasa, ku.symbol1 as waluta, c.cena,  _Rnd(c.cena*ifnull(ku.kurs,0),2) as cenapln,  "
               "if(ifnull(k.czy_ceny_brt,0)=1, 'Tak','Nie') as czy_ceny_brt,  "
               "if(ifnull(k.czy_ceny_brt,0)=1,c.cena,_Rnd(c.cena*(1+v.value),2)) as cenaBRT,  "
               "if(ifnull(k.czy_ceny_brt,0)=0,c.cena,_Rnd(c.cena/(1+v.value),2)) as cenaNET,  v.shortname as vatSTR,  "
               "t.NazwaUProducenta  FROM TowrNg t   LEFT JOIN cennik c ON t.GUID = c.idntowr and %1  "
               "LEFT JOIN kursy_calc ku ON ku.idnwaluty1 = c.waluta and ku.idnwaluty2=0 and ku.idn_tab_kurs=0  "
               "LEFT JOIN kontrah ko ON ko.guid=t.dostawcaguid  LEFT JOIN v_erp_vat v ON v.id=t.vat  "
               "LEFT JOIN Jednostki j ON j.idn = t.jednostka    LEFT JOIN klasycen k ON k.idn = %2  "
               "WHERE t.promocja_status <> 2 ")
               .arg(rows)
               .arg(priceClass);
    return ReplaceFiscalYear(sql);
}

void TShellZestawienieCennikow::GetDefaultSQL(QString &sql)
{
    // Nothing is asked here: the class is the one kept from the last refresh, or 0 before the
    // first choice.
    sql = BuildStatement(PriceClass, CanSeePurchasePricesOfUser());
    SQLStage = ssNone;
}

void TShellZestawienieCennikow::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (Aborted)
        return;
    IDictionaryWindows *choices = DictionaryWindows();
    // Without ChoosePriceClass and without the dictionary no class could be asked for, so the
    // refresh stops before the first question, even if the user would want the purchase prices.
    if (!ChoosePriceClass && !(choices && choices->Has(PriceClassesSysId))) {
        ScreenMessage(NoPriceClassesMessage);
        // The statement could not be formatted: nothing to open.
        Aborted = true;
        return;
    }
    if (TFilterConteners *filters = GetFilters(); filters && categoryNames())
        categoryNames()->SetCatColTypeFilterCaptions(filters, 1);
    // A yes gives class 0, which BuildStatement takes as the purchase prices. The right to see
    // them is not tested here: it goes to BuildStatement, which leaves the prices empty for a user
    // without it.
    if (ScreenQuestion(PurchaseQuestion, true)) {
        PriceClass = 0;
    } else if (ChoosePriceClass) {
        // The function works on a copy, so when the choice is left PriceClass keeps its value,
        // whatever was done to the argument.
        int chosen = PriceClass;
        if (ChoosePriceClass(chosen))
            PriceClass = chosen;
    } else {
        // The test above has made sure that choices is set when this branch is reached. The
        // current class goes in as the starting key, and an accepted answer without a value leaves
        // the class as it was.
        Variant key(PriceClass);
        if (choices->Choose(PriceClassesSysId, key, QStringLiteral("Klasy cenowe")) && key.HasValue())
            PriceClass = key.ToInt();
    }
    SetDefaultSQL(BuildStatement(PriceClass, CanSeePurchasePricesOfUser()));
}

void TShellZestawienieCennikow::Data_PrepareSQLAfterFilter()
{
    if (Aborted)
        return;
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    // The statement ends inside its WHERE, with no GROUP BY or ORDER BY behind it, which is why a
    // condition can simply be appended. A clause added to the end of BuildStatement would break
    // this.
    SetDefaultSQL(DefaultSQL + goodsRights());
}

void TShellZestawienieCennikow::DataSetAfterOpen(TDataSet *ds)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(ds);
    const struct {
        const char *Name, *Label;
        bool Shown;
        int Width;
    } looks[] = {
        {"idntowr", "idntowr", false, 38},     {"symbol", "Symbol", true, 20},
        {"SymbolProducenta", "Symbol producenta", false, 20},
        {"SymbolUDost", "Symbol u dostawcy", true, 20},
        {"nazwa", "Nazwa", true, 40},          {"cena", "Cena", true, 12},
        {"waluta", "Waluta", true, 6},         {"cenapln", "cena w PLN", true, 12},
        {"cenaNET", "Cena NET", true, 12},     {"cenaBRT", "Cena BRT", true, 12},
        {"vatSTR", "Stawka vat", true, 8},     {"jednostka", "Jednostka", true, 8},
        {"nazwaklasy", "Klasa", true, 15},     {"treenode", "treenode", false, 25},
        {"katcol0", "Kategoria kolumnowa 0", false, 20}, {"katcol1", "Kategoria kolumnowa 1", false, 20},
        {"katcol2", "Kategoria kolumnowa 2", false, 20}, {"katcol3", "Kategoria kolumnowa 3", false, 20},
        {"katcol4", "Kategoria kolumnowa 4", false, 20}, {"klasa", "Klasa cenowa", false, 0},
        {"dostawca", "dostawca", false, 0},   {"DostawcaNazwa", "Dostawca", true, 30},
        {"czy_ceny_brt", "Czy cena BRT", true, 5},
        {"NazwaUProducenta", "Nazwa u producenta", false, 30},
    };
    for (const auto &l : looks)
        look(ds, QString::fromLatin1(l.Name), QString::fromUtf8(l.Label), l.Shown, l.Width, PriceListNumberFormat);
    // Kept out of the table because it needs four decimals: 0.0375 would show as 0.04 in the
    // format of the other prices.
    look(ds, QStringLiteral("cena_za_kg"), QStringLiteral("Cena za kg"), true, 12, QStringLiteral("###,##0.0000"));
    // The goods and their prices first, as the window's columns go.
    int position = 0;
    // The position moves on only when a field is found, so a missing column leaves no gap in the
    // numbering. Fields not named here come after these.
    for (const char *name : {"idntowr", "symbol", "SymbolProducenta", "SymbolUDost", "nazwa", "cena", "waluta", "cenapln",
                             "cenaNET", "cenaBRT", "vatSTR", "jednostka", "nazwaklasy"})
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetIndex(position++);
}

// ==================================================================== current stock

TShellAktualnyrStanWyborMag::TShellAktualnyrStanWyborMag(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShellAktualnyrStanWyborMag"));
    KeyFieldName = QStringLiteral("GUID");
}

void TShellAktualnyrStanWyborMag::GetDefaultSQL(QString &sql)
{
    // The columns depend on the warehouses, which are known only after the question, so there is
    // no default statement; Data_PrepareSQLBeforeFilter sets the whole text.
    sql.clear();
    SQLStage = ssNone;
}

// At least one warehouse is needed: an empty list would give "in()" and a dangling comma in the
// column list, which the server refuses. Data_PrepareSQLBeforeFilter stops before that can happen.
QString TShellAktualnyrStanWyborMag::BuildStatement(const QList<int> &warehouses, int saleClass)
{
    // The stock rows of the warehouses are grouped alone, by their own index
    // (P: one row per goods item with its figures per warehouse), and only
    // then meet the goods: the sale price, the nearest open order's date and
    // the category names are one value per goods, so nothing repeats a stock
    // row and IloscAll is the stock itself.
    QStringList numbers, groups;
    // The warehouse number becomes part of the column names, such as ilosc_4 or dostepne_4.
    // AddWarehouseFields and LinkWarehouseSums put together the same names, so a change here has
    // to be made there as well.
    for (int w : warehouses) {
        numbers << QStringLiteral(" %1").arg(w);
        groups << QStringLiteral("Max(if(P.magazyn=%1,P.zamowiono,0)) as zamowiono_%1, Max(if(P.magazyn=%1,"
                                 "P.zamowiono_oo,0)) as zamowiono_oo_%1, Max(if(P.magazyn=%1,P.ilosc-P.zarezerwowano,0)) "
                                 "as dostepne_%1, Max(if(P.magazyn=%1,P.ilosc,0)) as ilosc_%1 ")
                      .arg(w);
    }
    // With prices in several currencies the lowest waluta number wins, so a price in 0 comes
    // before one in 2. Goods without a price in the class get null and stay in the statement.
    QString sql = QStringLiteral(
        " select (select c.cena from cennik c where c.idntowr=t.guid and c.czyzakup=0 and c.klasa=%1 order by c.waluta "
        "limit 1) as cena_sprzed, left(t.nazwa,70) as nazwa, t.pkwiu, t.symbol as symbol, t.cenaewid as cena_ewid, "
        "t.cenazkpnet, t.kod_kreskowy, t.ilewopakowaniu, t.kod_fiskalny,  t.min_stan_alert, t.GUID, t.kategoria,  "
        "t.idn as TowrIdn, ")
                      .arg(saleClass);
    QStringList names;
    // The goods' keys (typ 1) become katcol0 to katcol4 and the supplier's keys (typ 0) katcol5 to
    // katcol9. The colnr counts from 1 and the keys from 0, so t.katcol2 is looked up with colnr
    // 3.
    for (int i = 0; i < 5; ++i)
        names << categoryName(QStringLiteral("t.katcol%1").arg(i), i + 1, 1, QStringLiteral("katcol%1").arg(i));
    for (int i = 0; i < 5; ++i)
        names << categoryName(QStringLiteral("K.katcol%1").arg(i), i + 1, 0, QStringLiteral("katcol%1").arg(i + 5));
    sql += names.join(QStringLiteral(", "));
    // An order line counts as open while its ilosc differs from its zrealizowano. The earliest
    // date among the open lines is taken; goods with none get null, which CalcDeliveryDate passes
    // on.
    sql += QStringLiteral(
        ", K.czas_dostawy, (select min(Z.terminrealizacji) from zmpo Z where Z.idntowr = t.guid and Z.ilosc <> "
        "Z.zrealizowano and Z.rodzaj in (28, 74)) as terminrealizacji, P.IloscAll as IloscAll, (select ko.symbol "
        "from kontrah ko where ko.guid=t.dostawcaguid) as symbolDostawcy, t.dostawcaGUID, J.Nazwa as Jednostka, "
        "K.symbol as symbolKontrah");
    for (int w : warehouses)
        sql += QStringLiteral(", P.zamowiono_%1, P.zamowiono_oo_%1, P.dostepne_%1, P.ilosc_%1").arg(w);
    // The inner join keeps the goods that have a stock row in one of the chosen warehouses; others
    // do not appear, not even with zeros. The marker closes the WHERE, so the conditions put in
    // its place join those before it.
    sql += QStringLiteral(" from TowrNg t inner join (select P.idntowr, SUM(P.ilosc) as IloscAll, %1 from TowrPo P "
                          "where %2 group by P.idntowr) P on P.idntowr = t.guid  Left join Jednostki J on J.idn = "
                          "t.jednostka  LEFT JOIN kontrah K ON K.GUID=t.dostawcaGUID  where t.deleted = 0 and t.usluga "
                          "= 0 and t.promocja_status <> 2 %3 ")
               .arg(groups.join(u','), WarehouseCondition(numbers.join(u',')), RightsMarker);
    return ReplaceFiscalYear(sql);
}

QString TShellAktualnyrStanWyborMag::WarehouseCondition(const QString &warehouseList)
{
    return QStringLiteral(" (P.magazyn in(") + warehouseList + QStringLiteral(")) ");
}

void TShellAktualnyrStanWyborMag::Data_PrepareSQLBeforeFilter()
{
    // Emptied ahead of every way out below, so a stopped refresh leaves no list of an older choice
    // behind.
    WarehouseList.clear();
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (Aborted)
        return;
    if (TFilterConteners *filters = GetFilters(); filters && categoryNames())
        categoryNames()->SetCatColPairFilterCaptions(filters, true);
    // The marks of the branch statement go first. A change of view keeps the earlier choice, but
    // only if there is one; otherwise the user is asked as at any refresh.
    if (ReuseWarehouseChoice) {
        SelectedWarehouses = StatementWarehouseMarks();
    } else if (ViewModeChanging && !SelectedWarehouses.isEmpty()) {
        // Another view of the same warehouses.
    } else if (!ChooseStatementWarehouses(StatementWarehouses(1), TShellLista::ChoiceCaption, SelectedWarehouses)) {
        Aborted = true;
        return;
    }
    // A cancelled choice has already returned, so the open statement is still there in that case.
    // An accepted choice with nothing marked does get here and ends with a closed dataset.
    ResetStatementFields();
    if (SelectedWarehouses.isEmpty()) {
        ScreenMessage(NoWarehouseMessage);
        Aborted = true;
        return;
    }
    QStringList numbers;
    for (int w : SelectedWarehouses)
        numbers << QStringLiteral(" %1").arg(w);
    WarehouseList = numbers.join(u',');
    // The default sale class is read at each refresh, so a changed setting shows at the next one.
    const QString sql =
        BuildStatement(SelectedWarehouses, ReadGoodsSettingInt(QStringLiteral("Domyslna_klasa_cen"), 0, TowarySettingsPath));
    // The fields must exist before they are dressed, as AddWarehouseFields finds them by name and
    // passes over what is missing. In the loop, the sums must be added before LinkWarehouseSums
    // looks for them.
    makeFields(this, sql);
    for (int w : SelectedWarehouses) {
        AddWarehouseFields(w);
        LinkWarehouseSums(w);
    }
    // Set last, because ResetStatementFields emptied it. The text still holds the rights marker
    // and cannot be run until Data_PrepareSQLAfterFilter has replaced it.
    SetDefaultSQL(sql);
}

void TShellAktualnyrStanWyborMag::Data_PrepareSQLAfterFilter()
{
    // The statement has no datadostawy column; this handler works it out for each row. Assigning
    // it at every refresh replaces the handler of the one before.
    if (TDataSet *ds = GetDataSet())
        ds->OnCalcFields = [](TDataSet *d) { CalcDeliveryDate(d); };
    if (Aborted)
        return;
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    QString sql = DefaultSQL;
    // The HAVING goes behind the marker, so the conditions filled in below still land in the
    // WHERE. A stock of 0.001 is hidden, while 0.002 and -3 stay.
    if (ViewMode == 1)
        sql += StockHaving;
    // Either text may be empty, but the marker has to go in any case, since the server could not
    // read it.
    sql.replace(RightsMarker, goodsRights() + BranchCondition(BranchPath));
    SetDefaultSQL(sql);
}

QString TShellAktualnyrStanWyborMag::BranchCondition(const QString &branch)
{
    // An empty branch means no limit, not the goods whose path is empty.
    if (branch.isEmpty())
        return QString();
    // The branch is escaped before "|%" is added, so a % or _ in its name matches itself and the
    // added % stays a wildcard; the equality takes the plain text. One arg call fills both places:
    // filled one after the other, a "%2" inside a branch name would be taken for the second place.
    return QStringLiteral(" and (t.TreeNode = %1 or t.TreeNode like %2) ")
        .arg(ConnectionQuotedText(branch), ConnectionQuotedText(EscapeLikeLiteral(branch) + QStringLiteral("|%")));
}

void TShellAktualnyrStanWyborMag::ResetStatementFields() { clearStatementFields(this); }

void TShellAktualnyrStanWyborMag::AddWarehouseFields(int warehouse)
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    // This field is created in the block below, so its presence tells that the common fields are
    // done. The block runs for the first warehouse and, after ResetStatementFields has cleared the
    // field, again at the next refresh.
    if (!ds->FindField(QStringLiteral("datadostawy"))) {
        const struct {
            const char *Name, *Label;
            bool Shown;
            int Width;
        } common[] = {
            {"symbol", "Symbol Tow.", true, 20},          {"GUID", "GUID Towr.", false, 20},
            {"kod_kreskowy", "Kod kreskowy", false, 20},  {"dostawcaGUID", "Dostawca", false, 38},
            {"symbolDostawcy", "Dostawca symbol", false, 40}, {"nazwa", "Nazwa", true, 40},
            {"czas_dostawy", "Data realizacji", true, 10}, {"terminrealizacji", "Data dostawy", true, 12},
            {"kod_fiskalny", "Kod fiskalny", true, 20},   {"Jednostka", "Jednostka", true, 10},
            {"cena_ewid", "Cena ewid.", true, 14},        {"ilewopakowaniu", "Ile w opakowaniu", true, 14},
            {"cena_sprzed", "Cena sprzed.", true, 14},    {"min_stan_alert", "Stan min.", true, 14},
            {"cenazkpnet", "Cena ost. zakupu", true, 0},  {"IloscAll", "Ilosc na mag.", false, 0},
            {"TowrIdn", "Id towaru", false, 7},           {"pkwiu", "pkwiu", false, 0},
            {"kategoria", "Kategoria", false, 0},         {"symbolKontrah", "Symbol dostawcy", false, 0},
        };
        for (const auto &c : common)
            look(ds, QString::fromLatin1(c.Name), QString::fromUtf8(c.Label), c.Shown, c.Width);
        // The table above has given this field two decimals; this second call replaces the format,
        // so 12.5 shows as 12.5 and not as 12.50.
        look(ds, QStringLiteral("ilewopakowaniu"), QStringLiteral("Ile w opakowaniu"), true, 14,
             QStringLiteral("###,###,##0.####"));
        categoryLooks(ds, 0, 5, 1);
        categoryLooks(ds, 5, 5, 0);
        // The goods first, in the order of the window's columns.
        int position = 0;
        for (const char *name : {"symbol", "GUID", "kod_kreskowy", "dostawcaGUID", "symbolDostawcy", "nazwa",
                                 "czas_dostawy", "terminrealizacji", "kod_fiskalny", "Jednostka", "cena_ewid",
                                 "ilewopakowaniu", "cena_sprzed", "min_stan_alert", "cenazkpnet", "IloscAll", "TowrIdn"})
            if (TField *f = ds->FindField(QString::fromLatin1(name)))
                f->SetIndex(position++);
        // The nearest delivery: the order's date plus the supplier's days.
        auto *delivery = new TDateField;
        delivery->SetFieldName(QStringLiteral("datadostawy"));
        // A calculated field is filled on the client by OnCalcFields and is not looked for among
        // the statement's columns.
        delivery->SetFieldKind(fkCalculated);
        delivery->SetDisplayLabel(QStringLiteral("Data najbl. dostawy"));
        delivery->SetDisplayWidth(12);
        delivery->OnGetText = [](TField *f, QString &text, bool) { text = DeliveryDateText(f); };
        // From here on the field belongs to the dataset's fields, and ResetStatementFields clears
        // it with them.
        delivery->SetDataSet(ds);
        // Placed right after the order's date it is derived from; without that column it stays
        // where it was added.
        if (TField *date = ds->FindField(QStringLiteral("terminrealizacji")))
            delivery->SetIndex(date->Index() + 1);
    }
    const QString n = QString::number(warehouse);
    look(ds, QStringLiteral("ilosc_") + n, QStringLiteral("Ilość w mag. ") + n, true);
    look(ds, QStringLiteral("zamowiono_") + n, QStringLiteral("Zamówiono w mag. ") + n, true);
    look(ds, QStringLiteral("zamowiono_oo_") + n, QStringLiteral("Zamówiono oo w mag. ") + n, true);
    look(ds, QStringLiteral("dostepne_") + n, QStringLiteral("Dostępne w mag. ") + n, true);
    addStockSum(ds, QStringLiteral("Silosc_") + n, QStringLiteral("Sum Ilość w mag. ") + n, QStringLiteral("ilosc_") + n);
    addStockSum(ds, QStringLiteral("Szamowiono_") + n, QStringLiteral("Sum zam. w mag. ") + n,
                QStringLiteral("zamowiono_") + n);
    addStockSum(ds, QStringLiteral("Szamowiono_oo_") + n, QStringLiteral("Sum zam. oo w mag. ") + n,
                QStringLiteral("zamowiono_oo_") + n);
    addStockSum(ds, QStringLiteral("Sdostepne_") + n, QStringLiteral("Sum dost. w mag. ") + n,
                QStringLiteral("dostepne_") + n);
}

void TShellAktualnyrStanWyborMag::LinkWarehouseSums(int warehouse)
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    const QString n = QString::number(warehouse);
    // The sum's name is the column's with an S in front, so ilosc_4 is tied to Silosc_4.
    // AddWarehouseFields must have run for the same warehouse, as it creates the sums.
    for (const char *column : {"ilosc_", "zamowiono_", "zamowiono_oo_", "dostepne_"}) {
        const QString name = QString::fromLatin1(column) + n;
        AggLinks().AddLink(ds->FindField(name), ds->FindField(u'S' + name));
    }
}

void TShellAktualnyrStanWyborMag::CalcDeliveryDate(TDataSet *ds)
{
    TField *delivery = ds->FindField(QStringLiteral("datadostawy"));
    TField *order = ds->FindField(QStringLiteral("terminrealizacji"));
    TField *days = ds->FindField(QStringLiteral("czas_dostawy"));
    if (!delivery || !order)
        return;
    // No days are added to a missing order date: the result stays null and DeliveryDateText shows
    // "(brak)". Otherwise an order due on 10 March with a czas_dostawy of 5 gives 15 March.
    if (order->IsNull())
        delivery->Clear();
    else
        delivery->SetAsDateTime(order->AsDateTime() + (days ? days->AsInteger() : 0));
}

QString TShellAktualnyrStanWyborMag::DeliveryDateText(TField *field)
{
    if (!field || field->IsNull())
        return QStringLiteral("(brak)");
    const TDateTime date = field->AsDateTime();
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    // This catches dates that are set but stand for none, such as the zero date, which falls in
    // 1899. The last day of 1979 still gives "(brak)"; the first of 1980 is shown.
    if (year <= 1979)
        return QStringLiteral("(brak)");
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), date);
}

// ==================================================================== by tree branch

TShellAktualnyrStanWyborMagWgDrzewa::TShellAktualnyrStanWyborMagWgDrzewa(TComponent *owner)
    : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShellAktualnyrStanWyborMagWgDrzewa"));
    KeyFieldName = QStringLiteral("TN");
}

void TShellAktualnyrStanWyborMagWgDrzewa::GetDefaultSQL(QString &sql)
{
    sql.clear();
    SQLStage = ssNone;
}

// At depth 2 the path "A|B|C" becomes "A|B", and a path "A", shorter than the depth, stays "A".
// With a leading '|' one segment more is taken, so "|A|B" at depth 1 gives "|A". Goods with the
// same shortened path fall into one group.
QString TShellAktualnyrStanWyborMagWgDrzewa::LevelStatement(const QList<int> &warehouses, int depth)
{
    // A path that begins with '|' has an empty first segment; the program's
    // own paths begin with their first branch, so depth d keeps d segments.
    const QString branch = QStringLiteral("if(left(t.TreeNode,1)='|',substring_index(t.TreeNode,'|',%1+1),"
                                          "substring_index(t.TreeNode,'|',%1))")
                               .arg(depth);
    // poziom1 marks the first-level branches (a function of the branch
    // alone, so the levels' equal rows still unite): the footer sums count
    // them only, each goods item once.
    QString sql = QStringLiteral("select %1 as TN, (instr(if(left(%1,1)='|',substr(%1,2),%1),'|')=0) as poziom1, "
                                 "min(t.idn) as TowrIdn, SUM(P.ilosc) as IloscAll, SUM(P.ilosc*t.cenazkpnet) as "
                                 "wartoscAll, ")
                      .arg(branch);
    QStringList groups;
    // The value is the quantity times the goods' own cenazkpnet: 10 at 2.50 adds 25 to wartosc_N.
    // The names with the warehouse number are repeated in AddWarehouseFields.
    for (int w : warehouses)
        groups << QStringLiteral(" SUM(if(P.magazyn=%1,P.ilosc,0)) as ilosc_%1,  SUM(if(P.magazyn=%1,"
                                 "P.ilosc*t.cenazkpnet,0)) as wartosc_%1 ")
                      .arg(w);
    sql += groups.join(u',');
    // The left join keeps branches whose goods have no stock rows. Their IloscAll is null, while
    // the figures per warehouse are 0, because the if() turns the missing row into 0.
    sql += QStringLiteral("from TowrNg t Left join TowrPo P on t.guid = P.idntowr where t.deleted = 0 and t.usluga = 0 "
                          "and t.promocja_status <> 2 Group by TN");
    return sql;
}

QString TShellAktualnyrStanWyborMagWgDrzewa::BuildStatement(const QList<int> &warehouses, int depth)
{
    QString sql = LevelStatement(warehouses, 1);
    if (depth > 1) {
        sql = u'(' + sql + u')';
        // UNION, not UNION ALL: a branch without sub-branches gives the same row again at every
        // deeper level, and it shows once.
        for (int d = 2; d <= depth; ++d)
            sql += QStringLiteral(" UNION (") + LevelStatement(warehouses, d) + u')';
    }
    // Behind the closing parenthesis the order applies to the united rows, not to the last level
    // alone; a branch comes before those below it.
    return sql + QStringLiteral(" ORDER BY TN ");
}

void TShellAktualnyrStanWyborMagWgDrzewa::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (Aborted)
        return;
    int depth = 1;
    if (!Screen().ValueDialogs().ExecuteEditInteger(depth, DepthPrompt, QString())) {
        Aborted = true;
        return;
    }
    // A branch has at least one level; deeper than the tree the levels only
    // repeat the goods' own paths.
    TreeDepth = qBound(1, depth, 50);
    // The choice goes into a local list, so a cancelled or empty one leaves SelectedWarehouses as
    // it was. Both ways out also come before ResetStatementFields, so the open statement and its
    // fields stay.
    QList<int> chosen;
    if (!ChooseStatementWarehouses(StatementWarehouses(2), TShellLista::ChoiceCaption, chosen)) {
        Aborted = true;
        return;
    }
    if (chosen.isEmpty()) {
        ScreenMessage(TShellAktualnyrStanWyborMag::NoWarehouseMessage);
        Aborted = true;
        return;
    }
    SelectedWarehouses = chosen;
    ResetStatementFields();
    const QString sql = BuildStatement(SelectedWarehouses, TreeDepth);
    // This statement has no rights marker, so the probe is the very text that is set below.
    makeFields(this, sql);
    for (int w : SelectedWarehouses) {
        AddWarehouseFields(w);
        LinkWarehouseSums(w);
    }
    SetDefaultSQL(sql);
}

void TShellAktualnyrStanWyborMagWgDrzewa::Data_PrepareSQLAfterFilter()
{
    if (Aborted)
        return;
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
}

void TShellAktualnyrStanWyborMagWgDrzewa::ResetStatementFields() { clearStatementFields(this); }

void TShellAktualnyrStanWyborMagWgDrzewa::AddWarehouseFields(int warehouse)
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    // These common looks are set again for every warehouse with the same values, so the repetition
    // changes nothing.
    look(ds, QStringLiteral("TN"), QStringLiteral("Drzewo"), true, 40);
    look(ds, QStringLiteral("IloscAll"), QStringLiteral("Ilość razem"), true);
    look(ds, QStringLiteral("wartoscAll"), QStringLiteral("Wartość razem"), true);
    look(ds, QStringLiteral("TowrIdn"), QStringLiteral("Id towaru"), false, 7);
    look(ds, QStringLiteral("poziom1"), QStringLiteral("Gałąź 1. poziomu"), false);
    const QString n = QString::number(warehouse);
    look(ds, QStringLiteral("ilosc_") + n, n + QStringLiteral(" - ilość w mag."), true);
    look(ds, QStringLiteral("wartosc_") + n, n + QStringLiteral(" - wartość w mag."), true);
    // Multiplying by poziom1 lets rows of deeper branches add nothing: with "A" at 100, "A|B" at
    // 40 and "A|C" at 60, the sum is 100 and not 200. The first letter of the column name picks
    // the label for quantity or value.
    for (const char *column : {"ilosc_", "wartosc_"}) {
        const QString name = QString::fromLatin1(column) + n;
        if (!ds->FindField(u'S' + name))
            AddSumField(ds, u'S' + name,
                        n + (name.startsWith(u'i') ? QStringLiteral(" - sum ilości w mag.")
                                                   : QStringLiteral(" - sum wartości w mag.")),
                        QStringLiteral("Sum(%1*poziom1)").arg(name), StockNumberFormat);
    }
}

void TShellAktualnyrStanWyborMagWgDrzewa::LinkWarehouseSums(int warehouse)
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    const QString n = QString::number(warehouse);
    AggLinks().AddLink(ds->FindField(QStringLiteral("ilosc_") + n), ds->FindField(QStringLiteral("Silosc_") + n));
}
