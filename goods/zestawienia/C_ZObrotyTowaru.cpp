/*
 * Builds and opens the goods turnover statement: document positions with quantities, values and
 * profit split into issued and received. A Show method stores the mode and its keys, usually turns
 * the filters off and sets the view. When the data is prepared, GetDefaultSQL supplies a text with
 * markers, Data_PrepareSQLBeforeFilter replaces them according to rights and view, and
 * Data_PrepareSQLAfterFilter adds the mode and the dates. OpenData then makes the fields and
 * footer sums if the column list has changed, and DataSetAfterOpen arranges the columns. Aborted,
 * set when the warehouse choice is cancelled, stops the later preparation, so both prepare steps
 * test it.
 */
#include "goods/zestawienia/C_ZObrotyTowaru.h"

#include "goods/towary/StatementSupport.h"
#include "goods/towary/GoodsSettings.h"
#include "goods/towary/ShellTowary.h"

#include "sorvan/DocumentKinds.h"

#include "dictionaries/slownpierw/CatColNames.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/AggregateField.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/ValueDialogs.h"
#include "sql/SQLText.h"

namespace {

// The category columns of the document (kat0..kat4, views v_kkn*) and of the
// goods (kat5..kat9, views v_ktw*): one row per key, the working year's
// value where the key has one, else the value of every year (rok 0), so a
// key kept for both lists its position once, with the year's value.
QString turnoverCategoryJoins()
{
    // Each pass fills the view, its number and the column number. For i = 7 it joins v_ktw2 as KC7
    // on PO.kat7; for i = 2 it joins v_kkn2 as KC2. The grouping by klucz matters: two rows for
    // one key would list the position twice and double its sums.
    QString joins;
    for (int i = 0; i < 10; ++i)
        joins += QStringLiteral("LEFT JOIN (SELECT klucz, IFNULL(MAX(IF(rok <> 0, valuex, NULL)), MAX(IF(rok = 0, "
                                "valuex, NULL))) AS Valuex FROM %1%2 WHERE rok IN (0, #rok#) GROUP BY klucz) KC%3 ON "
                                "PO.kat%3 = KC%3.klucz ")
                     .arg(i < 5 ? QStringLiteral("v_kkn") : QStringLiteral("v_ktw"))
                     .arg(i % 5)
                     .arg(i);
    return joins;
}

// The two markers stand in the statement until Data_PrepareSQLBeforeFilter replaces them. None may
// be left in the text that is run, since the server's parser would take "#" as the start of a
// comment.
const QString PriceMarker = QStringLiteral("#UprawnienieDoCen");
const QString WarehouseMarker = QStringLiteral("#MAGAZYN");
// Prices and values of documents outside the sales group are 0 (kind 10 keeps them).
const QString PriceFactor = QStringLiteral("/* `GlobWidocznoscCenZakupu` start */\r((NG.grupaoper=0)or (NG.rodzaj=10))*\r"
                                           "/* `GlobWidocznoscCenZakupu` koniec */");
// Condition for users without the right to purchases: it keeps positions of documents with
// grupaoper 0 and those of kinds 9, 10, 11 and 70, whatever the group of their document. It is a
// complete bracketed condition, so it can be joined with AND.
const QString PurchasesHidden = QStringLiteral(
    "/* `Kartoteka_obrotow_zakupy_widoczne = 0` start */\r( (NG.grupaoper=0) or (PO.rodzaj in (9,10,11,70) ) )\r"
    "/* `Kartoteka_obrotow_zakupy_widoczne = 0` koniec */");

// No user counts as level 0 and an administrator as 5, so the tests of levels in this code give an
// administrator every right and a missing user none.
int levelOf(const QString &key)
{
    IUser *user = CurrentUser();
    if (!user)
        return 0;
    return user->IsAdministrator() ? 5 : user->GetLevel(key);
}

bool storno() { return ReadGoodsSettingBool(QStringLiteral("Obroty_korekty_to_storno"), false, TowarySettingsPath); }

}   // namespace

// The columns that StatementText leaves out when profit is not visible. A column added to or taken
// from those parts of the statement has to be changed here too.
const QStringList TShellZObrotyTowaru::ProfitColumns = {
    QStringLiteral("cenamag"), QStringLiteral("wartmag_r"), QStringLiteral("wartmag_p"), QStringLiteral("wartpozost"),
    QStringLiteral("zysk_r"),  QStringLiteral("narzut_r"),  QStringLiteral("marza_r")};

TShellZObrotyTowaru::TShellZObrotyTowaru(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShellZObrotyTowaru"));
    // These names must agree with the statement: GUID is the position's key, PO the alias of its
    // table, and Checked a column selected as the constant '0'.
    KeyFieldName = QStringLiteral("GUID");
    TableAlias = QStringLiteral("PO");
    CheckFieldName = QStringLiteral("Checked");
}

// Puts the statement together from parts, leaving the price and warehouse markers in place.
// rightsText is appended directly behind the WHERE conditions, so it must be empty or begin with
// its own AND. Example of a correction with zmagazynu 0, domagazynu 1 and wartmag 50: with storno
// on, wartmag_r is -50 and wartmag_p 0; with it off, wartmag_r is 0 and wartmag_p 50.
QString TShellZObrotyTowaru::StatementText(bool stornoOn, bool profitVisible, const QString &rightsText)
{
    // A correction counts with a minus sign on the side opposite to its own
    // movement when corrections are storno.
    const QString warehouseValues =
        !profitVisible ? QString()
        : stornoOn
            ? QStringLiteral("#UprawnienieDoCen if(guidKorPo='',(PO.zmagazynu#MAGAZYN),-(PO.domagazynu#MAGAZYN))*"
                             "PO.wartmag as wartmag_r, #UprawnienieDoCen if(guidKorPo='',(PO.domagazynu#MAGAZYN),"
                             "-(PO.zmagazynu#MAGAZYN))*PO.wartmag as wartmag_p, ")
            : QStringLiteral("#UprawnienieDoCen (PO.zmagazynu#MAGAZYN)*abs(PO.wartmag) as wartmag_r, "
                             "#UprawnienieDoCen (PO.domagazynu#MAGAZYN)*abs(PO.wartmag) as wartmag_p, ");
    // Comparisons such as (PO.zmagazynu#MAGAZYN) give 0 or 1 and serve as factors that put an
    // amount on one side. For quantities a negative movement changes sides: with zmagazynu 1,
    // domagazynu 0 and a movement of -2, ilosc_r is 0 and ilosc_p is 2. Temporary positions go to
    // ilosc_tr and ilosc_tp instead, so they do not enter the ordinary sums. A correction with a
    // negative net value also changes sides but keeps its sign: -100 on a position with only
    // domagazynu set lowers wartnet_r by 100.
    QString sql = QStringLiteral(
        "select VVat.shortname as StawkaVat, PO.idn, PO.rodzaj, PO.zmagazynu, PO.domagazynu, PO.termin_waznosci, "
        "NG.kontrGUID, NG.kontrsymbol, NG.kontrnazwa, NG.wzordekr, NG.nrwewn, NG.nrdokmag, NG.RodzajDowodu, "
        "PO.datawystaw, PO.datawplywu, PO.kontridn, PO.towrsymb, PO.nrseryjny, PO.Usluga, PO.ilosczreal, "
        "#UprawnienieDoCen PO.cenabrt as cenabrt, PO.iloscpozost, PO.GUID, PO.GUIDzm, PO.GUIDKorPo, PO.idnoper, "
        "PO.idntowr, TW.wyroznik, TW.dostawcaGUID, TW.treenode, TW.pkwiu, TW.nazwa_segment1, TW.nazwa_segment2, "
        "TW.nazwa_segment3, TW.nazwa_segment4, TW.nazwa_segment5, TW.nazwa_segment6, PO.towrnazwa as nazwa, "
        "PO.towrnazwa, PO.waga as waga_pozycji, TW.symbol, TW.pcn, NG.kontrnazwa as NazwaKontrah, NG.idnuser, "
        "TW.kod_kreskowy, KC0.Valuex as katcol0, KC1.Valuex as katcol1, KC2.Valuex as katcol2, KC3.Valuex as "
        "katcol3, KC4.Valuex as katcol4, KC5.Valuex as katcol5, KC6.Valuex as katcol6, KC7.Valuex as katcol7, "
        "KC8.Valuex as katcol8, KC9.Valuex as katcol9, PO.GUID_Dostawy, PO.info, PO.tymczasowa, NG1.platnikGUID, "
        "ZL.nr_zlecenia, PO.kat0, PO.kat1, PO.kat2, PO.kat3, PO.kat4, PO.kat5, PO.kat6, PO.kat7, PO.kat8, PO.kat9, "
        "NG.dataplatnosci, K.dlmagazynu, PO.wymiar_x, PO.wymiar_y, PO.wymiar_z, j.Nazwa as JednostkaNazwa, "
        "W.symbol as Waluta, PO.`localtime` as alocaltime, PO.towrnazwa2, NG.opis, PO.info2, PO.info3, PO.info4, "
        "K.TreeNode as TreeNodeK, NG.akwizytorGUID, PO.inwnbo, NG.GUID as GUIDoper, TW.GUID as GUIDTowr, "
        "PO.idnoperfin, TW.kategoria, '0' as Checked, "
        "if(PO.GUIDZM<>'', ifnull((select n.nrzamw from zmpo zp join zmng n on n.GUID=zp.idnng where "
        "zp.GUID=PO.GUIDzm limit 1),''), '') as nrzamw, "
        "if(PO.GUIDZM<>'', ifnull((select n.nrzamwkontr from zmpo zp join zmng n on n.GUID=zp.idnng where "
        "zp.GUID=PO.GUIDzm limit 1),''), '') as nrzamwkontr, "
        "if(NG.zlecenieguid<>'',(select z.nr_zlecenia from zlec z where z.guid=NG.zlecenieguid),'') as "
        "nr_zleceniakoszt, ifnull(NG1.nrdokfin, NG.nrdokfin) as nrdokfin, _varDOUBLE(ifnull(NG1.rodzaj, "
        "PO.rodzaj)) as rodzaj_fin, #UprawnienieDoCen IF(PO.ilosc<>0,PO.wartnet/PO.ilosc,0) As CenaNetZRab, "
        "#UprawnienieDoCen PO.WartNetWal as WartNetWal, (SELECT m.Opis FROM Magazyny m WHERE m.idnMagazynu =  "
        "PO.zmagazynu) as ZMagNazwa, (SELECT m.Opis FROM Magazyny m WHERE m.idnMagazynu =  PO.domagazynu) as "
        "DoMagNazwa, _varDOUBLE(0) as koszt_sprzedazy, (PO.ilosc* TW.cenaewid) As wart_c_ewidenc, "
        "_VarStr(if(PO.zrealizowana,if(PO.zmagazynu and (ABS(PO.ilosc)<>ABS(PO.ilosczreal)),'Czesciowo','Tak'),"
        "'Nie')) as zrealizowana, "
        // Issued and received as what the position moves (the movement
        // rows' rule): a correction's raised quantity of a sale is issued.
        "((PO.zmagazynu#MAGAZYN)*greatest(_oppo_ilosc_ruchu(PO.rodzaj,PO.ilosc),0)+(PO.domagazynu#MAGAZYN)*greatest(-_oppo_ilosc_ruchu(PO.rodzaj,PO.ilosc),0))*"
        "(!PO.tymczasowa) as ilosc_r, "
        "((PO.domagazynu#MAGAZYN)*greatest(_oppo_ilosc_ruchu(PO.rodzaj,PO.ilosc),0)+(PO.zmagazynu#MAGAZYN)*greatest(-_oppo_ilosc_ruchu(PO.rodzaj,PO.ilosc),0))*"
        "(!PO.tymczasowa) as ilosc_p, "
        "((PO.zmagazynu#MAGAZYN)*greatest(_oppo_ilosc_ruchu(PO.rodzaj,PO.ilosc),0)+(PO.domagazynu#MAGAZYN)*greatest(-_oppo_ilosc_ruchu(PO.rodzaj,PO.ilosc),0))*"
        "(PO.tymczasowa) as ilosc_tr, "
        "((PO.domagazynu#MAGAZYN)*greatest(_oppo_ilosc_ruchu(PO.rodzaj,PO.ilosc),0)+(PO.zmagazynu#MAGAZYN)*greatest(-_oppo_ilosc_ruchu(PO.rodzaj,PO.ilosc),0))*"
        "(PO.tymczasowa) as ilosc_tp, "
        "#UprawnienieDoCen PO.cenanet as cenanet, #UprawnienieDoCen if(guidKorPo='',(PO.zmagazynu#MAGAZYN),"
        "(PO.domagazynu#MAGAZYN))*PO.cenanet as cenanet_r, #UprawnienieDoCen if(guidKorPo='',"
        "(PO.domagazynu#MAGAZYN),(PO.zmagazynu#MAGAZYN))*PO.cenanet as cenanet_p, #UprawnienieDoCen "
        "if((guidKorPo<>'' and PO.wartnet <0),(PO.domagazynu#MAGAZYN),(PO.zmagazynu#MAGAZYN))*PO.wartnet as "
        "wartnet_r, #UprawnienieDoCen if((guidKorPo<>'' and PO.wartnet <0),(PO.zmagazynu#MAGAZYN),"
        "(PO.domagazynu#MAGAZYN))*PO.wartnet*(PO.rodzaj<>70) as wartnet_p, #UprawnienieDoCen if((guidKorPo<>'' and "
        "PO.wartnet <0),(PO.domagazynu#MAGAZYN),(PO.zmagazynu#MAGAZYN))*PO.wartbrt as wartbrt_r, "
        "#UprawnienieDoCen if((guidKorPo<>'' and PO.wartnet <0),(PO.zmagazynu#MAGAZYN),(PO.domagazynu#MAGAZYN))*"
        "PO.wartbrt*(PO.rodzaj<>70) as wartbrt_p, ");
    // The profit columns are left out of the text altogether, not set to zero, so without the
    // right they do not become fields of the dataset.
    if (profitVisible)
        sql += QStringLiteral("#UprawnienieDoCen PO.cenamag as cenamag, ");
    sql += warehouseValues;
    // The discount is listed as an absolute number on the side of the warehouse concerned.
    sql += QStringLiteral("(PO.zmagazynu#MAGAZYN)*abs(PO.rabat) as rabat_r, (PO.domagazynu#MAGAZYN)*abs(PO.rabat) as "
                          "rabat_p, ");
    // Issues compare net value with warehouse value: net 120 and warehouse 100 give a profit of
    // 20, a markup of 20 % and a margin of 16.67 %. A receipt counts only with a negative net
    // value, and there the warehouse value is added: net -60 and warehouse 50 give -10, which
    // takes back the profit of the returned part.
    if (profitVisible)
        sql += QStringLiteral(
            "#UprawnienieDoCen (IF(PO.zmagazynu#MAGAZYN, PO.wartnet-PO.wartmag, 0)+ IF((PO.domagazynu#MAGAZYN) and "
            "(PO.Wartnet<0), ROUND(PO.wartnet+PO.wartmag,2), 0)) as zysk_r, #UprawnienieDoCen "
            "(IF(PO.zmagazynu#MAGAZYN, (PO.wartnet-PO.wartmag)/PO.wartmag*100, 0)+IF((PO.domagazynu#MAGAZYN) and "
            "(PO.Wartnet<0), ROUND((PO.wartnet+PO.wartmag)/PO.wartmag*100,2), 0)) as narzut_r, #UprawnienieDoCen "
            "(IF(PO.zmagazynu#MAGAZYN, ROUND((PO.wartnet-PO.wartmag)/PO.wartnet*100,2), 0)+ "
            "IF((PO.domagazynu#MAGAZYN) and (PO.Wartnet<0), ROUND((PO.wartnet+PO.wartmag)/PO.wartnet*100,2), 0)) as "
            "marza_r, #UprawnienieDoCen PO.wartpozost as wartpozost, ");
    // The deductible VAT follows odliczenieVAT: 0 gives nothing, 1 half, 3 gives 75 %, 4 gives 20
    // %, 5 gives 25 %, and another value the full amount. VAT of 46.00 with code 4 thus gives
    // 9.20. Dostepne is the received quantity less what was issued from it, and is 0 for positions
    // without a receiving warehouse.
    sql += QStringLiteral(
        "#UprawnienieDoCen PO.wartvat as wartvat, IF(TW.klasyfikacja_ADR > 0, (SELECT KA.opis FROM "
        "klasyfikacja_adr KA WHERE KA.idn = TW.klasyfikacja_ADR), '-') AS klasyfikacja_ADRstr, (PO.ilosc*TW.waga) "
        "as waga, _VarStr(NG.uwagi) as UwagiZNaglowka, _VarStr(PO.uwagi) as UwagiZPozycji, #UprawnienieDoCen "
        "if(guidKorPo='',ifnull(PO.wartnetwal/PO.ilosc,0), PO.cenanet*(100-PO.rabat)/100) as cenanetzrbt, "
        "if(PO.domagazynu<>0 ,PO.wydano,0) as wydano, if(PO.domagazynu<>0,abs(PO.ilosc) - PO.wydano,0) as "
        "Dostepne, if(PO.rodzaj=11,PO.wydano,0) as zwrocono, if(PO.rodzaj=11,PO.ilosc - PO.wydano,0) as "
        "dostepne_do_zwrotu, if(PO.GUID_Dostawy<>'', (select D.datawplywu from oppo D where "
        "D.guid=PO.GUID_Dostawy), '' ) as datadostawy, _VarStr(NG.dotyczy) as dotyczy, PO.wymiar_x * 1000 as "
        "wymiar_x_mm, PO.wymiar_y * 1000 as wymiar_y_mm, PO.wymiar_z * 1000 as wymiar_z_mm, concat_ws(' ',  "
        "concat_ws(' × ',   if(PO.wymiar_x>0, PO.wymiar_x, null),   if(PO.wymiar_y>0, PO.wymiar_y, null),   "
        "if(PO.wymiar_z>0, PO.wymiar_z, null))   , 'mm') as wymiar_xyz, #UprawnienieDoCen IF(PO.odliczenieVAT=0, "
        "0, IF(PO.odliczenieVAT=1, _Rnd2(PO.wartvat/2), IF(PO.odliczenieVAT=3, _Rnd2(PO.wartvat*0.75),"
        "IF(PO.odliczenieVAT=4, _Rnd2(PO.wartvat*0.2),IF(PO.odliczenieVAT=5, _Rnd2(PO.wartvat*0.25),"
        "PO.wartvat))))) AS odliczeniWartVat, IF(NG1.kontrguid<>NG1.platnikguid,(SELECT pf.symbol FROM kontrah pf "
        "WHERE NG1.platnikguid=pf.guid),NG1.kontrsymbol) AS PlatnFinSymb, concat_ws(' ',  concat_ws(' × ',   "
        "if(PO.wymiar_x>0, (PO.wymiar_x * 1000), null),   if(PO.wymiar_y>0, (PO.wymiar_y * 1000), null),   "
        "if(PO.wymiar_z>0, (PO.wymiar_z * 1000), null))   , 'mm') as wymiar_xyz_mm, _VarStr('') AS AreaOpis, "
        "if(NG.akwizytorGUID <>'', (select A.Nazwa from kontrah A where A.GUID = NG.akwizytorGUID), '') as "
        "Akwizytor, if(PO.idnoper<>PO.idnoperfin, NG1.datasprzed, PO.datasprzed)  as datasprzedFV ");
    // Positions name their documents by number (opng.idn).
    sql += QStringLiteral(
        "from oppo PO LEFT JOIN opng NG   ON PO.idnoper=NG.idn LEFT JOIN opng NG1  ON PO.idnoperfin=NG1.idn LEFT JOIN "
        "TowrNg TW ON PO.idntowr=TW.GUID LEFT JOIN kontrah K ON K.GUID = NG.kontrguid left join v_erp_vat VVat On "
        "VVat.ID = PO.idnvat ");
    // The category joins have to come after the table PO they refer to and before WHERE.
    sql += turnoverCategoryJoins();
    // A position is dropped only when quantity, gross and net value are all zero, so a correction
    // of value alone stays. Temporary positions are listed just for kinds 3, 4, 85 and 90: one of
    // kind 1 with tymczasowa 1 is left out.
    sql += QStringLiteral(
        "LEFT JOIN Jednostki j on PO.jednostka = j.idn LEFT JOIN zlec ZL ON ZL.GUID = NG.zlecenieGUID LEFT JOIN "
        "waluty W ON NG.waluta = W.idn WHERE not(PO.ilosc=0 and PO.wartbrt=0 and PO.wartnet=0)  AND  "
        "(PO.tymczasowa < 2)  AND ((PO.tymczasowa = 0) or (PO.rodzaj in(3,4,85,90) )) ");
    sql += rightsText;
    // Done last, so that it covers the whole text, including the #rok# of the category joins.
    return ReplaceFiscalYear(sql);
}

void TShellZObrotyTowaru::GetDefaultSQL(QString &sql)
{
    const QString person = StatementRightsPerson(DocumentRightsSetting);
    // The document rights are tested on both joined documents, NG and NG1, and the goods rights on
    // TW. The aliases must match those in the FROM part of StatementText.
    const QString rights = DocumentRightsCondition(QStringLiteral("NG"), QStringLiteral("NG1"), true, person) +
                           GoodsRightsCondition(QStringLiteral("TW"), StatementRightsPerson(GoodsRightsSetting));
    // The setting and the profit right are read at each call, so a change takes effect the next
    // time the statement is prepared. The returned text still holds its markers and cannot be run
    // yet.
    sql = StatementText(storno(), levelOf(ProfitRightKey) > 0, rights);
    SQLStage = ssNone;
}

// Asks for a warehouse from the list in the database. The argument gives the entry selected at the
// start and receives the choice; it is left unchanged when the result is false.
bool TShellZObrotyTowaru::chooseWarehouse(int &warehouse)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    QStringList entries;
    QList<int> numbers;
    const std::unique_ptr<TSQLResult> rows = work->GetConnection()->ExecuteQuery(
        QStringLiteral("SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY IdnMagazynu"));
    // Numbers and captions are filled together, so one index fits both lists.
    for (int i = 0; i < rows->RowCount(); ++i) {
        numbers << rows->Value(i, 0).ToInt();
        entries << QStringLiteral("%1 %2").arg(numbers.last()).arg(VarToStr(rows->Value(i, 1)));
    }
    // Is -1 when the current warehouse is not in the list, and nothing is then selected at the
    // start.
    int index = int(numbers.indexOf(warehouse));
    // An empty list is refused before the dialog is shown. The index is tested as well as the
    // dialog's result, because it could still be -1 and is used below to read the number.
    if (entries.isEmpty() ||
        Screen().ValueDialogs().ExecuteRadioChoiceList(WarehouseChoiceCaption, entries, index) < 0 || index < 0 ||
        index >= numbers.size())
        return false;
    warehouse = numbers.at(index);
    return true;
}

// Runs after the base class has prepared DefaultSQL and before the filters are added. The order
// matters: the markers are replaced first, since adding a WHERE condition needs a text that can be
// parsed.
void TShellZObrotyTowaru::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (Aborted)
        return;
    QString &sql = DefaultSQL;
    // Without the price right the marker becomes a factor of 1 or 0 in front of the expression: a
    // price of 25 on a document with grupaoper 1 and a kind other than 10 is read as 0. The factor
    // multiplies only what follows directly, so a sum behind the marker needs its own brackets.
    sql.replace(PriceMarker, levelOf(PriceRightKey) <= 0 ? PriceFactor : QStringLiteral(" "));
    // Each branch replaces the warehouse marker, and a new view has to do so too. "<>0" takes
    // every warehouse, while view 1 narrows the same expressions to one.
    switch (ViewMode) {
    case 1: {
        int warehouse = Warehouse;
        // The question is skipped only when the goods and counterparty mode already has a
        // warehouse. In other modes view 1 asks at each preparation, with the last choice
        // selected.
        if (!(Warehouse > 0 && Mode == zmGoodsAndCounterparty)) {
            if (!chooseWarehouse(warehouse)) {
                // Stops the preparation here; the step after the filters and the making of fields
                // see the flag and do nothing.
                Aborted = true;
                return;
            }
            Warehouse = warehouse;
        }
        // Both the columns and the rows are limited to the warehouse. A transfer of 4 pieces from
        // warehouse 3 to 5 counts, for warehouse 3, as 4 issued and none received, whereas with
        // "<>0" it counts on both sides.
        sql.replace(WarehouseMarker, QStringLiteral("=") + QString::number(warehouse));
        sql = AddSQLWhere(sql, QStringLiteral("((PO.zmagazynu=%1) or (PO.domagazynu=%1))").arg(warehouse), oaAND);
        break;
    }
    case 16:
        sql.replace(WarehouseMarker, QStringLiteral("<>0"));
        // Positions sold under the minimum price: with a minimum of 10 and 3 pieces, a net value
        // of 29 is listed and one of 30 is not.
        sql = AddSQLWhere(sql, QStringLiteral("PO.wartnet < PO.cena_minimalna*PO.ilosc"), oaAND);
        break;
    case 17:
        sql.replace(WarehouseMarker, QStringLiteral("<>0"));
        // Positions that still have a remaining quantity.
        sql = AddSQLWhere(sql, QStringLiteral(" PO.iloscpozost > 0 "), oaAND);
        break;
    case 256:
        sql.replace(WarehouseMarker, QStringLiteral("<>0"));
        // Receipts from which not everything has been issued: 10 received and 7 issued stays in
        // the list, 10 and 10 does not.
        sql = AddSQLWhere(sql, QStringLiteral(" (PO.ilosc-PO.wydano > 0 and PO.domagazynu>0) "), oaAND);
        break;
    default:
        sql.replace(WarehouseMarker, QStringLiteral("<>0"));
        break;
    }
    // Only now: the warehouse marker read as a "#" comment hid the rest of
    // its line, WHERE included, from the statement's parser.
    if (levelOf(PurchasesRightKey) == 0)
        sql = AddSQLWhere(sql, PurchasesHidden, oaAND);
    ApplyFilterLabels();
}

// Fits the filters to the view. In view 1 the warehouse is already part of the statement, so the
// two warehouse filters are turned off and hidden; a hidden filter left active would limit the
// rows unseen. In the other views they are shown again but not turned back on.
void TShellZObrotyTowaru::ApplyFilterLabels()
{
    TFilterConteners *filters = GetFilters();
    if (!filters)
        return;
    if (IDBPlacesKatColsName *names = CatColNames())
        names->SetCatColPairFilterCaptions(filters, false);
    TFilterCollection *items = filters->Filters();
    TFilterItem *from = items->ItemByName(QStringLiteral("zmagazynu"));
    TFilterItem *to = items->ItemByName(QStringLiteral("domagazynu"));
    for (TFilterItem *item : {from, to}) {
        if (!item)
            continue;
        if (ViewMode == 1)
            item->SetActive(false);
        item->SetVisible(ViewMode != 1);
    }
    // Names the filter only where it can be seen.
    if (from && ViewMode != 1)
        from->SetDisplayLabel(QStringLiteral("Z magazynu..."));
}

// Turns the filters off without removing them or their settings. When there are no filters, items
// is null and the loop does not start.
void TShellZObrotyTowaru::SwitchOffFilters()
{
    TFilterConteners *filters = GetFilters();
    TFilterCollection *items = filters ? filters->Filters() : nullptr;
    for (int i = 0; items && i < items->Count(); ++i)
        items->Item(i)->SetActive(false);
}

// Returns the condition of the current mode without a leading AND. An empty string means no limit,
// and the caller then adds nothing. Keys are quoted by the connection before they enter the text.
QString TShellZObrotyTowaru::ModeCondition() const
{
    const QString goods = QStringLiteral("PO.idntowr = %1").arg(ConnectionQuotedText(GoodsGUID));
    const QString counterparty = QStringLiteral("NG.kontrGUID = %1").arg(ConnectionQuotedText(CounterpartyGUID));
    switch (Mode) {
    case zmCounterparty:
        return CounterpartyGUID.isEmpty() ? QString() : counterparty;
    case zmGoods:
        return GoodsGUID.isEmpty() ? QString() : goods;
    // Either key may be missing: joining a single part gives that part alone, and joining none
    // gives an empty string.
    case zmGoodsAndCounterparty: {
        QStringList parts;
        if (!GoodsGUID.isEmpty())
            parts << goods;
        if (!CounterpartyGUID.isEmpty())
            parts << counterparty;
        return parts.join(QStringLiteral(" AND "));
    }
    // There is no test for an empty key here, unlike in the modes above: the condition is always
    // added and an empty key is compared as it is.
    case zmProductionOrder:
        return QStringLiteral("PO.guidzm in (SELECT guid from zmpo zp where zp.idnng=%1)")
            .arg(ConnectionQuotedText(ProductionOrderGUID));
    // Chooses the positions that an operation of the given kind can refer to in this warehouse.
    // The position being edited is kept by its GUID even when it no longer meets the rule, so it
    // does not vanish from its own list.
    case zmDeliveries: {
        const QString n = QString::number(Warehouse);
        const QString current = ConnectionQuotedText(CurrentPositionGUID);
        const bool withCurrent = !CurrentPositionGUID.isEmpty();
        QString kindCondition;
        switch (OperationKind) {
        case 0: case 1: case 2: case 7: case 8: case 9: case 10: case 11: case 50: case 103:
            // Receipts into the warehouse that are not fully issued. abs is needed because a
            // quantity may be negative: -5 with 5 issued counts as used up. Passing n and current
            // in one arg call fills both places at once, so a percent sign in a value is not taken
            // for a place.
            kindCondition = withCurrent ? QStringLiteral("(PO.domagazynu = %1 and ((PO.wydano<> abs(PO.ilosc)) or "
                                                         "(PO.GUID = %2)))").arg(n, current)
                                        : QStringLiteral("(PO.domagazynu = %1 and (PO.wydano<> abs(PO.ilosc)))").arg(n);
            break;
        case 3: case 4: case 85: case 90:
            // For these kinds a given position limits the list to itself, instead of being added
            // to the others. Without one, every issue from the warehouse is listed.
            kindCondition = withCurrent ? QStringLiteral("(PO.Zmagazynu = %1 and (PO.GUID = %2))").arg(n, current)
                                        : QStringLiteral("(PO.Zmagazynu = %1 )").arg(n);
            break;
        case 14: case 70:
            // These kinds look for positions of kind 11 from the warehouse whose quantity differs
            // from wydano, plus the current one.
            kindCondition = withCurrent ? QStringLiteral("(PO.Zmagazynu = %1 and (PO.rodzaj = 11) and ((PO.wydano<> "
                                                         "abs(PO.ilosc)) or (PO.GUID = %2)))").arg(n, current)
                                        : QStringLiteral("(PO.Zmagazynu = %1 and (PO.rodzaj = 11) and (PO.wydano<> "
                                                         "abs(PO.ilosc)))").arg(n);
            break;
        default:
            break;
        }
        // The goods narrow each kind's condition; for an unlisted kind they are the only limit,
        // and there the warehouse is not tested.
        if (!GoodsGUID.isEmpty())
            kindCondition = kindCondition.isEmpty() ? goods : kindCondition + QStringLiteral(" AND ") + goods;
        return kindCondition;
    }
    default:
        return QString();
    }
}

// Adds the limits of the mode and the period to what the filters have produced. Each is joined
// with AND, so they can narrow the user's filters but not widen them.
void TShellZObrotyTowaru::Data_PrepareSQLAfterFilter()
{
    if (Aborted)
        return;
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    DefaultSQL += u' ';
    if (const QString mode = ModeCondition(); !mode.isEmpty())
        DefaultSQL = AddSQLWhere(DefaultSQL, mode, oaAND);
    // Both dates are optional, with 0 for an open end, and both days are included as far as the
    // comparison goes. They are tested against the entry date, datawplywu, not the date of issue.
    if (DateFrom > 0)
        DefaultSQL = AddSQLWhere(DefaultSQL, QStringLiteral("PO.datawplywu >= %1").arg(DateToSQLQuoted(DateFrom)), oaAND);
    if (DateTo > 0)
        DefaultSQL = AddSQLWhere(DefaultSQL, QStringLiteral("PO.datawplywu <= %1").arg(DateToSQLQuoted(DateTo)), oaAND);
}

// Makes the footer sums and links each to its column. The old links are cleared first, as they
// would point to fields of the previous column list.
void TShellZObrotyTowaru::addSums(TDataSet *ds)
{
    AggLinks().clear();
    const QString format = QStringLiteral("#,###,##0.00;-#,###,##0.00;");
    const struct {
        const char *Column, *Sum;
    } sums[] = {
        {"ilosc_r", "SUMilosc_r"},       {"ilosc_p", "SUMilosc_p"},         {"wartnet_r", "SUMwartnet_r"},
        {"wartnet_p", "SUMwartnet_p"},   {"wartmag_r", "SUMwartmag_r"},     {"wartmag_p", "SUMwartmag_p"},
        {"wartpozost", "SUMwartpozost"}, {"iloscpozost", "SUMiloscpozost"}, {"wartbrt_r", "SUMwartbrt_r"},
        {"wartbrt_p", "SUMwartbrt_p"},   {"zysk_r", "SUMzysk_r"},           {"waga", "SUMwaga"},
        {"waga_pozycji", "SUMwaga_pozycji"}, {"wartvat", "SUMwartvat"},     {"cenanet_r", "Scenanet_r"},
        {"cenanet_p", "Scenanet_p"},     {"Dostepne", "SDostepne"},         {"wydano", "SWydano"},
        {"wart_c_ewidenc", "SUMwart_c_ewidenc"}, {"ilosc_tr", "SUMilosc_tr"}, {"ilosc_tp", "SUMilosc_tp"},
        {"WartNetWal", "SUMWartNetWal"},
    };
    for (const auto &s : sums) {
        // A column missing from the statement, such as the profit columns without the right, is
        // passed over together with its sum.
        TField *column = ds->FindField(QString::fromLatin1(s.Column));
        if (!column)
            continue;
        // For ilosc_r this makes SUMilosc_r with the expression SUM(ilosc_r), under the label of
        // the column itself.
        TAggregateField *sum = AddSumField(ds, QString::fromLatin1(s.Sum), column->DisplayLabel(),
                                           QStringLiteral("SUM(%1)").arg(column->FieldName()), format);
        AggLinks().AddLink(column, sum);
    }
    // The margin of the sales in the footer: nothing without sales.
    if (ds->FindField(QStringLiteral("marza_r")) && ds->FindField(QStringLiteral("wartmag_r"))) {
        // Calculated from the sums, not as an average of the rows' margins. Sales of 100 and 300
        // net with warehouse values of 50 and 250 give (400 - 300) / 400 = 25 %, while the average
        // of 50 % and 16.67 % would be 33.33 %.
        TAggregateField *margin =
            AddSumField(ds, QStringLiteral("PROCmarza_r"), QStringLiteral("Marża"),
                        QStringLiteral("(Sum(wartnet_r)-Sum(wartmag_r))/Sum(wartnet_r)*100"), QStringLiteral("##0.00"));
        AggLinks().AddLink(ds->FindField(QStringLiteral("marza_r")), margin);
    }
}

// Prepares the fields before the base class opens the data. The comparison key is the text up to
// "from oppo PO", so those words must stay exactly as StatementText writes them. If they were not
// found, left(-1) would return the whole text and the fields would be made again after each change
// of a condition.
void TShellZObrotyTowaru::OpenData()
{
    // The select list decides the fields; the conditions do not.
    const QString key = DefaultSQL.left(DefaultSQL.indexOf(QStringLiteral("from oppo PO")));
    if (auto *ds = dynamic_cast<TJSQLClientDataSet *>(GetDataSet()); ds && !Aborted && key != m_fieldsKey) {
        // The fields have to exist before addSums, which looks its columns up by name.
        MakeStatementFields(ds, DefaultSQL);
        addSums(ds);
        // Stored only after both steps, so the next opening with the same columns goes straight to
        // the base class.
        m_fieldsKey = key;
    }
    TClientDataSetBrowseShell::OpenData();
}

// Arranges the columns at each opening, so it also undoes visibility and order set since the last
// one. Data fields are first all hidden, then the listed ones are shown in the order of the table;
// the second table only gives labels to columns that stay hidden.
void TShellZObrotyTowaru::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    const struct {
        const char *Name, *Label;
        int Width;
    } shown[] = {
        {"zrealizowana", "Zrealizowana", 9},
        {"rodzaj_fin", "Rodzaj dok. fin.", 9},
        {"rodzaj", "Rodzaj", 9},
        {"symbol", "Symbol Tow.", 16},
        {"zmagazynu", "Z magazynu", 6},
        {"domagazynu", "Do magazynu", 6},
        {"datawplywu", "Data wpływu", 10},
        {"kontrsymbol", "Kontrahent", 14},
        {"nrdokmag", "Nr dok. mag.", 14},
        {"nrdokfin", "Nr dok.fin.", 14},
        {"JednostkaNazwa", "Jedn.", 6},
        {"ilosc_p", "Ilość przychód", 11},
        {"ilosc_r", "Ilość rozchód", 11},
        {"CenaNetZRab", "Cena net.z rab.", 11},
        {"cenamag", "Cena mag.", 11},
        {"wartmag_p", "Wart. mag. przychód", 12},
        {"wartmag_r", "Wart. mag. rozchód", 12},
        {"iloscpozost", "Ilość pozost.", 11},
        {"wartpozost", "Wart. pozost.", 12},
        {"wzordekr", "Wzór dekr.", 10},
        {"PlatnFinSymb", "Symbol płatnika", 12},
        {"inwnbo", "Inw./BO", 5},
    };
    const struct {
        const char *Name, *Label;
    } hidden[] = {
        {"idn", "ID poz."},
        {"wartnet_p", "Wart. net. przychód"},
        {"wartnet_r", "Wart. net. rozchód"},
        {"zysk_r", "Zysk"},
        {"narzut_r", "Narzut "},
        {"marza_r", "Marża"},
        {"wartbrt_p", "Wart. brt. przych."},
        {"wartbrt_r", "Wart. brt. roz."},
        {"ilosc_tr", "Ilość rozchód tymczasowe"},
        {"ilosc_tp", "Ilość przychód tymczasowe"},
        {"odliczeniWartVat", "VAT nie podlegający odliczeniu"},
        {"wymiar_xyz", "Wymiar XYZ"},
        {"nazwa", "Nazwa towaru"},
        {"cenanet", "Cena net."},
        {"wartvat", "Wart. VAT"},
        {"Dostepne", "Dostępne"},
        {"Wydano", "Wydano"},
    };
    // Limited to data fields, so the footer's aggregate fields are left alone.
    for (TField *f : dataSet->Fields())
        if (f->FieldKind() == fkData)
            f->SetVisible(false);
    int index = 0;
    for (const auto &s : shown)
        if (TField *f = dataSet->FindField(QString::fromLatin1(s.Name))) {
            f->SetDisplayLabel(QString::fromUtf8(s.Label));
            f->SetDisplayWidth(s.Width);
            f->SetVisible(true);
            // The index grows only for columns that were found, so missing profit columns leave no
            // gaps in the order.
            f->SetIndex(index++);
        }
    for (const auto &h : hidden)
        if (TField *f = dataSet->FindField(QString::fromLatin1(h.Name)))
            f->SetDisplayLabel(QString::fromUtf8(h.Label));
    for (const char *name : {"rodzaj", "rodzaj_fin"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(name)))
            f->OnGetText = [](TField *sender, QString &text, bool) {
                // The grid shows the symbol of the document kind while the field keeps its number,
                // so filters and conditions still work on the number. A null stays blank instead
                // of being looked up as 0.
                text = sender->IsNull() ? QString() : DocumentKinds()->Symbol(sender->AsInteger());
            };
    // The cast skips a missing field as well as one that is not numeric.
    for (const char *name : {"zmagazynu", "domagazynu"})
        if (auto *f = qobject_cast<TNumericField *>(dataSet->FindField(QString::fromLatin1(name))))
            f->SetDisplayFormat(QStringLiteral("#####;-#####;"));
    for (const char *name : {"ilosc_p", "ilosc_r", "ilosc_tp", "ilosc_tr", "iloscpozost"})
        if (auto *f = qobject_cast<TNumericField *>(dataSet->FindField(QString::fromLatin1(name))))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00##;-###,###,##0.00##;' '"));
}

// ---------------------------------------------------------------- show operations

void TShellZObrotyTowaru::ShowForCounterparty(const QString &counterpartyGUID)
{
    // The mode and its key are set before the view and the refresh, because the statement is built
    // from them during the refresh. The goods key is cleared so that none is left over from an
    // earlier call.
    Mode = zmCounterparty;
    CounterpartyGUID = counterpartyGUID;
    GoodsGUID.clear();
    if (ReadGoodsSettingBool(QStringLiteral("ObrotyTowaruWylFiltryProczKontrah"), true, TowarySettingsPath))
        SwitchOffFilters();
    SetViewMode(0, false);
    Refresh(false);
}

void TShellZObrotyTowaru::ShowForGoods(const QString &goodsGUID)
{
    Mode = zmGoods;
    GoodsGUID = goodsGUID;
    CounterpartyGUID.clear();
    // The period of entry dates stays as the user left it.
    TFilterItem *period = GetFilters() ? GetFilters()->Filters()->ItemByName(QStringLiteral("DataWplywu")) : nullptr;
    // Remembered before SwitchOffFilters, which would turn the period off with the rest, and put
    // back afterwards. SetNeg(false) makes the period mean the dates inside it.
    const bool periodActive = period && period->Active();
    if (ReadGoodsSettingBool(QStringLiteral("ObrotyTowaruWylFiltryProczTowaru"), true, TowarySettingsPath))
        SwitchOffFilters();
    if (period) {
        period->SetActive(periodActive);
        period->SetNeg(false);
    }
    SetViewMode(0, false);
}

void TShellZObrotyTowaru::ShowForGoodsAndCounterparty(const QString &goodsGUID, const QString &counterpartyGUID,
                                                      int warehouse)
{
    Mode = zmGoodsAndCounterparty;
    // A warehouse of 0 or less keeps the one set earlier. After a call with 2, a call with 0 still
    // opens view 1 for warehouse 2; only when no warehouse has been set is view 0 used.
    if (warehouse > 0)
        Warehouse = warehouse;
    GoodsGUID = goodsGUID;
    CounterpartyGUID = counterpartyGUID;
    // Done whatever the settings say, unlike in the two methods above.
    SwitchOffFilters();
    SetViewMode(Warehouse >= 1 ? 1 : 0, false);
    Refresh(false);
}

void TShellZObrotyTowaru::ShowForProductionOrder(const QString &orderGUID)
{
    Mode = zmProductionOrder;
    ProductionOrderGUID = orderGUID;
    ForProductionOrder = true;
    // The two keys are not used in this mode and are cleared so that a later mode does not start
    // with old ones.
    GoodsGUID.clear();
    CounterpartyGUID.clear();
    SwitchOffFilters();
    SetViewMode(0, false);
    Refresh(false);
}

// Lists the deliveries for a position being entered. The view stays 0 although a warehouse is
// given: ModeCondition limits the rows by warehouse itself, and view 1 would ask the user for one.
// positionGUID may be empty when the position does not exist yet.
void TShellZObrotyTowaru::ShowDeliveries(int warehouse, const QString &positionGUID, const QString &goodsGUID,
                                         int operationKind)
{
    Mode = zmDeliveries;
    Warehouse = warehouse;
    CurrentPositionGUID = positionGUID;
    GoodsGUID = goodsGUID;
    CounterpartyGUID.clear();
    OperationKind = operationKind;
    SwitchOffFilters();
    SetViewMode(0, false);
    Refresh(false);
}
