#pragma once
// The activity log of the application shell: who did what to which record.
// The client-dataset browse shells write their record actions and applied
// changes to it. The application shell installs the object that writes
// table log; until then there is none and nothing is logged.

#include "services/ServiceRegistry.h"
#include <QString>
#include <memory>

class TClientDataSet;

// Action codes of the entries the shells write.
enum TActivityLogAction : int { alaInsert = 2, alaDelete = 4, alaChanges = 5 };

class IActivityLog {
public:
    virtual ~IActivityLog() = default;
    // One entry: place, action code, the record's GUID link, the info text
    // and the table. Failures reach the caller.
    virtual void LogAction(int Place, int Action, const QString &GUIDLink, const QString &Info,
                           const QString &TableLink) = 0;
    // Posts the dataset's pending edit; when changes are then pending, one
    // entry whose info is the change delta as an XML packet (the server
    // derives the field changes from it); nothing without pending changes.
    virtual void LogDataSetChanges(int Place, int Action, const QString &GUIDLink, TClientDataSet *DataSet,
                                   const QString &TableLink) = 0;
};

// nullptr until the application shell installs one.
IActivityLog *ActivityLog();
