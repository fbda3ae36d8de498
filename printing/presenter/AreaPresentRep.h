#pragma once
// The common frame of the presenters of one business area (goods, the
// weighing and cost statements, and those to come): the base presenter does
// the request, the scenario choice, the sections, the templates and the
// output; an area presenter adds its data after the sections are built
// (ActivateData) and prints only when both succeeded.
//
// Section statements: the first section's parameters may name statements
// "CALL1", "CALL2", ... (one SELECT, WITH or CALL each). Each one present is
// run for the printed object, "%s" and "[GUID]" standing for the object's
// key, which is always sent as a bound value; a second "%s" is a fault of
// the scenario's configuration and stops the request. The rows land in the
// datasets the presenter names (SetCallNames), under which its templates
// see them. Only administrators edit the sections, and the statements run
// read-only within a time limit.

#include "printing/presenter/R_PresentRepPersist.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TMemoryReportData;

class TRAreaPresentRep : public TRPresentRepPersist {
public:
    TRAreaPresentRep();
    ~TRAreaPresentRep() override;

    // The base sections first; without sections nothing more is done and
    // nothing prints. Then ActivateData; a statement that fails shows its
    // message and ends the request without output. When the data was
    // activated the settings' values are read again.
    bool BuildCollector() override;
    void BeforePrepareSection(TFRCollectorItem &Item) override;

    // The rows of a statement under the names the templates use; replaces
    // what an earlier request left under those names.
    void SetReportData(const QStringList &Names, std::unique_ptr<TMemoryReportData> Data);
    // The rows now under a report name (nullptr when none).
    TMemoryReportData *ReportData(const QString &Name) const;

    // The value of a parameter of the first built section (empty when absent).
    QString FirstSectionParam(const QString &Name) const;
    // Runs the first section's statements CALL1..CALLn (n the count of
    // SetCallNames) into their datasets; a missing name is skipped. Raises
    // EDatabaseError with a Polish message for a statement with more than
    // one "%s" or one the server refuses.
    void OpenCallStatements();
    // A statement with its markers sent as bound values, into the report
    // names given (read-only, within the time limit of section statements).
    void OpenStatement(const QString &Sql, const std::vector<std::pair<QString, QString>> &Markers,
                       const QStringList &Names);

protected:
    // The area's own data after the sections were built; false: nothing to
    // print for this scenario.
    virtual bool ActivateData() { return true; }
    // The report names of each section statement: entry i for "CALL<i+1>".
    void SetCallNames(std::vector<QStringList> Names) { m_callNames = std::move(Names); }
    // One of the program's own statements (a CALL of a data routine) with
    // each "?" bound to the next of Args, outside the read-only transaction
    // of section statements (the routines keep work rows in the session and
    // judge rights and keys themselves), into the report names given.
    void OpenBoundCall(const QString &Sql, const QStringList &Args, const QStringList &Names);
    // The key the section statements receive for "%s" and "[GUID]".
    virtual QString CallStatementKey() const { return GetObjectGUID(); }
    // Further markers of section statements and the values bound for them.
    virtual std::vector<std::pair<QString, QString>> CallStatementMarkers() const { return {}; }

private:
    struct TNamedData {
        QStringList Names;
        std::unique_ptr<TMemoryReportData> Data;
    };
    std::vector<TNamedData> m_data;
    std::vector<QStringList> m_callNames;
};

// The rows of a result as report data (its columns by name).
std::unique_ptr<TMemoryReportData> AreaReportRows(const std::unique_ptr<TSQLResult> &Result);
