/*
 * Finds one goods item and hands back its GUID, either by a typed pattern or by a serial number.
 * The pattern road gathers settings and answers into a TGoodsPatternQuery, lets
 * GoodsPatternStatement turn that into SQL, and shows the rows for choice. The last pattern is
 * kept for the whole run and shared by the plain search and the search for similar goods. The
 * serial number road tries an exact match before a partial one and opens a list only when several
 * goods fit. The caller's GUID is written only after a row was found or chosen.
 */
#include "goods/towary/GoodsSearch.h"

#include "goods/towary/StatementSupport.h"
#include "goods/towary/GoodsSearchWindows.h"
#include "goods/towary/GoodsSettings.h"
#include "goods/towary/ShellTowary.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "filters/FilterItem.h"
#include "filters/FilterLiterals.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"

#include <QStringList>

namespace {

// A column the statement did not select is skipped, so the price columns can be labelled even when
// no price class was asked for. An empty label keeps the field's own caption.
void goodsSearchLabel(TDataSet *ds, const QString &name, const QString &label, int width)
{
    if (TField *f = ds->FindField(name)) {
        if (!label.isEmpty())
            f->SetDisplayLabel(label);
        f->SetDisplayWidth(width);
    }
}

// Hidden fields stay in the dataset, so the GUID can still be read from the chosen row.
void goodsSearchHide(TDataSet *ds, const QStringList &names)
{
    for (const QString &name : names)
        if (TField *f = ds->FindField(name))
            f->SetVisible(false);
}

}   // namespace

// Answers a reference to the one stored text, so callers both read and replace the pattern through
// it.
QString &GoodsLastPattern()
{
    static QString pattern;
    return pattern;
}

QString GoodsPatternStatement(const TGoodsPatternQuery &query, int limit)
{
    // The list goes into "in (...)", which standard SQL does not allow to be empty, so "0" stands
    // there when no warehouse is given.
    const QString warehouses = query.Warehouses.isEmpty() ? QStringLiteral("0") : query.Warehouses;
    // The cards' own conditions: the typed words taken literally (their
    // wildcards escaped before the phrase search quotes them), not
    // withdrawn, not deleted, the rights.
    QStringList own;
    // When the phrase search gives no condition, no word condition is added and the cards are
    // narrowed only by the ones below.
    if (const QString words =
            BuildLikeSearchSQL(QStringLiteral("T.symbol;T.nazwa;T.symboludost;T.nrkatalogowylist;T.info"),
                               EscapeLikeLiteral(query.Pattern));
        !words.isEmpty())
        own << words;
    // These two conditions are there for every query, so the WHERE is never empty and further
    // conditions can be appended to it.
    own << QStringLiteral(" (T.promocja_status <> 2) ") << QStringLiteral("T.deleted = 0");
    QString ownWhere = QStringLiteral(" WHERE ") + own.join(QStringLiteral(" AND "));
    if (!query.RightsPerson.isEmpty())
        ownWhere += GoodsRightsCondition(QStringLiteral("T"), query.RightsPerson);
    QString sql = QStringLiteral(
        "SELECT T.symbol, P.magazyn, T.nazwa, T.guid, T.usluga, T.deleted,  ifnull(P.ilosc,0) as ilosc, J.Nazwa as "
        "jednostka, P.zamowiono as zamowiono,  P.zamowiono_oo as zamowiono_oo, P.zarezerwowano as zarezerwowano ");
    // Selected only together with the price joins further down, which test the same PriceClass; C
    // and W do not exist without them.
    if (query.PriceClass > 0)
        sql += QStringLiteral(" ,C.cena, W.Symbol as Waluta ");
    QStringList stock;
    // Without a condition on the stock rows every card gives a row at least,
    // so the first rows come from the first cards by symbol: those are
    // chosen first, and only their stock rows are joined and sorted (all the
    // matching cards' rows were sorted before).
    const bool firstCards = !query.OtherWarehouses && !query.OnlyInStock;
    const QString cards = firstCards ? QStringLiteral("(SELECT T.* FROM TowrNg T %1 ORDER BY T.symbol LIMIT %2) T")
                                           .arg(ownWhere)
                                           .arg(limit + 1)
                                     : QStringLiteral("TowrNg T");
    // OtherWarehouses takes precedence: OnlyInStock is not looked at in this branch. All stock
    // rows are joined, then those kept have a non-zero quantity, belong to a service or lie in the
    // listed warehouses.
    if (query.OtherWarehouses) {
        sql += QStringLiteral(" FROM %1 LEFT JOIN TowrPo P ON P.idnTowr = T.GUID  LEFT JOIN Jednostki J ON "
                              "T.jednostka=J.idn ")
                   .arg(cards);
        stock << QStringLiteral("((P.ilosc <> 0) or (T.usluga = 1) or (magazyn in (%1))) ").arg(warehouses);
    } else {
        // The warehouse list stands in the join and not in the WHERE, so a card without stock
        // there still gives one row with an ifnull quantity of 0. Moved to the WHERE, it would
        // drop such cards.
        sql += QStringLiteral(" FROM %1 LEFT JOIN TowrPo P ON P.idnTowr = T.GUID AND P.magazyn in (%2)  LEFT "
                              "JOIN Jednostki J ON T.jednostka=J.idn ")
                   .arg(cards, warehouses);
        if (query.OnlyInStock)
            stock << QStringLiteral(" ((P.ilosc > 0) or (T.usluga = 1)) ");
    }
    // A left join as well: a card without a price in this class keeps its row. An inner join would
    // also break the reckoning that the first limit + 1 cards give enough rows.
    if (query.PriceClass > 0)
        sql += QStringLiteral(" LEFT JOIN cennik C ON C.idntowr=T.GUID and C.klasa = %1  LEFT JOIN waluty W ON "
                              "W.idn=C.waluta ")
                   .arg(query.PriceClass);
    // With firstCards the card conditions already sit inside the subquery. Otherwise one of the
    // two stock conditions was added above, so the text after " AND " is never empty.
    const QString where = firstCards ? QString() : ownWhere + QStringLiteral(" AND ") + stock.join(QStringLiteral(" AND "));
    // One row more than the limit is asked for: with 1000, a result of 1001 rows tells the caller
    // that the list was cut.
    return sql + where + QStringLiteral(" Order by T.symbol, P.magazyn LIMIT %1").arg(limit + 1);
}

// With ask false the last pattern is used as it stands. The steps run in order: pattern, view,
// warehouses, query, choice; a cancelled pattern leaves the remembered one unchanged.
bool GoodsFindByPattern(QString &GUID, int warehouse, bool ask)
{
    IConnectSupport *work = ConnectSupport();
    IDbGuiSupport *choice = DbGuiSupport();
    if (!work || !choice)
        return false;
    TGoodsPatternQuery query;
    query.PriceClass = ReadGoodsSettingInt(QStringLiteral("Domyslna_klasa_cen"), 0, TowarySettingsPath);
    const bool chooseView =
        ReadGoodsSettingBool(QStringLiteral("WyborWidokuWWyszukiwaniuTowarow"), false, TowarySettingsPath);
    const int otherWarehouses =
        ReadGoodsSettingInt(QStringLiteral("WyszukiwanieTowarowInneMagazyny"), 0, TowarySettingsPath);
    // With "WidoczneSegmentyNazw" the name-segment dialog composes the
    // pattern (typed where the dialog is not installed).
    IGoodsSearchWindows *segments = GoodsSearchWindows();
    if (ask && segments && ReadGoodsSettingBool(QStringLiteral("WidoczneSegmentyNazw"), false, TowarySettingsPath)) {
        // The segment dialog gets an empty text here, while the typed road below starts from the
        // last pattern.
        QString pattern;
        if (!segments->AskSegmentPattern(pattern))
            return false;
        GoodsLastPattern() = pattern;
    } else if (ask) {
        QString pattern = GoodsLastPattern();
        if (!Screen().ValueDialogs().InputQuery(QStringLiteral("Podaj szukany wzorzec"), QStringLiteral("Wzorzec:"),
                                                pattern))
            return false;
        GoodsLastPattern() = pattern;
    }
    query.Pattern = GoodsLastPattern();
    if (chooseView) {
        // "Wszystkie" is offered as preselected; only index 0 limits the list to goods in stock.
        // When the view is not asked for, all goods are shown.
        int index = 1;
        // A cancelled choice means the first view.
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(
                QStringLiteral("Widok"), {QStringLiteral("Tylko będące na stanie"), QStringLiteral("Wszystkie")},
                index) < 0)
            index = 0;
        query.OnlyInStock = index == 0;
    }
    // The question is put only when the setting is exactly 1; answering no brings in the other
    // warehouses.
    if (otherWarehouses == 1)
        query.OtherWarehouses = !ScreenQuestion(QStringLiteral("Tylko magazyn z dokumentu."), true);
    // Warehouse 3 gives "3"; warehouse 0 gives the numbers of the user's list, such as "1, 2, 5".
    QStringList numbers;
    if (warehouse != 0)
        numbers << QString::number(warehouse);
    else
        for (const TStatementWarehouse &w : StatementWarehouses(1))
            numbers << QString::number(w.Number);
    query.Warehouses = numbers.join(QStringLiteral(", "));
    query.RightsPerson = StatementRightsPerson(GoodsRightsSetting);
    auto ds = work->OpenQueryOwned(GoodsPatternStatement(query, GoodsPatternRowLimit));
    if (!ds || ds->IsEmpty()) {
        ScreenMessage(QStringLiteral(" Brak pozycji "));
        return false;
    }
    // Taken before the extra row is deleted, because the caption below still compares it with the
    // limit.
    const int count = ds->RecordCount();
    if (count > GoodsPatternRowLimit) {
        // The row past the limit only tells that more exist.
        ds->Last();
        ds->Delete();
        ds->First();
    }
    goodsSearchLabel(ds.get(), QStringLiteral("symbol"), QStringLiteral("Symbol"), 20);
    goodsSearchLabel(ds.get(), QStringLiteral("magazyn"), QStringLiteral("Mag."), 5);
    goodsSearchLabel(ds.get(), QStringLiteral("nazwa"), QStringLiteral("Nazwa"), 40);
    goodsSearchLabel(ds.get(), QStringLiteral("ilosc"), QStringLiteral("Ilość"), 7);
    goodsSearchLabel(ds.get(), QStringLiteral("zamowiono_oo"), QStringLiteral("Zam.OO"), 7);
    goodsSearchLabel(ds.get(), QStringLiteral("zamowiono"), QStringLiteral("Zam.DD"), 7);
    goodsSearchLabel(ds.get(), QStringLiteral("zarezerwowano"), QStringLiteral("Rezerw."), 7);
    goodsSearchLabel(ds.get(), QStringLiteral("jednostka"), QStringLiteral("jm."), 7);
    goodsSearchLabel(ds.get(), QStringLiteral("Waluta"), QStringLiteral("Waluta"), 5);
    goodsSearchLabel(ds.get(), QStringLiteral("cena"), QStringLiteral("Cena"), 10);
    // The cast gives null when the price column is missing, so nothing is formatted then. The
    // third section of the format shows a zero price as a blank.
    if (auto *price = qobject_cast<TNumericField *>(ds->FindField(QStringLiteral("cena"))))
        price->SetDisplayFormat(QStringLiteral("###,##0.00;-###,##0.00;\" \""));
    goodsSearchHide(ds.get(), {QStringLiteral("guid"), QStringLiteral("usluga"), QStringLiteral("deleted")});
    const QString caption = count > GoodsPatternRowLimit
        ? QStringLiteral("Szukaj wg wzorca: pokazano pierwsze %1 pozycji, zawęź wzorzec").arg(GoodsPatternRowLimit)
        : QStringLiteral("Szukaj wg wzorca");
    // The GUID is read from the row the choice leaves current, so the dataset must not be moved in
    // between.
    if (!choice->ChoiceFromDataSet(caption, ds.get(), 900, 500) || ds->IsEmpty())
        return false;
    GUID = ds->FieldByName(QStringLiteral("guid"))->AsString();
    return true;
}

bool GoodsFindSimilar(QString &GUID, int warehouse, const QString &currentName)
{
    // Replaces the remembered pattern at once, so the name stays there even when the search is
    // then cancelled.
    GoodsLastPattern() = currentName;
    return GoodsFindByPattern(GUID, warehouse, true);
}

bool GoodsFindBySerialNumber(const QString &serial, QString &GUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams exact;
    exact.CreateParam(ftString, QStringLiteral("n")).SetValue(serial);
    // An exact number ends the search at once, so a number that is also part of longer ones does
    // not open the list.
    if (auto ds = work->OpenQueryOwned(QStringLiteral("SELECT idntowr FROM oppo WHERE nrseryjny = :n LIMIT 1"), &exact);
        ds && !ds->IsEmpty()) {
        GUID = ds->FieldByName(QStringLiteral("idntowr"))->AsString();
        return true;
    }
    TParams like;
    // The typed text is escaped before the outer wildcards are added: "A_1" finds "XA_12" but not
    // "XAB12".
    like.CreateParam(ftString, QStringLiteral("n")).SetValue(u'%' + EscapeLikeLiteral(serial) + u'%');
    // One row per goods, its lowest matching number shown.
    auto ds = work->OpenQueryOwned(
        QStringLiteral("SELECT MIN(nrseryjny) AS nrseryjny, MIN(towrsymb) AS towrsymb, MIN(towrnazwa) AS towrnazwa, "
                       "idntowr FROM oppo WHERE nrseryjny LIKE :n GROUP BY idntowr ORDER BY nrseryjny"),
        &like);
    if (!ds || ds->IsEmpty())
        return false;
    // A single goods item is taken without asking. The choice service is needed only here, so
    // exact and single hits work without it.
    if (ds->RecordCount() > 1) {
        goodsSearchLabel(ds.get(), QStringLiteral("nrseryjny"), QStringLiteral("Nr seryjny"), 35);
        goodsSearchLabel(ds.get(), QStringLiteral("towrsymb"), QStringLiteral("Symbol"), 45);
        goodsSearchLabel(ds.get(), QStringLiteral("towrnazwa"), QStringLiteral("Nazwa"), 50);
        goodsSearchHide(ds.get(), {QStringLiteral("idntowr")});
        IDbGuiSupport *choice = DbGuiSupport();
        if (!choice || !choice->ChoiceFromDataSet(QStringLiteral("Wybierz towar: "), ds.get(), 600, 800))
            return false;
    }
    GUID = ds->FieldByName(QStringLiteral("idntowr"))->AsString();
    return !GUID.isEmpty();
}
