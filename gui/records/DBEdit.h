#pragma once
// TDBEdit: a one-line edit of a field of the current record of a data
// source (through a TFieldDataLink, as the other data-aware controls). It
// shows the field's text, puts the dataset into Edit when the user types,
// and writes the text into the field when the record is posted or the edit
// loses the focus.
//
// A text longer than the field holds is never cut: the write raises
// EDatabaseError naming the field and its length, the record stays in Edit
// and the edit keeps the typed text (on leaving it also keeps the focus and
// shows the message).

#include "controls/FieldDataLink.h"

#include <QLineEdit>

class TField;

class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    ~TDBEdit() override;

    // Not owned.
    void SetDataSource(TDataSource *source) { m_link.SetDataSource(source); }
    TDataSource *DataSource() const { return m_link.DataSource(); }
    void SetDataField(const QString &name) { m_link.SetFieldName(name); }
    const QString &DataField() const { return m_link.FieldName(); }
    // The field, when the data source's dataset is open and has it.
    TField *Field() const { return m_link.Field(); }
    // The control only shows the field.
    void SetReadOnly(bool on)
    {
        m_link.SetReadOnly(on);
        showField();
    }
    // Typed letters become capitals.
    void SetUpperCase(bool on) { m_upperCase = on; }
    // Writes a changed text into the field (see the class comment).
    void UpdateRecord() { m_link.UpdateRecord(); }

    // The message of a text longer than the field holds.
    static QString TooLongText(const TField *field, int length);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void textTyped(const QString &text);
    void writeField();

    TFieldDataLink m_link;
    bool m_upperCase = false;
};
