/*
 * Turns the shell's filter items into a series of stored procedure calls and then points the shell
 * at the table they fill. The path runs in three steps at each preparation: the warehouse and date
 * items are switched on, the filter values are copied into the public settings, and the settings
 * become statement texts that run in list order before the final select is set. Settings whose
 * item is missing keep what the owner gave them, so the same code serves a shell with and without
 * a filter container.
 */
#include "goods/towary/ShlZestStan_mag_towaru.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/ScreenApplication.h"

#include <QRegularExpression>

namespace {

// Places 1, 4 and 5 already stand between quotes and take bare text; the others stand open, so
// their arguments must bring their own quotes or be numbers.
const QString CallPattern =
    QStringLiteral(" call zelto_stan_mag_towaru('%1', %2, %3, '%4', '%5', %6,%7,%8,'','') ");

QString literalOrEmpty(const QString &value) { return value.isEmpty() ? QStringLiteral("''") : ConnectionQuotedText(value); }

// A missing, inactive or valueless item gives a null date, which ServerCalls sends as an empty
// text.
QDate itemDate(const TFilterItem *item)
{
    if (!item || !item->Active() || !item->ValueDown().HasValue())
        return QDate();
    return DateTimeToQDate(item->ValueDown().ToDateTime());
}

}   // namespace

TShlZestStan_mag_towaru::TShlZestStan_mag_towaru(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShlZestStan_mag_towaru"));
    KeyFieldName = QStringLiteral("idnmag");
}

void TShlZestStan_mag_towaru::GetDefaultSQL(QString &sql)
{
    sql = QStringLiteral("select * from t_stany_magazyny ");
    SQLStage = ssNone;
}

// readFilterItems reads an inactive item as having no value, so these three are switched on first
// and their values count even when they were switched off. The counterparty, agent and kind items
// keep their state: inactive means no limit there.
void TShlZestStan_mag_towaru::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    if (TFilterConteners *filters = GetFilters())
        if (TFilterCollection *items = filters->Filters())
            for (const char *name : {"magazyn", "DataOd", "DataDo"})
                if (TFilterItem *item = items->ItemByName(QString::fromLatin1(name)))
                    item->SetActive(true);
}

// An absent item leaves its setting alone, while one that is present but inactive resets it: texts
// become empty and Rodzaj becomes -1.
void TShlZestStan_mag_towaru::readFilterItems()
{
    TFilterConteners *filters = GetFilters();
    TFilterCollection *items = filters ? filters->Filters() : nullptr;
    if (!items)
        return;
    if (TFilterItem *item = items->ItemByName(QStringLiteral("magazyn"))) {
        // Emptied only once the item is found, so the owner's list survives without it.
        Magazyny.clear();
        if (item->Flag() == FilterEnums::ffIN) {
            // Every whole number in the list text counts: "1,5,12" gives 1, 5 and 12. A text
            // without numbers leaves the list empty, which later brings up NoWarehouseMessage.
            static const QRegularExpression number(QStringLiteral("-?\\d+"));
            for (auto m = number.globalMatch(item->ValueAArrayStrIN()); m.hasNext();)
                Magazyny << m.next().captured().toInt();
        } else {
            // Without a value this adds 0, so the single-value branch always leaves exactly one
            // entry.
            Magazyny << (item->Active() && item->ValueDown().HasValue() ? item->ValueDown().ToInt() : 0);
        }
    }
    if (TFilterItem *item = items->ItemByName(QStringLiteral("DataOd")))
        DataOd = itemDate(item);
    if (TFilterItem *item = items->ItemByName(QStringLiteral("DataDo")))
        DataDo = itemDate(item);
    auto text = [items](const char *name, QString &value) {
        if (TFilterItem *item = items->ItemByName(QString::fromLatin1(name)))
            value = item->Active() ? VarToStr(item->ValueDown()) : QString();
    };
    text("kontrGUID", KontrGUID);
    text("akwizytorGUID", AkwizytorGUID);
    // 0 is a kind like the others, hence -1 for no limit and the test for 0 or more in
    // ServerCalls.
    if (TFilterItem *item = items->ItemByName(QStringLiteral("rodzaj")))
        Rodzaj = item->Active() && item->ValueDown().HasValue() ? item->ValueDown().ToInt() : -1;
}

// Only builds texts and sends nothing. The list has one opening call and two per warehouse: for
// warehouses 1 and 5 that is five statements, and for an empty list just the opening one.
QStringList TShlZestStan_mag_towaru::ServerCalls() const
{
    const QString none = QStringLiteral("\"\"");
    QStringList calls;
    calls << CallPattern.arg(QStringLiteral("CREATE_TABLE_FOR_MAGAZYNY"), QStringLiteral("''"), QStringLiteral("0"),
                             QString(), QString(), none, none, none);
    const QString od = DataOd.isValid() ? DataOd.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    const QString dd = DataDo.isValid() ? DataDo.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    const QString rodzaj = Rodzaj >= 0 ? ConnectionQuotedText(QString::number(Rodzaj)) : QStringLiteral("''");
    for (int magazyn : Magazyny) {
        // The PRZEPISZ_REKORDY call has to follow each computing call before the next warehouse
        // starts, so the two stay together inside the loop.
        calls << CallPattern.arg(QStringLiteral("0"), ConnectionQuotedText(TowarGUID), QString::number(magazyn), od, dd,
                                 literalOrEmpty(KontrGUID), literalOrEmpty(AkwizytorGUID), rodzaj);
        calls << CallPattern.arg(QStringLiteral("PRZEPISZ_REKORDY"), QStringLiteral("''"), QStringLiteral("0"),
                                 QString(), QString(), none, none, none);
    }
    return calls;
}

// The settings must be read before ServerCalls, which looks only at them. An empty warehouse list
// still sends the opening call, tells the user and sets the select; without a connection service
// nothing is sent.
void TShlZestStan_mag_towaru::Data_PrepareSQLAfterFilter()
{
    readFilterItems();
    IConnectSupport *work = ConnectSupport();
    if (work)
        for (const QString &sql : ServerCalls())
            work->ExecSQL(sql);
    if (Magazyny.isEmpty())
        ScreenMessage(NoWarehouseMessage);
    SetDefaultSQL(QStringLiteral("select * from t_stany_magazyny "));
}

void TShlZestStan_mag_towaru::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    const struct {
        const char *Name, *Label;
    } labels[] = {{"magazyn", "Magazyn"},         {"idnmag", "Id mag"},     {"towrsymb", "Towr symb."},
                  {"datawplywu", "Data wpływu"},  {"stanpocz", "Stan pocz."}, {"przyjeto", "Przyjęto"},
                  {"wydano", "Wydano"},           {"stan", "Stan"}};
    // Columns the table does not have are skipped.
    for (const auto &l : labels)
        if (TField *f = dataSet->FindField(QString::fromLatin1(l.Name)))
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
}
