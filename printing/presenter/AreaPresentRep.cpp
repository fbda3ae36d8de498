/*
 * Fetches the rows that a scenario's printed sections need and hands them to the reports by name.
 * BuildCollector starts a request: it drops the old rows, lets the base class collect the
 * sections, then calls ActivateData. OpenCallStatements and OpenBoundCall turn query results into
 * in-memory tables and store them in m_data through SetReportData; BeforePrepareSection registers
 * those tables with a section's report. m_data owns the tables, so a pointer taken from it lasts
 * only while its entry stays there.
 */
#include "printing/presenter/AreaPresentRep.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/Params.h"
#include "db/SqlResult.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

// Reads the result cell by cell in its own column order. A null Result gives a table without
// columns or rows, not a null pointer.
std::unique_ptr<TMemoryReportData> AreaReportRows(const std::unique_ptr<TSQLResult> &Result)
{
    QStringList columns;
    if (Result)
        for (const TSQLColumn &c : Result->Columns())
            columns << c.Name;
    auto data = std::make_unique<TMemoryReportData>(columns);
    for (int row = 0; Result && row < Result->RowCount(); ++row) {
        std::vector<Variant> values;
        for (int c = 0; c < Result->ColumnCount(); ++c)
            values.push_back(Result->Value(row, c));
        data->AddRow(std::move(values));
    }
    return data;
}

TRAreaPresentRep::TRAreaPresentRep() = default;
TRAreaPresentRep::~TRAreaPresentRep() = default;

bool TRAreaPresentRep::BuildCollector()
{
    // Each request reads its data anew: a statement the scenario no
    // longer names leaves no rows of an earlier print behind.
    m_data.clear();
    if (!TRPresentRepPersist::BuildCollector() || !SectionsFound || Collector.Count() == 0)
        return false;
    bool active = false;
    try {
        // An exception of either kind caught below becomes a message and the answer false. A plain
        // false from ActivateData shows no message here.
        active = ActivateData();
    } catch (const Exception &e) {
        ScreenError(u"Wydruk \"%1\" nie został przygotowany: %2"_s.arg(Scenario, e.Message()));
        return false;
    } catch (const std::exception &e) {
        ScreenError(u"Wydruk \"%1\" nie został przygotowany: %2"_s.arg(Scenario, QString::fromUtf8(e.what())));
        return false;
    }
    if (active) {
        ReadValuesFromIReg();
        Update_V_Values();
    }
    return active;
}

void TRAreaPresentRep::BeforePrepareSection(TFRCollectorItem &Item)
{
    TReport *report = Item.Report();
    if (!report)
        return;
    // One table may carry several names; the report gets the same object under each of them.
    for (const TNamedData &d : m_data)
        for (const QString &name : d.Names)
            report->AddDataSet(name, d.Data.get());
}

void TRAreaPresentRep::SetReportData(const QStringList &Names, std::unique_ptr<TMemoryReportData> Data)
{
    // A name keeps the latest rows only.
    for (auto it = m_data.begin(); it != m_data.end();) {
        for (const QString &name : Names)
            it->Names.removeAll(name);
        // An entry goes only when its last name is taken: with rows stored for A and B, new rows
        // for B leave the old ones under A. erase answers the next position, so the loop does not
        // step again.
        it = it->Names.isEmpty() ? m_data.erase(it) : it + 1;
    }
    m_data.push_back({Names, std::move(Data)});
}

TMemoryReportData *TRAreaPresentRep::ReportData(const QString &Name) const
{
    for (const TNamedData &d : m_data)
        if (d.Names.contains(Name))
            return d.Data.get();
    return nullptr;
}

QString TRAreaPresentRep::FirstSectionParam(const QString &Name) const
{
    if (BuiltSectionParams.empty())
        return QString();
    // The last matching line of the first built section wins. Cutting at the first "=" keeps the
    // later ones: "CALL1 = where a=1" gives "where a=1".
    QString value;
    for (const QString &line : BuiltSectionParams.front())
        if (line.section(u'=', 0, 0).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            value = line.section(u'=', 1).trimmed();
    return value;
}

void TRAreaPresentRep::OpenStatement(const QString &Sql, const std::vector<std::pair<QString, QString>> &Markers,
                                     const QStringList &Names)
{
    SetReportData(Names, AreaReportRows(OpenSectionStatement(Sql, Markers)));
}

void TRAreaPresentRep::OpenCallStatements()
{
    const QString key = CallStatementKey();
    for (size_t i = 0; i < m_callNames.size(); ++i) {
        // The numbers start from 1 and follow m_callNames, so CALL2 fills the names at index 1
        // even when CALL1 is absent.
        const QString name = u"CALL%1"_s.arg(i + 1);
        const QString statement = FirstSectionParam(name);
        if (statement.isEmpty())
            continue;
        // One place for the key: a second one would take a value nobody
        // named, so the scenario's configuration is at fault.
        if (statement.count(u"%s"_s) > 1)
            throw EDatabaseError(u"Polecenie %1 sekcji wydruku ma więcej niż jedno miejsce \"%s\" na klucz "
                                 "drukowanego obiektu; popraw konfigurację scenariusza."_s.arg(name));
        // Only the execution is wrapped. The check above throws outside this block, so its message
        // does not get a second prefix.
        try {
            std::vector<std::pair<QString, QString>> markers = {{u"%s"_s, key}, {u"[GUID]"_s, key}};
            for (const auto &m : CallStatementMarkers())
                markers.push_back(m);
            OpenStatement(statement, markers, m_callNames[i]);
        } catch (const Exception &e) {
            throw EDatabaseError(u"Polecenie %1 sekcji wydruku nie zostało wykonane: %2"_s.arg(name, e.Message()));
        }
    }
}

void TRAreaPresentRep::OpenBoundCall(const QString &Sql, const QStringList &Args, const QStringList &Names)
{
    // The program's own statement with every value bound: the routines
    // judge the rights and the keys themselves, and keep their work rows
    // in the session (so not in a read-only transaction).
    IConnectSupport *work = ConnectSupport();
    if (!work)
        throw EDatabaseError(u"Brak połączenia z bazą danych."_s);
    TParams p;
    // Raised before use, so the parameters are p1, p2 and so on in the order of Args, and Sql has
    // to name them that way.
    int n = 0;
    for (const QString &a : Args)
        p.CreateParam(ftString, u"p%1"_s.arg(++n)).SetValue(a);
    std::unique_ptr<TSQLResult> r;
    work->ExecuteWithParams(Sql, &p, &r);
    SetReportData(Names, AreaReportRows(r));
}
