#pragma once
// TDSorqLog: the data module of the activity-log browser. The application
// makes it at start-up and keeps it under "DSorqLog"; the log browser
// window (TFDBCSorqLog) shows its shell. It holds the log's client dataset
// over the log shell, the filters of the browser (the default view: the
// entries of the last seven days), and the lists of places and actions that
// the filters offer.

#include "ui/DataModule.h"

#include <QDate>
#include <memory>

class TClientDataSet;
class TDataSource;
class TFilterConteners;
class TFilterItem;
class TJSQLClientDataSet;
class TShellLog;

class TDSorqLog : public TDataModule {
public:
    // Days of the default view, today included.
    static constexpr int DefaultDays = 7;

    explicit TDSorqLog(TComponent *Owner = nullptr);
    ~TDSorqLog() override;

    // Owned by the module.
    TJSQLClientDataSet *cdsLog;
    TShellLog *ShellLog;
    TDataSource *dsLog;
    TFilterConteners *FCLog;
    // The field changes of one entry (filled by the browser's details).
    TClientDataSet *cdsXMLInfo;

    // The lists of places and actions; nullptr until OpenLookups read them.
    TClientDataSet *cdsLogMiejsca() const { return m_places.get(); }
    TClientDataSet *cdsLogCzynn() const { return m_actions.get(); }
    // Reads the two lists when they are not read yet, and binds the log's
    // dataset to the work object's connection. Nothing without one.
    void OpenLookups();
    // The list a filter offers for its field: places, actions, or the users
    // of the application module ("useridn"); nullptr for other fields.
    TClientDataSet *LookUpDataSet(const QString &FieldName) const;

    // The date filter on the days from today - DefaultDays + 1 to today,
    // whole days, active.
    void SetDefaultDateFilter(const QDate &Today);
    TFilterItem *DateFilter() const;

    // The date filter's condition: a date bound covers its whole day, so the
    // upper one ends before the next midnight (the index on czas serves it).
    static QString DateCondition(const TFilterItem &Item);

private:
    std::unique_ptr<TClientDataSet> m_places, m_actions;
};

// The module of the run; nullptr until it is made or when its creation failed.
TDSorqLog *DSorqLog();
