/*
 * Supplies what the stock statements share: SQL conditions that limit the rows to a person's
 * groups, the fiscal year put into the text, and client datasets with their fields and sums. The
 * GUID from StatementRightsPerson is meant for the two condition functions, where an empty one
 * means no limit and adds no SQL.
 */
#include "goods/stan/StatementSupport.h"

#include "goods/towary/GoodsSettings.h"
#include "goods/towary/ShellTowary.h"

#include "sorvan/FiscalYear.h"
#include "user/IUser60.h"

#include "connection/ConnectSupport.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/AggregateField.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ShellServices.h"

#include <QSet>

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
    return QStringLiteral("(select grp.grupaGUID from grupy_osob grp where grp.osobaGUID=%1)")
        .arg(ConnectionQuotedText(personGUID));
}

}   // namespace

QString GoodsRightsCondition(const QString &goodsAlias, const QString &personGUID)
{
    if (personGUID.isEmpty())
        return QString();
    // A null or blank ugrpGUID counts as 'ALL', so goods without a group are seen by a person who
    // belongs to 'ALL'.
    return QStringLiteral(" AND (ifnull(nullif(%1.ugrpGUID,''),'ALL') IN %2) ").arg(goodsAlias, groupsOf(personGUID));
}

QString DocumentRightsCondition(const QString &docAlias, const QString &finAlias, bool finFallsBack,
                                const QString &personGUID)
{
    if (personGUID.isEmpty())
        return QString();
    const QString doc = QStringLiteral("ifnull(nullif(%1.ugrpGUID,''),'ALL')").arg(docAlias);
    // With finFallsBack a blank group on the finAlias row takes that of the docAlias row: '{G}'
    // and '' are both tested as '{G}'.
    const QString fin = finFallsBack ? QStringLiteral("ifnull(nullif(%1.ugrpGUID,''),%2)").arg(finAlias, doc)
                                     : QStringLiteral("ifnull(nullif(%1.ugrpGUID,''),'ALL')").arg(finAlias);
    const QString groups = groupsOf(personGUID);
    // One side is enough: the row stays when the person is in either group.
    return QStringLiteral(" AND (%1 IN %3 or %2 IN %3) ").arg(doc, fin, groups);
}

QString ReplaceFiscalYear(QString sql)
{
    return sql.replace(QStringLiteral("#rok#"), QString::number(ActiveFiscalYear()));
}

void MakeStatementFields(TJSQLClientDataSet *dataSet, const QString &sql)
{
    // Emptied first, so that a repeated call replaces the earlier fields instead of adding to
    // them.
    dataSet->Close();
    dataSet->Fields().Clear();
    dataSet->FieldDefs().Clear();
    TSQLConnection *connection = dataSet->SQLConnection();
    if (!connection)
        return;
    // A line break first, so that a statement ending in a line comment still
    // takes the limit.
    const std::unique_ptr<TSQLResult> columns = connection->ExecuteQuery(sql + QStringLiteral("\n LIMIT 0"));
    QSet<QString> seen;
    for (const TSQLColumn &c : columns->Columns()) {
        // A join can return one name twice. The first column is kept and case is ignored, so GUID
        // and guid make one field.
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
    if (width > 0)
        sum->SetDisplayWidth(width);
    sum->SetActive(true);
    return sum;
}

TJSQLClientDataSet *MakeStatementDataSet(TComponent *owner, const QString &name)
{
    auto *ds = new TJSQLClientDataSet(owner);
    ds->SetName(name);
    // Without a connection service the dataset is still made, only with no connection set.
    if (IConnectSupport *work = ConnectSupport())
        ds->SetSQLConnection(work->GetConnection());
    return ds;
}
