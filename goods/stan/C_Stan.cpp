/*
 * Builds the SQL of three goods stock statements and prepares the fields that show them: all
 * stock, stock by chosen warehouse, and day-by-day stock of one warehouse. In the first two, the
 * statement carries rights markers through the filter step, and the markers become conditions only
 * afterwards. The warehouse list has columns that depend on the user's choice, so its fields, sums
 * and links are rebuilt at each preparation. The third asks for its dates and warehouse first,
 * then computes the running stock on the client, row by row. A cancelled question sets Aborted,
 * which the later steps check.
 */
#include "goods/stan/C_Stan.h"

#include "goods/towary/StatementSupport.h"

#include "connection/ConnectSupport.h"
#include "core/FormatDateTime.h"
#include "core/ScopeGuard.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "sql/SQLText.h"

#include <QRegularExpression>

namespace {

// The two markers are not SQL. Each one has to be replaced by a condition, or removed from a probe
// copy, before the text reaches the server.
const QString GoodsMarker = QStringLiteral("____uprawnienieTowrNg____");
const QString DocumentsMarker = QStringLiteral("____uprawnienieOPNG____");
const QString NumberFormat = QStringLiteral("###,###,##0.00");
const QString StockHaving = QStringLiteral(" HAVING ABS(ilosc_r)>0.001 ");

// A statement's quantities received into and issued from the warehouses a
// condition on the position's side names ("abs(o.ilosc)*(o.domagazynu>0)",
// "...(o.zmagazynu=:1)"), as what the position moves (the server's
// _oppo_ilosc_ruchu, the movement rows' rule): received where it comes in
// or a negative movement goes out, issued the other way, so a correction's
// raised quantity of a sale is an issue and its lowered one a receipt.
// Applied to a statement's text before its arguments are put in.
QString movedQuantities(QString sql)
{
    // The group captures whatever follows the column name up to the first closing bracket, such as
    // ">0" or " %1". A warehouse list already put in, "in ( 1, 3)", has a bracket of its own and
    // would end the capture too early, which is why the arguments come later. Weights and values
    // do not match the pattern and keep their plain form.
    static const QRegularExpression received(QStringLiteral(R"(abs\(o\.ilosc\)\*\(o\.domagazynu([^)]*)\))"));
    static const QRegularExpression issued(QStringLiteral(R"(abs\(o\.ilosc\)\*\(o\.zmagazynu([^)]*)\))"));
    static const QString moved = QStringLiteral("_oppo_ilosc_ruchu(o.rodzaj,o.ilosc)");
    // With a moved quantity of 5 the first product counts 5 on the receiving side and the second
    // is 0; with -5 the first is 0 and the second counts 5 for the side the goods left.
    sql.replace(received, QStringLiteral("(greatest(%1,0)*(o.domagazynu\\1)+greatest(-%1,0)*(o.zmagazynu\\1))").arg(moved));
    sql.replace(issued, QStringLiteral("(greatest(%1,0)*(o.zmagazynu\\1)+greatest(-%1,0)*(o.domagazynu\\1))").arg(moved));
    return sql;
}

// The category-column names of the goods: one row a key, the active year's
// name where the key has one, else the name for every year (year 0), so a
// key named in both years does not repeat the goods' rows.
QString goodsCategoryJoins()
{
    QString joins;
    // The column numbers are shifted by one against the goods' fields: for i = 0 the alias kc1
    // reads colnr 1 by the key in t.katcol0. The selects rely on this when they name kc1.valuex
    // katcol0. The #rok# mark stays in the text, so ReplaceFiscalYear has to run after these joins
    // are added.
    for (int i = 0; i < 5; ++i)
        joins += QStringLiteral(" LEFT JOIN katcols kc%1 ON kc%1.klucz = t.katcol%2 and kc%1.colnr=%1 and kc%1.typ=1 "
                                "AND kc%1.rok = (select max(x.rok) from katcols x where x.klucz = t.katcol%2 and "
                                "x.colnr=%1 and x.typ=1 and x.rok IN(0, #rok#)) ")
                     .arg(i + 1)
                     .arg(i);
    return joins;
}

IValueDialogs *valueDialogs() { return &Screen().ValueDialogs(); }

// The rights conditions in place of their markers (every occurrence).
QString withRights(QString sql, const QString &docAlias, const QString &finAlias)
{
    // Both markers stand after a complete WHERE condition with nothing between, so each condition
    // put in has to bring its own AND. The document aliases must be those of the statement's two
    // joins to opng.
    sql.replace(GoodsMarker, GoodsRightsCondition(QStringLiteral("t"), StatementRightsPerson(GoodsRightsSetting)));
    sql.replace(DocumentsMarker, DocumentRightsCondition(docAlias, finAlias, false,
                                                         StatementRightsPerson(DocumentRightsSetting)));
    return sql;
}

// How one column is presented. Width 0 leaves the field's own width as it is, and Label is UTF-8
// text because of the Polish letters.
struct TFieldLook {
    const char *Name;
    const char *Label;
    bool Shown;
    int Width;
};

// The name and label come separately from the look, because the per-warehouse looks hold templates
// such as "ilosc_%1" that the caller fills in first. A field the data set does not have is
// skipped, so one list of looks can serve statements with different columns.
void applyLook(TDataSet *ds, const TFieldLook &look, const QString &name, const QString &label)
{
    TField *f = ds->FindField(name);
    if (!f)
        return;
    f->SetDisplayLabel(label);
    f->SetVisible(look.Shown);
    if (look.Width > 0)
        f->SetDisplayWidth(look.Width);
    // Only numeric fields take the number format; text columns in the same list pass through
    // unchanged.
    if (auto *n = qobject_cast<TNumericField *>(f))
        n->SetDisplayFormat(NumberFormat);
}

void applyLooks(TDataSet *ds, std::initializer_list<TFieldLook> looks)
{
    for (const TFieldLook &l : looks)
        applyLook(ds, l, QString::fromLatin1(l.Name), QString::fromUtf8(l.Label));
}

// The goods columns both movement statements show.
const std::initializer_list<TFieldLook> CommonLooks = {
    {"symbol", "Symbol Tow.", true, 20},
    {"dostawcaGUID", "Dostawca.", false, 38},
    {"symbolDostawcy", "Dostawca symbol", false, 40},
    {"symboludost", "Symbol u dost.", false, 38},
    {"kod_fiskalny", "Kod fiskalny", true, 20},
    {"wyroznikStr", "Wyróżnik", false, 10},
    {"SrCenaSprzedazy", "Śr. cena sprzedaży", false, 0},
    {"SrCenaZakupu", "Śr. cena zakupu", false, 0},
    {"SrCena_r", "Śr. cena ", false, 0},
    {"cenazkpnet", "Ost. cena zakupu", false, 0},
    {"pkwiu", "pkwiu", true, 20},
    {"nazwa", "Nazwa towaru", true, 40},
    {"lokalizacje", "lokalizacje", false, 20},
    {"treenode", "Klasyf.drzew.", false, 25},
    {"Jednostka", "Jednostka", true, 10},
    {"waga_jedn", "Waga jedn.", false, 0},
    {"cena_ewid", "Cena ewid.", false, 0},
    {"ilewopakowaniu", "Ile w opakowaniu", false, 0},
    {"vatSTR", "VAT", false, 10},
    {"idntowr", "idntowr", false, 38},
    {"vat", "idn_vat", false, 7},
    {"TowrIdn", "Id towaru", false, 7},
    {"kategoria", "Kategoria", false, 0},
    {"usluga", "Usługa", false, 0},
    {"katcol0", "katcol0", false, 20},
    {"katcol1", "katcol1", false, 20},
    {"katcol2", "katcol2", false, 20},
    {"katcol3", "katcol3", false, 20},
    {"katcol4", "katcol4", false, 20},
};

// The product-symbol items wait for the documents that carry a product.
void hideProductSymbolItems(TFilterConteners *filters)
{
    if (!filters)
        return;
    // The names differ in letter case too, and an item that a filter does not have is passed over.
    for (const char *name : {"symbol_produktutext", "symbol_produktuText", "symbol_produktu"})
        if (TFilterItem *item = filters->Filters()->ItemByName(QString::fromLatin1(name))) {
            item->SetVisible(false);
            // Switched off as well as hidden, so that no condition stays on where the user cannot
            // see it.
            item->SetActive(false);
        }
}

TAggregateField *addSum(TDataSet *ds, const QString &name, const QString &label, const QString &expression, int width)
{
    return AddSumField(ds, name, label, expression, NumberFormat, width);
}

}   // namespace

// ==================================================================== all stock

TShellAll::TShellAll(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShellAll"));
    // The statement is grouped by idntowr, the goods' GUID, so the key is unique among the rows.
    KeyFieldName = QStringLiteral("idntowr");
}

void TShellAll::GetDefaultSQL(QString &sql)
{
    // The kinds lists serve the average prices, which are weighted by quantity: net values 10 and
    // 20 for quantities 2 and 3 give 30 / 5 = 6. Goods without a position of such a kind divide by
    // zero, which MySQL returns as NULL in a select, so the price is empty and not 0.
    const QString sales = SalesKindsList, purchase = PurchaseKindsList;
    sql = movedQuantities(QStringLiteral(
              "select t.cenazkpnet, left(t.nazwa,70) as nazwa,t.pkwiu, t.symbol as symbol, t.dostawcaGUID, t.vat, "
              "t.treenode, (select v.nazwa from wyrozniki v where v.app <> 'Pl' and v.symbol=t.wyroznik) as "
              "wyroznikStr, (select ko.symbol from kontrah ko where ko.guid=t.dostawcaguid) as symbolDostawcy, "
              "o.idntowr, t.kod_fiskalny, o.usluga, t.idn as TowrIdn, J.Nazwa as Jednostka, t.waga as waga_jedn, "
              "sum(abs(o.ilosc)*(o.domagazynu>0)) as il_przych, sum(abs(o.ilosc)*(o.zmagazynu>0)) as il_rozch, "
              "sum(abs(o.ilosc)*(o.domagazynu>0))-sum(abs(o.ilosc)*(o.zmagazynu>0)) as ilosc_r,  "
              "sum(abs(o.waga)*(o.domagazynu>0)) as waga_przych,  sum(abs(o.waga)*(o.zmagazynu>0)) as waga_rozch,  "
              "sum(abs(o.waga)*(o.domagazynu>0))-sum(abs(o.waga)*(o.zmagazynu>0)) as waga_r,  "
              "sum(o.wartmag*(o.domagazynu>0)) as w_przych, sum(o.wartmag*(o.zmagazynu>0)) as w_rozch, "
              "sum(o.wartmag*(o.domagazynu>0))-sum(o.wartmag*(o.zmagazynu>0)) as wartosc, "
              "(sum(abs(o.ilosc)*(o.domagazynu>0))-sum(abs(o.ilosc)*(o.zmagazynu>0)))*t.cenaewid  as "
              "WartoscCenieEwid, sum(if(guidKorPo='',(o.zmagazynu>0),(o.domagazynu>0))*o.wartnet) as wartnet_r, "
              "sum(if(guidKorPo='',(o.domagazynu>0),(o.zmagazynu>0))*o.wartnet) as wartnet_p, "
              "sum(if(o.rodzaj in (%1),o.wartnet,0))/sum(if(o.rodzaj in (%1),o.ilosc,0)) as SrCenaSprzedazy, "
              "sum(if(o.rodzaj in (%2),o.wartnet,0))/sum(if(o.rodzaj in (%2),o.ilosc,0)) as SrCenaZakupu, "
              "sum(if(guidKorPo='',(o.zmagazynu>0),(o.domagazynu>0))*o.wartnet) - "
              "sum(if(guidKorPo='',(o.domagazynu>0),(o.zmagazynu>0))*o.wartnet) as wartnet,  kc1.valuex as "
              "katcol0, kc2.valuex as katcol1,  kc3.valuex as katcol2, kc4.valuex as katcol3,  kc5.valuex as "
              "katcol4, t.cenaewid as cena_ewid, t.ilewopakowaniu from oppo o   inner join TowrNg t on t.guid = "
              "o.idntowr  left join Jednostki J on J.idn = t.jednostka "))
              .arg(sales, purchase) +
          goodsCategoryJoins() +
          // Positions name their document by its number (opng.idn).
          QStringLiteral(" left join opng N on N.idn = o.idnoper  left join kontrah K on K.GUID = N.kontrguid  "
                         "left join opng N2 on N2.idn = o.idnoperfin where o.tymczasowa = 0 %1 %2  Group By o.idntowr")
              .arg(GoodsMarker, DocumentsMarker);
    // Comes after the whole text is put together, since the category joins carry the #rok# mark.
    sql = ReplaceFiscalYear(sql);
    SQLStage = ssNone;
}

void TShellAll::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    // Nothing may be added to the statement once the preparation was given up.
    if (Aborted)
        return;
    // Persistent fields once, so that the gross value can stand beside them.
    if (auto *ds = dynamic_cast<TJSQLClientDataSet *>(GetDataSet()); ds && !ds->FindField(QStringLiteral("wartosc_brt_r"))) {
        // The probe is a copy without the markers, used only to learn the columns. DefaultSQL
        // itself must keep its markers, because Data_PrepareSQLAfterFilter looks for them.
        QString probe = DefaultSQL;
        MakeStatementFields(ds, probe.replace(GoodsMarker, QString()).replace(DocumentsMarker, QString()));
        AddGrossValueField(ds);
    }
    hideProductSymbolItems(GetFilters());
    // The statement ends with its GROUP BY at this point, so the HAVING clause can simply be
    // appended.
    if (ViewMode == 1)
        DefaultSQL += StockHaving;
}

void TShellAll::Data_PrepareSQLAfterFilter()
{
    if (Aborted)
        return;
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    // The rights are read at each preparation and not kept in the shell. N is the position's
    // document and N2 the one joined through idnoperfin.
    DefaultSQL = withRights(DefaultSQL, QStringLiteral("N"), QStringLiteral("N2"));
}

void TShellAll::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    // Some of the common looks, such as symboludost, vatSTR and lokalizacje, have no column in
    // this statement and are skipped by applyLook. The second list then covers the quantities and
    // values that are summed over the warehouses.
    applyLooks(dataSet, CommonLooks);
    applyLooks(dataSet, {
                            {"il_przych", "Il. przych.", true, 0},
                            {"il_rozch", "Il. rozch.", true, 0},
                            {"ilosc_r", "Il. razem", true, 0},
                            {"waga_przych", "Waga przych.", false, 0},
                            {"waga_rozch", "Waga rozch.", false, 0},
                            {"waga_r", "Waga razem", false, 0},
                            {"w_przych", "Wart. przych.", true, 14},
                            {"w_rozch", "Wart. rozch.", true, 14},
                            {"wartosc", "Wartość", true, 14},
                            {"WartoscCenieEwid", "Wartość w cenie ewid.", false, 14},
                            {"wartnet_p", "Wart. net. przych.", false, 14},
                            {"wartnet_r", "Wart. net. rozch.", false, 14},
                            {"wartnet", "Wart. net.", false, 14},
                        });
}

// ==================================================================== stock list

TShellLista::TShellLista(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShellLista"));
    // The key is the goods' GUID, one row for each goods item, however many warehouses are chosen;
    // the warehouses add columns and not rows.
    KeyFieldName = QStringLiteral("idntowr");
}

void TShellLista::GetDefaultSQL(QString &sql)
{
    // There is no statement until warehouses are chosen. Data_PrepareSQLBeforeFilter builds the
    // real one with BuildStatement and sets it itself.
    sql.clear();
    SQLStage = ssNone;
}

// Warehouses 1 and 3 give "in ( 1, 3)". An empty list would give "in ()", which the server does
// not accept, so callers need at least one warehouse.
QString TShellLista::WarehouseListText(const QList<int> &warehouses)
{
    QStringList numbers;
    for (int w : warehouses)
        numbers << QStringLiteral(" %1").arg(w);
    return QStringLiteral("in (") + numbers.join(u',') + u')';
}

// Needs at least one warehouse: the text before the column groups ends with a comma and the text
// after them begins with one, so without a group two commas would meet. The markers and the #rok#
// mark are still in the result, for the caller to deal with.
QString TShellLista::BuildStatement(const QList<int> &warehouses)
{
    const QString list = WarehouseListText(warehouses);
    // Grouped by sorting, not in a temporary table: with a column group per
    // warehouse a group's row outgrows the server's in-memory table. The
    // movements of the chosen warehouses lead the joins (the server would
    // read every position first).
    QString sql = QStringLiteral(
        "select SQL_BIG_RESULT STRAIGHT_JOIN t.nazwa as nazwa, t.symbol as symbol,  t.symboludost as symboludost, t.kod_fiskalny, t.cenazkpnet, "
        "t.cenaewid as cena_ewid, t.ilewopakowaniu, t.kategoria,  concat_ws(';',nullif(t.lokalizacja1,''),"
        "nullif(t.lokalizacja2,''),nullif(t.lokalizacja3,''),nullif(t.lokalizacja4,'')) as lokalizacje, "
        "t.dostawcaGUID,  t.treenode, (select v.nazwa from wyrozniki v where v.app <> 'Pl' and v.symbol=t.wyroznik) "
        "as wyroznikStr, (select ko.symbol from kontrah ko where ko.guid=t.dostawcaguid) as symbolDostawcy, "
        "t.pkwiu,  t.vat, v.shortname as vatSTR, t.GUID as idntowr, o.idntowr, J.Nazwa as Jednostka, t.waga as "
        "waga_jedn, t.idn as TowrIdn,sum(if(o.rodzaj in (%1),o.wartnet,0))/sum(if(o.rodzaj in (%1),o.ilosc,0)) as "
        "SrCenaSprzedazy, sum(if(o.rodzaj in (%2),o.wartnet,0))/sum(if(o.rodzaj in (%2),o.ilosc,0)) as "
        "SrCenaZakupu,  kc1.valuex as katcol0, kc2.valuex as katcol1,  kc3.valuex as katcol2, kc4.valuex as "
        "katcol3,  kc5.valuex as katcol4, ")
                      .arg(SalesKindsList, PurchaseKindsList);
    // The average value of a unit left in the chosen warehouses taken together. Receipts of 10
    // worth 100 and issues of 4 worth 40 leave 60 / 6 = 10. The quantities are converted by
    // movedQuantities before the list goes in for %1, as its patterns require.
    sql += movedQuantities(QStringLiteral("(sum(o.wartmag*(o.domagazynu %1))-sum(o.wartmag*(o.zmagazynu %1)))/"
                                          "(sum(abs(o.ilosc)*(o.domagazynu %1))-sum(abs(o.ilosc)*(o.zmagazynu %1))) "
                                          "as SrCena_r, "))
               .arg(list);
    QStringList groups;
    for (int w : warehouses) {
        const QString n = QString::number(w);
        // Issues are held in om.ilosc as negative numbers, so il_rozch turns the sign and ilosc
        // simply adds: 10 received and -4 issued give 10, 4 and 6. Weights and values take their
        // sign from om.przychod instead. For net values, a position with guidKorPo filled counts
        // on the opposite side: a receipt of 100 goes to wartnet_p normally, but to wartnet_r with
        // guidKorPo filled. The aliases must match the names in AddWarehouseFields and
        // LinkWarehouseSums.
        groups << QStringLiteral(
                      "sum(if(    om.przychod and om.magazyn=%1, om.ilosc,0)) as il_przych_%1, sum(if(not om.przychod "
                      "and om.magazyn=%1,-om.ilosc,0)) as il_rozch_%1, sum(if(om.magazyn=%1,om.ilosc,0)) as "
                      "ilosc_%1, sum(if(    om.przychod and om.magazyn=%1, o.waga,0)) as waga_przych_%1, sum(if(not "
                      "om.przychod and om.magazyn=%1, o.waga,0)) as waga_rozch_%1, sum(if(om.przychod,1,-1)*"
                      "if(om.magazyn=%1,o.waga,0)) as waga_%1, sum(if(    om.przychod and om.magazyn=%1,o.wartmag,0)) "
                      "as w_przych_%1, sum(if(not om.przychod and om.magazyn=%1,o.wartmag,0)) as w_rozch_%1, "
                      "sum(if(om.magazyn=%1,if(om.przychod,o.wartmag,-o.wartmag),0)) as wartosc_%1, sum(if(guidKorPo="
                      "'' xor om.przychod,if(om.magazyn=%1,o.wartnet,0),0)) as wartnet_r%1, sum(if(guidKorPo='' xor "
                      "om.przychod,0,if(om.magazyn=%1,o.wartnet,0))) as wartnet_p%1, sum(if(guidKorPo='' xor "
                      "om.przychod,if(om.magazyn=%1,o.wartnet,0),-if(om.magazyn=%1,o.wartnet,0))) as wartnet%1 , "
                      "sum(if(om.magazyn=%1,om.ilosc,0))*t.cenaewid as WartoscCenieEwid%1 ")
                      .arg(n);
    }
    sql += groups.join(u',');
    // These totals do not name a warehouse. They are limited by the WHERE condition below, so
    // ilosc_r equals the sum of the ilosc columns of the chosen warehouses.
    sql += QStringLiteral(
        ",sum(om.ilosc) as ilosc_r, sum(if(om.przychod,o.wartmag,-o.wartmag)) as wartosc_r, sum(if(om.przychod,"
        "om.ilosc,0)) as il_przych, sum(if(om.przychod,0,-om.ilosc)) as il_rozch, sum(if(om.przychod,o.wartmag,0)) "
        "as w_przych, sum(if(om.przychod,0,o.wartmag)) as w_rozch, sum(if(om.przychod, o.ilosc*t.cenaewid, 0)) as "
        "wart_c_ewidenc_przych, sum(if(om.przychod, 0, o.ilosc*t.cenaewid)) as wart_c_ewidenc_rozch, "
        "sum(if(guidKorPo='' xor om.przychod,0,o.wartnet)) as wartnet_p, sum(if(guidKorPo='' xor om.przychod,"
        "o.wartnet,0)) as wartnet_r, sum(if(guidKorPo='' xor om.przychod,o.wartnet,-o.wartnet)) as wartnet ");
    // The order of the tables matters here: STRAIGHT_JOIN makes the server read them as written,
    // from oppo_mag onwards.
    sql += QStringLiteral("from oppo_mag om   inner join oppo o on o.guid=om.guid   inner join TowrNg t on t.guid = "
                          "om.idntowr  left join Jednostki J on J.idn = t.jednostka  left join opng N on N.idn = "
                          "o.idnoper  left join kontrah K on K.guid = N.kontrguid  LEFT JOIN v_erp_vat v ON v.id = "
                          "t.vat  left join opng N2 on N2.idn = o.idnoperfin ") +
           goodsCategoryJoins() +
           QStringLiteral(" where om.tymczasowa = 0 AND (om.magazyn %1) %2 %3 ").arg(list, GoodsMarker, DocumentsMarker) +
           QStringLiteral(" Group by o.idntowr");
    return sql;
}

// False on cancel, which leaves the earlier selection as it was, and false when nothing is ticked,
// which empties the selection so that the next preparation asks again.
bool TShellLista::chooseWarehouses()
{
    QList<int> chosen;
    if (!ChooseStatementWarehouses(StatementWarehouses(0), ChoiceCaption, chosen))
        return false;
    SelectedWarehouses = chosen;
    return !SelectedWarehouses.isEmpty();
}

void TShellLista::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (Aborted)
        return;
    // Read before ResetStatementFields closes the data set. An open list that is prepared again
    // keeps its warehouses, while a closed one asks for them.
    const bool open = GetDataSet() && GetDataSet()->Active();
    if (!open || SelectedWarehouses.isEmpty()) {
        // The question comes before the reset, so cancelling it leaves the present fields, links
        // and statement untouched.
        if (!chooseWarehouses()) {
            Aborted = true;
            return;
        }
    }
    // The old columns belong to the previous choice: going from warehouses 1 and 3 to 3 alone
    // would otherwise leave fields such as ilosc_1 that the new statement does not return.
    ResetStatementFields();
    const QString sql = ReplaceFiscalYear(BuildStatement(SelectedWarehouses));
    if (auto *ds = dynamic_cast<TJSQLClientDataSet *>(GetDataSet())) {
        QString probe = sql;
        probe.replace(GoodsMarker, QString()).replace(DocumentsMarker, QString());
        // The fields have to exist before the loop below, because the looks and the links find
        // their columns by name.
        MakeStatementFields(ds, probe);
        AddGrossValueField(ds);
    }
    hideProductSymbolItems(GetFilters());
    for (int w : SelectedWarehouses) {
        AddWarehouseFields(w);
        // Linked after AddWarehouseFields, which creates the sum fields the links point to.
        LinkWarehouseSums(w);
    }
    // Set last, because ResetStatementFields has emptied the default statement.
    SetDefaultSQL(sql);
}

void TShellLista::Data_PrepareSQLAfterFilter()
{
    if (Aborted)
        return;
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    // Added after the filter step, at the end of the statement behind its GROUP BY. The rights can
    // still follow, since their markers hold a place inside the WHERE part.
    if (ViewMode == 1)
        DefaultSQL += StockHaving;
    DefaultSQL = withRights(DefaultSQL, QStringLiteral("N"), QStringLiteral("N2"));
}

void TShellLista::ResetStatementFields()
{
    if (TDataSet *ds = GetDataSet()) {
        // Closed first, as the fields of an open data set are in use. The links go together with
        // the fields they join.
        ds->Close();
        ds->Fields().Clear();
        ds->FieldDefs().Clear();
    }
    AggLinks().clear();
    SetDefaultSQL(QString());
}

void TShellLista::AddWarehouseFields(int warehouse)
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    // Silosc_r is the first of the common sums, so finding it means that an earlier warehouse of
    // the same choice has already set up the common part. The looks and totals without a number
    // are therefore made once, not once for each warehouse.
    if (!ds->FindField(QStringLiteral("Silosc_r"))) {
        applyLooks(ds, CommonLooks);
        applyLooks(ds, {
                           {"il_przych", "Il. przych. razem", true, 0},
                           {"il_rozch", "Il. rozch. razem", true, 0},
                           {"ilosc_r", "Il. razem", true, 0},
                           {"w_przych", "Wart. przych. razem", true, 14},
                           {"w_rozch", "Wart. rozch. razem", true, 14},
                           {"wartosc_r", "Wart. razem", true, 14},
                           {"wartnet_p", "Wart. net. przych. razem", false, 14},
                           {"wartnet_r", "Wart. net. rozch. razem", false, 14},
                           {"wartnet", "Wart. net. razem", false, 14},
                           {"wart_c_ewidenc_przych", "Wart. w c.ewid. przych.", false, 0},
                           {"wart_c_ewidenc_rozch", "Wart. w c.ewid. rozch.", false, 0},
                       });
        const struct {
            const char *Name, *Label, *Column;
            int Width;
        } sums[] = {
            {"Silosc_r", "Ilość łącznie", "ilosc_r", 0},
            {"Swartosc_r", "Wartość łącznie", "wartosc_r", 14},
            {"Sil_przych", "Ilość p. łącznie", "il_przych", 0},
            {"Sil_rozch", "Ilość r. łącznie", "il_rozch", 0},
            {"Sw_przych", "Wartość p. łącznie", "w_przych", 14},
            {"Sw_rozch", "Wartość r. łącznie", "w_rozch", 14},
            {"Swartnet_p", "wart. net. przy. łącznie", "wartnet_p", 14},
            {"Swartnet_r", "Wartość net. roz. łącznie", "wartnet_r", 14},
            {"Swartnet", "Wartość net. łącznie", "wartnet", 14},
        };
        // Each of these is a total over all rows of the list: Silosc_r is "Sum(ilosc_r)", shown
        // for the column ilosc_r.
        for (const auto &s : sums)
            addSum(ds, QString::fromLatin1(s.Name), QString::fromUtf8(s.Label),
                   QStringLiteral("Sum(%1)").arg(QString::fromLatin1(s.Column)), s.Width);
    }
    const QString n = QString::number(warehouse);
    const struct {
        const char *Name, *Label;
        bool Shown;
        int Width;
    } looks[] = {
        {"il_przych_%1", "Ilość przychód mag. %1", true, 0},
        {"il_rozch_%1", "Ilość rozchód mag. %1", true, 0},
        {"ilosc_%1", "Ilość w mag. %1", true, 0},
        {"waga_przych_%1", "Waga przychód mag. %1", false, 0},
        {"waga_rozch_%1", "Waga rozchód mag. %1", false, 0},
        {"waga_%1", "Waga w mag. %1", false, 0},
        {"w_przych_%1", "Przychód mag. %1", true, 0},
        {"w_rozch_%1", "Rozchód mag. %1", true, 0},
        {"wartosc_%1", "Wartość mag. %1", true, 0},
        {"wartnet_p%1", "Wartość netto przychód mag. %1", false, 14},
        {"wartnet_r%1", "Wartość netto rozchód mag. %1", false, 14},
        {"wartnet%1", "Wartość netto mag. %1", false, 14},
        {"WartoscCenieEwid%1", "Wartość w cenie ewid. mag. %1", false, 14},
    };
    // For warehouse 3 the first look becomes the field il_przych_3 with the label "Ilość przychód
    // mag. 3".
    for (const auto &l : looks)
        applyLook(ds, {l.Name, l.Label, l.Shown, l.Width}, QString::fromLatin1(l.Name).arg(n),
                  QString::fromUtf8(l.Label).arg(n));
    const struct {
        const char *Name, *Label, *Column;
        int Width;
    } sums[] = {
        {"SUMil_przych_%1", "Ilość przychód mag. %1 łącznie", "il_przych_%1", 0},
        {"SUMil_rozch_%1", "Ilość rozchód mag. %1 łącznie", "il_rozch_%1", 0},
        {"SUMilosc_%1", "Ilość w mag. %1 łącznie", "ilosc_%1", 0},
        {"SUMw_przych_%1", "Przychód mag. %1 łącznie", "w_przych_%1", 0},
        {"SUMw_rozch_%1", "Rozchód mag. %1 łącznie", "w_rozch_%1", 0},
        {"SUMwartosc_%1", "Wartość mag. %1 łącznie", "wartosc_%1", 14},
        {"Swartnet_p%1", "Wartość netto przychód mag. %1 łącznie", "wartnet_p%1", 14},
        {"Swartnet_r%1", "Wartość netto rozchód mag. %1 łącznie", "wartnet_r%1", 14},
        {"Swartnet%1", "Wartość netto mag. %1 łącznie", "wartnet%1", 14},
        {"Swaga_przych%1", "Waga przychód  mag. %1 łącznie", "waga_przych_%1", 14},
        {"Swaga_rozch%1", "Waga rozchód  mag. %1 łącznie", "waga_rozch_%1", 14},
        {"Swaga_r%1", "Waga różnica mag. %1 łącznie", "waga_%1", 14},
    };
    // The check by name makes a repeated call for the same warehouse harmless to the fields: a sum
    // that exists is not added twice. For warehouse 3, SUMilosc_3 is "Sum(ilosc_3)".
    for (const auto &s : sums)
        if (!ds->FindField(QString::fromLatin1(s.Name).arg(n)))
            addSum(ds, QString::fromLatin1(s.Name).arg(n), QString::fromUtf8(s.Label).arg(n),
                   QStringLiteral("Sum(%1)").arg(QString::fromLatin1(s.Column).arg(n)), s.Width);
}

void TShellLista::LinkWarehouseSums(int warehouse)
{
    TDataSet *ds = GetDataSet();
    if (!ds)
        return;
    const QString n = QString::number(warehouse);
    // The pairs are written out because a sum's name cannot be derived from its column's: ilosc_%1
    // goes with SUMilosc_%1, wartnet%1 with Swartnet%1 and waga_%1 with Swaga_r%1. A new sum in
    // AddWarehouseFields needs its pair here as well.
    const char *const pairs[][2] = {
        {"il_przych_%1", "SUMil_przych_%1"}, {"il_rozch_%1", "SUMil_rozch_%1"}, {"ilosc_%1", "SUMilosc_%1"},
        {"w_przych_%1", "SUMw_przych_%1"},   {"w_rozch_%1", "SUMw_rozch_%1"},   {"wartosc_%1", "SUMwartosc_%1"},
        {"wartnet_p%1", "Swartnet_p%1"},     {"wartnet_r%1", "Swartnet_r%1"},   {"wartnet%1", "Swartnet%1"},
        {"waga_przych_%1", "Swaga_przych%1"}, {"waga_rozch_%1", "Swaga_rozch%1"}, {"waga_%1", "Swaga_r%1"},
        {"ilosc_r", "Silosc_r"},             {"wartosc_r", "Swartosc_r"},       {"il_przych", "Sil_przych"},
        {"il_rozch", "Sil_rozch"},           {"w_przych", "Sw_przych"},         {"w_rozch", "Sw_rozch"},
        {"wartnet_p", "Swartnet_p"},         {"wartnet_r", "Swartnet_r"},       {"wartnet", "Swartnet"},
    };
    for (const auto &p : pairs) {
        // The common pairs name no warehouse.
        const auto named = [&n](const char *text) {
            // QString::arg warns when the text has no place for its argument, so names without %1
            // are returned as they are.
            const QString name = QString::fromLatin1(text);
            return name.contains(QLatin1String("%1")) ? name.arg(n) : name;
        };
        // A link is looked up by the text "column;sum", for example "ilosc_3;SUMilosc_3".
        const QString column = named(p[0]), sum = named(p[1]);
        // The common sums are linked once.
        if (AggLinks().contains(column + u';' + sum))
            continue;
        AggLinks().AddLink(ds->FindField(column), ds->FindField(sum));
    }
}

// ==================================================================== negative stock

TMinusyNaDzienShell::TMinusyNaDzienShell(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("MinusyNaDzienShell"));
    KeyFieldName = QStringLiteral("idntowr");
    // The first proposal is today and the 30 days before it, 31 days in all, since both ends
    // count. Later answers replace these values and become the next proposal.
    DateTo = DateOf(Now());
    DateFrom = DateTo - 30;
}

QString TMinusyNaDzienShell::withWarehouse(QString sql) const
{
    // A plain text replacement that changes every ":1" it meets, so it is applied to the template
    // before the dates are put in.
    return sql.replace(QStringLiteral(":1"), QString::number(Warehouse));
}

void TMinusyNaDzienShell::GetDefaultSQL(QString &sql)
{
    // One opening row for each goods item: its movements from OpeningDate up to, but not
    // including, DateFrom. The day column holds a dash padded to 12 characters, so 11 spaces stand
    // before it, while a ten-character day gets two. At the third character a space meets a digit
    // and sorts first, which puts the opening row ahead of the days. The columns must keep the
    // order of MovementSQL, as a union joins them by position.
    sql = withWarehouse(
              movedQuantities(QStringLiteral(
                  "select t.symbol, o.idntowr, left(t.nazwa,150) as nazwa, CAST(if(o.idn=o.idn, "
                  "lpad(concat('-',left(o.ilosc,0)),12, ' '),0) as CHAR) as datawplywu, "
                  "sum(abs(o.ilosc)*(o.domagazynu=:1)) as il_przych, sum(abs(o.ilosc)*(o.zmagazynu=:1)) as il_rozch, "
                  "_varDOUBLE(sum(abs(o.ilosc)*(o.domagazynu=:1))-sum(abs(o.ilosc)*(o.zmagazynu=:1))) as stan from "
                  "oppo o inner join TowrNg t on t.guid = o.idntowr where o.usluga = 0 and o.tymczasowa = 0 and "
                  "o.datawplywu>=%1 and o.datawplywu<%2 group by o.idntowr ")))
              .arg(DateToSQLQuoted(OpeningDate), DateToSQLQuoted(DateFrom));
    SQLStage = ssNone;
}

// One row for each goods item and day, with DateFrom and DateTo both included. The opening part
// stops before DateFrom, so no day is counted twice. The stock is 0 here and is filled in by
// ComputeRunningStock.
QString TMinusyNaDzienShell::MovementSQL() const
{
    return withWarehouse(
               movedQuantities(QStringLiteral(
                   "select t.symbol, o.idntowr, left(t.nazwa,150) as nazwa, CAST(if(o.idn=o.idn,lpad(o.datawplywu,12, "
                   "' '),0) as CHAR) as datawplywu, sum(abs(o.ilosc)*(o.domagazynu=:1)) as il_przych, "
                   "sum(abs(o.ilosc)*(o.zmagazynu=:1)) as il_rozch, _varDOUBLE(0) as stan from oppo o inner join "
                   "TowrNg t on t.guid = o.idntowr where o.usluga = 0 and o.tymczasowa = 0 and o.datawplywu>=%1 and "
                   "o.datawplywu<=%2 group by o.idntowr,o.datawplywu ")))
        .arg(DateToSQLQuoted(DateFrom), DateToSQLQuoted(DateTo));
}

void TMinusyNaDzienShell::Data_PrepareSQLBeforeFilter()
{
    // Cleared at each preparation, so that a date found earlier does not stay in force when the
    // read below yields nothing.
    OpeningDate = 0;
    IValueDialogs *dialogs = valueDialogs();
    if (!dialogs || !dialogs->ExecuteEditDate(QStringLiteral("Podaj datę początkową"), DateFrom)) {
        Aborted = true;
        return;
    }
    Variant last;
    // A failed read counts as no opening balance.
    if (IConnectSupport *work = ConnectSupport();
        work && work->GetValue(QStringLiteral("select max(datawplywu) as databo from oppo where rodzaj=51"),
                                      QStringLiteral("databo"), last) &&
        last.HasValue())
        OpeningDate = last.ToDateTime();
    // Movements before the opening balance are not counted, so a period starting earlier could not
    // be shown. The same day is allowed: the opening part then covers an empty range, and the
    // balance's own positions come in as movements of the first day.
    if (OpeningDate > DateOf(DateFrom)) {
        ScreenMessage(EarlierThanOpeningMessage + FormatDateTime(QStringLiteral("yyyy-mm-dd"), OpeningDate) + u')');
        Aborted = true;
        return;
    }
    if (!dialogs->ExecuteEditDate(QStringLiteral("Podaj datę końcową"), DateTo)) {
        Aborted = true;
        return;
    }
    // The two lists run in parallel: the index chosen among the texts picks the number of the
    // warehouse.
    QStringList entries;
    QList<int> numbers;
    if (IConnectSupport *work = ConnectSupport()) {
        const std::unique_ptr<TSQLResult> rows = work->GetConnection()->ExecuteQuery(
            QStringLiteral("SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY IdnMagazynu"));
        for (int i = 0; i < rows->RowCount(); ++i) {
            numbers << rows->Value(i, 0).ToInt();
            entries << QStringLiteral("%1 %2").arg(numbers.last()).arg(VarToStr(rows->Value(i, 1)));
        }
    }
    // Proposes the warehouse of the last run; the index is -1 when it is not in the list.
    int index = int(numbers.indexOf(Warehouse));
    // The index is checked against the list as well, because an answer given without a selection
    // can leave it at -1.
    if (entries.isEmpty() ||
        dialogs->ExecuteRadioChoiceList(QStringLiteral("Wybierz magazyn stanów..."), entries, index) < 0 ||
        index < 0 || index >= numbers.size()) {
        Aborted = true;
        return;
    }
    Warehouse = numbers.at(index);
    // Called after the questions, unlike in the other two shells, so that the preparation already
    // sees the new dates and warehouse.
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
}

void TMinusyNaDzienShell::OpenData()
{
    TDataSet *ds = GetDataSet();
    if (!ds || Aborted)
        return;
    // A filter left from the previous opening would hide rows from the walk below, and their
    // movements would be missing from the running stock.
    ds->SetFiltered(false);
    ds->SetFilter(QString());
    // The opening rows ("-" right-aligned sorts before every day) with the
    // days of the period, in goods and day order.
    QString opening;
    GetDefaultSQL(opening);
    // ComputeRunningStock depends on this order: the rows of one goods item must stand together,
    // with the opening row first and the days after it.
    SetDefaultSQL(QStringLiteral("select * from ((%1) union all (%2)) s order by idntowr, datawplywu")
                      .arg(opening, MovementSQL()));
    ds->Close();
    TClientDataSetBrowseShell::OpenData();
    if (!ds->Active())
        return;
    ComputeRunningStock(ds);
    // Set only after the walk, when each row has its stock; the server's values for the days are
    // all 0.
    ds->SetFilter(NegativeFilter);
}

// Replaces the stock in each row by the balance after that row. An opening row with 10 in and 4
// out gives 6, a day with 8 out gives -2, and the next goods item starts again from 0. The rows
// must be unfiltered and sorted by goods and day.
void TMinusyNaDzienShell::ComputeRunningStock(TDataSet *ds)
{
    TField *goods = ds->FieldByName(QStringLiteral("idntowr"));
    TField *in = ds->FieldByName(QStringLiteral("il_przych"));
    TField *out = ds->FieldByName(QStringLiteral("il_rozch"));
    TField *stan = ds->FieldByName(QStringLiteral("stan"));
    const bool readOnly = stan->ReadOnly();
    stan->SetReadOnly(false);
    ds->DisableControls();
    // Runs on leaving the method, also when a row fails to post, so the field does not stay
    // writable or the controls switched off.
    const TFinally restore([&] {
        stan->SetReadOnly(readOnly);
        ds->First();
        ds->EnableControls();
    });
    QString current;
    // Summed as Currency and not as a floating-point number, so that tiny binary remainders do not
    // build up and turn a zero stock into a negative one.
    Currency running;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString key = goods->AsString();
        if (key != current) {
            current = key;
            running = Currency();
        }
        running = running + Currency::FromDouble(in->AsFloat()) - Currency::FromDouble(out->AsFloat());
        ds->Edit();
        stan->SetAsFloat(running.ToDouble());
        ds->Post();
    }
    // Takes the posted values into the data itself, so the computed stock does not remain as
    // pending changes to be written or undone.
    if (auto *cds = dynamic_cast<TClientDataSet *>(ds))
        cds->MergeChangeLog();
}
