#pragma once
// TDBEdit: a one-line edit of a field of the current record of a data
// source. It shows the field's text, puts the dataset into Edit when the
// user types, and writes the text into the field when the record is posted
// or the edit loses the focus.
//
// A text longer than the field holds is never cut: the write raises
// EDatabaseError naming the field and its length, the record stays in Edit
// and the edit keeps the typed text.

#include "db/DataSource.h"

#include <QLineEdit>
#include <memory>

class TField;

class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    ~TDBEdit() override;

    // Not owned.
    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const;
    void SetDataField(const QString &name);
    const QString &DataField() const { return m_fieldName; }
    // The field, when the data source's dataset is open and has it.
    TField *Field() const;
    // Typed letters become capitals.
    void SetUpperCase(bool on) { m_upperCase = on; }
    // Writes a changed text into the field (see the class comment).
    void UpdateRecord();

    // The message of a text longer than the field holds.
    static QString TooLongText(const TField *field, int length);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    class Link;
    void showField();
    void textTyped(const QString &text);

    std::unique_ptr<Link> m_link;
    QString m_fieldName;
    bool m_upperCase = false;
    bool m_modified = false;
};
