/*
 * Supplies the parts from which stock and turnover statements are put together: pieces of SQL
 * text, datasets with fields, the warehouse choice and filter items. The person found by
 * StatementRightsPerson is passed to the two condition builders, whose empty result for an empty
 * person lets callers append them without a test. MakeStatementDataSet comes before
 * MakeStatementFields, which needs its connection, and sum or calculated fields are added after
 * that, since making the statement's fields clears the earlier ones. The confirmed warehouse marks
 * are one list shared by the whole program.
 */
#include "goods/towary/StatementSupport.h"

#include "goods/towary/GoodsSettings.h"
#include "goods/towary/GoodsWindows.h"
#include "goods/towary/ShellTowary.h"

#include "sorvan/FiscalYear.h"
#include "user/IUser60.h"

#include "parties/kontrah/D_Kontrahent.h"

#include "connection/ConnectSupport.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/AggregateField.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "filters/FilterConteners.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/ValueDialogs.h"

#include <QRegularExpression>
#include <QSet>

// An empty result means no limit on the rows. The setting counts as off when it is not stored.
QString StatementRightsPerson(const QString &setting)
{
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    if (!user || user->IsAdministrator() || user->GetMode() == rmAdministrator)
        return QString();
    if (!ReadGoodsSettingBool(setting, false, TowarySettingsPath))
        return QString();
    return user->GetPersonGUID();
}

namespace {

// The person's groups, read once per statement rather than counted per row.
QString groupsOf(const QString &personGUID)
{
    // The brackets belong to the text, so it can stand directly after IN.
    return QStringLiteral("(select grp.grupaGUID from grupy_osob grp where grp.osobaGUID=%1)")
        .arg(ConnectionQuotedText(personGUID));
}

}   // namespace

// nullif turns an empty group into Null and ifnull turns that into 'ALL', so goods without a group
// are seen by persons who have an 'ALL' row in grupy_osob. The text begins with AND and therefore
// needs a condition before it.
QString GoodsRightsCondition(const QString &goodsAlias, const QString &personGUID)
{
    if (personGUID.isEmpty())
        return QString();
    return QStringLiteral(" AND (ifnull(nullif(%1.ugrpGUID,''),'ALL') IN %2) ").arg(goodsAlias, groupsOf(personGUID));
}

// Example: the document has group A and its financial document none. With finFallsBack both read
// A, so only members of A see the row; without it the financial side reads 'ALL', and members of
// that group see the row too.
QString DocumentRightsCondition(const QString &docAlias, const QString &finAlias, bool finFallsBack,
                                const QString &personGUID)
{
    if (personGUID.isEmpty())
        return QString();
    const QString doc = QStringLiteral("ifnull(nullif(%1.ugrpGUID,''),'ALL')").arg(docAlias);
    const QString fin = finFallsBack ? QStringLiteral("ifnull(nullif(%1.ugrpGUID,''),%2)").arg(finAlias, doc)
                                     : QStringLiteral("ifnull(nullif(%1.ugrpGUID,''),'ALL')").arg(finAlias);
    const QString groups = groupsOf(personGUID);
    // The outer brackets keep the "or" from reaching into the conditions around it.
    return QStringLiteral(" AND (%1 IN %3 or %2 IN %3) ").arg(doc, fin, groups);
}

// The year is written into the text when this runs, so a statement must be built again after the
// active year changes.
QString ReplaceFiscalYear(QString sql)
{
    return sql.replace(QStringLiteral("#rok#"), QString::number(ActiveFiscalYear()));
}

// The statement runs with a zero row limit just to learn its columns. It must accept a LIMIT at
// its end, so it cannot carry one of its own there or a closing semicolon.
void MakeStatementFields(TJSQLClientDataSet *dataSet, const QString &sql)
{
    dataSet->Close();
    dataSet->Fields().Clear();
    dataSet->FieldDefs().Clear();
    TSQLConnection *connection = dataSet->SQLConnection();
    // The old fields are already gone here: without a connection the dataset stays closed and has
    // no fields.
    if (!connection)
        return;
    // A line break first, so that a statement ending in a line comment still
    // takes the limit.
    const std::unique_ptr<TSQLResult> columns = connection->ExecuteQuery(sql + QStringLiteral("\n LIMIT 0"));
    // Names are compared in lower case, so "Opis" and "opis" count as one column and the first
    // wins.
    QSet<QString> seen;
    for (const TSQLColumn &c : columns->Columns()) {
        if (seen.contains(c.Name.toLower()))
            continue;
        seen.insert(c.Name.toLower());
        dataSet->FieldDefs().Add(c.Name, c.FieldType, c.Size, false);
    }
    CreatePersistentFields(dataSet, false);
}

TAggregateField *AddSumField(TDataSet *dataSet, const QString &name, const QString &label, const QString &expression,
                             const QString &format, int width)
{
    TAggregateField *sum = CreateAggregateField(dataSet, name, label, expression);
    sum->SetDisplayFormat(format);
    sum->SetAlignment(taRightJustify);
    // A width of 0 leaves the field's own display width.
    if (width > 0)
        sum->SetDisplayWidth(width);
    sum->SetActive(true);
    return sum;
}

void AddGrossValueField(TDataSet *dataSet)
{
    // Makes a second call harmless: the dataset gets one such field at most.
    if (dataSet->FindField(QStringLiteral("wartosc_brt_r")))
        return;
    auto *gross = new TFloatField;
    gross->SetFieldName(QStringLiteral("wartosc_brt_r"));
    gross->SetFieldKind(fkCalculated);
    gross->SetDisplayLabel(QStringLiteral("Wartość brt."));
    gross->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    gross->SetDataSet(dataSet);
}

// The dataset is returned even without a connection service; MakeStatementFields then leaves it
// without fields.
TJSQLClientDataSet *MakeStatementDataSet(TComponent *owner, const QString &name)
{
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(name);
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    return ds;
}

// There are two sources: the rows of the warehouses place, which carry the user's levels, and the
// Magazyny table, which is read when no level is asked for or the place is not there.
QList<TStatementWarehouse> StatementWarehouses(int minLevel)
{
    QList<TStatementWarehouse> list;
    IGoodsWindows *windows = GoodsWindows();
    TDataSet *places = windows ? windows->WarehouseRows() : nullptr;
    if (minLevel > 0 && places) {
        // The place's rows carry the user's levels (upr_prz, upr_roz).
        TDataSet *ds = places;
        // A closed place gives an empty list and not the unfiltered table.
        if (!ds->Active())
            return list;
        // The loop moves the place's own cursor. The bookmark brings it back, and controls stay
        // disabled until then so that views do not follow the walk.
        const TBookmark mark = ds->GetBookmark();
        ds->DisableControls();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Left out only when both levels are too low: with minLevel 2, receipt 1 and issue 2
            // is still listed.
            if (ds->FieldByName(QStringLiteral("upr_prz"))->AsFloat() < minLevel &&
                ds->FieldByName(QStringLiteral("upr_roz"))->AsFloat() < minLevel)
                continue;
            list.append({ds->FieldByName(QStringLiteral("IdnMagazynu"))->AsInteger(),
                         ds->FieldByName(QStringLiteral("Opis"))->AsString()});
        }
        ds->GotoBookmark(mark);
        ds->EnableControls();
        // The place's rows come in its current order; sorting gives the same order as the table's
        // query below.
        std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.Number < b.Number; });
        return list;
    }
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return list;
    const std::unique_ptr<TSQLResult> rows =
        work->GetConnection()->ExecuteQuery(QStringLiteral("SELECT IdnMagazynu, Opis FROM Magazyny ORDER BY IdnMagazynu"));
    for (int i = 0; i < rows->RowCount(); ++i)
        list.append({rows->Value(i, 0).ToInt(), VarToStr(rows->Value(i, 1))});
    return list;
}

// Each entry is shown as number and name, and the number is read back from the ticked text, so it
// must stay at the front of the entry. Cancelling leaves both chosen and the marks as they were.
bool ChooseStatementWarehouses(const QList<TStatementWarehouse> &warehouses, const QString &caption,
                               QList<int> &chosen)
{
    QStringList entries;
    for (const TStatementWarehouse &w : warehouses)
        entries << QStringLiteral("%1 %2").arg(w.Number).arg(w.Name);
    QString ticked;
    if (!Screen().ValueDialogs().ExecuteCheckList(ticked, entries.join(u'\n'), QStringLiteral("\n"), false, false,
                                                  caption, QStringLiteral("\n")))
        return false;
    chosen.clear();
    // Each ticked entry starts with its warehouse's number, in list order.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)"));
    // "12 Hurt" gives 12; a number that occurs twice is taken once. With nothing ticked the list
    // is empty and the result is still true, so callers must handle an empty choice.
    for (const QString &entry : ticked.split(u'\n', Qt::SkipEmptyParts))
        if (const auto m = number.match(entry); m.hasMatch() && !chosen.contains(m.captured(1).toInt()))
            chosen << m.captured(1).toInt();
    StatementWarehouseMarks() = chosen;
    return true;
}

QList<int> &StatementWarehouseMarks()
{
    // Lives as long as the program and starts empty; the reference lets callers change the marks
    // directly.
    static QList<int> marks;
    return marks;
}

TClientDataSet *CounterpartyFilterLookup(const QString &fieldName)
{
    // The name is lowered once, so the names compared below must be written in lower case.
    const QString f = fieldName.toLower();
    IGoodsWindows *windows = GoodsWindows();
    const auto list = [windows](TCounterpartyList which) { return windows ? windows->CounterpartyRows(which) : nullptr; };
    TDKontrahent *module = DKontrahent();
    TDataSet *ds = nullptr;
    if (f == u"dostawcaguid" || f == u"dostawca" || f == u"t.dostawca")
        ds = list(TCounterpartyList::Suppliers);
    else if (f == u"akwizytorguid")
        ds = list(TCounterpartyList::Agents);
    else if (f == u"kontrguid" || f == u"platnikguid") {
        // Only this list has a second source: when the place gives none, the counterparties module
        // opens its own.
        ds = list(TCounterpartyList::Counterparties);
        if (!ds && module) {
            module->OpenKontrah();
            ds = module->cdsKontrah;
        }
    }
    // Gives nullptr for an unknown name, and also when the list found is not a client dataset.
    return dynamic_cast<TClientDataSet *>(ds);
}

// Labels are read as UTF-8 and may hold Polish letters; names, columns, aliases and lookup
// statements are read as Latin-1 and should stay plain ASCII.
void AddStatementFilterItems(TFilterConteners *fc, std::initializer_list<TStatementFilterItem> items)
{
    for (const TStatementFilterItem &d : items) {
        TFilterItem *item = fc->Filters()->Add();
        item->SetName(QString::fromLatin1(d.Name));
        item->SetFieldName(QString::fromLatin1(d.Field));
        item->SetAliasName(QString::fromLatin1(d.Alias));
        item->SetDisplayLabel(QString::fromUtf8(d.Label));
        item->SetFieldType(d.Type);
        item->SetAvaibleFlags(d.Available);
        item->SetFlag(d.First);
        if (d.Type == ftInteger) {
            item->SetValueDown(Variant(0));
            item->SetValueUp(Variant(0));
        }
        if (d.LookUpSQL)
            item->SetLookUpSQL(QString::fromLatin1(d.LookUpSQL));
        item->SetActive(d.Active);
    }
}

// Example of the lookup: key 7 with "A" for year 0 and "B" for the active year offers "B"; a key
// with a value for year 0 alone offers that one. A key that has rows only in other years does not
// appear.
void AddCategoryFilterItem(TFilterConteners *fc, const QString &name, const QString &field, const QString &alias,
                           const QString &label, int colnr, int typ)
{
    TFilterItem *item = fc->Filters()->Add();
    item->SetName(name);
    item->SetFieldName(field);
    item->SetAliasName(alias);
    item->SetDisplayLabel(label);
    item->SetFieldType(ftInteger);
    item->SetValueDown(Variant(0));
    item->SetValueUp(Variant(0));
    item->SetAvaibleFlags(FilterFlags({ffEqu, ffIN}));
    item->SetFlag(ffEqu);
    // One row per key: the working year's value, else the value of every
    // year (rok 0); other years' values are not offered.
    item->SetLookUpSQL(QStringLiteral("select klucz, IFNULL(MAX(IF(rok <> 0, valuex, NULL)), MAX(IF(rok = 0, valuex, "
                                      "NULL))) as valuex from katcols where colnr = %1 and typ = %2 and rok IN (0, %3) "
                                      "group by klucz")
                           .arg(colnr)
                           .arg(typ)
                           .arg(ActiveFiscalYear()));
    item->SetActive(false);
}
