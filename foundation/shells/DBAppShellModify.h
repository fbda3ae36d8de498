#pragma once
// TDBAppShellModify: the client-dataset browse shell an editor works on. It
// adds what editing a record with its dependent records needs:
//  - detail shells that follow this (master) shell: their new records get the
//    master's key, they may be applied before the master, edited along and
//    closed with it;
//  - a pluggable check of action rights before and after each record action
//    (RightsShell answering IShellActionRights);
//  - the initial-state manager, which lets a new record start as a copy of
//    the one just saved (ApplyAndInsertCopy) and carries marked values into
//    new records;
//  - snapshots: the shell's cached data written to and read from a file.
//
// The virtual operations added here, in their slot order:
//   1 CreateInitialManager   8 CanDoAction          15 ExtraHookC           22 LoadSnapshotDefault
//   2 GetSnapshotDataSet     9 CheckActionRight     16 ExtraHookD           23 SaveSnapshotDefault
//   3 GetSnapshotFileName   10 CanDoCurrentAction   17 ExtraHookE           24 ResetManagerState
//   4 BeforeApplyDetails    11 CloseWithDetails     18 ExtraHookF           25 AfterEditWithDetails
//   5 BeforeRefreshDetails  12 ResetInitialState    19 EditRecordWithDetails 26 ExtraHookG
//   6 AfterRefreshDetails   13 ExtraHookA           20 LoadSnapshot
//   7 AssignMasterKey       14 ExtraHookB           21 SaveSnapshot

#include "shells/ClientDataSetBrowseShell.h"
#include "db/DataPacket.h"

#include <QList>
#include <QPointer>
#include <memory>

class TDBAppShellModify;
class TInitialShellManager;

// The kinds of action CheckActionRight asks about.
enum TShellActionKind : int {
    sakClose = 0,
    sakBeforeRecordAction = 1,
    sakAfterRecordAction = 2,
    sakAfterManager = 3,
    sakNewRecord = 4,
};

// A shell that decides whether another shell may do an action.
class IShellActionRights {
public:
    virtual ~IShellActionRights() = default;
    virtual bool CanDoAction(int actionKind, const Variant &extra, TDBAppShellModify *askingShell,
                             int pendingAction) = 0;
};

// What an editor needs of its shell; the modifiable shell answers it.
class IShellEditSupport {
public:
    virtual ~IShellEditSupport() = default;
    virtual TDataSet *EditSupportDataSet() = 0;
    virtual bool EditSupportRecord(const Variant &key, int action) = 0;
    virtual TDBAppShellModify *EditSupportShell() = 0;
};

class TDBAppShellModify : public TClientDataSetBrowseShell, public IShellActionRights, public IShellEditSupport {
    Q_OBJECT
    Q_PROPERTY(bool SnapshotAsXML MEMBER SnapshotAsXML)
    Q_PROPERTY(bool ApplyDetailsFirst MEMBER ApplyDetailsFirst)
    Q_PROPERTY(bool WithDetails MEMBER WithDetails)
    Q_PROPERTY(bool KeepMasterKey MEMBER KeepMasterKey)
    Q_PROPERTY(bool UseMasterCondition MEMBER UseMasterCondition)
    Q_CLASSINFO("Default.SnapshotAsXML", "True")
    Q_CLASSINFO("Default.ApplyDetailsFirst", "False")
    Q_CLASSINFO("Default.WithDetails", "False")
    Q_CLASSINFO("Default.KeepMasterKey", "False")
    Q_CLASSINFO("Default.UseMasterCondition", "False")

public:
    explicit TDBAppShellModify(TComponent *owner = nullptr);
    ~TDBAppShellModify() override;

    // ------------------------------------------------------------ settings

    // A snapshot name without extension (or ending in ".") gets ".xml".
    bool SnapshotAsXML = true;
    // Empty until GetSnapshotFileName makes it; kept for the shell's life.
    QString SnapshotFileName;
    // ApplyRecord applies the detail shells before this shell's changes.
    bool ApplyDetailsFirst = false;
    // EditRecordWithDetails and CloseWithDetails take the details along.
    bool WithDetails = false;
    // AssignMasterKey leaves the records alone.
    bool KeepMasterKey = false;
    // The master condition joins the default statement.
    bool UseMasterCondition = false;
    // The key the edit started with (Unassigned at first).
    Variant InitialKey;

    // ------------------------------------------------------------ parts

    // The detail shells, in the order they joined (not owned; a freed
    // detail leaves the list).
    const QList<TDBAppShellModify *> &Details() const { return m_details; }
    void AddDetail(TDBAppShellModify *shell);
    void RemoveDetail(TDBAppShellModify *shell);
    // nullptr out of range.
    TDBAppShellModify *GetDetail(int index) const;
    TDBAppShellModify *GetParentModifyShell() const;
    void SetParentShellOf(TPersistentDataSetBrowseShell *shell) { SetParentShell(shell); }
    // The initial-state manager (owned). Made at the first call, with
    // CreateInitialManager, and given the shell: the constructor cannot reach
    // a descendant's override, and making it on first use means no creator
    // can forget it. nullptr only when CreateInitialManager answers none.
    TInitialShellManager *InitialManager();
    // The shell asked about action rights: this one at first (not owned;
    // this one again when it is freed).
    TPersistentDataSetShell *RightsShell() const;
    void SetRightsShell(TPersistentDataSetShell *shell) { m_rightsShell = shell; }

    // With data, InitialKey becomes the current key first; InitialKey.
    Variant GetInitialKey();
    // Captures the record, applies every change and, when that succeeded,
    // starts a new record with the captured values (but idn and GUID).
    // Whether the new record was started; false without a manager.
    bool ApplyAndInsertCopy();

    // ============================================================ virtual operations

    virtual std::unique_ptr<TInitialShellManager> CreateInitialManager();
    // The dataset that snapshots save and load: the client dataset.
    virtual TClientDataSet *GetSnapshotDataSet() const { return GetClientDataSet(); }
    // "yyyy-mm-dd_hh-nn-ss.xml" of the first call, the same afterwards.
    virtual QString GetSnapshotFileName();
    // After the details were applied, before this shell's changes are sent:
    // ApplyAborted stops the sending.
    virtual void BeforeApplyDetails() {}
    virtual void BeforeRefreshDetails() {}
    virtual void AfterRefreshDetails(bool allSucceeded) { Q_UNUSED(allSucceeded); }
    // Unless KeepMasterKey: with a parent shell and a master link field, the
    // parent's current key goes into that field of the dataset's record.
    virtual void AssignMasterKey(TDataSet *dataSet);
    // True here: a shell that decides for others overrides it.
    bool CanDoAction(int actionKind, const Variant &extra, TDBAppShellModify *askingShell, int pendingAction) override;
    // The answer of RightsShell's CanDoAction (true when it has none).
    virtual bool CheckActionRight(int actionKind, const Variant &extra = Variant());
    virtual bool CanDoCurrentAction();
    // Closes the shell (and, WithDetails, its details); RightsShell is this
    // shell again.
    virtual void CloseWithDetails();
    virtual void ResetInitialState();
    virtual void ExtraHookA() {}
    virtual void ExtraHookB() {}
    virtual void ExtraHookC() {}
    virtual void ExtraHookD() {}
    virtual void ExtraHookE() {}
    virtual void ExtraHookF() {}
    // EditRecord, then (WithDetails) every detail's edit of the same key;
    // the master's answer. A detail's error passes on.
    virtual bool EditRecordWithDetails(const Variant &key, TRecordAction action, bool callAfterHook);
    // A non-empty name becomes SnapshotFile; the snapshot dataset loads it
    // (errors pass on).
    virtual void LoadSnapshot(const QString &fileName);
    // A non-empty name becomes SnapshotFile (".xml" appended as
    // SnapshotAsXML says); the snapshot dataset is saved to it in the format
    // (".xml" names always as XML). Errors are logged, not raised.
    virtual void SaveSnapshot(const QString &fileName, TDataPacketFormat format);
    virtual void LoadSnapshotDefault() { LoadSnapshot(GetSnapshotFileName()); }
    virtual void SaveSnapshotDefault() { SaveSnapshot(GetSnapshotFileName(), dfBinary); }
    virtual TDBAppShellModify *ResetManagerState() { return this; }
    virtual void AfterEditWithDetails() {}
    virtual void ExtraHookG() {}

    // ------------------------------------------------------------ overrides

    void SetParentShell(TPersistentDataSetBrowseShell *shell) override;
    void DoBeforeRecordAction() override;
    void DoAfterRecordAction() override;
    // With ApplyDetailsFirst the details go first; when one fails nothing of
    // this shell is sent and the answer is -1 with ApplyAborted set, so that
    // ApplyChanges reports the failure (ApplySucceeded false).
    int ApplyRecord(int maxErrors) override;
    void DataSetBeforePost(TDataSet *dataSet) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void Data_PrepareSQLBeforeFilter() override;
    // Every detail first (an error ends that walk, logged), then this shell.
    void Post() override;
    void Cancel() override;

    // IShellEditSupport
    TDataSet *EditSupportDataSet() override { return GetDataSet(); }
    bool EditSupportRecord(const Variant &key, int action) override { return EditRecord(key, TRecordAction(action)); }
    TDBAppShellModify *EditSupportShell() override { return this; }

protected:
    void AfterSetDataSet() override;
    void Notification(TComponent *component, TOperation operation) override;

private:
    // Applies the active details in order; false at the first that failed.
    bool applyDetailsFirst(int maxErrors);

    QList<TDBAppShellModify *> m_details;
    std::unique_ptr<TInitialShellManager> m_manager;
    bool m_managerMade = false;
    QPointer<TPersistentDataSetShell> m_rightsShell;
};
