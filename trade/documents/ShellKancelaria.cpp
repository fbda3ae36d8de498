/*
 * Builds the SQL of a browse list of opng documents and narrows it in stages. Statement gives the
 * full query for a year, GetDefaultSQL hands it to the base shell, and the two Data_Prepare
 * methods add the condition of the chosen view and, for users who are not administrators, the
 * group condition. ListCondition builds the same restriction as one text. The view conditions rely
 * on the alias O and the shown columns on the query's result names, so changes to the query have
 * to keep both.
 */
#include "trade/documents/ShellKancelaria.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "db/ShownFields.h"
#include "services/ShellServices.h"
#include "sorvan/FiscalYear.h"
#include "sql/SQLText.h"

using namespace Qt::StringLiterals;

namespace {

// The document's category columns (views v_kkn*): one row per key, the
// working year's value where the key has one, else the value of every year
// (rok 0), so a key kept for both lists its document once.
QString registryCategoryJoins()
{
    QString joins;
    // Each pass makes one join: for i = 2 it reads v_kkn2, names it KC2 and matches O.katcol2.
    // With year 2024 and a key holding "A" for rok 0 and "B" for rok 2024, the inner query yields
    // "B"; with the rok 0 row alone it yields "A". The left join keeps documents that have no
    // category.
    for (int i = 0; i < 5; ++i)
        joins +=
            u"LEFT JOIN (SELECT klucz, IFNULL(MAX(IF(rok <> 0, valuex, NULL)), MAX(IF(rok = 0, valuex, NULL))) "
            u"AS Valuex FROM v_kkn%1 WHERE rok IN (0, #rok#) GROUP BY klucz) KC%1 ON O.katcol%1 = KC%1.klucz "_s.arg(i);
    return joins;
}

}   // namespace

TShellKancelaria::TShellKancelaria(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellKancelaria"_s);
}

QString TShellKancelaria::Statement(int Year)
{
    const QString year = QString::number(Year > 0 ? Year : ActiveFiscalYear());
    // The outer query has no WHERE of its own; the conditions are added later. Long texts such as
    // info1 to info6 are cut to 250 characters, so the list holds only their beginning. The column
    // list refers to KC0 to KC4, so registryCategoryJoins has to supply a join for each of them.
    QString sql =
        u"SELECT status_przelewu,  IF(O.wyslano_przelew<>0,CONCAT(bn.NazwaKonta,\" \",bn.NazwaBanku,\" \",bn.Konto"
        u"),\"brak\") as przelew_przez,kancelaria_osoby_obiegu(O.GUID) as osobyinfo,   (SELECT "
        u"concat (r.NazwaKonta,' ',r.NrRachunku) FROM `rachbankowe` r WHERE r.idn=O.IdnRachunku) AS rachbank, "
        u"(select idn from opng where idn = 1 limit 0) as poletechniczne,  \"0\" as checked, S.DisplayValue AS s"
        u"tatus_obiegu, O.idnuser,  O.idn, O.GUID, O.status, O.status_opis, O.rodzaj, O.lp_ks_podawcza_str,  O"
        u".datawplywu, O.datawystaw, O.datasprzed, O.dataplatnosci,  O.datawystaw, O.nrdokfin,  O.kontrsymbol "
        u"as kontsymbol, O.kontrnazwa,  O.netto, O.brutto, O.nettowal,  O.`localtime`,  O.dataplatnosci_oczeki"
        u"wana,  ZL.nr_zlecenia,  O.nr_list_przewozowy, KC0.Valuex as katcol0, KC1.Valuex as katcol1, KC2.Valu"
        u"ex as katcol2, KC3.Valuex as katcol3, KC4.Valuex as katcol4,  (select concat(odt.nazwa, ' - ', odt.o"
        u"pis) from operdoc_typy odt where odt.typ = O.rodzaj_typ and odt.rodzaj = O.rodzaj) as rodzaj_typ_str"
        u",  IF(O.osobaGUID <> '',(select CONCAT(oo.nazwisko, ' ', oo.Imiona) from osoby oo where oo.guid = O."
        u"osobaGUID), '') As OsobaOdpowiedzialna,  IF(O.ugrpGUID <> '',(select concat(oo.idnuser, ' ', oo.Imie"
        u"1, ' ', oo.Nazwisko) from osoby oo where oo.guid = O.ugrpGUID), '') AS grupaUpr,  LEFT(O.info1,250) "
        u"as opis,  LEFT(O.opis,250) as opis_op,  O.CKwotaWal, W.symbol AS SymbolWaluty,  _varStr_NOTNULL(IF(O"
        u".IdnRachunku > 0, (SELECT w.symbol FROM rachbankowe rb JOIN waluty w ON rb.waluta = w.idn WHERE rb.i"
        u"dn = O.IdnRachunku),'Brak rach.')) AS SymbolWalutyRachBank,  od.nazwa as rodzaj_str, D.opis AS dzial"
        u",  O.umowa_od, O.umowa_do, O.datawplywu_rzeczywista,  (select count(*) from dokumenty D where O.GUID"
        u" = D.Klucz and D.Tabela = 'opng' ) * _varDOUBLE(1.0) as IleDoc  , O.Calc_Ver  , LEFT(O.info1,250) as"
        u" info1  , LEFT(O.info2,250) as info2  , LEFT(O.info3,250) as info3  , LEFT(O.info4,250) as info4  , "
        u"LEFT(O.info5,250) as info5  , LEFT(O.info6,250) as info6  , O.nrwewn  , SubString(O.uwagi,1,250) as "
        u"uwagi  , substring(O.dotyczy, 1, 40) As Dotyczy , P.Nazwa as nazwaplatnosci, P.rodzaj as rodzajplatn"
        u"osci  , O.Calc_Ver, O.Uwagi2  ,O.jpkgtu, O.jpkflags,  O.deleted,  (SELECT DisplayValue FROM v_jpk_ty"
        u"p odt WHERE odt.Value = O.jpkTyp and odt.Slownik_GUID in ('JPK_TYP_Z', 'JPK_TYP_S') limit 1) as TypD"
        u"okumentu,  (SELECT DisplayValue FROM v_statusy_email odt WHERE odt.Value = O.statusEmail and odt.Slo"
        u"wnik_GUID = if(O.grupaoper in(1,4), 'STATUSY_EMAIL_Z', 'STATUSY_EMAIL_S') ) as FormaOtrzymaniaDok  ,"
        u"O.zaksiegowana  FROM opng O  LEFT JOIN kontrah K on K.GUID=O.kontrGUID  LEFT JOIN operdoc od ON od.r"
        u"odzaj=O.rodzaj  LEFT JOIN waluty W ON O.waluta = W.idn  LEFT JOIN dzialy D ON O.dzial = D.idn  LEFT "
        u"JOIN banki bn ON O.wyslano_przelew = bn.idn  LEFT JOIN slowniki_pierwotne S ON O.status_obieg = S.va"
        u"lue AND Slownik_GUID='STATUSY_OBIEGU'   LEFT JOIN zlec ZL ON ZL.GUID = O.zlecenieGUID "_s +
        registryCategoryJoins() + u"LEFT JOIN platnosc P ON O.sposobplatn=P.idn "_s;
    // One call serves all five category joins, since replace changes every #rok# in the text.
    return sql.replace(u"#rok#"_s, year);
}

bool TShellKancelaria::SeesAllGroups()
{
    // No current user counts as not an administrator, so the group condition then applies.
    const IUser *user = CurrentUser();
    return user && user->IsAdministrator();
}

const QStringList &TShellKancelaria::ViewNames()
{
    // The positions line up with the numbers of ViewCondition: "Przychodzące" at 1 goes with
    // kancelaria_kierunek = 1, so the order matters.
    static const QStringList names = {u"Wszystkie"_s, u"Przychodzące"_s, u"Wychodzące"_s, u"Umowy"_s};
    return names;
}

// View 0 still restricts: it leaves out documents whose direction is 0. A number outside 0 to 4
// gives an empty text, and callers then add no view condition.
QString TShellKancelaria::ViewCondition(int View)
{
    if (View == 0)
        return u"O.kancelaria_kierunek <> 0"_s;
    if (View >= 1 && View <= 4)
        return u"O.kancelaria_kierunek = %1"_s.arg(View);
    return QString();
}

QString TShellKancelaria::ListCondition(int View)
{
    QString condition = ViewCondition(View);
    // For view 2 and an ordinary user the result is "(O.kancelaria_kierunek = 2) AND " followed by
    // GroupCondition; an administrator gets the view part alone.
    if (!SeesAllGroups())
        condition = condition.isEmpty() ? GroupCondition : u"(%1) AND %2"_s.arg(condition, GroupCondition);
    return condition;
}

void TShellKancelaria::GetDefaultSQL(QString &sql) { sql = Statement(); }

void TShellKancelaria::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    TDataSet *ds = dataSet;
    if (!ds || !ds->Active())
        return;
    // The first text of each row has to be a result name of Statement, such as kontsymbol, which
    // is the alias of O.kontrsymbol.
    static constexpr TShownField columns[] = {
        {u"lp_ks_podawcza_str", u"Lp. ks. podawczej", 12}, {u"datawplywu", u"Data wpływu", 10},
        {u"nrdokfin", u"Numer dokumentu", 20}, {u"kontsymbol", u"Symbol kontrahenta", 12},
        {u"kontrnazwa", u"Kontrahent", 30}, {u"rodzaj_str", u"Rodzaj", 12}, {u"Dotyczy", u"Dotyczy", 25},
        {u"opis", u"Opis", 25}, {u"status_obiegu", u"Status obiegu", 14}, {u"osobyinfo", u"Obieg", 25},
        {u"OsobaOdpowiedzialna", u"Osoba odpowiedzialna", 20}, {u"grupaUpr", u"Grupa uprawnień", 15},
        {u"brutto", u"Brutto", 12}, {u"SymbolWaluty", u"Waluta", 6}, {u"dataplatnosci", u"Termin płatności", 10},
        {u"przelew_przez", u"Przelew przez", 20}, {u"umowa_od", u"Umowa od", 10}, {u"umowa_do", u"Umowa do", 10},
        {u"IleDoc", u"Załączniki", 6}, {u"TypDokumentu", u"Typ dokumentu", 15},
        {u"FormaOtrzymaniaDok", u"Forma otrzymania", 15}, {u"nrwewn", u"Numer wewn.", 15},
        {u"dzial", u"Dział", 15}, {u"uwagi", u"Uwagi", 25},
    };
    ShowOnlyFields(*ds, columns);
}

void TShellKancelaria::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    // The condition is added to the DefaultSQL as the base method leaves it, so the base call
    // comes first.
    if (const QString condition = ViewCondition(GetViewMode()); !condition.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, condition));
}

void TShellKancelaria::Data_PrepareSQLAfterFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    // The group condition has its own step and does not depend on the view, so a view number
    // without a condition still leaves it in force.
    if (!SeesAllGroups())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, GroupCondition));
}
