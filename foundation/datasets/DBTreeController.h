#pragma once
// TDBTreeController: fills in the tree columns of every new row of a client
// dataset whose rows form a tree (each row has its key in IDField and its
// parent's key in ParentIDField): a new GUID key when asked, the parent key
// (the current row's key for a child, the current row's parent for a
// sibling) and the CopyingFields copied from the current row. It can append
// a sibling or a child in one call.
//
// The client dataset owns its controller and calls BeforeInsert and
// NewRecord while the controller is Active, before the shell's hooks.

#include "core/Persistent.h"
#include "core/Variant.h"

class TDataSet;

class TDBTreeController : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString IDField MEMBER IDField)
    Q_PROPERTY(QString ParentIDField MEMBER ParentIDField)
    Q_PROPERTY(bool Active READ GetActive WRITE SetActive)
    Q_PROPERTY(bool ID_is_AutoUniqueString READ GetID_is_AutoUniqueString WRITE SetID_is_AutoUniqueString)
    Q_PROPERTY(bool AutoPostAfterAppend MEMBER AutoPostAfterAppend)
    Q_PROPERTY(QString CopyingFields MEMBER CopyingFields)
    Q_CLASSINFO("Default.AutoPostAfterAppend", "True")
public:
    // The dataset the controller belongs to (not owned: it owns the controller).
    explicit TDBTreeController(TDataSet *dataSet);

    QString IDField;
    QString ParentIDField;
    // An appended node is posted at once.
    bool AutoPostAfterAppend = true;
    // ";"-separated fields a new row takes from the current row.
    QString CopyingFields;
    // The key of the last new row.
    Variant LastIDValue;

    // The flag set and both field names given.
    [[nodiscard]] bool GetActive() const { return m_active && !IDField.isEmpty() && !ParentIDField.isEmpty(); }
    void SetActive(bool value) { m_active = value; }
    // The flag, while Active: new rows get a new GUID text as key.
    [[nodiscard]] bool GetID_is_AutoUniqueString() const { return m_autoUnique && GetActive(); }
    void SetID_is_AutoUniqueString(bool value) { m_autoUnique = value; }
    [[nodiscard]] TDataSet *DataSet() const { return m_dataSet; }

    // Before an insert (nothing unless Active): takes the parent key (the
    // current row's key for a child, else the current row's parent when the
    // dataset has rows) and the values of CopyingFields.
    virtual void BeforeInsert(TDataSet *dataSet);
    // The new row's key, parent key and copied values; ends the child mode.
    virtual void NewRecord(TDataSet *dataSet);
    // A new row beside the current one, or under it; the given dataset or
    // the controller's own. Posted when AutoPostAfterAppend.
    virtual void AppendSibling(TDataSet *dataSet = nullptr);
    virtual void AppendChild(TDataSet *dataSet = nullptr);

private:
    void appendNode(bool childMode, TDataSet *dataSet);

    TDataSet *m_dataSet;
    bool m_active = false;
    bool m_autoUnique = false;
    bool m_childMode = false;
    Variant m_parentValue;
    Variant m_copyValues;
};
