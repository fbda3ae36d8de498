#pragma once
// The request guard of a document place: a small object that the place
// hands to its document controller for the record actions it starts. Before
// the action (BeforeAction) it prepares a new document or refuses the
// action; after the record has entered insert or edit state (AfterAction)
// it finishes the preparation, applies the edit restrictions and checks the
// user's rights on the document's kind group. A refusal sets the
// controller's Refused flag and answers false; the controller then does not
// open the editor (before) or leaves the record (after).
//
// TRequestOBJ_ dispatches by the controller's pending action (insert or
// edit) to the virtual steps below; a document kind's guard overrides them.
// The place owns the guard (a Qt parent or a member); the controller keeps
// only a pointer to it while the place's action runs.

#include <QObject>

class TINgPoCOM;

class IRequestOBJ {
public:
    virtual ~IRequestOBJ() = default;
    virtual bool BeforeAction() = 0;
    virtual bool AfterAction() = 0;
    virtual void ReservedRequest() = 0;
};

class TRequestOBJ_ : public QObject, public IRequestOBJ {
    Q_OBJECT
public:
    explicit TRequestOBJ_(QObject *parent = nullptr);

    // The controller the guard acts on (not owned); set by the place before
    // each action it starts through the controller.
    TINgPoCOM *Controller = nullptr;

    // Insert (17): InsertRequested, else EditRequested. True unless refused.
    bool BeforeAction() override;
    // Insert: InsertStarted, else EditStarted; then the user's rights on the
    // rights key of the document's kind group ("opng|rodzaj|ST" ...) checked
    // for the record (the level, and whether the user owns the record):
    // a refusal is shown by the rights service and refuses the action.
    bool AfterAction() override;
    void ReservedRequest() override {}

    // The pending action's code: 17 insert, 18 edit, 19 delete, 0 none.
    int PendingAction() const;
    // Refuses the pending action.
    void Refuse();
    bool IsRefused() const;

protected:
    // The steps of the actions, each overridden by a kind's guard.
    virtual void InsertRequested() { PrepareInsert(); }
    virtual void EditRequested() {}
    virtual void InsertStarted() { PrepareInserted(); }
    virtual void EditStarted() {}
    virtual void PrepareInsert() {}
    virtual void PrepareInserted() {}
    // The rights check of AfterAction.
    bool CheckKindRights();
};
