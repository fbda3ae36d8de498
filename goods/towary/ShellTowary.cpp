#include "goods/towary/ShellTowary.h"

#include "goods/towary/ShlEECeny.h"

#include "goods/towary/GoodsLogging_p.h"

#include "parties/persons/PersonRecord.h"
#include "sorvan/D_Sorvan.h"
#include "sorvan/FiscalYear.h"
#include "user/IUser60.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "filters/FilterConteners.h"
#include "filters/FilterLiterals.h"
#include "filters/FilterItem.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "sql/SQLText.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QPixmap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QtMath>

#include <cmath>

Q_LOGGING_CATEGORY(lcGoods, "tarnik.goods")

namespace {

const QString ViewCaptions[TowaryViewModeCount] = {
    QStringLiteral("Aktywne"),
    QStringLiteral("Towary istniejące na stanie"),
    QStringLiteral("Towary na których był obrót"),
    QStringLiteral("Na stanie lub zamówione u dost"),
    QStringLiteral("Wycofane"),
    QStringLiteral("Wszystkie towary"),
    QStringLiteral("Towary nieistniejące na stanie"),
    QStringLiteral("Towary bez obrotu"),
};

// The markers of step 1 (replaced before it adds its condition) and of
// step 2 (the view's join, the default price class and the translation
// language; no "#" in them, which the server reads as a comment).
const QString PiloscMarker = QStringLiteral("#Pilosc");
const QString KlasaMarker = QStringLiteral("%KLASA_CEN%");
const QString LangMarker = QStringLiteral("%LANG_TOWR%");
const QString YearMarker = QStringLiteral("#rok#");
const QString PriceRightsMarker = QStringLiteral("#UprawnienieDoCen");

// A value rounded to two decimals as _rnd2 rounds it on the server (halves
// away from zero, judged six decimals further), written out in the
// statement: a stored function called per card costs microseconds each.
#define RND2(x) "CAST(ROUND(ROUND(CAST(CAST(" x " AS DOUBLE) AS DECIMAL(65,20)), 8), 2) AS DOUBLE)"

// The register's columns. The suppliers' symbols are read once per
// supplier the cards name (the keys from the index of the cards' suppliers,
// one jump per key, each counterparty then by its key) into a keyed table
// of the statement, instead of a look-up in the counterparties' own wide
// rows per card; keys compare as the join did (letter case and trailing
// blanks aside), a key no counterparty has shows no symbol, and an empty
// key joins a counterparty whose own key is empty. The user group's name is read once
// per group the cards name (the groups' keys from the index of the cards'
// groups, one jump per key, not a read of every card's entry), into a keyed
// table of the statement, instead of a look-up in the persons' index per
// card; a key two persons share shows its card once. Both tables give
// their key as MIN() of the grouped key (the same value: one key, or keys
// differing only in letter case and trailing blanks, per group), so the
// server cannot fill them anew for each card (a "lateral" plan it picks
// when a filter leaves few cards, and which reads the cards' whole index
// of keys again for every card: near a minute for 2 000 of 100 000 cards
// with 20 000 suppliers). The record status
// is read once per status with its name for every kind and its kind 0
// columns (the colour, style, parameter and withdrawal of the record
// statuses of goods), NULL for a status of another kind.
// The names of the kind, web status, VAT rate,
// discount class, ADR class, unit and record status and the category values
// are each read once into a small table of the statement, grouped by its
// key (so the server keeps it apart, keyed, instead of merging it back),
// and joined on the card's key (the dictionary values compared as the texts
// they are stored as): a lookup in such a table costs a fraction of one in
// the dictionary's own index, and the register looks up fifteen per card.
// The
// record statuses are read once (a few rows, their number parameter read
// with _varINT_NOTNULL there), so no stored function runs per card; the
// constant column is a plain INT. The sale prices (the default class's and
// class 1's, for the margin) are the server's kept price of the card and
// class (towary_ceny: the latest validity among the currencies that have a
// rate, the lower currency number on a tie), joined by its key; the rate is
// looked up only for a price in another currency (the base currency's key
// NULL, which the server answers without a look-up). The
// attachments and the recipes are joined from tables grouped by the card
// (the server reads them per card when the statement reads few cards, whole
// when it reads the register).
// A category column's values, read once into a keyed table of the statement
// and joined by the card's key: one row per key, the value of the working
// year where the key has one, else the value of every year (rok 0), so a
// key kept for both shows its card once, with the year's value.
#define KATCOL_JOIN(n, colnr)                                                                                          \
    "LEFT JOIN (SELECT klucz, IFNULL(MAX(IF(rok <> 0, Valuex, NULL)), MAX(IF(rok = 0, Valuex, NULL))) AS Valuex "      \
    "FROM katcols WHERE typ = 1 AND colnr = " colnr " AND rok IN (0, #rok#) GROUP BY klucz) KC" n " ON KC" n           \
    ".klucz = T.katcol" n " "

// Class 1's sale price (the margin's) and its join; with class 1 as the
// default class the register reads the default class's row for both.
#define CLASS_ONE_JOIN                                                                                                  \
    "LEFT JOIN towary_ceny C1 ON C1.idntowr = T.GUID AND C1.klasa = 1 "                                                 \
    "LEFT JOIN kursy_calc K1 ON K1.idn_tab_kurs=0 and K1.idnwaluty2=0 and K1.idnwaluty1=IF(C1.waluta=0, NULL, C1.waluta) "
#define CLASS_ONE_PRICE "C1.cena*if(C1.waluta=0,1.0,K1.kurs)"
#define DEFAULT_CLASS_PRICE "CK.cena*if(CK.waluta=0,1.0,KK.kurs)"

const QString TowaryStatementText = QStringLiteral(
    "SELECT T.GUID, T.kasafiskalnanazwa, T.akcyza, T.idn, T.symbol, T.Nazwa, T.producent, T.objetosc, T.isRes, "
    "T.idnuser, T.sww, T.pkwiu, T.PCN, T.klasyfikacja_ADR, T.ParamA, T.ParamB, T.AsortymentGUID, "
    "T.opak_waga_papier, T.opak_waga_drewno, T.opak_waga_tw_sztuczne, T.opak_waga_metal, T.promocja_status, "
    "T.info, T.info2, T.info3, T.info4, T.nrkatalogowylist, T.ugrpGUID, T.min_ord_quant, T.dni_waznosci, T.url, "
    "T.nazwa_segment1, T.nazwa_segment2, T.nazwa_segment3, T.nazwa_segment4, T.nazwa_segment5, T.nazwa_segment6, "
    "T.lokalizacja1, T.lokalizacja2, T.lokalizacja3, T.lokalizacja4, T.dataprodukcji, T.obcyGUID, "
    "T.CzasOczekiwania, T.sr_cena_zakupu, T.DefaultMag, T.usluga, T.cenaewid, T.cena_minimalna, "
    "T.uzytkownikNazwa, T.cenazkpnet, T.vat, T.klasarabatowa, T.jednostka, T.jednostka_pom, T.opakowanie, "
    "T.opakowanie_zbiorcze, T.ilewopakowaniu_zbiorczym, T.opakowanie_d, T.opakowanie_zbiorcze_d, "
    "T.ilewopakowaniu_zbiorczym_d, T.info_dla_zmdd, T.stawkacla, T.kod_kreskowy, T.kod_kreskowy1, "
    "T.kod_kreskowy2, T.dostawcaGUID, T.NazwaNaEtykiecieSprzed, T.OpisNaEtykiecieSprzed, T.symboludost, "
    "T.iloscDniWyprzTerminRealZlec, T.treenode, T.min_stan_alert, T.default_na_zam, T.deleted, T.ilewopakowaniu, "
    "T.wyroznik, T.waga, T.NazwaUProducenta, T.czygrupa, T.Sklad, T.uwagi_dla_sprzedajacego, T.kategoria, "
    "T.localtime, T.kod_fiskalny, T.sklad_Alert, T.jpkgtu, T.param1Int, T.param2Int, T.param3Int, T.dataSpec1, "
    "T.dataSpec2, T.dataSpec3, T.NazwaNaEtykiecie, T.SymbolProducenta, "
    "'0' as Checked, #Pilosc kon.symbol as NazwaDostawcy, "
    "IF(T.podlega_akcyzie, 'Tak', 'Nie') as podlega_akcyzie, "
    "SZ.nazwa as promocja_statusTEXT, SZ.niewidoczny, IFNULL(SZ.kolor, 0) as kolor, IFNULL(SZ.styl, 0) as styl, "
    "IFNULL(SZ.param1, 0) as param1, SZ.nazwa_statusu as promocja_status_str, "
    "O.nazwisko as GrupaDostep, SPU.DisplayValue AS UslugaStr, "
    "CAST(#UprawnienieDoCen " RND2("(T.przelicznik_m / T.przelicznik_l) * T.cenazkpnet") " AS DOUBLE) AS cenazkpnet_pom, "
    "ifnull(V.shortname, '-') as vatStr, "
    "IF(T.klasarabatowa <>0, KR.nazwa, '') as klasarabatowaLK, "
    "LT.ToStr As NazwaLang, J.Nazwa AS JednostkaNazwa, KC0.Valuex as katcol0, KC1.Valuex as katcol1, "
    "KC2.Valuex as katcol2, KC3.Valuex as katcol3, KC4.Valuex as katcol4, "
    DEFAULT_CLASS_PRICE " as cena_sprzed, "
    "CAST(IFNULL(ND.ile, 0) AS DOUBLE) as IleDoc, "
    "CAST(IFNULL(NR.ile, 0) AS DOUBLE) as ile_rcpt, "
    "CAST(0 AS INT) AS ile_cech, "
    "SPW.DisplayValue as status_www, "
    "IFNULL(" RND2("(" CLASS_ONE_PRICE " - T.cenazkpnet) / (" CLASS_ONE_PRICE ") * 100") ", 0) as marza, "
    "IF(T.klasyfikacja_ADR > 0, KA.opis, '-') AS klasyfikacja_ADRstr "
    "FROM TowrNg T %JOIN_TOWR% "
    "LEFT JOIN (SELECT MIN(K.GUID) AS GUID, MIN(K.symbol) AS symbol FROM (SELECT dostawcaGUID FROM TowrNg GROUP BY "
    "dostawcaGUID) "
    "U JOIN kontrah K ON K.GUID = U.dostawcaGUID GROUP BY K.GUID) kon ON kon.GUID = T.dostawcaGUID "
    "LEFT JOIN (SELECT MIN(G.GUID) AS GUID, MIN(G.nazwisko) AS nazwisko FROM (SELECT ugrpGUID FROM TowrNg GROUP BY "
    "ugrpGUID) U "
    "JOIN osoby G ON G.GUID = U.ugrpGUID GROUP BY G.GUID) O ON O.GUID = T.ugrpGUID "
    "LEFT JOIN (SELECT idn, Nazwa FROM Jednostki GROUP BY idn) J ON J.idn=T.jednostka "
    "LEFT JOIN (SELECT idn, nazwa AS nazwa_statusu, IF(rodzaj=0, nazwa, NULL) AS nazwa, IF(rodzaj=0, niewidoczny, NULL) "
    "AS niewidoczny, IF(rodzaj=0, kolor, NULL) AS kolor, IF(rodzaj=0, styl, NULL) AS styl, IF(rodzaj=0, "
    "_varINT_NOTNULL(param1), NULL) AS param1 FROM status_zapisu GROUP BY idn) SZ ON SZ.idn=T.promocja_status "
    "LEFT JOIN (SELECT Value, DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID='TYP_KART_TOW' GROUP BY Value) SPU "
    "ON SPU.Value = CAST(T.usluga AS CHAR CHARACTER SET cp1250) COLLATE cp1250_polish_ci "
    "LEFT JOIN (SELECT Value, DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID='STATUS_WWW' GROUP BY Value) SPW "
    "ON SPW.Value = CAST(T.status_www AS CHAR CHARACTER SET cp1250) COLLATE cp1250_polish_ci "
    "LEFT JOIN (SELECT ID, shortname FROM erp_vat GROUP BY ID) V ON V.ID = T.vat "
    "LEFT JOIN (SELECT idn, nazwa FROM klasyrabatowe GROUP BY idn) KR ON KR.idn = T.klasarabatowa "
    "LEFT JOIN (SELECT idn, opis FROM klasyfikacja_adr GROUP BY idn) KA ON KA.idn = T.klasyfikacja_ADR "
    KATCOL_JOIN("0", "1") KATCOL_JOIN("1", "2") KATCOL_JOIN("2", "3") KATCOL_JOIN("3", "4") KATCOL_JOIN("4", "5")
    "LEFT JOIN lang_translations LT ON T.GUID = LT.object_key and LT.object_name = 'TowrNg' and LT.to_lang = %LANG_TOWR% "
    "LEFT JOIN towary_ceny CK ON CK.idntowr = T.GUID AND CK.klasa = %KLASA_CEN% "
    "LEFT JOIN kursy_calc KK ON KK.idn_tab_kurs=0 and KK.idnwaluty2=0 and KK.idnwaluty1=IF(CK.waluta=0, NULL, CK.waluta) "
    CLASS_ONE_JOIN
    "LEFT JOIN (SELECT D.Klucz, COUNT(*) AS ile FROM dokumenty D WHERE D.Tabela = 'TowrNg' GROUP BY D.Klucz) ND "
    "ON ND.Klucz = T.GUID "
    "LEFT JOIN (SELECT r.idntowr, COUNT(DISTINCT r.idnng) AS ile FROM rcpo r JOIN rcng n ON n.guid = r.idnng "
    "WHERE r.przychod GROUP BY r.idntowr) NR ON NR.idntowr = T.GUID");

#undef RND2
#undef KATCOL_JOIN

// The default price class filled in; with class 1 the margin's price is the
// default class's row, joined once.
QString fillPriceClass(QString sql, int klasa)
{
    if (klasa == 1) {
        sql.replace(QStringLiteral(CLASS_ONE_JOIN), QString());
        sql.replace(QStringLiteral(CLASS_ONE_PRICE), QStringLiteral(DEFAULT_CLASS_PRICE));
    }
    return sql.replace(KlasaMarker, QString::number(klasa));
}

#undef CLASS_ONE_JOIN
#undef CLASS_ONE_PRICE
#undef DEFAULT_CLASS_PRICE

const QString JoinMarker = QStringLiteral("%JOIN_TOWR%");

// The sum of the card's stock rows, in mode 6, joined by the card: the
// column and the view's condition read it once, where they ran a subquery
// per card each.
const QString StockSumJoin = QStringLiteral(
    "LEFT JOIN (SELECT P.idntowr, SUM(P.ilosc) AS ilosc FROM TowrPo P GROUP BY P.idntowr) PS ON PS.idntowr = T.GUID ");
const QString StockSumColumn = QStringLiteral("CAST(IFNULL(PS.ilosc, 0) AS DOUBLE) as Pilosc, ");

// In mode 6 the goods whose stock sums to 0 are found first: the cards
// without a stock row from the index of the kept counts of stock rows
// (towary_stan_wiersze) and the cards whose rows sum to 0 from the stock
// rows summed once per card, grouped by the card so that only those cards'
// rows are then read, in the order of their key: the view read every
// card's row to show a fraction of them. The key set keeps the name PS, so
// the column and the view's condition read its sum as before.
const QString ZeroStockFrom = QStringLiteral(
    "FROM (SELECT K.GUID, MAX(K.ilosc) AS ilosc FROM (SELECT W.idntowr AS GUID, NULL AS ilosc FROM "
    "towary_stan_wiersze W WHERE W.wiersze = 0 UNION ALL SELECT P.idntowr, SUM(P.ilosc) FROM TowrPo P GROUP BY "
    "P.idntowr HAVING SUM(P.ilosc) = 0) K GROUP BY K.GUID) PS STRAIGHT_JOIN TowrNg T ON T.GUID = PS.GUID ");

// The record statuses that withdraw a card (the statuses of kind 0 with
// "niewidoczny"), read once.
#define WITHDRAWN_STATUSES "(SELECT Z.idn FROM status_zapisu Z WHERE Z.rodzaj = 0 AND Z.niewidoczny = 1)"

// In mode 7 the cards without a stock row are found first from the index of
// the counts of stock rows the server keeps per card (towary_stan_wiersze),
// in the order of their key, less the withdrawn cards' keys read once from
// the index of the cards' statuses, and only the rest of the cards' rows are
// read: the view probed the stock of every card to find the few it shows,
// and read the row of every withdrawn card without stock only to drop it
// (as many as it shows, each on a page of its own). The view's condition
// still tests each card's own status.
const QString NoStockFrom = QStringLiteral(
    "FROM (SELECT W.idntowr AS GUID FROM towary_stan_wiersze W WHERE W.wiersze = 0 AND W.idntowr NOT IN (SELECT "
    "S.GUID FROM TowrNg S WHERE S.promocja_status IN " WITHDRAWN_STATUSES ")) BO STRAIGHT_JOIN TowrNg T ON "
    "T.GUID = BO.GUID ");

// The statement with the view's join in place of its marker. A text whose
// FROM the filters changed past recognition keeps the joined sum of mode 6.
QString withViewJoin(QString sql, int mode)
{
    // The statement's text may come back from the filters with other spaces
    // between its words.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+TowrNg\\s+T\\s+") +
                                         QRegularExpression::escape(JoinMarker));
    if (mode == tvmBezObrotu)
        sql.replace(from, NoStockFrom);
    else if (mode == tvmNieNaStanie)
        sql.replace(from, ZeroStockFrom);
    return sql.replace(JoinMarker, mode == tvmNieNaStanie ? StockSumJoin : QString());
}

QString existsStock(const QString &rowCondition, const QString &stockCondition)
{
    QString condition = rowCondition;
    if (!stockCondition.trimmed().isEmpty())
        condition = QStringLiteral("(%1) AND (%2)").arg(condition, stockCondition);
    // A scalar probe rather than EXISTS: the server would turn EXISTS into a
    // semi-join that reads every stock row before the first card.
    return QStringLiteral("(SELECT 1 FROM TowrPo P WHERE P.idntowr=T.GUID AND %1 LIMIT 1) IS NOT NULL").arg(condition);
}

QPixmap stockPicture(const QString &name)
{
    // The program has no picture resources of its own: the pictures come
    // from the application's style.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return QPixmap();
    QStyle::StandardPixmap kind = QStyle::SP_MessageBoxWarning;
    if (name == QLatin1String("ILOSC_REZERWACJA"))
        kind = QStyle::SP_DialogSaveButton;
    else if (name == QLatin1String("ILOSC_ZAMDD"))
        kind = QStyle::SP_ArrowDown;
    else if (name == QLatin1String("ILOSC_ZAMOO"))
        kind = QStyle::SP_ArrowUp;
    return QApplication::style()->standardIcon(kind).pixmap(16, 16);
}

double fieldFloat(const TDataSet *dataSet, const QString &name, bool &found)
{
    const TField *field = dataSet ? dataSet->FindField(name) : nullptr;
    found = field != nullptr;
    return field ? field->AsFloat() : 0;
}

}   // namespace

QString TowaryViewModeCaption(int mode)
{
    return mode >= 0 && mode < TowaryViewModeCount ? ViewCaptions[mode] : QString();
}

TTowarySettings TTowarySettings::Read()
{
    TTowarySettings s;
    IRegKelt *store = RegKelt();
    if (!store)
        return s;
    try {
        s.STWidoczne = store->ReadBoolForYear(0, QStringLiteral("ST_Widoczne_w_Kart_Towarow"), false, TowarySettingsPath);
        s.RobociznaWidoczna =
            store->ReadBoolForYear(0, QStringLiteral("Robocizna_Widoczne_w_Kart_Towr"), false, TowarySettingsPath);
        s.DomyslnaKlasaCen = store->ReadIntegerForYear(0, QStringLiteral("Domyslna_klasa_cen"), 1, TowarySettingsPath);
    } catch (const std::exception &e) {
        qCWarning(lcGoods) << "goods register settings:" << e.what();
    }
    return s;
}

QString TowaryKindsCondition(bool stWidoczne, bool robociznaWidoczna)
{
    QString kinds = QStringLiteral("(T.usluga in (0, 1, 2, 3, 4, 8, 9 ");
    if (stWidoczne)
        kinds += QStringLiteral(", 5");
    if (robociznaWidoczna)
        kinds += QStringLiteral(", 6, 7");
    return kinds + QStringLiteral("))");
}

// The card's record status is one that withdraws it; NULL for a card
// without a status.
const QString WithdrawnStatus = QStringLiteral("T.promocja_status IN " WITHDRAWN_STATUSES);

#undef WITHDRAWN_STATUSES

QString TowaryViewCondition(int mode, const QString &stockCondition)
{
    switch (mode) {
    case tvmAktywne:
        // A card whose status has no row is not withdrawn: it stays listed.
        return QStringLiteral("IFNULL(SZ.niewidoczny, 0) <> 1");
    case tvmNaStanie:
        // A service counts as in stock whenever it has a stock row.
        return existsStock(QStringLiteral("((P.ilosc > 0) or (T.usluga = 1))"), stockCondition);
    case tvmZObrotem:
        return QStringLiteral("IFNULL(SZ.niewidoczny, 0) <> 1 AND ") +
               existsStock(QStringLiteral("true"), QString());
    case tvmNaStanieLubZamowione:
        return existsStock(QStringLiteral("((P.ilosc > 0)or(P.zamowiono > 0)or(T.usluga = 1))"), stockCondition);
    case tvmWycofane:
        // Tested on the card's own row, so the names are joined only to the
        // withdrawn cards (a condition on the joined status came after them).
        return WithdrawnStatus;
    case tvmNieNaStanie:
        // Goods whose stock rows sum to 0 (or that have none); never a service.
        return QStringLiteral("T.usluga <> 1 AND IFNULL(PS.ilosc, 0) = 0");
    case tvmBezObrotu:
        // Active cards without a single stock row: nothing was ever moved
        // (the cards without a row come from the view's join, NoStockFrom).
        return QStringLiteral("NOT IFNULL(%1, 0)").arg(WithdrawnStatus);
    default:
        return QString();
    }
}

QString TowaryRightsCondition(const QString &personGUID)
{
    // The person's groups are read once, not per card.
    return QStringLiteral("T.ugrpGUID IN (select grp.grupaGUID from grupy_osob grp where grp.osobaGUID=%1)")
        .arg(ConnectionQuotedText(personGUID));
}

QString TowaryRightsPerson()
{
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    if (!user || user->IsAdministrator() || user->GetMode() == rmAdministrator)
        return QString();
    return user->GetPersonGUID();
}

QString TowaryPriceRights(QString sql, bool purchaseVisible)
{
    if (purchaseVisible)
        return sql.replace(PriceRightsMarker, QStringLiteral(" "));
    // The purchase prices never leave the server for this user: the columns
    // read 0 and the margin counts from 0.
    sql.replace(QStringLiteral("T.sr_cena_zakupu,"), QStringLiteral("_varDOUBLE(0) AS sr_cena_zakupu,"));
    sql.replace(QStringLiteral("T.cenaewid,"), QStringLiteral("_varDOUBLE(0) AS cenaewid,"));
    sql.replace(QStringLiteral("T.cenazkpnet, T.vat"), QStringLiteral("_varDOUBLE(0) AS cenazkpnet, T.vat"));
    sql.replace(QStringLiteral("K1.kurs) - T.cenazkpnet)"), QStringLiteral("K1.kurs) - 0)"));
    return sql.replace(PriceRightsMarker, QStringLiteral("0 * "));
}

QString TowaryStatement(const TTowaryStatementParts &parts)
{
    QString sql = TowaryStatementText;
    sql.replace(YearMarker, QString::number(parts.Year));
    sql.replace(PiloscMarker, parts.ViewMode == tvmNieNaStanie ? StockSumColumn : QStringLiteral(" "));
    sql = TowaryPriceRights(sql, parts.PurchaseVisible);
    sql = withViewJoin(sql, parts.ViewMode);
    sql = AddSQLWhere(sql, TowaryKindsCondition(parts.STWidoczne, parts.RobociznaWidoczna), oaAND);
    sql = fillPriceClass(sql, parts.KlasaCen);
    sql.replace(LangMarker, ConnectionQuotedText(parts.Lang));
    if (const QString view = TowaryViewCondition(parts.ViewMode, parts.StockCondition); !view.isEmpty())
        sql = AddSQLWhere(sql, view, oaAND);
    if (!parts.RightsPersonGUID.isEmpty())
        sql = AddSQLWhere(sql, TowaryRightsCondition(parts.RightsPersonGUID), oaAND);
    return sql;
}

// ---------------------------------------------------------------- TShellTowary

TShellTowary::TShellTowary(TComponent *owner) : TCategoryBrowseShell(owner, CatColTyp)
{
    setObjectName(QStringLiteral("ShellTowary"));
    TableAlias = QStringLiteral("T");
    KeyFieldName = QStringLiteral("GUID");
    CheckFieldName = QStringLiteral("Checked");
    ChangeTimeFieldName = QStringLiteral("T.localtime");
    DeletedFieldName = QStringLiteral("deleted");
    setProperty("DisplayFieldName", QStringLiteral("Nazwa"));
    TranslationLanguage();
}

QString TShellTowary::TranslationLanguage()
{
    static QString lang;
    static bool read = false;
    if (!read) {
        lang = QStringLiteral("pl");
        if (IRegKelt *store = RegKelt()) {
            try {
                lang = store->ReadStringForYear(0, TranslationLanguageKey, lang, TowarySettingsPath);
                read = true;
            } catch (const std::exception &e) {
                qCWarning(lcGoods) << "translation language:" << e.what();
            }
        }
    }
    return lang;
}

void TShellTowary::GetTableNameOf(const QString &, QString &name) const { name = QStringLiteral("TowrNg"); }

void TShellTowary::GetDefaultSQL(QString &sql)
{
    const TTowarySettings settings = TTowarySettings::Read();
    sql = TowaryStatementText;
    sql.replace(YearMarker, QString::number(ActiveFiscalYear()));
    sql.replace(PiloscMarker, GetViewMode() == tvmNieNaStanie ? StockSumColumn : QStringLiteral(" "));
    sql = TowaryPriceRights(sql, CanSeePurchasePricesOfUser());
    sql = AddSQLWhere(sql, TowaryKindsCondition(settings.STWidoczne, settings.RobociznaWidoczna), oaAND);
    SQLStage = ssNone;
}

TFilterItem *TShellTowary::warehouseItem() const
{
    TFilterConteners *filters = GetFilters();
    TFilterCollection *items = filters ? filters->Filters() : nullptr;
    return items ? items->FindByFieldName(QStringLiteral("magazyn")) : nullptr;
}

void TShellTowary::Data_PrepareSQLBeforeFilter()
{
    TCategoryBrowseShell::Data_PrepareSQLBeforeFilter();
    QString sql = DefaultSQL;
    sql = withViewJoin(sql, GetViewMode());
    sql = fillPriceClass(sql, TTowarySettings::Read().DomyslnaKlasaCen);
    sql.replace(LangMarker, ConnectionQuotedText(TranslationLanguage()));
    SetDefaultSQL(sql);
    const bool stockMode = GetViewMode() == tvmNaStanie || GetViewMode() == tvmNaStanieLubZamowione;
    if (TFilterItem *item = warehouseItem()) {
        item->SetVisible(stockMode);
        item->SetActive(stockMode);
    }
}

void TShellTowary::Data_PrepareSQLAfterFilter()
{
    // The warehouse item limits the stock rows of the view's test, not the
    // cards (the goods table has no warehouse column).
    TFilterItem *item = warehouseItem();
    const bool itemActive = item && item->Active();
    QString stockCondition;
    if (itemActive) {
        item->BuildSQL();
        stockCondition = item->GetSQLText();
        item->SetActive(false);
    }
    {
        auto restore = qScopeGuard([item, itemActive] {
            if (item)
                item->SetActive(itemActive);
        });
        TCategoryBrowseShell::Data_PrepareSQLAfterFilter();
    }
    QString sql = DefaultSQL;
    if (const QString view = TowaryViewCondition(GetViewMode(), stockCondition); !view.isEmpty())
        sql = AddSQLWhere(sql, view, oaAND);
    if (const QString person = TowaryRightsPerson(); !person.isEmpty())
        sql = AddSQLWhere(sql, TowaryRightsCondition(person), oaAND);
    if (const QString node = TreeNodeCondition(TreeNode); !node.isEmpty())
        sql = AddSQLWhere(sql, node, oaAND);
    SetDefaultSQL(sql);
}

QString TShellTowary::TreeNodeCondition(const QString &node)
{
    if (node.isEmpty())
        return {};
    return QStringLiteral("T.treenode LIKE %1").arg(ConnectionQuotedText(EscapeLikeLiteral(node) + u'%'));
}

// ---------------------------------------------------------------- class operations

void TShellTowary::InitTowarRecord(TDataSet *dataSet)
{
    if (!dataSet)
        return;
    auto set = [dataSet](const char *name, const Variant &value) {
        if (TField *f = dataSet->FindField(QString::fromLatin1(name)))
            f->SetAsVariant(value);
    };
    if (TField *guid = dataSet->FindField(QStringLiteral("GUID")); guid && guid->AsString().isEmpty())
        guid->SetAsString(NewGUIDString());
    set("data_zalozenia", Variant::FromDateTime(Now()));
    if (TDSorvan *app = DSorvan())
        set("vat", app->DefaultIdVat);
    set("min_stan_alert", 0.0);
    set("default_na_zam", 0.0);
    for (const char *segment : {"nazwa_segment1", "nazwa_segment2", "nazwa_segment3", "nazwa_segment4",
                                "nazwa_segment5", "nazwa_segment6"})
        set(segment, QString());
    set("walutazakup", 0);
    set("idnuser", CurrentUser() ? CurrentUser()->GetLogin() : QString());
    set("ugrpGUID", AllGroupGUID);
    if (dataSet->FindField(QStringLiteral("ugrpGUID")) && !LoggedUgrpGUID().isEmpty())
        set("ugrpGUID", LoggedUgrpGUID());
    set("cenaewid", 0.0);
    set("cenazkpnet", 0.0);
    set("usluga", int(tkTowar));
    bool statusWww = true;
    if (IRegKelt *store = RegKelt()) {
        try {
            statusWww = store->ReadBoolForYear(0, QStringLiteral("status_www_na_1"), true);
        } catch (const std::exception &e) {
            qCWarning(lcGoods) << "status_www_na_1:" << e.what();
        }
    }
    set("status_www", statusWww ? 1 : 0);
}

bool TShellTowary::GetTowarSymbolNazwa(int symbolType, const QString &towarGUID, const QString &kontrGUID,
                                       const QString &platnikGUID, QString &symbol, QString &nazwa)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    const QString payer = platnikGUID.isEmpty() ? kontrGUID : platnikGUID;
    auto open = [work](const QString &sql, const TParams &params) { return work->OpenQueryOwned(sql, &params); };
    auto text = [](TDataSet *ds, const char *name) {
        const TField *f = ds->FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    TParams params;
    params.CreateParam(ftString, QStringLiteral("towar")).SetValue(towarGUID);
    switch (symbolType) {
    case tstKarta:
    case tstProducent:
    case tstProducent2: {
        const auto ds = open(QStringLiteral("SELECT Symbol, Nazwa, symboludost, symbolproducenta, NazwaUProducenta FROM "
                                            "TowrNg WHERE GUID = :towar"),
                             params);
        if (!ds || ds->IsEmpty())
            return false;
        if (symbolType == tstKarta) {
            symbol = text(ds.get(), "Symbol");
            nazwa = text(ds.get(), "Nazwa");
            return true;
        }
        symbol = text(ds.get(), symbolType == tstProducent ? "symbolproducenta" : "symboludost");
        nazwa = text(ds.get(), "NazwaUProducenta");
        if (nazwa.isEmpty())
            nazwa = text(ds.get(), "Nazwa");
        return true;
    }
    case tstKontrahent:
    case tstAlternatywny: {
        const QString sql = QStringLiteral(
            "SELECT Symbol, Nazwa, symbole_alternatywne FROM oferty WHERE idntowr = :towar AND kontrGUID in "
            "(:kontr, :platnik) order by kontrguid=:kontr2 DESC limit 1");
        auto find = [&](const QString &first) {
            TParams p;
            p.CreateParam(ftString, QStringLiteral("towar")).SetValue(towarGUID);
            p.CreateParam(ftString, QStringLiteral("kontr")).SetValue(first);
            p.CreateParam(ftString, QStringLiteral("platnik")).SetValue(payer);
            p.CreateParam(ftString, QStringLiteral("kontr2")).SetValue(first);
            return open(sql, p);
        };
        auto ds = find(kontrGUID);
        if ((!ds || ds->IsEmpty()) && symbolType == tstKontrahent) {
            // No offer of its own: the offer made for the counterparty's group.
            QString group;
            TParams p;
            p.CreateParam(ftString, QStringLiteral("kontr")).SetValue(kontrGUID);
            if (work->GetString(QStringLiteral("SELECT grupaguid from kontrah where GUID = :kontr"),
                                QStringLiteral("grupaguid"), group, &p) &&
                !group.isEmpty())
                ds = find(group);
        }
        if (!ds || ds->IsEmpty())
            return false;
        nazwa = text(ds.get(), "Nazwa");
        const QString alternatives = text(ds.get(), "symbole_alternatywne").trimmed();
        if (symbolType == tstKontrahent || alternatives.isEmpty()) {
            symbol = text(ds.get(), "Symbol");
            return true;
        }
        static const QRegularExpression separators(QStringLiteral("[\\s]+"));
        const QStringList choices = alternatives.split(separators, Qt::SkipEmptyParts);
        int index = 0;
        const int chosen = Screen().ValueDialogs().ExecuteRadioChoiceList(nazwa, choices, index);
        if (chosen >= 0 && chosen < choices.size())
            symbol = choices.at(chosen);
        return true;
    }
    default:
        return false;
    }
}

double TShellTowary::CalcOrderQuantity(bool &belowMinimum, double defaultNaZam, double minimum, double potential)
{
    const double shortage = minimum - potential;
    belowMinimum = shortage > 0;
    if (!belowMinimum || defaultNaZam == 0)
        return 0;
    return defaultNaZam * std::ceil(shortage / defaultNaZam);
}

QString TShellTowary::FormatWeight(double kilograms)
{
    if (kilograms == 0)
        return QString();
    if (kilograms >= 0.5)
        return FormatFloat(QStringLiteral("###,##0.##\" kg\""), kilograms);
    return FormatFloat(QStringLiteral("###,##0.##\" g\""), kilograms * 1000);
}

void TShellTowary::FormatWeightText(const TField *field, QString &text, bool displayText)
{
    if (!field) {
        text.clear();
        return;
    }
    text = displayText ? FormatWeight(field->AsFloat()) : field->AsString();
}

void TShellTowary::FillViewModeCombo(QComboBox *combo, int selectedMode)
{
    if (!combo)
        return;
    combo->clear();
    for (int mode = 0; mode < TowaryListedViewModes; ++mode)
        combo->addItem(ViewCaptions[mode], mode);
    combo->setCurrentIndex(combo->findData(selectedMode));
}

bool TShellTowary::GetTowaryPoGraphic(const QString &columnName, const TDataSet *dataSet, QPixmap &picture)
{
    struct TCell {
        const char *Column, *Field, *Picture;
    };
    static const TCell cells[] = {
        {"zarezerwowano", "Zarezerwowano", "ILOSC_REZERWACJA"},
        {"zamowiono", "zamowiono", "ILOSC_ZAMDD"},
        {"zamowiono_OO", "zamowiono_OO", "ILOSC_ZAMOO"},
        {"Braki", "Braki", "TOWARY_ALARM"},
    };
    for (const TCell &cell : cells) {
        if (columnName != QLatin1String(cell.Column))
            continue;
        bool found = false;
        if (fieldFloat(dataSet, QString::fromLatin1(cell.Field), found) > 0 && found) {
            picture = stockPicture(QString::fromLatin1(cell.Picture));
            return true;
        }
        return false;
    }
    return false;
}
