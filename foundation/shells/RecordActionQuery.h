#pragma once
// IRecordActionQuery: a shell that asks a document controller for an action
// (its request source) may answer this interface to take part in the
// action. Each query gets the edit mode of the action (3 insert, 2 edit,
// 1 delete, as TPersistentDataSetBrowseShell::TRecordAction numbers them)
// and the controller; false refuses the action. The controller asks
// QueryBeforeAction while it prepares a new document, QueryAfterAction
// when the new header has its defaults, and QueryDuringAction once the
// record action has run.

class QObject;

class IRecordActionQuery {
public:
    virtual ~IRecordActionQuery() = default;
    virtual bool QueryBeforeAction(int EditMode, QObject *Controller) = 0;
    virtual bool QueryAfterAction(int EditMode, QObject *Controller) = 0;
    virtual bool QueryDuringAction(int EditMode, QObject *Controller) = 0;
};
