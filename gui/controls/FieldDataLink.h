#pragma once
// TFieldDataLink: the link between a data-aware control and one field of
// its data source's dataset. It finds the field by name whenever the
// dataset opens or its fields change, tells the control when that field's
// value or the record changed (OnDataChange: the control shows the field
// again and its typed text is dropped), when the dataset starts or ends
// editing (OnEditingChange), and asks the control to write its value into
// the field before a post (OnUpdateData, only while the control is
// modified).
//
// A control writes on leaving through UpdateRecordOnExit: a value the field
// refuses keeps the control's text and the focus, and the field's message
// is shown through the screen service, once.

#include "db/DataSource.h"

#include <QString>
#include <functional>

class QWidget;
class TField;

class TFieldDataLink : public TDataLink {
public:
    TFieldDataLink() = default;

    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // The bound field while the dataset is open and has it, else none.
    TField *Field() const { return m_field; }
    // Whether the control may write: a field that can be changed, a link
    // that is not read-only.
    bool CanModify() const;
    // Puts the dataset into Edit when it may; true when the link edits.
    bool Edit();
    // The control holds a value not yet written into the field.
    bool Modified() const { return m_modified; }
    void SetModified() { m_modified = true; }
    // The control shows the field again, dropping what was typed.
    void Reset();

    std::function<void()> OnDataChange;
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField *field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void updateField();

    QString m_fieldName;
    TField *m_field = nullptr;
    bool m_modified = false;
};

// Writes a control's pending value when the focus leaves it. A refusal of
// the field leaves the control modified, gives it the focus back and shows
// the message as a warning (a typed mistake gets no error report); the same
// refusal again lets the focus go without a second message. The answer
// tells whether the value was taken.
bool UpdateRecordOnExit(TFieldDataLink &link, QWidget *control);
